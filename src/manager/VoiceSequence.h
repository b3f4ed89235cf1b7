#pragma once

// What the spoken read-out says for one value text: the clips to start, in
// order, each with the pause that follows its start. Pure functions; the
// playing is TPlayVoice's.
//
// Japanese clips carry their place word (thousands, hundreds, tens, units);
// English clips are digit words, teens and tens, with separate words for
// thousand and hundred. Places are counted from the whole part of the value,
// a minus sign taking a place of its own. Japanese speaks up to four places
// (a minus sign counted) and is silent above; English speaks up to five,
// including five digits (twelve thousand three hundred ...), and is silent
// above. A character that has no clip (a decimal comma, "+" in English, a
// letter) is passed over: nothing is played, no pause follows and no place
// is counted for it.

#include "model/AppCommon.h"
#include "model/FloatSetting.h"

#include <QString>
#include <QStringView>

#include <chrono>
#include <vector>

namespace davro {

// One clip of a read-out: its resource name and the time from its start to
// the start of the next one (or to the end of the read-out).
struct TVoiceStep {
    QString Clip;
    std::chrono::milliseconds Pause{0};

    friend bool operator==(const TVoiceStep &, const TVoiceStep &) = default;
};

using TVoiceSequence = std::vector<TVoiceStep>;

inline constexpr std::chrono::milliseconds kVoicePauseShort{550}; // after a unit or decimal, and after a place word
inline constexpr std::chrono::milliseconds kVoicePauseWord{450};  // before "thousand" or "hundred"
inline constexpr std::chrono::milliseconds kVoicePauseLong{750};  // after a higher place

// The value text read as a number with the given format (0 when it is not a
// number) gives the places; the characters of the text give the clips.
TVoiceSequence JapaneseVoiceSequence(QStringView Val, const TNumberFormat &numberFormat);
TVoiceSequence EnglishVoiceSequence(QStringView Val, const TNumberFormat &numberFormat);

// The Japanese voice for LanguageJP, the English one for every other language.
TVoiceSequence VoiceSequence(QStringView Val, TLanguageEnum language, const TNumberFormat &numberFormat);

} // namespace davro
