// The serial transport against real pseudo-terminals: the test plays the
// instrument on the master side while the transport opens the slave through
// a port directory the test controls. Framing (text and binary), the receive
// buffer's bound, dropping a half frame before a command, line settings,
// presence notices, a port that vanishes while open, the port lists, and the
// HID entries over the fake HID backend.

#include "engine/transport/CommunicationSerial.h"

#include "CaseName.h"
#include "FakeHidBackend.h"
#include "ManualTickSource.h"
#include "TraceCapture.h"
#include "engine/transport/UnitHIDConnect.h"
#include "platform/SerialPortDirectory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <pty.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::FakeHidBackend;
using test::ManualTickSource;
using test::TraceCapture;

// Runs the event loop until condition holds; false when it does not within
// timeoutMs.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    // A condition that already holds returns without running the event loop, so pending events
    // stay unhandled; tests that need them handled call processEvents themselves.
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    // The condition runs about every millisecond and once more at the end, so it must tolerate
    // repeated calls. ReadSent relies on this: its condition drains the master each time it is
    // asked.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    deadline.start(timeoutMs);
    loop.exec();
    // The result comes from a last look rather than from which timer ended the loop, so a
    // condition that turns true right at the deadline still counts.
    return condition();
}

// Counts the captured lines that contain part; a line that holds it twice counts once.
qsizetype CountLines(const TraceCapture &trace, const QString &part)
{
    qsizetype count = 0;
    for (const QString &line : trace.Lines())
        count += line.contains(part) ? 1 : 0;
    return count;
}

// A pseudo-terminal pair; the test is the instrument on the master side.
class PseudoTerminal {
public:
    // On failure both descriptors stay -1 and IsOpen() is false, which tests assert before using
    // the pair. The master is made non-blocking because Write and ReadSent run on the thread that
    // also runs the transport: a blocking call there would stop the reader it is waiting for.
    PseudoTerminal()
    {
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
            m_master = m_slave = -1;
            return;
        }
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_slavePath = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal() { Hangup(); }
    // The object owns two descriptors, and a copy would close them a second time.
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool IsOpen() const { return m_master >= 0; }
    const QString &SlavePath() const { return m_slavePath; }

    // Sends bytes as the instrument; the event loop runs while the line is
    // full. False when the line fails or stays full for 30 s.
    bool Write(QByteArrayView bytes)
    {
        // WaitForMoreEvents sleeps until some event arrives. Without this timer a quiet loop could
        // sleep on past the deadline, or past the moment the line has room again.
        QTimer wake; // bounds each wait for the reader
        wake.start(10);
        const QDeadlineTimer deadline(30'000);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::write(m_master, bytes.data() + done,
                                            static_cast<size_t>(bytes.size() - done));
            if (written > 0) {
                // A pseudo-terminal may take only part of the block, so the next write starts
                // after the bytes already accepted.
                done += written;
            } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                return false;
            } else if (deadline.hasExpired()) {
                return false;
            } else {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
        return true;
    }

    // What the program has sent, once count bytes have arrived.
    QByteArray ReadSent(qsizetype count)
    {
        // Each poll reads until the master has nothing more to give, then compares the total. A
        // timeout is not reported separately: the caller gets whatever arrived, possibly less than
        // count, and its comparison fails. Bytes beyond count are returned too.
        WaitUntil([&] {
            char chunk[256];
            ssize_t n = 0;
            while ((n = ::read(m_master, chunk, sizeof chunk)) > 0)
                m_sent.append(chunk, n);
            return m_sent.size() >= count;
        });
        // Takes the collected bytes and leaves the store empty, so the next call sees only what is
        // sent after this one.
        return std::exchange(m_sent, {});
    }

    // The line settings of the slave (the master reports the slave's).
    termios LineSettings() const
    {
        // Zeroed first, so a failed tcgetattr gives defined settings that do not match the
        // expected speeds.
        termios settings{};
        ::tcgetattr(m_master, &settings);
        return settings;
    }

    // The device goes away: both ends close and the slave node vanishes.
    void Hangup()
    {
        // May be called more than once: closed descriptors are set to -1, so the destructor does
        // nothing after a test has hung up the line itself.
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
        m_master = m_slave = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1; // held so that the line stays up between opens of the slave
    QString m_slavePath;
    QByteArray m_sent;
};

// The ports of the machine, as the test lays them out.
class FakePortDirectory final : public TSerialPortDirectory {
public:
    void Plug(int comNumber, const QString &path, bool usbSerialBridge = false)
    {
        // Plugging a number that is already present replaces its entry. That is how a test swaps
        // the node under a port without the number ever being missing.
        m_ports[comNumber] = TSerialPortEntry{comNumber, path, QString(), usbSerialBridge, false};
    }
    void Unplug(int comNumber) { m_ports.erase(comNumber); }
    void SetBluetoothPorts(QStringList names) { m_bluetooth = std::move(names); }

