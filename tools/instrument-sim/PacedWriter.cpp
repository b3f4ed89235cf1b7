/*
 * Queues outgoing bytes and hands them over at the pace of a serial line. enqueue restarts the
 * clock of an idle line, takeDue moves it on as bytes leave, and bytes that could not be written
 * come back through putBack at the front, so their order is kept.
 */
#include "PacedWriter.h"

#include <algorithm>

namespace davro::sim {

PacedWriter::PacedWriter(std::chrono::nanoseconds characterTime) : m_characterTime(characterTime) {}

std::chrono::nanoseconds PacedWriter::characterTime(int baudrate, int dataBits, bool parity, int stopBits)
{
    if (baudrate <= 0)
        return std::chrono::nanoseconds::zero();
    // The leading 1 is the start bit. 8 data bits without parity and 1 stop bit make 10 bits, so
    // at 9600 baud a byte takes 1,041,666 ns.
    const long long bits = 1LL + dataBits + (parity ? 1 : 0) + stopBits;
    return std::chrono::nanoseconds(bits * 1'000'000'000LL / baudrate);
}

void PacedWriter::enqueue(QByteArrayView bytes, Clock::time_point now)
{
    if (m_queue.isEmpty() && m_lineClock < now)
        m_lineClock = now; // the line was idle: the first byte starts now
    m_queue += bytes;
}

QByteArray PacedWriter::takeDue(Clock::time_point now)
{
    qsizetype count = m_queue.size();
    if (m_characterTime > std::chrono::nanoseconds::zero()) {
        const qsizetype waiting = m_queue.size() - m_alreadyDue;
        const auto elapsed = std::max(now - m_lineClock, Clock::duration::zero());
        const qsizetype newlyDue = std::min<qsizetype>(waiting, elapsed / m_characterTime);
        // Moves on by whole characters, not to now, so that a part-elapsed character counts toward
        // the next byte: at 1 ms each, 2.5 ms release two bytes and carry over 0.5 ms.
        m_lineClock += newlyDue * m_characterTime;
        count = m_alreadyDue + newlyDue;
    }
    const QByteArray due = m_queue.left(count);
    m_queue.remove(0, count);
    m_alreadyDue = 0;
    return due;
}

void PacedWriter::putBack(QByteArrayView bytes)
{
    m_queue.prepend(bytes.data(), bytes.size());
    m_alreadyDue += bytes.size();
}

std::optional<std::chrono::nanoseconds> PacedWriter::timeUntilNextDue(Clock::time_point now) const
{
    if (m_queue.isEmpty())
        return std::nullopt;
    if (m_alreadyDue > 0 || m_characterTime <= std::chrono::nanoseconds::zero())
        return std::chrono::nanoseconds::zero();
    const auto dueAt = m_lineClock + m_characterTime;
    return std::max(std::chrono::duration_cast<std::chrono::nanoseconds>(dueAt - now),
                    std::chrono::nanoseconds::zero());
}

void PacedWriter::clear()
{
    m_queue.clear();
    m_alreadyDue = 0;
}

} // namespace davro::sim
