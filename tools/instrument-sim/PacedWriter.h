#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <chrono>
#include <optional>

namespace davro::sim {

// Holds the bytes waiting to go out and releases them no faster than the
// serial line would carry them: one byte per character time, each due when
// its last bit would have arrived. A character time of zero releases
// everything at once.
class PacedWriter {
public:
    using Clock = std::chrono::steady_clock;

    explicit PacedWriter(std::chrono::nanoseconds characterTime);

    // The character time of a line: start bit, data bits, parity bit and
    // stop bits at the baud rate; zero for a rate of zero.
    static std::chrono::nanoseconds characterTime(int baudrate, int dataBits, bool parity, int stopBits);

    void enqueue(QByteArrayView bytes, Clock::time_point now);

    // Removes and returns the bytes that are due at `now`.
    QByteArray takeDue(Clock::time_point now);

    // Returns bytes taken but not written to the front of the queue; they
    // stay due.
    void putBack(QByteArrayView bytes);

    // How long until the next byte is due; nothing when the queue is empty.
    std::optional<std::chrono::nanoseconds> timeUntilNextDue(Clock::time_point now) const;

    bool isEmpty() const { return m_queue.isEmpty(); }
    void clear();

private:
    std::chrono::nanoseconds m_characterTime;
    QByteArray m_queue;
    qsizetype m_alreadyDue = 0;      // front bytes whose time has come
    Clock::time_point m_lineClock;   // when the last released byte finished
};

} // namespace davro::sim
