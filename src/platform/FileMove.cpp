#include "platform/FileMove.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace davro {

namespace {

bool Fail(int errorNumber, QString *error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errorNumber));
    return false;
}

} // namespace

bool MoveFileWithoutReplacing(const QString &from, const QString &to, QString *error)
{
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const int renameError = errno;
    if (renameError != EINVAL && renameError != ENOSYS && renameError != ENOTSUP)
        return Fail(renameError, error);

    // The file system cannot rename without replacing: the file gets its new
    // name as a second link, which fails when the name is taken, and then
    // loses the old one.
    if (::link(fromName.constData(), toName.constData()) != 0)
        return Fail(errno, error);
    if (::unlink(fromName.constData()) != 0) {
        const int unlinkError = errno;
        ::unlink(toName.constData()); // back to the old name alone
        return Fail(unlinkError, error);
    }
    return true;
}

} // namespace davro
