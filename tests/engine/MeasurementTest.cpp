// The measured-value store with catalogue products and a manual tick source:
// zero, half and clearing, the calculation with its re-formatting and the
// rounding to the resolution, unit conversion, the two-axis merge with the
// received and changed notices, the real-time requests, the receive watchdog
// and a rebuild while value notices are still queued. The texts expected are
// the same in every locale.

#include "engine/MeasurementClass.h"

#include "CaseName.h"
#include "ManualTickSource.h"
#include "QtPrinters.h"
#include "TraceCapture.h"
#include "engine/ValueParsers.h"
#include "model/AppSettings.h"
#include "model/FloatSetting.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace davro {
namespace {

using test::CaseName;
using test::ManualTickSource;
using test::TraceCapture;

// Catalogue products used below (product id: type, units, command interval).
constexpr int kIndicator = 19;   // type 3, one axis, "mm", 200 ms
// Each period is counted in 200 ms timer ticks, so 1000 ms comes due on the fifth tick, whereas a
// 200 ms product is due on every tick.
constexpr int kDigiWired = 10;   // type 11, one axis, "mm", 1000 ms
constexpr int kLevelXY = 29;     // type 23, two axes, "mm/M", 600 ms
constexpr int kAngleXY = 9;      // type 10, two axes, "DEG", 200 ms
// The one interval here that is no multiple of the 200 ms tick, which makes it the product that
// shows how a remainder is treated: 2500 ms falls between the 12th and the 13th tick.
constexpr int kSlowAngleXY = 27; // type 21, two axes, "DEG", 2500 ms
constexpr int kLabelledPairXY = 45;   // type 37, two axes in one frame
constexpr int kLabelledPairXYLf = 46; // type 38, the same framed by LF

// Failure messages name a case instead of dumping its bytes.
template <typename Case>
    requires requires(const Case &c) { c.name.c_str(); }
// gtest finds this by argument-dependent lookup when it prints a parameter. The constraint admits
// only types with a string-like name member, so other types of the namespace, such as Event, keep
// gtest's own printing.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// A copy of the value of the given kind; the returned objects are new ones.
template <typename Kind>
Kind As(const MeasuredValuePtr &value)
{
    // The reference cast throws std::bad_cast when the value is of another kind, which fails the
    // test at once. The pointer itself must not be null, as it is dereferenced without a check.
    // Returning by value lets the result outlive a temporary pointer passed in.
    return dynamic_cast<const Kind &>(*value);
}

// Builds what a parser would hand over for a one-axis frame. Error type 0 makes the store report
// ConnectOpen and 1 makes it report ConnectError. Each call makes its own frame object, so
// readings never share state.
TCmdMeasurementInfo Reading(const QString &value, int errorType = 0)
{
    auto frame = std::make_shared<TMeasuredValueNormal>();
    frame->Value = value;
    frame->Units = QString(); // the parsers leave the unit empty unless the frame names it
    return {frame, errorType};
}

// The two-axis counterpart of Reading, with error type 0. An axis the frame does not carry is
// given as "----", and an empty battery text means the frame had none, which matters for whether
// the store treats a lone Y as a received reading.
TCmdMeasurementInfo ReadingXY(const QString &x, const QString &y, const QString &battery = {})
{
    auto frame = std::make_shared<TMeasuredValueXY>();
    frame->ValueX = x;
    frame->ValueY = y;
    frame->Units = QString();
    frame->Dbatval = battery;
    return {frame, 0};
}

// One kind for each of the store's four callbacks that the fixture records, so that a test can
// compare the order of notices of different sorts in one list.
enum class EventKind { ValueChanged, Received, ConnectState, Request };

// The shared pointer keeps a logged value alive even after the store has replaced it. It is null
// for connection states and requests, so only ValueChanged and Received events may have their
// value dereferenced.
struct Event {
    EventKind Kind;
    int DeviceId;
    int State = 0; // the connection state of a ConnectState event
    MeasuredValuePtr Value;
};

// A store wired to an event log, with the tick source it made.
class StoreFixture {
public:
    // The store gets a factory instead of a timer and calls it when the real-time display starts.
    // Ownership of the source goes to the store with the returned pointer, and Ticks is only a
    // view of the latest source. The lambdas capture this, so a fixture must not be copied or
    // moved.
    StoreFixture()
        : Store([this](const TTimerKind &kind, TTimerEvent event) {
              auto source = std::make_unique<ManualTickSource>(kind, std::move(event));
              Ticks = source.get();
              ++SourcesMade;
              return source;
          })
    {
        // The pointer is logged as it comes, without a copy, so tests can compare it with the
        // stored object by identity and see later changes to that object through the log.
        Store.RequestUpdateUI_MV = [this](const TMeasurementInfo &info) {
            Log.push_back({EventKind::ValueChanged, info.DeviceId, 0, info.MeasuredValue});
        };
        Store.NoticeRecieved = [this](const TMeasurementInfo &info) {
            Log.push_back({EventKind::Received, info.DeviceId, 0, info.MeasuredValue});
        };
        // A connection state has no value of its own, hence the null pointer in the event.
        Store.RequestUpdateConnectState = [this](int id, int state) {
            Log.push_back({EventKind::ConnectState, id, state, nullptr});
        };
        Store.RequestMeasuredValue = [this](int id) {
            Log.push_back({EventKind::Request, id, 0, nullptr});
        };
    }

    // Changes the settings only; the store knows nothing of the device until Apply. The returned
    // reference lets a test alter the device's record and output settings before that.
    TDeviceInfo &AddDevice(int productId)
    {
        const ProductInfoPtr product = Settings.ProductInfoList->GetProductInfo(productId);
        return *Settings.CreateDeviceInfo(*product);
    }

    // For tests with a single device. Apply rebuilds the whole store, so a second call would wipe
    // the reading of the first device; tests with several devices add them all and then apply
    // once.
    int AddAndApply(int productId)
    {
        const int id = AddDevice(productId).DeviceId;
        Apply();
        return id;
    }

    // Gives every device a fresh value and forgets readings, offsets and real-time switches, even
    // when the settings have not changed.
    void Apply() { Store.UpdateSettingInfo(Settings); }

    // Only for devices the store knows: GetDeviceState returns null for an unknown id, and the
    // result is dereferenced here unchecked.
    MeasuredValuePtr StoredValue(int id) const { return Store.GetDeviceState(id)->MeasuredValue; }
    // The reference points into the object the store holds, not into a copy. It must not be kept
    // across Apply, which puts a new object in its place.
    TMeasuredValueNormal &Stored(int id) const
    {
        return dynamic_cast<TMeasuredValueNormal &>(*StoredValue(id));
    }
    TMeasuredValueXY &StoredXY(int id) const { return dynamic_cast<TMeasuredValueXY &>(*StoredValue(id)); }

    // The value as the displays show it before rounding.
    QString Shown(int id) const
    {
        // Runs the stored reading through its offset and calculation code on each call. The stored
        // text stays the raw reading, so 12.000 after a zero at 10.000 is stored as "12.000" and
        // shown as "2.000".
        return As<TMeasuredValueNormal>(Store.GetCalcMesValue(Stored(id))).Value;
    }
    std::pair<QString, QString> ShownXY(int id) const
    {
        const auto calculated = As<TMeasuredValueXY>(Store.GetCalcMesValue(StoredXY(id)));
        return {calculated.ValueX, calculated.ValueY};
    }

    // Counts since the log was last cleared, for one device only, so notices of other devices do
    // not disturb the number.
    int Count(EventKind kind, int id) const
    {
        return static_cast<int>(std::count_if(Log.begin(), Log.end(), [&](const Event &event) {
            return event.Kind == kind && event.DeviceId == id;
        }));
    }

    // Gives the order of the notices across all devices, for the tests where the sequence matters
    // and not just the count.
    std::vector<EventKind> Kinds() const
    {
        std::vector<EventKind> kinds;
        for (const Event &event : Log)
            kinds.push_back(event.Kind);
        return kinds;
    }

