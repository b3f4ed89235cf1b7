#include "ShutdownWatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QTimer>

#include <cerrno>
#include <utility>

namespace davro::sim {

void ShutdownWatch::blockTerminationSignals()
{
    tools::TerminationSignals::block();
}

ShutdownWatch::ShutdownWatch(std::function<void()> onShutdown, QObject *parent)
    : QObject(parent), m_onShutdown(std::move(onShutdown)), m_signals([this] { shutDown(); }, this)
{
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

void ShutdownWatch::shutDown()
{
    if (std::exchange(m_done, true))
        return;
    m_onShutdown();
}

} // namespace davro::sim
