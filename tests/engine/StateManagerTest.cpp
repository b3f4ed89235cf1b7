// The device state monitor with catalogue products and a manual tick source:
// the poll schedule and what a poll sends, the CSV interval rule, pausing,
// the change-detecting setters and their notices, the rebuild from the
// settings and the monitoring timer.

#include "engine/StateManagerClass.h"

#include "CaseName.h"
#include "ManualTickSource.h"
#include "TraceCapture.h"
#include "model/AppSettings.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::ManualTickSource;
using test::TraceCapture;

// Catalogue products used below (product id: type, monitoring interval).
constexpr int kIndicator = 19;    // type 3, polled every tick
constexpr int kDigiWireless = 11; // type 12, polled every tick
constexpr int kDigiWired = 10;    // type 11, polled every tick but never queried
constexpr int kCaliperN = 5;      // type 6, interval 0: never polled
constexpr int kMicrometer = 38;   // type 30, polled every tick

// The enumerator order is tied to the name table in PrintTo, which is indexed by the numeric
// value. A new kind needs its text at the same position there.
enum class NoticeKind { PollAll, Poll, UpdateUI, Received };

// One entry of the monitor's output. Equality covers both the kind and the device id, so comparing
// a whole log with an expected vector also checks the order of the notices and the device each one
// is for.
struct Notice {
    NoticeKind Kind;
    int DeviceId;
    friend bool operator==(const Notice &, const Notice &) = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Notice. A failed log comparison then prints entries such as "Poll(3)".
void PrintTo(const Notice &notice, std::ostream *os)
{
    static const char *const names[] = {"PollAll", "Poll", "UpdateUI", "Received"};
    *os << names[static_cast<int>(notice.Kind)] << "(" << notice.DeviceId << ")";
}

// Failure messages name a case instead of dumping its bytes.
template <typename Case>
    requires requires(const Case &c) { c.name.c_str(); }
// The constraint selects any parameter struct whose name member offers c_str(), so a new case
// struct gets readable failure output without an overload of its own. Notice has no name member
// and keeps its separate overload.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// A monitor wired to a notice log, with the tick source it made.
class MonitorFixture {
public:
    // The source factory does not run here but when monitoring starts, and both it and the four
    // handlers capture this. The fixture therefore has to stay at one address for as long as the
    // monitor can call back.
    explicit MonitorFixture(QLocale locale = QLocale::c())
        : Monitor(
              [this](const TTimerKind &kind, TTimerEvent event) {
                  auto source = std::make_unique<ManualTickSource>(kind, std::move(event));
                  // The raw pointer is taken before ownership passes to the caller of the factory.
                  // A later start that makes another source overwrites it, so Ticks refers to the
                  // newest source.
                  Ticks = source.get();
                  ++SourcesMade;
                  return source;
              },
              std::move(locale))
    {
        // The four handlers append to one shared log instead of keeping separate counters, which
        // lets tests check the order between different kinds, such as the refresh coming before
        // the received notice.
        Monitor.RequestDeviceStateAll = [this](int id) { Log.push_back({NoticeKind::PollAll, id}); };
        Monitor.RequestDeviceState = [this](int id) { Log.push_back({NoticeKind::Poll, id}); };
        Monitor.RequestUpdateUI = [this](int id) { Log.push_back({NoticeKind::UpdateUI, id}); };
        Monitor.NoticeRecieved = [this](int id) { Log.push_back({NoticeKind::Received, id}); };
    }

    // Registers a device of the product; it records into the spreadsheet
    // unless told otherwise, so that the CSV rule does not stop its poll.
    TDeviceInfo &AddDevice(int productId, int recordFileType = RecordToSpreadsheet)
    {
        // The lookup result is dereferenced unchecked, so productId must exist in the catalogue
        // held by Settings at this moment. The local device pointer ends with the function, and
        // the returned reference relies on Settings keeping the device.
        const ProductInfoPtr product = Settings.ProductInfoList->GetProductInfo(productId);
        const TDeviceInfoPtr device = Settings.CreateDeviceInfo(*product);
        device->Measurement->Device->RecordFileType = recordFileType;
        return *device;
    }

    // Makes the monitor rebuild its device states from Settings. Tests add and configure their
    // devices first and then call this. Calling it again replaces the state objects and drops
    // pauses and values that were set in between.
    void Apply() { Monitor.UpdateSettingInfo(Settings); }

    // Starts monitoring and lets `ticks` ticks pass.
    void RunTicks(int ticks)
    {
        // Starting again while monitoring runs makes no second source, so a test can call RunTicks
        // several times and the interval counters carry on from the previous call.
        Monitor.StartDeviceMonitoring();
        for (int i = 0; i < ticks; ++i)
            Ticks->advance(TStateManagerThread.thresholdMs);
    }

    // Counts exact matches of kind and device anywhere in the log. Tests that care about one phase
    // clear Log first, since earlier notices would be counted too.
    int Count(NoticeKind kind, int id) const
    {
        return static_cast<int>(std::count(Log.begin(), Log.end(), Notice{kind, id}));
    }

