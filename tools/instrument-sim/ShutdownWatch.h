#pragma once

#include "TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace davro::sim {

// Calls back once when the simulator should end: its standard input closed,
// or it received SIGTERM or SIGINT.
class ShutdownWatch : public QObject {
    Q_OBJECT
public:
    // Blocks SIGTERM and SIGINT for the calling thread and the threads it
    // starts later, so that they arrive through the watch only. Call it first
    // in main, before any thread exists.
    static void blockTerminationSignals();

    explicit ShutdownWatch(std::function<void()> onShutdown, QObject *parent = nullptr);

private:
    void readInput();
    void shutDown();

    std::function<void()> m_onShutdown;
    tools::TerminationSignals m_signals;
    std::unique_ptr<QSocketNotifier> m_inputNotifier;
    bool m_done = false;
};

} // namespace davro::sim
