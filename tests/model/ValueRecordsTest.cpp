/*
 * Pins how the model's value records behave: which reading texts count as usable, when a reading
 * plus its offset is out of range, how the two kinds of measured value are told apart, visited and
 * copied, and what fresh device records hold. It also pins which command codes a pane offers and
 * how number texts are parsed under point and comma locales. The table-driven suites share a
 * pattern: a case struct, a NameOf overload that names the case, and a TEST_P body that compares a
 * static function's answer with the expected one.
 */
#include "model/AppCommon.h"
#include "CaseName.h"
#include "model/CommandPane.h"
#include "model/DeviceState.h"
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace davro;

namespace {

struct ErrorCheckCase {
    const char *text;
    // True when ErrorCheckMeasValue is to accept the text. Acceptance means that no error sign was
    // found, not that the text is a number: "Over" is accepted.
    bool usable;
};

std::string NameOf(const ErrorCheckCase &c)
{
    return c.text;
}

class ErrorCheckTest : public ::testing::TestWithParam<ErrorCheckCase> {};

TEST_P(ErrorCheckTest, Judges)
{
    const ErrorCheckCase c = GetParam();
    EXPECT_EQ(TMeasuredValue::ErrorCheckMeasValue(QString::fromUtf8(c.text)), c.usable) << c.text;
}

// Markers are matched by letter case: "OVER" and "ERROR" are refused while "Over" and "error"
// pass. A run of dashes refuses "----" and "-----1", but the two in "--12.5" do not. The comma
// refuses "12,5", although that is a number under a comma locale.
INSTANTIATE_TEST_SUITE_P(Texts, ErrorCheckTest,
                         ::testing::Values(ErrorCheckCase{"", false},
                                           ErrorCheckCase{"12,5", false},
                                           ErrorCheckCase{"ERROR", false},
                                           ErrorCheckCase{"ERR3", false},
                                           ErrorCheckCase{"+Error", false},
                                           ErrorCheckCase{"-Error", false},
                                           ErrorCheckCase{"----", false},
                                           ErrorCheckCase{"-----1", false},
                                           ErrorCheckCase{"OVER", false},
                                           ErrorCheckCase{"+OVER", false},
                                           ErrorCheckCase{"Mismatch", false},
                                           ErrorCheckCase{"-12.50", true},
                                           ErrorCheckCase{"Over", true},
                                           ErrorCheckCase{"error", true},
                                           ErrorCheckCase{"0", true},
                                           ErrorCheckCase{"--12.5", true}),
                         test::CaseName());

struct RangeCase {
    const char *value;
    // Added to the value before the limit is applied. When it is no number, the verdict is false
    // even for a value that is over by itself, such as 95 with "x".
    const char *offset;
    // Letter case matters: "DEG" goes by a limit of 90, while "deg" goes by the 590 that also
    // holds for "mm/M".
    const char *units;
    bool over;
};

// The value, the offset and the units: "Minus90Point001_0_DEG".
std::string NameOf(const RangeCase &c)
{
    return test::NameFromText(c.value) + "_" + test::NameFromText(c.offset) + "_" + test::NameFromText(c.units);
}

class RangeOverTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeOverTest, Judges)
{
    const RangeCase c = GetParam();
    EXPECT_EQ(TMeasuredValueXY::JudgeRangeOver(QString::fromUtf8(c.value),
                                               QString::fromUtf8(c.offset),
                                               QString::fromUtf8(c.units)),
              c.over)
        << c.value << " + " << c.offset << " " << c.units;
}

INSTANTIATE_TEST_SUITE_P(
    Readings, RangeOverTest,
    ::testing::Values(RangeCase{"89.9", "0", "DEG", false}, RangeCase{"90.1", "0", "DEG", true},
                      RangeCase{"90", "0", "DEG", false}, RangeCase{"-90", "0", "DEG", false},
                      RangeCase{"-90.001", "0", "DEG", true}, RangeCase{"45", "50", "DEG", true},
                      RangeCase{"100", "-20", "DEG", false}, RangeCase{"589.9", "0", "mm/M", false},
                      RangeCase{"590", "0", "mm/M", false}, RangeCase{"-600", "0", "mm/M", true},
                      RangeCase{"95", "0", "deg", false}, RangeCase{"591", "0", "deg", true},
                      RangeCase{"----", "0", "DEG", false}, RangeCase{"+Error", "0", "DEG", false},
                      // Texts that pass the error check but are not numbers cannot be over.
                      RangeCase{"abc", "0", "DEG", false}, RangeCase{"95", "x", "DEG", false},
                      RangeCase{"95", "", "DEG", false}),
    test::CaseName());

