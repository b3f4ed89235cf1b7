// The command engine against fake links and a manual tick source, with the
// products of the catalogue: queueing and promotion, de-duplication, the
// response time-out, the DTR pulse, frame routing, the request texts, the
// port operations and the link notices.

#include "engine/CommandClass.h"

#include "CaseName.h"
#include "FakeLinks.h"
#include "ManualTickSource.h"
#include "TraceCapture.h"
#include "engine/transport/Transport.h"
#include "model/AppSettings.h"
#include "model/Command.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::FakeAnt;
using test::FakeBle;
using test::FakeSerial;
using test::ManualTickSource;
using test::SentText;
using test::TraceCapture;

// Catalogue products used below (product id: type, link, family).
constexpr int kIndicator = 19;       // 3, serial, multi-function indicator table
constexpr int kTestIndicator = 2;    // 1, serial, test indicator table
constexpr int kDtrCaliper = 31;      // 25, serial, value asked for by DTR
constexpr int kDigiWired = 10;       // 11, serial, value request is a lone CR
constexpr int kDigiWireless = 11;    // 12, serial, receiver information request
constexpr int kLevelQ3 = 13;         // 14, serial, empty table
constexpr int kLinkPodCaliper = 7;   // 8, USB HID
constexpr int kAngleByteFrame = 33;  // 27, serial, binary frames
constexpr int kAntCaliper = 25;      // 19, ANT
constexpr int kBleTestIndicator = 37; // 29, Bluetooth LE
constexpr int kBleSlantBlock = 28;   // 22, Bluetooth LE, ";" CR LF commands

// ---------------------------------------------------------------------------
// Fixture: an engine with fake links, the manual tick and a log of every
// callback in call order.

class CommandEngineTest : public ::testing::Test {
protected:
    // The C locale has a decimal point and is the default for these tests. A test that needs
    // another locale calls MakeEngine again.
    CommandEngineTest() { MakeEngine(QLocale::c()); }

    // May be called again within a test. The new engine replaces the old one together with its
    // links, tick source and the device states the engine held, while Settings keeps its devices.
    // A second call therefore has to come before OpenDevice, or the opened device would be unknown
    // to the new engine.
    void MakeEngine(const QLocale &userLocale)
    {
        // The engine takes ownership of the links, so their plain pointers are noted before the
        // move leaves these unique_ptrs empty. Serial, Ant and Ble are valid for as long as this
        // Engine lives.
        auto serial = std::make_unique<FakeSerial>();
        auto ant = std::make_unique<FakeAnt>();
        auto ble = std::make_unique<FakeBle>();
        Serial = serial.get();
        Ant = ant.get();
        Ble = ble.get();
        Engine = std::make_unique<TCommand>(
            std::move(serial), std::move(ant), std::move(ble),
            [this](const TTimerKind &kind, TTimerEvent event) {
                // The engine owns its tick source as well. Ticks keeps a plain pointer to it,
                // which is how a test moves the clock by hand.
                auto source = std::make_unique<ManualTickSource>(kind, std::move(event));
                Ticks = source.get();
                return source;
            },
            userLocale);
        FillCallbacks();
        // The response timer has to run before Tick() can age an entry or end a DTR pulse.
        Engine->StartCommandResTimer();
    }

    // Connects the engine's hooks to the settings and to the log. Each report becomes one line of
    // Events, such as "battery 1 2" for battery code 2 of device 1, so comparing the list checks
    // the order of the calls as well as their values.
    void FillCallbacks()
    {
        TCommand &e = *Engine;
        e.RequestAppSettingsDeviceInfo = [this](int id) { return Settings.GetDeviceInfo(id); };
        e.RequestAppSettingsProductInfo = [this](int id) -> ProductInfoPtr {
            // Keyed by device id and not by product id: a special table given to one device leaves
            // other devices of the same product with the catalogue's table. It has to be looked up
            // first, or the catalogue's product would be returned.
            if (const auto special = SpecialProducts.find(id); special != SpecialProducts.end())
                return special->second;
            return Settings.GetProductInfo(id);
        };
        // Builds a logging callback for reports that carry a number. The literal is held by
        // pointer, which works because string literals live as long as the program.
        const auto code = [this](const char *what) {
            return [this, what](int id, int value) {
                Events << QStringLiteral("%1 %2 %3").arg(QLatin1String(what), QString::number(id), QString::number(value));
            };
        };
        const auto text = [this](const char *what) {
            return [this, what](int id, const QString &value) {
                Events << QStringLiteral("%1 %2 %3").arg(QLatin1String(what), QString::number(id), value);
            };
        };
        e.RequestSetBatteryState = code("battery");
        e.RequestSetModeType = code("mode");
        e.RequestSetResolutionType = code("reso");
        e.RequestSetHoldType = code("hold");
        e.RequestSetReferenceType = code("ref");
        e.RequestSetChaType = code("cha");
        e.RequestSetConnectState = code("state");
        e.RequestSetMulType = text("mul");
        e.RequestSetPreset = text("preset");
        e.RequestSetToleranceInfo = [this](int id, const QString &low, const QString &high) {
            Events << QStringLiteral("tolerance %1 %2 %3").arg(QString::number(id), low, high);
        };
        // A measured value that is not a TMeasuredValueNormal, or a null one, is logged as "?"
        // instead of being dereferenced. The last number is the error type: 0 for the reading
        // "012.345", 1 for "ERR1".
        e.RequestSetMeasuredValue = [this](int id, const TCmdMeasurementInfo &info) {
            const auto *value =
                dynamic_cast<const TMeasuredValueNormal *>(info.MeasuredValue.get());
            Events << QStringLiteral("value %1 %2 %3")
                          .arg(QString::number(id), value ? value->Value : QStringLiteral("?"),
                               QString::number(info.ErrorType));
        };
        e.NoticeIregalDisConnectPort = [this](int id) {
            Events << QStringLiteral("illegal %1").arg(id);
        };
        e.NoticeBLEDeviceName = [this](const QString &name) { Events << "name " + name; };
    }

    // Adds the device to the settings, not to the engine, for which it is absent until Connect()
    // or a link notice. Ids count up from 1 within a test, and the expected logs rely on it:
    // "state 2 0" speaks of the second device added.
    int AddDevice(int productId)
    {
        const ProductInfoPtr product = Settings.ProductInfoList->GetProductInfo(productId);
        return Settings.CreateDeviceInfo(*product)->DeviceId;
    }

