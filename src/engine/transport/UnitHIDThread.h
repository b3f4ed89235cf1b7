#pragma once

// The reader of one open HID device: a thread of its own that reads input
// reports until it is stopped or the device fails, and passes each report,
// in its delivered form, and the failure to a sink.

#include "platform/HidBackend.h"

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

namespace davro {

// A delivered report: the report's 19 data bytes, padded with 0 when the
// report is shorter, and a final 0 byte.
inline constexpr qsizetype kHidReportLength = 20;

// The delivered form of a report as read from the device. Numbered reports
// begin with their report id byte, which is not data.
QByteArray ToDeliveredReport(const QByteArray &raw, bool numberedReports);

class THidThread {
public:
    // Both are called on the reader thread.
    struct Sink {
        std::function<void(const QByteArray &report)> Report;
        std::function<void()> Lost; // the last call: the reader ends after it
    };

    // Takes the open device and starts reading at once.
    THidThread(std::unique_ptr<THidDevice> device, Sink sink);
    // Stops the reader and waits for it; then closes the device. No sink call
    // runs after it returns.
    ~THidThread();
    THidThread(const THidThread &) = delete;
    THidThread &operator=(const THidThread &) = delete;

private:
    // How long one read waits before the reader looks for a stop request.
    static constexpr std::chrono::milliseconds kReadSlice{50};

    void Run(const std::stop_token &stop);

    const std::unique_ptr<THidDevice> m_device;
    const Sink m_sink;
    std::jthread m_thread; // last: starts once the rest exists
};

} // namespace davro