    TAppSettings Settings;
    // Null until StratRealTimeDisplay has made a source, and replaced by each restart, so tests
    // read it through the fixture after starting the timer.
    ManualTickSource *Ticks = nullptr;
    int SourcesMade = 0;
    std::vector<Event> Log;
    // Declared last so that it is destroyed first, while the log and the counters its callbacks
    // write to still exist.
    TMeasurement Store;
};

// ---------------------------------------------------------------------------
// Zero, half and clearing on one axis

enum class Action { Read, Zero, Half, Clear, InstrumentZero };

// One action and the complete state expected after it. The reading text is used by Read alone and
// left empty for the others.
struct Step {
    Action action;
    QString reading; // for Read
    QString shown;   // the calculated value afterwards
    QString offset;
    int calcType;
};

// The steps build on each other in one store, so an expected value depends on all steps before it
// and a step cannot be moved without recalculating the rest.
struct SequenceCase {
    std::string name;
    std::vector<Step> steps;
};

class ZeroHalfClear : public ::testing::TestWithParam<SequenceCase> {};

// Replays a sequence on one device and checks three things after every step: the calculated text,
// the stored offset text and the calculation code. The step number is in the messages because one
// case runs many comparisons.
TEST_P(ZeroHalfClear, GiveTheShownValueOffsetAndCalculation)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    int stepNo = 0;
    for (const Step &step : GetParam().steps) {
        ++stepNo;
        // Emptied before each step so that the size check below counts the notices of this step
        // alone.
        fixture.Log.clear();
        switch (step.action) {
        case Action::Read:
            fixture.Store.SetMeasuredValue(id, Reading(step.reading));
            break;
        case Action::Zero:
            fixture.Store.SetOffset(id);
            break;
        case Action::Half:
            fixture.Store.SetHalf(id);
            break;
        case Action::Clear:
            fixture.Store.ClearValue(id);
            break;
        // Unlike Clear, which leaves "----", this leaves the value "0" with no offset, so the
        // display reads zero until the next frame arrives.
        case Action::InstrumentZero:
            fixture.Store.ClearZero(id);
            break;
        }
        EXPECT_EQ(fixture.Shown(id), step.shown) << "step " << stepNo;
        EXPECT_EQ(fixture.Stored(id).Offset, step.offset) << "step " << stepNo;
        EXPECT_EQ(fixture.Stored(id).CalcType, step.calcType) << "step " << stepNo;
        // A reading is left out because it also raises received and connection notices, and no
        // changed notice at all when it repeats the last value.
        if (step.action != Action::Read) {
            // Every zero, half and clear refreshes the display with the stored value.
            ASSERT_EQ(fixture.Log.size(), 1u) << "step " << stepNo;
            EXPECT_EQ(fixture.Log[0].Kind, EventKind::ValueChanged);
            // Compares pointers, not texts: the notice has to carry the stored object itself.
            EXPECT_EQ(fixture.Log[0].Value, fixture.StoredValue(id));
        }
    }
}

// The text of a value that has not been read or was cleared. It does not parse as a number, so
// zero and half pass over it, and in a two-axis frame it marks the axis that is absent.
const QString kNone = QStringLiteral("----");

// Half has two forms. After a zero it moves the offset by half the shown value: offset 10, shown
// 2, gives 10 + 2 / 2 = 11 and shows 1.000; the next gives 11.5. On a raw reading it sets a
// divisor of 2 and doubles it each time: 8.00 shows 4.00, then 2.00, and a later 10.00 is divided
// by 4 to 2.50. With a negative shown value the offset moves down, from -4.00 to -6. A text that
// is no number leaves offset and code alone.
INSTANTIATE_TEST_SUITE_P(
    MeasuredValue, ZeroHalfClear,
    ::testing::Values(
        SequenceCase{"ZeroThenHalf",
                     {{Action::Read, "10.000", "10.000", "0", CalcRaw},
                      {Action::Zero, {}, "0.000", "10.000", CalcMinusOffset},
                      {Action::Read, "12.000", "2.000", "10.000", CalcMinusOffset},
                      {Action::Half, {}, "1.000", "11", CalcMinusOffset},
                      {Action::Half, {}, "0.500", "11.5", CalcMinusOffset}}},
        SequenceCase{"HalfRepeated",
                     {{Action::Read, "8.00", "8.00", "0", CalcRaw},
                      {Action::Half, {}, "4.00", "2", CalcDivideByOffset},
                      {Action::Half, {}, "2.00", "4", CalcDivideByOffset},
                      {Action::Read, "10.00", "2.50", "4", CalcDivideByOffset}}},
        SequenceCase{"HalfOfNegativeAfterZero",
                     {{Action::Read, "-4.00", "-4.00", "0", CalcRaw},
                      {Action::Zero, {}, "0.00", "-4.00", CalcMinusOffset},
                      {Action::Read, "-8.00", "-4.00", "-4.00", CalcMinusOffset},
                      {Action::Half, {}, "-2.00", "-6", CalcMinusOffset}}},
        SequenceCase{"HalfRoundsTheQuotientToTheReadingsDecimals",
                     {{Action::Read, "1.25", "1.25", "0", CalcRaw},
                      {Action::Half, {}, "0.63", "2", CalcDivideByOffset},
                      {Action::Read, "-1.25", "-0.63", "2", CalcDivideByOffset}}},
        SequenceCase{"HalfWithoutAValue",
                     {{Action::Half, {}, kNone, "0", CalcRaw},
                      {Action::Read, "-Error", "-Error", "0", CalcRaw},
                      {Action::Half, {}, "-Error", "0", CalcRaw}}},
        SequenceCase{"ZeroWithoutAValueKeepsTheRawReading",
                     {{Action::Zero, {}, kNone, "0", CalcRaw},
                      {Action::Read, "3.25", "3.25", "0", CalcRaw},
                      {Action::Read, "ERR3", "ERR3", "0", CalcRaw},
                      {Action::Zero, {}, "ERR3", "0", CalcRaw}}},
        SequenceCase{"ErrorReadingAfterZeroIsShownAsItIs",
                     {{Action::Read, "5.5", "5.5", "0", CalcRaw},
                      {Action::Zero, {}, "0.0", "5.5", CalcMinusOffset},
                      {Action::Read, "OVER", "OVER", "5.5", CalcMinusOffset},
                      {Action::Read, "6.0", "0.5", "5.5", CalcMinusOffset}}},
        SequenceCase{"ClearAfterZero",
                     {{Action::Read, "5.5", "5.5", "0", CalcRaw},
                      {Action::Zero, {}, "0.0", "5.5", CalcMinusOffset},
                      {Action::Clear, {}, kNone, "0", CalcRaw},
                      {Action::Read, "5.6", "5.6", "0", CalcRaw}}},
        SequenceCase{"InstrumentZeroAfterHalf",
                     {{Action::Read, "5.5", "5.5", "0", CalcRaw},
                      {Action::Half, {}, "2.8", "2", CalcDivideByOffset},
                      {Action::InstrumentZero, {}, "0", "0", CalcRaw},
                      {Action::Read, "0.1", "0.1", "0", CalcRaw}}}),
    CaseName());

// ---------------------------------------------------------------------------
// Zero, half and clearing on two axes

TEST(MeasuredValueXY, ZeroAndHalfWorkPerAxisWithoutReformatting)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kLevelXY);
    using Shown = std::pair<QString, QString>;

    fixture.Store.SetMeasuredValue(id, ReadingXY("10.0", "20.0"));
    fixture.Store.SetOffset(id);
    // The axis texts are "0" and not "0.0": unlike the one-axis value, a calculated axis is not
    // padded to the decimals of its reading.
    EXPECT_EQ(fixture.ShownXY(id), Shown("0", "0"));
    // Zero takes over the reading's text as it stands, trailing zero included, whereas half writes
    // a newly calculated number, as the "11" below shows.
    EXPECT_EQ(fixture.StoredXY(id).OffsetX, QStringLiteral("10.0"));
    EXPECT_EQ(fixture.StoredXY(id).OffsetY, QStringLiteral("20.0"));

    fixture.Store.SetMeasuredValue(id, ReadingXY("12.0", "24.0"));
    EXPECT_EQ(fixture.ShownXY(id), Shown("2", "4"));
    fixture.Store.SetHalf(id);
    // Each axis moves by half its own shown value: X from 10 by 2 / 2 to 11, Y from 20 by 4 / 2 to
    // 22. The reading of 12.0 and 24.0 then shows 1 and 2.
    EXPECT_EQ(fixture.StoredXY(id).OffsetX, QStringLiteral("11"));
    EXPECT_EQ(fixture.StoredXY(id).OffsetY, QStringLiteral("22"));
    EXPECT_EQ(fixture.ShownXY(id), Shown("1", "2"));
    EXPECT_EQ(fixture.StoredXY(id).CalcType, CalcMinusOffset);
}

TEST(MeasuredValueXY, HalfOnAFreshReadingDividesBothAxes)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kLevelXY);
    fixture.Store.SetMeasuredValue(id, ReadingXY("3.00", "-1.50"));

    fixture.Store.SetHalf(id);
    // No zero was set before, so half chooses division. One code serves both axes, while each axis
    // keeps an offset text of its own.
    EXPECT_EQ(fixture.StoredXY(id).CalcType, CalcDivideByOffset);
    EXPECT_EQ(fixture.ShownXY(id), std::make_pair(QStringLiteral("1.5"), QStringLiteral("-0.75")));
    fixture.Store.SetHalf(id);
    EXPECT_EQ(fixture.StoredXY(id).OffsetX, QStringLiteral("4"));
    // With the divisor now 4, -1.50 gives -0.375 in full. A one-axis reading with two decimals
    // would have been rounded to two places here.
    EXPECT_EQ(fixture.ShownXY(id), std::make_pair(QStringLiteral("0.75"), QStringLiteral("-0.375")));
}