    // A device that is present and open on its link; the log starts empty.
    int OpenDevice(int productId)
    {
        // The order matters: RequestOpenPort() returns 0 for a device that has not been made
        // present by Connect() first.
        const int id = AddDevice(productId);
        Engine->Connect(id);
        Engine->RequestOpenPort(id);
        // Opening a serial or HID port leads straight to ConnectOpen. ANT and Bluetooth stay at
        // ConnectPresent until their link reports the connection, so that notice is given here in
        // the link's place.
        if (Engine->GetCnnectStatePort(id) == ConnectPresent)
            Engine->NoticeConnectState(id, ConnectOpen);
        // Drops the state lines logged while connecting and opening, so that a test compares just
        // what its own steps cause.
        Events.clear();
        return id;
    }

    // Gives a device a product of the catalogue with a command table of its
    // own making.
    void UseCommandTable(int deviceId, TCommandDataList commands)
    {
        // Works on a copy, so the catalogue's product, which other devices may share, keeps its
        // own table. Link, terminator and the other settings carry over unchanged.
        auto product = std::make_shared<TProductInfo>(*Settings.GetProductInfo(deviceId));
        product->ComList =
            TCommandList(std::make_shared<const TCommandDataList>(std::move(commands)));
        // Takes effect at the engine's next product lookup, so it may be called on a device that
        // is already open.
        SpecialProducts[deviceId] = std::move(product);
    }

    // One tick stands for 100 ms: Tick(2) covers the 200 ms of a DTR pulse and Tick(50) the 5
    // seconds of the response time-out.
    void Tick(int count = 1) { Ticks->advance(100 * count); }

    // Texts of the serial link in sending order, without the device ids. Tests with several
    // devices or with Bluetooth compare Sent itself.
    QStringList SentTexts() const
    {
        QStringList texts;
        for (const SentText &sent : Serial->Sent)
            texts << sent.Text;
        return texts;
    }

    // Finds the first entry of this device and command type, or returns nullptr when there is
    // none. The pointer leads into the engine's own list, so it has to be fetched again after any
    // step that may add or remove entries.
    const TSendCommand *Entry(int deviceId, int commandType) const
    {
        for (const TSendCommand &entry : Engine->SendCommands()) {
            if (entry.DeviceId == deviceId && entry.CommandType == commandType)
                return &entry;
        }
        return nullptr;
    }

    // Settings and SpecialProducts are declared before Engine and so are destroyed after it,
    // because the engine's callbacks read both of them.
    TAppSettings Settings;
    std::map<int, ProductInfoPtr> SpecialProducts;
    // Not owned: the links and the tick source belong to Engine and go with it.
    FakeSerial *Serial = nullptr;
    FakeAnt *Ant = nullptr;
    FakeBle *Ble = nullptr;
    ManualTickSource *Ticks = nullptr;
    std::unique_ptr<TCommand> Engine;
    QStringList Events;
};

// A table whose commands all await an answer and that has an answer-back;
// no family of the catalogue has both.
TCommandDataList AwaitedTableWithAnswerBack()
{
    // The third argument marks a command as awaiting an answer, which gives it an entry in the
    // engine's list. The last list holds the answer texts the command accepts, as with BAT1 and
    // BAT0.
    return {
        TCommandData(QStringLiteral("?"), CmdRequestValue, true),
        TCommandData(QStringLiteral("BAT?"), CmdBattery, true, {},
                     {QStringLiteral("BAT1"), QStringLiteral("BAT0")}),
        TCommandData(QStringLiteral("ID?"), CmdId, true, {}, {QStringLiteral("RZ595")}),
        TCommandData(QStringLiteral("ACK"), CmdAnswerBack, true),
    };
}

// ---------------------------------------------------------------------------
// Queueing and promotion

TEST_F(CommandEngineTest, SecondAwaitedCommandGoesOutWhenTheFirstAnswerIsConsumed)
{
    const int id = OpenDevice(kIndicator);

    // Both requests return CommandSent although one text goes out: the result means accepted,
    // either sent or queued. SendState tells them apart, 1 for sent and awaiting its answer, 0 for
    // still queued.
    EXPECT_EQ(Engine->RequestBattery(id), CommandSent);
    EXPECT_EQ(Engine->RequestID(id), CommandSent);
    EXPECT_EQ(SentTexts(), QStringList{"BAT?\r"});
    ASSERT_EQ(Engine->GetWaitResCmdCnt(), 2);
    EXPECT_EQ(Entry(id, CmdBattery)->SendState, 1);
    EXPECT_EQ(Entry(id, CmdId)->SendState, 0);

    // Consuming the answer removes the battery entry and sends the next queued command within the
    // same call, without waiting for a tick.
    Engine->ReceiveData(id, QStringLiteral("BAT1\r"));

    EXPECT_EQ(SentTexts(), (QStringList{"BAT?\r", "ID?\r"}));
    // The state numbers in the log are 0 for absent, 1 for present, 2 for open and 3 for an error.
    // BAT1 is reported as battery code 2.
    EXPECT_EQ(Events, (QStringList{"battery 1 2", "state 1 2"}));
    EXPECT_EQ(Entry(id, CmdBattery), nullptr);
    ASSERT_NE(Entry(id, CmdId), nullptr);
    EXPECT_EQ(Entry(id, CmdId)->SendState, 1);

    // The next frame answers the promoted command.
    Engine->ReceiveData(id, QStringLiteral("RZ595\r"));
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

// An error reply is reported as state 3 but does not count as the battery's answer. The entry
// stays and holds back the ID request behind it, until a proper answer or the time-out removes it.
TEST_F(CommandEngineTest, AnswerThatIsNotConsumedKeepsTheCommandWaiting)
{
    const int id = OpenDevice(kIndicator);
    Engine->RequestBattery(id);
    Engine->RequestID(id);

    Engine->ReceiveData(id, QStringLiteral("ERR8\r"));

    EXPECT_EQ(Events, QStringList{"state 1 3"});
    EXPECT_EQ(SentTexts(), QStringList{"BAT?\r"});
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 2);
    // The engine's own state stays open: the device still takes commands.
    EXPECT_EQ(Engine->GetCnnectStatePort(id), ConnectOpen);
}

// A command that awaits no answer bypasses the queue: CLE goes out while BAT? is still unanswered.
// The one entry counted at the end is the battery's.
TEST_F(CommandEngineTest, CommandWithoutAnswerIsSentAtOnceWithoutEntry)
{
    const int id = OpenDevice(kIndicator);
    Engine->RequestBattery(id);

    EXPECT_EQ(Engine->RequestClearMode(id), CommandSent);

    EXPECT_EQ(SentTexts(), (QStringList{"BAT?\r", "CLE\r"}));
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 1);
}

