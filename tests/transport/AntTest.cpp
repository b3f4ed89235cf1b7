// The ANT link against the simulated wireless access library: loading and
// binding, presence by stick count, the open record, link states, value
// texts and unanswered requests, the rebuild of the entries, the command
// engine reading the values, and closing while notices are on their way.

#include "engine/transport/CommunicationANT.h"

#include "CaseName.h"
#include "MwlSimControl.h"
#include "TraceCapture.h"
#include "engine/CommandClass.h"
#include "model/AppCommon.h"
#include "model/AppSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::TraceCapture;

// Both paths come from macros the build defines. The fixture loads kSimPath unless a derived
// fixture passes another path; kIncompleteSimPath is a library that the open must refuse because a
// function is absent from it.
const QString kSimPath = QStringLiteral(MWL_SIM_PATH);
const QString kIncompleteSimPath = QStringLiteral(MWL_SIM_INCOMPLETE_PATH);

// Its type decides the DeviceTypeId of the open record: 19 becomes 4, which the open test checks.
constexpr int kAntCaliper = 25;   // catalogue product of type 19, ANT
// Tests compare handles with this number directly, which works because the fixture resets the
// simulator before it makes the link.
constexpr int kFirstHandle = 101; // the simulator's first library handle

// The constraint keeps this printer to types with a name member, so gtest prints the case structs
// by name and other types keep their own printing.
template <typename Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &tested, std::ostream *os)
{
    *os << tested.name;
}

// Lets the simulator deliver everything queued, then runs what it posted
// to this thread.
void Settle()
{
    // The order matters: sendPostedEvents runs just what has already been posted to this thread.
    // Without the flush a notice could still be with the library's thread, and a test would look
    // at Events too early.
    MwlSimFlush();
    QCoreApplication::sendPostedEvents();
}

// Returns the simulator's whole call log since its last reset, one entry per call with its
// argument, such as "MwlClose 101".
QStringList SimCalls()
{
    // With no buffer the call just tells the length, so that the second call can be given one that
    // fits.
    const std::int32_t length = MwlSimCallLog(nullptr, 0);
    // One byte more than the text, for the terminating zero: a log of 20 characters gets a buffer
    // of 21 bytes.
    std::string log(static_cast<std::size_t>(length) + 1, '\0');
    MwlSimCallLog(log.data(), length + 1);
    // Cuts the terminating zero off again, as it would otherwise become part of the last entry.
    // Skipping empty parts makes an empty log an empty list instead of a list with one empty text.
    return QString::fromStdString(log.substr(0, static_cast<std::size_t>(length)))
        .split(u'\n', Qt::SkipEmptyParts);
}

// ---------------------------------------------------------------------------
// Fixture: the link over the simulator, its notices logged in call order.

class AntLinkTest : public ::testing::Test {
protected:
    // TEST_F builds the fixture without arguments; this passes on the complete simulator.
    AntLinkTest() : AntLinkTest(kSimPath) {}

    // For derived fixtures that need the link over a different library file.
    explicit AntLinkTest(const QString &libraryPath)
    {
        // Comes before the link is made, so that handles, stick count and call log start from the
        // same point whatever an earlier test did.
        MwlSimReset();
        Ant = std::make_unique<TCommunicationANT>(libraryPath);
        // The notices of the different kinds go into one list as text, so that a test can compare
        // their order across kinds as well as their content.
        Ant->NoticeConnect = [this](int id) { Events << QStringLiteral("connect %1").arg(id); };
        Ant->NoticeDisconnect = [this](int id) {
            Events << QStringLiteral("disconnect %1").arg(id);
        };
        Ant->NoticeState = [this](int id, int state) {
            Events << QStringLiteral("state %1 %2").arg(QString::number(id), QString::number(state));
        };
        // Both texts are filled in by one arg call: a percent sign inside a received value is then
        // not taken for a placeholder.
        Ant->ReceiveEvent = [this](int id, const QString &text) {
            Events << QStringLiteral("receive %1 %2").arg(QString::number(id), text);
        };
    }

    ~AntLinkTest() override
    {
        // The link has to go while Events still exists. Events is declared after Ant, so it would
        // be destroyed first, and a notice during the closing would append to a list that is gone.
        Ant.reset();
        MwlSimReset();
    }

