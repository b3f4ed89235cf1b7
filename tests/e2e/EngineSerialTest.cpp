// The command engine over the real serial transport, against instruments
// played by tools/instrument-sim on pseudo-terminals. The simulator's
// terminal gets a COM number in a port table of the test's own, the
// presence monitor finds it, the engine opens it, and what the instrument
// sends comes back as parsed readings through the engine's callbacks.

#include "model/AppCommon.h"
#include "CaseName.h"
#include "FakeHidBackend.h"
#include "QtPrinters.h"
#include "SimulatorProcess.h"
#include "engine/CommandClass.h"
#include "engine/transport/CommunicationSerial.h"
#include "engine/transport/Transport.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"
#include "platform/BluezAdapters.h"
#include "platform/PortTable.h"
#include "platform/SerialPortDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace davro {
namespace {

using namespace std::chrono_literals;
using test::CaseName;
using test::SimulatorProcess;
using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::Eq;
using ::testing::IsEmpty;

// Generous: the presence monitor looks every 500 ms, readings come every
// 100 to 300 ms and answers at once.
constexpr auto kEventTimeout = 5s;
constexpr int kComNumber = 7;

QStringList Args(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list += QString::fromLatin1(text);
    return list;
}

// Runs the event loop until the condition holds; false when it still does
// not once the timeout has passed.
bool WaitUntil(const std::function<bool()> &condition,
               std::chrono::milliseconds timeout = kEventTimeout)
{
    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(10ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The texts of one delivered reading, copied while the callback runs.
struct Reading {
    int ErrorType = 0;
    bool TwoAxis = false;
    QString Units;
    QString Value; // one-axis readings
    QString ValueX; // two-axis readings
    QString ValueY;
};

void PrintTo(const Reading &r, std::ostream *os)
{
    *os << "{error " << r.ErrorType << ", units \"" << r.Units.toStdString() << "\", ";
    if (r.TwoAxis)
        *os << "X " << r.ValueX.toStdString() << ", Y " << r.ValueY.toStdString() << '}';
    else
        *os << "value " << r.Value.toStdString() << '}';
}

Reading CopyOf(const TCmdMeasurementInfo &info)
{
    Reading reading;
    reading.ErrorType = info.ErrorType;
    if (!info.MeasuredValue)
        return reading;
    reading.Units = info.MeasuredValue->Units;
    if (const auto normal = std::dynamic_pointer_cast<const TMeasuredValueNormal>(info.MeasuredValue)) {
        reading.Value = normal->Value;
    } else if (const auto xy = std::dynamic_pointer_cast<const TMeasuredValueXY>(info.MeasuredValue)) {
        reading.TwoAxis = true;
        reading.ValueX = xy->ValueX;
        reading.ValueY = xy->ValueY;
    }
    return reading;
}

// What the engine reported through its callbacks, in order.
struct EngineReports {
    std::vector<Reading> Readings;
    std::vector<int> ConnectStates;
    std::vector<int> Modes;
};

// One device of a simulated product, wired as the program wires it: the
// engine with the real serial transport and port directory, the wireless
// links inactive, real tick timers. The simulator ends with the test.
class EngineSerialTest : public ::testing::Test {
protected:
    // Starts the simulator and builds the engine around one device of the
    // product, handed to the links.
    void Start(int productId, const QStringList &simulatorArguments)
    {
        ASSERT_TRUE(m_folder.isValid());
        m_simulator = std::make_unique<SimulatorProcess>(
            Args({"--product"}) + QStringList{QString::number(productId)} + simulatorArguments);
        ASSERT_FALSE(m_simulator->Path().isEmpty()) << "the simulator printed no terminal path";

        const ProductInfoPtr product = m_settings.ProductInfoList->GetProductInfo(productId);
        ASSERT_TRUE(product);
        m_device = m_settings.CreateDeviceInfo(*product);
        ASSERT_TRUE(m_device);
        m_device->Measurement->Device->ComNumber = kComNumber;

        // A table and device trees of the test's own, so that the machine's
        // serial ports play no part.
        auto directory = std::make_shared<TLinuxSerialPortDirectory>(
            m_folder.filePath(QStringLiteral("PortTable.json")), nullptr,
            m_folder.filePath(QStringLiteral("dev")), m_folder.filePath(QStringLiteral("sys")));
        ASSERT_TRUE(directory->Table().MapPath(kComNumber, m_simulator->Path()));

        // No USB HID device takes part.
        auto serial = std::make_unique<TCommunicationSerial>(
            directory, &MakeTimerThread, std::make_shared<test::FakeHidBackend>());
        m_engine = std::make_unique<TCommand>(std::move(serial), std::make_unique<TInactiveTransport>(),
                                              std::make_unique<TInactiveTransport>(), &MakeTimerThread,
                                              QLocale::c());
        FillCallbacks();
        m_engine->UpdateSettingInfo(m_settings);
        m_engine->StartCommandResTimer();
    }

    // Waits for the presence notice of the port, then opens it.
    void Open()
    {
        ASSERT_TRUE(WaitUntil([this] { return !m_reports.ConnectStates.empty(); }))
            << "the port was never reported present";
        EXPECT_THAT(m_reports.ConnectStates, ElementsAreArray({int(ConnectPresent)}));
        ASSERT_EQ(m_engine->RequestOpenPort(DeviceId()), 1);
        ASSERT_EQ(m_engine->GetCnnectStatePort(DeviceId()), ConnectOpen);
        m_openReport = m_reports.ConnectStates.size() - 1;
    }

    void TearDown() override
    {
        if (m_engine) {
            EXPECT_EQ(m_engine->RequestClosePort(DeviceId()), 1);
            m_engine.reset();
        }
        if (m_simulator && !m_simulator->Path().isEmpty()) {
            EXPECT_EQ(m_simulator->Finish(), 0);
        }
    }

    int DeviceId() const { return m_device->DeviceId; }
    TCommand &Engine() { return *m_engine; }
    const EngineReports &Reports() const { return m_reports; }

    // The connection states reported since the port was opened, the open's
    // own report included.
    std::vector<int> StatesSinceOpen() const
    {
        return {m_reports.ConnectStates.begin() + static_cast<std::ptrdiff_t>(m_openReport),
                m_reports.ConnectStates.end()};
    }

    bool WaitForReadings(std::size_t count)
    {
        return WaitUntil([this, count] { return m_reports.Readings.size() >= count; });
    }

private:
    void FillCallbacks()
    {
        TCommand &engine = *m_engine;
        engine.RequestAppSettingsDeviceInfo = [this](int deviceId) {
            return m_settings.GetDeviceInfo(deviceId);
        };
        engine.RequestAppSettingsProductInfo = [this](int deviceId) {
            return m_settings.GetProductInfo(deviceId);
        };
        engine.RequestSetMeasuredValue = [this](int deviceId, const TCmdMeasurementInfo &info) {
            EXPECT_EQ(deviceId, DeviceId());
            m_reports.Readings.push_back(CopyOf(info));
        };
        engine.RequestSetConnectState = [this](int deviceId, int state) {
            EXPECT_EQ(deviceId, DeviceId());
            m_reports.ConnectStates.push_back(state);
        };
        engine.RequestSetModeType = [this](int deviceId, int mode) {
            EXPECT_EQ(deviceId, DeviceId());
            m_reports.Modes.push_back(mode);
        };
    }

    QTemporaryDir m_folder;
    std::unique_ptr<SimulatorProcess> m_simulator;
    TAppSettings m_settings;
    TDeviceInfoPtr m_device;
    EngineReports m_reports;
    std::size_t m_openReport = 0; // index of the open's state report
    std::unique_ptr<TCommand> m_engine; // last: destroyed first, before what its callbacks use
};

// --- One-axis instruments that send by themselves --------------------------

struct OneAxisCase {
    const char *name;
    int product;
    QStringList arguments;
    QString value;
    QString units;
};

void PrintTo(const OneAxisCase &c, std::ostream *os) { *os << c.name; }

class SelfSendingInstrument : public EngineSerialTest,
                              public ::testing::WithParamInterface<OneAxisCase> {};

TEST_P(SelfSendingInstrument, EveryFrameBecomesAUsableReading)
{
    const OneAxisCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.product, c.arguments));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(WaitForReadings(3));

    for (const Reading &reading : Reports().Readings) {
        EXPECT_FALSE(reading.TwoAxis);
        EXPECT_EQ(reading.Value, c.value);
        EXPECT_EQ(reading.Units, c.units);
        EXPECT_EQ(reading.ErrorType, 0);
    }
    EXPECT_THAT(StatesSinceOpen(), Each(Eq(int(ConnectOpen))));
    EXPECT_EQ(Engine().GetCnnectStatePort(DeviceId()), ConnectOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Families, SelfSendingInstrument,
    ::testing::Values(
        // Paced at its 1200 baud, so that the frames arrive in pieces.
        OneAxisCase{"LevelWithLineFeedFrames", 13, Args({"--value", "-0.25", "--rate", "300"}),
                    QStringLiteral("-0.250"), QStringLiteral("mm/M")},
        OneAxisCase{"ByteFrames", 33, Args({"--value", "-123.45", "--rate", "100", "--no-pace"}),
                    QStringLiteral("-123.45"), QStringLiteral("DEG")},
        OneAxisCase{"GenericLine", 39, Args({"--value", "4.5", "--rate", "100", "--no-pace"}),
                    QStringLiteral("4.500"), QString()}),
    CaseName());

// --- Two-axis instruments ---------------------------------------------------

struct TwoAxisCase {
    const char *name;
    int product;
    QString x;
    QString y;
    QString units;
    bool bothAxesPerFrame; // else one frame per axis
};

void PrintTo(const TwoAxisCase &c, std::ostream *os) { *os << c.name; }

class TwoAxisInstrument : public EngineSerialTest,
                          public ::testing::WithParamInterface<TwoAxisCase> {};

TEST_P(TwoAxisInstrument, BothAxesArriveWithTheInstrumentsValues)
{
    const TwoAxisCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        Start(c.product, Args({"--value", "12.34", "--axis-y", "-1.5", "--rate", "100", "--no-pace"})));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(WaitForReadings(4));

    bool seenX = false;
    bool seenY = false;
    for (const Reading &reading : Reports().Readings) {
        EXPECT_TRUE(reading.TwoAxis);
        EXPECT_EQ(reading.Units, c.units);
        EXPECT_EQ(reading.ErrorType, 0);
        const bool hasX = reading.ValueX != kNoValueText;
        const bool hasY = reading.ValueY != kNoValueText;
        if (c.bothAxesPerFrame) {
            EXPECT_TRUE(hasX && hasY);
        } else {
            EXPECT_NE(hasX, hasY) << "one axis per frame";
        }
        if (hasX) {
            EXPECT_EQ(reading.ValueX, c.x);
        }
        if (hasY) {
            EXPECT_EQ(reading.ValueY, c.y);
        }
        seenX = seenX || hasX;
        seenY = seenY || hasY;
    }
    EXPECT_TRUE(seenX && seenY);
    EXPECT_THAT(StatesSinceOpen(), Each(Eq(int(ConnectOpen))));
}

INSTANTIATE_TEST_SUITE_P(
    Families, TwoAxisInstrument,
    ::testing::Values(
        TwoAxisCase{"PairPerLine", 9, QStringLiteral("12.34"), QStringLiteral("-01.50"),
                    QStringLiteral("DEG"), true},
        TwoAxisCase{"AxisPerLine", 27, QStringLiteral("12.34"), QStringLiteral("-1.50"),
                    QStringLiteral("DEG"), false},
        TwoAxisCase{"LabelledPairWithLineFeedFrames", 46, QStringLiteral("12.340"),
                    QStringLiteral("-1.500"), QString(), true}),
    CaseName());

// --- Instruments that answer requests ---------------------------------------

struct AskedCase {
    const char *name;
    int product;
    QString value;
    // The modes reported by setting MAX and then asking for the mode.
    std::vector<int> modes;
};

void PrintTo(const AskedCase &c, std::ostream *os) { *os << c.name; }

class AskedInstrument : public EngineSerialTest,
                        public ::testing::WithParamInterface<AskedCase> {};

TEST_P(AskedInstrument, AnswersValueAndModeRequests)
{
    const AskedCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.product, Args({"--value", "4.5", "--no-pace"})));
    ASSERT_NO_FATAL_FAILURE(Open());

    EXPECT_EQ(Engine().RequestTMeasuredValue(DeviceId()), CommandSent);
    ASSERT_TRUE(WaitForReadings(1));
    const Reading &reading = Reports().Readings.front();
    EXPECT_FALSE(reading.TwoAxis);
    EXPECT_EQ(reading.Value, c.value);
    EXPECT_EQ(reading.Units, QString());
    EXPECT_EQ(reading.ErrorType, 0);

    // Sent back to back: a get that awaits its answer queues behind a set
    // that awaits its own, and goes out once that answer is in.
    EXPECT_EQ(Engine().RequestSetMode(DeviceId(), ModeMax), CommandSent);
    EXPECT_EQ(Engine().RequestGetMode(DeviceId()), CommandSent);
    ASSERT_TRUE(WaitUntil([&] {
        return Reports().Modes.size() >= c.modes.size() && Engine().GetWaitResCmdCnt() == 0;
    })) << "modes reported: " << Reports().Modes.size() << ", pending: " << Engine().GetWaitResCmdCnt();
    EXPECT_EQ(Reports().Modes, c.modes);

    EXPECT_EQ(Reports().Readings.size(), 1u);
    EXPECT_THAT(StatesSinceOpen(), Each(Eq(int(ConnectOpen))));
    EXPECT_EQ(Engine().GetCnnectStatePort(DeviceId()), ConnectOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Families, AskedInstrument,
    ::testing::Values(
        // Answers the set with the mode as well.
        AskedCase{"KtiPra2", 19, QStringLiteral("4.500"), {ModeMax, ModeMax}},
        // Sets silently; only the query reports the mode.
        AskedCase{"Ktt520", 2, QStringLiteral("4.500"), {ModeMax}}),
    CaseName());

