#pragma once

// The desktop's request to end the program (SIGTERM, and SIGHUP when the
// session ends) as a Qt signal in the thread that owns this object, so that
// the window closes the regular way and the settings and workbooks are
// saved. The signal handler only writes the signal's number into one end of
// a socket pair; a notifier on the other end emits.
//
// Signal handlers belong to the whole process, so one object at a time
// catches them; another made meanwhile stays inactive. Destroying the
// active one puts the previous handlers back.

#include <QObject>

#include <array>
#include <memory>

#include <signal.h>

class QSocketNotifier;

namespace davro {

class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    // The signals caught.
    static constexpr std::array<int, 2> kSignals = {SIGTERM, SIGHUP};

    explicit TTerminationSignals(QObject *parent = nullptr);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals &) = delete;
    TTerminationSignals &operator=(const TTerminationSignals &) = delete;

    // The handlers are installed and report to this object.
    bool IsActive() const { return m_active; }

signals:
    // One of kSignals arrived.
    void TerminationRequested(int signalNumber);

private:
    void OnReadable();

    bool m_active = false;
    std::array<int, 2> m_pair = {-1, -1}; // [0] written by the handler, [1] read here
    std::array<struct sigaction, kSignals.size()> m_previous{};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace davro
