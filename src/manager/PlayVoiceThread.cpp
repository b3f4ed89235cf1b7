#include "manager/PlayVoiceThread.h"

#include "manager/PlayVoiceClass.h"
#include "manager/VoiceClock.h"
#include "platform/DebugOutput.h"
#include "platform/SoundPlayer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

namespace davro {

namespace {

// After a timing input was written the thread looks again this much later,
// so that the inputs the main thread writes together (count, then interval)
// are read together.
constexpr std::chrono::milliseconds kPassSleep{1};
// The longest wait: with the timing stopped nothing is due until an input is
// written, which ends the wait at once.
constexpr std::chrono::milliseconds kIdleWait = std::chrono::hours(1);

int elapsedMs(std::chrono::milliseconds from, std::chrono::milliseconds to)
{
    const auto elapsed = (to - from).count();
    if (elapsed <= 0)
        return 0;
    return elapsed > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : static_cast<int>(elapsed);
}

int saturatingAdd(int count, int elapsed)
{
    return count > std::numeric_limits<int>::max() - elapsed ? std::numeric_limits<int>::max()
                                                             : count + elapsed;
}

} // namespace

// Everything the thread uses. The thread holds a share of it, so it stays
// valid for the thread even when the owner had to leave it running.
struct TPlayVoiceThread::TShared {
    TShared(std::shared_ptr<TSoundPlayer> player, std::shared_ptr<TVoiceClock> clock,
            TNumberFormat numberFormat)
        : Player(std::move(player)), Clock(std::move(clock)), PlayVoice(*Player, *Clock, numberFormat)
    {
    }

    std::array<QString, 3> valueTexts() const
    {
        const std::lock_guard lock(textMutex);
        return {play_voice_value, play_voice_valueX, play_voice_valueY};
    }

    // The count as of now: -1, or the stored count plus the time since.
    // The caller holds timingMutex.
    int liveCount(std::chrono::milliseconds now) const
    {
        return play_voice_count == -1 ? -1 : saturatingAdd(play_voice_count, elapsedMs(countSince, now));
    }

    // A fresh wake-up for the next wait: a timing write or the stop request
    // trips it. Tripped at once when the stop was requested already.
    std::stop_token rearmWakeUp(const std::stop_token &stop)
    {
        const std::lock_guard lock(timingMutex);
        wakeUp = std::stop_source();
        if (stop.stop_requested())
            wakeUp.request_stop();
        return wakeUp.get_token();
    }

    // Ends the thread's wait for its next pass.
    void wake()
    {
        const std::lock_guard lock(timingMutex);
        wakeUp.request_stop();
    }

    void markFinished()
    {
        {
            const std::lock_guard lock(endMutex);
            finished = true;
        }
        ended.notify_all();
    }

    bool waitFinished(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(endMutex);
        return ended.wait_for(lock, limit, [this] { return finished; });
    }

    const std::shared_ptr<TSoundPlayer> Player;
    const std::shared_ptr<TVoiceClock> Clock;

    TPlayVoice PlayVoice;
    std::atomic<bool> play_voice_enable{false};

    // The timing: what decides when the thread looks next.
    mutable std::mutex timingMutex;
    int play_voice_interval = -1;
    int play_voice_count = -1;               // the count at countSince
    std::chrono::milliseconds countSince{0}; // clock time
    std::uint64_t countWrites = 0;           // count writes by the main thread
    std::stop_source wakeUp;                 // ends the thread's current wait

    mutable std::mutex textMutex; // guards the three value texts
    QString play_voice_value;
    QString play_voice_valueX;
    QString play_voice_valueY;
    std::atomic<TLanguageEnum> play_voice_language{LanguageJP};

