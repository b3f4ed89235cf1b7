// The application manager over fake links, manual tick sources, a prompt
// that records what it is asked and a notice receiver in place of the main
// window: the wiring from a received frame to the store, the state monitor
// and the posted notices, link events from another thread, the hand-over of
// new settings, the state poll per product type, open and close, zero, units,
// tolerance, preset and nominal values, and recording through the real
// recorder into CSV files and keystrokes.

#include "manager/AppManager.h"

#include "CaseName.h"
#include "FakeBleClient.h"
#include "FakeDesktop.h"
#include "FakeLinks.h"
#include "ManualTickSource.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"
#include "engine/CommandClass.h"
#include "engine/MeasurementClass.h"
#include "engine/StateManagerClass.h"
#include "engine/transport/CommunicationBLE.h"
#include "engine/transport/Transport.h"
#include "manager/DeviceConnector.h"
#include "manager/ExcelOutput.h"
#include "manager/ManagerEvents.h"
#include "manager/Paste.h"
#include "manager/ReceptionRecorder.h"
#include "manager/RecordClass.h"
#include "model/AppSettings.h"
#include "model/CipherKey.h"
#include "model/Command.h"
#include "model/DeviceInfo.h"
#include "model/SettingsFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::FakeAnt;
using test::FakeBle;
using test::FakeDesktop;
using test::FakeSerial;
using test::ManualTickSource;
using test::RecordingMsgBox;
using test::SentText;
using test::TraceCapture;

// Catalogue products used below (product id: type, link).
constexpr int kIndicator = 19;        // 3, serial, answers every state query
// The number after each product id is its product type, which decides the poll, zero and unit
// branches tested below. The link after it decides which fake LinkOf returns.
constexpr int kIndicatorType0 = 1;    // 0, serial
constexpr int kTestIndicator = 2;     // 1, serial
constexpr int kSetsDigits = 38;       // 30, serial, resolution set from the settings
constexpr int kDigiWireless = 11;     // 12, serial
constexpr int kLevelAdapter = 8;      // 9, serial level adapter
constexpr int kLevelType13 = 12;      // 13, serial, degrees or mm/M
constexpr int kBleSlantBlock = 28;    // 22, Bluetooth LE
constexpr int kBleTwoAxisAngle = 45;  // 37, Bluetooth LE
constexpr int kAngleType21 = 27;      // 21, serial
constexpr int kAntCaliper = 25;       // 19, ANT
constexpr int kBleTestIndicator = 37; // 29, Bluetooth LE

// ---------------------------------------------------------------------------
// Fakes

// What the main window would receive: the posted notices, in order.
class NoticeReceiver final : public QObject {
public:
    // The fields are copied out of the event because Qt deletes a posted event once it has been
    // delivered. The shared pointer keeps the measurement info alive for checks made later in the
    // test.
    struct Notice {
        int Type = 0;
        int DeviceId = 0;
        std::shared_ptr<const TMeasurementInfo> Info;
    };

    // Takes the event types from WM_NOTICE_RECIEVED_MV to WM_UPDATE_UI_MV, both included, and
    // leaves the rest to QObject.
    bool event(QEvent *event) override
    {
        const int type = event->type();
        if (type < WM_NOTICE_RECIEVED_MV || type > WM_UPDATE_UI_MV)
            return QObject::event(event);
        // The cast is unchecked. It rests on the range test above, so an event type added inside
        // that range must also be a TManagerNoticeEvent.
        const auto &notice = static_cast<const TManagerNoticeEvent &>(*event);
        Notices.push_back({type, notice.DeviceId(), notice.Info()});
        // The callback runs after the notice is stored and gets a reference into Notices. It must
        // not let further notices arrive while it still uses that reference, because push_back may
        // move the elements.
        if (OnNotice)
            OnNotice(Notices.back());
        // Returning true tells Qt that the event was recognised and handled.
        return true;
    }

    // Keeps the order of arrival and drops other devices' notices, so a test can compare the
    // result with an exact sequence.
    std::vector<int> Types(int deviceId) const
    {
        std::vector<int> types;
        for (const Notice &n : Notices) {
            if (n.DeviceId == deviceId)
                types.push_back(n.Type);
        }
        return types;
    }

    std::vector<Notice> Notices;
    std::function<void(const Notice &)> OnNotice;
};

// Gives "?" for a null pointer as well as for a value that is not a TMeasuredValueNormal, since
// dynamic_cast of null yields null. A wrong kind of value then shows up as a failed comparison
// instead of a crash.
QString ValueText(const MeasuredValuePtr &value)
{
    const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(value.get());
    return normal ? normal->Value : QStringLiteral("?");
}

// Reads the command queue without changing it. A command that has already left the queue is not
// seen here, which is why AnythingSentTo also searches what the fakes recorded.
std::vector<int> PendingTypes(const TCommand &command, int deviceId)
{
    std::vector<int> types;
    for (const TSendCommand &entry : command.SendCommands()) {
        if (entry.DeviceId == deviceId)
            types.push_back(entry.CommandType);
    }
    return types;
}

// Runs the main thread's event loop until the condition holds or ten seconds have passed. A plain
// sleep would not do, because work queued on this thread would never run.
bool WaitUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so that a condition met during the last pass counts even if the deadline
    // expired in that same pass.
    return done();
}

// ---------------------------------------------------------------------------
// Fixture: a manager over fake links, with the notices it gives the window.

class AppManagerTest : public ::testing::Test {
protected:
    // The C locale makes "." the decimal separator in typed numbers. A test that needs another
    // locale calls MakeManager again before it adds devices.
    AppManagerTest() { MakeManager(QLocale::c()); }

