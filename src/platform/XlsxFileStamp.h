#pragma once

// What the workbook layer knows of a workbook file on disk: its size,
// modification time and content hash when it was read or last saved, so
// that a change made by another program is noticed before it would be
// overwritten; and the lock file a spreadsheet program keeps beside a
// workbook it has open.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace davro {

class TXlsxFileStamp {
public:
    TXlsxFileStamp() = default;

    // The stamp of the file at path, whose content is bytes.
    static TXlsxFileStamp Of(const QString &path, const QByteArray &bytes);
    // Reads the file and stamps it; nothing when it cannot be read.
    static std::optional<TXlsxFileStamp> Read(const QString &path, QByteArray *content = nullptr);

    const QDateTime &Modified() const { return m_modified; }

    // Same content: size and hash agree (a file only touched keeps its content).
    bool SameContent(const TXlsxFileStamp &other) const;

private:
    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_hash;
};

// The lock file that LibreOffice keeps beside a document it has open:
// ".~lock.NAME#" in the same folder.
QString XlsxLockFilePath(const QString &workbookPath);

} // namespace davro
