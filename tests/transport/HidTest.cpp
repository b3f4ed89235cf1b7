// The USB HID link: enumeration by exact ids, opening by path, the delivered
// form of the reports, the loss of the device, and that nothing arrives once
// a connection is closed. Most cases run against the fake backend; the
// hidraw backend is checked on this machine's devices and, where /dev/uhid
// can be used, on virtual devices.

#include "CaseName.h"
#include "FakeHidBackend.h"
#include "engine/transport/UnitHIDConnect.h"
#include "platform/HidBackend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <linux/uhid.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace davro {
namespace {

using test::FakeHidBackend;

// This id pair must equal what THIDCom::GetUSBID returns, because OpenAdapter asks for those ids
// while the fake devices are registered under these.
constexpr int kVendorId = 0x04D8;
constexpr int kProductId = 0xF06B;
// The fixture registers this path first and kSecondAdapter later, so enumeration order (4, 1)
// differs from name order (1, 4) and a sorted list would fail the enumeration case.
const QString kAdapter = QStringLiteral("/dev/hidraw4");
const QString kSecondAdapter = QStringLiteral("/dev/hidraw1");
const QString kKeyboard = QStringLiteral("/dev/hidraw0");

// text followed by 0 bytes up to size.
QByteArray Padded(const QByteArray &text, qsizetype size)
{
    // size must be at least text.size(). Padding "12.34" to 19 appends 14 zero bytes.
    return text + QByteArray(size - text.size(), '\0');
}

// Runs the event loop until done() holds; false when it does not within 10 s.
bool ProcessUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10'000);
    // done() is tested before the deadline, so a condition that already holds returns true without
    // running any event, and one met in the last pass still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is pending, so this pause keeps the wait from
        // spinning while another thread works.
        QThread::msleep(1);
    }
    return true;
}

// Delivers every event already posted.
void DeliverPosted()
{
    // One pass, with no waiting for other threads. A case that uses this to show that nothing
    // arrives must first make sure the events in question have been posted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// What a THIDCom delivers, in order, and whether it came on the main thread.
class Recorder {
public:
    TFunc_ReceiveData OnReport()
    {
        // The callback keeps a pointer to this Recorder, which must therefore stay in place and
        // outlive the THIDCom that holds the callback.
        return [this](const QByteArray &report) {
            Note();
            reports.push_back(report);
            events.emplace_back("report");
            // The hook runs last, so the report is already recorded when a test closes the
            // connection from inside it.
            if (afterReport)
                afterReport();
        };
    }
    TFunc_DisConnectHidThread OnLoss()
    {
        return [this] {
            Note();
            ++losses;
            events.emplace_back("loss");
            // Must stay the last step: the hook may destroy the connection that is making this
            // call.
            if (afterLoss)
                afterLoss();
        };
    }

    std::vector<QByteArray> reports;
    int losses = 0;
    // Both kinds of callback go into one list, which lets a test check their order relative to
    // each other as well as their number.
    std::vector<std::string> events;
    // Once false it stays false, so a single callback on a wrong thread is still visible at the
    // end of the test.
    bool allOnMainThread = true;
    // Empty unless a test sets it; used to act on the connection from within its own callback.
    std::function<void()> afterReport;
    std::function<void()> afterLoss;

private:
    void Note()
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            allOnMainThread = false;
    }
};

class HidLink : public ::testing::Test {
protected:
    // The member initializers below have run by now, so backend exists and the adapter is present
    // before the test body starts.
    HidLink() { backend->AddDevice(kAdapter, kVendorId, kProductId); }
    // Checking here applies the thread rule to every case built on this fixture without repeating
    // it in each.
    ~HidLink() override { EXPECT_TRUE(recorder.allOnMainThread); }

    bool OpenAdapter(const QString &path = kAdapter)
    {
        int vendorId = 0;
        int productId = 0;
        THIDCom::GetUSBID(vendorId, productId);
        return hid->FindTheHID(vendorId, productId, path);
    }

    // Pushes a report and waits until it has been delivered.
    void Deliver(const QByteArray &raw, const QString &path = kAdapter)
    {
        // Earlier reports may already be recorded, so the wait is for growth past this count, not
        // for a non-empty list.
        const auto before = recorder.reports.size();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(backend->PushReport(path, raw));
        ASSERT_TRUE(ProcessUntil([&] { return recorder.reports.size() > before; }));
    }

