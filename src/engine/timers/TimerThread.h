#pragma once

// The periodic ticks of the engine: command time-outs, device state polling,
// real-time value polling, port presence, recording intervals and the main
// window's UI tick. Every tick runs its handler on the main thread. The next
// tick falls due once the kind's threshold has passed since the previous
// handler returned, so ticks never overlap and a late tick is not made up:
// after a busy spell there is one tick, then the normal rhythm. The handler
// always receives the nominal period and counts time by adding it.

#include <QTimer>

#include <functional>
#include <memory>
#include <string_view>

namespace davro {

// The tick callback; it receives the nominal period in milliseconds.
using TTimerEvent = std::function<void(int periodMs)>;

// One member of the timer family. name must refer to static storage.
struct TTimerKind {
    std::string_view name;
    int periodMs = 0;    // passed to every tick
    int thresholdMs = 0; // time after the previous tick at which the next is due
};

inline constexpr TTimerKind TCommandClassThread{"TCommandClassThread", 100, 100};
inline constexpr TTimerKind TStateManagerThread{"TStateManagerThread", 500, 500};
inline constexpr TTimerKind TMeasurementThread{"TMeasurementThread", 200, 200};
inline constexpr TTimerKind TCommunicationThread{"TCommunicationThread", 500, 500};
// Recording ticks count as 200 ms but fall due 170 ms (200 minus 30) after the
// previous one ended.
inline constexpr TTimerKind TRecordThread{"TRecordThread", 200, 170};
inline constexpr TTimerKind TMainFormTimerThread{"TMainFormTimerThread", 10, 10};

// What an owner needs of its tick source. The program uses TTimerThread;
// tests hand owners a source they drive by hand.
class TTickSource {
public:
    virtual ~TTickSource() = default;

    // Begins a cycle: the first tick falls due one threshold from now.
    // Does nothing while running.
    virtual void start() = 0;
    // No tick is delivered after this returns, also when called from the
    // handler. The handler may start the source again.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // The nominal period that every tick passes to the handler.
    virtual int periodMs() const = 0;
};

// How owners obtain their tick source, so that tests can substitute one.
using TTickSourceFactory =
    std::function<std::unique_ptr<TTickSource>(const TTimerKind &kind, TTimerEvent timerEvent)>;

// The program's tick source: a single-shot precise QTimer on the thread that
// creates it (the main thread), named after its kind. It is armed with the
// threshold when a cycle begins and again each time the handler has returned.
// Destroying it stops it; the handler may destroy it.
class TTimerThread final : public TTickSource {
public:
    TTimerThread(const TTimerKind &kind, TTimerEvent timerEvent);
    ~TTimerThread() override;
    TTimerThread(const TTimerThread &) = delete;
    TTimerThread &operator=(const TTimerThread &) = delete;

    void start() override;
    void stop() override;
    bool running() const override;
    int periodMs() const override;

private:
    void onTimeout();

    const TTimerKind m_kind;
    const TTimerEvent m_timerEvent;
    QTimer m_timer;
    bool m_running = false;
    bool m_inTick = false;
    // Points at a flag of the tick in progress, which learns from it that the
    // handler destroyed this object.
    bool *m_destroyedDuringTick = nullptr;
};

// Creates a TTimerThread; fits TTickSourceFactory.
std::unique_ptr<TTickSource> MakeTimerThread(const TTimerKind &kind, TTimerEvent timerEvent);

} // namespace davro
