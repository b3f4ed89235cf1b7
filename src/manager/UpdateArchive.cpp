/*
 * Extracts one named entry of a zip archive into a new file, using libzip. ExtractArchiveEntry
 * first walks through all entries and gives up at the first one that is a symbolic link or whose
 * name could lead out of a target folder. It then holds the declared size against the caller's
 * limit, and only after that creates the target and lets copyEntry stream the data into it. A
 * target whose copy fails is deleted again.
 */
#include "manager/UpdateArchive.h"

#include "platform/DebugOutput.h"

#include <QFile>
#include <QRegularExpression>

#include <zip.h>

#include <sys/stat.h>

#include <array>
#include <memory>
#include <optional>

namespace davro {

namespace {

struct ArchiveClose {
    // zip_discard closes the archive without writing anything back, which suits one opened
    // read-only.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveClose>;

// A Unix link with mode 0120777 is stored as 0xA1FF0000: shifted by 16 this is 0xA1FF, and masked
// with S_IFMT it leaves 0xA000, which is S_IFLNK.
bool isSymbolicLink(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // An entry without readable attributes counts as no link; extraction writes a regular file in
    // any case.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    // Unix archivers keep the file mode in the upper half.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool isDirectoryName(const QString &name)
{
    return name.endsWith(u'/') || name.endsWith(u'\\');
}

enum class TCopyResult { Copied, TooLarge, Failed };

// Copies the entry at index into file, which is to receive size bytes;
// Copied when every byte of it arrived and its checksum held. Never writes
// more than size bytes.
TCopyResult copyEntry(zip_t *archive, zip_uint64_t index, zip_uint64_t size, QFile &file)
{
    const std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        return TCopyResult::Failed;
    }
    std::array<char, 64 * 1024> buffer{};
    zip_uint64_t copied = 0;
    for (;;) {
        // Reading goes on until 0 is returned, because libzip compares the checksum when it
        // reaches the end of the data.
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (read < 0) {
            return TCopyResult::Failed; // damaged data or a checksum mismatch
        }
        if (read == 0) {
            break;
        }
        // Tested before writing, which also keeps copied <= size, so the subtraction cannot wrap.
        // With size 100000 and 65536 bytes copied, 34464 more are accepted and 34465 are not.
        if (static_cast<zip_uint64_t>(read) > size - copied) {
            return TCopyResult::TooLarge; // more data than the entry declares
        }
        if (file.write(buffer.data(), read) != read) {
            return TCopyResult::Failed;
        }
        copied += static_cast<zip_uint64_t>(read);
    }
    // Data that ends early fails here, as does a flush that cannot store the buffered rest.
    return copied == size && file.flush() ? TCopyResult::Copied : TCopyResult::Failed;
}

} // namespace

// Only a whole ".." component is refused: "a/../b" is, "a..b" is not. Both kinds of slash count on
// every platform.
bool IsUnsafeEntryName(const QString &name)
{
    if (name.startsWith(u'/') || name.startsWith(u'\\')) {
        return true;
    }
    if (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter()) {
        return true; // a drive letter
    }
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return name.split(separators).contains(QStringLiteral(".."));
}

TArchiveResult ExtractArchiveEntry(const QString &archivePath, const QString &entryName,
                                   const QString &targetPath, qint64 maxSize)
{
    int error = 0;
    // ZIP_CHECKCONS adds consistency checks, so an archive whose headers contradict each other
    // fails to open.
    const ArchivePtr archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        DebugOutput(QStringLiteral("[DBG] ExtractArchiveEntry : not a zip archive (%1)").arg(error));
        return TArchiveResult::CannotOpen;
    }

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::optional<zip_uint64_t> wanted;
    // Does not stop at a match, since the entries after it must be checked too. If a name occurs
    // twice, the later entry is taken.
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        const char *rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!rawName) {
            return TArchiveResult::CannotOpen;
        }
        const QString name = QString::fromUtf8(rawName);
        if (IsUnsafeEntryName(name) || isSymbolicLink(archive.get(), index)) {
            DebugOutput(QStringLiteral("[DBG] ExtractArchiveEntry : refused entry ") + name);
            return TArchiveResult::UnsafeEntry;
        }
        if (name == entryName && !isDirectoryName(name)) {
            wanted = index;
        }
    }
    if (!wanted) {
        return TArchiveResult::EntryMissing;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), *wanted, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return TArchiveResult::WriteFailed;
    }
    // The sign is tested first: cast to unsigned, -1 would become a huge limit that lets any size
    // through.
    if (maxSize < 0 || stat.size > static_cast<zip_uint64_t>(maxSize)) {
        DebugOutput(QStringLiteral("[DBG] ExtractArchiveEntry : %1 declares %2 bytes, more than %3")
                        .arg(entryName, QString::number(stat.size), QString::number(maxSize)));
        return TArchiveResult::TooLarge;
    }

    QFile target(targetPath);
    // NewOnly makes the call fail when the target already exists, so the removal below can only
    // hit a file created here.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        return TArchiveResult::WriteFailed;
    }
    const TCopyResult copied = copyEntry(archive.get(), *wanted, stat.size, target);
    if (copied != TCopyResult::Copied) {
        target.close();
        target.remove();
        return copied == TCopyResult::TooLarge ? TArchiveResult::TooLarge : TArchiveResult::WriteFailed;
    }
    return TArchiveResult::Extracted;
}

} // namespace davro
