/*
 * Turns calls from other threads into sound on one audio thread. Each call is stamped with its
 * time and queued to a worker, which takes the parsed clip from its cache, opens an output for the
 * clip's format when needed and converts the stamp into a byte position in a continuous stream.
 * The feed answers the output's reads by position, with clip bytes or silence. Its lock guards the
 * queue and the position, since reads and scheduling need not come from the same thread. A timer
 * stops the output once enough silence has been read, and the next clip begins a new stream at
 * byte 0.
 */
#include "platform/SoundPlayer.h"

#include "platform/DebugOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QFile>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace davro {

namespace {

using TSteadyTime = std::chrono::steady_clock::time_point;

// The samples of one clip and how to play them.
struct TWaveClip {
    QAudioFormat Format;
    QByteArray Samples;
};

quint16 read16(const QByteArray &bytes, qsizetype at)
{
    // The caller must have checked that the bytes exist. The low byte comes first, so 0x10 0x00
    // gives 16, and the offset need not be aligned.
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 read32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Reads a RIFF WAVE file of mono or multi-channel 8-bit or 16-bit PCM;
// nothing for anything else.
std::optional<TWaveClip> parseWave(const QByteArray &file)
{
    // The size field at byte 4 is not used; the chunk walk is bounded by the real length of the
    // file instead.
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<QAudioFormat> format;
    std::optional<QByteArray> samples;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = read32(file, at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than remain rejects the whole file. Together with the
        // 16-byte minimum for "fmt " this keeps the field reads below inside the file.
        if (size > file.size() - body)
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            const quint16 encoding = read16(file, body);
            const quint16 channels = read16(file, body + 2);
            const quint32 sampleRate = read32(file, body + 4);
            const quint16 bitsPerSample = read16(file, body + 14);
            if (encoding != 1 || channels == 0 || sampleRate == 0 || (bitsPerSample != 8 && bitsPerSample != 16))
                return std::nullopt;
            QAudioFormat f;
            f.setSampleRate(static_cast<int>(sampleRate));
            f.setChannelCount(channels);
            f.setSampleFormat(bitsPerSample == 16 ? QAudioFormat::Int16 : QAudioFormat::UInt8);
            format = f;
        } else if (id == "data") {
            samples = file.mid(body, size);
        }
        // For example, a 5-byte chunk whose body starts at 44 puts the next header at 50.
        at = body + size + (size % 2); // chunks are padded to an even size
    }
    if (!format || !samples)
        return std::nullopt;
    return TWaveClip{*format, *samples};
}

} // namespace

TClipFeed::TClipFeed(char silence) : m_silence(silence)
{
    // Unbuffered matters: with its own buffer QIODevice would read ahead, and m_position would no
    // longer tell what the output has taken.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void TClipFeed::Restart()
{
    const std::lock_guard lock(m_mutex);
    m_current = {};
    m_pending.clear();
    m_position = 0;
}

void TClipFeed::Schedule(const QByteArray &samples, qint64 startByte)
{
    const std::lock_guard lock(m_mutex);
    // Keeps the queue sorted, as readData looks only at its front. A clip asked for byte 1000
    // behind one pending at 3000 is moved to 3000, where it replaces the other before that one
    // sounds.
    if (!m_pending.empty())
        startByte = std::max(startByte, m_pending.back().StartByte);
    m_pending.push_back({samples, startByte});
}

qint64 TClipFeed::SilenceRead() const
{
    const std::lock_guard lock(m_mutex);
    // A clip still waiting counts as no silence, so the output is not released before it has
    // played.
    if (!m_pending.empty())
        return 0;
    // The difference is negative while the clip is still being read, hence the floor. A 4000-byte
    // clip from byte 1000 with 6000 bytes read gives 1000.
    return std::max<qint64>(m_position - (m_current.StartByte + m_current.Samples.size()), 0);
}

bool TClipFeed::isSequential() const
{
    return true;
}

// Fills the buffer in stretches, each ending where the next pending clip starts or the buffer
// ends. With m_position 1000, maxSize 500 and a clip pending at 1200, the first pass writes 200
// bytes of the old clip or silence, and the second writes 300 bytes of the new one.
qint64 TClipFeed::readData(char *data, qint64 maxSize)
{
    const std::lock_guard lock(m_mutex);
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 position = m_position + done;
        while (!m_pending.empty() && m_pending.front().StartByte <= position) {
            // An overdue clip starts at the present position, so it is heard from its first byte.
            // When several are due at once, the last one wins.
            m_current = {m_pending.front().Samples, position};
            m_pending.pop_front();
        }
        // What is still pending starts after position, so end is greater than done and the loop
        // always advances.
        const qint64 end = m_pending.empty() ? maxSize : std::min(maxSize, m_pending.front().StartByte - m_position);
        const qint64 length = end - done;
        const qint64 inClip = position - m_current.StartByte;
        const qint64 fromClip = std::clamp<qint64>(m_current.Samples.size() - inClip, 0, length);
        if (fromClip > 0)
            std::memcpy(data + done, m_current.Samples.constData() + inClip, static_cast<size_t>(fromClip));
        std::memset(data + done + fromClip, m_silence, static_cast<size_t>(length - fromClip));
        done = end;
    }
    m_position += maxSize;
    return maxSize;
}