// The placeholder "----" is one of the texts that ErrorCheckMeasValue refuses, so a new reading
// counts as unusable until a value is stored. The offsets start as "0", a number, which lets a
// value stored later be range-checked without setting them first.
TEST(MeasuredValue, NewReadingsStartEmpty)
{
    const TMeasuredValueXY xy;
    EXPECT_EQ(xy.Units, "mm");
    EXPECT_EQ(xy.ValueX, "----");
    EXPECT_EQ(xy.ValueY, "----");
    EXPECT_EQ(xy.OffsetX, "0");
    EXPECT_EQ(xy.OffsetY, "0");
    EXPECT_EQ(xy.CalcType, CalcRaw);
    EXPECT_TRUE(xy.AxisX.isEmpty());
    EXPECT_TRUE(xy.AxisY.isEmpty());
    EXPECT_TRUE(xy.Sbatval.isEmpty());
    EXPECT_TRUE(xy.Dbatval.isEmpty());

    const TMeasuredValueNormal normal;
    EXPECT_EQ(normal.Value, "----");
    EXPECT_EQ(normal.Offset, "0");
    EXPECT_EQ(normal.Units, "mm");
}

// The casts need a polymorphic base and a two-axis class that does not derive from the one-axis
// class. If it did, the second cast would succeed and a two-axis reading would pass for a one-axis
// one.
TEST(MeasuredValue, KindIsTheClass)
{
    const MeasuredValuePtr xy = std::make_shared<TMeasuredValueXY>();
    const MeasuredValuePtr normal = std::make_shared<TMeasuredValueNormal>();
    EXPECT_NE(std::dynamic_pointer_cast<TMeasuredValueXY>(xy), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TMeasuredValueNormal>(xy), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TMeasuredValueNormal>(normal), nullptr);
}

// ---------------------------------------------------------------------------
// Visiting the two kinds

// Names the kind that VisitMeasuredValue saw.
QString KindSeen(const TMeasuredValue &value)
{
    // Both handlers return a QString, and so does the visit. For a value of neither kind the
    // result is a default-built QString, which the next test relies on.
    return VisitMeasuredValue(
        value, [](const TMeasuredValueNormal &) { return QStringLiteral("one axis"); },
        [](const TMeasuredValueXY &) { return QStringLiteral("two axes"); });
}

TEST(VisitMeasuredValue, CallsTheHandlerOfTheClassOnly)
{
    const TMeasuredValueNormal normal;
    const TMeasuredValueXY xy;
    const TMeasuredValue neither;
    EXPECT_EQ(KindSeen(normal), "one axis");
    EXPECT_EQ(KindSeen(xy), "two axes");
    EXPECT_EQ(KindSeen(neither), QString()) << "nothing is called for a value of neither kind";
}

TEST(VisitMeasuredValue, EditsTheValueBehindABaseReference)
{
    const MeasuredValuePtr normal = std::make_shared<TMeasuredValueNormal>();
    const MeasuredValuePtr xy = std::make_shared<TMeasuredValueXY>();
    // Takes the base by non-const reference, so the handlers receive non-const references too and
    // write into the object itself, not into a copy.
    const auto zero = [](TMeasuredValue &value) {
        VisitMeasuredValue(
            value, [](TMeasuredValueNormal &one) { one.Value = QStringLiteral("0"); },
            [](TMeasuredValueXY &two) { two.ValueY = QStringLiteral("0"); });
    };
    zero(*normal);
    zero(*xy);
    EXPECT_EQ(std::static_pointer_cast<TMeasuredValueNormal>(normal)->Value, "0");
    EXPECT_EQ(std::static_pointer_cast<TMeasuredValueXY>(xy)->ValueX, kNoValueText);
    EXPECT_EQ(std::static_pointer_cast<TMeasuredValueXY>(xy)->ValueY, "0");
}

