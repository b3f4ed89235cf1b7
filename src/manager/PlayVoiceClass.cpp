/*
 * Turns a value text into Japanese or English clips and runs both languages through one loop that
 * starts a clip, then waits out its pause on the clock.
 */
#include "manager/PlayVoiceClass.h"

#include "platform/SoundPlayer.h"

#include <utility>

namespace davro {

TPlayVoice::TPlayVoice(TSoundPlayer &player, TVoiceClock &clock, TNumberFormat numberFormat)
    : m_player(player), m_clock(clock), m_numberFormat(numberFormat)
{
}

bool TPlayVoice::SoundPlaying(const QString &Val, std::stop_token stop)
{
    return speak(JapaneseVoiceSequence(Val, m_numberFormat), std::move(stop));
}

bool TPlayVoice::SoundPlayingE(const QString &Val, std::stop_token stop)
{
    return speak(EnglishVoiceSequence(Val, m_numberFormat), std::move(stop));
}

bool TPlayVoice::speak(const TVoiceSequence &steps, std::stop_token stop)
{
    for (const TVoiceStep &step : steps) {
        if (stop.stop_requested())
            return false;
        m_player.Play(step.Clip);
        // A false return means the stop request ended the pause early, so the clip started just
        // above is silenced here.
        if (!m_clock.SleepFor(step.Pause, stop)) {
            m_player.Stop();
            return false;
        }
    }
    return true;
}

} // namespace davro