// --- Instrument error codes -------------------------------------------------

TEST_F(EngineSerialTest, ErrorCodeSentByItselfIsAnErrorReading)
{
    ASSERT_NO_FATAL_FAILURE(Start(39, Args({"--value", "ERR2", "--rate", "100", "--no-pace"})));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(WaitForReadings(2));

    for (const Reading &reading : Reports().Readings) {
        EXPECT_EQ(reading.Value, QStringLiteral("ERR2"));
        EXPECT_NE(reading.ErrorType, 0);
    }
    const std::vector<int> states = StatesSinceOpen();
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states.front(), ConnectOpen);
    EXPECT_THAT(std::vector<int>(states.begin() + 1, states.end()), Each(Eq(int(ConnectError))));
    // Only reported: the device stays open and keeps taking commands.
    EXPECT_EQ(Engine().GetCnnectStatePort(DeviceId()), ConnectOpen);
}

TEST_F(EngineSerialTest, ErrorCodeAnsweringARequestLeavesItPending)
{
    ASSERT_NO_FATAL_FAILURE(Start(19, Args({"--value", "ERR2", "--no-pace"})));
    ASSERT_NO_FATAL_FAILURE(Open());

    EXPECT_EQ(Engine().RequestTMeasuredValue(DeviceId()), CommandSent);
    ASSERT_TRUE(WaitUntil([this] { return StatesSinceOpen().size() >= 2; }));
    EXPECT_THAT(StatesSinceOpen(), ElementsAreArray({int(ConnectOpen), int(ConnectError)}));
    EXPECT_THAT(Reports().Readings, IsEmpty());
    EXPECT_EQ(Engine().GetWaitResCmdCnt(), 1);
}

} // namespace
} // namespace davro
