#include "Simulator.h"

#include <utility>

namespace davro::sim {

namespace {

// How often an unopened line is checked for a program that opened it.
constexpr int listenerProbeMs = 50;

// Readings made at a time while flooding: about what a terminal buffers
// between two reads, so that a reading waits little between being made and
// being sent.
constexpr qsizetype floodBatchBytes = 4096;

int wholeMillisecondsAtLeastOne(std::chrono::nanoseconds wait)
{
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return static_cast<int>(std::max<decltype(ms)>(ms, 1));
}

} // namespace

Simulator::Simulator(std::unique_ptr<PtyPort> port, Instrument instrument, Timing timing, QObject *parent)
    : QObject(parent), m_port(std::move(port)), m_instrument(std::move(instrument)),
      m_requests(m_instrument.family().requests), m_writer(timing.characterTime),
      m_readNotifier(m_port->fd(), QSocketNotifier::Read),
      m_writeNotifier(m_port->fd(), QSocketNotifier::Write), m_flood(timing.flood)
{
    m_writeNotifier.setEnabled(false);
    connect(&m_readNotifier, &QSocketNotifier::activated, this, &Simulator::readRequests);
    connect(&m_writeNotifier, &QSocketNotifier::activated, this, [this] {
        m_writeNotifier.setEnabled(false);
        writeDueBytes();
    });

    m_paceTimer.setSingleShot(true);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &Simulator::writeDueBytes);

    m_listenerProbe.setInterval(listenerProbeMs);
    connect(&m_listenerProbe, &QTimer::timeout, this, &Simulator::checkForListener);

    if (timing.selfSendPeriodMs > 0) {
        m_selfSendTimer.setTimerType(Qt::PreciseTimer);
        m_selfSendTimer.setInterval(timing.selfSendPeriodMs);
        connect(&m_selfSendTimer, &QTimer::timeout, this, &Simulator::sendReadingBySelf);
        m_selfSendTimer.start();
    }

    m_listening = m_port->hasListener();
    if (!m_listening)
        lostListener();
    else if (m_flood)
        waitUntilLineTakesMore();
}

void Simulator::readRequests()
{
    QByteArray received;
    const PtyPort::Status status = m_port->readAvailable(received);
    for (const QString &request : m_requests.feed(received))
        send(m_instrument.answer(request));
    if (status == PtyPort::Status::NoListener)
        lostListener();
}

void Simulator::sendReadingBySelf()
{
    // A reading still on its way is not overtaken: a line too slow for the
    // rate carries fewer readings, as the real one would.
    if (m_listening && m_writer.isEmpty())
        send(m_instrument.reading());
}

// The next batch of readings, made only once the line has taken the batch
// before, so that none is made far ahead of being sent.
void Simulator::queueFloodReadings()
{
    QByteArray batch;
    while (batch.size() < floodBatchBytes)
        batch += m_instrument.reading();
    m_writer.enqueue(batch, PacedWriter::Clock::now());
}

void Simulator::waitUntilLineTakesMore() { m_writeNotifier.setEnabled(true); }

void Simulator::send(QByteArrayView bytes)
{
    if (!m_listening || bytes.isEmpty())
        return;
    m_writer.enqueue(bytes, PacedWriter::Clock::now());
    if (!m_paceTimer.isActive() && !m_writeNotifier.isEnabled())
        writeDueBytes();
}

void Simulator::writeDueBytes()
{
    if (!m_listening)
        return;
    if (m_flood && m_writer.isEmpty())
        queueFloodReadings();
    const auto now = PacedWriter::Clock::now();
    const QByteArray due = m_writer.takeDue(now);
    if (!due.isEmpty()) {
        qsizetype written = 0;
        const PtyPort::Status status = m_port->write(due, written);
        if (status == PtyPort::Status::NoListener) {
            lostListener();
            return;
        }
        if (status == PtyPort::Status::WouldBlock) {
            m_writer.putBack(QByteArrayView(due).sliced(written));
            m_writeNotifier.setEnabled(true);
            return;
        }
    }
    if (const auto wait = m_writer.timeUntilNextDue(now))
        m_paceTimer.start(wholeMillisecondsAtLeastOne(*wait));
    else if (m_flood)
        waitUntilLineTakesMore(); // through the event loop, which stays free for requests and ending
}

// The program closed the line (or has not opened it yet): what waits to go
// out is dropped, and the line is watched until a program opens it.
void Simulator::lostListener()
{
    m_listening = false;
    m_writer.clear();
    m_paceTimer.stop();
    m_writeNotifier.setEnabled(false);
    m_readNotifier.setEnabled(false);
    m_listenerProbe.start();
}

void Simulator::checkForListener()
{
    if (!m_port->hasListener())
        return;
    m_listenerProbe.stop();
    m_listening = true;
    m_readNotifier.setEnabled(true);
    if (m_flood)
        waitUntilLineTakesMore();
}

} // namespace davro::sim
