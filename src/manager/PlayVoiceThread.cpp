#include "manager/PlayVoiceThread.h"

#include "manager/PlayVoiceClass.h"
#include "manager/VoiceClock.h"
#include "platform/DebugOutput.h"
#include "platform/SoundPlayer.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <utility>

namespace davro {

namespace {

constexpr std::chrono::milliseconds kPassSleep{1};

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
    std::atomic<int> play_voice_interval{-1};
    std::atomic<int> play_voice_count{-1};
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
    auto lastPass = shared.Clock->Now();
    while (!stop.stop_requested()) {
        const auto now = shared.Clock->Now();
        const int elapsed = elapsedMs(lastPass, now);
        lastPass = now;

        int count = shared.play_voice_count.load();
        if (count != -1) {
            const int advanced = saturatingAdd(count, elapsed);
            // Should the main thread restart or stop the timing just now, its
            // count wins and this pass adds nothing.
            if (shared.play_voice_count.compare_exchange_strong(count, advanced)
                && shared.play_voice_interval.load() < advanced) {
                if (shared.play_voice_enable.load())
                    speakValues(stop, shared);
                // Back to 0, unless the main thread restarted or stopped the
                // timing while the values were spoken.
                int expected = advanced;
                shared.play_voice_count.compare_exchange_strong(expected, 0);
                // The interval runs from the end of the read-out.
                lastPass = shared.Clock->Now();
            }
        }
        if (!shared.Clock->SleepFor(kPassSleep, stop))
            break;
    }
    shared.Player->Stop();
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
    return m_shared->play_voice_interval.load();
}

void TPlayVoiceThread::set_play_voice_interval(int interval)
{
    m_shared->play_voice_interval.store(interval);
}

int TPlayVoiceThread::play_voice_count() const
{
    return m_shared->play_voice_count.load();
}

void TPlayVoiceThread::set_play_voice_count(int count)
{
    m_shared->play_voice_count.store(count);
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
