/*
 * Lists, opens and reads HID devices through hidapi. Enumerate() yields paths that Open() accepts,
 * and both first make sure the library is initialised. Open() also reads the report descriptor
 * from sysfs and parses it once, so the device can tell its reader whether reports start with an
 * id byte. Handles and enumeration lists sit in owning pointers that give them back to hidapi on
 * every return path.
 */
#include "platform/HidBackend.h"

#include "platform/DebugOutput.h"

#include <QFile>
#include <QFileInfo>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <array>
#include <limits>

namespace davro {

namespace {

// Long enough for the adapter's reports; hidraw drops what does not fit.
constexpr std::size_t kReadBufferSize = 64;

// hidapi may have no text for an error and then returns null.
QString ErrorText(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// hidapi's library state is set up once per process and never torn down:
// devices of other backends may still be open.
bool EnsureHidapiInitialised()
{
    // A local static is initialised once even when threads arrive together; a failure is
    // remembered too, so it is not tried again.
    static const bool initialised = hid_init() == 0;
    return initialised;
}

// The kernel's copy of the device's report descriptor; empty when unreadable.
QByteArray ReadReportDescriptor(const QString &path)
{
    // Links are resolved first because sysfs knows only the kernel's node name: a link to
    // /dev/hidraw3 gives "hidraw3". A path that no longer exists gives an empty name.
    const QFileInfo node(QFileInfo(path).canonicalFilePath());
    if (node.fileName().isEmpty())
        return {};
    QFile file(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(node.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct HidDeviceCloser {
    void operator()(hid_device *device) const { hid_close(device); }
};
using HidDeviceHandle = std::unique_ptr<hid_device, HidDeviceCloser>;

struct HidEnumerationFree {
    void operator()(hid_device_info *list) const { hid_free_enumeration(list); }
};
using HidEnumeration = std::unique_ptr<hid_device_info, HidEnumerationFree>;

class HidapiDevice final : public THidDevice {
public:
    HidapiDevice(HidDeviceHandle handle, QString path, bool numberedReports)
        : m_handle(std::move(handle)), m_path(std::move(path)), m_numberedReports(numberedReports)
    {
    }

    THidReadResult Read(std::chrono::milliseconds timeout) override
    {
        // One buffer takes one report; the count returned below, not the buffer size, sets the
        // length of the result.
        std::array<unsigned char, kReadBufferSize> buffer{};
        // hidapi takes a negative timeout as "wait forever", so negative values become 0, which
        // polls, and values beyond int are capped.
        const auto milliseconds = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
            timeout.count(), 0, std::numeric_limits<int>::max()));
        const int count = hid_read_timeout(m_handle.get(), buffer.data(), buffer.size(), milliseconds);
        if (count < 0) {
            DebugOutput(QStringLiteral("HID read failed: %1 (%2)")
                            .arg(m_path, ErrorText(hid_error(m_handle.get()))));
            return {HidReadStatus::Failed, {}};
        }
        if (count == 0)
            return {HidReadStatus::Timeout, {}};
        return {HidReadStatus::Report,
                QByteArray(reinterpret_cast<const char *>(buffer.data()), count)};
    }

    bool NumberedReports() const override { return m_numberedReports; }

private:
    HidDeviceHandle m_handle;
    QString m_path;
    bool m_numberedReports;
};

class HidapiBackend final : public THidBackend {
public:
    QStringList Enumerate(int vendorId, int productId) const override
    {
        // hidapi reads a zero id as "any": 0/0 would list keyboards and mice.
        if (vendorId <= 0 || productId <= 0 || vendorId > 0xFFFF || productId > 0xFFFF)
            return {};
        if (!EnsureHidapiInitialised())
            return {};
        const HidEnumeration list(hid_enumerate(static_cast<unsigned short>(vendorId),
                                                static_cast<unsigned short>(productId)));
        QStringList paths;
        for (const hid_device_info *info = list.get(); info; info = info->next) {
            // Checks the ids again, so the exact match does not rest on hidapi's own filter.
            if (info->vendor_id != vendorId || info->product_id != productId || !info->path)
                continue;
            const QString path = QFile::decodeName(info->path);
            // hidapi can list one node several times, once for each top-level usage, with the same
            // path.
            if (!paths.contains(path))
                paths.append(path);
        }
        return paths;
    }

    std::unique_ptr<THidDevice> Open(const QString &path) const override
    {
        if (path.isEmpty() || !EnsureHidapiInitialised())
            return nullptr;
        // encodeName() reverses the decodeName() of Enumerate(), giving hidapi the file name in
        // its local encoding.
        HidDeviceHandle handle(hid_open_path(QFile::encodeName(path).constData()));
        if (!handle) {
            // There is no device to ask after a failed open; null asks for the library's global
            // error.
            DebugOutput(QStringLiteral("HID open failed: %1 (%2)").arg(path, ErrorText(hid_error(nullptr))));
            return nullptr;
        }
        const QByteArray descriptor = ReadReportDescriptor(path);
        if (descriptor.isEmpty())
            DebugOutput(QStringLiteral("HID report descriptor not readable: %1; reports taken as unnumbered")
                            .arg(path));
        // An empty descriptor yields false here, so the device still opens, as unnumbered.
        return std::make_unique<HidapiDevice>(std::move(handle), path,
                                              ReportDescriptorUsesReportIds(descriptor));
    }
};

} // namespace

std::shared_ptr<THidBackend> MakeHidBackend()
{
    return std::make_shared<HidapiBackend>();
}

// Walks the descriptor item by item, since a data byte may happen to equal the prefix looked for.
// With 05 01 85 02, the item 05 has one data byte, so the walk goes from 0 to 2, where 85 masked
// with FC is 84: true.
bool ReportDescriptorUsesReportIds(const QByteArray &descriptor)
{
    constexpr quint8 kLongItemPrefix = 0xFE;
    constexpr quint8 kReportIdPrefix = 0x84; // global item, tag 8; low two bits give the size
    qsizetype position = 0;
    while (position < descriptor.size()) {
        const auto prefix = static_cast<quint8>(descriptor.at(position));
        if (prefix == kLongItemPrefix) {
            // Long item: data size, tag, then the data.
            if (position + 1 >= descriptor.size())
                break;
            // Three header bytes plus the data: FE 02 means a step of 5. A descriptor that ends
            // before the size byte counts as having no ids.
            position += 3 + static_cast<quint8>(descriptor.at(position + 1));
            continue;
        }
        if ((prefix & 0xFC) == kReportIdPrefix)
            return true;
        const int sizeCode = prefix & 0x03;
        // Size codes 0, 1 and 2 are byte counts, but 3 means four bytes, so prefix 27 steps by 5.
        // A cut-off last item moves the position past the end, which ends the loop.
        position += 1 + (sizeCode == 3 ? 4 : sizeCode);
    }
    return false;
}

} // namespace davro
