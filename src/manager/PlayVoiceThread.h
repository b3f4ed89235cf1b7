#pragma once

// The voice thread: reads the displayed device's value aloud at a fixed
// interval. The main thread writes the inputs below at any time; the thread
// reads them, decides when to speak and speaks through its TPlayVoice. It
// touches nothing but its own inputs and its player.
//
// Timing: play_voice_count holds the milliseconds really elapsed (on the
// clock) since the timing was started with a count of 0 or since the last
// read-out ended; -1 stops the timing. Once the count exceeds
// play_voice_interval the thread speaks play_voice_value, play_voice_valueX
// and play_voice_valueY in this order (empty ones are skipped, nothing is
// spoken unless play_voice_enable is set) and the count returns to 0. A
// count the main thread writes counts on from the moment it is written; a
// count or interval written during a read-out is kept.
//
// Between passes the thread sleeps until the next read-out is due (an hour
// at a time while the timing is stopped), so an idle voice costs no
// wake-ups. A write
// of the count or the interval ends the sleep; the thread takes its next pass
// one millisecond later, once the writes that belong together have landed.
// The other inputs are read only when a read-out starts and need no wake-up.
//
// The three value texts are handed over whole: each setter replaces its
// text under a lock, and a read-out takes one copy of all three before it
// starts, so a value set meanwhile is spoken at the next read-out.

#include "model/AppCommon.h"
#include "model/FloatSetting.h"

#include <QString>

#include <chrono>
#include <memory>
#include <thread>

namespace davro {

class TSoundPlayer;
class TVoiceClock;

class TPlayVoiceThread {
public:
    // How long destruction waits for the thread to end.
    static constexpr std::chrono::milliseconds kStopLimit{2000};

    // Starts at once, on the program's sound player and steady clock.
    TPlayVoiceThread();
    // Starts at once, on the given player and clock; value texts are read
    // as numbers with numberFormat.
    TPlayVoiceThread(std::shared_ptr<TSoundPlayer> player, std::shared_ptr<TVoiceClock> clock,
                     TNumberFormat numberFormat = TFloatSetting::GetUserFormat());
    // Stops the thread (a read-out in progress is cut short) and joins it.
    // Should it not end within kStopLimit, it is left to end by itself: it
    // holds its own share of everything it uses, so nothing it touches is
    // freed under it.
    ~TPlayVoiceThread();
    TPlayVoiceThread(const TPlayVoiceThread &) = delete;
    TPlayVoiceThread &operator=(const TPlayVoiceThread &) = delete;

    // Inputs ---------------------------------------------------------------

    bool play_voice_enable() const;
    void set_play_voice_enable(bool enable);
    int play_voice_interval() const; // milliseconds
    void set_play_voice_interval(int interval);
    int play_voice_count() const; // milliseconds as of now; -1: the timing is stopped
    void set_play_voice_count(int count);
    QString play_voice_value() const;
    void set_play_voice_value(const QString &value);
    QString play_voice_valueX() const;
    void set_play_voice_valueX(const QString &value);
    QString play_voice_valueY() const;
    void set_play_voice_valueY(const QString &value);
    TLanguageEnum play_voice_language() const; // JP: the Japanese voice; EN, CH: the English one
    void set_play_voice_language(TLanguageEnum language);

private:
    struct TShared;

    static void Execute(std::stop_token stop, TShared &shared);
    // Advances the count and speaks when the interval has passed.
    static void pass(std::stop_token stop, TShared &shared);
    // How long the thread may sleep before the next read-out is due.
    static std::chrono::milliseconds nextWait(TShared &shared);
    static void speakValues(std::stop_token stop, TShared &shared);

    std::shared_ptr<TShared> m_shared;
    std::jthread m_thread;
};

} // namespace davro
