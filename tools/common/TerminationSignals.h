#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace davro::tools {

// Calls back once on the main thread when SIGINT or SIGTERM arrives.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Blocks SIGINT and SIGTERM for the calling thread and every thread it
    // starts later, so that they arrive only through the watch. Call it
    // first in main, before any thread exists.
    static void block();

    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

private:
    void readSignal();

    std::function<void()> m_onSignal;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_signalled = false;
};

} // namespace davro::tools
