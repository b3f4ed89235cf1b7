#pragma once

// Playback of the short voice clips compiled into the program's resources
// (":/voice/<name>.wav", 16-bit or 8-bit PCM WAV).
//
// Starting a clip stops the one still playing; nothing waits for a clip to
// end. Play and Stop may be called from any thread and return at once.
//
// The Qt player keeps its Qt Multimedia objects on an audio thread of its
// own with an event loop: each call is queued to that thread, with the
// moment it was made. The audio thread loads a clip from the resources on
// first use and keeps it in memory for the player's life. One QAudioSink
// reads a stream of silence into which each clip is placed at the position
// that matches the moment it was started (a fixed lead later), so the clips
// sound with the caller's spacing, and a new clip cuts the one before it at
// exactly that point; the output is given back after a second of silence.
// So a caller on a thread without an event loop (the voice thread) decides
// what to play and when, while the audio objects live where Qt Multimedia
// needs them.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <deque>
#include <memory>
#include <mutex>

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

// What the Qt player's output reads: silence, and each clip from the stream
// position at which it is due. A clip due cuts the one before it short, at
// exactly that position. As clips are placed by position rather than by the
// moment the output happens to read, they sound with the spacing at which
// they were scheduled, however late the output starts and however much it
// reads at a time. Every read is answered in full.
class TClipFeed final : public QIODevice {
public:
    // silence: the byte value of a silent sample (0 for 16-bit PCM).
    explicit TClipFeed(char silence = 0);

    // Silence from the next read, counted as the start of a new stream.
    void Restart();
    // The samples (whole frames) play from stream byte startByte on, not
    // before a clip scheduled earlier, or from the next read when the stream
    // is past that position already.
    void Schedule(const QByteArray &samples, qint64 startByte);
    // Bytes of silence read since the last clip ended, with none pending.
    qint64 SilenceRead() const;

    bool isSequential() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    struct TScheduledClip {
        QByteArray Samples; // shares the player's cached clip, which outlives the playing
        qint64 StartByte = 0;
    };

    const char m_silence;
    mutable std::mutex m_mutex;
    TScheduledClip m_current;
    std::deque<TScheduledClip> m_pending; // by start position
    qint64 m_position = 0;                // bytes read since the stream started
};

} // namespace davro
