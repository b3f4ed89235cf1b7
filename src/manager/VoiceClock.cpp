#include "manager/VoiceClock.h"

#include <condition_variable>
#include <mutex>

namespace davro {

std::chrono::milliseconds TSteadyVoiceClock::Now() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

bool TSteadyVoiceClock::SleepFor(std::chrono::milliseconds duration, std::stop_token stop)
{
    // Nothing notifies the condition but a stop request, which wakes the wait.
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    wakeUp.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

} // namespace davro