// The limit of one outstanding command holds per device, so a slow device does not hold up the
// others on the same link.
TEST_F(CommandEngineTest, CommandsOfOneDeviceDoNotQueueBehindAnother)
{
    const int first = OpenDevice(kIndicator);
    const int second = OpenDevice(kIndicator);

    Engine->RequestBattery(first);
    Engine->RequestBattery(second);

    EXPECT_EQ(Serial->Sent, (std::vector<SentText>{{first, "BAT?\r"}, {second, "BAT?\r"}}));
}

// ---------------------------------------------------------------------------
// De-duplication

TEST_F(CommandEngineTest, AwaitedValueRequestIsSentAgainWithoutSecondEntry)
{
    // A value request that is already out is transmitted again when asked for again, but both
    // transmissions share one entry. A single answer or time-out therefore settles them.
    const int id = OpenDevice(kIndicator);

    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);

    EXPECT_EQ(SentTexts(), (QStringList{"?\r", "?\r"}));
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 1);
}

TEST_F(CommandEngineTest, QueuedValueRequestIsNotSentAgain)
{
    // Here the value request is still waiting behind the battery command. Repeating it is accepted
    // without effect, since the queued entry will go out anyway.
    const int id = OpenDevice(kIndicator);
    Engine->RequestBattery(id);
    Engine->RequestTMeasuredValue(id);

    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    EXPECT_EQ(SentTexts(), QStringList{"BAT?\r"});

    // It goes out once, when the battery answer is in.
    Engine->ReceiveData(id, QStringLiteral("BAT1\r"));
    EXPECT_EQ(SentTexts(), (QStringList{"BAT?\r", "?\r"}));
}

TEST_F(CommandEngineTest, PendingCommandOfAnotherTypeIsNotSentAgain)
{
    // Pending commands are matched by type, not by parameter: the HoldOff request finds the
    // waiting hold entry and adds none of its own. Four accepted requests leave two entries,
    // battery and hold, with just the first one sent.
    const int id = OpenDevice(kIndicator);

    EXPECT_EQ(Engine->RequestBattery(id), CommandSent);
    EXPECT_EQ(Engine->RequestBattery(id), CommandSent);
    EXPECT_EQ(Engine->RequestSetHold(id, HoldOn), CommandSent);
    EXPECT_EQ(Engine->RequestSetHold(id, HoldOff), CommandSent);

    EXPECT_EQ(SentTexts(), QStringList{"BAT?\r"});
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 2);
}

TEST_F(CommandEngineTest, BluetoothValueRequestIsNeverSentAgain)
{
    // On Bluetooth even a value request that is already out is not repeated, unlike on the serial
    // link. The second request is still answered with CommandSent.
    const int id = OpenDevice(kBleTestIndicator);

    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);

    EXPECT_EQ(Ble->Sent, (std::vector<SentText>{{id, "?\r"}}));
    EXPECT_TRUE(Serial->Sent.empty());
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 1);
}

// ---------------------------------------------------------------------------
// Response time-out

TEST_F(CommandEngineTest, UnansweredCommandTimesOutAfterFiftyTicks)
{
    const int id = OpenDevice(kIndicator);
    // The time-out is seen best with a value request that awaits an answer and a table that
    // defines an answer-back, hence the special table.
    UseCommandTable(id, AwaitedTableWithAnswerBack());
    Engine->RequestTMeasuredValue(id);

    // One tick short of the limit: the entry is 49 ticks old and nothing has been reported yet.
    Tick(49);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 1);

    // The 50th tick expires the entry, reports state 3 and queues the answer-back. With the
    // expired command gone nothing is ahead of it, so it is sent in that same tick.
    Tick();
    EXPECT_EQ(Events, QStringList{"state 1 3"});
    // Not repeated; the answer-back, queued behind the expired command, goes
    // out once that one is gone.
    EXPECT_EQ(SentTexts(), (QStringList{"?\r", "ACK\r"}));
    ASSERT_EQ(Engine->GetWaitResCmdCnt(), 1);
    EXPECT_EQ(Entry(id, CmdAnswerBack)->SendState, 1);
    EXPECT_EQ(Engine->GetCnnectStatePort(id), ConnectOpen);
}

TEST_F(CommandEngineTest, TimeOutSendsTheNextQueuedCommand)
{
    const int id = OpenDevice(kIndicator);
    UseCommandTable(id, AwaitedTableWithAnswerBack());
    Engine->RequestTMeasuredValue(id);
    // Makes the battery entry 10 ticks younger than the value request. At tick 50 the value
    // request reaches its limit while the battery entry is at 40 and survives.
    Tick(10);
    Engine->RequestBattery(id);

    Tick(40);

    EXPECT_EQ(SentTexts(), (QStringList{"?\r", "BAT?\r"}));
    EXPECT_EQ(Entry(id, CmdBattery)->SendState, 1);
    // The answer-back is added at the end of the queue when the time-out strikes, so the battery
    // command, queued earlier, goes out first and the answer-back waits for its answer.
    EXPECT_EQ(Entry(id, CmdAnswerBack)->SendState, 0);

    Engine->ReceiveData(id, QStringLiteral("BAT1\r"));
    EXPECT_EQ(SentTexts(), (QStringList{"?\r", "BAT?\r", "ACK\r"}));
}

