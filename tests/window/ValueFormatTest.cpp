// Rounding and formatting of values by resolution: the main window's, the
// one-axis display's and the two-axis display's formatters, which differ in
// the codes they know and the integer digits they write.

#include "window/ValueFormat.h"
#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <ostream>

namespace davro {

// Stands outside the unnamed namespace because TValueFace belongs to davro: argument-dependent
// lookup searches davro itself but not an unnamed namespace inside it. It therefore has external
// linkage, and a second definition in the same test program would clash with it.
void PrintTo(TValueFace face, std::ostream *os)
{
    *os << (face == TValueFace::Segment ? "Segment" : "Fallback");
}

namespace {

// A default format writes "." whatever the user's locale is, which keeps the expected texts below
// fixed.
const TNumberFormat pointFormat{};
const TNumberFormat commaFormat = TFloatSetting::GetUserFormat(QLocale(QLocale::German, QLocale::Germany));

// ---------------------------------------------------------------------------
// Round3

struct RoundCase {
    const char *name;
    double value;
    // The power of ten to round to, so -4 keeps four decimals. The case names give it without the
    // sign.
    int digit;
    double expected;
};

void PrintTo(const RoundCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class Round3Test : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Round3Test, RoundsHalfAwayFromZero)
{
    const RoundCase &tested = GetParam();
    // Compares within a few units in the last place and takes 0.0 and -0.0 as equal, so a lost or
    // kept minus on zero shows only in the formatting tests below.
    EXPECT_DOUBLE_EQ(Round3(tested.value, tested.digit), tested.expected);
}

// Halves are meant in decimal, not in binary. The double nearest to 1.005 lies slightly below it,
// and times 100 it gives 100.49999999999999, which plain rounding would turn into 1.00; the
// expected result is 1.01. The 1.0049 row guards the other side: a correction that is too generous
// would lift it to 1.01 as well.
INSTANTIATE_TEST_SUITE_P(Values, Round3Test, ::testing::Values(
    RoundCase{"2.00005 at 4", 2.00005, -4, 2.0001},
    RoundCase{"-2.00005 at 4", -2.00005, -4, -2.0001},
    RoundCase{"1.23455 at 4", 1.23455, -4, 1.2346},
    RoundCase{"-0.00005 at 4", -0.00005, -4, -0.0001},
    RoundCase{"-0.00004 at 4", -0.00004, -4, 0.0},
    RoundCase{"1.2345 at 3", 1.2345, -3, 1.235},
    RoundCase{"-1.2345 at 3", -1.2345, -3, -1.235},
    RoundCase{"1.005 at 2", 1.005, -2, 1.01},
    RoundCase{"-1.005 at 2", -1.005, -2, -1.01},
    RoundCase{"1.0049 at 2", 1.0049, -2, 1.0},
    RoundCase{"0.05 at 1", 0.05, -1, 0.1},
    RoundCase{"-0.04 at 1", -0.04, -1, 0.0},
    RoundCase{"123.45 at 1", 123.45, -1, 123.5},
    RoundCase{"589.99995 at 4", 589.99995, -4, 590.0}),
    test::CaseName());

TEST(Round3Limits, ValuesItCannotRoundComeBackUnchanged)
{
    // The table above covers digits -4 to -1; -5 and 0 lie just outside and leave the value alone.
    EXPECT_DOUBLE_EQ(Round3(1.234567, -5), 1.234567);
    EXPECT_DOUBLE_EQ(Round3(1.234567, 0), 1.234567);
    // Scaled by ten thousand this is far beyond a 64-bit integer, so rounding by way of an integer
    // would destroy it.
    EXPECT_DOUBLE_EQ(Round3(1e300, -4), 1e300);
    EXPECT_DOUBLE_EQ(Round3(-1e300, -1), -1e300);
    // NaN is not equal even to itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(Round3(std::numeric_limits<double>::quiet_NaN(), -2)));
    EXPECT_TRUE(std::isinf(Round3(std::numeric_limits<double>::infinity(), -2)));
}

// ---------------------------------------------------------------------------
// Main window

struct MainCase {
    const char *name;
    double value;
    // A code, not a number of decimals: 0 to 3 stand for four down to one decimals. Other codes
    // are treated as 3 here, while the one-axis display leaves the value unrounded for them.
    int resoType;
    const char *expected;
};

void PrintTo(const MainCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class MainValueFormatTest : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainValueFormatTest, RoundsAndWritesTheDecimalsOfTheCode)
{
    const MainCase &tested = GetParam();
    EXPECT_EQ(TMainValueFormat::ResolutionChange(tested.value, tested.resoType, pointFormat),
              QString::fromUtf8(tested.expected));
}

// The sign is decided after rounding: -0.04 with one decimal becomes 0.0 and is written without a
// minus. Code -1 counts as 3, so 0.25 gives 0.3. Large values get no group separators.
INSTANTIATE_TEST_SUITE_P(Codes, MainValueFormatTest, ::testing::Values(
    MainCase{"code 0", 1.23455, 0, "1.2346"},
    MainCase{"code 1", -1.2345, 1, "-1.235"},
    MainCase{"code 2", 1.005, 2, "1.01"},
    MainCase{"code 2 negative", -1.005, 2, "-1.01"},
    MainCase{"code 3", 5.0, 3, "5.0"},
    MainCase{"code 4 as 3", 123.45, 4, "123.5"},
    MainCase{"code minus 1 as 3", 0.25, -1, "0.3"},
    MainCase{"tiny negative", -0.00004, 0, "0.0000"},
    MainCase{"negative rounding to zero", -0.04, 3, "0.0"},
    MainCase{"large", 12345.6789, 2, "12345.68"}),
    test::CaseName());

TEST(MainValueFormatLocale, WritesTheFormatsDecimalSeparator)
{
    // Rounds first and then writes the separator, so -1.005 gives the same digits as in the table
    // above.
    EXPECT_EQ(TMainValueFormat::ResolutionChange(-1.005, 2, commaFormat), QStringLiteral("-1,01"));
    EXPECT_EQ(TMainValueFormat::ResolutionChange(12345.6789, 0, commaFormat), QStringLiteral("12345,6789"));
}

// ---------------------------------------------------------------------------
// One-axis display

struct DisplayCase {
    const char *name;
    const char *svalue;
    int resoType;
    const char *text;
    TValueFace face;
};

void PrintTo(const DisplayCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class OneAxisDisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(OneAxisDisplayTextTest, ShowsTheTextInItsFace)
{
    const DisplayCase &tested = GetParam();
    // The received text is read with "." whatever the format is; the format only decides how the
    // result is written.
    const TValueText shown = TOneAxisValueFormat::DisplayText(QString::fromUtf8(tested.svalue),
                                                              tested.resoType, pointFormat);
    EXPECT_EQ(shown.Text, QString::fromUtf8(tested.text));
    EXPECT_EQ(shown.Face, tested.face);
}

// Codes 4 and 9 do not round, and the trailing zero of 7.50 shows that the text is not written
// anew; only leading zeros go. A plus is dropped from a number but kept in "+Error". The four
// dashes of a missing value are shown as six. "Mismatch" has the segment face here but the
// fallback face on the two-axis display.
INSTANTIATE_TEST_SUITE_P(Values, OneAxisDisplayTextTest, ::testing::Values(
    DisplayCase{"1.005 at 2", "1.005", 2, "1.01", TValueFace::Segment},
    DisplayCase{"-1.005 at 2", "-1.005", 2, "-1.01", TValueFace::Segment},
    DisplayCase{"-0.5 at 3", "-0.5", 3, "-0.5", TValueFace::Segment},
    DisplayCase{"-0.00004 at 0", "-0.00004", 0, "0.0000", TValueFace::Segment},
    DisplayCase{"12.3456 at 1", "12.3456", 1, "12.346", TValueFace::Segment},
    DisplayCase{"+2.5 at 3", "+2.5", 3, "2.5", TValueFace::Segment},
    DisplayCase{"code 4 unchanged", "1.23456", 4, "1.23456", TValueFace::Segment},
    DisplayCase{"code 9 keeps sign", "-0.25", 9, "-0.25", TValueFace::Segment},
    DisplayCase{"code 4 drops leading zeros", "007.50", 4, "7.50", TValueFace::Segment},
    DisplayCase{"no value", "----", 4, "------", TValueFace::Segment},
    DisplayCase{"plus error", "+Error", 2, "+Error", TValueFace::Fallback},
    DisplayCase{"error code", "ERR", 2, "ERR", TValueFace::Fallback},
    DisplayCase{"over", "OVER", 2, "OVER", TValueFace::Fallback},
    DisplayCase{"mismatch", "Mismatch", 2, "Mismatch", TValueFace::Segment},
    DisplayCase{"empty", "", 2, "", TValueFace::Fallback},
    DisplayCase{"two points", "1.2.3", 2, "1.2.3", TValueFace::Fallback},
    DisplayCase{"point only", ".", 2, ".", TValueFace::Fallback},
    DisplayCase{"minus point", "-.", 4, "-.", TValueFace::Fallback},
    DisplayCase{"letters", "abc", 1, "abc", TValueFace::Fallback}),
    test::CaseName());

TEST(OneAxisDisplayTextLocale, DecimalCommaIsDrawnInTheFallbackFace)
{
    // The text is a valid number, so it is the comma alone that moves it out of the segment face.
    const TValueText shown = TOneAxisValueFormat::DisplayText(QStringLiteral("1.5"), 3, commaFormat);
    EXPECT_EQ(shown.Text, QStringLiteral("1,5"));
    EXPECT_EQ(shown.Face, TValueFace::Fallback);

    const TValueText negative = TOneAxisValueFormat::DisplayText(QStringLiteral("-1.005"), 2, commaFormat);
    EXPECT_EQ(negative.Text, QStringLiteral("-1,01"));
    EXPECT_EQ(negative.Face, TValueFace::Fallback);
}

TEST(OneAxisResolutionChange, TextThatIsNoNumberGivesNothing)
{
    EXPECT_EQ(TOneAxisValueFormat::ResolutionChange(QStringLiteral("1.2.3"), 2, pointFormat), std::nullopt);
    // Code 4 does not round, but the text is still checked: "-." gives nothing, while "12" comes
    // back as it is.
    EXPECT_EQ(TOneAxisValueFormat::ResolutionChange(QStringLiteral("-."), 4, pointFormat), std::nullopt);
    EXPECT_EQ(TOneAxisValueFormat::ResolutionChange(QStringLiteral("1,5"), 3, pointFormat), std::nullopt);
    EXPECT_EQ(TOneAxisValueFormat::ResolutionChange(QStringLiteral("12"), 4, pointFormat), QStringLiteral("12"));
    EXPECT_EQ(TOneAxisValueFormat::ResolutionChange(QStringLiteral("0.5"), 3, pointFormat), QStringLiteral("0.5"));
}

// ---------------------------------------------------------------------------
// Two-axis display

struct SignCase {
    const char *name;
    const char *svalue;
    const char *digits;
    const char *sign;
};

void PrintTo(const SignCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class TwoAxisSplitSignTest : public ::testing::TestWithParam<SignCase> {};

// An empty sign marks a text that is no number, which then keeps all its characters: "-Error"
// stays whole and is not split into a minus and "Error". A positive number gets an explicit "+"
// although the text has none.
TEST_P(TwoAxisSplitSignTest, SplitsTheSignOffUsableValues)
{
    const SignCase &tested = GetParam();
    const TSignedDigits split = TTwoAxisValueFormat::SplitSign(QString::fromUtf8(tested.svalue));
    EXPECT_EQ(split.Digits, QString::fromUtf8(tested.digits));
    EXPECT_EQ(split.Sign, QString::fromUtf8(tested.sign));
}

INSTANTIATE_TEST_SUITE_P(Values, TwoAxisSplitSignTest, ::testing::Values(
    SignCase{"negative", "-1.2345", "1.2345", "-"},
    SignCase{"positive", "0.5", "0.5", "+"},
    SignCase{"range over", "RangeOver", "RangeOver", ""},
    SignCase{"no value", "----", "----", ""},
    SignCase{"minus error", "-Error", "-Error", ""},
    SignCase{"empty", "", "", ""}),
    test::CaseName());

struct AxisCase {
    const char *name;
    const char *digits;
    int resoType;
    // Decides the number of integer digits that ResolutionChange writes. DisplayText drops the
    // leading zeros again, so with "." the unit does not show in the expected text.
    const char *unitsType;
    const char *text;
    TValueFace face;
};

void PrintTo(const AxisCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class TwoAxisDisplayTextTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(TwoAxisDisplayTextTest, ShowsTheDigitsInTheirFace)
{
    const AxisCase &tested = GetParam();
    const TValueText shown = TTwoAxisValueFormat::DisplayText(
        QString::fromUtf8(tested.digits), tested.resoType, QString::fromUtf8(tested.unitsType), pointFormat);
    EXPECT_EQ(shown.Text, QString::fromUtf8(tested.text));
    EXPECT_EQ(shown.Face, tested.face);
}

// The value is first written with its fixed width and then loses leading zeros down to one integer
// digit: 0.5 with code 1 and DEG becomes 00.500 and is shown as 0.500, and 5 with code 2 and mm/M
// goes from 005.00 to 5.00. Code 7 rounds to one decimal like code 3. The dashes of a missing
// value become a blank and five dashes, so the blank in the expected text matters.
INSTANTIATE_TEST_SUITE_P(Values, TwoAxisDisplayTextTest, ::testing::Values(
    AxisCase{"1.2345 at 1 DEG", "1.2345", 1, "DEG", "1.235", TValueFace::Segment},
    AxisCase{"0.5 at 1 DEG", "0.5", 1, "DEG", "0.500", TValueFace::Segment},
    AxisCase{"5 at 2 mm per m", "5", 2, "mm/M", "5.00", TValueFace::Segment},
    AxisCase{"12.34565 at 0", "12.34565", 0, "mm", "12.3457", TValueFace::Segment},
    AxisCase{"code 7 rounds to 1", "3.14159", 7, "mm", "3.1", TValueFace::Segment},
    AxisCase{"range over", "RangeOver", 2, "", "RangeOver", TValueFace::Fallback},
    AxisCase{"no value", "----", 4, "", " -----", TValueFace::Segment},
    AxisCase{"mismatch", "Mismatch", 2, "mm", "Mismatch", TValueFace::Fallback},
    AxisCase{"error", "Error", 2, "mm", "Error", TValueFace::Fallback},
    AxisCase{"empty", "", 2, "mm", "", TValueFace::Fallback},
    AxisCase{"two points", "1.2.3", 1, "DEG", "1.2.3", TValueFace::Fallback},
    AxisCase{"point only", ".", 1, "DEG", ".", TValueFace::Fallback},
    AxisCase{"minus point", "-.", 1, "mm", "-.", TValueFace::Fallback}),
    test::CaseName());

TEST(TwoAxisResolutionChange, WritesTwoIntegerDigitsForDegreesAndThreeOtherwise)
{
    EXPECT_EQ(TTwoAxisValueFormat::ResolutionChange(1.2345, 1, QStringLiteral("DEG"), pointFormat),
              QStringLiteral("01.235"));
    EXPECT_EQ(TTwoAxisValueFormat::ResolutionChange(1.2345, 1, QStringLiteral("mm/M"), pointFormat),
              QStringLiteral("001.235"));
    // The minus does not count towards the three integer digits.
    EXPECT_EQ(TTwoAxisValueFormat::ResolutionChange(-1.2345, 1, QStringLiteral("mm"), pointFormat),
              QStringLiteral("-001.235"));
    // The width is a minimum: three integer digits are kept for DEG too, and nothing is cut off.
    EXPECT_EQ(TTwoAxisValueFormat::ResolutionChange(123.45, 3, QStringLiteral("DEG"), pointFormat),
              QStringLiteral("123.5"));
    // Rounds to zero, so the minus is dropped while the padding stays.
    EXPECT_EQ(TTwoAxisValueFormat::ResolutionChange(-0.00004, 0, QStringLiteral("DEG"), pointFormat),
              QStringLiteral("00.0000"));
}

TEST(TwoAxisDisplayTextLocale, DecimalCommaIsDrawnInTheFallbackFace)
{
    // Only the "." form loses the format's leading zeros.
    const TValueText shown = TTwoAxisValueFormat::DisplayText(QStringLiteral("0.5"), 1, QStringLiteral("DEG"),
                                                              commaFormat);
    EXPECT_EQ(shown.Text, QStringLiteral("00,500"));
    EXPECT_EQ(shown.Face, TValueFace::Fallback);
}

// ---------------------------------------------------------------------------
// The user's number format

TEST(ValueFormatUserLocale, FormsWithoutAFormatUseTheUsersDecimalSeparator)
{
    // Taken at run time, so the test holds under any user locale and does not assume ".".
    const QChar separator = TFloatSetting::GetDecJudge();
    const QString expected = QStringLiteral("1") + separator + QStringLiteral("5");
    EXPECT_EQ(TMainValueFormat::ResolutionChange(1.5, 3), expected);
    EXPECT_EQ(TOneAxisValueFormat::ResolutionChange(QStringLiteral("1.5"), 3), expected);
    // Only the text is compared, since the face depends on the separator: segment for ".",
    // fallback for ",".
    EXPECT_EQ(TOneAxisValueFormat::DisplayText(QStringLiteral("1.5"), 3).Text, expected);
    // For mm three integer digits are written, so 1.5 needs two zeros in front, for example 001.5.
    EXPECT_EQ(TTwoAxisValueFormat::ResolutionChange(1.5, 3, QStringLiteral("mm")), QStringLiteral("00") + expected);
}

} // namespace
} // namespace davro
