#pragma once

#include <QByteArrayView>
#include <QString>

namespace davro {

// Who may read a file the program writes.
enum class TFileAccess {
    Default,   // a new file gets the usual mode, an existing one keeps its mode
    OwnerOnly, // read and write for the owner only
};

// Replaces path with bytes so that path holds either the old or the new
// content at every moment, also across a crash or a full disk: the bytes go to
// a temporary file in the same folder, every write and the sync are checked,
// and only a complete, synced file is renamed over path; the folder is synced
// after the rename (best effort). On any failure the temporary file is removed, path is
// untouched and false comes back with the reason in *error.
// A path that is a symbolic link is written through: its target is replaced.
bool WriteFileAtomically(const QString &path, QByteArrayView bytes,
                         TFileAccess access = TFileAccess::Default, QString *error = nullptr);

// As WriteFileAtomically, but never replaces a file: false when path exists,
// also when it appears while the bytes are being written.
bool CreateFileAtomically(const QString &path, QByteArrayView bytes,
                          TFileAccess access = TFileAccess::Default, QString *error = nullptr);

// Writes all of bytes to an open file descriptor, going on after short and
// interrupted writes; false with errno set when the rest cannot be written
// (a write that takes nothing counts as a full disk).
bool WriteAllBytes(int fd, QByteArrayView bytes);

} // namespace davro
