// The gauge model of the tolerance bars: ranges in 1/10000 steps with the
// limits at 80 % of each half, values pinned at the ends, truncation towards
// zero, and the OK/NG verdict against nominal + limits on one and two axes.

#include "window/ToleranceGauge.h"
#include "CaseName.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include "model/FloatSetting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace davro {

// Written beside the type so that GoogleTest finds it by argument-dependent lookup; a half reads
// like "-625..0 at -500".
void PrintTo(const TGaugeHalf &half, std::ostream *os)
{
    *os << half.Minimum << ".." << half.Maximum << " at " << half.Progress;
}

void PrintTo(const TGaugePair &pair, std::ostream *os)
{
    *os << "{negative ";
    PrintTo(pair.Negative, os);
    *os << ", positive ";
    PrintTo(pair.Positive, os);
    *os << '}';
}

void PrintTo(TGaugeVerdict verdict, std::ostream *os)
{
    *os << (verdict == TGaugeVerdict::Ok ? "OK" : "NG");
}

namespace {

using test::TraceCapture;

constexpr auto Ok = TGaugeVerdict::Ok;
constexpr auto Ng = TGaugeVerdict::Ng;

// A pair with the given ranges and progresses.
TGaugePair Pair(int negativeMinimum, int negativeProgress, int positiveMaximum, int positiveProgress)
{
    // The fields of a half are minimum, maximum and progress. The negative half always ends at 0
    // and the positive one starts there, so one outer end per half describes the pair.
    return TGaugePair{TGaugeHalf{negativeMinimum, 0, negativeProgress},
                      TGaugeHalf{0, positiveMaximum, positiveProgress}};
}

// A text written with "." shown in the user's decimal separator.
QString InUserFormat(const char *text)
{
    // The labels use the separator of the user's settings, so fixed texts with a point would fail
    // where it is a comma.
    return QString::fromLatin1(text).replace(u'.', TFloatSetting::GetDecJudge());
}

// A pair of limits around nominal 0 with the gauge ends they should give. An end is the size of
// the limit in steps of 1/10000 divided by 0.8, which puts the limit at 80 % of its half: 0.05 is
// 500 steps, and 500 / 0.8 = 625.
struct RangeCase {
    const char *name;
    double heigh;
    double low;
    int positiveMaximum;
    int negativeMinimum;
    // A limit line is expected for every limit other than 0, even one too small to give its gauge
    // a step.
    bool showHighLine;
    bool showLowLine;
};

void PrintTo(const RangeCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ToleranceGaugeRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ToleranceGaugeRangeTest, RangesAndLinesFollowTheLimits)
{
    const RangeCase &tested = GetParam();
    TToleranceGauge gauge;
    gauge.SetToleranceBar(0.0, tested.heigh, tested.low);
    // Setting the limits alone leaves both progresses at 0.
    EXPECT_EQ(gauge.Gauges(), Pair(tested.negativeMinimum, 0, tested.positiveMaximum, 0));
    EXPECT_EQ(gauge.Limits().ShowHighLine, tested.showHighLine);
    EXPECT_EQ(gauge.Limits().ShowLowLine, tested.showLowLine);

    // The two-axis bar gives both pairs the same ranges.
    TToleranceXYGauge xy;
    xy.SetToleranceBar(0.0, tested.heigh, tested.low);
    EXPECT_EQ(xy.XGauges(), gauge.Gauges());
    EXPECT_EQ(xy.YGauges(), gauge.Gauges());
    EXPECT_EQ(xy.Limits().ShowHighLine, tested.showHighLine);
    EXPECT_EQ(xy.Limits().ShowLowLine, tested.showLowLine);
}

// The ends follow from limit x 10000 / 0.8: 0.1 gives 1250, 0.2 gives 2500 and 1000 gives
// 12500000. For 0.00005 the result is 0.625, which is cut to 0. The low limit sizes the negative
// half even when it lies above the nominal, so +0.1 gives -1250.
INSTANTIATE_TEST_SUITE_P(Limits, ToleranceGaugeRangeTest, ::testing::Values(
    RangeCase{"plus minus 0.05", 0.05, -0.05, 625, -625, true, true},
    RangeCase{"upper 0", 0.0, -0.05, 0, -625, false, true},
    RangeCase{"lower 0", 0.1, 0.0, 1250, 0, true, false},
    // Both limits above the nominal: each half is sized by the magnitude.
    RangeCase{"both above nominal", 0.2, 0.1, 2500, -1250, true, true},
    RangeCase{"widest input", 1000.0, -1000.0, 12500000, -12500000, true, true},
    // Half a step: the line is shown but the gauge has no room.
    RangeCase{"below one step", 0.00005, -0.00005, 0, 0, true, true}),
    test::CaseName());

// A measured value as text, with the progress of both halves and the verdict it should give. The
// negative progress counts downwards from 0.
struct MoveCase {
    const char *name;
    const char *value;
    int negativeProgress;
    int positiveProgress;
    TGaugeVerdict verdict;
};

void PrintTo(const MoveCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// Nominal 0 with limits +0.05 and -0.05: both halves run to 625 steps.
class ToleranceGaugeMoveTest : public ::testing::TestWithParam<MoveCase> {
protected:
    void SetUp() override { gauge.SetToleranceBar(0.0, 0.05, -0.05); }
    TToleranceGauge gauge;
};

TEST_P(ToleranceGaugeMoveTest, MovesAndJudgesTheValue)
{
    const MoveCase &tested = GetParam();
    // Stops the case on a refused text, because the gauges would then still show their state from
    // before.
    ASSERT_TRUE(gauge.UpdateToleranceBar(QString::fromLatin1(tested.value)));
    EXPECT_EQ(gauge.Gauges(), Pair(-625, tested.negativeProgress, 625, tested.positiveProgress));
    EXPECT_EQ(gauge.Verdict(), tested.verdict);
}

// The progress is the value x 10000, held within -625 and 625, so 0.07 gives 700 and is pinned at
// 625. The verdict follows the value and not the end of the gauge: 0.0501 stands at 501, well
// inside the bar, and is already NG. 1e9 would be 10^13 steps, more than a 32-bit int holds, and
// must still end up pinned on the right side.
INSTANTIATE_TEST_SUITE_P(PlusMinus005, ToleranceGaugeMoveTest, ::testing::Values(
    MoveCase{"nominal", "0", 0, 0, Ok},
    // 500 of 625 steps: the limit sits at 80 % of the half.
    MoveCase{"upper limit", "0.05", 0, 500, Ok},
    MoveCase{"lower limit", "-0.05", -500, 0, Ok},
    MoveCase{"just above upper", "0.0501", 0, 501, Ng},
    MoveCase{"just below lower", "-0.0501", -501, 0, Ng},
    MoveCase{"pinned above", "0.07", 0, 625, Ng},
    MoveCase{"pinned below", "-0.07", -625, 0, Ng},
    MoveCase{"far beyond", "1e9", 0, 625, Ng},
    MoveCase{"far below", "-1e9", -625, 0, Ng},
    MoveCase{"explicit plus", "+0.02", 0, 200, Ok},
    // Whole steps, truncated towards zero on both sides.
    MoveCase{"part step above", "0.00019", 0, 1, Ok},
    MoveCase{"part step below", "-0.00019", -1, 0, Ok}),
    test::CaseName());

TEST_F(ToleranceGaugeMoveTest, EachValueEmptiesTheOtherHalf)
{
    // The values change sides twice, so that each half is seen being emptied by a value on the
    // other side.
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("-0.03")));
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("0.02")));
    EXPECT_EQ(gauge.Gauges(), Pair(-625, 0, 625, 200));
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("-0.01")));
    EXPECT_EQ(gauge.Gauges(), Pair(-625, -100, 625, 0));
}

