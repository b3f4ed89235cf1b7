#pragma once

// A tick source for tests: time passes only when the test says so, and ticks
// are delivered synchronously from tick() and advance(), under the rules of
// the program's timer: start() on a running source does nothing, no tick is
// delivered once stop() has returned (also when called from the handler), the
// next tick falls due one threshold after the previous handler returned, and
// every tick passes the nominal period. Time does not pass inside a handler,
// and a handler that asks for a tick of its own source gets none.

#include "engine/timers/TimerThread.h"

#include <utility>

namespace davro::test {

class ManualTickSource final : public TTickSource {
public:
    ManualTickSource(const TTimerKind &kind, TTimerEvent timerEvent)
        : m_kind(kind), m_timerEvent(std::move(timerEvent))
    {
    }
    ~ManualTickSource() override
    {
        if (m_destroyedDuringTick)
            *m_destroyedDuringTick = true;
    }
    ManualTickSource(const ManualTickSource &) = delete;
    ManualTickSource &operator=(const ManualTickSource &) = delete;

    void start() override
    {
        if (m_running)
            return;
        m_running = true;
        m_elapsedMs = 0;
    }
    void stop() override
    {
        m_running = false;
        m_elapsedMs = 0;
    }
    bool running() const override { return m_running; }
    int periodMs() const override { return m_kind.periodMs; }

    // Delivers a tick at once, whatever time has passed. Returns whether one
    // was delivered (none while stopped or inside the handler).
    bool tick()
    {
        if (!m_running || m_inTick)
            return false;
        deliver();
        return true;
    }

    // Lets ms milliseconds pass and delivers every tick that falls due in
    // them. Returns the number of ticks delivered.
    int advance(int ms)
    {
        if (!m_running || m_inTick)
            return 0;
        int delivered = 0;
        int remaining = ms;
        while (m_running && remaining >= m_kind.thresholdMs - m_elapsedMs) {
            remaining -= m_kind.thresholdMs - m_elapsedMs;
            ++delivered;
            if (!deliver())
                return delivered;
        }
        if (m_running)
            m_elapsedMs += remaining;
        return delivered;
    }

private:
    // Runs the handler; false when the handler destroyed this source.
    bool deliver()
    {
        bool destroyed = false;
        m_destroyedDuringTick = &destroyed;
        m_inTick = true;
        const TTimerEvent timerEvent = m_timerEvent;
        if (timerEvent)
            timerEvent(m_kind.periodMs);
        if (destroyed)
            return false;
        m_destroyedDuringTick = nullptr;
        m_inTick = false;
        m_elapsedMs = 0; // re-armed, or restarted by the handler: a fresh cycle from now
        return true;
    }

    const TTimerKind m_kind;
    const TTimerEvent m_timerEvent;
    bool m_running = false;
    bool m_inTick = false;
    int m_elapsedMs = 0; // since the cycle began or the last tick ended
    bool *m_destroyedDuringTick = nullptr;
};

} // namespace davro::test
