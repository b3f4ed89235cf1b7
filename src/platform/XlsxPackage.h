#pragma once

// The zip package of a workbook, held in memory as read from disk. Parts
// are read on demand; a new package is built with some parts written anew
// or left out, and every other part carried over with its stored
// (compressed) data unchanged.
//
// Used inside the workbook layer only.

#include "platform/XlsxStatus.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>

struct zip;

namespace davro::xlsx {

class TPackage {
public:
    // Nothing, with the reason in status, when the bytes are not a zip archive.
    static std::unique_ptr<TPackage> Open(QByteArray bytes, XlsxStatus &status);
    ~TPackage();

    TPackage(const TPackage &) = delete;
    TPackage &operator=(const TPackage &) = delete;

    const QByteArray &Bytes() const { return m_bytes; }

    // The stored name of a part; part names compare without regard to case.
    std::optional<QString> EntryName(const QString &partName) const;
    bool Contains(const QString &partName) const { return EntryName(partName).has_value(); }
    // The part's content; nothing when it is missing or cannot be inflated.
    std::optional<QByteArray> Read(const QString &partName, XlsxStatus &status) const;

    // The archive bytes with the parts in written replaced or added (added
    // ones at the end) and those in removed left out, every other entry
    // carried over as stored, in the original order.
    std::optional<QByteArray> Rebuilt(const std::map<QString, QByteArray> &written,
                                      const std::set<QString> &removed, XlsxStatus &status) const;

private:
    // Closes an archive without writing it.
    struct ArchiveCloser {
        void operator()(zip *archive) const;
    };
    using ArchivePtr = std::unique_ptr<zip, ArchiveCloser>;

    TPackage(QByteArray bytes, ArchivePtr archive);

    QByteArray m_bytes; // never modified: the archive reads from it
    ArchivePtr m_archive;
};

} // namespace davro::xlsx