    const std::shared_ptr<FakeHidBackend> backend = std::make_shared<FakeHidBackend>();
    Recorder recorder;
    // Declared last so that it is destroyed first, while the recorder its callbacks point to and
    // the backend are still alive.
    std::unique_ptr<THIDCom> hid = std::make_unique<THIDCom>(recorder.OnReport(), recorder.OnLoss(), backend);
};

// --- Enumeration and opening -------------------------------------------------

TEST_F(HidLink, ListsExactlyTheAdaptersInEnumerationOrder)
{
    backend->AddDevice(kKeyboard, 0x046D, 0xC31C);
    // Shares only the vendor id, so a match on the vendor alone would put it in the list.
    backend->AddDevice(QStringLiteral("/dev/hidraw6"), kVendorId, 0x000A); // same maker, other product
    backend->AddDevice(kSecondAdapter, kVendorId, kProductId);

    int vendorId = 0;
    int productId = 0;
    THIDCom::GetUSBID(vendorId, productId);
    EXPECT_EQ(vendorId, kVendorId);
    EXPECT_EQ(productId, kProductId);
    EXPECT_EQ(hid->GetDeviceList(vendorId, productId), QStringList({kAdapter, kSecondAdapter}));
}

TEST_F(HidLink, SecondIdPairFindsNothing)
{
    backend->AddDevice(kKeyboard, 0x046D, 0xC31C);
    // Starting from -1 shows that GetUSBIDB really writes the zeros.
    int vendorId = -1;
    int productId = -1;
    THIDCom::GetUSBIDB(vendorId, productId);
    EXPECT_EQ(vendorId, 0);
    EXPECT_EQ(productId, 0);
    // Two devices are present, so an empty list means that zero ids match nothing instead of
    // acting as a wildcard.
    EXPECT_TRUE(hid->GetDeviceList(vendorId, productId).isEmpty());
    EXPECT_FALSE(hid->FindTheHID(vendorId, productId, kAdapter));
    EXPECT_FALSE(hid->FindTheHID(vendorId, productId, kKeyboard));
    EXPECT_EQ(backend->OpenCount(kKeyboard), 0);
}

TEST_F(HidLink, OpensOnlyAPresentAdapterByItsPath)
{
    backend->AddDevice(kKeyboard, 0x046D, 0xC31C);
    // Three refusals: an absent path, an empty path, which must not fall back to the first
    // adapter, and a present path whose ids differ.
    EXPECT_FALSE(OpenAdapter(QStringLiteral("/dev/hidraw9")));
    EXPECT_FALSE(OpenAdapter(QString()));
    EXPECT_FALSE(OpenAdapter(kKeyboard)) << "a device with other ids is never opened";
    EXPECT_FALSE(hid->IsOpen());
    EXPECT_EQ(backend->OpenCount(kKeyboard), 0);
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);

    ASSERT_TRUE(OpenAdapter());
    EXPECT_TRUE(hid->IsOpen());
    EXPECT_EQ(backend->OpenCount(kAdapter), 1);
}

TEST_F(HidLink, TwoAdaptersAreOpenedByTheirOwnPaths)
{
    backend->AddDevice(kSecondAdapter, kVendorId, kProductId);
    ASSERT_TRUE(OpenAdapter(kSecondAdapter));
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);
    // The push is refused because nothing has this path open, which shows that the connection went
    // to the other adapter only.
    EXPECT_FALSE(backend->PushReport(kAdapter, "1.00"));
    Deliver("2.00", kSecondAdapter);
    // Only the first four bytes are compared, since the delivered report is filled up with zeros.
    EXPECT_EQ(recorder.reports.at(0).left(4), "2.00");
}

// --- Reports ---------------------------------------------------------------

struct ReportCase {
    const char *name;
    bool numbered; // the device's reports begin with a report id byte
    // As the device sends it, including the leading id byte when numbered is true.
    QByteArray raw;
    // Always 20 bytes: the data without the id byte, cut or zero-padded to 19, then a final zero.
    QByteArray delivered;
};

class HidReport : public HidLink, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(HidReport, IsDeliveredAsNineteenDataBytesAndAZero)
{
    // The fixture has already added this path as an unnumbered device, so it is replaced by one
    // with the form this case needs.
    backend->RemoveDevice(kAdapter);
    backend->AddDevice(kAdapter, kVendorId, kProductId, GetParam().numbered);
    ASSERT_TRUE(OpenAdapter());
    Deliver(GetParam().raw);
    ASSERT_EQ(recorder.reports.size(), 1U);
    // Compared as hex so that a failure prints the zero bytes and the id byte legibly.
    EXPECT_EQ(recorder.reports.front().toHex(' '), GetParam().delivered.toHex(' '));
    EXPECT_EQ(recorder.reports.front().size(), 20);
}