TEST_F(CommandEngineTest, QueuedCommandTimesOutCountingFromWhenItWasQueued)
{
    // Age counts from queueing, not from sending. The ID request is queued at tick 0 and sent at
    // tick 49, so it expires at tick 50 after a single tick on the line. This table defines no
    // answer-back, which is why the list ends up empty.
    const int id = OpenDevice(kIndicator);
    Engine->RequestBattery(id);
    Engine->RequestID(id);
    Tick(49);

    Engine->ReceiveData(id, QStringLiteral("BAT1\r"));
    EXPECT_EQ(SentTexts(), (QStringList{"BAT?\r", "ID?\r"}));
    Events.clear();

    Tick();
    EXPECT_EQ(Events, QStringList{"state 1 3"});
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

TEST_F(CommandEngineTest, ThreeEntriesTimingOutInOneTickAreAllRemoved)
{
    // All three entries are queued at the same tick and so reach the limit together. Each one
    // reports its own time-out, but the answer-backs they ask for are of one type and merge into
    // one entry. The removal must not skip an entry when its neighbour goes in the same tick.
    const int id = OpenDevice(kIndicator);
    UseCommandTable(id, AwaitedTableWithAnswerBack());
    Engine->RequestTMeasuredValue(id);
    Engine->RequestBattery(id);
    Engine->RequestID(id);

    Tick(50);

    EXPECT_EQ(Events, (QStringList{"state 1 3", "state 1 3", "state 1 3"}));
    // Expired commands are not sent on the way out; one answer-back remains.
    EXPECT_EQ(SentTexts(), (QStringList{"?\r", "ACK\r"}));
    ASSERT_EQ(Engine->GetWaitResCmdCnt(), 1);
    EXPECT_NE(Entry(id, CmdAnswerBack), nullptr);
}

// ---------------------------------------------------------------------------
// DTR pulse

TEST_F(CommandEngineTest, DtrPulseLowersOnceAndRaisesAfterTwoHundredMilliseconds)
{
    // This product has no request text: lowering the DTR line asks for the value. The request
    // still gets an entry, marked "DTR", that ends with the pulse and needs no answer for it.
    const int id = OpenDevice(kDtrCaliper);

    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    // Each pair is a device id and the new level of its line, false for low. The line drops within
    // the request itself, not at the next tick.
    EXPECT_EQ(Serial->Dtr, (std::vector<std::pair<int, bool>>{{id, false}}));
    ASSERT_NE(Entry(id, CmdRequestValue), nullptr);
    EXPECT_EQ(Entry(id, CmdRequestValue)->CommandString, "DTR");
    EXPECT_EQ(Entry(id, CmdRequestValue)->SendState, 1);

    // A request while the pulse runs changes nothing.
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    Tick();
    EXPECT_EQ(Serial->Dtr.size(), 1u);

    // The second tick completes the 200 ms: the line goes up again and the entry is removed, with
    // nothing sent as text.
    Tick();
    EXPECT_EQ(Serial->Dtr, (std::vector<std::pair<int, bool>>{{id, false}, {id, true}}));
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
    EXPECT_TRUE(Serial->Sent.empty());
}

TEST_F(CommandEngineTest, DtrLineIsNotTouchedWhenTheRequestIsRefused)
{
    // The device is present but its port is not open. The check has to come before the line is
    // touched, or a refused request would start a pulse with no entry.
    const int closed = AddDevice(kDtrCaliper);
    Engine->Connect(closed);

    EXPECT_EQ(Engine->RequestTMeasuredValue(closed), CommandPortNotOpen);
    EXPECT_TRUE(Serial->Dtr.empty());
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

// One way in which the entry of a running pulse disappears before the pulse has ended. The
// settings are passed along for the case that rebuilds the links.
struct PulseRemover {
    const char *name;
    std::function<void(TCommand &, const TAppSettings &, int deviceId)> remove;
};

// GoogleTest finds this overload through the namespace of the type and prints the name; without it
// a failing case would show the bytes of the struct.
void PrintTo(const PulseRemover &remover, std::ostream *os)
{
    *os << remover.name;
}

class DtrPulseEnd : public CommandEngineTest,
                    public ::testing::WithParamInterface<PulseRemover> {};

// The end of the pulse must not depend on the entry: if it did, removing the entry after one tick
// would leave the line low. The line is raised at the time counted from the start of the pulse,
// neither at the removal nor later.
TEST_P(DtrPulseEnd, LineIsRaisedTwoHundredMillisecondsAfterThePulseBegan)
{
    const int id = OpenDevice(kDtrCaliper);
    Engine->RequestTMeasuredValue(id);
    Tick();

    GetParam().remove(*Engine, Settings, id);
    EXPECT_EQ(Entry(id, CmdRequestValue), nullptr);
    EXPECT_EQ(Serial->Dtr.size(), 1u);

    Tick();
    EXPECT_EQ(Serial->Dtr, (std::vector<std::pair<int, bool>>{{id, false}, {id, true}}));
    // Five more ticks show that the line is raised once and that no new pulse follows.
    Tick(5);
    EXPECT_EQ(Serial->Dtr.size(), 2u);
}

// The rebuild case takes no device id because UpdateSettingInfo() drops the pending commands of
// every device.
INSTANTIATE_TEST_SUITE_P(
    Removers, DtrPulseEnd,
    ::testing::Values(
        PulseRemover{"answer",
                     [](TCommand &engine, const TAppSettings &, int id) {
                         engine.ReceiveData(id, QStringLiteral("+012.34\r"));
                     }},
        PulseRemover{"close", [](TCommand &engine, const TAppSettings &,
                                 int id) { engine.RequestClosePort(id); }},
        PulseRemover{"disconnect", [](TCommand &engine, const TAppSettings &,
                                      int id) { engine.Disconnect(id); }},
        PulseRemover{"rebuild",
                     [](TCommand &engine, const TAppSettings &settings, int) {
                         engine.UpdateSettingInfo(settings);
                     }}),
    CaseName());

using DtrLine = std::vector<std::pair<int, bool>>;

// Counted in ticks from the first request, the line goes down at 0, up at 2, down again at 3 for
// the waiting request and up at 5. The gap of one tick keeps the two pulses apart; lowering a line
// that is still low would give the device no new edge.
TEST_F(CommandEngineTest, RequestWhileAnAnsweredPulseStillRunsGetsAPulseOfItsOwn)
{
    const int id = OpenDevice(kDtrCaliper);
    Engine->RequestTMeasuredValue(id);
    Engine->ReceiveData(id, QStringLiteral("+012.34\r"));

    // The answer came early, but the line is still low: the request waits.
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    // The waiting request takes in further ones, so three requests made after the answer lead to
    // one more pulse.
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    EXPECT_EQ(Serial->Dtr, (DtrLine{{id, false}}));
    Tick(2);
    EXPECT_EQ(Serial->Dtr, (DtrLine{{id, false}, {id, true}}));
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent); // still the one request

    // After one tick with the line up, the waiting request lowers it.
    Tick();
    EXPECT_EQ(Serial->Dtr, (DtrLine{{id, false}, {id, true}, {id, false}}));
    ASSERT_NE(Entry(id, CmdRequestValue), nullptr);
    EXPECT_EQ(Entry(id, CmdRequestValue)->CommandString, "DTR");
    Tick();
    EXPECT_EQ(Serial->Dtr.size(), 3u);
    Tick();
    EXPECT_EQ(Serial->Dtr, (DtrLine{{id, false}, {id, true}, {id, false}, {id, true}}));
    Tick(5);
    EXPECT_EQ(Serial->Dtr.size(), 4u);
    EXPECT_TRUE(Serial->Sent.empty());
}

// Covers the request that waits for the line while its device loses its commands. The waiting
// request goes, but the pulse already running is still brought to its end.
class DtrQueuedRequest : public CommandEngineTest,
                         public ::testing::WithParamInterface<PulseRemover> {};

TEST_P(DtrQueuedRequest, IsDroppedWithTheDevicesCommands)
{
    const int id = OpenDevice(kDtrCaliper);
    Engine->RequestTMeasuredValue(id);
    Engine->ReceiveData(id, QStringLiteral("+012.34\r"));
    ASSERT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);

    GetParam().remove(*Engine, Settings, id);
    // A surviving request would lower the line at tick 3 and raise it at tick 5, so six ticks are
    // enough to notice it.
    Tick(6);
    EXPECT_EQ(Serial->Dtr, (DtrLine{{id, false}, {id, true}}));
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

// The answer case is absent here because a received frame does not drop a device's commands as
// closing, disconnecting and rebuilding do.
INSTANTIATE_TEST_SUITE_P(
    Removers, DtrQueuedRequest,
    ::testing::Values(
        PulseRemover{"close", [](TCommand &engine, const TAppSettings &,
                                 int id) { engine.RequestClosePort(id); }},
        PulseRemover{"disconnect", [](TCommand &engine, const TAppSettings &,
                                      int id) { engine.Disconnect(id); }},
        PulseRemover{"rebuild",
                     [](TCommand &engine, const TAppSettings &settings, int) {
                         engine.UpdateSettingInfo(settings);
                     }}),
    CaseName());

// ---------------------------------------------------------------------------
// Routing of received frames

TEST_F(CommandEngineTest, HidReportFramedAtItsNulIsAReading)
{
    const int id = OpenDevice(kLinkPodCaliper);

    // A NUL ends the frame of this link as a CR does on the indicators, and it is stripped before
    // the value is reported.
    Engine->ReceiveData(id, QStringLiteral("12.34") + QChar(u'\0'));

    EXPECT_EQ(Events, (QStringList{"value 1 12.34 0", "state 1 2"}));
}

TEST_F(CommandEngineTest, FrameWithoutAwaitedCommandIsAReading)
{
    const int id = OpenDevice(kIndicator);

    // The plus sign is dropped while leading zeros stay, so "+012.345" is reported as "012.345".
    // With no command pending, an error text is also delivered as a value, with error type 1, and
    // followed by state 3.
    Engine->ReceiveData(id, QStringLiteral("+012.345\r"));
    Engine->ReceiveData(id, QStringLiteral("ERR1\r"));

    EXPECT_EQ(Events,
              (QStringList{"value 1 012.345 0", "state 1 2", "value 1 ERR1 1", "state 1 3"}));
}

TEST_F(CommandEngineTest, FrameWhileACommandAwaitsGoesToItsAnswerHandler)
{
    // What a frame means depends on the pending command. The same text that is a reading when
    // nothing is pending is checked here against the battery's answers, so no value line appears
    // in the log.
    const int id = OpenDevice(kIndicator);
    Engine->RequestBattery(id);

    // A reading is no battery answer: an error, and the command keeps waiting.
    Engine->ReceiveData(id, QStringLiteral("+012.345\r"));

    EXPECT_EQ(Events, QStringList{"state 1 3"});
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 1);
}