TEST(MeasuredValueXY, ZeroAndHalfNeedBothAxes)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kLevelXY);
    // X is a usable number and Y is not, which is the case where handling the axes separately
    // would leave one zeroed and the other raw under a shared calculation code.
    fixture.Store.SetMeasuredValue(id, ReadingXY("1.0", "----"));

    fixture.Store.SetOffset(id);
    fixture.Store.SetHalf(id);

    const TMeasuredValueXY &stored = fixture.StoredXY(id);
    EXPECT_EQ(stored.CalcType, CalcRaw);
    EXPECT_EQ(stored.OffsetX, QStringLiteral("0"));
    EXPECT_EQ(stored.OffsetY, QStringLiteral("0"));
    // The refused zero and half still refresh the display once each, so a changed notice does not
    // prove that anything changed.
    EXPECT_EQ(fixture.Count(EventKind::ValueChanged, id), 3); // the frame, zero, half
}

TEST(MeasuredValueXY, ClearForgetsValuesOffsetsAndBatteryTexts)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kLevelXY);
    fixture.Store.SetMeasuredValue(id, ReadingXY("1.0", "2.0"));
    // A frame with only a battery text: it keeps the axis values and stores the battery text, so
    // the clear below has something of each kind to remove.
    fixture.Store.SetMeasuredValue(id, ReadingXY("----", "----", QStringLiteral("2")));
    fixture.Store.SetOffset(id);

    fixture.Store.ClearValue(id);
    const TMeasuredValueXY &stored = fixture.StoredXY(id);
    EXPECT_EQ(stored.ValueX, kNone);
    EXPECT_EQ(stored.ValueY, kNone);
    EXPECT_EQ(stored.OffsetX, QStringLiteral("0"));
    EXPECT_EQ(stored.OffsetY, QStringLiteral("0"));
    // The battery text goes with the reading on a clear, although ordinary frames without one
    // leave it standing.
    EXPECT_TRUE(stored.Dbatval.isEmpty());
    EXPECT_EQ(stored.CalcType, CalcRaw);

    fixture.Store.SetMeasuredValue(id, ReadingXY("1.0", "2.0"));
    // Sets the division code first, so that the ClearZero after it has a calculation to cancel as
    // well as two values to set to "0".
    fixture.Store.SetHalf(id);
    fixture.Store.ClearZero(id);
    EXPECT_EQ(fixture.ShownXY(id), std::make_pair(QStringLiteral("0"), QStringLiteral("0")));
    EXPECT_EQ(fixture.StoredXY(id).CalcType, CalcRaw);
}

// ---------------------------------------------------------------------------
// The calculation and its re-formatting to the reading's decimals

struct CalcCase {
    // One direct call of the calculation: the three inputs are put into a value by hand, without a
    // device or a frame.
    std::string name;
    QString value;
    QString offset;
    int calcType;
    QString expected;
};

// Separate from the sequences above because it can use offsets and codes that zero and half would
// never produce, such as a negative divisor or the unknown code 7.
class Calculation : public ::testing::TestWithParam<CalcCase> {};

TEST_P(Calculation, IsWrittenWithTheReadingsDecimals)
{
    const CalcCase &c = GetParam();
    // A store without devices is enough, as GetCalcMesValue works on the value passed in and needs
    // no stored state.
    const TMeasurement store;
    TMeasuredValueNormal value;
    value.Value = c.value;
    value.Offset = c.offset;
    value.CalcType = c.calcType;
    value.Units = QStringLiteral("mm/M");

    const MeasuredValuePtr result = store.GetCalcMesValue(value);
    const auto calculated = As<TMeasuredValueNormal>(result);
    EXPECT_EQ(calculated.Value, c.expected);
    // The result carries the offset and the code along with the calculated text. It must therefore
    // not be calculated again: 2.000 with offset 10.000 would be reduced a second time.
    EXPECT_EQ(calculated.Offset, c.offset);
    EXPECT_EQ(calculated.CalcType, c.calcType);
    EXPECT_EQ(calculated.Units, QStringLiteral("mm/M"));
}

INSTANTIATE_TEST_SUITE_P(
    MeasuredValue, Calculation,
    ::testing::Values(
        CalcCase{"FewerDecimalsArePadded", "12.000", "10.000", CalcMinusOffset, "2.000"},
        CalcCase{"BinaryNoiseIsRoundedAway", "10.001", "10", CalcMinusOffset, "0.001"},
        CalcCase{"DifferenceKeepsItsDecimals", "12.345", "10.000", CalcMinusOffset, "2.345"},
        CalcCase{"TieOfAQuotientRoundsUp", "1.25", "2", CalcDivideByOffset, "0.63"},
        CalcCase{"NegativeTieRoundsDown", "-1.25", "2", CalcDivideByOffset, "-0.63"},
        CalcCase{"RepeatingQuotient", "1.1", "3", CalcDivideByOffset, "0.4"},
        CalcCase{"RoundedToZeroIsWrittenShort", "1.0", "0.96", CalcMinusOffset, "0"},
        CalcCase{"SameDecimalsAreKept", "3.0", "2", CalcDivideByOffset, "1.5"},
        CalcCase{"WholeQuotientIsPadded", "3.00", "3", CalcDivideByOffset, "1.00"},
        CalcCase{"ReadingWithoutDecimals", "12", "0.5", CalcMinusOffset, "11.5"},
        CalcCase{"SignedReading", "+012.50", "2.5", CalcMinusOffset, "10.00"},
        CalcCase{"DivisorZeroLeavesTheReading", "12.5", "0", CalcDivideByOffset, "12.5"},
        CalcCase{"NegativeDivisorLeavesTheReading", "12.5", "-2", CalcDivideByOffset, "12.5"},
        CalcCase{"RawCodeLeavesTheReading", "12.5", "3", CalcRaw, "12.5"},
        CalcCase{"UnknownCodeLeavesTheReading", "12.5", "3", 7, "12.5"},
        CalcCase{"OffsetNoNumberLeavesTheReading", "12.5", "----", CalcMinusOffset, "12.5"},
        CalcCase{"ErrorTextIsNotCalculated", "-Error", "1", CalcMinusOffset, "-Error"},
        CalcCase{"CommaTextIsNotCalculated", "12,5", "1", CalcMinusOffset, "12,5"}),
    CaseName());

TEST(MeasuredValueXY, CalculationKeepsLabelsAndBatteryTexts)
{
    // The axis labels and both battery texts have to come through the calculation; GetMeasureData
    // is the call that drops them.
    const TMeasurement store;
    TMeasuredValueXY value;
    value.ValueX = QStringLiteral("12.000");
    value.ValueY = QStringLiteral("1.25");
    value.OffsetX = QStringLiteral("10.000");
    value.OffsetY = QStringLiteral("0.5");
    value.CalcType = CalcMinusOffset;
    value.AxisX = QStringLiteral("X:");
    value.AxisY = QStringLiteral("Y:");
    value.Sbatval = QStringLiteral("1");
    value.Dbatval = QStringLiteral("2");

    const auto calculated = As<TMeasuredValueXY>(store.GetCalcMesValue(value));
    EXPECT_EQ(calculated.ValueX, QStringLiteral("2"));
    EXPECT_EQ(calculated.ValueY, QStringLiteral("0.75"));
    EXPECT_EQ(calculated.AxisX, QStringLiteral("X:"));
    EXPECT_EQ(calculated.AxisY, QStringLiteral("Y:"));
    EXPECT_EQ(calculated.Sbatval, QStringLiteral("1"));
    EXPECT_EQ(calculated.Dbatval, QStringLiteral("2"));

    // One axis without a value: neither is calculated.
    value.ValueY = kNone;
    const auto uncalculated = As<TMeasuredValueXY>(store.GetCalcMesValue(value));
    // X alone would give 2, but it comes back with its original decimals, which shows that the
    // pair is calculated together or not at all.
    EXPECT_EQ(uncalculated.ValueX, QStringLiteral("12.000"));
}

// Calculated texts are plain decimals, whatever their size.
TEST(MeasuredValueXY, CalculatedTextsAreWrittenInFixedNotation)
{
    // Small results are the ones a general number format would turn into exponents, such as 5e-05
    // for 0.00015 - 0.0001. Such a text could not be shown or split at its decimal point like the
    // others.
    const TMeasurement store;
    TMeasuredValueXY value;
    value.ValueX = QStringLiteral("0.00015");
    value.OffsetX = QStringLiteral("0.0001");
    value.ValueY = QStringLiteral("0.00003");
    value.OffsetY = QStringLiteral("0.00002");
    value.CalcType = CalcMinusOffset;
    auto calculated = As<TMeasuredValueXY>(store.GetCalcMesValue(value));
    EXPECT_EQ(calculated.ValueX, QStringLiteral("0.00005"));
    EXPECT_EQ(calculated.ValueY, QStringLiteral("0.00001"));

    value.ValueX = QStringLiteral("12345678.9");
    value.OffsetX = QStringLiteral("0.000000001");
    value.ValueY = QStringLiteral("12.5");
    value.OffsetY = QStringLiteral("2");
    value.CalcType = CalcDivideByOffset;
    calculated = As<TMeasuredValueXY>(store.GetCalcMesValue(value));
    // 12345678.9 divided by 0.000000001 is 1.23456789e16, written out here with all 17 digits.
    EXPECT_EQ(calculated.ValueX, QStringLiteral("12345678900000000"));
    EXPECT_EQ(calculated.ValueY, QStringLiteral("6.25"));
}