TEST_F(ToleranceGaugeMoveTest, NewLimitsEmptyTheGauges)
{
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("0.03")));
    gauge.SetToleranceBar(0.0, 0.1, -0.1);
    // 0.1 widens each half to 1250, and the 300 steps of the earlier 0.03 are gone until the next
    // value arrives.
    EXPECT_EQ(gauge.Gauges(), Pair(-1250, 0, 1250, 0));
}

TEST_F(ToleranceGaugeMoveTest, ANonNumberLeavesTheBarAndIsTraced)
{
    // Starts from a pinned gauge in NG, a state that differs from a fresh one, so a refused text
    // that reset the bar would show.
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("0.07")));
    const TGaugePair before = gauge.Gauges();
    // The decimal comma is refused as well: values are read with a point, unlike the labels, which
    // are printed with the user's separator.
    for (const char *value : {"ERR", "----", "", "0,03", "1.2.3", "-."}) {
        // A new capture for each text, so that every refusal has to leave its own trace line.
        const TraceCapture trace;
        EXPECT_FALSE(gauge.UpdateToleranceBar(QString::fromLatin1(value))) << value;
        EXPECT_EQ(gauge.Gauges(), before) << value;
        EXPECT_EQ(gauge.Verdict(), Ng) << value;
        EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] EConvertError UpdateToleranceBar"))) << value;
    }
}

