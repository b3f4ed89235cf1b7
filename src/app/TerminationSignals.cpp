/*
 * Carries a signal out of the handler, where hardly any call is allowed, into the event loop: the
 * handler writes one byte, the notifier wakes the loop, and OnReadable() empties the socket and
 * emits. The process-wide descriptor also marks that an object is active. It is therefore set once
 * the pair and the notifier exist but before the handlers are installed, and cleared only after
 * the previous handlers are back.
 */
#include "app/TerminationSignals.h"

#include "platform/DebugOutput.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace davro {

namespace {

// The write end for the handler. A signal handler sees nothing but
// process-wide state, so this one value is; -1 while no object is active.
std::atomic<int> g_handlerFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free value");

void OnTerminationSignal(int signalNumber)
{
    // write() may change errno, and the interrupted code may be about to read its own value.
    const int savedErrno = errno;
    const int fd = g_handlerFd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // Non-blocking: a full pipe drops the byte, and one byte is enough.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject *parent) : QObject(parent)
{
    if (g_handlerFd.load() >= 0) {
        DebugOutput(QStringLiteral("[DBG] TerminationSignals : another object catches the signals"));
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_pair.data()) != 0) {
        DebugOutput(QStringLiteral("[DBG] TerminationSignals : no socket pair: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
        m_pair = {-1, -1};
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_pair[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TTerminationSignals::OnReadable);
    g_handlerFd.store(m_pair[0]);

    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
    m_active = true;
}

TTerminationSignals::~TTerminationSignals()
{
    if (m_active) {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &m_previous[i], nullptr);
        g_handlerFd.store(-1);
    }
    // The notifier watches m_pair[1], so it has to go before that descriptor is closed.
    m_notifier.reset();
    closeFd(m_pair[0]);
    closeFd(m_pair[1]);
}

void TTerminationSignals::OnReadable()
{
    unsigned char bytes[16];
    ssize_t count = 0;
    // The socket is non-blocking, so the loop ends with -1 once it is empty. Two waiting bytes
    // give two emissions.
    while ((count = ::read(m_pair[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            DebugOutput(QStringLiteral("[DBG] TerminationSignals : signal %1").arg(bytes[i]));
            emit TerminationRequested(bytes[i]);
        }
    }
}

} // namespace davro