const QByteArray kValueDelivered = Padded("12.34", 20);
// The text is exactly 19 characters long, so the only zero is the closing one.
const QByteArray kFullDelivered = Padded("-123456.78901234567", 20);

// The "\x01" literals stand apart from "12.34" because a hex escape would swallow the digits after
// it; "\x02-" needs no split, as '-' is no hex digit. Ids 1 and 2 are both dropped. The longer
// report has 22 bytes, of which XYZ is lost, and an id without data gives 20 zeros.
INSTANTIATE_TEST_SUITE_P(
    Forms, HidReport,
    ::testing::Values(
        ReportCase{"ValueThenNulPadding", false, Padded("12.34", 19), kValueDelivered},
        ReportCase{"ValueWithReportId", true, Padded("\x01" "12.34", 20),
                   kValueDelivered},
        ReportCase{"NoNulInTheDataBytes", false, QByteArray("-123456.78901234567"), kFullDelivered},
        ReportCase{"NoNulWithReportId", true, QByteArray("\x02-123456.78901234567"), kFullDelivered},
        ReportCase{"LongerReportIsCut", false, QByteArray("-123456.78901234567XYZ"), kFullDelivered},
        ReportCase{"ShortReportIsPadded", false, QByteArray("12.34"), kValueDelivered},
        ReportCase{"ShortReportWithReportId", true, QByteArray("\x01" "12.34"), kValueDelivered},
        ReportCase{"ReportIdOnly", true, QByteArray("\x01"), QByteArray(20, '\0')}),
    test::CaseName());

TEST_F(HidLink, ReportsArriveInOrder)
{
    ASSERT_TRUE(OpenAdapter());
    // The event loop does not run between the pushes, so the reports pile up and their order is
    // put to the test.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(backend->PushReport(kAdapter, QByteArray::number(i)));
    ASSERT_TRUE(ProcessUntil([&] { return recorder.reports.size() == 50; }));
    // Cuts the padding off: "7" followed by 19 zeros becomes "7". The closing zero means indexOf
    // always finds one.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(recorder.reports.at(i).left(recorder.reports.at(i).indexOf('\0')), QByteArray::number(i));
}

// --- Loss of the device ----------------------------------------------------

TEST_F(HidLink, UnplugWhileOpenReportsTheLossOnceAndNothingAfter)
{
    ASSERT_TRUE(OpenAdapter());
    Deliver("1.00");
    backend->RemoveDevice(kAdapter);
    ASSERT_TRUE(ProcessUntil([&] { return recorder.losses > 0; }));
    EXPECT_FALSE(hid->IsOpen());

    // Plugged in again under the same path: the lost connection stays dead.
    backend->AddDevice(kAdapter, kVendorId, kProductId);
    // The result is ignored on purpose: what matters is that no second report shows up in the
    // events below.
    backend->PushReport(kAdapter, "2.00");
    DeliverPosted();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"report", "loss"}));

    // Closing after a loss must be harmless and leave no handle open.
    hid->CloseReport();
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);
}

TEST_F(HidLink, LossCallbackMayDestroyTheConnection)
{
    // Destroys the THIDCom inside its own loss callback, so its code must not touch the object
    // once that callback returns.
    recorder.afterLoss = [this] { hid.reset(); };
    ASSERT_TRUE(OpenAdapter());
    backend->RemoveDevice(kAdapter);
    ASSERT_TRUE(ProcessUntil([&] { return !hid; }));
    DeliverPosted();
    EXPECT_EQ(recorder.losses, 1);
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);
}

// --- Closing ---------------------------------------------------------------