TEST_F(CommandEngineTest, AnswerToAValueRequestIsDeliveredAsReading)
{
    const int id = OpenDevice(kIndicator);
    Engine->RequestTMeasuredValue(id);

    Engine->ReceiveData(id, QStringLiteral("+012.345\r"));

    // State 2 is reported twice: once along with the reading, as for an unasked frame, and once
    // for the consumed answer, as for the other commands.
    EXPECT_EQ(Events, (QStringList{"value 1 012.345 0", "state 1 2", "state 1 2"}));
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

// Device 42 is not in the settings, so there is no product to tell how to read its frame.
TEST_F(CommandEngineTest, FrameOfADeviceWithoutProductIsDropped)
{
    Engine->ReceiveData(42, QStringLiteral("+012.345\r"));
    EXPECT_TRUE(Events.isEmpty());
}

// One request, the frame that answers it and the log lines expected for device 1, the single
// device of the test.
struct AnswerCase {
    const char *name;
    std::function<int(TCommand &, int)> request;
    const char *answer;
    QStringList events;
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.name;
}

class AnswerReports : public CommandEngineTest,
                      public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerReports, ReachTheirCallbacksInOrder)
{
    const AnswerCase &c = GetParam();
    const int id = OpenDevice(kIndicator);
    // Has to hold before the answer is fed in: with no command pending, the frame would be taken
    // for a reading and the comparison would mislead.
    ASSERT_EQ(c.request(*Engine, id), CommandSent);

    Engine->ReceiveData(id, QString::fromLatin1(c.answer));

    EXPECT_EQ(Events, c.events);
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

// The hold digit runs against its code: STO1 stands for HoldOn, code 0, and STO0 is reported as
// code 1. Signed numbers lose their plus but keep a minus, so "+0.05 -0.05" is split at the space
// into "0.05" and "-0.05".
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnswerReports,
    ::testing::Values(
        AnswerCase{"battery", [](TCommand &e, int id) { return e.RequestBattery(id); },
                   "BAT0\r", {"battery 1 0", "state 1 2"}},
        AnswerCase{"hold", [](TCommand &e, int id) { return e.RequestGetHold(id); }, "STO0\r",
                   {"hold 1 1", "state 1 2"}},
        AnswerCase{"mode", [](TCommand &e, int id) { return e.RequestGetMode(id); }, "DEL\r",
                   {"mode 1 2", "state 1 2"}},
        AnswerCase{"coefficient", [](TCommand &e, int id) { return e.RequestGetMul(id); },
                   "MUL+1.5\r", {"mul 1 1.5", "state 1 2"}},
        AnswerCase{"tolerance", [](TCommand &e, int id) { return e.RequestGetTolerance(id); },
                   "+0.05 -0.05\r", {"tolerance 1 0.05 -0.05", "state 1 2"}},
        AnswerCase{"preset", [](TCommand &e, int id) { return e.RequestGetPreset(id); },
                   "+12.5\r", {"preset 1 12.5", "state 1 2"}}),
    CaseName());

// ---------------------------------------------------------------------------
// Request texts