    QList<TSerialPortEntry> PresentPorts() override
    {
        // The map is ordered by number, so ports come out ascending whatever order they were
        // plugged in; the expected port lists depend on that.
        QList<TSerialPortEntry> ports;
        for (const auto &[number, port] : m_ports)
            ports.append(port);
        return ports;
    }
    QStringList BluetoothAdapterPorts() override { return m_bluetooth; }
    QString PathOf(int comNumber) override
    {
        const auto found = m_ports.find(comNumber);
        // An absent number gives an empty path rather than an error.
        return found == m_ports.end() ? QString() : found->second.Path;
    }

private:
    std::map<int, TSerialPortEntry> m_ports;
    QStringList m_bluetooth;
};

// 4800 baud, 7 data bits, parity code 2 (even) and 2 stop bits, as the Even4800_7_2 line case
// confirms.
constexpr TCommSettings kLine4800E72{0, 4800, 7, 2, 2, false};
constexpr int kVendorId = 0x04D8;
constexpr int kProductId = 0xF06B;

struct Notice {
    char Kind; // 'c' connect, 'd' disconnect
    int DeviceId;
    // Lets whole notice sequences be compared with EXPECT_EQ, so order and duplicates are checked
    // as well as content.
    bool operator==(const Notice &) const = default;
};

// One transport over a fake directory, a hand-driven monitor and the fake
// HID backend, recording everything it reports.
class SerialTransportTest : public ::testing::Test {
protected:
    SerialTransportTest()
        : directory(std::make_shared<FakePortDirectory>()),
          hid(std::make_shared<FakeHidBackend>()),
          transport(directory,
                    [this](const TTimerKind &kind, TTimerEvent event) {
                        // The transport receives ownership of the tick source while the fixture
                        // keeps a plain pointer to drive it by hand. monitor is declared before
                        // transport, so its nullptr initialiser has run before this factory can
                        // store into it; the other order would wipe the pointer.
                        auto source = std::make_unique<ManualTickSource>(kind, std::move(event));
                        monitor = source.get();
                        monitorKind = kind.name;
                        return source;
                    },
                    hid)
    {
        transport.NoticeConnect = [this](int id) { notices.push_back({'c', id}); };
        transport.NoticeDisconnect = [this](int id) { notices.push_back({'d', id}); };
        transport.ReceiveEvent = [this](int id, const QString &text) {
            // The frame is recorded before onFrame runs, so a handler that rebuilds the entries
            // cannot lose the frame that triggered it.
            frames.push_back(text);
            frameDevices.push_back(id);
            if (onFrame)
                onFrame();
        };
    }

    // Adds a device to the configuration; Rebuild() hands it to the transport.
    void AddDevice(int deviceId, int comNumber, const QString &terminator,
                   int method = CommSerial, TCommSettings line = kLine4800E72)
    {
        // Appends to carriers without telling the transport. Rebuild() passes the whole list each
        // time, so devices added earlier stay configured until a test clears carriers.
        auto device = std::make_shared<TDeviceInfo>();
        device->SetDeviceId(deviceId);
        device->Measurement->Device->ComNumber = comNumber;
        auto product = std::make_shared<TProductInfo>();
        product->ComSetting.Method = method;
        product->ComSetting.Setting = line;
        carriers.push_back({device, product, terminator});
    }
    void Rebuild() { transport.UpdateComPortInfo(carriers); }

    void Tick(int times = 1)
    {
        // A failed ASSERT leaves this helper but not the calling test, which then goes on to its
        // own checks.
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(monitor->tick());
    }

    // One device on COM3 behind the pseudo-terminal, opened.
    void OpenOnPty(const QString &terminator, TCommSettings line = kLine4800E72)
    {
        // The order matters: the entry is configured, its port appears, and a monitor tick marks
        // it present. Without the tick the open is refused. The tick also leaves one {'c', 1} in
        // notices, which is why the sequences expected by later tests start with it.
        ASSERT_TRUE(pty.IsOpen());
        AddDevice(1, 3, terminator, CommSerial, line);
        Rebuild();
        directory->Plug(3, pty.SlavePath());
        Tick();
        // OpenComPort answers 2 for an opened port and 0 when it cannot open one.
        ASSERT_EQ(transport.OpenComPort(1), 2);
    }

    // The device must be configured: ComPortInfo gives a null pointer for an unknown id, and this
    // dereferences it.
    qsizetype Buffered(int deviceId = 1) const
    {
        return transport.ComPortInfo(deviceId)->ReceiveDataBuffer().BufferedSize();
    }

    // Declared first and so destroyed last, which keeps the capture alive while the transport is
    // torn down.
    TraceCapture trace;
    PseudoTerminal pty;
    std::shared_ptr<FakePortDirectory> directory;
    std::shared_ptr<FakeHidBackend> hid;
    // Not owned; it points into the source handed to the transport, so it is usable only while the
    // transport keeps that source.
    ManualTickSource *monitor = nullptr;
    std::string_view monitorKind;
    std::vector<Notice> notices;
    std::vector<QString> frames;
    std::vector<int> frameDevices;
    std::function<void()> onFrame;
    std::vector<TAddPortSettings> carriers;
    TCommunicationSerial transport; // last: goes first
};

// Used where the expected text holds non-ASCII characters or is joined with a NUL, which a plain
// literal would not carry into a QString.
QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// ---------------------------------------------------------------------------
// Framing

// Table cases print as their name.
template <typename Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

struct TextCase {
    const char *name;
    QString terminator;
    QByteArray bytes; // one write of the instrument
    std::vector<QString> frames;
    qsizetype buffered; // what waits for the rest
};

class TextFraming : public SerialTransportTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextFraming, CutsFramesAtTheTerminatorAndKeepsThePartialTail)
{
    const TextCase &c = GetParam();
    OpenOnPty(c.terminator);
    ASSERT_TRUE(pty.Write(c.bytes));
    // The wait covers both the frames and the tail, since the bytes may arrive in several reads.
    // Using >= for the frames lets a surplus frame through to the comparison below, which then
    // shows it, instead of ending in a bare timeout.
    ASSERT_TRUE(WaitUntil([&] {
        return frames.size() >= c.frames.size() && Buffered() == c.buffered;
    }));
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(frameDevices, std::vector<int>(c.frames.size(), 1));
}