    // Creates the device in Settings alone; the link learns of it through Configure. Ids count up
    // from 1, as the stick count tests assert.
    int AddDevice(int antCh = 1)
    {
        const ProductInfoPtr product = Settings.ProductInfoList->GetProductInfo(kAntCaliper);
        const TDeviceInfoPtr device = Settings.CreateDeviceInfo(*product);
        device->Measurement->Device->AntCh = antCh;
        return device->DeviceId;
    }

    // Rebuilds the link's entries from the given devices. Links of the previous entries are closed
    // by this, even if the same device is in the list again, so pass all devices a test still
    // needs.
    void Configure(const std::vector<int> &deviceIds)
    {
        std::vector<TAddPortSettings> ports;
        for (const int id : deviceIds)
            ports.push_back({Settings.GetDeviceInfo(id), Settings.GetProductInfo(id), "\r"});
        Ant->UpdateDeviceInfo(ports);
    }

    // Null for a device without an entry, so a test that dereferences the result must have
    // configured the device before.
    const TAntDeviceInfo *Entry(int deviceId) const
    {
        for (const TAntDeviceInfo &entry : Ant->AntDeviceInfoList()) {
            if (entry.DeviceId == deviceId)
                return &entry;
        }
        return nullptr;
    }

    // Gives -1 for an entry that holds no library handle and -2 when there is no entry at all. A
    // test that expects -1 therefore also proves that the entry exists.
    int HandleOf(int deviceId) const
    {
        const TAntDeviceInfo *entry = Entry(deviceId);
        return entry ? entry->MwlDevice.DeviceId : -2;
    }

    // The simulator's calls since the last look.
    QStringList NewCalls()
    {
        // The log grows by appending, so the part behind the number already seen is what is new.
        // Tests also call this and ignore the result, to leave the preparing calls out of the next
        // comparison.
        const QStringList all = SimCalls();
        const QStringList fresh = all.mid(m_callsSeen);
        m_callsSeen = all.size();
        return fresh;
    }

    TAppSettings Settings;
    std::unique_ptr<TCommunicationANT> Ant;
    QStringList Events;

private:
    // Starts at 0 to match the log that the constructor has just reset; a reset in the middle of a
    // test would make it too large.
    qsizetype m_callsSeen = 0;
};

// ---------------------------------------------------------------------------
// Loading the library

TEST_F(AntLinkTest, LibraryIsInitialisedOnceAndRegisteredAnewOnReopen)
{
    // The empty folder is enough here because the fixture gave the link a full path.
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    EXPECT_EQ(NewCalls(),
              (QStringList{"MwlInitializeLibraryForWinForms", "MwlRegisterMsgCallback"}));

    // A second open without a close in between only exchanges the callback; the library is not
    // initialised twice.
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    EXPECT_EQ(NewCalls(), (QStringList{"MwlUnregisterMsgCallback", "MwlRegisterMsgCallback"}));

    // Freeing the library is the one call made here: the callback is not unregistered separately.
    Ant->CloseLib();
    EXPECT_EQ(NewCalls(), QStringList{"MwlFreeLibrary"});
}

TEST_F(AntLinkTest, LibraryFileNameIsLookedForInTheGivenFolder)
{
    const QFileInfo sim(kSimPath);
    // A second link beside the fixture's, made from the bare file name, so the folder has to come
    // from OpenLib.
    TCommunicationANT byName(sim.fileName());

    // The wrong folder is tried first on the same object, which shows that a failed load does not
    // stand in the way of a later one.
    EXPECT_FALSE(byName.OpenLib(QStringLiteral("/nonexistent"), 1));
    EXPECT_TRUE(byName.OpenLib(sim.absolutePath(), 1));
}

// A library that cannot be used and how the trace line about it begins. The rest of the line may
// vary and is not compared.
struct RefusedCase {
    std::string name;
    QString libraryPath;
    QString traceStart;
};

class AntLibraryRefusedTest : public AntLinkTest, public ::testing::WithParamInterface<RefusedCase> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam can be used this
    // early.
    AntLibraryRefusedTest() : AntLinkTest(GetParam().libraryPath) {}
};