    std::mutex endMutex;
    std::condition_variable ended;
    bool finished = false;
};

TPlayVoiceThread::TPlayVoiceThread()
    : TPlayVoiceThread(CreateSoundPlayer(), std::make_shared<TSteadyVoiceClock>())
{
}

TPlayVoiceThread::TPlayVoiceThread(std::shared_ptr<TSoundPlayer> player, std::shared_ptr<TVoiceClock> clock,
                                   TNumberFormat numberFormat)
    : m_shared(std::make_shared<TShared>(std::move(player), std::move(clock), numberFormat))
{
    m_thread = std::jthread([shared = m_shared](std::stop_token stop) {
        Execute(stop, *shared);
        shared->markFinished();
    });
}

TPlayVoiceThread::~TPlayVoiceThread()
{
    m_thread.request_stop();
    if (m_shared->waitFinished(kStopLimit)) {
        m_thread.join();
    } else {
        DebugOutput(QStringLiteral("[DBG] PlayVoiceThread did not stop within %1 ms").arg(kStopLimit.count()));
        m_thread.detach();
    }
}

void TPlayVoiceThread::Execute(std::stop_token stop, TShared &shared)
{
    // The stop request also ends the wait for the next pass.
    const std::stop_callback onStop(stop, [&shared] { shared.wake(); });
    while (!stop.stop_requested()) {
        const std::stop_token wakeUp = shared.rearmWakeUp(stop);
        pass(stop, shared);
        const std::chrono::milliseconds wait = nextWait(shared);
        if (shared.Clock->SleepFor(wait, wakeUp))
            continue;
        // Woken by a write (or the stop request): the writes that belong
        // together have landed one pass later.
        if (stop.stop_requested() || !shared.Clock->SleepFor(kPassSleep, stop))
            break;
    }
    shared.Player->Stop();
}

void TPlayVoiceThread::pass(std::stop_token stop, TShared &shared)
{
    std::uint64_t writes = 0;
    {
        const std::lock_guard lock(shared.timingMutex);
        if (shared.play_voice_count == -1)
            return;
        const auto now = shared.Clock->Now();
        const int advanced = shared.liveCount(now);
        shared.play_voice_count = advanced;
        shared.countSince = now;
        if (shared.play_voice_interval >= advanced)
            return;
        writes = shared.countWrites;
    }
    if (shared.play_voice_enable.load())
        speakValues(stop, shared);
    const std::lock_guard lock(shared.timingMutex);
    // Back to 0, unless the main thread restarted or stopped the timing
    // while the values were spoken.
    if (shared.countWrites == writes)
        shared.play_voice_count = 0;
    // The interval runs from the end of the read-out.
    shared.countSince = shared.Clock->Now();
}

std::chrono::milliseconds TPlayVoiceThread::nextWait(TShared &shared)
{
    const std::lock_guard lock(shared.timingMutex);
    const int count = shared.liveCount(shared.Clock->Now());
    if (count == -1)
        return kIdleWait;
    // A read-out is due once the count exceeds the interval.
    const auto remaining = std::chrono::milliseconds(std::int64_t{shared.play_voice_interval} - count + 1);
    return std::clamp(remaining, kPassSleep, kIdleWait);
}

void TPlayVoiceThread::speakValues(std::stop_token stop, TShared &shared)
{
    const bool japanese = shared.play_voice_language.load() == LanguageJP;
    for (const QString &text : shared.valueTexts()) {
        if (text.isEmpty())
            continue;
        const bool spoken = japanese ? shared.PlayVoice.SoundPlaying(text, stop)
                                     : shared.PlayVoice.SoundPlayingE(text, stop);
        if (!spoken)
            return;
    }
}

bool TPlayVoiceThread::play_voice_enable() const
{
    return m_shared->play_voice_enable.load();
}

void TPlayVoiceThread::set_play_voice_enable(bool enable)
{
    m_shared->play_voice_enable.store(enable);
}

int TPlayVoiceThread::play_voice_interval() const
{
    const std::lock_guard lock(m_shared->timingMutex);
    return m_shared->play_voice_interval;
}

void TPlayVoiceThread::set_play_voice_interval(int interval)
{
    const std::lock_guard lock(m_shared->timingMutex);
    m_shared->play_voice_interval = interval;
    m_shared->wakeUp.request_stop();
}

int TPlayVoiceThread::play_voice_count() const
{
    const std::lock_guard lock(m_shared->timingMutex);
    return m_shared->liveCount(m_shared->Clock->Now());
}

void TPlayVoiceThread::set_play_voice_count(int count)
{
    const std::lock_guard lock(m_shared->timingMutex);
    m_shared->play_voice_count = count;
    m_shared->countSince = m_shared->Clock->Now();
    ++m_shared->countWrites;
    m_shared->wakeUp.request_stop();
}

QString TPlayVoiceThread::play_voice_value() const
{
    const std::lock_guard lock(m_shared->textMutex);
    return m_shared->play_voice_value;
}

void TPlayVoiceThread::set_play_voice_value(const QString &value)
{
    const std::lock_guard lock(m_shared->textMutex);
    m_shared->play_voice_value = value;
}

QString TPlayVoiceThread::play_voice_valueX() const
{
    const std::lock_guard lock(m_shared->textMutex);
    return m_shared->play_voice_valueX;
}

void TPlayVoiceThread::set_play_voice_valueX(const QString &value)
{
    const std::lock_guard lock(m_shared->textMutex);
    m_shared->play_voice_valueX = value;
}

QString TPlayVoiceThread::play_voice_valueY() const
{
    const std::lock_guard lock(m_shared->textMutex);
    return m_shared->play_voice_valueY;
}

void TPlayVoiceThread::set_play_voice_valueY(const QString &value)
{
    const std::lock_guard lock(m_shared->textMutex);
    m_shared->play_voice_valueY = value;
}

TLanguageEnum TPlayVoiceThread::play_voice_language() const
{
    return m_shared->play_voice_language.load();
}

void TPlayVoiceThread::set_play_voice_language(TLanguageEnum language)
{
    m_shared->play_voice_language.store(language);
}

} // namespace davro