// Capacity - 1 letters plus the CR make exactly DefaultCapacity bytes, the longest frame that
// still gets through. The case that puts one 'y' in front is one byte over and loses that whole
// frame, while the one after it arrives.
const QByteArray kFullFrame = QByteArray(TReceiveFramer::DefaultCapacity - 1, 'x') + '\r';

// Frames keep their terminator, and other control characters are data: with LF, "1.5\n\r2.5\n"
// gives "1.5\n" and "\r2.5\n". In the first case "+09" has no CR and leaves 3 bytes waiting. The
// NUL case passes its length, 10, because the literal would otherwise end at the first NUL. The
// last case shows bytes decoded as CP932: 82 4F becomes a full-width 0 and 81 44 a full-width
// point.
INSTANTIATE_TEST_SUITE_P(
    Serial, TextFraming,
    ::testing::Values(
        TextCase{"TwoFramesAndAPartialCR", TerminatorCR, "+012.34\r+056.78\r+09",
                 {"+012.34\r", "+056.78\r"}, 3},
        TextCase{"LineFeed", TerminatorLF, "1.5\n\r2.5\n", {"1.5\n", "\r2.5\n"}, 0},
        TextCase{"NulKeepsOtherControls", TerminatorNUL, QByteArray("12.34\r\0-1\0", 10),
                 {Text("12.34\r") + QChar(u'\0'), Text("-1") + QChar(u'\0')}, 0},
        TextCase{"FrameFillingTheWholeBuffer", TerminatorCR, kFullFrame,
                 {QString::fromLatin1(kFullFrame)}, 0},
        TextCase{"FrameOneByteTooLongIsDropped", TerminatorCR, 'y' + kFullFrame + "+1.00\r",
                 {"+1.00\r"}, 0},
        TextCase{"FullWidthDigitsInCP932", TerminatorCR,
                 "\x82\x4f\x82\x50\x81\x44\x82\x55mm\r", {Text("０１．６mm\r")}, 0}),
    test::CaseName());

TEST_F(SerialTransportTest, PartialFrameIsCompletedByTheNextRead)
{
    OpenOnPty(TerminatorCR);
    ASSERT_TRUE(pty.Write("+01.00\r+02"));
    // "+02" is the 3 bytes left over. Waiting for them makes sure the first read is finished, so
    // the next write really has to be joined to a stored tail.
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 1 && Buffered() == 3; }));

    ASSERT_TRUE(pty.Write(".00\r"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 2; }));
    EXPECT_EQ(frames, (std::vector<QString>{"+01.00\r", "+02.00\r"}));
    EXPECT_EQ(Buffered(), 0);
}

struct BinaryCase {
    const char *name;
    QByteArray bytes; // one write, in hexadecimal
    std::vector<QString> frames;
    qsizetype buffered;
};

class BinaryFraming : public SerialTransportTest, public ::testing::WithParamInterface<BinaryCase> {};

// A frame starts at byte 68, is 14 bytes long and is delivered as 28 upper-case hexadecimal
// digits, not as decoded text.
TEST_P(BinaryFraming, FindsFourteenByteFramesByTheirStartByte)
{
    const BinaryCase &c = GetParam();
    OpenOnPty(TerminatorBinary);
    ASSERT_TRUE(pty.Write(QByteArray::fromHex(c.bytes)));
    // For ShortFrameWaits no frames are expected, so the first half is true at once and the wait
    // rests on the 5 buffered bytes.
    ASSERT_TRUE(WaitUntil([&] {
        return frames.size() >= c.frames.size() && Buffered() == c.buffered;
    }));
    EXPECT_EQ(frames, c.frames);
}

// Bytes before a start byte are skipped and do not stay in the buffer: AA in the first case, the
// five bytes from A6 in the second, FF between two frames in the last. There the closing 68 AB is
// a possible start and stays buffered as 2 bytes.
INSTANTIATE_TEST_SUITE_P(
    Serial, BinaryFraming,
    ::testing::Values(
        BinaryCase{"LeadingByteDropped", "AA6804000102030405060708090A0B",
                   {"6804000102030405060708090A0B"}, 0},
        // A6 80 holds "68" across a byte boundary: no frame starts there.
        BinaryCase{"A680IsNoStart", "A680010203" "68040102030405060708090A0B0C",
                   {"68040102030405060708090A0B0C"}, 0},
        BinaryCase{"ShortFrameWaits", "6804010203", {}, 5},
        BinaryCase{"TwoFramesAndTheStartOfAThird",
                   "6800000000000000000000000001" "FF" "6800000000000000000000000002" "68AB",
                   {"6800000000000000000000000001", "6800000000000000000000000002"}, 2}),
    test::CaseName());

TEST_F(SerialTransportTest, ShortBinaryFrameIsDeliveredWhenComplete)
{
    OpenOnPty(TerminatorBinary);
    ASSERT_TRUE(pty.Write(QByteArray::fromHex("680401")));
    ASSERT_TRUE(WaitUntil([&] { return Buffered() == 3; }));
    EXPECT_TRUE(frames.empty());

    // These 11 bytes join the 3 already held to make the full 14.
    ASSERT_TRUE(pty.Write(QByteArray::fromHex("02030405060708090A0B0C")));
    ASSERT_TRUE(WaitUntil([&] { return !frames.empty(); }));
    EXPECT_EQ(frames, std::vector<QString>{"68040102030405060708090A0B0C"});
}