TEST_P(AntLibraryRefusedTest, OpenFailsAndNoDeviceCanBeReached)
{
    // Has to exist before the open, whose trace line it catches. Adding and configuring the device
    // must not trace anything either, as exactly one line is expected.
    const TraceCapture trace;
    const int id = AddDevice();
    Configure({id});

    EXPECT_FALSE(Ant->OpenLib(QString(), 1));

    const QStringList lines = trace.Lines();
    // An assertion rather than an expectation, because front below needs a line to be there.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().startsWith(GetParam().traceStart)) << lines.front().toStdString();
    EXPECT_FALSE(Ant->OpenDevice(id));
    EXPECT_FALSE(Ant->RequestMeasurement(id));
    EXPECT_FALSE(Ant->RequestReset(id));
    EXPECT_TRUE(Ant->CloseDevice(id)); // it was never open
    // Nothing is checked afterwards: closing a library that was not loaded just has to return.
    Ant->CloseLib();
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, AntLibraryRefusedTest,
    ::testing::Values(
        RefusedCase{"MissingFile", QStringLiteral("/nonexistent/libMWL.so"),
                    QStringLiteral("ANT library not loaded: ")},
        RefusedCase{"MissingFunction", kIncompleteSimPath,
                    QStringLiteral("ANT library %1 lacks MwlGetVersion").arg(kIncompleteSimPath)}),
    CaseName());

// ---------------------------------------------------------------------------
// Presence follows the stick count

struct StickCase {
    // The counts are reported in this order, and events lists the notices of the whole sequence.
    // counts must not be empty, since the test reads its last element.
    std::string name;
    std::vector<int> counts;
    QStringList events; // for devices 1 and 2
};

class AntStickCountTest : public AntLinkTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(AntStickCountTest, ReportsEveryDeviceWhenTheFirstStickComesAndTheLastGoes)
{
    // The expected events spell out the ids 1 and 2, so a different numbering stops the test here
    // instead of showing up as wrong notices.
    ASSERT_EQ(AddDevice(), 1);
    ASSERT_EQ(AddDevice(), 2);
    Configure({1, 2});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));

    // The counts are set without settling in between. The link still has to answer each change,
    // not just compare the first count with the last: 1 then 0 gives both connects, then both
    // disconnects.
    for (const int count : GetParam().counts)
        MwlSimSetStickCount(count);
    Settle();

    EXPECT_EQ(Events, GetParam().events);
    EXPECT_EQ(Ant->UsbNum(), GetParam().counts.back());
}

// Within one change the devices are reported in the order in which they were configured.
const QStringList kBothPresent{"connect 1", "connect 2"};
const QStringList kBothAbsent{"disconnect 1", "disconnect 2"};

// The step from 0 to a positive count reports presence, and a count of 0 reports absence. In 1, 2,
// 1 the last two steps stay above 0 and are silent. A lone 0 reports absence although no stick had
// been there before.
INSTANTIATE_TEST_SUITE_P(
    Counts, AntStickCountTest,
    ::testing::Values(StickCase{"FirstStick", {1}, kBothPresent},
                      StickCase{"TwoSticksAtOnce", {2}, kBothPresent},
                      StickCase{"BackToNone", {1, 0}, kBothPresent + kBothAbsent},
                      StickCase{"TwoThenNone", {2, 0}, kBothPresent + kBothAbsent},
                      StickCase{"MoreAndFewerSticks", {1, 2, 1}, kBothPresent},
                      StickCase{"NoneReportedAgain", {0}, kBothAbsent}),
    CaseName());

// ---------------------------------------------------------------------------
// Rebuilding the entries

TEST_F(AntLinkTest, RebuildReportsNewEntriesPresentWhileAStickIsIn)
{
    const int first = AddDevice();
    const int second = AddDevice();
    // At this point the library is not open, so no stick can be known yet.
    Configure({first});
    EXPECT_TRUE(Events.isEmpty()) << "no stick yet";

    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    MwlSimSetStickCount(1);
    Settle();
    // Removes the notice that the stick itself caused, leaving those of the rebuild.
    Events.clear();

    // The first device is reported again although it was known to be present, because its entry is
    // a new one as well.
    Configure({first, second});
    EXPECT_EQ(Events, (QStringList{QStringLiteral("connect %1").arg(first),
                                   QStringLiteral("connect %1").arg(second)}));
}