qint64 TClipFeed::writeData(const char *, qint64)
{
    return -1;
}

// Owns the audio objects; every member function runs on the audio thread.
class TQtSoundPlayer::Worker : public QObject {
public:
    explicit Worker(QAudioDevice output) : m_output(std::move(output)) {}

    // requestedAt: when the caller started the clip.
    void Play(const QString &clipName, TSteadyTime requestedAt)
    {
        // Looked up first, so that a name without a usable clip neither opens the output nor
        // disturbs what is playing.
        const TWaveClip *clip = clipFor(clipName);
        if (!clip)
            return;
        // Stream positions are bytes of one format, so a clip in another format needs a new sink
        // and feed, which end the current stream.
        if (!m_sink || m_sinkFormat != clip->Format)
            openOutput(clip->Format);
        // True for a new sink as well as for one stopped earlier. Byte 0 of the new stream then
        // stands for requestedAt.
        if (m_sink->state() == QAudio::StoppedState) {
            m_feed->Restart();
            m_streamStart = requestedAt;
            m_sink->start(m_feed.get());
            if (m_sink->error() != QAudio::NoError) {
                DebugOutput(QStringLiteral("[DBG] voice clip not played: %1").arg(clipName));
                return;
            }
            m_releaseCheck->start();
        }
        // Every clip sounds the same time after it was started: the lead,
        // which covers what the output reads ahead, plus the output's latency.
        const auto due = std::max<std::chrono::microseconds>(
            std::chrono::duration_cast<std::chrono::microseconds>(requestedAt - m_streamStart) + kLead, {});
        const QAudioFormat &format = clip->Format;
        // A clip requested 100 ms after the stream start is due at 350 ms, which at 22050 Hz is
        // frame 7717. Rounding to whole frames before multiplying by the frame size keeps samples
        // and channels aligned.
        const qint64 dueFrame = due.count() * format.sampleRate() / 1'000'000;
        m_feed->Schedule(clip->Samples, dueFrame * format.bytesPerFrame());
    }

    void Stop()
    {
        if (m_releaseCheck)
            m_releaseCheck->stop();
        // The sink and feed are kept for the next clip of this format. Clips still pending in the
        // feed are dropped by Restart when that clip starts.
        if (m_sink && m_sink->state() != QAudio::StoppedState)
            m_sink->stop();
    }

private:
    static constexpr std::chrono::milliseconds kLead{250};
    // The output is given back after this much silence has been read after
    // the last clip: far more than the output buffers, so the clip has been
    // heard to its end.
    static constexpr std::chrono::milliseconds kReleaseAfter{1000};
    static constexpr std::chrono::milliseconds kReleaseCheck{250};