TEST_F(HidLink, NothingArrivesAfterCloseReportEvenWhenQueued)
{
    ASSERT_TRUE(OpenAdapter());
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(backend->PushReport(kAdapter, "9.99"));
    // Every report has been read and handed to the main thread, none delivered.
    ASSERT_TRUE(backend->WaitUntilReaderIdle(kAdapter));
    // No events may be processed before this call, or the queued reports would be delivered
    // legitimately and the check below would prove nothing.
    hid->CloseReport();
    EXPECT_FALSE(hid->IsOpen());
    // The count falls back to 0 on close, so it tells how many handles are open now, not how often
    // the path was opened.
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);
    DeliverPosted();
    EXPECT_TRUE(recorder.reports.empty());

    // A loss racing the close is dropped too.
    ASSERT_TRUE(OpenAdapter());
    // There is no wait here, so the reader may or may not have posted the loss when CloseReport
    // runs. Either way the callback must stay silent.
    backend->RemoveDevice(kAdapter);
    hid->CloseReport();
    DeliverPosted();
    EXPECT_EQ(recorder.losses, 0);
}

TEST_F(HidLink, ReportCallbackMayCloseTheConnection)
{
    recorder.afterReport = [this] { hid->CloseReport(); };
    ASSERT_TRUE(OpenAdapter());
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(backend->PushReport(kAdapter, "5.55"));
    // With all 20 reports queued before the first callback, a count of 1 shows that the close
    // inside it discarded the other 19.
    ASSERT_TRUE(backend->WaitUntilReaderIdle(kAdapter));
    DeliverPosted();
    EXPECT_EQ(recorder.reports.size(), 1U);
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);
}

TEST_F(HidLink, ReopensAfterClose)
{
    ASSERT_TRUE(OpenAdapter());
    Deliver("1.00");
    hid->CloseReport();
    ASSERT_TRUE(OpenAdapter());
    EXPECT_TRUE(hid->IsOpen());
    Deliver("2.00");
    EXPECT_EQ(recorder.reports.size(), 2U);
    EXPECT_EQ(recorder.reports.back().left(4), "2.00");

    // Opening the open path again keeps the connection.
    ASSERT_TRUE(OpenAdapter());
    // Still 1, not 2: the second call succeeds without opening another handle.
    EXPECT_EQ(backend->OpenCount(kAdapter), 1);
}

TEST_F(HidLink, OpeningAnotherPathClosesTheFirst)
{
    backend->AddDevice(kSecondAdapter, kVendorId, kProductId);
    ASSERT_TRUE(OpenAdapter());
    ASSERT_TRUE(OpenAdapter(kSecondAdapter));
    // An instance holds one connection at a time, so the first handle must be gone once the second
    // path is open.
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);
    EXPECT_EQ(backend->OpenCount(kSecondAdapter), 1);
}

TEST_F(HidLink, DestroyingWhileTheReaderWaitsClosesTheDevice)
{
    ASSERT_TRUE(OpenAdapter());
    ASSERT_TRUE(backend->PushReport(kAdapter, "3.00"));
    ASSERT_TRUE(backend->WaitUntilReaderIdle(kAdapter)); // blocked in its next read
    // Destruction has to end the pending read; otherwise it would hang on the reader or leave the
    // handle open.
    hid.reset();
    EXPECT_EQ(backend->OpenCount(kAdapter), 0);
    DeliverPosted();
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(recorder.losses, 0);
}

// --- Report descriptors ----------------------------------------------------

struct DescriptorCase {
    const char *name;
    QByteArray descriptor;
    bool numbered;
};

class ReportDescriptor : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(ReportDescriptor, TellsWhetherReportsAreNumbered)
{
    EXPECT_EQ(ReportDescriptorUsesReportIds(GetParam().descriptor), GetParam().numbered);
}

// Vendor page, one application collection with a 19-byte input report.
const QByteArray kCollectionStart = QByteArray::fromHex("0600ff 0901 a101");
// fromHex skips the spaces, which only group the bytes for reading.
const QByteArray kInput19 = QByteArray::fromHex("1500 26ff00 7508 9513 0901 8102");
const QByteArray kCollectionEnd = QByteArray::fromHex("c0");

