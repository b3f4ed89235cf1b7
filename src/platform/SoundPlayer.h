#pragma once

// Playback of the short voice clips compiled into the program's resources
// (":/voice/<name>.wav", 16-bit or 8-bit PCM WAV).
//
// Starting a clip stops the one still playing; nothing waits for a clip to
// end. Play and Stop may be called from any thread and return at once.
//
// The Qt player keeps its Qt Multimedia objects on an audio thread of its
// own with an event loop: each call is queued to that thread, which loads a
// clip from the resources on first use and keeps it in memory for the
// player's life. One QAudioSink reads the clips from memory: the current
// clip, then silence, so that a new clip replaces the old one without
// stopping the output (stopping would drop the end of the old clip still in
// the output's buffer); the output is given back after two seconds of
// silence. So a caller on a thread without an event loop (the voice thread)
// decides what to play and when, while the audio objects live where Qt
// Multimedia needs them.

#include <QString>

#include <memory>

class QAudioDevice;
class QThread;

namespace davro {

class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;

    // Starts the clip of that resource name, stopping the one still playing.
    virtual void Play(const QString &clipName) = 0;
    // Stops the clip still playing, if any.
    virtual void Stop() = 0;
};

// Plays nothing: for a machine without an audio output.
class TSilentSoundPlayer final : public TSoundPlayer {
public:
    void Play(const QString &) override {}
    void Stop() override {}
};

class TQtSoundPlayer final : public TSoundPlayer {
public:
    // Plays on the given output device.
    explicit TQtSoundPlayer(const QAudioDevice &output);
    // Stops playback and ends the audio thread once the calls queued before
    // have been handled.
    ~TQtSoundPlayer() override;
    TQtSoundPlayer(const TQtSoundPlayer &) = delete;
    TQtSoundPlayer &operator=(const TQtSoundPlayer &) = delete;

    void Play(const QString &clipName) override;
    void Stop() override;

private:
    class Worker;
    std::unique_ptr<QThread> m_thread;
    Worker *m_worker = nullptr; // lives on m_thread, which deletes it when it ends
};

// The Qt player on the default audio output; the silent player when the
// system has no audio output at all (a headless machine, a build server).
std::unique_ptr<TSoundPlayer> CreateSoundPlayer();

} // namespace davro
