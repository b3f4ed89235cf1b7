#pragma once

#include <QString>

namespace davro {

// Gives a file a new name without ever replacing a file that already has that
// name, also one created at the same moment (renameat2 with RENAME_NOREPLACE,
// or link + unlink where the file system cannot do that). False with the
// system's reason in *error when the file keeps its old name.
bool MoveFileWithoutReplacing(const QString &from, const QString &to, QString *error = nullptr);

} // namespace davro