TEST(ToleranceGaugeUpperZero, APositiveValueShowsAnEmptyHalfInNg)
{
    TToleranceGauge gauge;
    gauge.SetToleranceBar(0.0, 0.0, -0.05);
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("0.01")));
    // With an upper limit of 0 the positive half runs from 0 to 0, so 0.01 has no room to show.
    // Only the verdict tells that the value is too high.
    EXPECT_EQ(gauge.Gauges(), Pair(-625, 0, 0, 0));
    EXPECT_EQ(gauge.Verdict(), Ng);
    // The value equals the upper limit, which still belongs to the tolerance.
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("0")));
    EXPECT_EQ(gauge.Verdict(), Ok);
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("-0.02")));
    EXPECT_EQ(gauge.Gauges(), Pair(-625, -200, 0, 0));
    EXPECT_EQ(gauge.Verdict(), Ok);
}

TEST(ToleranceGaugeLabels, LimitsArePrintedInTheUsersFormat)
{
    TToleranceGauge gauge;
    gauge.SetToleranceBar(10.0, 0.1, -0.05);
    EXPECT_EQ(gauge.Limits().LowText, InUserFormat("-0.05"));
    // A whole number is printed without decimals, so no separator has to be replaced.
    EXPECT_EQ(gauge.Limits().PresetText, QStringLiteral("10"));
    EXPECT_EQ(gauge.Limits().HighText, InUserFormat("0.1"));

    TToleranceXYGauge xy;
    xy.SetToleranceBar(2.5, 0.00005, 0.0);
    EXPECT_EQ(xy.Limits().LowText, QStringLiteral("0"));
    EXPECT_EQ(xy.Limits().PresetText, InUserFormat("2.5"));
    // Small limits are written out in full and not in exponent form.
    EXPECT_EQ(xy.Limits().HighText, InUserFormat("0.00005"));
}

TEST(ToleranceGaugeLines, LinesSitAtEightyPercentOfTheirGauge)
{
    // The left edge plus 80 % of the width: 200 + 320 = 520. This matches the ranges, where a
    // limit of 500 steps stands in a half of 625.
    EXPECT_EQ(TGaugeScale::HighLimitLineLeft(200, 400), 520);
    // The negative half fills from its right end, so its limit lies 20 % from the left: 10 + 80 =
    // 90.
    EXPECT_EQ(TGaugeScale::LowLimitLineLeft(10, 400), 90);
    // An odd width: the upper line rounds down, the lower one up.
    EXPECT_EQ(TGaugeScale::HighLimitLineLeft(200, 401), 520);
    // 20 % of 401 is 80.2 and goes up to 81. The upper line has 320.8 and goes down to 320.
    EXPECT_EQ(TGaugeScale::LowLimitLineLeft(10, 401), 91);
}

TEST(ToleranceGaugeNominal, TheOneAxisBarMovesAndJudgesAroundTheNominal)
{
    TToleranceGauge gauge;
    gauge.SetToleranceBar(10.0, 0.1, -0.1);
    // The gauge shows the distance from the nominal: 9.95 - 10 is -0.05, or -500 steps in a half
    // of 1250. As doubles the difference falls slightly beyond -0.05, so cutting towards zero
    // still gives 500 and not 499.
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("9.95")));
    EXPECT_EQ(gauge.Gauges(), Pair(-1250, -500, 1250, 0));
    EXPECT_EQ(gauge.Verdict(), Ok);
}

// One value for each axis with its own pair of gauges, but a single verdict for both.
struct AxesCase {
    const char *name;
    const char *x;
    const char *y;
    TGaugePair xGauges;
    TGaugePair yGauges;
    TGaugeVerdict verdict;
};