// Inserting 8501 before the input part is what turns the answer to true. An 85 byte counts only
// where an item begins, so the parser must step over item data by its length, long items included.
// Descriptors that break off inside an item, and the empty one, give false.
INSTANTIATE_TEST_SUITE_P(
    Items, ReportDescriptor,
    ::testing::Values(
        DescriptorCase{"Unnumbered", kCollectionStart + kInput19 + kCollectionEnd, false},
        DescriptorCase{"Numbered", kCollectionStart + QByteArray::fromHex("8501") + kInput19 + kCollectionEnd,
                       true},
        DescriptorCase{"IdByteInsideItemData",
                       kCollectionStart + QByteArray::fromHex("2a8500 268500") + kInput19 + kCollectionEnd, false},
        DescriptorCase{"IdByteInsideFourByteItem",
                       kCollectionStart + QByteArray::fromHex("2785858585") + kInput19 + kCollectionEnd, false},
        DescriptorCase{"IdByteInsideLongItem",
                       kCollectionStart + QByteArray::fromHex("fe03f0858585") + kInput19 + kCollectionEnd, false},
        DescriptorCase{"NumberedAfterLongItem",
                       kCollectionStart + QByteArray::fromHex("fe01f000 8502") + kInput19 + kCollectionEnd, true},
        DescriptorCase{"TruncatedItem", QByteArray::fromHex("0600"), false},
        DescriptorCase{"TruncatedLongItem", QByteArray::fromHex("fe"), false},
        DescriptorCase{"Empty", QByteArray(), false}),
    test::CaseName());

// --- The hidraw backend ----------------------------------------------------

// The vendor and product id of a hidraw node, from its HID_ID line
// ("HID_ID=0003:000004D8:0000F06B").
bool NodeIds(const QString &node, int &vendorId, int &productId)
{
    // node is the bare name, such as "hidraw0", without /dev/.
    QFile uevent(QStringLiteral("/sys/class/hidraw/%1/device/uevent").arg(node));
    if (!uevent.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : uevent.readAll().split('\n')) {
        if (!line.startsWith("HID_ID="))
            continue;
        // mid(7) drops "HID_ID=". The example line gives "0003", "000004D8" and "0000F06B", and
        // the last two are read as hex into 0x04D8 and 0xF06B.
        const QList<QByteArray> fields = line.mid(7).split(':');
        bool vendorOk = false;
        bool productOk = false;
        if (fields.size() != 3)
            return false;
        vendorId = fields.at(1).toInt(&vendorOk, 16);
        productId = fields.at(2).toInt(&productOk, 16);
        // The outputs may have been overwritten even when this is false, so callers must check the
        // result before using them.
        return vendorOk && productOk;
    }
    return false;
}

