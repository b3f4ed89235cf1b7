#include "ShutdownWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QTimer>

#include <cerrno>
#include <utility>

namespace davro::sim {

namespace {

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void ShutdownWatch::blockTerminationSignals()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ShutdownWatch::ShutdownWatch(std::function<void()> onShutdown, QObject *parent)
    : QObject(parent), m_onShutdown(std::move(onShutdown))
{
    const sigset_t set = terminationSignals();
    m_signals = FileDescriptor(::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    if (m_signals.isValid()) {
        m_signalNotifier = std::make_unique<QSocketNotifier>(m_signals.get(), QSocketNotifier::Read);
        connect(m_signalNotifier.get(), &QSocketNotifier::activated, this, &ShutdownWatch::readSignal);
    }

    if (::fcntl(STDIN_FILENO, F_GETFD) < 0) {
        // No standard input at all: it counts as closed.
        QTimer::singleShot(0, this, &ShutdownWatch::shutDown);
        return;
    }
    m_inputNotifier = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(m_inputNotifier.get(), &QSocketNotifier::activated, this, &ShutdownWatch::readInput);
}

// What is typed is not used; only the end of the input counts.
void ShutdownWatch::readInput()
{
    char buffer[256];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        m_inputNotifier->setEnabled(false);
        shutDown();
    }
}

void ShutdownWatch::readSignal()
{
    signalfd_siginfo info{};
    while (::read(m_signals.get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        shutDown();
}

void ShutdownWatch::shutDown()
{
    if (std::exchange(m_done, true))
        return;
    m_onShutdown();
}

} // namespace davro::sim
