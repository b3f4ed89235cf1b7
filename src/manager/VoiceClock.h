#pragma once

// The time base of the spoken read-out: milliseconds really elapsed on a
// monotonic clock, and waits that end early when the voice thread is asked
// to stop. Tests substitute a clock of their own.

#include <chrono>
#include <stop_token>

namespace davro {

class TVoiceClock {
public:
    virtual ~TVoiceClock() = default;

    // Milliseconds since an arbitrary fixed point; never goes back.
    virtual std::chrono::milliseconds Now() const = 0;
    // Waits for the duration. False when a stop was requested before it had
    // passed (then it returns at once).
    virtual bool SleepFor(std::chrono::milliseconds duration, std::stop_token stop) = 0;
};

// The program's clock: std::chrono::steady_clock.
class TSteadyVoiceClock final : public TVoiceClock {
public:
    std::chrono::milliseconds Now() const override;
    bool SleepFor(std::chrono::milliseconds duration, std::stop_token stop) override;
};

} // namespace davro