struct TextCase {
    const char *name;
    int productId;
    std::function<int(TCommand &, int)> request;
    const char *text; // on the product's link
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class RequestText : public CommandEngineTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(RequestText, IsComposedFromTableAndParameter)
{
    const TextCase &c = GetParam();
    // Under the German locale a comma is the decimal sign. The engine has to be replaced before
    // the device is opened, since the new one knows no open devices.
    MakeEngine(QLocale(QLocale::German, QLocale::Germany));
    const int id = OpenDevice(c.productId);
    // The product's link decides which fake must hold the text; the other one is checked to be
    // empty.
    const bool ble = Settings.GetProductInfo(id)->ComSetting.Method == CommBle;

    EXPECT_EQ(c.request(*Engine, id), CommandSent);

    const std::vector<SentText> expected{{id, QString::fromLatin1(c.text)}};
    EXPECT_EQ(ble ? Ble->Sent : Serial->Sent, expected);
    EXPECT_TRUE((ble ? Serial->Sent : Ble->Sent).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestText,
    ::testing::Values(
        TextCase{"HoldOn", kIndicator, [](TCommand &e, int id) { return e.RequestSetHold(id, 0); },
                 "STO1\r"},
        TextCase{"ModeWithEmptyName", kTestIndicator,
                 [](TCommand &e, int id) { return e.RequestSetMode(id, ModeMin); }, "MIN\r"},
        TextCase{"Reference", kIndicator,
                 [](TCommand &e, int id) { return e.RequestSetRef(id, Ref2); }, "REF2\r"},
        TextCase{"Tolerance", kIndicator,
                 [](TCommand &e, int id) {
                     // The plus sign missing from the first limit is added. The point is kept as a
                     // decimal sign even though German uses it to group thousands.
                     return e.RequestSetTolerance(id, QStringLiteral("0.05"),
                                                  QStringLiteral("-0.05"));
                 },
                 "TOL +0.05 -0.05\r"},
        TextCase{"ToleranceWithDecimalComma", kIndicator,
                 [](TCommand &e, int id) {
                     // Commas become points whatever the user's locale, as the device expects
                     // them, and a plus that is already there is not doubled: "+0,05" and "-0,1"
                     // give "+0.05 -0.1".
                     return e.RequestSetTolerance(id, QStringLiteral("+0,05"),
                                                  QStringLiteral("-0,1"));
                 },
                 "TOL +0.05 -0.1\r"},
        TextCase{"CoefficientWithDecimalComma", kIndicator,
                 [](TCommand &e, int id) { return e.RequestSetMul(id, QStringLiteral("1,5")); },
                 "MUL +1.5\r"},
        TextCase{"NegativeCoefficient", kIndicator,
                 [](TCommand &e, int id) { return e.RequestSetMul(id, QStringLiteral("-0,25")); },
                 "MUL -0.25\r"},
        TextCase{"PresetWithDecimalComma", kIndicator,
                 [](TCommand &e, int id) {
                     // The sign is added and the comma replaced in one request: "12,5" goes out as
                     // "+12.5" after the command name and a space.
                     return e.RequestSetPresetVal(id, QStringLiteral("12,5"));
                 },
                 "PRE +12.5\r"},
        TextCase{"DigiWiredValueRequestIsOneCR", kDigiWired,
                 [](TCommand &e, int id) { return e.RequestTMeasuredValue(id); }, "\r"},
        TextCase{"BluetoothValueRequestEndsWithCR", kBleTestIndicator,
                 [](TCommand &e, int id) { return e.RequestTMeasuredValue(id); }, "?\r"},
        TextCase{"SlantBlockHold", kBleSlantBlock,
                 [](TCommand &e, int id) { return e.RequestSetHold(id, HoldOn); },
                 "*set;h;1;\r\n"},
        TextCase{"SlantBlockAbsoluteReference", kBleSlantBlock,
                 [](TCommand &e, int id) { return e.RequestSetRef(id, RefAbs); },
                 "*set;r;0;\r\n"},
        TextCase{"SlantBlockZeroSet", kBleSlantBlock,
                 [](TCommand &e, int id) { return e.RequestZeroReset(id); },
                 "*set;r;1;----;----;\r\n"}),
    CaseName());

TEST_F(CommandEngineTest, ReceiverInformationCarriesChannelAndGroupInTwoDigits)
{
    const int id = OpenDevice(kDigiWireless);
    // Set after the port was opened: the engine fetches the device information when the request is
    // made, so the current numbers are used.
    Settings.GetDeviceInfo(id)->Measurement->Device->ChannelId = 3;
    Settings.GetDeviceInfo(id)->Measurement->Device->GroupId = 12;

    EXPECT_EQ(Engine->RequestInfoDigiWireless(id), CommandSent);

    // Channel 3 is padded to "03" and group 12 stays "12", which gives "IR11", "03", "12" and "0"
    // in a row. The fields have no separator, so without the padding the digits behind the channel
    // would shift.
    EXPECT_EQ(SentTexts(), QStringList{"IR1103120\r"});
}

// No frame is received in this test: on this link the reports come from the requests themselves.
// The numbers are the codes passed in, 0 for HoldOn, 6 for RefRel and 2 for Reso0_01.
TEST_F(CommandEngineTest, BluetoothSettingsAreAlsoReportedAtOnce)
{
    const int id = OpenDevice(kBleSlantBlock);

    Engine->RequestSetHold(id, HoldOn);
    Engine->RequestSetRef(id, RefRel);
    Engine->RequestSetReso(id, Reso0_01); // not in this table: refused, reported all the same

    EXPECT_EQ(Events, (QStringList{"hold 1 0", "ref 1 6", "reso 1 2"}));
}

// ---------------------------------------------------------------------------
// Results

TEST_F(CommandEngineTest, RequestsReportWhyNothingWasSent)
{
    // Three devices give the three kinds of refusal: one open with a full table, one present but
    // not open, and one open whose table is empty.
    const int open = OpenDevice(kIndicator);
    const int present = AddDevice(kIndicator);
    Engine->Connect(present);
    const int emptyTable = OpenDevice(kLevelQ3);

    EXPECT_EQ(Engine->RequestBattery(present), CommandPortNotOpen);
    // An id the engine does not know is answered like a closed port.
    EXPECT_EQ(Engine->RequestBattery(99), CommandPortNotOpen);
    EXPECT_EQ(Engine->RequestAnswerBack(open), CommandNotDefined);
    EXPECT_EQ(Engine->RequestTMeasuredValue(emptyTable), CommandNotDefined);
    // Hold codes are 0 and 1, so 2 has no text to send. The refusals below come from the parameter
    // too, after port and command have been accepted.
    EXPECT_EQ(Engine->RequestSetHold(open, 2), CommandParamRefused);
    EXPECT_EQ(Engine->RequestSetMode(open, ModeButtonDriven), CommandParamRefused);
    EXPECT_EQ(Engine->RequestSetRef(open, RefAbs), CommandParamRefused);
    EXPECT_EQ(Engine->RequestSetReso(open, Reso0_0001), CommandParamRefused); // "1" not allowed
    EXPECT_EQ(Engine->RequestSetCha(open, ChaNoReport), CommandParamRefused);

    // A refusal leaves no trace: neither a text on the link nor an entry that would later time
    // out.
    EXPECT_TRUE(Serial->Sent.empty());
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

TEST_F(CommandEngineTest, ParameterWithALineBreakIsRefused)
{
    const int id = OpenDevice(kIndicator);

    // A CR ends a command on this link, so "1\rRST" would reach the device as two commands. The
    // whole parameter is refused instead of being cut at the break.
    EXPECT_EQ(Engine->RequestSetMul(id, QStringLiteral("1\rRST")), CommandParamRefused);
    EXPECT_EQ(Engine->RequestSetPresetVal(id, QStringLiteral("2\n")), CommandParamRefused);
    // The first limit is valid here, which shows that the second one is checked as well before
    // anything is sent.
    EXPECT_EQ(Engine->RequestSetTolerance(id, QStringLiteral("1"), QStringLiteral("2\r\n")),
              CommandParamRefused);

    EXPECT_TRUE(Serial->Sent.empty());
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

TEST_F(CommandEngineTest, AntRequestsGoThroughTheWirelessLibrary)
{
    const int id = AddDevice(kAntCaliper);
    Engine->Connect(id);
    Engine->RequestOpenPort(id);

    // The port was opened, but without the connection notice an ANT device is merely present, so
    // the request is refused and does not reach the wireless library.
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandPortNotOpen);
    Engine->NoticeConnectState(id, ConnectOpen);
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandSent);
    EXPECT_EQ(Engine->RequestZeroReset(id), CommandSent);
    // Makes the library turn the request down. The call still shows up as the third entry of
    // Requests, and its failure is returned as CommandParamRefused.
    Ant->RequestResult = false;
    EXPECT_EQ(Engine->RequestTMeasuredValue(id), CommandParamRefused);

    EXPECT_EQ(Ant->Requests,
              (std::vector<SentText>{{id, "measure"}, {id, "reset"}, {id, "measure"}}));
    // ANT requests are handed over as operations instead of texts and get no entry, so they
    // neither queue nor time out here.
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
    EXPECT_TRUE(Serial->Sent.empty());
}

// ---------------------------------------------------------------------------
// Ports

struct OpenCase {
    // Result is what RequestOpenPort() returns, 1 or 0; state is where the engine then sees the
    // device.
    const char *name;
    int productId;
    bool linkSucceeds;
    int result;
    int state;
};

void PrintTo(const OpenCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenPort : public CommandEngineTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenPort, ResultAndStateFollowTheLink)
{
    const OpenCase &c = GetParam();
    const int id = AddDevice(c.productId);
    // Set on all three fakes so that the test need not know the link of the product.
    Serial->OpenResult = Ant->OpenResult = Ble->OpenResult = c.linkSucceeds;
    Engine->Connect(id);
    // Removes the state line that Connect() logged, since exactly one line is expected from the
    // opening.
    Events.clear();

    EXPECT_EQ(Engine->RequestOpenPort(id), c.result);

    EXPECT_EQ(Events, QStringList{QStringLiteral("state %1 %2").arg(QString::number(id), QString::number(c.state))});
    EXPECT_EQ(Engine->GetCnnectStatePort(id), c.state);
}

// The HID product is opened through the serial fake. Success on ANT and Bluetooth gives result 1
// with the device still at ConnectPresent, because the connection itself is reported later. A
// failed opening puts the device down as absent, not back to present.
INSTANTIATE_TEST_SUITE_P(
    Links, OpenPort,
    ::testing::Values(OpenCase{"Serial", kIndicator, true, 1, ConnectOpen},
                      OpenCase{"SerialFails", kIndicator, false, 0, ConnectAbsent},
                      OpenCase{"Hid", kLinkPodCaliper, true, 1, ConnectOpen},
                      OpenCase{"Ant", kAntCaliper, true, 1, ConnectPresent},
                      OpenCase{"AntFails", kAntCaliper, false, 0, ConnectAbsent},
                      OpenCase{"Bluetooth", kBleTestIndicator, true, 1, ConnectPresent},
                      OpenCase{"BluetoothFails", kBleTestIndicator, false, 0, ConnectAbsent}),
    CaseName());

// Both devices are in the settings but were not reported as present. The serial port is not even
// tried, while the Bluetooth link is asked once, and both calls return 0 without a state report.
TEST_F(CommandEngineTest, DeviceThatIsNotPresentIsNotOpened)
{
    const int serial = AddDevice(kIndicator);
    const int ble = AddDevice(kBleTestIndicator);

    EXPECT_EQ(Engine->RequestOpenPort(serial), 0);
    EXPECT_EQ(Engine->RequestOpenPort(ble), 0);

    EXPECT_TRUE(Serial->Opened.empty());
    EXPECT_EQ(Ble->CheckCount, 1);
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(CommandEngineTest, CloseReportsItsResultAndDropsThePendingCommands)
{
    const int id = OpenDevice(kIndicator);
    const int other = OpenDevice(kIndicator);
    Engine->RequestBattery(id);
    Engine->RequestID(id);
    Engine->RequestBattery(other);

    // A successful close takes the device back to present, so it can be opened again without a new
    // connect notice. Both of its entries go, the sent and the queued one, and the other device
    // keeps its own.
    EXPECT_EQ(Engine->RequestClosePort(id), 1);
    EXPECT_EQ(Engine->GetCnnectStatePort(id), ConnectPresent);
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 1);
    EXPECT_NE(Entry(other, CmdBattery), nullptr);

    // When the link cannot close the port, the result is 0 and the device counts as absent. The
    // unknown id 77 also gives 0 but logs nothing.
    Serial->CloseResult = false;
    EXPECT_EQ(Engine->RequestClosePort(other), 0);
    EXPECT_EQ(Engine->GetCnnectStatePort(other), ConnectAbsent);
    EXPECT_EQ(Engine->RequestClosePort(77), 0);
    EXPECT_EQ(Events, (QStringList{"state 1 1", "state 2 0"}));
}

TEST_F(CommandEngineTest, CloseAllClosesEveryLink)
{
    // Each link is told once even though no device is known, and with no device there is no state
    // to report.
    Engine->RequestClosePortAll();

    EXPECT_EQ(Serial->CloseAllCount, 1);
    EXPECT_EQ(Ant->CloseAllCount, 1);
    EXPECT_EQ(Ble->CloseAllCount, 1);
    EXPECT_TRUE(Events.isEmpty());
}

// ---------------------------------------------------------------------------
// Link notices

TEST_F(CommandEngineTest, LinkNoticesReachTheEngine)
{
    // The notices are raised on the fakes and not called on the engine, which shows that the
    // engine attached itself to its links. The last one, a Bluetooth name, concerns no device of
    // the settings.
    const int id = AddDevice(kAntCaliper);

    Ant->NoticeConnect(id);
    Ant->NoticeState(id, ConnectOpen);
    Ant->ReceiveEvent(id, QStringLiteral("12.34"));
    Ant->NoticeDisconnect(id);
    Ble->BLEDevName(QStringLiteral("AA:BB:CC:DD:EE:FF"));

    EXPECT_EQ(Events, (QStringList{"state 1 1", "state 1 2", "value 1 12.34 0", "state 1 2",
                                   "illegal 1", "state 1 0", "name AA:BB:CC:DD:EE:FF"}));
}

TEST_F(CommandEngineTest, VanishedOpenDeviceIsAnnouncedBeforeItIsRemoved)
{
    const int open = OpenDevice(kIndicator);
    const int present = AddDevice(kIndicator);
    Serial->NoticeConnect(present);
    Engine->RequestBattery(open);
    Events.clear();

    // The extra notice is for devices that were open: the open one gives "illegal 1" before its
    // state, the one that was merely present gives its state alone, and the unknown id 50 gives
    // nothing. The battery entry goes with its device.
    Serial->NoticeDisconnect(open);
    Serial->NoticeDisconnect(present);
    Serial->NoticeDisconnect(50);

    EXPECT_EQ(Events, (QStringList{"illegal 1", "state 1 0", "state 2 0"}));
    EXPECT_TRUE(Engine->ConnectDeviceList().empty());
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

// A state notice does not make a device known; for that a connect notice or Connect() has to come
// first.
TEST_F(CommandEngineTest, StateNoticeOfAnUnknownDeviceIsIgnored)
{
    Engine->NoticeConnectState(5, ConnectOpen);

    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(Engine->GetCnnectStatePort(5), ConnectAbsent);
}

// ---------------------------------------------------------------------------
// Settings, forwarding and the tick

TEST_F(CommandEngineTest, SettingsReachEachLinkWithTheTerminatorOfTheProduct)
{
    // The order of this list fixes the ids 1 to 6, and the pending device gets 7. ANT has 2 and
    // Bluetooth has 4, which leaves 1, 3, 5, 6 and 7 for the serial link, HID included.
    for (const int productId :
         {kIndicator, kAntCaliper, kLinkPodCaliper, kBleTestIndicator, kLevelQ3, kAngleByteFrame})
        AddDevice(productId);
    const int pending = OpenDevice(kIndicator);
    Engine->RequestBattery(pending);

    Engine->UpdateSettingInfo(Settings);

    // Has to be an ASSERT: going on with an empty list would call front() on it, which is
    // undefined.
    ASSERT_EQ(Serial->Updates.size(), 1u);
    QStringList serial;
    for (const TAddPortSettings &port : Serial->Updates.front())
        serial << QString::number(port.DeviceInfo->DeviceId) + port.Terminator;
    // Each item is a device id followed by the terminator of its product, so a wrong order, a
    // missing device and a wrong terminator would all show in this one comparison.
    EXPECT_EQ(serial, (QStringList{"1\r", QStringLiteral("3") + QChar(u'\0'), "5\n", "6h", "7\r"}));
    ASSERT_EQ(Ant->Updates.size(), 1u);
    ASSERT_EQ(Ant->Updates.front().size(), 1u);
    EXPECT_EQ(Ant->Updates.front().front().DeviceInfo->DeviceId, 2);
    EXPECT_EQ(Ant->Updates.front().front().Terminator, "\r");
    ASSERT_EQ(Ble->Updates.size(), 1u);
    ASSERT_EQ(Ble->Updates.front().size(), 1u);
    EXPECT_EQ(Ble->Updates.front().front().ProductInfo->ProductId, kBleTestIndicator);
    // The rebuilt links cannot answer what was pending.
    EXPECT_EQ(Engine->GetWaitResCmdCnt(), 0);
}

TEST_F(CommandEngineTest, LinkOperationsAreForwarded)
{
    // The fake writes its arguments into its answer, so the text shows that both arrive in the
    // given order.
    EXPECT_EQ(Engine->GetEnableComPort(0, 3), QStringList{"port 0 3"});
    Engine->GetScanBLEDevice(29);
    Engine->ScanStopBLEDevice();
    EXPECT_TRUE(Engine->RequestOpenAntLib(QStringLiteral("/lib"), 4));
    Engine->RequestCloseAntLib();

    EXPECT_EQ(Ble->Scans, std::vector<int>{29});
    EXPECT_EQ(Ble->StopCount, 1);
    EXPECT_EQ(Ant->Library, (QStringList{"open /lib 4", "close"}));
}

TEST(CommandEngineWithoutLinks, MissingLinksReportNothing)
{
    // A null link and an inactive one have to act alike, and no callback is assigned either. The
    // calls still return an empty list, false or 0, and Connect() works with nobody to report to.
    TCommand engine(nullptr, std::make_unique<TInactiveTransport>(), nullptr);

    EXPECT_TRUE(engine.GetEnableComPort(0, 0).isEmpty());
    EXPECT_FALSE(engine.RequestOpenAntLib(QStringLiteral("x"), 0));
    engine.Connect(1);
    EXPECT_EQ(engine.RequestOpenPort(1), 0);
}

// Stopping a timer that does not run and starting one that does are without effect and write no
// line, so five calls leave two lines. The engine also asks for a single tick source in all of
// this.
TEST(CommandEngineTimer, StartAndStopWriteTheirTraceLinesOnce)
{
    TraceCapture trace;
    // Declared before the engine, as the factory holds a reference to it.
    int made = 0;
    TCommand engine(nullptr, nullptr, nullptr,
                    [&made](const TTimerKind &kind, TTimerEvent event) {
                        ++made;
                        EXPECT_EQ(kind.name, TCommandClassThread.name);
                        return std::make_unique<ManualTickSource>(kind, std::move(event));
                    });

    engine.StopCommandResTimer();
    engine.StartCommandResTimer();
    engine.StartCommandResTimer();
    engine.StopCommandResTimer();
    engine.StopCommandResTimer();

    EXPECT_EQ(made, 1);
    EXPECT_EQ(trace.Lines(), (QStringList{"[DBG] ////// CommandResTimer Start. //////",
                                          "[DBG] ////// CommandResTimer Stop. //////"}));
}

} // namespace
} // namespace davro