TEST_F(AntLinkTest, RebuildClosesTheLinksOfTheOldEntries)
{
    const int id = AddDevice();
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    ASSERT_TRUE(Ant->OpenDevice(id));
    const int handle = HandleOf(id);
    // Drops the calls of opening, so that the comparison below holds what the rebuild does.
    NewCalls();

    Configure({id});

    EXPECT_EQ(NewCalls(), QStringList{QStringLiteral("MwlClose %1").arg(handle)});
    // The device has an entry again, but it is closed; a rebuild does not reopen what was open.
    EXPECT_EQ(HandleOf(id), -1);
    // A value the old link still sends reaches no entry.
    MwlSimPushValue(handle, "+1.000");
    Settle();
    EXPECT_TRUE(Events.isEmpty());
}

// ---------------------------------------------------------------------------
// Opening and closing devices

TEST_F(AntLinkTest, OpenHandsTheDeviceSettingsToTheLibrary)
{
    // Channel 3 gives a FreqId of 2, which differs from the 0 that channels outside 1 to 3 get.
    const int id = AddDevice(3);
    Settings.GetDeviceInfo(id)->Measurement->Device->AntDevNo = 12345;
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));

    // No stick is needed to open.
    ASSERT_TRUE(Ant->OpenDevice(id));

    TMwlDevice record;
    // A result of 0 means that an open was recorded; the fields below are read after that.
    ASSERT_EQ(MwlSimLastOpenRecord(&record), 0);
    // The record goes in without a handle. The one the library returns is put into the entry
    // afterwards, which is why HandleOf gives 101 further down.
    EXPECT_EQ(record.DeviceId, -1);
    EXPECT_EQ(record.DeviceNo, 12345);
    EXPECT_FALSE(record.Eco);
    EXPECT_EQ(record.FreqId, 2);
    EXPECT_EQ(record.DeviceTypeId, 4);
    EXPECT_TRUE(record.Pairing);
    EXPECT_EQ(record.OpenTimeout, 1000);
    EXPECT_EQ(HandleOf(id), kFirstHandle);
    EXPECT_TRUE(Entry(id)->IsOpened);
}

struct SetInfoCase {
    std::string name;
    int antCh;
    int productType;
    int freqId;
    int deviceTypeId;
};

// Needs neither simulator nor link: SetInfo turns two settings objects into an entry by itself.
class AntSetInfoTest : public ::testing::TestWithParam<SetInfoCase> {};

TEST_P(AntSetInfoTest, ChannelAndProductTypeBecomeTheLibraryCodes)
{
    TDeviceInfo device;
    device.SetDeviceId(7);
    device.Measurement->Device->AntCh = GetParam().antCh;
    TProductInfo product;
    product.ProductType = GetParam().productType;

    TAntDeviceInfo entry;
    entry.SetInfo(device, product);

    EXPECT_EQ(entry.DeviceId, 7);
    // The device number is passed on as it is, whatever its default; only channel and type are
    // translated.
    EXPECT_EQ(entry.MwlDevice.DeviceNo, device.Measurement->Device->AntDevNo);
    EXPECT_EQ(entry.MwlDevice.FreqId, GetParam().freqId);
    EXPECT_EQ(entry.MwlDevice.DeviceTypeId, GetParam().deviceTypeId);
    EXPECT_EQ(entry.MwlDevice.DeviceId, -1);
}

// Channels 1 to 3 become 0 to 2 and other channels 0. Types 16 to 20 become 1 to 5, that is the
// type less 15, and types outside that range -1. Channel 4 with type 20 thus gives 0 and 5.
INSTANTIATE_TEST_SUITE_P(Codes, AntSetInfoTest,
                         ::testing::Values(SetInfoCase{"Channel1Type16", 1, 16, 0, 1},
                                           SetInfoCase{"Channel2Type17", 2, 17, 1, 2},
                                           SetInfoCase{"Channel3Type18", 3, 18, 2, 3},
                                           SetInfoCase{"Channel0Type19", 0, 19, 0, 4},
                                           SetInfoCase{"Channel4Type20", 4, 20, 0, 5},
                                           SetInfoCase{"Type15", 1, 15, 0, -1},
                                           SetInfoCase{"Type21", 1, 21, 0, -1}),
                         CaseName());