// ---------------------------------------------------------------------------
// Sending

TEST_F(SerialTransportTest, SendDropsTheHalfFrameAndItsRest)
{
    OpenOnPty(TerminatorCR);

    // With nothing buffered, a send drops nothing that follows.
    ASSERT_EQ(transport.SendData(1, "R\r"), 1);
    EXPECT_EQ(pty.ReadSent(2), "R\r");
    ASSERT_TRUE(pty.Write("+00.50\r"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 1; }));

    // A command sent while a frame is half received.
    ASSERT_TRUE(pty.Write("+012."));
    // The five bytes must have reached the buffer before the send; otherwise there would be no
    // half frame to drop and "34\r" would later count as a frame.
    ASSERT_TRUE(WaitUntil([&] { return Buffered() == 5; }));
    ASSERT_EQ(transport.SendData(1, "R\r"), 1);
    // The send empties the buffer and also marks the rest of that frame, still on its way, to be
    // dropped.
    EXPECT_EQ(Buffered(), 0);
    EXPECT_EQ(pty.ReadSent(2), "R\r");

    // "34\r" is the end of "+012.34\r". It is discarded up to and including its CR, so no false
    // reading "34" is delivered, and the next frame comes through whole.
    ASSERT_TRUE(pty.Write("34\r+056.78\r"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 2; }));
    EXPECT_EQ(frames, (std::vector<QString>{"+00.50\r", "+056.78\r"}));
}

TEST_F(SerialTransportTest, BinarySendWritesTheValueRequestAndDropsTheHalfFrame)
{
    OpenOnPty(TerminatorBinary);
    ASSERT_TRUE(pty.Write(QByteArray::fromHex("680401")));
    ASSERT_TRUE(WaitUntil([&] { return Buffered() == 3; }));

    // On a binary link the text passed in is not sent: the same five request bytes go out whatever
    // the caller hands over.
    ASSERT_EQ(transport.SendData(1, "anything"), 1);
    EXPECT_EQ(pty.ReadSent(5), QByteArray::fromHex("6804000408"));

    // The rest of the dropped frame is the 11 bytes 02 to 0C. None of them is 68, so no frame can
    // start among them and the first one delivered is the complete frame that follows.
    ASSERT_TRUE(pty.Write(QByteArray::fromHex("02030405060708090A0B0C" "6804AAAAAAAAAAAAAAAAAAAAAAAA")));
    ASSERT_TRUE(WaitUntil([&] { return !frames.empty(); }));
    EXPECT_EQ(frames, std::vector<QString>{"6804AAAAAAAAAAAAAAAAAAAAAAAA"});
}

TEST_F(SerialTransportTest, SendReachesOnlyAnOpenPort)
{
    AddDevice(1, 3, TerminatorCR);
    Rebuild();
    // The result 1 also covers an id that is not configured, so it does not prove that bytes went
    // out; 0 means a known device whose port is not open.
    EXPECT_EQ(transport.SendData(1, "R\r"), 0);  // configured, not open
    EXPECT_EQ(transport.SendData(42, "R\r"), 1); // no such device
}

// ---------------------------------------------------------------------------
// The receive buffer's bound

TEST_F(SerialTransportTest, TenMegabytesWithoutTerminatorKeepTheBufferBounded)
{
    OpenOnPty(TerminatorCR);
    qsizetype largest = 0;
    QTimer sampler;
    // Interval 0 fires on each pass of the event loop, so the buffer is sampled between reads for
    // the whole transfer.
    sampler.setInterval(0);
    QObject::connect(&sampler, &QTimer::timeout, [&] { largest = std::max(largest, Buffered()); });
    sampler.start();

    const QByteArray block(64 * 1024, '7');
    // 160 blocks of 64 KiB make 10 MiB. When the line is full, Write runs the event loop, and that
    // is what lets the transport read and the sampler fire.
    for (int i = 0; i < 160; ++i) // 10 MiB
        ASSERT_TRUE(pty.Write(block));
    // The first CR ends the endless run, which is discarded with it. The frame behind it proves
    // that reception picks up again after an overflow.
    ASSERT_TRUE(pty.Write("\r+01.25\r"));
    ASSERT_TRUE(WaitUntil([&] { return !frames.empty(); }, 20000));
    sampler.stop();

    EXPECT_EQ(frames, std::vector<QString>{"+01.25\r"});
    EXPECT_LE(largest, TReceiveFramer::DefaultCapacity);
    // The overlong run is traced once, not once for each read or each time the buffer fills.
    EXPECT_EQ(CountLines(trace, "frame longer than"), 1);
}

// ---------------------------------------------------------------------------
// Opening and line settings

struct LineCase {
    const char *name;
    TCommSettings line;
    speed_t speed;
    bool twoStopBits;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
};

class LineSettings : public SerialTransportTest, public ::testing::WithParamInterface<LineCase> {};

// Linux pseudo-terminals always report 8 data bits without parity, so those
// two are read back from the port; speed and stop bits from the line itself.
TEST_P(LineSettings, ReachThePortOnOpen)
{
    const LineCase &c = GetParam();
    OpenOnPty(TerminatorCR, c.line);
    // Read from the master, so it shows what reached the line itself and not what the port object
    // remembers.
    const termios settings = pty.LineSettings();
    EXPECT_EQ(::cfgetospeed(&settings), c.speed);
    EXPECT_EQ(::cfgetispeed(&settings), c.speed);
    EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, c.twoStopBits);
    const QSerialPort &port = transport.ComPortInfo(1)->ComPortObj();
    EXPECT_EQ(port.parity(), c.parity);
    EXPECT_EQ(port.dataBits(), c.dataBits);
}

