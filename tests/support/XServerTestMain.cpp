// Runs the tests inside a QApplication on an X server of their own: a fresh
// Xvfb on the first free display from :90, so that tests can type into
// windows, own the clipboard and switch keyboard layouts without touching
// the user's desktop. The server is stopped when the tests end. Without Xvfb
// the tests run offscreen and skip what needs X (XTestDesktop.h); listing
// the tests starts no server.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include "SanitizerSuppressions.h"

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

class TXvfbServer {
public:
    TXvfbServer() = default;
    ~TXvfbServer() { Stop(); }
    TXvfbServer(const TXvfbServer &) = delete;
    TXvfbServer &operator=(const TXvfbServer &) = delete;

    bool Start(const QString &program)
    {
        for (int display = kFirstDisplay; display < kFirstDisplay + 100; ++display) {
            if (QFile::exists(LockPath(display)) || QFile::exists(SocketPath(display)))
                continue;
            const pid_t pid = Spawn(program, display);
            if (pid <= 0)
                return false;
            switch (WaitUntilServing(pid, display)) {
            case Outcome::Serving:
                m_pid = pid;
                m_display = display;
                return true;
            case Outcome::Exited:
                continue; // another server took the number first
            case Outcome::TimedOut:
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
                return false;
            }
        }
        return false;
    }

    void Stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

    int Display() const { return m_display; }

private:
    enum class Outcome { Serving, Exited, TimedOut };
    static constexpr int kFirstDisplay = 90;

    static QString LockPath(int display) { return QStringLiteral("/tmp/.X%1-lock").arg(display); }
    static QString SocketPath(int display) { return QStringLiteral("/tmp/.X11-unix/X%1").arg(display); }

    static pid_t Spawn(const QString &program, int display)
    {
        const QByteArray path = program.toLocal8Bit();
        const QByteArray name = ':' + QByteArray::number(display);
        const char *const arguments[] = {"Xvfb", name.constData(), "-nolisten", "tcp", "-noreset",
                                         "-screen", "0", "1280x1024x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, path.constData(), &actions, nullptr,
                                       const_cast<char *const *>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }

    // The server is ours once its socket exists and its lock file names it.
    static Outcome WaitUntilServing(pid_t pid, int display)
    {
        for (int attempt = 0; attempt < 500; ++attempt) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return Outcome::Exited;
            if (QFile::exists(SocketPath(display)) && LockOwner(display) == pid)
                return Outcome::Serving;
            QThread::msleep(20);
        }
        return Outcome::TimedOut;
    }

    static qint64 LockOwner(int display)
    {
        QFile lock(LockPath(display));
        if (!lock.open(QIODevice::ReadOnly))
            return 0;
        bool ok = false;
        const qint64 pid = lock.readAll().trimmed().toLongLong(&ok);
        return ok ? pid : 0;
    }

    pid_t m_pid = 0;
    int m_display = 0;
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TXvfbServer server;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (GTEST_FLAG_GET(list_tests) || xvfb.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DISPLAY");
    } else {
        if (!server.Start(xvfb)) {
            std::fprintf(stderr, "Xvfb is installed but does not start\n");
            return 1;
        }
        qputenv("DISPLAY", ':' + QByteArray::number(server.Display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result; // the server stops after the application has disconnected
}