TEST_F(AntLinkTest, FailedOpenGivesUpWhateverHandleTheEntryHad)
{
    const int id = AddDevice();
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    NewCalls();

    // The entry has no handle yet; the failed open is still followed by a close, here with -1.
    MwlSimSetFailOpen(1);
    EXPECT_FALSE(Ant->OpenDevice(id));
    EXPECT_EQ(NewCalls(), (QStringList{"MwlOpen -1", "MwlClose -1"}));

    MwlSimSetFailOpen(0);
    ASSERT_TRUE(Ant->OpenDevice(id));
    // The device is open with handle 101 when this second open fails. The close then names 101, so
    // the earlier link does not survive a failed attempt to open it again.
    MwlSimSetFailOpen(1);
    EXPECT_FALSE(Ant->OpenDevice(id));
    // Covers both opens since the last look: the good one, then the failed one with its close.
    EXPECT_EQ(NewCalls(), (QStringList{QStringLiteral("MwlOpen %1").arg(kFirstHandle), "MwlOpen -1",
                                       QStringLiteral("MwlClose %1").arg(kFirstHandle)}));
    EXPECT_EQ(HandleOf(id), -1);
    EXPECT_FALSE(Entry(id)->IsOpened);
    EXPECT_FALSE(Ant->RequestMeasurement(id));
}

TEST_F(AntLinkTest, RequestsNeedAnOpenDevice)
{
    const int id = AddDevice();
    // No device with this id was created, so the link has no entry for it.
    const int unknown = id + 1;
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));

    EXPECT_FALSE(Ant->OpenDevice(unknown));
    EXPECT_FALSE(Ant->CloseDevice(unknown));
    EXPECT_FALSE(Ant->RequestMeasurement(unknown));
    EXPECT_FALSE(Ant->RequestReset(unknown));

    EXPECT_FALSE(Ant->RequestMeasurement(id));
    EXPECT_FALSE(Ant->RequestReset(id));
    // Closing a configured device that is not open succeeds, whereas closing an unknown one above
    // is refused.
    EXPECT_TRUE(Ant->CloseDevice(id));

    ASSERT_TRUE(Ant->OpenDevice(id));
    NewCalls();
    EXPECT_TRUE(Ant->RequestMeasurement(id));
    EXPECT_TRUE(Ant->RequestReset(id));
    EXPECT_TRUE(Ant->CloseDevice(id));
    EXPECT_EQ(NewCalls(), (QStringList{QStringLiteral("MwlRequestData %1").arg(kFirstHandle),
                                       QStringLiteral("MwlReset %1").arg(kFirstHandle),
                                       QStringLiteral("MwlClose %1").arg(kFirstHandle)}));
    EXPECT_EQ(HandleOf(id), -1);
    EXPECT_FALSE(Ant->RequestMeasurement(id));
}

TEST_F(AntLinkTest, ClosingTheLibraryDropsEveryHandle)
{
    const int id = AddDevice();
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    ASSERT_TRUE(Ant->OpenDevice(id));

    // The device is deliberately still open; the link has to forget its handle without a
    // CloseDevice.
    Ant->CloseLib();

    EXPECT_EQ(HandleOf(id), -1);
    EXPECT_FALSE(Ant->RequestMeasurement(id));
    // The entry is still there, but opening needs the library, which a new OpenLib would have to
    // load first.
    EXPECT_FALSE(Ant->OpenDevice(id));
}

// ---------------------------------------------------------------------------
// Notifications of an open device