// The cases fix the meaning of the fourth setting: 0 is none, 1 and 2 are both even, 3 is mark, 4
// is space, and an unknown code such as 9 falls back to none instead of failing the open.
INSTANTIATE_TEST_SUITE_P(
    Serial, LineSettings,
    ::testing::Values(
        LineCase{"Even4800_7_2", {0, 4800, 7, 2, 2, false}, B4800, true, QSerialPort::EvenParity,
                 QSerialPort::Data7},
        LineCase{"None2400_8_1", {0, 2400, 8, 0, 1, false}, B2400, false, QSerialPort::NoParity,
                 QSerialPort::Data8},
        LineCase{"OneIsEven", {0, 9600, 8, 1, 1, false}, B9600, false, QSerialPort::EvenParity,
                 QSerialPort::Data8},
        LineCase{"Mark", {0, 19200, 7, 3, 1, false}, B19200, false, QSerialPort::MarkParity,
                 QSerialPort::Data7},
        LineCase{"Space", {0, 57600, 8, 4, 2, false}, B57600, true, QSerialPort::SpaceParity,
                 QSerialPort::Data8},
        LineCase{"UnknownParityIsNone", {0, 38400, 8, 9, 1, false}, B38400, false,
                 QSerialPort::NoParity, QSerialPort::Data8}),
    test::CaseName());

TEST_F(SerialTransportTest, MissingModemLinesDoNotFailTheOpenAndAreReportedOnce)
{
    // A pseudo-terminal has no modem lines, so setting DTR or RTS fails here. Two opens and two
    // explicit DTR calls still leave a single trace line, and the port stays open and goes on
    // receiving.
    OpenOnPty(TerminatorCR);
    ASSERT_EQ(transport.OpenComPort(1), 2); // reopened
    transport.SetDTRComPort(1, false);
    transport.SetDTRComPort(1, true);
    EXPECT_TRUE(transport.ComPortInfo(1)->ComPortObj().isOpen());
    EXPECT_EQ(CountLines(trace, "DTR/RTS cannot be set"), 1);

    ASSERT_TRUE(pty.Write("+1\r"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 1; }));
}

TEST_F(SerialTransportTest, DevicesThatCannotBeOpened)
{
    ASSERT_TRUE(pty.IsOpen());
    AddDevice(1, 0, TerminatorCR);              // no port chosen
    AddDevice(2, 7, TerminatorCR);              // names no port of the machine
    AddDevice(3, 3, TerminatorCR, CommAnt);     // not a serial device
    AddDevice(4, 5, TerminatorCR, CommUsbHid);  // beyond the HID devices found
    Rebuild();
    directory->Plug(0, pty.SlavePath()); // a junk entry must not make number 0 present
    directory->Plug(3, pty.SlavePath());
    Tick();

    // All five refusals look the same to the caller: no port, absent port, wrong method, missing
    // adapter and unknown id each give 0.
    for (const int id : {1, 2, 3, 4, 99})
        EXPECT_EQ(transport.OpenComPort(id), 0) << "device " << id;
    for (const int id : {1, 2, 3, 99})
        EXPECT_EQ(transport.CloseComPort(id), 0) << "device " << id;
    // A HID entry becomes present at the tick even though the backend lists no adapter, so it can
    // be closed but not opened. The other entries are not present, which is why closing them gives
    // 0.
    EXPECT_EQ(transport.CloseComPort(4), 1); // present HID entry, not open
}

TEST_F(SerialTransportTest, CloseComPortAllClosesOpenPorts)
{
    OpenOnPty(TerminatorCR);
    transport.CloseComPortAll();
    EXPECT_FALSE(transport.ComPortInfo(1)->ComPortObj().isOpen());
    EXPECT_EQ(transport.SendData(1, "R\r"), 0);
    // No tick is needed before reopening: closing a port leaves its entry marked present.
    ASSERT_EQ(transport.OpenComPort(1), 2);
    EXPECT_EQ(transport.CloseComPort(1), 1);
    EXPECT_EQ(transport.CloseComPort(1), 1); // also when not open
}

// ---------------------------------------------------------------------------
// The link interface of the command engine

TEST_F(SerialTransportTest, MapsTheSerialResultsAndNotices)
{
    ASSERT_TRUE(pty.IsOpen());
    // The calls below go through the base interface, where the serial results become plain success
    // or failure: 2 from the open reads as true and 0 as false.
    TTransport &link = transport;
    ASSERT_NE(link.SerialLink(), nullptr);
    AddDevice(5, 5, TerminatorCR);
    link.SerialLink()->UpdateComPortInfo(carriers);
    directory->Plug(5, pty.SlavePath());
    EXPECT_FALSE(link.OpenDevice(5)); // not yet seen on the machine

    Tick();
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 5}}));

    EXPECT_TRUE(link.OpenDevice(5));
    EXPECT_EQ(link.SendData(5, "R\r"), 1);
    EXPECT_EQ(pty.ReadSent(2), "R\r");
    ASSERT_TRUE(pty.Write("+01.25\r"));
    ASSERT_TRUE(WaitUntil([&] { return !frames.empty(); }));
    EXPECT_EQ(frames, std::vector<QString>{"+01.25\r"});
    EXPECT_EQ(frameDevices, std::vector<int>{5});

    EXPECT_TRUE(link.CloseDevice(5));
    EXPECT_EQ(link.SendData(5, "R\r"), 0);
    EXPECT_FALSE(link.OpenDevice(6));
    EXPECT_FALSE(link.CloseDevice(6));
    EXPECT_EQ(link.SerialLink()->GetEnableComPort(ComSelectManual, CommSerial), QStringList{"COM5"});
}

