#pragma once

// Takes the new program out of the downloaded update archive. Only the one
// expected entry is extracted, found by its exact name; an archive that
// names any entry with an absolute path or a ".." component, or that holds
// a symbolic link, is refused as a whole.

#include <QString>

namespace davro {

enum class TArchiveResult {
    Extracted,
    CannotOpen,   // not a readable zip archive
    UnsafeEntry,  // an absolute path, a ".." component or a symbolic link
    EntryMissing, // no regular file of that name
    TooLarge,     // the entry is larger than the limit
    WriteFailed,  // the entry could not be read whole or the file not written
};

// True when an entry of this name may not be in an update archive: it is
// absolute ("/x", "\x", "C:x") or has a ".." component ("/" or "\"
// separated).
bool IsUnsafeEntryName(const QString &name);

// Extracts the entry entryName of the zip archive at archivePath into the
// new file targetPath (mode 0700; an existing file is not replaced). An
// entry that declares, or turns out to hold, more than maxSize bytes is not
// extracted. On any result but Extracted no target file is left.
TArchiveResult ExtractArchiveEntry(const QString &archivePath, const QString &entryName,
                                   const QString &targetPath, qint64 maxSize);

} // namespace davro