TEST(MeasuredValue, HalfOffsetIsWrittenInFixedNotation)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    // The offset is stored as text and parsed again for each calculation, so its notation matters
    // as much as that of the shown value.
    fixture.Store.SetMeasuredValue(id, Reading("0.00001"));
    fixture.Store.SetOffset(id);
    fixture.Store.SetMeasuredValue(id, Reading("0.00002"));
    fixture.Store.SetHalf(id); // offset 0.00001 + 0.00001 / 2
    EXPECT_EQ(fixture.Stored(id).Offset, QStringLiteral("0.000015"));
    // 0.00002 - 0.000015 = 0.000005, which is a tie at the reading's five decimals and rounds up
    // to 0.00001. The shown text is therefore the same as before the half, although the offset
    // moved.
    EXPECT_EQ(fixture.Shown(id), QStringLiteral("0.00001"));
}

// ---------------------------------------------------------------------------
// Rounding to the resolution

struct RoundCase {
    // The resolution code selects the number of decimals: 0 gives four, 1 three, 2 two and 3 one.
    // Any other code tried here leaves the text as it is.
    std::string name;
    QString value;
    int resoType;
    QString expected;
};

class Resolution : public ::testing::TestWithParam<RoundCase> {};

// The readings are raw, without zero or half, so the calculation passes the text through and only
// the rounding is under test.
TEST_P(Resolution, RoundsHalfAwayFromZero)
{
    const RoundCase &c = GetParam();
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    fixture.Store.SetMeasuredValue(id, Reading(c.value));

    const MeasuredValuePtr data = fixture.Store.GetMeasureData(id, c.resoType);
    // A failed assert leaves the test here, before the pointer is dereferenced in the next line.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(dynamic_cast<const TMeasuredValueNormal &>(*data).Value, c.expected);
    // The caller may keep or change what it gets, so the stored reading must not be the same
    // object.
    EXPECT_NE(data, fixture.StoredValue(id)) << "a new object for the caller";
}

INSTANTIATE_TEST_SUITE_P(
    MeasuredValue, Resolution,
    ::testing::Values(
        RoundCase{"ThreeDecimals", "12.3456", 1, "12.346"},
        RoundCase{"FourDecimalsUnchanged", "12.3456", 0, "12.3456"},
        RoundCase{"FourDecimalsNegativeTie", "-0.00005", 0, "-0.0001"},
        RoundCase{"FourDecimalsTie", "0.00015", 0, "0.0002"},
        RoundCase{"TwoDecimalsTie", "0.125", 2, "0.13"},
        RoundCase{"TwoDecimalsNegativeTie", "-0.125", 2, "-0.13"},
        RoundCase{"TieBelowItsBinaryValue", "1.005", 2, "1.01"},
        RoundCase{"NegativeTieBelowItsBinaryValue", "-1.005", 2, "-1.01"},
        RoundCase{"AnotherBinaryTie", "2.675", 2, "2.68"},
        RoundCase{"ThreeDecimalsTie", "1.0005", 1, "1.001"},
        RoundCase{"OneDecimalTie", "0.05", 3, "0.1"},
        RoundCase{"OneDecimalNegativeTie", "-0.05", 3, "-0.1"},
        RoundCase{"JustBelowTheTie", "0.0499", 3, "0.0"},
        // The first stage rounds to four places more than wanted, so a value
        // within 10^-(d+4) below a tie counts as the tie.
        RoundCase{"WithinTheFirstStageOfTheTie", "1.00499999", 2, "1.01"},
        RoundCase{"JustBelowTheFirstStage", "1.0049994", 2, "1.00"},
        RoundCase{"CalculatedNoiseBelowANegativeTie", "-0.000499999999999999", 1, "-0.001"},
        RoundCase{"CalculatedNoiseBelowATie", "0.000499999999999999", 1, "0.001"},
        RoundCase{"NegativeFourDecimalsNoise", "-0.00004999999", 0, "-0.0001"},
        RoundCase{"TooLargeForTheStagesIsRoundedOnItsDigits", "123456789012345.125", 2,
                  "123456789012345.13"},
        RoundCase{"NegativeRoundedToZeroHasNoSign", "-0.004", 2, "0.00"},
        RoundCase{"CarryIntoANewDigit", "9.995", 2, "10.00"},
        RoundCase{"NegativeCarry", "-9.9995", 1, "-10.000"},
        RoundCase{"WholeNumberIsPadded", "12", 2, "12.00"},
        RoundCase{"SignAndLeadingZerosGo", "+012.30", 1, "12.300"},
        RoundCase{"OneDecimalDown", "1.23449", 3, "1.2"},
        RoundCase{"OtherCodeLeavesTheText", "12.34567", 4, "12.34567"},
        RoundCase{"NegativeCodeLeavesTheText", "12.34567", -1, "12.34567"},
        RoundCase{"NoValueYet", "----", 2, "----"},
        RoundCase{"ErrorText", "-Error", 2, "-Error"},
        RoundCase{"OverText", "OVER", 1, "OVER"},
        RoundCase{"CommaText", "1,25", 2, "1,25"}),
    CaseName());

TEST(MeasuredValue, MeasureDataRoundsTheCalculatedValue)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    fixture.Store.SetMeasuredValue(id, Reading("1.0"));
    // Three halves on a raw reading take the divisor through 2, 4 and 8.
    fixture.Store.SetHalf(id);
    fixture.Store.SetHalf(id);
    fixture.Store.SetHalf(id); // 1.0 / 8 = 0.125, shown "0.1"

    const auto data = As<TMeasuredValueNormal>(fixture.Store.GetMeasureData(id, Reso0_01));
    // Rounding starts from the calculated text, already brought to the reading's one decimal, and
    // not from the exact quotient: 0.125 was shown as "0.1", so two decimals give "0.10" and not
    // "0.13".
    EXPECT_EQ(data.Value, QStringLiteral("0.10"));
    EXPECT_EQ(data.Offset, QStringLiteral("8"));
    EXPECT_EQ(data.CalcType, CalcDivideByOffset);
    EXPECT_EQ(data.Units, QStringLiteral("mm"));
    // The only device is the one just added, so the next id is unknown and yields null instead of
    // an empty value.
    EXPECT_EQ(fixture.Store.GetMeasureData(id + 1, Reso0_01), nullptr);
}

// 0.0079 after a zero at 0.0084 is -0.0005, shown -0.001 at three decimals,
// although the binary difference lies just above -0.0005.
TEST(MeasuredValue, DifferenceOnATieRoundsAwayFromZeroAtTheResolution)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    fixture.Store.SetMeasuredValue(id, Reading("0.0084"));
    fixture.Store.SetOffset(id);
    // The offset 0.0084 survives the new reading, so no second zero is needed for the difference
    // to be formed.
    fixture.Store.SetMeasuredValue(id, Reading("0.0079"));
    EXPECT_EQ(As<TMeasuredValueNormal>(fixture.Store.GetMeasureData(id, Reso0_001)).Value,
              QStringLiteral("-0.001"));
    // The mirrored case, 0.0089 - 0.0084 = 0.0005, makes sure the negative tie was not met by
    // always rounding down.
    fixture.Store.SetMeasuredValue(id, Reading("0.0089"));
    EXPECT_EQ(As<TMeasuredValueNormal>(fixture.Store.GetMeasureData(id, Reso0_001)).Value,
              QStringLiteral("0.001"));
}

TEST(MeasuredValueXY, DifferenceOnATieRoundsAwayFromZeroAtTheResolution)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kAngleXY);
    // The axes have opposite signs, so one pair of readings covers both directions: X becomes
    // -0.0005 and Y +0.0005. The axis texts are not brought to the reading's decimals before they
    // are rounded.
    fixture.Store.SetMeasuredValue(id, ReadingXY("0.0084", "-0.0084"));
    fixture.Store.SetOffset(id);
    fixture.Store.SetMeasuredValue(id, ReadingXY("0.0079", "-0.0079"));
    const auto data = As<TMeasuredValueXY>(fixture.Store.GetMeasureData(id, Reso0_001));
    EXPECT_EQ(data.ValueX, QStringLiteral("-0.001"));
    EXPECT_EQ(data.ValueY, QStringLiteral("0.001"));
}