TEST(HidrawBackend, ListsOnlyExactIdsAndNeverEveryDevice)
{
    const std::shared_ptr<THidBackend> backend = MakeHidBackend();
    // A zero in either position must match nothing, whatever devices this machine has.
    EXPECT_TRUE(backend->Enumerate(0, 0).isEmpty());
    EXPECT_TRUE(backend->Enumerate(kVendorId, 0).isEmpty());
    EXPECT_TRUE(backend->Enumerate(0, kProductId).isEmpty());
    EXPECT_EQ(backend->Open(QStringLiteral("/nonexistent/hidraw")), nullptr);

    // Every node of this machine is listed under its own ids, and only there.
    const QStringList nodes = QDir(QStringLiteral("/sys/class/hidraw")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Without any hidraw node the loop does nothing, and only the checks above count.
    for (const QString &node : nodes) {
        int vendorId = 0;
        int productId = 0;
        // Zero ids are skipped because Enumerate lists nothing for them, as required above.
        if (!NodeIds(node, vendorId, productId) || vendorId == 0 || productId == 0)
            continue;
        const QStringList paths = backend->Enumerate(vendorId, productId);
        EXPECT_TRUE(paths.contains(QStringLiteral("/dev/") + node)) << node.toStdString();
        // removeDuplicates returns how many entries it removed, so 0 means that each path is
        // listed once.
        EXPECT_EQ(QStringList(paths).removeDuplicates(), 0);
        // The XOR flips the low 16 bits, so the product id is sure to differ: 0xF06B becomes
        // 0x0F94.
        EXPECT_FALSE(backend->Enumerate(vendorId, productId ^ 0xFFFF).contains(QStringLiteral("/dev/") + node));
    }
}

// A virtual HID device made through /dev/uhid; gone when destroyed.
class UhidDevice {
public:
    // Takes ownership of fd, which the destructor closes.
    explicit UhidDevice(int fd) : m_fd(fd) {}
    ~UhidDevice()
    {
        Destroy();
        ::close(m_fd);
    }
    // A copy would destroy the device and close the same descriptor a second time.
    UhidDevice(const UhidDevice &) = delete;
    UhidDevice &operator=(const UhidDevice &) = delete;

    // Nullptr where /dev/uhid cannot be used.
    static std::unique_ptr<UhidDevice> Create(const QByteArray &descriptor)
    {
        const int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        // Wrapped before anything can fail, so the early return below also closes fd.
        auto device = std::make_unique<UhidDevice>(fd);
        uhid_event event{};
        event.type = UHID_CREATE2;
        const char name[] = "davro test adapter";
        std::memcpy(event.u.create2.name, name, sizeof name);
        // The kernel reads only this many bytes of rd_data, so the size has to match the bytes
        // copied below.
        event.u.create2.rd_size = static_cast<__u16>(descriptor.size());
        event.u.create2.bus = 0x03; // USB
        event.u.create2.vendor = kVendorId;
        event.u.create2.product = kProductId;
        std::memcpy(event.u.create2.rd_data, descriptor.constData(), static_cast<std::size_t>(descriptor.size()));
        if (!device->Write(event))
            return nullptr;
        return device;
    }

    // For a numbered device the caller puts the id byte in front; nothing is added here.
    bool SendInput(const QByteArray &report)
    {
        uhid_event event{};
        event.type = UHID_INPUT2;
        event.u.input2.size = static_cast<__u16>(report.size());
        std::memcpy(event.u.input2.data, report.constData(), static_cast<std::size_t>(report.size()));
        return Write(event);
    }

    void Destroy()
    {
        // The test unplugs the device explicitly and the destructor calls this again, so the
        // second call must do nothing.
        if (m_destroyed)
            return;
        m_destroyed = true;
        uhid_event event{};
        event.type = UHID_DESTROY;
        Write(event);
    }

private:
    bool Write(const uhid_event &event)
    {
        // Each event goes out as one whole structure in a single write; a short write counts as
        // failure just like -1.
        return ::write(m_fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
    }

    const int m_fd;
    bool m_destroyed = false;
};

class UhidAdapter : public ::testing::TestWithParam<bool> {};

TEST_P(UhidAdapter, DeliversReportsAndTheLoss)
{
    const bool numbered = GetParam();
    const QByteArray descriptor =
        kCollectionStart + (numbered ? QByteArray::fromHex("8501") : QByteArray()) + kInput19 + kCollectionEnd;
    Recorder recorder;
    const auto backend = MakeHidBackend();
    THIDCom hid(recorder.OnReport(), recorder.OnLoss(), backend);
    // Taken before the virtual device exists, so that a real adapter with the same ids is not
    // mistaken for it.
    const QStringList before = hid.GetDeviceList(kVendorId, kProductId);

    const std::unique_ptr<UhidDevice> device = UhidDevice::Create(descriptor);
    if (!device)
        GTEST_SKIP() << "/dev/uhid is missing or not writable";
    QString path;
    // The node appears some time after creation. The result is ignored because the check after the
    // wait turns a timeout into a skip.
    ProcessUntil([&] {
        for (const QString &candidate : hid.GetDeviceList(kVendorId, kProductId)) {
            if (!before.contains(candidate))
                path = candidate;
        }
        // Being listed is not enough: the node under /dev must exist too before it can be opened.
        return !path.isEmpty() && QFileInfo::exists(path);
    });
    if (path.isEmpty() || !QFileInfo::exists(path))
        GTEST_SKIP() << "no hidraw node appeared for the virtual device";

    ASSERT_TRUE(hid.FindTheHID(kVendorId, kProductId, path));
    const QByteArray data = Padded("12.34", 19);
    // The numbered form sends 20 bytes, id and data; the unnumbered form sends the 19 data bytes.
    // Both must be delivered alike.
    ASSERT_TRUE(device->SendInput(numbered ? QByteArray(1, '\x01') + data : data));
    ASSERT_TRUE(ProcessUntil([&] { return !recorder.reports.empty(); }));
    EXPECT_EQ(recorder.reports.front().toHex(' '), kValueDelivered.toHex(' '));

    // Removes the device while the connection is still open, which the reader must report as a
    // loss.
    device->Destroy();
    ASSERT_TRUE(ProcessUntil([&] { return recorder.losses > 0; }));
    // Gives a repeated loss or a late report the chance to arrive before the counts are checked.
    DeliverPosted();
    EXPECT_EQ(recorder.losses, 1);
    EXPECT_EQ(recorder.reports.size(), 1U);
    // Checked by hand, since this case does not use the HidLink fixture.
    EXPECT_TRUE(recorder.allOnMainThread);
}

INSTANTIATE_TEST_SUITE_P(ReportForms, UhidAdapter, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &testCase) {
                             return std::string(testCase.param ? "Numbered" : "Unnumbered");
                         });

} // namespace
} // namespace davro