    TAppSettings Settings;
    // Not owned, and null until the first StartDeviceMonitoring asks the factory for a source.
    // Advancing before that would dereference null.
    ManualTickSource *Ticks = nullptr;
    int SourcesMade = 0;
    std::vector<Notice> Log;
    // Declared last on purpose of lifetime: members are built in declaration order and destroyed
    // in reverse, so Ticks, SourcesMade and Log already exist when the monitor is constructed and
    // still exist while it is destroyed.
    TStateManager Monitor;
};

// Replaces a catalogue product by a copy with another monitoring interval.
void SetMonitoringInterval(TAppSettings &settings, int productId, int intervalMs)
{
    // Works on a fresh catalogue and swaps in a changed copy of the one product, so product
    // objects that others may share are not edited. An id that matches nothing leaves the fresh
    // catalogue as it is. The tests call this before AddDevice, because AddDevice takes its
    // product from the catalogue in Settings.
    auto catalogue = std::make_shared<TProductInfoList>();
    for (ProductInfoPtr &product : catalogue->ComList) {
        if (product->ProductId == productId) {
            auto changed = std::make_shared<TProductInfo>(*product);
            changed->MntrInterval = intervalMs;
            product = std::move(changed);
        }
    }
    settings.ProductInfoList = std::move(catalogue);
}

// ---------------------------------------------------------------------------
// The poll schedule, driven the way the owner runs it

// An owner that answers the monitor's poll requests with PollQueries, as if
// the command engine reported the given connection state for every device.
class PollingOwner : public MonitorFixture {
public:
    // One answered poll request: the tick it came on, the device, whether it was the full request,
    // and the queries PollQueries returned for it.
    struct Poll {
        int Tick;
        int DeviceId;
        bool Full;
        std::vector<TStateQuery> Queries;
    };

    // Replaces the two poll handlers set by the base constructor. Poll requests of this owner land
    // in Polls and no longer in Log, which keeps just the UpdateUI and Received notices, so Count
    // is of no use for polls here.
    PollingOwner()
    {
        Monitor.RequestDeviceStateAll = [this](int id) { Record(id, true); };
        Monitor.RequestDeviceState = [this](int id) { Record(id, false); };
    }

    // Hides the base version, which is not virtual, in order to number the ticks. The counter goes
    // up before the advance because the polls are recorded during it, which makes the first tick
    // number 1. Advancing Ticks directly leaves the counter unchanged.
    void RunTicks(int ticks)
    {
        Monitor.StartDeviceMonitoring();
        for (int i = 0; i < ticks; ++i) {
            ++CurrentTick;
            Ticks->advance(TStateManagerThread.thresholdMs);
        }
    }

    // Returns copies in the order the polls happened, so index 19 is the twentieth poll of that
    // device.
    std::vector<Poll> PollsOf(int id) const
    {
        std::vector<Poll> polls;
        std::copy_if(Polls.begin(), Polls.end(), std::back_inserter(polls),
                     [id](const Poll &poll) { return poll.DeviceId == id; });
        return polls;
    }

    // Read at the moment of each poll and applied to all devices of this owner, so a test can
    // change it between runs.
    int EngineState = ConnectOpen;
    int CurrentTick = 0;
    std::vector<Poll> Polls;

private:
    // Calls back into the monitor while the monitor is still raising the request. The product type
    // comes from the settings, and the lookup is dereferenced unchecked, so the device must still
    // be in Settings when its poll arrives.
    void Record(int id, bool full)
    {
        const int type = Settings.GetProductInfo(id)->ProductType;
        Polls.push_back({CurrentTick, id, full, Monitor.PollQueries(id, EngineState, type, full)});
    }
};

using Q = TStateQuery;
// The order matters, because tests compare it with the returned queries element by element. The
// full poll puts Battery in front of these six.
const std::vector<TStateQuery> kShortQueries = {Q::Hold, Q::Mode, Q::Reference, Q::Resolution,
                                                Q::Direction, Q::Coefficient};

// Ten seconds at 500 ms a tick give 20 ticks. The first 19 bring a short request each, and the
// twentieth brings the full request in place of the short one, so there are 20 polls and not 21.
TEST(StatePoll, TenSecondsGiveNineteenShortQueriesAndOneFullQueryOnTheTwentiethTick)
{
    PollingOwner owner;
    const int indicator = owner.AddDevice(kIndicator).DeviceId;
    owner.Apply();

    EXPECT_EQ(owner.Ticks, nullptr);
    owner.Monitor.StartDeviceMonitoring();
    // A single large advance has to deliver each tick it spans, and its return value is the number
    // delivered: 10000 / 500 = 20.
    EXPECT_EQ(owner.Ticks->advance(10000), 20);

    const auto polls = owner.PollsOf(indicator);
    ASSERT_EQ(polls.size(), 20u);
    for (std::size_t i = 0; i < 19; ++i) {
        EXPECT_FALSE(polls[i].Full) << "tick " << i + 1;
        EXPECT_EQ(polls[i].Queries, kShortQueries);
    }
    EXPECT_TRUE(polls[19].Full);
    std::vector<TStateQuery> full = {Q::Battery};
    full.insert(full.end(), kShortQueries.begin(), kShortQueries.end());
    EXPECT_EQ(polls[19].Queries, full);
}

// Separates two decisions: the monitoring interval decides whether a device is asked at all, and
// the product type decides which queries it gets. The wired receiver passes the first and fails
// the second, while the caliper fails the first.
TEST(StatePoll, OnlyTheNamedProductTypesAreSentQueries)
{
    PollingOwner owner;
    const int indicator = owner.AddDevice(kIndicator).DeviceId;
    const int wireless = owner.AddDevice(kDigiWireless).DeviceId;
    const int wired = owner.AddDevice(kDigiWired).DeviceId;
    const int caliper = owner.AddDevice(kCaliperN).DeviceId;
    const int micrometer = owner.AddDevice(kMicrometer).DeviceId;
    owner.Apply();

    owner.RunTicks(20);

    // Adds up the queries over all polls of one device, so a device that is polled but gets empty
    // lists sums to 0.
    const auto queriesOf = [&](int id) {
        int sent = 0;
        for (const auto &poll : owner.PollsOf(id))
            sent += static_cast<int>(poll.Queries.size());
        return sent;
    };
    // 19 short polls of 6 queries plus one full poll of 7 make 121. The micrometer reaches the
    // same total because its type swaps the resolution query for another one and does not drop it.
    EXPECT_EQ(queriesOf(indicator), 19 * 6 + 7);
    EXPECT_EQ(queriesOf(micrometer), 19 * 6 + 7);
    // The wireless receiver gets its information request on every poll.
    for (const auto &poll : owner.PollsOf(wireless))
        EXPECT_EQ(poll.Queries, std::vector<TStateQuery>{Q::DigiWirelessInfo});
    EXPECT_EQ(owner.PollsOf(wireless).size(), 20u);
    // Polled by its interval, but its type answers no state query.
    EXPECT_EQ(owner.PollsOf(wired).size(), 20u);
    EXPECT_EQ(queriesOf(wired), 0);
    // Interval 0: not even asked.
    EXPECT_TRUE(owner.PollsOf(caliper).empty());
}

struct QueryCase {
    std::string name;
    // Handed straight to PollQueries. The registered device stays the indicator in every case, so
    // the results show that this argument, and not the device's own product, selects the queries.
    int productType;
    bool withBattery;
    std::vector<TStateQuery> expected;
};

class PollQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PollQueries, FollowTheProductType)
{
    const QueryCase &c = GetParam();
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();
    // The rebuilt state still says absent while the engine state passed in is open. The empty log
    // that follows shows that this call does not copy the open state into the monitor; that is
    // left to SetConnectState.
    EXPECT_EQ(fixture.Monitor.PollQueries(id, ConnectOpen, c.productType, c.withBattery), c.expected);
    EXPECT_TRUE(fixture.Log.empty());
}