TEST(MeasuredValueXY, MeasureDataRoundsBothAxesAndDropsLabelsAndBattery)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kAngleXY);
    TCmdMeasurementInfo frame = ReadingXY("1.2345", "-0.125");
    // The reference reaches into the frame before it is stored, to add labels that ReadingXY does
    // not set. The frame variable keeps the object alive meanwhile.
    auto &xy = dynamic_cast<TMeasuredValueXY &>(*frame.MeasuredValue);
    xy.AxisX = QStringLiteral("A:");
    xy.AxisY = QStringLiteral("B:");
    fixture.Store.SetMeasuredValue(id, frame);
    // Adds a battery text without touching the axis values, so that there is one to be left out of
    // the measure data.
    fixture.Store.SetMeasuredValue(id, ReadingXY("----", "----", QStringLiteral("1")));

    const auto data = As<TMeasuredValueXY>(fixture.Store.GetMeasureData(id, Reso0_01));
    EXPECT_EQ(data.ValueX, QStringLiteral("1.23"));
    EXPECT_EQ(data.ValueY, QStringLiteral("-0.13"));
    EXPECT_EQ(data.Units, QStringLiteral("DEG"));
    // Only the copy handed out loses its labels and battery text; the stored value still has them,
    // as the last check of this test shows.
    EXPECT_TRUE(data.AxisX.isEmpty());
    EXPECT_TRUE(data.AxisY.isEmpty());
    EXPECT_TRUE(data.Dbatval.isEmpty());
    EXPECT_EQ(fixture.StoredXY(id).AxisX, QStringLiteral("A:"));
}

// ---------------------------------------------------------------------------
// Unit conversion

struct ConversionCase {
    // One call of either conversion function. The units field is the unit argument of that call
    // and names the target: "DEG" for ConvertValue, "mm/M" for ConvertValuePerMill.
    std::string name;
    QString value;
    QString units;
    bool toPerMill;             // ConvertValuePerMill instead of ConvertValue
    std::optional<double> expected; // nothing: the text comes back unchanged
};

class UnitConversion : public ::testing::TestWithParam<ConversionCase> {};

// Covers both directions between a slope in mm/M and an angle in degrees. A case without an
// expected number demands the very same text back, so "0.000" must not turn into "0".
TEST_P(UnitConversion, ConvertsOnlyUsableValuesInTheNamedUnit)
{
    const ConversionCase &c = GetParam();
    const TMeasurement store;
    const QString result = c.toPerMill ? store.ConvertValuePerMill(c.value, c.units)
                                       : store.ConvertValue(c.value, c.units);
    if (!c.expected) {
        EXPECT_EQ(result, c.value);
        return;
    }
    // A decimal comma would be refused as a number by the store itself, so the result has to use a
    // point in every locale.
    EXPECT_FALSE(result.contains(u',')) << result.toStdString();
    const std::optional<double> number = TFloatSetting::StrToFloat(result);
    ASSERT_TRUE(number.has_value()) << result.toStdString();
    // Compared as a number within a small tolerance, since the count of decimals written is not
    // part of what this test fixes.
    EXPECT_NEAR(*number, *c.expected, 1e-9);
}

// The slope is a tangent times 1000: 1000 mm/M is atan(1) = 45 degrees, and one degree is 1000 *
// tan(1 degree) = 17.455 mm/M. The unit is compared with its case, so "deg" converts nothing, and
// zero, error texts and comma texts come back as they were.
INSTANTIATE_TEST_SUITE_P(
    MeasuredValue, UnitConversion,
    ::testing::Values(
        ConversionCase{"PerMillToDegrees", "1000", "DEG", false, 45.0},
        ConversionCase{"NegativePerMillToDegrees", "-1000", "DEG", false, -45.0},
        ConversionCase{"ThirtyDegrees", "577.350269189626", "DEG", false, 30.0},
        ConversionCase{"SmallSlope", "17.4550649282176", "DEG", false, 1.0},
        ConversionCase{"DegreesToPerMill", "45", "mm/M", true, 1000.0},
        ConversionCase{"OneDegreeToPerMill", "1.000", "mm/M", true, 17.4550649282176},
        ConversionCase{"NegativeDegreesToPerMill", "-30", "mm/M", true, -577.350269189626},
        ConversionCase{"ZeroStays", "0.000", "DEG", false, std::nullopt},
        ConversionCase{"ZeroStaysPerMill", "0", "mm/M", true, std::nullopt},
        ConversionCase{"OtherUnitStays", "1000", "mm/M", false, std::nullopt},
        ConversionCase{"OtherUnitStaysPerMill", "45", "DEG", true, std::nullopt},
        ConversionCase{"LowerCaseUnitStays", "1000", "deg", false, std::nullopt},
        ConversionCase{"NoValueStays", "----", "DEG", false, std::nullopt},
        ConversionCase{"ErrorStays", "ERR", "mm/M", true, std::nullopt},
        ConversionCase{"CommaTextStays", "1,5", "DEG", false, std::nullopt},
        ConversionCase{"NoNumberStays", "abc", "DEG", false, std::nullopt}),
    CaseName());

// ---------------------------------------------------------------------------
// Readings: the axis merge, changed and received

struct FrameStep {
    // The texts of one frame, then the pair that must be stored afterwards, then which notices it
    // must raise. A stored axis can come from an earlier step.
    QString x;
    QString y;
    QString battery;
    QString storedX;
    QString storedY;
    bool changed;
    bool received;
};

TEST(MeasuredValueXY, AFrameWithOneAxisKeepsTheOtherAndAFrameThatCompletesThePairIsReceived)
{
    // An absent axis keeps its stored text. A received notice follows a frame with both axes, or
    // one with Y alone and no battery text, as Y completes the pair begun by X. X alone, a battery
    // text alone and Y with a battery text are not received. The third step shows that a repeated
    // Y is received without being a change, the fifth that a new battery text is no change either.
    const std::vector<FrameStep> steps = {
        {"1.00", "2.00", "", "1.00", "2.00", true, true},
        {"----", "2.50", "", "1.00", "2.50", true, true},
        {"----", "2.50", "", "1.00", "2.50", false, true},
        {"1.50", "----", "", "1.50", "2.50", true, false},
        {"----", "----", "3", "1.50", "2.50", false, false},
        {"----", "2.75", "2", "1.50", "2.75", true, false},
        {"-Error", "----", "", "-Error", "2.75", true, false},
        {"1.60", "2.80", "2", "1.60", "2.80", true, true}, // a pair with its battery text
    };
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kLevelXY);
    int stepNo = 0;
    for (const FrameStep &step : steps) {
        ++stepNo;
        fixture.Log.clear();
        fixture.Store.SetMeasuredValue(id, ReadingXY(step.x, step.y, step.battery));
        const TMeasuredValueXY &stored = fixture.StoredXY(id);
        EXPECT_EQ(stored.ValueX, step.storedX) << "step " << stepNo;
        EXPECT_EQ(stored.ValueY, step.storedY) << "step " << stepNo;
        EXPECT_EQ(fixture.Count(EventKind::ValueChanged, id), step.changed ? 1 : 0) << "step " << stepNo;
        EXPECT_EQ(fixture.Count(EventKind::Received, id), step.received ? 1 : 0) << "step " << stepNo;
        // The connection state is reported for every frame, even one that neither changes the
        // value nor counts as a reading.
        EXPECT_EQ(fixture.Count(EventKind::ConnectState, id), 1) << "step " << stepNo;
    }
    EXPECT_EQ(fixture.StoredXY(id).Dbatval, QStringLiteral("2"));
}

// The families that send X and Y in one frame: each parsed frame is a
// received reading, which records on the instrument's send button.
TEST(MeasuredValueXY, EveryPairFrameOfTheOneFrameFamiliesIsReceived)
{
    // The frame text is in the raw form the parser expects, including its line ending, which
    // differs between the two labelled families.
    struct PairFamily {
        int productId;
        QString frame;
    };
    const std::vector<PairFamily> families = {
        {kAngleXY, QStringLiteral("X=+12.34,Y=-1.5\r")},
        {kLabelledPairXY, QStringLiteral("AX:+12.34,AY:-01.50,BAT:+3.00\r\n")},
        {kLabelledPairXYLf, QStringLiteral("MX:+1.00,MY:+2.00,BAT:+3.50\n")},
    };
    for (const PairFamily &family : families) {
        StoreFixture fixture;
        const int id = fixture.AddAndApply(family.productId);
        // The parser chooses its format by product type, while the catalogue is searched by
        // product id, so the type has to be looked up first.
        const int productType = fixture.Settings.ProductInfoList->GetProductInfo(family.productId)->ProductType;
        SCOPED_TRACE("product type " + std::to_string(productType));
        // The same frame goes in twice: the second changes nothing, yet it must be received again.
        // The log is not cleared between the two, so the count equals the frame number.
        for (int frameNo = 1; frameNo <= 2; ++frameNo) {
            const TParseResult parsed = ParseFrame(family.frame, TFrameContext{productType, 0, 0});
            ASSERT_TRUE(parsed.Reading);
            fixture.Store.SetMeasuredValue(id, *parsed.Reading);
            EXPECT_EQ(fixture.Count(EventKind::Received, id), frameNo);
        }
        EXPECT_NE(fixture.StoredXY(id).ValueX, kNone);
        EXPECT_NE(fixture.StoredXY(id).ValueY, kNone);
    }
}