// ---------------------------------------------------------------------------
// Presence

TEST_F(SerialTransportTest, MonitorRunsOnTheCommunicationTimer)
{
    ASSERT_NE(monitor, nullptr);
    // The name and the 500 ms period are what a real tick source would be created with; the tests
    // tick by hand and never wait for it.
    EXPECT_EQ(monitorKind, "TCommunicationThread");
    EXPECT_TRUE(monitor->running());
    EXPECT_EQ(monitor->periodMs(), 500);
}

TEST_F(SerialTransportTest, EachAppearanceAndDisappearanceIsReportedOnce)
{
    AddDevice(1, 3, TerminatorCR);
    AddDevice(2, 5, TerminatorCR);
    AddDevice(3, 3, TerminatorCR, CommAnt); // not watched here
    AddDevice(4, 1, TerminatorNUL, CommUsbHid);
    Rebuild();
    // These ports are not opened, so any path will do; presence depends on the number being
    // listed.
    directory->Plug(3, "/dev/null");

    // Repeated ticks without a change must add nothing, so three ticks still give one notice per
    // entry.
    Tick(3);
    // Device 3 shares COM3 but uses another method, so it gets no notice. Device 4 is a HID entry
    // and is reported although no adapter was added.
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'c', 4}}));

    notices.clear();
    directory->Plug(5, "/dev/null");
    directory->Unplug(3);
    Tick(3);
    // The loss is listed first although COM5 was plugged before COM3 was unplugged: a tick
    // compares states and cannot know the order of the changes in between.
    EXPECT_EQ(notices, (std::vector<Notice>{{'d', 1}, {'c', 2}}));

    // A rebuild starts every entry absent again.
    notices.clear();
    Rebuild();
    Tick(2);
    // The rebuild itself sends no disconnects. Devices 2 and 4 are announced afresh by the next
    // tick, and device 1 stays silent because its port is still unplugged.
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 2}, {'c', 4}}));
}

TEST_F(SerialTransportTest, MonitorDoesNotCloseAVanishedPort)
{
    OpenOnPty(TerminatorCR);
    directory->Unplug(3);
    Tick();
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'d', 1}}));
    // The line is still up here; only the directory stopped listing the port. The monitor changes
    // presence and sends the notice, and leaves closing to the port's own failure handling.
    EXPECT_TRUE(transport.ComPortInfo(1)->ComPortObj().isOpen());
}

TEST_F(SerialTransportTest, PortThatVanishesWhileOpenCanBeOpenedWhenItReturns)
{
    OpenOnPty(TerminatorCR);
    pty.Hangup();
    directory->Unplug(3);
    // The transport closes the port on the error the hangup raises, with no tick involved.
    ASSERT_TRUE(WaitUntil([&] { return !transport.ComPortInfo(1)->ComPortObj().isOpen(); }));
    Tick(3);
    // The failing port and the monitor both find out about the loss, yet only one disconnect is
    // reported: whichever comes second finds the entry already absent.
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'d', 1}}));
    EXPECT_EQ(CountLines(trace, "port lost"), 1);

    PseudoTerminal returned;
    ASSERT_TRUE(returned.IsOpen());
    directory->Plug(3, returned.SlavePath());
    Tick(3);
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'d', 1}, {'c', 1}}));
    ASSERT_EQ(transport.OpenComPort(1), 2);
    ASSERT_TRUE(returned.Write("+03.00\r"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 1; }));
    EXPECT_EQ(frames, std::vector<QString>{"+03.00\r"});
}

// A USB-serial adapter that re-enumerates on a loose plug: the node is
// replaced under the same number within one monitor period, so the monitor
// never sees it missing.
TEST_F(SerialTransportTest, PortLostWhileItsNodeStaysIsReportedGoneThenPresentAgain)
{
    OpenOnPty(TerminatorCR);
    // Opened while the first pair still exists, so its slave path must differ. The reopen below
    // can then succeed only if the path is looked up afresh.
    PseudoTerminal replacement;
    ASSERT_TRUE(replacement.IsOpen());
    pty.Hangup();
    directory->Plug(3, replacement.SlavePath());
    ASSERT_TRUE(WaitUntil([&] { return !transport.ComPortInfo(1)->ComPortObj().isOpen(); }));
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'d', 1}}));
    // The loss marks the entry absent although the directory still lists COM3. The next tick
    // therefore sees an appearance and sends the connect notice that tells the owner to open the
    // port again.
    EXPECT_EQ(transport.ComPortInfo(1)->ComPortState(), 0);

    Tick();
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'d', 1}, {'c', 1}}));
    ASSERT_EQ(transport.OpenComPort(1), 2);
    ASSERT_TRUE(replacement.Write("+03.00\r"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 1; }));
    EXPECT_EQ(frames, std::vector<QString>{"+03.00\r"});
    Tick(2);
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_EQ(CountLines(trace, "port lost"), 1);
}