// Types 0 and 7 get the six short queries, with Battery in front when it is asked for. Type 30
// sets its resolution at the place where the others query it. Type 12 gets its information request
// whatever the battery flag says, and the remaining types listed get nothing.
INSTANTIATE_TEST_SUITE_P(
    StatePoll, PollQueries,
    ::testing::Values(
        QueryCase{"Type0Short", 0, false, kShortQueries},
        QueryCase{"Type0Full", 0, true,
                  {Q::Battery, Q::Hold, Q::Mode, Q::Reference, Q::Resolution, Q::Direction,
                   Q::Coefficient}},
        QueryCase{"Type7Short", 7, false, kShortQueries},
        QueryCase{"Type30SetsItsDigits", 30, true,
                  {Q::Battery, Q::Hold, Q::Mode, Q::Reference, Q::SetResolutionToDigits,
                   Q::Direction, Q::Coefficient}},
        QueryCase{"Type12Short", 12, false, {Q::DigiWirelessInfo}},
        QueryCase{"Type12Full", 12, true, {Q::DigiWirelessInfo}},
        QueryCase{"Type8", 8, true, {}}, QueryCase{"Type9", 9, true, {}},
        QueryCase{"Type11", 11, true, {}}, QueryCase{"Type13", 13, true, {}},
        QueryCase{"Type22", 22, true, {}}, QueryCase{"Type29", 29, true, {}},
        QueryCase{"Type31", 31, true, {}}, QueryCase{"Type37", 37, true, {}},
        QueryCase{"TypeMinus1", -1, true, {}}),
    CaseName());

// monitorStateAfter is what the monitor should hold after 20 polls that all reported engineState,
// starting from open.
struct EngineStateCase {
    std::string name;
    int engineState;
    int monitorStateAfter;
};

class PollOfDeviceNotOpen : public ::testing::TestWithParam<EngineStateCase> {};

TEST_P(PollOfDeviceNotOpen, OnlyCopiesTheEngineConnectionState)
{
    const EngineStateCase &c = GetParam();
    PollingOwner owner;
    const int id = owner.AddDevice(kIndicator).DeviceId;
    owner.Apply();
    // A rebuilt device starts as absent, so without this step the Absent case would copy an equal
    // value and raise no notice. The log is then cleared to drop the refresh that this call itself
    // causes.
    owner.Monitor.SetConnectState(id, ConnectOpen);
    owner.Log.clear();
    owner.EngineState = c.engineState;

    owner.RunTicks(20);

    // The device is still polled on each of the 20 ticks. A connection that is not open empties
    // the query list but does not stop the schedule.
    ASSERT_EQ(owner.PollsOf(id).size(), 20u);
    for (const auto &poll : owner.PollsOf(id))
        EXPECT_TRUE(poll.Queries.empty());
    EXPECT_EQ(owner.Monitor.GetDeviceState(id)->ConnectState, c.monitorStateAfter);
    // The copy is a change only once.
    EXPECT_EQ(owner.Count(NoticeKind::UpdateUI, id), c.monitorStateAfter == ConnectOpen ? 0 : 1);
}

