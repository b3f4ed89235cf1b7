/*
 * Passes each voice setting and value straight on to the method of the same name on m_thread.
 * Nothing is stored, checked or converted on the way, so a new setting needs a matching method on
 * both sides.
 */
#include "window/VoiceFeed.h"

#include "manager/PlayVoiceThread.h"

namespace davro {

void TPlayVoiceFeed::set_play_voice_enable(bool enable)
{
    m_thread.set_play_voice_enable(enable);
}

void TPlayVoiceFeed::set_play_voice_interval(int interval)
{
    m_thread.set_play_voice_interval(interval);
}

void TPlayVoiceFeed::set_play_voice_count(int count)
{
    m_thread.set_play_voice_count(count);
}

void TPlayVoiceFeed::set_play_voice_language(TLanguageEnum language)
{
    m_thread.set_play_voice_language(language);
}

void TPlayVoiceFeed::set_play_voice_value(const QString &value)
{
    m_thread.set_play_voice_value(value);
}

void TPlayVoiceFeed::set_play_voice_valueX(const QString &value)
{
    m_thread.set_play_voice_valueX(value);
}

void TPlayVoiceFeed::set_play_voice_valueY(const QString &value)
{
    m_thread.set_play_voice_valueY(value);
}

} // namespace davro