    // Builds a manager on fresh fakes and may be called again inside a test. The devices of the
    // former manager and the pointers to its fakes are then gone, but the folder, the window, the
    // prompt and the recorded icons and counts stay.
    void MakeManager(const QLocale &userLocale, std::unique_ptr<TTransport> ble = {})
    {
        // The old manager goes first, so that two managers never share the window, the prompt and
        // the folders, and no old callback runs while the pointers below are replaced.
        Manager.reset();
        TAppManagerEnvironment environment;
        auto serial = std::make_unique<FakeSerial>();
        auto ant = std::make_unique<FakeAnt>();
        // The plain pointers are taken before ownership moves into the environment. Afterwards the
        // tests have no other way to reach the fakes.
        Serial = serial.get();
        Ant = ant.get();
        if (!ble) {
            auto fakeBle = std::make_unique<FakeBle>();
            Ble = fakeBle.get();
            ble = std::move(fakeBle);
        } else {
            // With a link passed in by the test there is no fake to inspect, so code that uses Ble
            // must allow for null. BleLink is set in both cases.
            Ble = nullptr;
        }
        BleLink = ble.get();
        environment.Transports = {std::move(serial), std::move(ant), std::move(ble)};
        // The caller owns the source it gets, and the map keeps a plain pointer for advancing it
        // by hand. The count shows that a source was made anew, which comparing pointers could not
        // prove, because a new object may get the old one's address.
        environment.TickSourceFactory = [this](const TTimerKind &kind, TTimerEvent event) {
            auto source = std::make_unique<ManualTickSource>(kind, std::move(event));
            Ticks[std::string(kind.name)] = source.get();
            ++TicksCreated[std::string(kind.name)];
            return source;
        };
        // Both folders lie inside the temporary directory, so a test neither reads nor changes the
        // settings and records of a real installation.
        environment.SettingFolder = Folder.filePath(QStringLiteral("setting"));
        environment.OutputFolder = Folder.filePath(QStringLiteral("output"));
        environment.UserLocale = userLocale;
        // The fixed time makes record texts predictable: 2 January 2024, 03:04:05 appears as
        // "2024-0102,030405" in a CSV line and as "2024-0102-030405" in the file's name.
        environment.Clock = [] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); };
        environment.KeystrokeSession = Desktop.Opener();
        QDir().mkpath(environment.OutputFolder);
        Manager = std::make_unique<TAppManager>(&Window, Folder.filePath(QStringLiteral("tmp")), Prompt,
                                                std::move(environment));
        // The callbacks are set once the manager exists, so anything it reported while being
        // constructed would not be in Icons or RecordCounts.
        Manager->NoticeSetRecordIcon = [this](int id, int status) { Icons.push_back({id, status}); };
        Manager->NoticeRecCnt = [this](int id, int count) { RecordCounts.push_back({id, count}); };
    }

    // Registers devices of these products through the settings dialog's road.
    std::vector<int> AddDevices(std::initializer_list<int> productIds,
                                const std::function<void(TDeviceInfo &)> &setUp = {})
    {
        // The devices are created in a clone and take effect with SetAppSettings below. Devices
        // added earlier are part of the clone and survive a second call.
        const std::shared_ptr<TAppSettings> edited = Manager->AppSettingsClone();
        std::vector<int> ids;
        for (const int productId : productIds) {
            // The catalogue entry is dereferenced unchecked, so the product id must exist in the
            // product list.
            const TDeviceInfoPtr device = edited->CreateDeviceInfo(*edited->ProductInfoList->GetProductInfo(productId));
            // The set-up runs before the hand-over, so the manager's parts are built with these
            // values already in place.
            if (setUp)
                setUp(*device);
            // Ids are returned and not the records, because the records belong to the clone. The
            // live ones must be fetched with RequestAppSettingsDeviceInfo.
            ids.push_back(device->DeviceId);
        }
        Manager->SetAppSettings(nullptr, edited);
        return ids;
    }
    int AddDevice(int productId) { return AddDevices({productId}).front(); }

    TTransport &LinkOf(int deviceId)
    {
        // The product's communication method picks the fake, and anything but ANT and Bluetooth LE
        // counts as serial. The device must be registered, since its product info is dereferenced.
        switch (Manager->RequestAppSettingsProductInfo(deviceId)->ComSetting.Method) {
        case CommAnt: return *Ant;
        case CommBle: return *BleLink;
        default: return *Serial;
        }
    }

    // The device present, opened and answering.
    void Open(int deviceId)
    {
        TTransport &link = LinkOf(deviceId);
        // Presence is reported before the open, in the order a real device would appear and then
        // be opened. A failed ASSERT in this helper leaves the helper but not the calling test.
        link.NoticeConnect(deviceId);
        ASSERT_EQ(Manager->RequestOpenPort(deviceId), 1);
        // The serial fake is open as soon as the request returns. ANT and Bluetooth LE are still
        // ConnectPresent at this point, as the OpenPort cases show, so their link has to report
        // the open state itself.
        if (Manager->GetCnnectStatePort(deviceId) != ConnectOpen)
            link.NoticeState(deviceId, ConnectOpen);
        ASSERT_EQ(Manager->GetCnnectStatePort(deviceId), ConnectOpen);
    }

    // Whether anything went to the instrument: sent at once or waiting its turn.
    bool AnythingSentTo(int deviceId) const
    {
        const auto sentTo = [deviceId](const std::vector<SentText> &sent) {
            return std::any_of(sent.begin(), sent.end(), [deviceId](const SentText &t) { return t.DeviceId == deviceId; });
        };
        // Covers the serial and Bluetooth LE fakes and the queue. Requests made to the ANT fake
        // are not searched here; the ANT zero test looks at Ant->Requests.
        return sentTo(Serial->Sent) || (Ble && sentTo(Ble->Sent)) || !PendingTypes(Manager->Command(), deviceId).empty();
    }

    // The state monitor's own copy of the connection state. It can differ from the engine's
    // GetCnnectStatePort, and the poll test below relies on that difference. An unknown device
    // gives -1.
    int MonitorState(int deviceId) const
    {
        const auto state = Manager->GetDeviceState(deviceId);
        return state ? state->ConnectState : -1;
    }

    // Delivers posted events of every type, but to the window alone. Calls queued for the
    // manager's parts stay queued until FinishQueuedCalls, so a test can look at the state between
    // the two.
    void DeliverNotices() { QCoreApplication::sendPostedEvents(&Window, 0); }
    // Runs the calls the manager's parts queued for later, e.g. the sync of
    // the CSV records of a burst.
    static void FinishQueuedCalls() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    // The directory and its contents are removed when the fixture is destroyed.
    QTemporaryDir Folder;
    RecordingMsgBox Prompt;
    NoticeReceiver Window;
    FakeDesktop Desktop;
    // These pointers do not own the links. The manager does, so they are valid until the next
    // MakeManager.
    FakeSerial *Serial = nullptr;
    FakeAnt *Ant = nullptr;
    FakeBle *Ble = nullptr;
    TTransport *BleLink = nullptr;
    // The latest source of each kind; valid only while its owner keeps it.
    std::map<std::string, ManualTickSource *> Ticks;
    std::map<std::string, int> TicksCreated;
    std::vector<std::pair<int, int>> Icons;
    std::vector<std::pair<int, int>> RecordCounts;
    // Declared last and therefore destroyed first, while the window, the prompt, the maps and the
    // temporary folder that its callbacks and environment refer to still exist.
    std::unique_ptr<TAppManager> Manager;
};

// ---------------------------------------------------------------------------
// Wiring

TEST_F(AppManagerTest, ReceivedFrameReachesStoreStateMonitorAndPostedNotices)
{
    const int id = AddDevice(kIndicator);
    Open(id);
    DeliverNotices();
    // Adding and opening the device may have posted notices of their own. Dropping them leaves
    // those caused by the frame.
    Window.Notices.clear();

    // The stored text loses the plus sign and the carriage return but keeps the leading zeros:
    // "+012.345\r" becomes "012.345".
    Serial->ReceiveEvent(id, QStringLiteral("+012.345\r"));

    // Store and monitor are updated at once; the window hears of it later.
    EXPECT_EQ(ValueText(Manager->RequestMeasureData(id)), QStringLiteral("012.345"));
    EXPECT_EQ(MonitorState(id), ConnectOpen);
    EXPECT_TRUE(Window.Notices.empty());

    DeliverNotices();
    // One frame posts two notices, and the changed value comes before the received one. Recording
    // code must pick one of the two types, or it would write the same reading twice.
    ASSERT_EQ(Window.Types(id), (std::vector<int>{WM_UPDATE_UI_MV, WM_NOTICE_RECIEVED_MV}));
    for (const auto &notice : Window.Notices) {
        ASSERT_TRUE(notice.Info);
        EXPECT_EQ(notice.Info->DeviceId, id);
        EXPECT_EQ(ValueText(notice.Info->MeasuredValue), QStringLiteral("012.345"));
    }
    // The changed notice carries the stored value itself; the received one
    // a copy of the reading, which later frames leave as it is.
    EXPECT_EQ(Window.Notices[0].Info->MeasuredValue, Manager->RequestMeasureData(id));
    EXPECT_NE(Window.Notices[1].Info->MeasuredValue, Manager->RequestMeasureData(id));
}