// Absent and present are copied into the monitor, with one refresh for the first of the 20 polls
// and none for the other 19. An error state is not copied, so the monitor goes on saying open and
// raises no refresh.
INSTANTIATE_TEST_SUITE_P(StatePoll, PollOfDeviceNotOpen,
                         ::testing::Values(EngineStateCase{"Absent", ConnectAbsent, ConnectAbsent},
                                           EngineStateCase{"Present", ConnectPresent, ConnectPresent},
                                           EngineStateCase{"Error", ConnectError, ConnectOpen}),
                         CaseName());

// ---------------------------------------------------------------------------
// Which devices are polled, and when

struct CsvCase {
    std::string name;
    int recordFileType;
    // Matters just for devices that record to CSV; the spreadsheet and keystroke cases use 200
    // here and are polled all the same.
    double csvIntervalMs;
    bool polled;
};

class CsvIntervalRule : public ::testing::TestWithParam<CsvCase> {};

// The rule switches off both kinds of request together. A polled device gives 19 short requests
// and one full request in 20 ticks, and a device held back gives none of either.
TEST_P(CsvIntervalRule, DecidesWhetherTheDeviceIsPolled)
{
    const CsvCase &c = GetParam();
    MonitorFixture fixture;
    TDeviceInfo &device = fixture.AddDevice(kIndicator, c.recordFileType);
    device.OutPut->Csv->Interval.Millisecond = c.csvIntervalMs;
    fixture.Apply();

    fixture.RunTicks(20);

    EXPECT_EQ(fixture.Count(NoticeKind::Poll, device.DeviceId), c.polled ? 19 : 0);
    EXPECT_EQ(fixture.Count(NoticeKind::PollAll, device.DeviceId), c.polled ? 1 : 0);
}

// The CSV interval has to be greater than 1000 ms: 1000 itself is refused and 1001 is accepted.
// NaN compares false with any number, so a rule phrased as "greater than 1000" refuses it too,
// whereas one phrased as "skip if at most 1000" would let it through.
INSTANTIATE_TEST_SUITE_P(
    StatePoll, CsvIntervalRule,
    ::testing::Values(CsvCase{"CsvAt200", RecordToCsv, 200, false},
                      CsvCase{"CsvAt1000", RecordToCsv, 1000, false},
                      CsvCase{"CsvAtNoNumber", RecordToCsv, std::numeric_limits<double>::quiet_NaN(), false},
                      CsvCase{"CsvAt1001", RecordToCsv, 1001, true},
                      CsvCase{"CsvAt1500", RecordToCsv, 1500, true},
                      CsvCase{"SpreadsheetAt200", RecordToSpreadsheet, 200, true},
                      CsvCase{"KeystrokesAt200", RecordToKeystrokes, 200, true}),
    CaseName());

// At 1500 ms the short request falls due on each third 500 ms tick: 3, 6 and so on up to 18. By
// tick 20 just 1000 ms have built up again, but the full request clears that, so the next short
// request comes at 20 + 3 = 23 and not at 21.
TEST(StatePoll, ALongerIntervalGivesAShortQueryEveryThirdTick)
{
    MonitorFixture fixture;
    SetMonitoringInterval(fixture.Settings, kIndicator, 1500);
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();

    std::vector<int> shortTicks;
    std::vector<int> fullTicks;
    fixture.Monitor.StartDeviceMonitoring();
    for (int tick = 1; tick <= 40; ++tick) {
        // The log is emptied before each tick, so a count of 1 means that the request came on
        // exactly this tick.
        fixture.Log.clear();
        fixture.Ticks->advance(500);
        if (fixture.Count(NoticeKind::Poll, id) == 1)
            shortTicks.push_back(tick);
        if (fixture.Count(NoticeKind::PollAll, id) == 1)
            fullTicks.push_back(tick);
    }
    // The full query resets both counters, so the rhythm starts again after it.
    EXPECT_EQ(shortTicks, (std::vector<int>{3, 6, 9, 12, 15, 18, 23, 26, 29, 32, 35, 38}));
    EXPECT_EQ(fullTicks, (std::vector<int>{20, 40}));
}

// A pause freezes the counters of one device and does not reset them, and the other devices run
// on. Both devices use the same 1500 ms interval, so the second one shows what the first would
// have done.
TEST(StatePoll, APausedDeviceIsSkippedAndContinuesWhereItStood)
{
    MonitorFixture fixture;
    SetMonitoringInterval(fixture.Settings, kIndicator, 1500);
    const int paused = fixture.AddDevice(kIndicator).DeviceId;
    const int other = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();

    fixture.RunTicks(2); // 1000 ms counted
    fixture.Monitor.PauseDeviceMonitoring(paused, true);
    fixture.RunTicks(10);
    EXPECT_EQ(fixture.Count(NoticeKind::Poll, paused), 0);
    // The other device has seen 2 + 10 = 12 ticks by now, which makes it due at 3, 6, 9 and 12.
    EXPECT_EQ(fixture.Count(NoticeKind::Poll, other), 4);

    fixture.Monitor.PauseDeviceMonitoring(paused, false);
    fixture.Log.clear();
    // The 1000 ms from before the pause still count, so one more tick completes the 1500 ms. Had
    // the pause reset the counter, this would take three ticks.
    fixture.RunTicks(1); // 1500 ms counted
    EXPECT_EQ(fixture.Count(NoticeKind::Poll, paused), 1);

    // The full query falls due after 20 unpaused ticks: 17 more.
    fixture.Log.clear();
    // The paused device has 2 + 1 = 3 ticks behind it. These 16 bring it to 19, one short of the
    // full request, and the next single tick brings it to 20.
    fixture.RunTicks(16);
    EXPECT_EQ(fixture.Count(NoticeKind::PollAll, paused), 0);
    fixture.RunTicks(1);
    EXPECT_EQ(fixture.Count(NoticeKind::PollAll, paused), 1);
}

