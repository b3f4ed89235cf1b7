#include "platform/AtomicFile.h"

#include "platform/FileMove.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace davro {

namespace {

bool Fail(const QString &what, int errorNumber, QString *error)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errorNumber)));
    return false;
}

// A file descriptor that is closed when it goes out of scope.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : m_fd(fd) {}
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    ~TFileDescriptor() { Close(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now; false when the close reports a failed write-back.
    bool Close()
    {
        if (m_fd < 0)
            return true;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 || errno == EINTR;
    }

private:
    int m_fd;
};

// The file that a write to path really replaces: the target of a symbolic
// link, else path itself.
QString ReplacedFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
        return info.symLinkTarget();
    }
    return info.absoluteFilePath();
}

// Makes the rename itself durable. Best effort: the new content is in place
// whatever this does, so a folder that cannot be synced is not a failure.
void SyncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const TFileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        ::fsync(fd.Get());
}

enum class TReplace { Allowed, Never };

bool WriteThroughTemporaryFile(const QString &path, QByteArrayView bytes, TFileAccess access,
                               TReplace replace, QString *error)
{
    const QString target = ReplacedFile(path);
    const QByteArray targetName = QFile::encodeName(target);

    // The mode the new file gets: an existing file keeps its own.
    mode_t mode = 0666;
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists && replace == TReplace::Never)
        return Fail(QStringLiteral("exists"), EEXIST, error);
    if (access == TFileAccess::OwnerOnly)
        mode = S_IRUSR | S_IWUSR;

    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QStringLiteral("%1.%2.tmp").arg(target, QString::number(QRandomGenerator::global()->generate(), 36));
        // Created with the final restriction already in place, so the content
        // is never readable by others, not even for a moment.
        fd = ::open(QFile::encodeName(temporary).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST)
            return Fail(QStringLiteral("create"), errno, error);
    }
    if (fd < 0)
        return Fail(QStringLiteral("create"), EEXIST, error);

    TFileDescriptor file(fd);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const auto failAndRemove = [&](const QString &what, int errorNumber) {
        file.Close();
        ::unlink(temporaryName.constData());
        return Fail(what, errorNumber, error);
    };

    if (exists && access == TFileAccess::Default
        && ::fchmod(file.Get(), existing.st_mode & 07777) != 0)
        return failAndRemove(QStringLiteral("permissions"), errno);
    if (!WriteAllBytes(file.Get(), bytes))
        return failAndRemove(QStringLiteral("write"), errno);
    if (::fsync(file.Get()) != 0)
        return failAndRemove(QStringLiteral("sync"), errno);
    if (!file.Close())
        return failAndRemove(QStringLiteral("close"), errno);

    if (replace == TReplace::Never) {
        QString moveError;
        if (!MoveFileWithoutReplacing(temporary, target, &moveError)) {
            ::unlink(temporaryName.constData());
            if (error)
                *error = QStringLiteral("rename: ") + moveError;
            return false;
        }
    } else if (::rename(temporaryName.constData(), targetName.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporaryName.constData());
        return Fail(QStringLiteral("rename"), renameError, error);
    }
    SyncFolderOf(target);
    return true;
}

} // namespace

bool WriteAllBytes(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool WriteFileAtomically(const QString &path, QByteArrayView bytes, TFileAccess access, QString *error)
{
    return WriteThroughTemporaryFile(path, bytes, access, TReplace::Allowed, error);
}

bool CreateFileAtomically(const QString &path, QByteArrayView bytes, TFileAccess access, QString *error)
{
    return WriteThroughTemporaryFile(path, bytes, access, TReplace::Never, error);
}

} // namespace davro