TEST(MeasuredValueXY, TextsOfTheFrameAreKeptOnlyWhenGiven)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kLevelXY);
    // Before any frame the unit comes from the product.
    EXPECT_EQ(fixture.StoredXY(id).Units, QStringLiteral("mm/M"));

    TCmdMeasurementInfo frame = ReadingXY("1", "2");
    auto &labelled = dynamic_cast<TMeasuredValueXY &>(*frame.MeasuredValue);
    labelled.AxisX = QStringLiteral("X:");
    labelled.AxisY = QStringLiteral("Y:");
    labelled.Sbatval = QStringLiteral("1");
    // A unit named by the frame replaces the product's unit, and the next frame with an empty unit
    // leaves "DEG" in place.
    labelled.Units = QStringLiteral("DEG");
    fixture.Store.SetMeasuredValue(id, frame);
    fixture.Store.SetMeasuredValue(id, ReadingXY("3", "4"));

    const TMeasuredValueXY &stored = fixture.StoredXY(id);
    EXPECT_EQ(stored.AxisX, QStringLiteral("X:"));
    EXPECT_EQ(stored.AxisY, QStringLiteral("Y:"));
    EXPECT_EQ(stored.Sbatval, QStringLiteral("1"));
    EXPECT_EQ(stored.Units, QStringLiteral("DEG"));
    EXPECT_EQ(stored.ValueX, QStringLiteral("3"));
}

// Frames stored one after the other before any notice is handled (a burst
// from one read): each received notice keeps the reading of its own frame,
// and GetMeasureData of that value gives it calculated and rounded.
TEST(MeasuredValue, EachReceivedNoticeKeepsItsOwnReading)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    fixture.Store.SetMeasuredValue(id, Reading("1.000"));
    // Sets an offset of 1.000, so each copied reading must also carry the offset and code that
    // were in force for its frame.
    fixture.Store.SetOffset(id);
    fixture.Log.clear();

    for (const char *frame : {"1.2344", "0.9994", "-2.5"})
        fixture.Store.SetMeasuredValue(id, Reading(frame));
    std::vector<QString> received;
    for (const Event &event : fixture.Log) {
        // This overload takes the value from the notice instead of a device id. Asking by id would
        // give the last frame's reading for all three notices.
        if (event.Kind == EventKind::Received)
            received.push_back(As<TMeasuredValueNormal>(fixture.Store.GetMeasureData(*event.Value, Reso0_001)).Value);
    }
    // 1.2344 - 1.000 = 0.2344 gives "0.234", 0.9994 - 1.000 = -0.0006 gives "-0.001", and -2.5 -
    // 1.000 is padded to "-3.500".
    EXPECT_EQ(received, (std::vector<QString>{QStringLiteral("0.234"), QStringLiteral("-0.001"),
                                              QStringLiteral("-3.500")}));
    EXPECT_EQ(fixture.Stored(id).Value, QStringLiteral("-2.5"));
}

TEST(MeasuredValue, TheSameReadingTwiceIsReceivedTwiceButChangesOnce)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);

    fixture.Store.SetMeasuredValue(id, Reading("1.234"));
    // The order is part of the check: the display is told first, then the recording side, and the
    // connection state comes last.
    EXPECT_EQ(fixture.Kinds(), (std::vector<EventKind>{EventKind::ValueChanged, EventKind::Received,
                                                       EventKind::ConnectState}));
    // The changed notice carries the stored value itself, the received
    // notice a copy of the reading.
    EXPECT_EQ(fixture.Log[0].Value, fixture.StoredValue(id));
    ASSERT_TRUE(fixture.Log[1].Value);
    EXPECT_NE(fixture.Log[1].Value, fixture.StoredValue(id));
    EXPECT_EQ(As<TMeasuredValueNormal>(fixture.Log[1].Value).Value, QStringLiteral("1.234"));
    EXPECT_EQ(fixture.Log[2].State, ConnectOpen);

    fixture.Log.clear();
    fixture.Store.SetMeasuredValue(id, Reading("1.234"));
    // Without a change the display notice is left out, but the reading still counts as received,
    // so the same measurement can be recorded twice in a row.
    EXPECT_EQ(fixture.Kinds(), (std::vector<EventKind>{EventKind::Received, EventKind::ConnectState}));

    fixture.Log.clear();
    // The error text is stored like a reading and raises the same notices; only the error type
    // turns the connection state into ConnectError.
    fixture.Store.SetMeasuredValue(id, Reading("-Error", 1));
    EXPECT_EQ(fixture.Kinds(), (std::vector<EventKind>{EventKind::ValueChanged, EventKind::Received,
                                                       EventKind::ConnectState}));
    EXPECT_EQ(fixture.Log[2].State, ConnectError);
    EXPECT_EQ(fixture.Stored(id).Value, QStringLiteral("-Error"));
    EXPECT_EQ(fixture.Stored(id).Units, QStringLiteral("mm")) << "an empty unit text is not stored";
}

TEST(MeasuredValue, TheStoreKeepsCopiesOfTheFrameTexts)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    TCmdMeasurementInfo frame = Reading("1.5");
    fixture.Store.SetMeasuredValue(id, frame);

    // Changes the frame after it was stored. If the store had kept the frame's object instead of
    // its texts, the stored value would now read 9.9.
    dynamic_cast<TMeasuredValueNormal &>(*frame.MeasuredValue).Value = QStringLiteral("9.9");
    frame.MeasuredValue.reset();
    EXPECT_EQ(fixture.Stored(id).Value, QStringLiteral("1.5"));
    EXPECT_NE(fixture.StoredValue(id), nullptr);
}

TEST(MeasuredValue, AFrameOfTheOtherKindIsRefused)
{
    // Made before the fixture, so lines traced while the devices are set up would also be captured
    // and would break the count at the end.
    const TraceCapture trace;
    StoreFixture fixture;
    const int oneAxis = fixture.AddDevice(kIndicator).DeviceId;
    const int twoAxes = fixture.AddDevice(kLevelXY).DeviceId;
    fixture.Apply();

    fixture.Store.SetMeasuredValue(oneAxis, ReadingXY("1", "2"));
    fixture.Store.SetMeasuredValue(twoAxes, Reading("1"));
    // A default-made info stands for a frame that carries no value at all.
    fixture.Store.SetMeasuredValue(oneAxis, TCmdMeasurementInfo{});

    // A refused frame raises no notice of any sort, not even a connection state.
    EXPECT_TRUE(fixture.Log.empty());
    EXPECT_EQ(fixture.Stored(oneAxis).Value, kNone);
    EXPECT_EQ(fixture.StoredXY(twoAxes).ValueX, kNone);
    // One trace line for each of the three refused frames.
    EXPECT_EQ(trace.Lines().size(), 3);
}

TEST(MeasuredValue, SetUnitsChangesTheUnitAndRefreshesTheDisplay)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kLevelXY);
    // No frame is needed: the unit can be changed while the value is still "----", and the refresh
    // follows in any case.
    fixture.Store.SetUnits(id, QStringLiteral("DEG"));
    EXPECT_EQ(fixture.StoredValue(id)->Units, QStringLiteral("DEG"));
    EXPECT_EQ(fixture.Count(EventKind::ValueChanged, id), 1);
}

TEST(MeasuredValue, UnknownDevicesAreIgnoredByEveryOperation)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    // The store holds a single device, so any other id is unknown to it.
    const int unknown = id + 7;

    fixture.Store.SetMeasuredValue(unknown, Reading("1"));
    fixture.Store.ClearValue(unknown);
    fixture.Store.ClearZero(unknown);
    fixture.Store.SetOffset(unknown);
    fixture.Store.SetHalf(unknown);
    fixture.Store.SetUnits(unknown, QStringLiteral("DEG"));
    fixture.Store.SetRealTime(unknown, true);
    fixture.Store.PauseRealTimeDisplay(unknown, true);
    fixture.Store.SetRcvTimer(unknown);

    EXPECT_TRUE(fixture.Log.empty());
    EXPECT_EQ(fixture.Store.GetDeviceState(unknown), nullptr);
    EXPECT_EQ(fixture.Store.GetMeasureData(unknown, Reso0_01), nullptr);
    EXPECT_FALSE(fixture.Store.GetRealTime(unknown));
    // 400 calls would pass the watchdog's 200-check mark twice. An unknown device must never be
    // reported as silent there.
    for (int i = 0; i < 400; ++i)
        EXPECT_TRUE(fixture.Store.CheckRcvTimer(unknown));
}

// ---------------------------------------------------------------------------
// Rebuild