TEST(CopyOfMeasuredValue, KeepsTheKindAndEveryText)
{
    TMeasuredValueXY xy;
    xy.ValueX = QStringLiteral("1.25");
    xy.ValueY = QStringLiteral("-0.5");
    xy.OffsetY = QStringLiteral("0.1");
    xy.AxisX = QStringLiteral("A:");
    xy.Sbatval = QStringLiteral("BAT1");
    xy.Units = QStringLiteral("DEG");
    const auto copy = std::dynamic_pointer_cast<TMeasuredValueXY>(CopyOfMeasuredValue(xy));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ValueX, "1.25");
    EXPECT_EQ(copy->ValueY, "-0.5");
    EXPECT_EQ(copy->OffsetY, "0.1");
    EXPECT_EQ(copy->AxisX, "A:");
    EXPECT_EQ(copy->Sbatval, "BAT1");
    EXPECT_EQ(copy->Units, "DEG");

    TMeasuredValueNormal normal;
    normal.Value = QStringLiteral("3.000");
    const auto one = std::dynamic_pointer_cast<TMeasuredValueNormal>(CopyOfMeasuredValue(normal));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Value, "3.000");
    normal.Value = QStringLiteral("4.000");
    EXPECT_EQ(one->Value, "3.000") << "the copy is a new object";

    // A plain base value has no kind to copy, so the result is a null pointer that callers have to
    // check for.
    EXPECT_EQ(CopyOfMeasuredValue(TMeasuredValue()), nullptr);
}

// The start codes differ from field to field, for example 5 for ModeType and 0 for ConnectState,
// so a record cannot be recognised as fresh by comparing its codes with zero.
TEST(DeviceRecords, InitialCodesMeanNothingReported)
{
    const TDeviceState state(7);
    EXPECT_EQ(state.DeviceId, 7);
    EXPECT_EQ(state.ModeType, 5);
    EXPECT_EQ(state.ResoType, 2);
    EXPECT_EQ(state.HoldType, 2);
    EXPECT_EQ(state.RefType, 4);
    EXPECT_EQ(state.ChaType, 2);
    EXPECT_TRUE(state.MulType.isEmpty());
    EXPECT_EQ(state.BatState, 3);
    EXPECT_EQ(state.ConnectState, 0);
    EXPECT_TRUE(state.tolerance.LowerLimit.isEmpty());
    EXPECT_TRUE(state.tolerance.Preset.isEmpty());
    EXPECT_TRUE(state.tolerance.UpperLimit.isEmpty());
    EXPECT_TRUE(state.tolerance.BaseLineVal.isEmpty());
    EXPECT_EQ(state.tolerance.FileType, 0);

    const TMeasurementDeviceInfo entry(4);
    EXPECT_EQ(entry.DeviceId, 4);
    ASSERT_NE(std::dynamic_pointer_cast<TMeasuredValueNormal>(entry.MeasuredValue), nullptr);
    EXPECT_EQ(entry.Interval, 200);
    EXPECT_EQ(entry.IntervalCont, 0);
    EXPECT_TRUE(entry.RealTime);
    EXPECT_FALSE(entry.RealTimePause);
    EXPECT_EQ(entry.RcvTimerCount, 0);
    EXPECT_FALSE(entry.RcvTimerFlag);

    const TCommandListPainSendInfo send;
    EXPECT_EQ(send.DeviceId, -1);
    EXPECT_EQ(send.pauseCount, -1);
    EXPECT_EQ(send.pauseTime, -1);
    EXPECT_FALSE(send.sendStartFlg);
    EXPECT_EQ(send.eventType, 0);

    EXPECT_EQ(TVector(), TVector(0, 0));
    EXPECT_EQ(TVector(3, 5).X, 3);
    EXPECT_EQ(TVector(3, 5).Y, 5);
    EXPECT_EQ(TMeasureIntervel(1500, 2.5).Millisecond, 1500);
    EXPECT_EQ(TMeasureIntervel(1500, 2.5).Minutes, 2.5);
}