TEST_F(AntLinkTest, LinkChangesReportTheStateOfTheOpenDeviceOnly)
{
    const int id = AddDevice();
    const int notOpen = AddDevice();
    Configure({id, notOpen});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    ASSERT_TRUE(Ant->OpenDevice(id));

    // Link up is reported as state 2 and link down as state 1.
    MwlSimSetLink(kFirstHandle, 1);
    MwlSimSetLink(kFirstHandle, 0);
    MwlSimSetLink(-1, 1); // names no handle, also not that of the closed entry
    // A handle that was not given out must be ignored as well.
    MwlSimSetLink(999, 1);
    Settle();

    EXPECT_EQ(Events, (QStringList{QStringLiteral("state %1 2").arg(id),
                                   QStringLiteral("state %1 1").arg(id)}));
}

TEST_F(AntLinkTest, ValueTextsReachTheDeviceTheyBelongTo)
{
    const int id = AddDevice();
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    ASSERT_TRUE(Ant->OpenDevice(id));

    MwlSimPushValue(kFirstHandle, "+12.345");
    // Values are assigned by handle: this one belongs to no entry and has to vanish without
    // reaching the open device.
    MwlSimPushValue(999, "+1.000");
    Settle();

    EXPECT_EQ(Events, QStringList{QStringLiteral("receive %1 +12.345").arg(id)});
}

TEST_F(AntLinkTest, ValueThatFillsTheBufferIsReadNoFurther)
{
    const int id = AddDevice();
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    ASSERT_TRUE(Ant->OpenDevice(id));
    QString received;
    // Refers to a local of this test, while Ant lives on into the fixture's destructor. Settle
    // below delivers what is queued before that local goes.
    Ant->ReceiveEvent = [&received](int, const QString &text) { received = text; };

    // A text longer than the buffer comes in the library's own storage.
    const std::string overlong(300, '7');
    MwlSimPushValue(kFirstHandle, overlong.c_str());
    Settle();

    // Of the 300 characters pushed, as many as the buffer holds arrive. The test says something
    // only while MwlValueBufferSize is below 300.
    EXPECT_EQ(received, QString(static_cast<qsizetype>(MwlValueBufferSize), u'7'));
}

TEST_F(AntLinkTest, UnansweredRequestComesBackAsNoData)
{
    const TraceCapture trace;
    const int id = AddDevice();
    Configure({id});
    ASSERT_TRUE(Ant->OpenLib(QString(), 1));
    ASSERT_TRUE(Ant->OpenDevice(id));

    MwlSimSetNoAnswer(1);
    // True means that the request went out, not that a value came back; the missing answer is
    // reported later, as a notice.
    ASSERT_TRUE(Ant->RequestMeasurement(id));
    Settle();

    // The text takes the same way as a value, through ReceiveEvent, so a receiver has to recognise
    // it.
    EXPECT_EQ(Events, QStringList{QStringLiteral("receive %1 No Data").arg(id)});
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] ////// MWLMessageNoRequestAnswer //////")));
}

// ---------------------------------------------------------------------------
// The command engine reading ANT values

struct EngineValueCase {
    // What arrives from the device and the text the engine makes of it.
    std::string name;
    const char *pushed; // nullptr: the request goes unanswered
    QString value;
};

class AntEngineTest : public ::testing::TestWithParam<EngineValueCase> {
protected:
    AntEngineTest()
    {
        MwlSimReset();
        // Only the ANT transport is supplied; the engine owns it from here on.
        Engine = std::make_unique<TCommand>(nullptr, std::make_unique<TCommunicationANT>(kSimPath),
                                            nullptr);
        // The engine looks the settings up through these callbacks, by device id, in the fixture's
        // own Settings.
        Engine->RequestAppSettingsDeviceInfo = [this](int id) { return Settings.GetDeviceInfo(id); };
        Engine->RequestAppSettingsProductInfo = [this](int id) {
            return Settings.GetProductInfo(id);
        };
        Engine->RequestSetConnectState = [](int, int) {};
        // Logs id, value and error type in one text. A result of another kind, or none, gives a
        // question mark, so a wrong type shows up in the comparison rather than as a crash.
        Engine->RequestSetMeasuredValue = [this](int id, const TCmdMeasurementInfo &info) {
            const auto *value =
                dynamic_cast<const TMeasuredValueNormal *>(info.MeasuredValue.get());
            Values << QStringLiteral("%1 %2 %3")
                          .arg(QString::number(id), value ? value->Value : QStringLiteral("?"),
                               QString::number(info.ErrorType));
        };
    }
    ~AntEngineTest() override
    {
        // The engine goes first, with the link it owns, while Values, declared after it and used
        // by its callback, still exists.
        Engine.reset();
        MwlSimReset();
    }