TEST_F(SerialTransportTest, PortClosedByItsOwnerAfterAFailureIsNotReportedLost)
{
    OpenOnPty(TerminatorCR);
    // The owner closes the port as soon as the failure is signalled, before
    // the transport has handled it.
    bool closedByOwner = false;
    QObject::connect(&transport.ComPortInfo(1)->ComPortObj(), &QSerialPort::errorOccurred,
                     [&](QSerialPort::SerialPortError error) {
                         // QSerialPort can also signal NoError when its error state is cleared,
                         // and that must not count as the failure. The flag keeps later signals
                         // from closing the port again.
                         if (error == QSerialPort::NoError || closedByOwner)
                             return;
                         closedByOwner = transport.CloseComPort(1) == 1;
                     });
    pty.Hangup();
    ASSERT_TRUE(WaitUntil([&] { return closedByOwner; }));
    // Gives any failure handling still queued in the transport its turn; without it the checks
    // below could pass just because nothing had run yet.
    QCoreApplication::processEvents();
    // The failure is still traced, but since the owner has already closed the port there is no
    // disconnect notice and the entry stays present, with state 1.
    EXPECT_EQ(CountLines(trace, "port lost"), 1);
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}}));
    EXPECT_EQ(transport.ComPortInfo(1)->ComPortState(), 1);
}

TEST_F(SerialTransportTest, ReceiverOfTheLossMayRebuildTheEntries)
{
    OpenOnPty(TerminatorCR);
    // Replaces the fixture's recorder, so it has to record the notice itself. The rebuild with an
    // empty list removes the very entry whose loss is being reported, so the transport must not
    // rely on that entry after the callback.
    transport.NoticeDisconnect = [&](int id) {
        notices.push_back({'d', id});
        carriers.clear();
        Rebuild();
    };
    pty.Hangup();
    // The first notice is the connect from OpenOnPty, the second the loss.
    ASSERT_TRUE(WaitUntil([&] { return notices.size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(transport.ComPortInfo(1), nullptr);
    Tick();
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'d', 1}}));
}

TEST_F(SerialTransportTest, ReceiverMayRebuildTheEntries)
{
    OpenOnPty(TerminatorCR);
    onFrame = [&] {
        onFrame = nullptr;
        carriers.clear();
        Rebuild();
    };
    // Three frames in one write, so more are likely to be waiting when the receiver removes the
    // entry during the first. The other two must not be delivered for a device that is no longer
    // configured.
    ASSERT_TRUE(pty.Write("+1\r+2\r+3\r"));
    ASSERT_TRUE(WaitUntil([&] { return !frames.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, std::vector<QString>{"+1\r"});
    EXPECT_EQ(transport.ComPortInfo(1), nullptr);
}

// ---------------------------------------------------------------------------
// Port lists

struct PortListCase {
    const char *name;
    int connectMethod;
    int commType;
    QStringList expected;
};

class PortLists : public SerialTransportTest, public ::testing::WithParamInterface<PortListCase> {};

TEST_P(PortLists, OfferThePortsOfTheConnection)
{
    // The third argument marks a USB-serial bridge, which decides whether the automatic cable list
    // offers the port.
    directory->Plug(1, "/dev/ttyUSB0", true);
    directory->Plug(3, "/dev/ttyS0");
    directory->Plug(4, "/dev/ttyUSB1", true);
    directory->SetBluetoothPorts({"COM9", "COM12"});
    hid->AddDevice("/dev/hidraw5", kVendorId, kProductId);
    // Its ids do not match, so it is left out and takes no number: the two adapters are HID1 and
    // HID2, not HID1 and HID3.
    hid->AddDevice("/dev/hidraw0", 0x046D, 0xC31C); // a keyboard
    hid->AddDevice("/dev/hidraw7", kVendorId, kProductId);

    const PortListCase &c = GetParam();
    EXPECT_EQ(transport.GetEnableComPort(c.connectMethod, c.commType), c.expected);
}

// Automatic selection narrows a cable or virtual port to the bridges COM1 and COM4, while manual
// selection offers every present port. For the level adapter, automatic gives the Bluetooth names
// in the order supplied, and manual gives the ordinary ports without them. HID ignores the
// selection.
INSTANTIATE_TEST_SUITE_P(
    Serial, PortLists,
    ::testing::Values(
        PortListCase{"CableAutomaticBridgesOnly", ComSelectAutomatic, CommSerial, {"COM1", "COM4"}},
        PortListCase{"CableManualAll", ComSelectManual, CommSerial, {"COM1", "COM3", "COM4"}},
        PortListCase{"VirtualComAutomatic", ComSelectAutomatic, CommSerialAlt, {"COM1", "COM4"}},
        PortListCase{"BluetoothAutomatic", ComSelectAutomatic, CommSerialLevelAdapter,
                     {"COM9", "COM12"}},
        PortListCase{"BluetoothManualAll", ComSelectManual, CommSerialLevelAdapter,
                     {"COM1", "COM3", "COM4"}},
        PortListCase{"HidAdapters", ComSelectAutomatic, CommUsbHid, {"HID1", "HID2"}},
        PortListCase{"HidAdaptersManual", ComSelectManual, CommUsbHid, {"HID1", "HID2"}}),
    test::CaseName());

TEST(ReceiveTerminator, FollowsTheProductType)
{
    for (const int type : {8, 28})
        EXPECT_EQ(ReceiveTerminatorOf(type), TerminatorNUL) << type;
    for (const int type : {14, 15, 35, 36, 38})
        EXPECT_EQ(ReceiveTerminatorOf(type), TerminatorLF) << type;
    for (const int type : {27, 32})
        EXPECT_EQ(ReceiveTerminatorOf(type), TerminatorBinary) << type;
    // CR is the default: it also applies to a type such as 99 that appears in none of the groups
    // above.
    for (const int type : {0, 6, 7, 25, 26, 29, 37, 99})
        EXPECT_EQ(ReceiveTerminatorOf(type), TerminatorCR) << type;
}

// ---------------------------------------------------------------------------
// HID entries

const QString kFirstAdapter = QStringLiteral("/dev/hidraw5");
const QString kSecondAdapter = QStringLiteral("/dev/hidraw7");

// Pads the text with NULs to a 19-byte report, so "12.34" gets 14 of them. The text must not be
// longer than 19 bytes.
QByteArray Report(const QByteArray &text)
{
    return text + QByteArray(19 - text.size(), '\0');
}

class HidEntries : public SerialTransportTest {
protected:
    // For a HID device the configured number is a position in the list of matching adapters,
    // starting at 1. The tick leaves two connect notices behind, so tests that look at later
    // notices clear them first.
    void SetUp() override
    {
        hid->AddDevice(kFirstAdapter, kVendorId, kProductId);
        hid->AddDevice(kSecondAdapter, kVendorId, kProductId);
        AddDevice(1, 1, TerminatorNUL, CommUsbHid);
        AddDevice(2, 2, TerminatorNUL, CommUsbHid);
        Rebuild();
        Tick();
    }
};

TEST_F(HidEntries, AreNumberedInEnumerationOrderAndFrameEachReport)
{
    EXPECT_EQ(notices, (std::vector<Notice>{{'c', 1}, {'c', 2}}));
    EXPECT_EQ(transport.ComPortInfo(1)->HidDevicePath(), kFirstAdapter);
    EXPECT_EQ(transport.ComPortInfo(2)->HidDevicePath(), kSecondAdapter);
    ASSERT_EQ(transport.OpenComPort(2), 2);
    EXPECT_EQ(hid->OpenCount(kSecondAdapter), 1);
    EXPECT_EQ(hid->OpenCount(kFirstAdapter), 0);

    ASSERT_TRUE(hid->PushReport(kSecondAdapter, Report("12.34")));
    // These 19 characters fill the report and leave no room for a NUL. The frame is still
    // delivered with one at its end, so each report gives exactly one frame and does not run into
    // the next.
    ASSERT_TRUE(hid->PushReport(kSecondAdapter, Report("0123456789ABCDEFGHI"))); // no NUL in the data
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 2; }));
    EXPECT_EQ(frames, (std::vector<QString>{Text("12.34") + QChar(u'\0'),
                                            Text("0123456789ABCDEFGHI") + QChar(u'\0')}));
    EXPECT_EQ(frameDevices, (std::vector<int>{2, 2}));
    // Unlike an open serial port, an open HID device answers a send with 0.
    EXPECT_EQ(transport.SendData(2, "R\r"), 0); // nothing is written to the device

    EXPECT_EQ(transport.CloseComPort(2), 1);
    EXPECT_EQ(transport.ComPortInfo(2)->HIDCom(), nullptr);
    // Closing releases the backend's handle as well as the entry's HIDCom object.
    EXPECT_EQ(hid->OpenCount(kSecondAdapter), 0);
}

