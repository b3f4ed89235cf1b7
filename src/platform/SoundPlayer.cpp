#include "SoundPlayer.h"

#include "DebugOutput.h"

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
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace davro {

namespace {

// The samples of one clip and how to play them.
struct TWaveClip {
    QAudioFormat Format;
    QByteArray Samples;
};

quint16 read16(const QByteArray &bytes, qsizetype at)
{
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
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<QAudioFormat> format;
    std::optional<QByteArray> samples;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = read32(file, at + 4);
        const qsizetype body = at + 8;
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
        at = body + size + (size % 2); // chunks are padded to an even size
    }
    if (!format || !samples)
        return std::nullopt;
    return TWaveClip{*format, *samples};
}

} // namespace

// What the audio output reads: the samples of the current clip, then
// silence for as long as the output runs. Changing the clip never stops the
// output, whose buffer would be dropped with the end of the clip before.
class TClipFeed final : public QIODevice {
public:
    explicit TClipFeed(char silence) : m_silence(silence) { open(QIODevice::ReadOnly); }

    // The clip starts with the next read; an empty one gives silence.
    void SetClip(const QByteArray &samples)
    {
        const std::lock_guard lock(m_mutex);
        m_samples = samples;
        m_at = 0;
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const std::lock_guard lock(m_mutex);
        const qint64 fromClip = std::min<qint64>(maxSize, m_samples.size() - m_at);
        std::memcpy(data, m_samples.constData() + m_at, static_cast<size_t>(fromClip));
        m_at += fromClip;
        std::memset(data + fromClip, m_silence, static_cast<size_t>(maxSize - fromClip));
        return maxSize;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const char m_silence;
    std::mutex m_mutex;
    QByteArray m_samples; // shares the cached clip, which outlives the playing
    qsizetype m_at = 0;
};

// Owns the audio objects; every member function runs on the audio thread.
class TQtSoundPlayer::Worker : public QObject {
public:
    explicit Worker(QAudioDevice output) : m_output(std::move(output)) {}

    void Play(const QString &clipName)
    {
        const TWaveClip *clip = clipFor(clipName);
        if (!clip)
            return;
        if (!m_sink || m_sinkFormat != clip->Format)
            openOutput(clip->Format);
        m_feed->SetClip(clip->Samples);
        if (m_sink->state() == QAudio::StoppedState) {
            m_sink->start(m_feed.get());
            if (m_sink->error() != QAudio::NoError)
                DebugOutput(QStringLiteral("[DBG] voice clip not played: %1").arg(clipName));
        }
        // Give the output back once the clip and the silence in the
        // output's buffer after it have surely been played.
        const auto clipMs = static_cast<int>(clip->Format.durationForBytes(static_cast<qint32>(clip->Samples.size())) / 1000);
        m_idleStop->start(clipMs + kIdleBeforeRelease);
    }

    void Stop()
    {
        if (m_feed)
            m_feed->SetClip({});
        if (m_sink && m_sink->state() != QAudio::StoppedState)
            m_sink->stop();
    }

private:
    static constexpr int kBufferMs = 100;
    static constexpr int kIdleBeforeRelease = 2000; // ms, well above the buffer's length

    void openOutput(const QAudioFormat &format)
    {
        m_sink.reset();
        m_feed = std::make_unique<TClipFeed>(format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0');
        m_sink = std::make_unique<QAudioSink>(m_output, format);
        m_sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        m_sinkFormat = format;
        if (!m_idleStop) {
            m_idleStop = std::make_unique<QTimer>();
            m_idleStop->setSingleShot(true);
            connect(m_idleStop.get(), &QTimer::timeout, this, [this] { Stop(); });
        }
    }

    // The clip, loaded from the resources on first use; nullptr when the
    // resource is missing or not a PCM WAV file.
    const TWaveClip *clipFor(const QString &clipName)
    {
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
    std::unique_ptr<QTimer> m_idleStop;
};

TQtSoundPlayer::TQtSoundPlayer(const QAudioDevice &output) : m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("voice audio"));
    auto worker = std::make_unique<Worker>(output);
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
    m_thread->quit();
    m_thread->wait();
}

void TQtSoundPlayer::Play(const QString &clipName)
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, clipName] { worker->Play(clipName); },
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
    QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        output = outputs.front();
    return std::make_unique<TQtSoundPlayer>(output);
}

} // namespace davro