void PrintTo(const AxesCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// Nominal 10 with limits +0.1 and -0.1: OK from 9.9 to 10.1 on each axis.
class ToleranceXYGaugeTest : public ::testing::TestWithParam<AxesCase> {
protected:
    void SetUp() override { gauge.SetToleranceBar(10.0, 0.1, -0.1); }
    TToleranceXYGauge gauge;
};

TEST_P(ToleranceXYGaugeTest, JudgesBothAxesAroundTheNominal)
{
    const AxesCase &tested = GetParam();
    ASSERT_TRUE(gauge.UpdateToleranceBar(QString::fromLatin1(tested.x), QString::fromLatin1(tested.y)));
    EXPECT_EQ(gauge.XGauges(), tested.xGauges);
    EXPECT_EQ(gauge.YGauges(), tested.yGauges);
    EXPECT_EQ(gauge.Verdict(), tested.verdict);
}

// Each axis moves by its own distance from 10: 10.109375 gives 1093.75 steps, cut to 1093, and
// 9.85 gives -1500, pinned at -1250. One axis outside the limits is enough for NG, even with the
// other exactly at the nominal.
INSTANTIATE_TEST_SUITE_P(Nominal10, ToleranceXYGaugeTest, ::testing::Values(
    AxesCase{"both within", "9.95", "10.05", Pair(-1250, -500, 1250, 0), Pair(-1250, 0, 1250, 500), Ok},
    // Deviations exact in binary, so that the whole steps are exact too.
    AxesCase{"both within exactly", "9.9375", "10.0625", Pair(-1250, -625, 1250, 0), Pair(-1250, 0, 1250, 625), Ok},
    AxesCase{"x above", "10.109375", "10", Pair(-1250, 0, 1250, 1093), Pair(-1250, 0, 1250, 0), Ng},
    AxesCase{"y below", "10", "9.85", Pair(-1250, 0, 1250, 0), Pair(-1250, -1250, 1250, 0), Ng},
    // Within the limits only when the nominal is left out.
    AxesCase{"near zero", "0.05", "-0.05", Pair(-1250, -1250, 1250, 0), Pair(-1250, -1250, 1250, 0), Ng},
    AxesCase{"x near zero", "0", "10", Pair(-1250, -1250, 1250, 0), Pair(-1250, 0, 1250, 0), Ng},
    AxesCase{"both pinned", "11", "9", Pair(-1250, 0, 1250, 1250), Pair(-1250, -1250, 1250, 0), Ng}),
    test::CaseName());

TEST_F(ToleranceXYGaugeTest, TheLimitsAreInclusiveOnBothAxes)
{
    // The two pairs put each axis once on the lower and once on the upper limit.
    const std::pair<const char *, const char *> within[] = {{"9.9", "10.1"}, {"10.1", "9.9"}};
    for (const auto &[x, y] : within) {
        ASSERT_TRUE(gauge.UpdateToleranceBar(QString::fromLatin1(x), QString::fromLatin1(y)));
        EXPECT_EQ(gauge.Verdict(), Ok) << x << " " << y;
    }
    // X stays on its limit and only y goes one step of 0.0001 beyond, so the y axis alone must
    // turn the verdict.
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("10.1"), QStringLiteral("10.1001")));
    EXPECT_EQ(gauge.Verdict(), Ng);
}

TEST_F(ToleranceXYGaugeTest, ANonNumberOnEitherAxisMovesNothing)
{
    // Starts from a known OK with both gauges moved, so that any change made by a refused pair
    // would be visible.
    ASSERT_TRUE(gauge.UpdateToleranceBar(QStringLiteral("9.95"), QStringLiteral("10.05")));
    const TGaugePair x = gauge.XGauges();
    const TGaugePair y = gauge.YGauges();
    // The readable 10.2 stands once on each side. Applied alone it would pin its gauge and give
    // NG, so the unchanged gauges and the OK below show that both texts are read before either
    // axis moves.
    for (const auto &[xText, yText] : {std::pair{"RangeOver", "10.2"}, std::pair{"10.2", "RangeOver"},
                                       std::pair{"10,2", "10.2"}, std::pair{"", ""}}) {
        const TraceCapture trace;
        EXPECT_FALSE(gauge.UpdateToleranceBar(QString::fromLatin1(xText), QString::fromLatin1(yText))) << xText << yText;
        EXPECT_EQ(gauge.XGauges(), x) << xText << " " << yText;
        EXPECT_EQ(gauge.YGauges(), y) << xText << " " << yText;
        EXPECT_EQ(gauge.Verdict(), Ok) << xText << " " << yText;
        EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] EConvertError UpdateToleranceBar")));
    }
}

} // namespace
} // namespace davro
