// The tolerance judgement of the value displays: both limits inclusive,
// signed, the raw text judged, and nothing judged with tolerance off.

#include "window/ToleranceJudge.h"
#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace davro {
namespace {

struct JudgeCase {
    const char *name;
    const char *svalue;
    bool ng;
};

void PrintTo(const JudgeCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// Nominal 10 with limits +0.1 and -0.1.
class ToleranceJudgeTest : public ::testing::TestWithParam<JudgeCase> {
protected:
    const TTolerance tolerance{true, 10.0, 0.1, -0.1};
};

TEST_P(ToleranceJudgeTest, JudgesTheReceivedText)
{
    const JudgeCase &tested = GetParam();
    EXPECT_EQ(TToleranceJudge::IsNg(tolerance, QString::fromUtf8(tested.svalue)), tested.ng);
    EXPECT_EQ(TToleranceJudge::IsAxisNg(tolerance, QString::fromUtf8(tested.svalue)), tested.ng);
}

INSTANTIATE_TEST_SUITE_P(Nominal10, ToleranceJudgeTest, ::testing::Values(
    JudgeCase{"upper limit", "10.1", false},
    JudgeCase{"lower limit", "9.9", false},
    JudgeCase{"nominal", "10", false},
    JudgeCase{"above upper", "10.1001", true},
    JudgeCase{"below lower", "9.8999", true},
    // Judged raw: it would show as 10.10 at two decimals.
    JudgeCase{"above upper unrounded", "10.1004", true},
    // Signed: the magnitude is within the limits, the value is not.
    JudgeCase{"negative nominal", "-10", true},
    JudgeCase{"explicit plus", "+10.05", false},
    JudgeCase{"error text", "ERR", false},
    JudgeCase{"no value", "----", false},
    JudgeCase{"decimal comma", "10,5", false},
    JudgeCase{"two points", "1.2.3", false},
    JudgeCase{"minus point", "-.", false},
    JudgeCase{"empty", "", false}),
    test::CaseName());

TEST(ToleranceJudgeOff, NothingIsEverNg)
{
    const TTolerance off{false, 10.0, 0.1, -0.1};
    for (const char *svalue : {"10.1001", "9.8999", "-50", "0", "1e9"})
        EXPECT_FALSE(TToleranceJudge::IsNg(off, QString::fromUtf8(svalue))) << svalue;
    EXPECT_FALSE(TToleranceJudge::IsAxisNg(off, QStringLiteral("-50")));
}

TEST(ToleranceJudgeLimits, LimitsAreSignedDeviationsFromTheNominal)
{
    // Both limits above the nominal: the band is 0.2 .. 0.5.
    const TTolerance above{true, 0.0, 0.5, 0.2};
    EXPECT_FALSE(TToleranceJudge::IsWithin(above, 0.1));
    EXPECT_TRUE(TToleranceJudge::IsWithin(above, 0.2));
    EXPECT_TRUE(TToleranceJudge::IsWithin(above, 0.5));
    EXPECT_FALSE(TToleranceJudge::IsWithin(above, -0.3));

    const TTolerance narrow{true, 0.0, 0.05, -0.05};
    EXPECT_TRUE(TToleranceJudge::IsWithin(narrow, 0.05));
    EXPECT_TRUE(TToleranceJudge::IsWithin(narrow, -0.05));
    EXPECT_FALSE(TToleranceJudge::IsWithin(narrow, 0.0501));
}

TEST(ToleranceJudgeAxis, AnAxisIsJudgedWithItsSign)
{
    const TTolerance tolerance{true, 0.0, 0.5, -0.5};
    EXPECT_FALSE(TToleranceJudge::IsAxisNg(tolerance, QStringLiteral("-0.4")));
    EXPECT_TRUE(TToleranceJudge::IsAxisNg(tolerance, QStringLiteral("-0.6")));
    EXPECT_FALSE(TToleranceJudge::IsAxisNg(tolerance, QStringLiteral("RangeOver")));

    // With a nominal away from zero a negative reading is NG, not judged
    // on its magnitude.
    const TTolerance nominal10{true, 10.0, 0.1, -0.1};
    EXPECT_TRUE(TToleranceJudge::IsAxisNg(nominal10, QStringLiteral("-9.95")));
    EXPECT_FALSE(TToleranceJudge::IsAxisNg(nominal10, QStringLiteral("9.95")));
}

} // namespace
} // namespace davro