TEST_F(AppManagerTest, StateAnswersPostTheStateNotices)
{
    const int id = AddDevice(kIndicator);
    Open(id);
    DeliverNotices();
    Window.Notices.clear();

    Manager->RequestSetHoldType(id, HoldOn);
    Manager->RequestSetHoldType(id, HoldOn); // unchanged: no notice
    DeliverNotices();

    // Both notices belong to the first call. If the repeated value were not recognised as
    // unchanged, the sequence would be longer.
    EXPECT_EQ(Window.Types(id), (std::vector<int>{WM_UPDATE_UI_DEVICE_STATE, WM_NOTICE_RECIEVED}));
}

TEST_F(AppManagerTest, LinkEventsFromAnotherThreadReachTheEngineOnTheMainThread)
{
    const int id = AddDevice(kIndicator);
    Open(id);

    std::thread reader([this, id] { Serial->ReceiveEvent(id, QStringLiteral("+001.500\r")); });
    // The join ends the reader before the check, so the unchanged store shows that the event is
    // waiting for the main thread and not that the reader was slow.
    reader.join();
    // Handed over, not yet handled: the store is untouched until the main thread runs.
    EXPECT_EQ(ValueText(Manager->RequestMeasureData(id)), kNoValueText);

    QCoreApplication::processEvents();
    EXPECT_EQ(ValueText(Manager->RequestMeasureData(id)), QStringLiteral("001.500"));
}

TEST_F(AppManagerTest, BluetoothMessagesReachThePrompt)
{
    auto factory = std::make_shared<test::FakeBleClientFactory>();
    // The real Bluetooth LE transport runs here over a fake client factory. With the adapter
    // missing, the scan request must end in exactly one message to the user.
    factory->Adapter = BleAdapterState::Missing;
    MakeManager(QLocale::c(), std::make_unique<TCommunicationBLE>(factory));

    Manager->GetScanBLEDevice(29);

    EXPECT_EQ(Prompt.Calls.size(), 1u);
}

TEST_F(AppManagerTest, VanishedDeviceReachesTheWindowNotice)
{
    const int id = AddDevice(kIndicator);
    Open(id);
    std::vector<int> lost;
    // The connection is lost without a close request. That is told to the window through this
    // callback once, and the monitor's state goes to absent as well.
    Manager->NoticeIregalDisConnectPort = [&lost](int deviceId) { lost.push_back(deviceId); };

    Serial->NoticeDisconnect(id);

    EXPECT_EQ(lost, std::vector<int>{id});
    EXPECT_EQ(MonitorState(id), ConnectAbsent);
}

// ---------------------------------------------------------------------------
// Settings hand-over

TEST_F(AppManagerTest, HandOverRebuildsEveryPartOnTheLiveSettings)
{
    // The edited settings stay alive after the hand-over, so that the live records can be compared
    // with them by address.
    const std::shared_ptr<TAppSettings> edited = Manager->AppSettingsClone();
    const int id = edited->CreateDeviceInfo(*edited->ProductInfoList->GetProductInfo(kIndicator))->DeviceId;
    Manager->SetAppSettings(nullptr, edited);

    const TDeviceInfoPtr live = Manager->RequestAppSettingsDeviceInfo(id);
    ASSERT_TRUE(live);
    EXPECT_NE(live, edited->GetDeviceInfo(id)) << "the live settings hold their own copy";
    EXPECT_NE(Manager->GetDeviceState(id), nullptr);
    EXPECT_NE(Manager->RequestMeasureData(id), nullptr);
    ASSERT_NE(Manager->Records().RecordSetting.GetDeviceInfo(id), nullptr);
    ASSERT_NE(Manager->ExcelOutput().GetDeviceInfo(id), nullptr);
    // Updates holds the device lists given to the serial link, the latest at the back. The two
    // assertions guard the front() calls below, which are undefined on an empty list.
    ASSERT_FALSE(Serial->Updates.empty());
    ASSERT_EQ(Serial->Updates.back().size(), 1u);

    // Every part holds the live device records, not the dialog's.
    EXPECT_EQ(Serial->Updates.back().front().DeviceInfo, live);
    EXPECT_EQ(Manager->Records().RecordSetting.GetDeviceInfo(id)->Settings, live);
    EXPECT_EQ(Manager->ExcelOutput().GetDeviceInfo(id)->Settings, live);

    // What the program changes in the live settings is what the parts see.
    const QString dialogName = edited->GetDeviceInfo(id)->Name;
    // The name is changed through the manager. The serial link sees it because it shares the live
    // record, while the edited copy keeps its former name.
    Manager->SetDeviceName(id, QStringLiteral("Bore 1"));
    EXPECT_EQ(Manager->GetDeviceName(id), QStringLiteral("Bore 1"));
    EXPECT_EQ(Serial->Updates.back().front().DeviceInfo->Name, QStringLiteral("Bore 1"));
    EXPECT_EQ(edited->GetDeviceInfo(id)->Name, dialogName);
}

TEST_F(AppManagerTest, HandOverWithoutSettingsChangesNothing)
{
    const int id = AddDevice(kIndicator);
    TraceCapture trace;

    // A null hand-over must keep the present devices and leave a trace line, not clear the
    // settings.
    Manager->SetAppSettings(nullptr, nullptr);

    EXPECT_NE(Manager->RequestAppSettingsDeviceInfo(id), nullptr);
    EXPECT_FALSE(trace.Lines().isEmpty());
}

