#pragma once

// A real small file system for tests of full-disk paths: a tmpfs of a few
// kilobytes mounted on a fresh temporary folder (needs root, which CI has),
// unmounted and removed again at the end. Fill() takes the remaining space so
// that the next write that needs a new block fails with ENOSPC.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace davro::test {

class TSmallTmpfs {
public:
    explicit TSmallTmpfs(int kilobytes = 256)
    {
        if (!m_folder.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0,
                            options.constData())
                    == 0;
        if (!m_mounted)
            m_reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    TSmallTmpfs(const TSmallTmpfs &) = delete;
    TSmallTmpfs &operator=(const TSmallTmpfs &) = delete;
    ~TSmallTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }

    bool IsMounted() const { return m_mounted; }
    // Why the mount failed, for GTEST_SKIP.
    QString Reason() const { return m_reason; }
    QString Path() const { return m_folder.path(); }
    QString FilePath(const QString &name) const { return QDir(m_folder.path()).filePath(name); }

    // Writes a filler file until the file system is full.
    void Fill()
    {
        const int fd = ::open(QFile::encodeName(FilePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        const QByteArray block(512, 'f');
        while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
        }
        const char one = 'f';
        while (::write(fd, &one, 1) > 0) {
        }
        ::close(fd);
    }

    // Gives the filled space back.
    void Free() { QFile::remove(FilePath(QStringLiteral(".filler"))); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_reason;
};

} // namespace davro::test
