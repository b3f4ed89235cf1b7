/*
 * Finds or makes a folder that is private to the current user and writes files into it. The
 * constructor tries a fixed name under the runtime folder first, then a unique temporary folder
 * under the cache folder. If both fail, m_path stays empty, FilePath returns an empty string and
 * WriteFile returns false. The destructor removes the folder under the runtime folder if it is
 * still private, while QTemporaryDir removes the fallback.
 */
#include "app/PrivateFolder.h"

#include "platform/DebugOutput.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace davro {

namespace {

constexpr mode_t kPrivateMode = S_IRWXU;

// Has to be called before anything else can change errno.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

TPrivateFolder::TPrivateFolder(const QString &runtimeFolder, const QString &cacheFolder)
{
    m_path = OwnRuntimeFolder(runtimeFolder);
    if (!m_path.isEmpty()) {
        m_removeOwn = true;
        return;
    }
    if (cacheFolder.isEmpty() || !QDir().mkpath(cacheFolder)) {
        DebugOutput(QStringLiteral("[DBG] PrivateFolder : no cache folder %1").arg(cacheFolder));
        return;
    }
    // QTemporaryDir makes its folder with mode 0700.
    m_fallback =
        std::make_unique<QTemporaryDir>(QDir(cacheFolder).filePath(kFolderName + QStringLiteral("-XXXXXX")));
    if (m_fallback->isValid() && IsPrivateFolder(m_fallback->path())) {
        m_path = m_fallback->path();
        return;
    }
    DebugOutput(QStringLiteral("[DBG] PrivateFolder : no private folder in %1").arg(cacheFolder));
    // Dropping the object also deletes a folder that was made but did not pass the check.
    m_fallback.reset();
}

TPrivateFolder::~TPrivateFolder()
{
    if (m_removeOwn && IsPrivateFolder(m_path))
        QDir(m_path).removeRecursively();
}

QString TPrivateFolder::OwnRuntimeFolder(const QString &runtimeFolder)
{
    if (runtimeFolder.isEmpty() || !IsPrivateFolder(runtimeFolder))
        return QString();
    const QString path = QDir(runtimeFolder).filePath(kFolderName);
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), kPrivateMode) != 0 && errno != EEXIST) {
        DebugOutput(QStringLiteral("[DBG] PrivateFolder : %1 cannot be made: %2").arg(path, errnoText()));
        return QString();
    }
    // Made now (the umask may only take rights away) or found: either way
    // it must be a private folder of this user.
    if (!IsPrivateFolder(path)) {
        DebugOutput(QStringLiteral("[DBG] PrivateFolder : %1 is not private, not used").arg(path));
        return QString();
    }
    return path;
}

// lstat judges a link itself, not its target, so a link to a folder fails. Mode 0700 passes, as
// 0700 & 0077 is 0; 0750 leaves 0050 and fails.
bool TPrivateFolder::IsPrivateFolder(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid()
           && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString TPrivateFolder::FilePath(const QString &fileName) const
{
    return m_path.isEmpty() ? QString() : QDir(m_path).filePath(fileName);
}

bool TPrivateFolder::WriteFile(const QString &fileName, const QByteArray &data) const
{
    // A slash would make the name a path to some other folder, so names containing one are
    // refused.
    if (m_path.isEmpty() || fileName.isEmpty() || fileName.contains(u'/')) {
        DebugOutput(
            QStringLiteral("[DBG] PrivateFolder : %1 not written: no folder or no plain name").arg(fileName));
        return false;
    }
    const QByteArray native = QFile::encodeName(FilePath(fileName));
    // A new file each time: what is in the way goes, and a link is never followed.
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        DebugOutput(
            QStringLiteral("[DBG] PrivateFolder : %1 cannot be replaced: %2").arg(fileName, errnoText()));
        return false;
    }
    // O_EXCL makes the open fail if something has taken the name since the unlink. The mode gives
    // read and write to the owner alone.
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        DebugOutput(QStringLiteral("[DBG] PrivateFolder : %1 cannot be made: %2").arg(fileName, errnoText()));
        return false;
    }
    QFile file;
    // A failed QFile open does not take over fd, so it is closed here; after a successful one
    // file.close() closes it.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        ::close(fd);
    // A short write counts as failure: 60 of 100 bytes written gives false, and the partial file
    // is removed below.
    const bool written = file.isOpen() && file.write(data) == data.size() && file.flush();
    file.close();
    if (!written) {
        ::unlink(native.constData());
        DebugOutput(QStringLiteral("[DBG] PrivateFolder : %1 cannot be written").arg(fileName));
    }
    return written;
}

QString TPrivateFolder::DefaultRuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// This location is shared by the user's applications, so kFolderName is what sets the folder
// apart.
QString TPrivateFolder::DefaultCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

} // namespace davro