TEST(MeasuredValueRebuild, GivesEachDeviceAFreshValueOfItsProductsKindAndUnits)
{
    StoreFixture fixture;
    const int indicator = fixture.AddDevice(kIndicator).DeviceId;
    const int level = fixture.AddDevice(kLevelXY).DeviceId;
    const int angle = fixture.AddDevice(kAngleXY).DeviceId;
    fixture.Apply();
    fixture.Store.SetMeasuredValue(indicator, Reading("1.5"));
    fixture.Store.SetOffset(indicator);
    fixture.Store.SetMeasuredValue(level, ReadingXY("1", "2"));
    // Switched off by hand so that the rebuild can be seen to set it again from the device's
    // record settings.
    fixture.Store.SetRealTime(indicator, false);

    fixture.Apply();

    EXPECT_EQ(fixture.Stored(indicator).Value, kNone);
    EXPECT_EQ(fixture.Stored(indicator).Offset, QStringLiteral("0"));
    EXPECT_EQ(fixture.Stored(indicator).CalcType, CalcRaw);
    EXPECT_EQ(fixture.Stored(indicator).Units, QStringLiteral("mm"));
    EXPECT_TRUE(fixture.Store.GetRealTime(indicator));
    EXPECT_EQ(fixture.StoredXY(level).ValueX, kNone);
    EXPECT_EQ(fixture.StoredXY(level).Units, QStringLiteral("mm/M"));
    EXPECT_EQ(fixture.StoredXY(angle).Units, QStringLiteral("DEG"));
    const auto entry = fixture.Store.GetDeviceState(level);
    // The interval is copied from the product into the device's entry, where the timer counts
    // against it; the count itself starts again from zero.
    EXPECT_EQ(entry->Interval, 600);
    EXPECT_EQ(entry->IntervalCont, 0);
    EXPECT_FALSE(entry->RealTimePause);
}

TEST(MeasuredValueRebuild, NoticesStillQueuedKeepTheValueTheyCarry)
{
    StoreFixture fixture;
    const int id = fixture.AddDevice(kIndicator).DeviceId;
    const int xyId = fixture.AddDevice(kLevelXY).DeviceId;
    fixture.Apply();

    // The owner posts every notice to the main thread's queue, and keeps a
    // list of them besides.
    QObject receiver;
    std::list<TMeasurementInfo> queued;
    QStringList handled;
    // Stands in for the owner's handler. The queued lambda holds its own copy of the info, and
    // with it a share in the value, so the value lives until the event has been handled. Nothing
    // runs before processEvents is called.
    const auto post = [&](const TMeasurementInfo &info) {
        queued.push_back(info);
        QMetaObject::invokeMethod(
            &receiver,
            [&handled, info] {
                if (const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(info.MeasuredValue.get()))
                    handled.append(normal->Value);
                else
                    handled.append(dynamic_cast<const TMeasuredValueXY &>(*info.MeasuredValue).ValueY);
            },
            Qt::QueuedConnection);
    };
    // Replaces the fixture's logging callbacks for these two notices; connection states still go
    // to the log.
    fixture.Store.RequestUpdateUI_MV = post;
    fixture.Store.NoticeRecieved = post;

    fixture.Store.SetMeasuredValue(id, Reading("1.234"));
    fixture.Store.SetMeasuredValue(xyId, ReadingXY("----", "5.5"));
    fixture.Store.SetHalf(id);
    // Two notices for the one-axis frame, two for the two-axis frame, whose lone Y without a
    // battery text counts as received, and one for the half.
    ASSERT_EQ(queued.size(), 5u);

    fixture.Apply();
    // After this the store has no entry left for either device, so the queued notices are the only
    // holders of the changed values they carry.
    fixture.Settings.DeviceInfoList->clear();
    fixture.Apply(); // every device gone
    // Runs the queued calls in the order they were posted, after both rebuilds.
    QCoreApplication::processEvents();

    EXPECT_EQ(handled, (QStringList{"1.234", "1.234", "5.5", "5.5", "1.234"}));
    const auto &first = dynamic_cast<const TMeasuredValueNormal &>(*queued.front().MeasuredValue);
    EXPECT_EQ(first.Value, QStringLiteral("1.234"));
    // The first notice was sent before the half, yet it shows the divisor 2, because a changed
    // notice shares the stored object and the half altered that same object. Received notices
    // carry copies and do not move along.
    EXPECT_EQ(first.Offset, QStringLiteral("2")) << "the value as the last change left it";
    EXPECT_EQ(fixture.Store.GetDeviceState(id), nullptr);
}

// ---------------------------------------------------------------------------
// Real-time requests

TEST(RealTime, EachDeviceIsAskedAtItsProductsCommandInterval)
{
    StoreFixture fixture;
    // Maps a device id to the command interval expected for it, in milliseconds.
    const std::map<int, int> productOf = {
        {fixture.AddDevice(kIndicator).DeviceId, 200},
        {fixture.AddDevice(kLevelXY).DeviceId, 600},
        {fixture.AddDevice(kDigiWired).DeviceId, 1000},
        {fixture.AddDevice(kSlowAngleXY).DeviceId, 2500},
    };
    fixture.Apply();
    fixture.Store.StratRealTimeDisplay();

    std::map<int, std::vector<int>> askedAt;
    for (int tick = 1; tick <= 30; ++tick) {
        fixture.Log.clear();
        // Advances by exactly one tick, so that a request can be tied to the tick that caused it.
        fixture.Ticks->advance(200);
        for (const Event &event : fixture.Log) {
            ASSERT_EQ(event.Kind, EventKind::Request);
            askedAt[event.DeviceId].push_back(tick);
        }
    }
    const auto every = [](int step, int last) {
        std::vector<int> ticks;
        for (int tick = step; tick <= last; tick += step)
            ticks.push_back(tick);
        return ticks;
    };
    for (const auto &[id, interval] : productOf) {
        EXPECT_EQ(fixture.Store.GetDeviceState(id)->Interval, interval);
        // 2500 ms is reached on the 13th tick (2600 ms).
        const int step = interval == 2500 ? 13 : interval / 200;
        // A request sets the count back to zero without carrying the surplus over. The 2500 ms
        // device is asked on ticks 13 and 26; with the spare 100 ms carried along, the second
        // would already come at 5000 ms, on tick 25.
        EXPECT_EQ(askedAt[id], every(step, 30)) << "interval " << interval;
    }
}

TEST(RealTime, ADeviceThatWasNotAskedIsAskedOnTheFirstTickItMayBe)
{
    StoreFixture fixture;
    const int off = fixture.AddDevice(kDigiWired).DeviceId;    // 1000 ms
    const int paused = fixture.AddDevice(kDigiWired).DeviceId; // 1000 ms
    fixture.Apply();
    // The two devices cover the two separate ways to hold requests back: real time switched off,
    // and the display paused.
    fixture.Store.SetRealTime(off, false);
    fixture.Store.PauseRealTimeDisplay(paused, true);
    fixture.Store.StratRealTimeDisplay();

    // 1400 ms is past the 1000 ms interval, so both devices are overdue and only the switch and
    // the pause keep them from being asked.
    fixture.Ticks->advance(200 * 7);
    EXPECT_TRUE(fixture.Log.empty());
    EXPECT_FALSE(fixture.Store.GetRealTime(off));

    fixture.Store.SetRealTime(off, true);
    fixture.Store.PauseRealTimeDisplay(paused, false);
    // The count went on while they were held back, so the first tick is enough and no new full
    // interval has to pass.
    fixture.Ticks->advance(200);
    EXPECT_EQ(fixture.Count(EventKind::Request, off), 1);
    EXPECT_EQ(fixture.Count(EventKind::Request, paused), 1);
    // Then the normal rhythm again.
    fixture.Log.clear();
    // The request set the count to zero, so four ticks are too few and the fifth is due again.
    fixture.Ticks->advance(800);
    EXPECT_TRUE(fixture.Log.empty());
    fixture.Ticks->advance(200);
    EXPECT_EQ(fixture.Count(EventKind::Request, off), 1);
}

TEST(RealTime, TheCountOfADeviceNotAskedStopsAtTheLargestInt)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    fixture.Store.PauseRealTimeDisplay(id, true);
    fixture.Store.StratRealTimeDisplay();

    // A little more than 2^31 ms: about 25 days of a paused device.
    constexpr int kChunkMs = 1'100'000'000;
    for (int i = 0; i < 2; ++i)
        fixture.Ticks->advance(kChunkMs);
    // The count has to stop at the limit: signed overflow is undefined, and a count that wrapped
    // to a negative number would keep the device from being asked for weeks after the pause ends.
    EXPECT_EQ(fixture.Store.GetDeviceState(id)->IntervalCont, std::numeric_limits<int>::max());
    EXPECT_TRUE(fixture.Log.empty());

    fixture.Store.PauseRealTimeDisplay(id, false);
    fixture.Ticks->advance(200);
    // The stopped count is still far above 200 ms, so the device is asked at once and returns to
    // its normal count.
    EXPECT_EQ(fixture.Count(EventKind::Request, id), 1);
    EXPECT_EQ(fixture.Store.GetDeviceState(id)->IntervalCont, 0);
}

// One product and one record type; the test sets the matching output to send on the instrument's
// button and the others to the record button.
struct SendButtonCase {
    std::string name;
    int productId;
    int recordFileType;
};

class SendButtonDevice : public ::testing::TestWithParam<SendButtonCase> {};