// A handler may replace the settings while the monitor is in the middle of a tick. The second
// device is there so that the rebuild happens with another device still waiting in the same pass.
TEST(StatePoll, ARebuildFromAPollRequestIsSafe)
{
    MonitorFixture fixture;
    const int first = fixture.AddDevice(kIndicator).DeviceId;
    fixture.AddDevice(kIndicator);
    fixture.Apply();
    const TAppSettings empty;
    // Replaces the fixture's handler, so it has to write the log entry itself. The entry is made
    // before the rebuild, which removes both devices from the monitor.
    fixture.Monitor.RequestDeviceState = [&](int id) {
        fixture.Log.push_back({NoticeKind::Poll, id});
        fixture.Monitor.UpdateSettingInfo(empty);
    };

    fixture.RunTicks(1);

    EXPECT_EQ(fixture.Count(NoticeKind::Poll, first), 1);
    EXPECT_EQ(fixture.Monitor.GetDeviceState(first), nullptr);
    fixture.Log.clear();
    // A further 20 ticks would be enough for a full request, so the empty log shows that neither
    // removed device is polled any more in either way.
    fixture.RunTicks(20);
    EXPECT_TRUE(fixture.Log.empty());
}

// ---------------------------------------------------------------------------
// Setters

using StateCheck = std::function<void(const TDeviceState &)>;

// The test calls set three times: with the value, with the same value again, and for an unknown
// device. It therefore has to pass on the id it is given and must not keep state between calls.
struct SetterCase {
    std::string name;
    std::function<void(TStateManager &, int id)> set;
    StateCheck check;
    bool received; // raises the received notice besides the refresh
};

class StateSetter : public ::testing::TestWithParam<SetterCase> {};

// The value a case sets must differ from what the rebuild leaves in the state. If it were equal,
// the first call would count as no change and the expected refresh would be missing.
TEST_P(StateSetter, NotifiesOnlyWhenTheItemChanges)
{
    const SetterCase &c = GetParam();
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();

    c.set(fixture.Monitor, id);
    c.check(*fixture.Monitor.GetDeviceState(id));
    // The refresh comes first and the received notice second; the comparison fails if they are
    // swapped or if either is raised twice.
    std::vector<Notice> expected = {{NoticeKind::UpdateUI, id}};
    if (c.received)
        expected.push_back({NoticeKind::Received, id});
    EXPECT_EQ(fixture.Log, expected);

    fixture.Log.clear();
    c.set(fixture.Monitor, id);
    EXPECT_TRUE(fixture.Log.empty()) << "the same value again";
    c.check(*fixture.Monitor.GetDeviceState(id));

    // An unknown device changes nothing.
    c.set(fixture.Monitor, id + 50);
    EXPECT_TRUE(fixture.Log.empty());
}

// A full set of answers in which each field is given explicitly, so that the whole-state tests do
// not depend on the defaults of TCmdDeviceState.
TCmdDeviceState AnsweredState()
{
    TCmdDeviceState state;
    state.ModeType = ModeMax;
    state.ResoType = Reso0_001;
    state.HoldType = HoldOff;
    state.RefType = Ref2;
    state.ChaType = ChaMinus;
    state.MulType = QStringLiteral("+1.0000");
    state.BatState = BatteryNormal;
    return state;
}