    TAppSettings Settings;
    std::unique_ptr<TCommand> Engine;
    QStringList Values;
};

TEST_P(AntEngineTest, ValueOfAnOpenLinkIsParsed)
{
    const ProductInfoPtr product = Settings.ProductInfoList->GetProductInfo(kAntCaliper);
    const int id = Settings.CreateDeviceInfo(*product)->DeviceId;
    // The steps from here to the open link depend on each other: library, entries, stick, open,
    // link up. The assertions on the state in between show which one failed.
    ASSERT_TRUE(Engine->RequestOpenAntLib(QString(), 1));
    Engine->UpdateSettingInfo(Settings);
    MwlSimSetStickCount(1);
    Settle();
    ASSERT_EQ(Engine->GetCnnectStatePort(id), ConnectPresent);
    ASSERT_EQ(Engine->RequestOpenPort(id), 1);
    // Opening the port is followed by the link notice, and after that the engine has to report
    // ConnectOpen.
    MwlSimSetLink(kFirstHandle, 1);
    Settle();
    ASSERT_EQ(Engine->GetCnnectStatePort(id), ConnectOpen);

    // A pushed value needs no request. Without one, the engine has to ask, so that there is a
    // request that can stay unanswered.
    if (GetParam().pushed) {
        MwlSimPushValue(kFirstHandle, GetParam().pushed);
    } else {
        MwlSimSetNoAnswer(1);
        EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    }
    Settle();

    // The last figure is the error type, 0 in the unanswered case too. For "+12.345" from device 1
    // the text is "1 12.345 0".
    EXPECT_EQ(Values, QStringList{QStringLiteral("%1 %2 0").arg(QString::number(id), GetParam().value)});
}

// The plus sign goes, while the minus sign and trailing zeros stay. An unanswered request becomes
// four dashes.
INSTANTIATE_TEST_SUITE_P(Values, AntEngineTest,
                         ::testing::Values(EngineValueCase{"Positive", "+12.345", "12.345"},
                                           EngineValueCase{"Negative", "-0.050", "-0.050"},
                                           EngineValueCase{"NoAnswer", nullptr, "----"}),
                         CaseName());

// ---------------------------------------------------------------------------
// Closing while notices are on their way

TEST_F(AntLinkTest, ClosingWhileNoticesAreOnTheirWayDeliversNothingAndNeverBlocks)
{
    const int id = AddDevice();
    Configure({id});
    // How far the library's thread has got when the library closes differs from round to round, so
    // many rounds are needed to meet the different moments.
    for (int round = 0; round < 300; ++round) {
        ASSERT_TRUE(Ant->OpenLib(QString(), 1)) << "round " << round;
        ASSERT_TRUE(Ant->OpenDevice(id)) << "round " << round;
        // Asked for in each round, because the library is opened anew and the handle need not be
        // the same.
        const int handle = HandleOf(id);
        // Alternates between one stick and two; either one would report the device present if it
        // were delivered.
        MwlSimSetStickCount(1 + round % 2);
        MwlSimSetLink(handle, 1);
        MwlSimPushValue(handle, "+1.000");
        // Every other round the notices are all posted but not yet run;
        // otherwise the library's thread may be delivering while it is freed.
        if (round % 2 == 0)
            MwlSimFlush();

        // Has to discard notices that are already posted to this thread, besides stopping those
        // still in the library's thread.
        Ant->CloseLib();
        // Runs whatever is left in the queue, so that a notice that outlived the close would
        // appear in Events.
        QCoreApplication::sendPostedEvents();

        ASSERT_TRUE(Events.isEmpty()) << "round " << round << ": " << Events.join(u", ").toStdString();
        // The stick count falls back to 0 as well, so the next open starts without a stick.
        ASSERT_EQ(Ant->UsbNum(), 0) << "round " << round;
    }
}

} // namespace
} // namespace davro
