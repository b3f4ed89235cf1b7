#pragma once

// The inputs of the voice read-out that the main window writes (the fields
// of TPlayVoiceThread), and the adapter that writes them into the thread.

#include "model/AppCommon.h"

#include <QString>

namespace davro {

class TPlayVoiceThread;

class TVoiceFeed {
public:
    virtual ~TVoiceFeed() = default;

    virtual void set_play_voice_enable(bool enable) = 0;
    virtual void set_play_voice_interval(int interval) = 0; // milliseconds; -1 stops
    virtual void set_play_voice_count(int count) = 0;       // 0 starts the timing, -1 stops it
    virtual void set_play_voice_language(TLanguageEnum language) = 0;
    virtual void set_play_voice_value(const QString &value) = 0;
    virtual void set_play_voice_valueX(const QString &value) = 0;
    virtual void set_play_voice_valueY(const QString &value) = 0;
};

// Writes the inputs into a voice thread, which must outlive the adapter.
class TPlayVoiceFeed final : public TVoiceFeed {
public:
    explicit TPlayVoiceFeed(TPlayVoiceThread &thread) : m_thread(thread) {}

    void set_play_voice_enable(bool enable) override;
    void set_play_voice_interval(int interval) override;
    void set_play_voice_count(int count) override;
    void set_play_voice_language(TLanguageEnum language) override;
    void set_play_voice_value(const QString &value) override;
    void set_play_voice_valueX(const QString &value) override;
    void set_play_voice_valueY(const QString &value) override;

private:
    TPlayVoiceThread &m_thread;
};

} // namespace davro