// The single-item setters for values such as battery, mode or tolerance raise both notices. The
// nominal value, the record file type, the connection and the whole state raise the refresh alone.
INSTANTIATE_TEST_SUITE_P(
    StateSetters, StateSetter,
    ::testing::Values(
        SetterCase{"Battery", [](TStateManager &m, int id) { m.SetBatteryState(id, BatteryLow); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.BatState, BatteryLow); }, true},
        SetterCase{"Mode", [](TStateManager &m, int id) { m.SetModeType(id, ModeMin); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.ModeType, ModeMin); }, true},
        SetterCase{"Resolution", [](TStateManager &m, int id) { m.SetResolutionType(id, Reso0_1); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.ResoType, Reso0_1); }, true},
        SetterCase{"Hold", [](TStateManager &m, int id) { m.SetHoldType(id, HoldOn); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.HoldType, HoldOn); }, true},
        SetterCase{"Reference", [](TStateManager &m, int id) { m.SetReferenceType(id, RefAbs); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.RefType, RefAbs); }, true},
        SetterCase{"Direction", [](TStateManager &m, int id) { m.SetChaType(id, ChaJudgeUpperNg); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.ChaType, ChaJudgeUpperNg); }, true},
        SetterCase{"Coefficient",
                   [](TStateManager &m, int id) { m.SetMulType(id, QStringLiteral("+1.5")); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.MulType, QStringLiteral("+1.5")); }, true},
        SetterCase{"Tolerance",
                   [](TStateManager &m, int id) {
                       // The lower limit is the first argument here, while SetAllToleranceInfo
                       // takes the upper one first. All of them are strings, so the compiler does
                       // not catch a swap.
                       m.SetToleranceInfo(id, QStringLiteral("-0.05"), QStringLiteral("0.07"));
                   },
                   [](const TDeviceState &s) {
                       EXPECT_EQ(s.tolerance.LowerLimit, QStringLiteral("-0.05"));
                       EXPECT_EQ(s.tolerance.UpperLimit, QStringLiteral("0.07"));
                   },
                   true},
        SetterCase{"Preset", [](TStateManager &m, int id) { m.SetPreset(id, QStringLiteral("3.5")); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.tolerance.Preset, QStringLiteral("3.5")); },
                   true},
        SetterCase{"Nominal",
                   [](TStateManager &m, int id) { m.SetTolStandard(id, QStringLiteral("12.5")); },
                   [](const TDeviceState &s) {
                       EXPECT_EQ(s.tolerance.BaseLineVal, QStringLiteral("12.5"));
                   },
                   false},
        SetterCase{"RecordFileType",
                   [](TStateManager &m, int id) { m.SetRecordFileType(id, RecordToKeystrokes); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.tolerance.FileType, RecordToKeystrokes); },
                   false},
        SetterCase{"Connection", [](TStateManager &m, int id) { m.SetConnectState(id, ConnectOpen); },
                   [](const TDeviceState &s) { EXPECT_EQ(s.ConnectState, ConnectOpen); }, false},
        SetterCase{"WholeState",
                   [](TStateManager &m, int id) { m.SetDeviceState(id, AnsweredState()); },
                   [](const TDeviceState &s) {
                       EXPECT_EQ(s.ModeType, ModeMax);
                       EXPECT_EQ(s.ResoType, Reso0_001);
                       EXPECT_EQ(s.HoldType, HoldOff);
                       EXPECT_EQ(s.RefType, Ref2);
                       EXPECT_EQ(s.ChaType, ChaMinus);
                       EXPECT_EQ(s.MulType, QStringLiteral("+1.0000"));
                       EXPECT_EQ(s.BatState, BatteryNormal);
                   },
                   false}),
    CaseName());

// Changes one limit at a time, first the upper from 1 to 2 and then the lower from -1 to -3. A
// comparison that looked at just one limit, or that needed both to differ, would miss one of the
// two steps.
TEST(StateSetters, EitherToleranceLimitAloneIsAChange)
{
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();
    fixture.Monitor.SetToleranceInfo(id, QStringLiteral("-1"), QStringLiteral("1"));
    fixture.Log.clear();

    fixture.Monitor.SetToleranceInfo(id, QStringLiteral("-1"), QStringLiteral("2"));
    EXPECT_EQ(fixture.Log, (std::vector<Notice>{{NoticeKind::UpdateUI, id}, {NoticeKind::Received, id}}));
    fixture.Log.clear();
    fixture.Monitor.SetToleranceInfo(id, QStringLiteral("-3"), QStringLiteral("2"));
    EXPECT_EQ(fixture.Log, (std::vector<Notice>{{NoticeKind::UpdateUI, id}, {NoticeKind::Received, id}}));
}

// Unlike the other setters, this one does not compare with the old texts: the second pass of the
// loop sends the same four values and still raises one refresh. It raises no received notice.
TEST(StateSetters, AllToleranceTextsAlwaysRefreshTheDisplay)
{
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();
    for (int i = 0; i < 2; ++i) {
        fixture.Log.clear();
        // The order is upper limit, lower limit, nominal value, preset. The four texts are all
        // different, so the checks below would show any mix-up.
        fixture.Monitor.SetAllToleranceInfo(id, QStringLiteral("0.2"), QStringLiteral("-0.1"),
                                            QStringLiteral("10"), QStringLiteral("1"));
        EXPECT_EQ(fixture.Log, (std::vector<Notice>{{NoticeKind::UpdateUI, id}}));
    }
    const TToleranceInfo &tolerance = fixture.Monitor.GetDeviceState(id)->tolerance;
    EXPECT_EQ(tolerance.UpperLimit, QStringLiteral("0.2"));
    EXPECT_EQ(tolerance.LowerLimit, QStringLiteral("-0.1"));
    EXPECT_EQ(tolerance.BaseLineVal, QStringLiteral("10"));
    EXPECT_EQ(tolerance.Preset, QStringLiteral("1"));

    fixture.Log.clear();
    // An unknown device stops even the refresh that is otherwise unconditional.
    fixture.Monitor.SetAllToleranceInfo(id + 50, {}, {}, {}, {});
    EXPECT_TRUE(fixture.Log.empty());
}

struct ConnectCase {
    std::string name;
    int connectState;
    int batteryAfter;
};

class ConnectionChange : public ::testing::TestWithParam<ConnectCase> {};

// Going to present resets the battery to not reported, while going to absent or open keeps the
// last known value.
TEST_P(ConnectionChange, ForgetsTheBatteryOnlyWhenTheDeviceIsMerelyPresent)
{
    const ConnectCase &c = GetParam();
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();
    // Starting from the error state makes each of the three targets a real change. From the
    // rebuilt state, which is absent, the ToAbsent case would raise no notice at all.
    fixture.Monitor.SetConnectState(id, ConnectError);
    fixture.Monitor.SetBatteryState(id, BatteryMiddle);
    fixture.Log.clear();

    fixture.Monitor.SetConnectState(id, c.connectState);

    EXPECT_EQ(fixture.Monitor.GetDeviceState(id)->BatState, c.batteryAfter);
    // The battery reset happens as part of the connection change, so there is one refresh in total
    // and no received notice, although SetBatteryState would raise both.
    EXPECT_EQ(fixture.Log, (std::vector<Notice>{{NoticeKind::UpdateUI, id}})) << "no battery notice";
}