    void openOutput(const QAudioFormat &format)
    {
        // The old sink goes first, because it reads from the feed that is replaced next.
        m_sink.reset();
        // Unsigned 8-bit samples are centred on 128, so their silence is 0x80 and not zero.
        m_feed = std::make_unique<TClipFeed>(format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0');
        m_sink = std::make_unique<QAudioSink>(m_output, format);
        m_sinkFormat = format;
        if (!m_releaseCheck) {
            // Created here rather than in the constructor so that the timer belongs to the audio
            // thread, where it is started and stopped.
            m_releaseCheck = std::make_unique<QTimer>();
            m_releaseCheck->setInterval(kReleaseCheck);
            connect(m_releaseCheck.get(), &QTimer::timeout, this, [this] { releaseWhenSilent(); });
        }
    }

    void releaseWhenSilent()
    {
        // At 22050 Hz in 16-bit mono, 44100 silent bytes are 22050 frames, just the 1000 ms that
        // stop the output.
        const qint64 silentFrames = m_feed->SilenceRead() / m_sinkFormat.bytesPerFrame();
        if (silentFrames * 1000 >= qint64(m_sinkFormat.sampleRate()) * kReleaseAfter.count())
            Stop();
    }

    // The clip, loaded from the resources on first use; nullptr when the
    // resource is missing or not a PCM WAV file.
    const TWaveClip *clipFor(const QString &clipName)
    {
        // A failed load is cached too, so a missing clip is searched for and logged once. Map
        // entries do not move, so the returned pointer stays valid when other clips are added.
        auto it = m_clips.find(clipName);
        if (it == m_clips.end())
            it = m_clips.emplace(clipName, loadClip(clipName)).first;
        return it->second ? &*it->second : nullptr;
    }

    static std::optional<TWaveClip> loadClip(const QString &clipName)
    {
        QFile file(QStringLiteral(":/voice/%1.wav").arg(clipName));
        if (!file.open(QIODevice::ReadOnly)) {
            DebugOutput(QStringLiteral("[DBG] voice clip not found: %1").arg(clipName));
            return std::nullopt;
        }
        auto clip = parseWave(file.readAll());
        if (!clip)
            DebugOutput(QStringLiteral("[DBG] voice clip not a PCM WAV file: %1").arg(clipName));
        return clip;
    }

    const QAudioDevice m_output;
    std::map<QString, std::optional<TWaveClip>> m_clips;
    // Created on the audio thread at the first clip. The feed is declared
    // before the sink, which reads it.
    std::unique_ptr<TClipFeed> m_feed;
    QAudioFormat m_sinkFormat;
    std::unique_ptr<QAudioSink> m_sink;
    TSteadyTime m_streamStart;
    std::unique_ptr<QTimer> m_releaseCheck;
};

TQtSoundPlayer::TQtSoundPlayer(const QAudioDevice &output) : m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("voice audio"));
    auto worker = std::make_unique<Worker>(output);
    // Done before the thread starts, so that every queued call runs there.
    worker->moveToThread(m_thread.get());
    m_worker = worker.get();
    // The thread owns the worker from here and deletes it, on itself, as it ends.
    QObject::connect(m_thread.get(), &QThread::finished, worker.release(), &QObject::deleteLater);
    m_thread->start();
}

TQtSoundPlayer::~TQtSoundPlayer()
{
    // Queued calls are handled in order, so this returns after all of them.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->Stop(); }, Qt::BlockingQueuedConnection);
    // The wait is required: a QThread must not be destroyed while it runs.
    m_thread->quit();
    m_thread->wait();
}

void TQtSoundPlayer::Play(const QString &clipName)
{
    // Taken on the caller's thread, so time spent in the queue uses up part of the lead instead of
    // shifting the clip.
    const auto requestedAt = std::chrono::steady_clock::now();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, clipName, requestedAt] { worker->Play(clipName, requestedAt); },
        Qt::QueuedConnection);
}

void TQtSoundPlayer::Stop()
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->Stop(); }, Qt::QueuedConnection);
}

std::unique_ptr<TSoundPlayer> CreateSoundPlayer()
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty()) {
        DebugOutput(QStringLiteral("[DBG] no audio output: the voice is silent"));
        return std::make_unique<TSilentSoundPlayer>();
    }
    // The default can be null even though outputs exist; the first one listed is used then.
    QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        output = outputs.front();
    return std::make_unique<TQtSoundPlayer>(output);
}

} // namespace davro
