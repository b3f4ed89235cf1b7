#pragma once

// The speaker of the spoken read-out: turns one value text into its clips
// (VoiceSequence.h) and plays them one after the other, each followed by its
// pause. Runs on the voice thread; blocks while it speaks.

#include "manager/VoiceClock.h"
#include "manager/VoiceSequence.h"
#include "model/FloatSetting.h"

#include <QString>

#include <stop_token>

namespace davro {

class TSoundPlayer;

class TPlayVoice {
public:
    // Value texts are read as numbers with numberFormat (the user's).
    TPlayVoice(TSoundPlayer &player, TVoiceClock &clock,
               TNumberFormat numberFormat = TFloatSetting::GetUserFormat());

    // Speak one value text in Japanese or in English. They return once the
    // last clip has been started and its pause has passed: true then, false
    // when a stop request cut the read-out short (the clip playing is
    // stopped).
    bool SoundPlaying(const QString &Val, std::stop_token stop = {});
    bool SoundPlayingE(const QString &Val, std::stop_token stop = {});

private:
    bool speak(const TVoiceSequence &steps, std::stop_token stop);

    TSoundPlayer &m_player;
    TVoiceClock &m_clock;
    const TNumberFormat m_numberFormat;
};

} // namespace davro