TEST_F(HidEntries, LossReportsGoneThenPresentAndTheDeviceCanBeOpenedAgain)
{
    ASSERT_EQ(transport.OpenComPort(1), 2);
    notices.clear();
    hid->RemoveDevice(kFirstAdapter);
    ASSERT_TRUE(WaitUntil([&] { return notices.size() == 2; }));
    // Both notices arrive without a tick. A HID entry stays present whether or not its adapter is
    // there, so the loss is reported as gone and at once present again, which prompts the owner to
    // reopen.
    EXPECT_EQ(notices, (std::vector<Notice>{{'d', 1}, {'c', 1}}));
    EXPECT_EQ(transport.ComPortInfo(1)->HIDCom(), nullptr);
    Tick(2);
    EXPECT_EQ(notices.size(), 2u); // the monitor saw no change

    // Being present does not mean the adapter can be opened: until the device is back, the open
    // gives 0.
    EXPECT_EQ(transport.OpenComPort(1), 0); // unplugged
    hid->AddDevice(kFirstAdapter, kVendorId, kProductId);
    // Neither a rebuild nor a tick is needed once the adapter is back.
    ASSERT_EQ(transport.OpenComPort(1), 2);
    ASSERT_TRUE(hid->PushReport(kFirstAdapter, Report("-0.50")));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() == 1; }));
    EXPECT_EQ(frames, std::vector<QString>{Text("-0.50") + QChar(u'\0')});
}

TEST_F(HidEntries, AdapterPluggedInAfterTheRebuildIsFoundOnOpen)
{
    AddDevice(3, 3, TerminatorNUL, CommUsbHid);
    Rebuild();
    Tick();
    EXPECT_EQ(transport.OpenComPort(3), 0); // only two adapters
    hid->AddDevice("/dev/hidraw9", kVendorId, kProductId);
    // The open looks through the adapters again instead of relying on the list from the rebuild,
    // so the third one is found and its path stored in the entry.
    ASSERT_EQ(transport.OpenComPort(3), 2);
    EXPECT_EQ(transport.ComPortInfo(3)->HidDevicePath(), "/dev/hidraw9");
}

} // namespace
} // namespace davro