INSTANTIATE_TEST_SUITE_P(StateSetters, ConnectionChange,
                         ::testing::Values(ConnectCase{"ToAbsent", ConnectAbsent, BatteryMiddle},
                                           ConnectCase{"ToPresent", ConnectPresent, BatteryNotReported},
                                           ConnectCase{"ToOpen", ConnectOpen, BatteryMiddle}),
                         CaseName());

// The second state differs from the first in the battery alone. That is enough for one refresh and
// for the new value to be stored, so the battery takes part in the comparison, but no received
// notice follows as it would from SetBatteryState.
TEST(StateSetters, AnUnchangedWholeStateMakesNoNotice)
{
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();
    fixture.Monitor.SetDeviceState(id, AnsweredState());
    fixture.Log.clear();

    TCmdDeviceState onlyBattery = AnsweredState();
    onlyBattery.BatState = BatteryLow;
    fixture.Monitor.SetDeviceState(id, onlyBattery);
    EXPECT_EQ(fixture.Log, (std::vector<Notice>{{NoticeKind::UpdateUI, id}}));
    EXPECT_EQ(fixture.Monitor.GetDeviceState(id)->BatState, BatteryLow);
}

// ---------------------------------------------------------------------------
// Rebuild from the settings

TEST(StateRebuild, TakesToleranceTextsAndDigitsFromTheSettings)
{
    MonitorFixture fixture;
    TDeviceInfo &device = fixture.AddDevice(kIndicator, RecordToCsv);
    device.OutPut->Csv->Interval.Millisecond = 2000;
    TToleranceSettings &tol = *device.Measurement->Tol;
    tol.UpperLimit = 0.05;
    // A preset of zero has to appear as the text "0" and not as an empty text.
    tol.PresetValue = 0;
    tol.LowerLimit = -0.05;
    // Has more digits than the text keeps. The expected result is rounded to 15 significant
    // digits: 12.345678901234567 becomes 12.3456789012346.
    tol.BaselineValue = 12.345678901234567;
    // The configured digits become the resolution in the rebuilt state, whereas the mode and the
    // connection start from their defaults.
    device.Measurement->Device->Digits = Reso0_0001;
    fixture.Apply();

    const auto state = fixture.Monitor.GetDeviceState(device.DeviceId);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->tolerance.UpperLimit, QStringLiteral("0.05"));
    EXPECT_EQ(state->tolerance.Preset, QStringLiteral("0"));
    EXPECT_EQ(state->tolerance.LowerLimit, QStringLiteral("-0.05"));
    EXPECT_EQ(state->tolerance.BaseLineVal, QStringLiteral("12.3456789012346"));
    EXPECT_EQ(state->ResoType, Reso0_0001);
    EXPECT_EQ(state->ModeType, ModeNotSet);
    EXPECT_EQ(state->ConnectState, ConnectAbsent);
    EXPECT_EQ(fixture.Monitor.GetDeviceState(device.DeviceId + 1), nullptr);
}

// The German locale writes a decimal comma and would normally group thousands as 1.234,5. The
// expected text is 1234,5, so the separator follows the locale while grouping stays off.
TEST(StateRebuild, WritesToleranceTextsWithTheUsersDecimalSeparator)
{
    MonitorFixture fixture{QLocale(QLocale::German, QLocale::Germany)};
    TDeviceInfo &device = fixture.AddDevice(kIndicator);
    device.Measurement->Tol->UpperLimit = 1234.5;
    device.Measurement->Tol->LowerLimit = -0.05;
    fixture.Apply();

    const auto state = fixture.Monitor.GetDeviceState(device.DeviceId);
    EXPECT_EQ(state->tolerance.UpperLimit, QStringLiteral("1234,5"));
    EXPECT_EQ(state->tolerance.LowerLimit, QStringLiteral("-0,05"));
}

// Uses magnitudes that a general number format would write with an exponent, such as 1e16 or
// -2.5e-10. The texts must have plain digits: 0.00005 becomes 0,00005, and trailing zeros are not
// added.
TEST(StateRebuild, WritesToleranceTextsInFixedNotation)
{
    MonitorFixture fixture{QLocale(QLocale::German, QLocale::Germany)};
    TDeviceInfo &device = fixture.AddDevice(kIndicator);
    TToleranceSettings &tol = *device.Measurement->Tol;
    tol.UpperLimit = 0.00005;
    tol.LowerLimit = -0.000001;
    tol.PresetValue = 1e16;
    tol.BaselineValue = -2.5e-10;
    fixture.Apply();

    const TToleranceInfo &tolerance = fixture.Monitor.GetDeviceState(device.DeviceId)->tolerance;
    EXPECT_EQ(tolerance.UpperLimit, QStringLiteral("0,00005"));
    EXPECT_EQ(tolerance.LowerLimit, QStringLiteral("-0,000001"));
    EXPECT_EQ(tolerance.Preset, QStringLiteral("10000000000000000"));
    EXPECT_EQ(tolerance.BaseLineVal, QStringLiteral("-0,00000000025"));
}

struct BlockCase {
    std::string name;
    int recordFileType;
    int blocks;
    int index;
    // Tells which source was used: block i carries the upper limit i + 1, and the device itself
    // carries 9. Keep the number of blocks below 9, or the two could no longer be told apart.
    double upperExpected;
};

