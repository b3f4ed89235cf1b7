/*
 * Records the state of a workbook file so that two readings can be compared by content, and
 * derives the path of its lock file.
 */
#include "platform/XlsxFileStamp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace davro {

TXlsxFileStamp TXlsxFileStamp::Of(const QString &path, const QByteArray &bytes)
{
    TXlsxFileStamp stamp;
    stamp.m_size = bytes.size();
    // The time comes from the disk at the moment of the call, not from bytes, so after a save the
    // stamp has to be taken once the file is in place.
    stamp.m_modified = QFileInfo(path).lastModified().toUTC();
    stamp.m_hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return stamp;
}

std::optional<TXlsxFileStamp> TXlsxFileStamp::Read(const QString &path, QByteArray *content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Filled only after a complete read; on failure the caller's array stays as it was.
    if (content)
        *content = bytes;
    return Of(path, bytes);
}

bool TXlsxFileStamp::SameContent(const TXlsxFileStamp &other) const
{
    return m_size == other.m_size && m_hash == other.m_hash;
}

QString XlsxLockFilePath(const QString &workbookPath)
{
    const QFileInfo info(workbookPath);
    return info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + u'#');
}

} // namespace davro