TEST(CommandPaneFlags, EventCodesFollowFlagOrder)
{
    // Each flag alone, in constructor order: codes 1..14 map to the first fourteen.
    for (int flag = 0; flag < 17; ++flag) {
        bool f[17] = {};
        // One flag is set per round, so a swapped pair of constructor arguments shows up as a
        // wrong code. With flag 3 set, code 4 alone may answer true.
        f[flag] = true;
        const TCommandListPainInfo pane(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9],
                                        f[10], f[11], f[12], f[13], f[14], f[15], f[16]);
        // Codes -1, 0 and 15 to 17 lie outside the mapping and must answer false for each flag.
        // With flag 14, 15 or 16 set, no code answers true.
        for (int code = -1; code <= 17; ++code)
            EXPECT_EQ(pane.offersButton(code), code >= 1 && code <= 14 && code - 1 == flag)
                << "flag " << flag << " code " << code;
    }
}

struct ParseCase {
    const char *text;
    // Empty when the text must be refused, which keeps a refusal distinct from a parsed 0.
    std::optional<double> expected;
};

std::string NameOf(const ParseCase &c)
{
    return c.text;
}

class InstrumentNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(InstrumentNumberTest, ReadsWithPoint)
{
    const ParseCase c = GetParam();
    const std::optional<double> got = TFloatSetting::StrToFloat(QString::fromUtf8(c.text),
                                                                TFloatSetting::GetDecState());
    // A mismatch ends the test here, which keeps the dereference of got below from running on an
    // empty optional.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*got, *c.expected) << c.text;
    }
}

// The whole text has to be a number. Spaces around it, a missing digit on one side of the point
// and an exponent are accepted; a trailing unit, a second sign or point and the words "nan" and
// "inf" are not. "1e999" is too large for a double and is refused instead of being read as
// infinity, and full-width digits do not count as digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, InstrumentNumberTest,
    ::testing::Values(ParseCase{"1.5", 1.5}, ParseCase{"-12.50", -12.5}, ParseCase{"+0.001", 0.001},
                      ParseCase{"  7.25 ", 7.25}, ParseCase{".5", 0.5}, ParseCase{"12.", 12.0},
                      ParseCase{"1E3", 1000.0}, ParseCase{"2.5e-2", 0.025},
                      ParseCase{"-000.0100", -0.01}, ParseCase{"1,5", std::nullopt},
                      ParseCase{"1.234.5", std::nullopt}, ParseCase{"", std::nullopt},
                      ParseCase{"-", std::nullopt}, ParseCase{".", std::nullopt},
                      ParseCase{"+-1", std::nullopt}, ParseCase{"1e", std::nullopt},
                      ParseCase{"12.5mm", std::nullopt}, ParseCase{"nan", std::nullopt},
                      ParseCase{"inf", std::nullopt}, ParseCase{"1e999", std::nullopt},
                      ParseCase{"----", std::nullopt}, ParseCase{"１２", std::nullopt}),
    test::CaseName());

TEST(FloatSetting, DecimalCommaLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(TFloatSetting::GetDecJudge(german), u',');
    EXPECT_EQ(TFloatSetting::GetDecState(german).DecimalSeparator, u'.');
    // The locale's other fields stay the locale's.
    EXPECT_EQ(TFloatSetting::GetDecState(german).ThousandSeparator, u'.');
    // Decimal and thousands separator are both a point in this format, yet the point is read as
    // the decimal one: the result is 1.5, not 15.
    EXPECT_EQ(TFloatSetting::StrToFloat(u"1.5", TFloatSetting::GetDecState(german)), 1.5);

    // What the user types is read with the locale's own separator.
    const TNumberFormat user = TFloatSetting::GetUserFormat(german);
    EXPECT_EQ(TFloatSetting::StrToFloat(u"1,5", user), 1.5);
    // The point is the German thousands mark, but it is not skipped as one: the text is refused
    // and does not turn into 15.
    EXPECT_EQ(TFloatSetting::StrToFloat(u"1.5", user), std::nullopt);
}

TEST(FloatSetting, SystemLocale)
{
    // Holds under every locale the tests run in, decimal comma included.
    EXPECT_EQ(TFloatSetting::StrToFloat(u"1.5", TFloatSetting::GetDecState()), 1.5);
    EXPECT_EQ(TFloatSetting::GetDecJudge(), QLocale::system().decimalPoint().front());
    // Runs only when LC_ALL names a German locale. Elsewhere the comparison with the system locale
    // above is the whole check of GetDecJudge().
    if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("de_DE"))) {
        EXPECT_EQ(TFloatSetting::GetDecJudge(), u',');
    }
}

} // namespace