class ToleranceSource : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ToleranceSource, IsTheSpreadsheetBlockBeingWrittenOrTheDevicesOwn)
{
    const BlockCase &c = GetParam();
    MonitorFixture fixture;
    TDeviceInfo &device = fixture.AddDevice(kIndicator, c.recordFileType);
    device.Measurement->Tol->UpperLimit = 9;
    for (int i = 0; i < c.blocks; ++i) {
        auto block = std::make_shared<TMultipleSettings>();
        block->UpperLimit = i + 1;
        block->LowerLimit = -(i + 1);
        device.OutPut->Excel->MultipleInfo->push_back(block);
    }
    device.OutPut->Excel->MultipleIndex = c.index;
    // Has to exist before Apply, since the line about an index out of range is written during the
    // rebuild.
    const TraceCapture trace;
    fixture.Apply();

    const TToleranceInfo &tolerance = fixture.Monitor.GetDeviceState(device.DeviceId)->tolerance;
    EXPECT_EQ(tolerance.UpperLimit, QLocale::c().toString(c.upperExpected));
    // A trace line is expected just when the spreadsheet has blocks and the index misses them.
    // With no blocks at all, index 0 is the normal case and the device's own limits are used
    // silently, and other record types do not look at the index.
    const bool outOfRange = c.recordFileType == RecordToSpreadsheet && c.blocks > 0
        && (c.index < 0 || c.index >= c.blocks);
    EXPECT_EQ(!trace.Lines().isEmpty(), outOfRange);
}

// The index counts from zero: with three blocks, index 1 gives the second block and so the limit
// 2. With two blocks, both index 2 and index -1 fall back to the device's own 9.
INSTANTIATE_TEST_SUITE_P(
    StateRebuild, ToleranceSource,
    ::testing::Values(BlockCase{"SpreadsheetSecondBlock", RecordToSpreadsheet, 3, 1, 2},
                      BlockCase{"SpreadsheetFirstBlock", RecordToSpreadsheet, 3, 0, 1},
                      BlockCase{"SpreadsheetWithoutBlocks", RecordToSpreadsheet, 0, 0, 9},
                      BlockCase{"CsvIgnoresBlocks", RecordToCsv, 3, 1, 9},
                      BlockCase{"KeystrokesIgnoreBlocks", RecordToKeystrokes, 3, 1, 9},
                      BlockCase{"IndexBeyondTheBlocks", RecordToSpreadsheet, 2, 2, 9},
                      BlockCase{"NegativeIndex", RecordToSpreadsheet, 2, -1, 9}),
    CaseName());

// A second rebuild from the same settings is not a no-op: it puts new state objects in place, so
// the mode, the connection and the pause set in between are gone.
TEST(StateRebuild, ReturnsEveryItemToItsDefaultAndClearsPauses)
{
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();
    fixture.Monitor.SetModeType(id, ModeMin);
    fixture.Monitor.SetConnectState(id, ConnectOpen);
    fixture.Monitor.PauseDeviceMonitoring(id, true);
    // Keeps hold of the old state across the rebuild, both to show that a different object takes
    // its place and to read the old mode afterwards.
    const auto before = fixture.Monitor.GetDeviceState(id);

    fixture.Apply();

    const auto after = fixture.Monitor.GetDeviceState(id);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->ModeType, ModeNotSet);
    EXPECT_EQ(after->ConnectState, ConnectAbsent);
    // The old object stays readable for whoever still holds it.
    EXPECT_EQ(before->ModeType, ModeMin);
    fixture.Log.clear();
    // The indicator is due on each tick, so one tick is enough to show that the pause has not
    // survived the rebuild.
    fixture.RunTicks(1);
    EXPECT_EQ(fixture.Count(NoticeKind::Poll, id), 1);
}

// ---------------------------------------------------------------------------
// The monitoring timer

TEST(StateTimer, StartsOnceAndStopsWithTraceLines)
{
    const TraceCapture trace;
    MonitorFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();

    fixture.Monitor.StopDeviceMonitoring(); // not running: no trace
    fixture.Monitor.StartDeviceMonitoring();
    fixture.Monitor.StartDeviceMonitoring();
    // Two starts in a row produced one source, so the second one neither replaced the running
    // timer nor set up another beside it.
    EXPECT_EQ(fixture.SourcesMade, 1);
    EXPECT_EQ(fixture.Ticks->periodMs(), 500);
    EXPECT_TRUE(fixture.Ticks->running());
    fixture.Ticks->advance(500);
    EXPECT_EQ(fixture.Count(NoticeKind::Poll, id), 1);

    fixture.Monitor.StopDeviceMonitoring();
    fixture.Monitor.StopDeviceMonitoring();
    // The list is compared as a whole: three stops and two starts so far have left one start line
    // and one stop line, because the calls that changed nothing wrote nothing.
    EXPECT_EQ(trace.Lines(), (QStringList{QStringLiteral("[DBG] ////// StateManagerTimer Start. //////"),
                                          QStringLiteral("[DBG] ////// StateManagerTimer Stop. //////")}));

    // Starting after a stop asks the factory for a new source instead of reusing the first, so
    // Ticks now points to the second one.
    fixture.Monitor.StartDeviceMonitoring();
    EXPECT_EQ(fixture.SourcesMade, 2);
}

} // namespace
} // namespace davro