TEST_P(SendButtonDevice, IsNotPolledWhateverItsKind)
{
    const SendButtonCase &c = GetParam();
    StoreFixture fixture;
    // Altered through the reference before Apply, because the store derives the real-time switch
    // from these settings while it is rebuilt.
    TDeviceInfo &device = fixture.AddDevice(c.productId);
    device.Measurement->Device->RecordFileType = c.recordFileType;
    device.OutPut->Excel->OutputType = c.recordFileType == RecordToSpreadsheet ? OutputOnInstrumentSend : OutputOnRecordButton;
    device.OutPut->Csv->OutputType = c.recordFileType == RecordToCsv ? OutputOnInstrumentSend : OutputOnRecordButton;
    device.OutPut->Other->OutputType = c.recordFileType == RecordToKeystrokes ? OutputOnInstrumentSend : OutputOnRecordButton;
    // A second device of the same product as a control: its requests prove that the timer ran, so
    // the silence of the first is due to its settings alone.
    const int polledId = fixture.AddDevice(c.productId).DeviceId; // records on the record button
    fixture.Apply();
    fixture.Store.StratRealTimeDisplay();

    // Long enough for either product: 25 ticks for the 200 ms interval, and eight requests at 600
    // ms.
    fixture.Ticks->advance(5000);

    EXPECT_FALSE(fixture.Store.GetRealTime(device.DeviceId));
    EXPECT_EQ(fixture.Count(EventKind::Request, device.DeviceId), 0);
    EXPECT_TRUE(fixture.Store.GetRealTime(polledId));
    EXPECT_GT(fixture.Count(EventKind::Request, polledId), 0);
}

INSTANTIATE_TEST_SUITE_P(
    RealTime, SendButtonDevice,
    ::testing::Values(SendButtonCase{"OneAxisSpreadsheet", kIndicator, RecordToSpreadsheet},
                      SendButtonCase{"OneAxisCsv", kIndicator, RecordToCsv},
                      SendButtonCase{"OneAxisKeystrokes", kIndicator, RecordToKeystrokes},
                      SendButtonCase{"TwoAxesSpreadsheet", kLevelXY, RecordToSpreadsheet},
                      SendButtonCase{"TwoAxesCsv", kLevelXY, RecordToCsv},
                      SendButtonCase{"TwoAxesKeystrokes", kLevelXY, RecordToKeystrokes}),
    CaseName());

// The record type picks one of three output settings, and the cases give the other two a contrary
// value to show that they are not looked at.
struct RecordTypeCase {
    std::string name;
    int recordFileType;
    int excel;
    int csv;
    int other;
    bool realTime;
};

class RealTimeFromRecordType : public ::testing::TestWithParam<RecordTypeCase> {};

// The function is static and needs only a device, so no store or catalogue product is involved.
TEST_P(RealTimeFromRecordType, LooksOnlyAtTheOutputOfTheRecordFileType)
{
    const RecordTypeCase &c = GetParam();
    TDeviceInfo device;
    device.Measurement->Device->RecordFileType = c.recordFileType;
    device.OutPut->Excel->OutputType = c.excel;
    device.OutPut->Csv->OutputType = c.csv;
    device.OutPut->Other->OutputType = c.other;
    EXPECT_EQ(TMeasurement::GetRealTimeFromRecordType(device), c.realTime);
}

constexpr int kSend = OutputOnInstrumentSend;
constexpr int kButton = OutputOnRecordButton;
constexpr int kInterval = OutputOnInterval;

// Only the chosen output counts: with CsvButton the other two are set to send and the result is
// still true. Record type 5 matches none of the three outputs, so requests stay on although all of
// them are set to send.
INSTANTIATE_TEST_SUITE_P(
    RealTime, RealTimeFromRecordType,
    ::testing::Values(RecordTypeCase{"SpreadsheetSend", RecordToSpreadsheet, kSend, kButton, kButton, false},
                      RecordTypeCase{"SpreadsheetInterval", RecordToSpreadsheet, kInterval, kSend, kSend, true},
                      RecordTypeCase{"CsvSend", RecordToCsv, kButton, kSend, kButton, false},
                      RecordTypeCase{"CsvButton", RecordToCsv, kSend, kButton, kSend, true},
                      RecordTypeCase{"KeystrokesSend", RecordToKeystrokes, kButton, kButton, kSend, false},
                      RecordTypeCase{"KeystrokesInterval", RecordToKeystrokes, kSend, kSend, kInterval, true},
                      RecordTypeCase{"OtherRecordType", 5, kSend, kSend, kSend, true}),
    CaseName());

TEST(RealTime, TheTimerStartsOnceAndStopsWithTraceLines)
{
    const TraceCapture trace;
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);

    fixture.Store.StopRealTimeDisplay(); // not running: no trace
    EXPECT_FALSE(fixture.Store.RealTimeDisplayRunning());
    fixture.Store.StratRealTimeDisplay();
    // A second start while running must not make another source, or every device would be asked at
    // twice the rate.
    fixture.Store.StratRealTimeDisplay();
    EXPECT_EQ(fixture.SourcesMade, 1);
    EXPECT_TRUE(fixture.Store.RealTimeDisplayRunning());
    EXPECT_EQ(fixture.Ticks->periodMs(), 200);
    fixture.Ticks->advance(200);
    EXPECT_EQ(fixture.Count(EventKind::Request, id), 1);

    fixture.Store.StopRealTimeDisplay();
    fixture.Store.StopRealTimeDisplay();
    EXPECT_FALSE(fixture.Store.RealTimeDisplayRunning());
    // The full list is compared, so the stop before the start and the second stop must have traced
    // nothing.
    EXPECT_EQ(trace.Lines(), (QStringList{QStringLiteral("[DBG] ////// MeasurementTimer Start. //////"),
                                          QStringLiteral("[DBG] ////// MeasurementTimer Stop. //////")}));
    fixture.Store.StratRealTimeDisplay();
    // A restart makes a new source, and fixture.Ticks now points to that one; a pointer kept from
    // before the stop must not be used any more.
    EXPECT_EQ(fixture.SourcesMade, 2);
}

TEST(RealTime, ARebuildFromARequestIsSafe)
{
    StoreFixture fixture;
    const int first = fixture.AddDevice(kIndicator).DeviceId;
    const int second = fixture.AddDevice(kIndicator).DeviceId;
    fixture.Apply();
    // Settings without devices, so the rebuild removes both entries while the timer's tick is
    // still going through them.
    const TAppSettings empty;
    // Replaces the fixture's callback, so it has to log the request itself before it rebuilds the
    // store.
    fixture.Store.RequestMeasuredValue = [&](int id) {
        fixture.Log.push_back({EventKind::Request, id, 0, nullptr});
        fixture.Store.UpdateSettingInfo(empty);
    };
    fixture.Store.StratRealTimeDisplay();

    fixture.Ticks->advance(200);

    EXPECT_EQ(fixture.Count(EventKind::Request, first), 1);
    // The second device was due on the same tick but disappeared during the first one's request,
    // and the tick must cope with the missing entry.
    EXPECT_EQ(fixture.Store.GetDeviceState(second), nullptr);
    fixture.Log.clear();
    // The timer goes on running with an empty store, and ten more ticks ask nobody.
    fixture.Ticks->advance(2000);
    EXPECT_TRUE(fixture.Log.empty());
}

// ---------------------------------------------------------------------------
// Receive watchdog

TEST(ReceiveWatchdog, EveryTwoHundredthCheckTellsWhetherAFrameArrived)
{
    StoreFixture fixture;
    const int id = fixture.AddAndApply(kIndicator);
    // Calls the check the given number of times and returns the positions, counted from 1 within
    // this batch, at which it answered false. The store's own count goes on from one batch to the
    // next.
    const auto checks = [&](int count) {
        std::vector<int> falseAt;
        for (int i = 1; i <= count; ++i) {
            if (!fixture.Store.CheckRcvTimer(id))
                falseAt.push_back(i);
        }
        return falseAt;
    };

    // No frame arrives, so each full period ends in false; all checks in between answer true.
    EXPECT_EQ(checks(400), (std::vector<int>{200, 400}));

    // Brings the count to the middle of a period, so that the frame arrives between two
    // evaluations.
    checks(100);
    fixture.Store.SetMeasuredValue(id, Reading("1.0")); // a frame sets the flag
    EXPECT_EQ(checks(100), std::vector<int>{}) << "evaluated at the 200th check";
    EXPECT_EQ(checks(200), std::vector<int>{200}) << "the flag was cleared";

    checks(150);
    fixture.Store.SetRcvTimer(id);
    fixture.Store.SetRcvTimer(id);
    // The answer at the 200th check is true because the flag was set, and setting it twice has no
    // further effect.
    EXPECT_EQ(checks(50), std::vector<int>{});
    // 150 + 50 checks completed the period and set the count to zero. Had SetRcvTimer restarted
    // the count, it would stand at 50 here.
    EXPECT_EQ(fixture.Store.GetDeviceState(id)->RcvTimerCount, 0);
    EXPECT_FALSE(fixture.Store.GetDeviceState(id)->RcvTimerFlag);
}

} // namespace
} // namespace davro