TEST_F(AppManagerTest, SettingsImportRebuildsThePartsWhateverItsOutcome)
{
    // These settings are independent of the manager's, which has no device yet. The language and
    // the device found below can therefore come from the file alone.
    TAppSettings stored;
    stored.Language = LanguageEN;
    const int id = stored.CreateDeviceInfo(*stored.ProductInfoList->GetProductInfo(kIndicator))->DeviceId;
    const QString path = Folder.filePath(QStringLiteral("Setting.json"));
    ASSERT_EQ(stored.fileExport(path, 0), TFileExportResult::Written);

    EXPECT_EQ(Manager->RequestSettingImportLanguage(nullptr, path), LanguageEN);
    Manager->RequestSettingImport(nullptr, path);
    ASSERT_EQ(Manager->GetDeviceNum(), 1);
    EXPECT_NE(Manager->GetDeviceState(id), nullptr);
    // After the import the link must hold the new live record. One kept from before would no
    // longer follow changes to the settings.
    EXPECT_EQ(Serial->Updates.back().front().DeviceInfo, Manager->RequestAppSettingsDeviceInfo(id));

    // A broken file leaves the live settings, and the parts are rebuilt on them.
    QFile broken(Folder.filePath(QStringLiteral("Broken.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    // The hold state serves as a marker. A state monitor that was merely left alone would still
    // report HoldOn after the failed import, whereas a rebuilt one starts again at HoldNoReport.
    Manager->StateManager().SetHoldType(id, HoldOn);
    Manager->RequestSettingImport(nullptr, broken.fileName());
    EXPECT_EQ(Manager->GetDeviceNum(), 1);
    ASSERT_NE(Manager->GetDeviceState(id), nullptr);
    EXPECT_EQ(Manager->GetDeviceState(id)->HoldType, HoldNoReport) << "the state was rebuilt";
}

// The proxy password of a whole settings file goes through the key file of
// the manager's settings folder, not through the one beside the executable.
TEST_F(AppManagerTest, SettingsFilesUseTheKeyOfTheSettingsFolder)
{
    const QString settingFolder = Folder.filePath(QStringLiteral("setting"));
    // Loaded separately from the folder the manager was given. The test and the manager can read
    // each other's files only if both use this key.
    const std::optional<TCipherKey> key = TCipherKeyFile(settingFolder).Load();
    ASSERT_TRUE(key);
    TAppSettings stored;
    stored.ProxyAppSetting->AuthPass = QStringLiteral("proxy secret");
    const QString path = QDir(settingFolder).filePath(QStringLiteral("Setting.json"));
    ASSERT_TRUE(WriteSettingsFile(stored, path, key));

    Manager->RequestSettingImport(nullptr, path);
    EXPECT_EQ(Manager->GetProxyAppSetting()->AuthPass.toStdString(), "proxy secret");

    // The way back is checked too: what the manager exports, here outside the settings folder,
    // must be readable with the same key.
    const QString exported = Folder.filePath(QStringLiteral("Exported.json"));
    Manager->RequestSettingExport(exported, SettingFileAll);
    TAppSettings readBack;
    ASSERT_TRUE(ReadSettingsFile(readBack, exported, key));
    EXPECT_EQ(readBack.ProxyAppSetting->AuthPass.toStdString(), "proxy secret");
}

TEST_F(AppManagerTest, DeviceListLookupsByPosition)
{
    // The argument is a position in the device list, not a device id. With no devices even
    // position 0 gives null.
    EXPECT_EQ(Manager->GetDeviceInfo(0), nullptr);
    Manager->RecordTimerStopAll(); // no devices: nothing to do

    const std::vector<int> ids = AddDevices({kIndicator, kTestIndicator});

    EXPECT_EQ(Manager->GetDeviceNum(), 2);
    ASSERT_NE(Manager->GetDeviceInfo(0), nullptr);
    EXPECT_EQ(Manager->GetDeviceInfo(0)->DeviceId, ids[0]);
    // The count is the first position past the end: with two devices, 0 and 1 are valid and 2
    // gives null. A negative position gives null as well.
    EXPECT_EQ(Manager->GetDeviceInfo(Manager->GetDeviceNum()), nullptr);
    EXPECT_EQ(Manager->GetDeviceInfo(-1), nullptr);
    EXPECT_EQ(Manager->GetDeviceName(99), QString());
}

// ---------------------------------------------------------------------------
// The state poll

struct PollCase {
    std::string name;
    int productId;
    // Chooses the call: true polls with RequestDeviceStateAll, false with RequestDeviceState. For
    // the indicator the two differ in the battery query alone.
    bool withBattery;
    std::vector<int> expected; // command types queued, in sending order
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base next to the one AppManagerTest already has.
class StatePoll : public AppManagerTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(StatePoll, OpenDeviceGetsTheQueriesOfItsProductType)
{
    const PollCase &c = GetParam();
    const int id = AddDevice(c.productId);
    Open(id);
    // Opening must not leave commands behind, or they would be mixed with the poll's queries in
    // the comparison below.
    ASSERT_TRUE(PendingTypes(Manager->Command(), id).empty());

    if (c.withBattery)
        Manager->RequestDeviceStateAll(id);
    else
        Manager->RequestDeviceState(id);

    // The tick sources are manual and none is advanced here, so the queue still holds the whole
    // poll. Comparing the vectors checks the order as well as the content.
    EXPECT_EQ(PendingTypes(Manager->Command(), id), c.expected);
}

// The indicator rows show a full and a short poll. The further rows show products that get fewer
// queries, a command that sets the resolution instead of asking for it, or no query at all even
// though the device is open.
INSTANTIATE_TEST_SUITE_P(
    ProductTypes, StatePoll,
    ::testing::Values(
        PollCase{"IndicatorFull", kIndicator, true,
                 {CmdBattery, CmdGetHold, CmdGetMode, CmdGetRef, CmdGetReso, CmdGetCha, CmdGetMul}},
        PollCase{"IndicatorShort", kIndicator, false,
                 {CmdGetHold, CmdGetMode, CmdGetRef, CmdGetReso, CmdGetCha, CmdGetMul}},
        // Its command table has no hold, reference or coefficient query.
        PollCase{"SetsResolutionFromItsDigits", kSetsDigits, true, {CmdBattery, CmdGetMode, CmdSetReso, CmdGetCha}},
        PollCase{"WirelessReceiverOnlyInformation", kDigiWireless, true, {CmdInfoDigiWireless}},
        PollCase{"LevelAdapterNone", kLevelAdapter, true, {}},
        PollCase{"LevelType13None", kLevelType13, true, {}},
        PollCase{"BleSlantBlockNone", kBleSlantBlock, true, {}},
        PollCase{"BleTwoAxisAngleNone", kBleTwoAxisAngle, true, {}}),
    CaseName());

TEST_F(AppManagerTest, PollSetsTheResolutionToTheDevicesDigits)
{
    const std::vector<int> ids = AddDevices({kSetsDigits, kSetsDigits});
    // The digits are changed in the live settings without a new hand-over, so the poll has to read
    // them at the moment it runs.
    Manager->RequestAppSettingsDeviceInfo(ids[0])->Measurement->Device->Digits = Reso0_001;
    Manager->RequestAppSettingsDeviceInfo(ids[1])->Measurement->Device->Digits = Reso0_01;
    QStringList texts;
    for (const int id : ids) {
        Open(id);
        Manager->RequestDeviceState(id);
        for (const TSendCommand &entry : Manager->Command().SendCommands()) {
            if (entry.DeviceId == id && entry.CommandType == CmdSetReso)
                texts << entry.CommandString;
        }
    }
    // Each device must have queued exactly one such command. The assertion also guards the two
    // index accesses below.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_NE(texts[0], texts[1]);
}

TEST_F(AppManagerTest, PollRunsFromTheMonitorTick)
{
    // A device recording to CSV on an interval is not polled; one for the spreadsheet is.
    const int id = AddDevices({kIndicator}, [](TDeviceInfo &d) {
        // Set before the hand-over, so the manager already knows the record type when monitoring
        // starts.
        d.Measurement->Device->RecordFileType = RecordToSpreadsheet;
    }).front();
    Open(id);
    Manager->StartDeviceMonitoring();
    // Checked first because operator[] on a missing name would insert a null pointer, which the
    // advance below would then dereference.
    ASSERT_TRUE(Ticks.count("TStateManagerThread"));
    ASSERT_TRUE(Ticks.count("TCommandClassThread"));

    // The poll is set off by advancing the source by hand. No command was requested directly, so
    // anything in the queue afterwards comes from the monitor's tick.
    Ticks["TStateManagerThread"]->advance(10000);

    EXPECT_FALSE(PendingTypes(Manager->Command(), id).empty());
    // Stopping drops the monitor's tick source: starting again makes a new one.
    const int created = TicksCreated["TStateManagerThread"];
    // Stopping may destroy the source, so the pointer in Ticks must not be used after this. The
    // test reads the creation count instead.
    Manager->StopDeviceMonitoring();
    Manager->StartDeviceMonitoring();
    EXPECT_EQ(TicksCreated["TStateManagerThread"], created + 1);
}

TEST_F(AppManagerTest, PollCopiesAbsentAndPresentStatesAndLeavesAnError)
{
    const std::vector<int> ids = AddDevices({kIndicator, kIndicator, kIndicator});
    const int absent = ids[0];
    const int present = ids[1];
    const int failing = ids[2];
    // Three situations are set up: the first device was never seen, the second is present but not
    // opened, and the third was opened and then failed.
    Serial->NoticeConnect(present);
    Open(failing);
    Serial->NoticeState(failing, ConnectError);
    ASSERT_EQ(Manager->GetCnnectStatePort(failing), ConnectError);
    // Every monitor state is forced to open, so each difference found below was made by the poll.
    for (const int id : ids)
        Manager->StateManager().SetConnectState(id, ConnectOpen);

    for (const int id : ids)
        Manager->RequestDeviceStateAll(id);

    EXPECT_EQ(MonitorState(absent), ConnectAbsent);
    EXPECT_EQ(MonitorState(present), ConnectPresent);
    // An error of the link is not copied, so the monitor still shows the open state set above. The
    // device gets no queries either, because its port is not open.
    EXPECT_EQ(MonitorState(failing), ConnectOpen);
    EXPECT_TRUE(PendingTypes(Manager->Command(), failing).empty());
}

// ---------------------------------------------------------------------------
// Open and close

struct OpenCase {
    std::string name;
    int productId;
    bool linkOpens;
    int expectedResult;
    // A request can succeed before the link is up, so result 1 goes with ConnectOpen for serial
    // but with ConnectPresent for ANT and Bluetooth LE.
    int expectedState; // of the state monitor right after the open
};

class OpenPort : public AppManagerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenPort, StateAfterOpenFollowsTheLink)
{
    const OpenCase &c = GetParam();
    const int id = AddDevice(c.productId);
    // Only the serial fake takes this setting. The ANT and Bluetooth LE rows therefore have
    // linkOpens true and rely on their fakes' normal behaviour.
    Serial->OpenResult = c.linkOpens;
    LinkOf(id).NoticeConnect(id);

    EXPECT_EQ(Manager->RequestOpenPort(id), c.expectedResult);
    EXPECT_EQ(MonitorState(id), c.expectedState);
}

// The refused serial port ends as absent although the device was reported present just before, so
// a failed open overrides the earlier presence.
INSTANTIATE_TEST_SUITE_P(
    Links, OpenPort,
    ::testing::Values(OpenCase{"SerialOpensAtOnce", kIndicator, true, 1, ConnectOpen},
                      OpenCase{"SerialRefused", kIndicator, false, 0, ConnectAbsent},
                      OpenCase{"AntWaitsForItsLink", kAntCaliper, true, 1, ConnectPresent},
                      OpenCase{"BleWaitsForItsLink", kBleTestIndicator, true, 1, ConnectPresent}),
    CaseName());

TEST_F(AppManagerTest, CloseLeavesTheDevicePresentOrAsTheEngineReported)
{
    const std::vector<int> ids = AddDevices({kIndicator, kIndicator});
    Open(ids[0]);
    Open(ids[1]);

    EXPECT_EQ(Manager->RequestClosePort(ids[0]), 1);
    // A normal close returns 1 and leaves the device present, ready to be opened again.
    EXPECT_EQ(MonitorState(ids[0]), ConnectPresent);

    // When the link cannot close, the call returns 0 and the device counts as absent, so neither
    // device has an open port in the last check.
    Serial->CloseResult = false;
    EXPECT_EQ(Manager->RequestClosePort(ids[1]), 0);
    EXPECT_EQ(MonitorState(ids[1]), ConnectAbsent);
    EXPECT_FALSE(Manager->CheckCnnectPort());
}

TEST_F(AppManagerTest, CheckConnectPortSeesAnOpenDevice)
{
    const std::vector<int> ids = AddDevices({kIndicator, kIndicator});
    // A device that is present but not opened must not count as connected.
    Serial->NoticeConnect(ids[0]);
    EXPECT_FALSE(Manager->CheckCnnectPort());
    Open(ids[1]);
    EXPECT_TRUE(Manager->CheckCnnectPort());
}

// ---------------------------------------------------------------------------
// Zero, units and resolution

TEST_F(AppManagerTest, SoftwareZeroOnASerialDevice)
{
    const int id = AddDevice(kIndicator);
    Open(id);
    Serial->ReceiveEvent(id, QStringLiteral("+001.250\r"));

    Manager->SetMesValueZero(id);

    const auto *stored = dynamic_cast<const TMeasuredValueNormal *>(Manager->RequestMeasureData(id).get());
    ASSERT_NE(stored, nullptr);
    // The offset is the current reading in its stored form, so "+001.250\r" gives "001.250" with
    // the leading zeros kept.
    EXPECT_EQ(stored->Offset, QStringLiteral("001.250"));
}

TEST_F(AppManagerTest, AntZeroClearsTheSoftwareZeroOnlyWhenTheInstrumentZeroed)
{
    const int id = AddDevice(kAntCaliper);
    Open(id);
    Ant->ReceiveEvent(id, QStringLiteral("1.25"));
    // A software offset is set first, so that there is something to clear. The assertion on it
    // below makes sure that the later "0" is a real change.
    Manager->Measurement().SetOffset(id);
    const auto offset = [this, id] {
        // Reads the store anew at each call. The cast to a reference throws if the stored value is
        // of another kind, so a wrong kind fails the test.
        return dynamic_cast<const TMeasuredValueNormal &>(*Manager->RequestMeasureData(id)).Offset;
    };
    const QString before = offset();
    ASSERT_NE(before, QStringLiteral("0"));
    Ant->Requests.clear();

    // The instrument refuses first and accepts afterwards. Clearing the offset in the refused case
    // would change the shown value although the instrument still counts from its old zero.
    Ant->RequestResult = false;
    Manager->SetMesValueZero(id);
    EXPECT_EQ(offset(), before) << "a refused zero leaves the software offset";

    Ant->RequestResult = true;
    Manager->SetMesValueZero(id);
    EXPECT_EQ(offset(), QStringLiteral("0"));
    const SentText reset{id, QStringLiteral("reset")};
    // Both calls asked the instrument, the refused one included, and each asked once.
    EXPECT_EQ(Ant->Requests, (std::vector<SentText>{reset, reset}));
}

TEST_F(AppManagerTest, BleZeroOnlySendsTheCommand)
{
    const int id = AddDevice(kBleSlantBlock);
    Open(id);
    Ble->ReceiveEvent(id, QStringLiteral("D;10004;+12.34;-0.56\r"));
    // Traffic from the opening is dropped, so what AnythingSentTo finds below was caused by the
    // zero request or is still in the queue.
    Ble->Sent.clear();
    const MeasuredValuePtr stored = Manager->RequestMeasureData(id);
    const QString offsetBefore = dynamic_cast<const TMeasuredValueNormal &>(*stored).Offset;

    Manager->SetMesValueZero(id);

    // For this link the zero is left to the instrument. The offset in the store must stay the
    // same, or the zero would be applied twice.
    EXPECT_EQ(dynamic_cast<const TMeasuredValueNormal &>(*stored).Offset, offsetBefore);
    EXPECT_TRUE(AnythingSentTo(id));
}

TEST_F(AppManagerTest, ZeroResetResultsReachTheCaller)
{
    const std::vector<int> ids = AddDevices({kLevelType13, kIndicator});
    Open(ids[0]);
    // The first device is open but its product has no such command, while the second has never
    // been opened. The two failures must stay distinguishable for the caller.
    EXPECT_EQ(Manager->SendCmdZeroReset(ids[0]), CommandNotDefined);
    EXPECT_EQ(Manager->SendCmdZeroReset(ids[1]), CommandPortNotOpen);
}

struct UnitCase {
    std::string name;
    int productId;
    QString requested;
    QString expected; // empty: the units stay as they were
};

class UnitSwitch : public AppManagerTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitSwitch, OnlyUnitSwitchingProductsChangeUnits)
{
    const UnitCase &c = GetParam();
    const int id = AddDevice(c.productId);
    // The units are read before the switch, because an empty expectation means that this same text
    // must come back. No device is opened, so the change does not depend on a connection.
    const QString before = Manager->RequestMeasureData(id)->Units;

    Manager->UnitSwitching(id, c.requested);

    EXPECT_EQ(Manager->RequestMeasureData(id)->Units, c.expected.isEmpty() ? before : c.expected);
}

// The comparison with "DEG" is exact: lower-case "deg" already counts as other text and selects
// "mm/M".
INSTANTIATE_TEST_SUITE_P(
    Products, UnitSwitch,
    ::testing::Values(UnitCase{"LevelToDegrees", kLevelType13, "DEG", "DEG"},
                      UnitCase{"LevelAnyOtherTextIsPerMill", kLevelType13, "deg", "mm/M"},
                      UnitCase{"AngleType21ToPerMill", kAngleType21, "mm/M", "mm/M"},
                      UnitCase{"IndicatorKeepsItsUnits", kIndicator, "DEG", ""}),
    CaseName());

TEST_F(AppManagerTest, ConvertMeasuredValueByProductType)
{
    const std::vector<int> ids = AddDevices({kLevelType13, kAngleType21, kIndicator});
    const TMeasurement &store = Manager->Measurement();

    // The expected texts come from the store's own converters, so this test checks which converter
    // a product type uses and not the arithmetic.
    EXPECT_EQ(Manager->ConvertMeasuredValue(ids[0], "1.000", "DEG"), store.ConvertValue("1.000", "DEG"));
    EXPECT_EQ(Manager->ConvertMeasuredValue(ids[1], "1.000", "DEG"), store.ConvertValuePerMill("1.000", "DEG"));
    EXPECT_EQ(Manager->ConvertMeasuredValue(ids[2], "1.000", "DEG"), QStringLiteral("1.000"));
    // Makes sure that the conversion changes this input. If it did not, a converted value and an
    // untouched one would look alike.
    EXPECT_NE(store.ConvertValue("1.000", "DEG"), QStringLiteral("1.000"));
}

TEST_F(AppManagerTest, ResolutionIsKeptLocallyWhenTheInstrumentCannotOrForTenths)
{
    const std::vector<int> ids = AddDevices({kIndicator, kLevelType13});
    Open(ids[0]);
    Open(ids[1]);
    const auto reso = [this](int id) { return Manager->GetDeviceState(id)->ResoType; };

    // No answer from the instrument is simulated, so the new resolution can only have been set by
    // the call itself.
    Manager->SendCmdResolution(ids[0], Reso0_1);
    EXPECT_EQ(reso(ids[0]), Reso0_1);

    Manager->SendCmdResolution(ids[1], Reso0_001);
    EXPECT_EQ(reso(ids[1]), Reso0_001) << "no resolution command: kept here";
}

TEST_F(AppManagerTest, ChangedReferenceAsksForPresetAndLimits)
{
    const int id = AddDevice(kIndicator);
    Open(id);

    // The current reference is read from the state instead of being assumed, so this request is
    // certain to be a repetition.
    Manager->RequestSetReferenceType(id, Manager->GetDeviceState(id)->RefType);
    EXPECT_TRUE(PendingTypes(Manager->Command(), id).empty()) << "the same reference again";

    Manager->RequestSetReferenceType(id, Ref1);
    // A real change queues both queries, the preset before the limits, and the state takes the new
    // reference without waiting for an answer.
    EXPECT_EQ(PendingTypes(Manager->Command(), id), (std::vector<int>{CmdGetPreset, CmdGetTolerance}));
    EXPECT_EQ(Manager->GetDeviceState(id)->RefType, Ref1);

    Manager->RequestSetReferenceType(99, Ref1); // unknown device: nothing
}

// ---------------------------------------------------------------------------
// Tolerance, preset and nominal values

TEST_F(AppManagerTest, ToleranceIsSentOnlyToProductsThatTakeItAndAlwaysStored)
{
    // German numbers use a decimal comma. The manager has to be rebuilt before devices are added,
    // because rebuilding discards those already registered.
    MakeManager(QLocale(QLocale::German, QLocale::Germany));
    const std::vector<int> ids = AddDevices({kIndicatorType0, kIndicator});
    for (const int id : ids)
        Open(id);

    for (const int id : ids)
        Manager->SendCmdSetTolerance(id, QStringLiteral("-0,25"), QStringLiteral("0,5"));

    // Product type 0 gets no command although its port is open, whereas type 3 gets exactly one.
    // The loop below expects the same stored values for both.
    EXPECT_FALSE(AnythingSentTo(ids[0]));
    EXPECT_EQ(PendingTypes(Manager->Command(), ids[1]), std::vector<int>{CmdSetTolerance});
    for (const int id : ids) {
        const TToleranceSettings &tol = *Manager->RequestAppSettingsDeviceInfo(id)->Measurement->Tol;
        // The typed text is kept in two forms: "-0,25" becomes the number -0.25 in the settings
        // and stays as typed in the device state.
        EXPECT_DOUBLE_EQ(tol.LowerLimit, -0.25);
        EXPECT_DOUBLE_EQ(tol.UpperLimit, 0.5);
        EXPECT_EQ(Manager->GetDeviceState(id)->tolerance.LowerLimit, QStringLiteral("-0,25"));
        EXPECT_EQ(Manager->GetDeviceState(id)->tolerance.UpperLimit, QStringLiteral("0,5"));
    }
}

TEST_F(AppManagerTest, NumberThatIsNoneIsNotStored)
{
    const int id = AddDevice(kIndicatorType0);
    // A reference into the live settings, so the checks at the end see any change the calls made.
    // The state below is copied instead, to keep its earlier texts for comparison.
    const TToleranceSettings &tol = *Manager->RequestAppSettingsDeviceInfo(id)->Measurement->Tol;
    const double lower = tol.LowerLimit;
    const double preset = tol.PresetValue;
    const TToleranceInfo stateBefore = Manager->GetDeviceState(id)->tolerance;
    TraceCapture trace;

    // One bad number rejects the pair: the upper limit "1" is valid, yet it must not reach the
    // device state.
    Manager->SendCmdSetTolerance(id, QStringLiteral("abc"), QStringLiteral("1"));
    Manager->SendCmdSetPreset(id, QString());

    EXPECT_DOUBLE_EQ(tol.LowerLimit, lower);
    EXPECT_DOUBLE_EQ(tol.PresetValue, preset);
    EXPECT_EQ(Manager->GetDeviceState(id)->tolerance.UpperLimit, stateBefore.UpperLimit);
    EXPECT_EQ(Manager->GetDeviceState(id)->tolerance.Preset, stateBefore.Preset);
    // Each of the two refused calls leaves one trace line, so the refusal is not silent.
    EXPECT_EQ(trace.Lines().size(), 2);
}

TEST_F(AppManagerTest, PresetAndNominalAreStored)
{
    const std::vector<int> ids = AddDevices({kIndicatorType0, kTestIndicator});
    for (const int id : ids)
        Open(id);

    for (const int id : ids) {
        Manager->SendCmdSetPreset(id, QStringLiteral("1.5"));
        Manager->SendCmdSetTolStandard(id, QStringLiteral("10.25"));
    }

    // As with the limits, type 0 is sent nothing for either value, while type 1 is. The stored
    // results must not depend on that.
    EXPECT_FALSE(AnythingSentTo(ids[0]));
    EXPECT_TRUE(AnythingSentTo(ids[1]));
    for (const int id : ids) {
        const TToleranceSettings &tol = *Manager->RequestAppSettingsDeviceInfo(id)->Measurement->Tol;
        EXPECT_DOUBLE_EQ(tol.PresetValue, 1.5);
        EXPECT_DOUBLE_EQ(tol.BaselineValue, 10.25);
        EXPECT_EQ(Manager->GetDeviceState(id)->tolerance.Preset, QStringLiteral("1.5"));
        EXPECT_EQ(Manager->GetDeviceState(id)->tolerance.BaseLineVal, QStringLiteral("10.25"));
    }
    // Unknown devices: nothing stored, nothing raised.
    Manager->SendCmdSetTolerance(99, QStringLiteral("1"), QStringLiteral("2"));
    Manager->SendCmdSetPreset(99, QStringLiteral("1"));
    Manager->SendCmdSetTolStandard(99, QStringLiteral("1"));
}

TEST_F(AppManagerTest, RecordFileTypeSetsTheRealTimePoll)
{
    const int id = AddDevice(kIndicator);
    const TDeviceInfoPtr device = Manager->RequestAppSettingsDeviceInfo(id);
    // The two outputs get different methods, so the result shows which one was consulted. For CSV
    // it is the instrument's send button, which turns real-time mode off; for the spreadsheet it
    // is the interval, which turns it on.
    device->OutPut->Csv->OutputType = OutputOnInstrumentSend;
    device->OutPut->Excel->OutputType = OutputOnInterval;

    Manager->UpdateRecordFileType(id, RecordToCsv);
    EXPECT_FALSE(Manager->Measurement().GetRealTime(id));
    EXPECT_FALSE(Manager->CheckAvailTimeOut(id));
    EXPECT_EQ(Manager->GetDeviceState(id)->tolerance.FileType, RecordToCsv);

    Manager->UpdateRecordFileType(id, RecordToSpreadsheet);
    EXPECT_EQ(device->Measurement->Device->RecordFileType, RecordToSpreadsheet);
    EXPECT_TRUE(Manager->Measurement().GetRealTime(id));
    EXPECT_TRUE(Manager->CheckAvailTimeOut(id));
    // A device that is not registered gives true, the same answer as a device in real-time mode.
    EXPECT_TRUE(Manager->CheckAvailTimeOut(99));
}

// ---------------------------------------------------------------------------
// Recording

// Records each received value the way the main window does for a device
// whose output method is the instrument's send button.
class SendButtonRecording : public AppManagerTest {
protected:
    void RecordOnReception(int recordFileType)
    {
        Window.OnNotice = [this, recordFileType](const NoticeReceiver::Notice &notice) {
            // The same frame also posts a changed-value notice. Without this test the reading
            // would be recorded twice.
            if (notice.Type != WM_NOTICE_RECIEVED_MV)
                return;
            const auto state = Manager->GetDeviceState(notice.DeviceId);
            // The value is taken from the notice and not from the store, which a later frame may
            // already have overwritten. RequestMeasureDataEx prepares it for the resolution in the
            // device's state.
            Manager->RecordWriteOnce(notice.DeviceId,
                                     Manager->RequestMeasureDataEx(*notice.Info->MeasuredValue, state->ResoType),
                                     recordFileType, false, false);
        };
    }
};

TEST_F(SendButtonRecording, EachReceivedValueBecomesACsvLine)
{
    const int id = AddDevice(kIndicator);
    const TDeviceInfoPtr device = Manager->RequestAppSettingsDeviceInfo(id);
    device->OutPut->Csv->OutputType = OutputOnInstrumentSend;
    // Called after the output type is set, because it derives the real-time mode from the output
    // method of the chosen file type.
    Manager->UpdateRecordFileType(id, RecordToCsv);
    const QString output = Folder.filePath(QStringLiteral("output"));
    // The name given here does not last: the recorder replaces it with one built from the device
    // id and the record time, as checked below.
    Manager->RecordSetCsvFilePath(id, QDir(output).filePath(QStringLiteral("new.csv")));
    RecordOnReception(RecordToCsv);
    Open(id);

    Serial->ReceiveEvent(id, QStringLiteral("+012.345\r"));
    DeliverNotices();
    Serial->ReceiveEvent(id, QStringLiteral("-000.004\r"));
    DeliverNotices();
    // The icons and the synced lines come from calls queued by the recorder, which delivering the
    // window's notices does not run.
    FinishQueuedCalls();

    // The file carries the time of its last record, in the live settings too.
    const QString expectedPath = QDir(output).filePath(QStringLiteral("%1-2024-0102-030405.csv").arg(id));
    EXPECT_EQ(Manager->RecordGetCsvFilePath(id), expectedPath);
    EXPECT_EQ(device->OutPut->Csv->OutputFilePath, expectedPath);
    QFile file(expectedPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The record drops the padding zeros and adds the units: "012.345" becomes "12.345mm" and
    // "-000.004" becomes "-0.004mm".
    EXPECT_EQ(file.readAll(), QByteArray("12.345mm,2024-0102,030405\r\n-0.004mm,2024-0102,030405\r\n"));
    EXPECT_EQ(Icons, (std::vector<std::pair<int, int>>{{id, RecordIconWritten}, {id, RecordIconWritten}}));
    // The count is reported as a running total, so the last entry after two records is 2.
    EXPECT_EQ(RecordCounts.back(), std::make_pair(id, 2));
}

TEST_F(SendButtonRecording, InstrumentIsToldTheRecordWasTaken)
{
    const int id = AddDevices({kLevelAdapter}, [](TDeviceInfo &d) {
        d.OutPut->Csv->OutputType = OutputOnInstrumentSend;
    }).front();
    Manager->RecordSetCsvFilePath(id, Folder.filePath(QStringLiteral("output/new.csv")));
    Open(id);
    // Removes what the opening sent, so that the check at the end is about the record alone.
    Serial->Sent.clear();

    Manager->RecordWriteOnce(id, Manager->RequestMeasureDataEx(id, Reso0_01), RecordToCsv, false, false);
    FinishQueuedCalls();

    EXPECT_EQ(Icons, (std::vector<std::pair<int, int>>{{id, RecordIconWritten}}));
    EXPECT_TRUE(AnythingSentTo(id)) << "the answer-back";
}

// Frames that arrive in one read are stored one after the other before any
// notice is handled: each received notice still records its own reading,
// and the records show their icons only once their lines are on the disk.
TEST_F(SendButtonRecording, ABurstOfFramesRecordsEachReadingOnceTheLinesAreSynced)
{
    const int id = AddDevice(kIndicator);
    const TDeviceInfoPtr device = Manager->RequestAppSettingsDeviceInfo(id);
    device->OutPut->Csv->OutputType = OutputOnInstrumentSend;
    Manager->UpdateRecordFileType(id, RecordToCsv);
    Manager->RecordSetCsvFilePath(id, Folder.filePath(QStringLiteral("output/new.csv")));
    TReceptionRecorder recorder(*Manager);
    Window.OnNotice = [&recorder](const NoticeReceiver::Notice &notice) {
        if (notice.Type == WM_NOTICE_RECIEVED_MV)
            recorder.DataRecievedRecord(*notice.Info);
    };
    Open(id);

    // All four frames are in the store before the first notice is handled, and by then it holds
    // only the last value. Four correct lines therefore prove that the readings came from the
    // notices. The repeated "+001.000" must give two lines, since equal readings are separate
    // records.
    for (const QString &frame : {QStringLiteral("+012.345\r"), QStringLiteral("-000.004\r"),
                                 QStringLiteral("+001.000\r"), QStringLiteral("+001.000\r")})
        Serial->ReceiveEvent(id, frame);
    DeliverNotices();
    EXPECT_TRUE(Icons.empty()) << "no record is reported before its line is synced";

    FinishQueuedCalls();
    QFile file(Manager->RecordGetCsvFilePath(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("12.345mm,2024-0102,030405\r\n-0.004mm,2024-0102,030405\r\n"
                                         "1.000mm,2024-0102,030405\r\n1.000mm,2024-0102,030405\r\n"));
    // One icon per line, and none twice, although the four lines share one burst.
    EXPECT_EQ(Icons, (std::vector<std::pair<int, int>>(4, {id, RecordIconWritten})));
    EXPECT_EQ(RecordCounts.back(), std::make_pair(id, 4));
}

// A record made on reception writes the reading calculated and rounded to the
// displayed resolution, from the value the notice carries.
TEST_F(SendButtonRecording, TheReceptionRuleFollowsTheOutputMethodAndTheProduct)
{
    const int id = AddDevice(kIndicator);
    const TDeviceInfoPtr device = Manager->RequestAppSettingsDeviceInfo(id);
    const ProductInfoPtr product = Manager->RequestAppSettingsProductInfo(id);
    ASSERT_TRUE(product);
    struct Case {
        int recordFileType;
        int outputType;
        bool realTime;
        // Handed to the rule as recordOnSend. The keystroke row has it off and expects no record.
        bool recordOnSend;
        std::optional<int> expected;
    };
    // The record-button row depends on the product's SendType, so its expectation is derived from
    // the catalogue and not fixed here.
    const bool asksOnly = product->SendType == 1;
    // A result is the record file type itself, and nullopt means that reception makes no record.
    // The interval row expects none even with recordOnSend on, and in the last row an output on
    // the send button is not enough for record file type 3.
    const Case cases[] = {
        {RecordToCsv, OutputOnInstrumentSend, true, true, RecordToCsv},
        {RecordToSpreadsheet, OutputOnInstrumentSend, false, true, RecordToSpreadsheet},
        {RecordToKeystrokes, OutputOnInstrumentSend, true, false, std::nullopt},
        {RecordToCsv, OutputOnRecordButton, false, true, asksOnly ? std::optional<int>(RecordToCsv) : std::nullopt},
        {RecordToCsv, OutputOnInterval, true, true, std::nullopt},
        {3, OutputOnInstrumentSend, true, true, std::nullopt},
    };
    for (const Case &c : cases) {
        device->Measurement->Device->RecordFileType = c.recordFileType;
        // The three outputs get the same method, so a row's result does not depend on which of
        // them the rule looks up.
        device->OutPut->Excel->OutputType = device->OutPut->Csv->OutputType = device->OutPut->Other->OutputType =
            c.outputType;
        device->Measurement->Device->RealTimeMode = c.realTime;
        EXPECT_EQ(TReceptionRecorder::RecordTypeOnReception(*device, *product, c.recordOnSend), c.expected)
            << "record file type " << c.recordFileType << ", output type " << c.outputType;
    }
}

TEST_F(SendButtonRecording, SpreadsheetStateOfTheWriterReachesTheRecorder)
{
    const int id = AddDevice(kIndicator);
    RecordOnReception(RecordToSpreadsheet);
    Open(id);

    Manager->NoticePrevRecExistFlg(id, true);
    // The flag is held in three places, the manager's answer, the recorder's copy and the live
    // settings, and one notice must set them together.
    EXPECT_TRUE(Manager->GetPrevRecExistFlg(id));
    EXPECT_TRUE(Manager->Records().RecordSetting.GetDeviceInfo(id)->PrevRecExistFlg);
    EXPECT_TRUE(Manager->RequestAppSettingsDeviceInfo(id)->OutPut->Excel->PrevRecExistFlg);
    Serial->ReceiveEvent(id, QStringLiteral("+012.345\r"));
    DeliverNotices();
    // The refused record shows its failed icon without FinishQueuedCalls, since there is no line
    // to wait for.
    EXPECT_EQ(Icons, (std::vector<std::pair<int, int>>{{id, RecordIconFailed}})) << "earlier records wait";

    Manager->NoticePrevRecExistFlg(id, false);
    EXPECT_FALSE(Manager->Records().RecordSetting.GetDeviceInfo(id)->PrevRecExistFlg);
}

TEST_F(SendButtonRecording, KeystrokeRecordsAreTypedInTurnAndEachShowsItsOutcome)
{
    const int id = AddDevice(kIndicator);
    const TDeviceInfoPtr device = Manager->RequestAppSettingsDeviceInfo(id);
    device->OutPut->Other->OutputType = OutputOnInstrumentSend;
    Manager->UpdateRecordFileType(id, RecordToKeystrokes);
    RecordOnReception(RecordToKeystrokes);
    Open(id);
    // The keystrokes are made to fail, so both records must end with the failed icon and the
    // second must still be tried after the first has failed.
    Desktop.KeysWork = false;

    Serial->ReceiveEvent(id, QStringLiteral("+012.345\r"));
    DeliverNotices();
    Serial->ReceiveEvent(id, QStringLiteral("+012.346\r"));
    DeliverNotices();
    // Both are taken; neither shows an icon before it was typed.
    EXPECT_TRUE(Icons.empty());

    // Typing goes on in the event loop after the notices are handled, so the test has to run that
    // loop until both outcomes are in.
    ASSERT_TRUE(WaitUntil([this] { return Icons.size() == 2; }));
    EXPECT_EQ(Icons, (std::vector<std::pair<int, int>>{{id, RecordIconFailed}, {id, RecordIconFailed}}))
        << "the keys failed";
    // The texts are listed in order of arrival although the keys failed, which shows that neither
    // record was dropped or overtaken.
    EXPECT_EQ(Desktop.Pasted, QStringList({QStringLiteral("12.345mm"), QStringLiteral("12.346mm")}));
}

// The connect sequence sends the configured coefficient as the instrument
// reads numbers: fixed notation with ".", no exponent, no digit grouping.
TEST_F(AppManagerTest, ConnectingSendsTheCoefficientInFixedNotation)
{
    struct Case {
        double coefficient;
        const char *sent;
    };
    // The values cover the usual traps: 0.00001 would be "1e-05" in the short general notation,
    // 12345.5 could be grouped as "12,345.5", and -2.0 must come without decimals.
    for (const Case c : {Case{0.00001, "0.00001"}, Case{12345.5, "12345.5"}, Case{-2.0, "-2"}}) {
        // Cleared in each round, because every round registers a further device and front() below
        // must be the first text sent for this one.
        Serial->Sent.clear();
        const int id = AddDevices({kIndicator}, [&c](TDeviceInfo &d) {
            d.Measurement->Device->Coefficient = c.coefficient;
        }).front();
        Serial->NoticeConnect(id);
        TDeviceConnector connector(*Manager, Prompt, Folder.path());
        ASSERT_EQ(connector.Connect(id), 1);
        ASSERT_FALSE(Serial->Sent.empty());
        // The coefficient is expected in the very first text of the connect sequence. A command
        // placed before it would make this check fail.
        const QString command = Serial->Sent.front().Text;
        EXPECT_TRUE(command.contains(QLatin1String(c.sent))) << command.toStdString();
        EXPECT_FALSE(command.contains(u'e') || command.contains(u',')) << command.toStdString();
        // Closes the connection so that the next round, which hands over new settings, starts
        // without an open device.
        connector.Disconnect(id);
    }
}

TEST_F(AppManagerTest, RecordOnAnUnknownDeviceFails)
{
    Manager->RecordWriteOnce(7, std::make_shared<TMeasuredValueNormal>(), RecordToCsv, false, false);
    // The failure is reported under the id that was asked for, and at once, without running queued
    // calls.
    EXPECT_EQ(Icons, (std::vector<std::pair<int, int>>{{7, RecordIconFailed}}));
    EXPECT_EQ(Manager->RecordCSVOneDelete(7), 1);
}

} // namespace
} // namespace davro
