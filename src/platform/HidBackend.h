#pragma once

// Access to USB HID devices: listing them by vendor and product id, opening
// one by its path and reading its input reports. The real backend sits on
// hidapi's hidraw layer; tests supply their own.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace davro {

enum class HidReadStatus {
    Report,  // one input report was read
    Timeout, // nothing arrived in time
    Failed,  // the device failed or is gone; no further read will succeed
};

struct THidReadResult {
    HidReadStatus Status = HidReadStatus::Timeout;
    QByteArray Bytes; // the report as the device node hands it over, when Status is Report
};

// One open device; destroying it closes the device.
class THidDevice {
public:
    virtual ~THidDevice() = default;

    // Waits at most timeout for one input report. Called from one thread at
    // a time, not necessarily the one that opened the device.
    virtual THidReadResult Read(std::chrono::milliseconds timeout) = 0;

    // Whether each input report begins with a report id byte, as it does for
    // devices whose report descriptor declares report ids.
    virtual bool NumberedReports() const = 0;
};

class THidBackend {
public:
    virtual ~THidBackend() = default;

    // The paths of the present devices with exactly these ids, in enumeration
    // order, each once. A zero id matches nothing.
    virtual QStringList Enumerate(int vendorId, int productId) const = 0;

    // Opens the device behind path; nullptr when that fails.
    virtual std::unique_ptr<THidDevice> Open(const QString &path) const = 0;
};

// The hidraw backend.
std::shared_ptr<THidBackend> MakeHidBackend();

// Whether a HID report descriptor declares report ids.
bool ReportDescriptorUsesReportIds(const QByteArray &descriptor);

} // namespace davro
