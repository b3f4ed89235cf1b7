// Frames of every instrument family, read by the value parsers: valid
// frames, error texts, over-range, full-width digits, truncated frames,
// garbage and empty frames.
#include "CaseName.h"
#include "QtPrinters.h"
#include "engine/FrameText.h"
#include "engine/OneAxisParsers.h"
#include "engine/TwoAxisParsers.h"
#include "engine/ValueParsers.h"
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace davro {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of TFrameReport; inside the unnamed namespace below it would not be found. It is what makes a
// failed comparison of two report lists readable. The kind goes through a cast to int so that it
// is printed as a plain number.
void PrintTo(const TFrameReport &report, std::ostream *os)
{
    *os << "report(kind " << static_cast<int>(report.Kind) << ", code " << report.Code << ", \""
        << report.Text.toStdString() << "\", \"" << report.Text2.toStdString() << "\")";
}

} // namespace davro

using namespace davro;
using namespace Qt::StringLiterals;

namespace {

using test::CaseName;

// A null QString. QString compares null and empty texts as equal, so a row with this value accepts
// either from the parser, and the tests do not pin which of the two it is.
const QString cleared; // the units of a parser that clears them

// Builds the report a row expects. Rows list their reports in the order the parser issues them,
// because the test compares whole lists and not just their contents.
TFrameReport battery(int state)
{
    return TFrameReport::OfCode(TFrameReportKind::Battery, state);
}
TFrameReport cha(int code)
{
    return TFrameReport::OfCode(TFrameReportKind::Cha, code);
}
TFrameReport reference(int code)
{
    return TFrameReport::OfCode(TFrameReportKind::Reference, code);
}

// Group and channel default to 0, and in the tables below only rows of product type 12 set them.
// The zeros matter there too: one of those rows relies on the default address 0/0 matching a frame
// that has no address digits.
TFrameContext contextOf(int productType, int groupId = 0, int channelId = 0)
{
    return TFrameContext{productType, groupId, channelId};
}

// Returns null in three cases: no reading, a reading without a value, and a value of the two-axis
// class. A non-null check in a test therefore also proves that the frame went to a one-axis
// parser. The pointer is borrowed from the result, so the result has to outlive it.
const TMeasuredValueNormal *normalValue(const TParseResult &result)
{
    if (!result.Reading || !result.Reading->MeasuredValue)
        return nullptr;
    return dynamic_cast<const TMeasuredValueNormal *>(result.Reading->MeasuredValue.get());
}

// The two-axis counterpart of normalValue, with the same null cases and the same borrowed pointer.
// For a reading that has a value, the dispatch test expects exactly one of the two helpers to
// return non-null.
const TMeasuredValueXY *xyValue(const TParseResult &result)
{
    if (!result.Reading || !result.Reading->MeasuredValue)
        return nullptr;
    return dynamic_cast<const TMeasuredValueXY *>(result.Reading->MeasuredValue.get());
}

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

struct NumberCase {
    QString text;
    bool isNumber;
};

// Pins the rule the parsers rely on to tell a reading from other text: at least one digit, at most
// one point, at most one sign and only in front. Only the part before a carriage return counts, so
// "1.5\rtrailing text" passes while "\r1" has nothing left to test.
TEST(FrameTextNumberTest, AcceptsOnlyDigitsWithOnePointAndOptionalSign)
{
    // Twenty digits is the longest accepted number, and the sign does not count towards it: "-"
    // with twenty digits passes, a twenty-first digit fails. The rows sit on both sides of that
    // limit.
    const QString twentyDigits(20, u'9');
    const NumberCase cases[] = {
        {u"1.234"_s, true},
        {u"+1.234"_s, true},
        {u"-0.5"_s, true},
        {u"12"_s, true},
        {u"1."_s, true},
        {u".5"_s, true},
        {u"1.5\r"_s, true},
        {u"1.5\rtrailing text"_s, true},
        {twentyDigits, true},
        {u"-"_s + twentyDigits, true},
        {QString(), false},
        {u"."_s, false},
        {u"-"_s, false},
        {u"+"_s, false},
        {u"+."_s, false},
        {u"1.2.3"_s, false},
        {u"--1"_s, false},
        {u"+-1"_s, false},
        {u"1-"_s, false},
        {u" 1"_s, false},
        {u"1 "_s, false},
        {u"1e5"_s, false},
        {u"1,5"_s, false},
        {u"\r1"_s, false},
        {twentyDigits + u'9', false},
        {QString(30, u'1'), false},
        {u"１２"_s, false}, // full-width digits are converted first where a family allows them
        {u"٣"_s, false},     // other scripts' digits are not instrument digits
    };
    // The input is added to the message because all rows share one test; without it a failure
    // would not tell which text was misjudged.
    for (const NumberCase &c : cases)
        EXPECT_EQ(IsNumberText(c.text), c.isNumber) << c.text.toStdString();
}

// For fields whose sign stands elsewhere in the frame. A plus is refused as strictly as a minus,
// although IsNumberText accepts both.
TEST(FrameTextNumberTest, UnsignedTestRefusesAnySign)
{
    EXPECT_TRUE(IsUnsignedNumberText(u"12.345"));
    EXPECT_FALSE(IsUnsignedNumberText(u"-12.345"));
    EXPECT_FALSE(IsUnsignedNumberText(u"+12.345"));
}

// Covers frames that send the sign in a field of its own. Only a "-" field adds anything to the
// digits: "-" with "12.345" gives "-12.345", while "+", a blank, the letter O or an absent field
// leave the digits as they are. The joined text then has to pass as a number.
TEST(FrameTextNumberTest, SignFieldRefusesOnlyAMinusBeforeASignedNumber)
{
    struct Case {
        // Empty when the frame ends before the sign position, which is treated like a sign field
        // that adds nothing.
        std::optional<QChar> sign;
        QString digits;
        // Empty when the combination is no number; the caller then has no text to show, rather
        // than a wrong one.
        std::optional<QString> number;
    };
    const std::vector<Case> cases = {
        {u'-', u"12.345"_s, u"-12.345"_s},
        {u'+', u"12.345"_s, u"12.345"_s},
        {u' ', u"12.345\r"_s, u"12.345"_s},
        {std::nullopt, u"12.345"_s, u"12.345"_s},
        {u'+', u"+1.234"_s, u"+1.234"_s}, // the digits' own sign is read as the number test reads it
        {u' ', u"-1.234"_s, u"-1.234"_s},
        {u'O', u"-1.234"_s, u"-1.234"_s},
        {u'-', u"-1.234"_s, std::nullopt}, // would be "--1.234"
        {u'-', u"+1.234"_s, std::nullopt}, // would be "-+1.234"
        {u'+', u"1.2.3"_s, std::nullopt},
        {u'-', QString(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SignFieldNumber(c.sign, c.digits), c.number) << c.digits.toStdString();
}

// The number comes back as text and not as a floating-point value, so its decimals and leading
// zeros survive unchanged. Refused input gives nullopt, which a caller can tell apart from a text
// such as "0".
TEST(FrameTextNumberTest, NumberTextDropsWhatFollowsTheCarriageReturn)
{
    EXPECT_EQ(NumberText(u"-1.5\rjunk"_s), std::optional<QString>(u"-1.5"_s));
    EXPECT_EQ(NumberText(u"1.5.\r"_s), std::nullopt);
}

// Blanks in front are skipped but blanks behind are refused, so "  7" is 7 and "4 " is nothing. A
// sign without digits and an empty text are refused as well. Leading zeros do not switch to octal:
// "03" is simply 3.
TEST(FrameTextNumberTest, DecimalIntegerIsStrictAndBounded)
{
    EXPECT_EQ(DecimalInteger(u"40"), 40);
    EXPECT_EQ(DecimalInteger(u"  7"), 7);
    EXPECT_EQ(DecimalInteger(u"-3"), -3);
    EXPECT_EQ(DecimalInteger(u"03"), 3);
    EXPECT_EQ(DecimalInteger(u""), std::nullopt);
    EXPECT_EQ(DecimalInteger(u"-"), std::nullopt);
    EXPECT_EQ(DecimalInteger(u"4 "), std::nullopt);
    EXPECT_EQ(DecimalInteger(u"4x"), std::nullopt);
    EXPECT_EQ(DecimalInteger(u"1234567890"), std::nullopt); // would not fit
    // This variant turns every refusal into 0, so its caller cannot tell an unreadable field from
    // a real zero. Use DecimalInteger where that difference matters.
    EXPECT_EQ(DecimalOrZero(u"x1"), 0);
}

// Positions count from 1, unlike QString's own indexes: in "AB" position 1 is A and position 2 is
// B. Position 0, negative positions and positions past the end give nullopt, so parsers can probe
// a truncated frame without testing its length first.
TEST(FrameTextPositionTest, PositionsOutsideTheTextAreAbsent)
{
    const QString text = u"AB"_s;
    EXPECT_EQ(CharAt(text, 1), std::optional<QChar>(u'A'));
    EXPECT_EQ(CharAt(text, 2), std::optional<QChar>(u'B'));
    EXPECT_EQ(CharAt(text, 3), std::nullopt);
    EXPECT_EQ(CharAt(text, 0), std::nullopt);
    EXPECT_EQ(CharAt(text, -5), std::nullopt);
    EXPECT_FALSE(CharIs(QString(), 1, u'A'));
}

// CopyAt takes a position from 1 and a count, CopyRange takes two positions. Both cut off at the
// end of the text and give an empty result when the start lies outside it, which is what lets
// truncated frames run through the same steps as complete ones.
TEST(FrameTextPositionTest, CopiesNeverReachOutsideTheText)
{
    const QString text = u"ABCDE"_s;
    EXPECT_EQ(CopyAt(text, 2, 3), u"BCD"_s);
    EXPECT_EQ(CopyAt(text, 4, 100), u"DE"_s);
    EXPECT_EQ(CopyAt(text, 6, 1), QString());
    // Position 0 is also what PositionOf returns for a marker it does not find. Copying from there
    // has to give nothing; shifting to the first character would turn a missing marker into data.
    EXPECT_EQ(CopyAt(text, 0, 2), QString());
    // A negative count would read to the end with QString::mid; here it is empty.
    EXPECT_EQ(CopyAt(text, 2, -1), QString());
    // Both ends are included: positions 2 to 4 of "ABCDE" are B, C and D. An end before the start
    // gives an empty text, as the next line shows for 4 to 2.
    EXPECT_EQ(CopyRange(text, 2, 4), u"BCD"_s);
    EXPECT_EQ(CopyRange(text, 4, 2), QString());
    EXPECT_EQ(CopyRange(text, 4, 99), u"DE"_s);
    EXPECT_EQ(PositionOf(text, u"CD"), 3);
    EXPECT_EQ(PositionOf(text, u"X"), 0);
}

// The full-width forms U+FF01 to U+FF5E lie 0xFEE0 above their ASCII counterparts, so U+FF11
// becomes U+0031, the digit 1. The ideographic space U+3000 lies outside that block and still has
// to become an ordinary blank, because some families end their number at a blank.
TEST(FrameTextConversionTest, FullWidthFormsBecomeAscii)
{
    EXPECT_EQ(FullWidthToAscii(u"１２．３４５－＋"_s), u"12.345-+"_s);
    EXPECT_EQ(FullWidthToAscii(u"ｍｍ／Ｍ\u3000Ｅｒｒｏｒ"_s), u"mm/M Error"_s);
    // Just outside the full-width block: kept.
    EXPECT_EQ(FullWidthToAscii(u"\uFF00\uFF5F日本"_s), u"\uFF00\uFF5F日本"_s);
}

// Each helper removes exactly one thing, and the parsers depend on these limits. CutAtCR stops at
// the first carriage return, StripPlus takes a single plus so that a doubled sign stays visible to
// the number test, and RemovePrefix leaves a text alone when the prefix occurs further in.
TEST(FrameTextConversionTest, StrippingHelpers)
{
    EXPECT_EQ(CutAtCR(u"12\r34\r"_s), u"12"_s);
    EXPECT_EQ(CutAtCR(u"1234"_s), u"1234"_s);
    // The NUL is joined on as a character of its own. Written inside one literal, "\05" would be
    // read as a single octal escape instead of a NUL followed by the digit 5.
    EXPECT_EQ(CutAtNUL(u"12.34"_s + QChar(u'\0') + u"5"_s), u"12.34"_s);
    EXPECT_EQ(CutAtNUL(u"1234"_s), u"1234"_s);
    EXPECT_EQ(StripPlus(u"++1"_s), u"+1"_s);
    EXPECT_EQ(StripPlus(u"-1"_s), u"-1"_s);
    EXPECT_EQ(RemovePrefix(u"MUL+2"_s, u"MUL"), u"+2"_s);
    EXPECT_EQ(RemovePrefix(u"XMUL+2"_s, u"MUL"), u"XMUL+2"_s);
    EXPECT_EQ(CutBeforeSpace(u"1.5 mm"_s), u"1.5"_s);
    EXPECT_EQ(RemoveSpaces(u" 1 . 5 "_s), u"1.5"_s);
    EXPECT_EQ(TrimBlanks(u"\t 1.5\r\n"_s), u"1.5"_s);
    // Without a minus the sign is taken as plus, so a plain "Error" becomes "+Error". The one-axis
    // level family decides the other way round: there only a plus gives "+Error" and a plain
    // "Error" becomes "-Error".
    EXPECT_EQ(TwoAxisErrorSign(u"X:-Error"), u"-Error"_s);
    EXPECT_EQ(TwoAxisErrorSign(u"X: Error"), u"+Error"_s);
}

// The codes are matched anywhere in the text and with their case, which is why each is wrapped in
// other characters here. The numbers 4 to 7 are not in the list: "ERR4" is ordinary unreadable
// text and does not mark the frame as an error.
TEST(FrameTextConversionTest, ErrorCodesAreTheListedOnes)
{
    for (const QString &code : {u"ERR0"_s, u"ERR1"_s, u"ERR2"_s, u"ERR3"_s, u"ERR8"_s, u"ERR9"_s})
        EXPECT_TRUE(ContainsErrorCode(u"x"_s + code + u" y"_s)) << code.toStdString();
    for (const QString &text : {u"ERR4"_s, u"ERR"_s, u"err1"_s, u"Error"_s, QString()})
        EXPECT_FALSE(ContainsErrorCode(text)) << text.toStdString();
}

struct FieldsCase {
    // Belongs to the test's name. GoogleTest needs the names within one instantiation to be unique
    // and made only of letters, digits and underscores, so a new row must not reuse a name or put
    // spaces or dashes in it.
    std::string name;
    QString text;
    QStringList fields;
};

class FrameTextFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

// In this rule the semicolon is not the only thing that ends a field: blanks and control
// characters do so too, unless the field is quoted. The order and the number of fields are both
// checked, since the bevel angle frames are read by field position.
TEST_P(FrameTextFieldsTest, SplitsByTheNonStrictRule)
{
    EXPECT_EQ(SplitDelimitedFields(GetParam().text, u';'), GetParam().fields);
}

// The end of the text needs care when rows are added. "a;" gives two fields, the second empty,
// because the delimiter is the very last character, but "a;\r" gives only one. Blanks alone give
// no field at all, while ";a" does start with an empty one. After a closing quote a new field
// begins even without a delimiter.
INSTANTIATE_TEST_SUITE_P(
    Fields, FrameTextFieldsTest,
    ::testing::Values(
        FieldsCase{"Plain", u"a;b;c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        FieldsCase{"EmptyBetween", u"a;;c"_s, {u"a"_s, QString(), u"c"_s}},
        FieldsCase{"LeadingDelimiter", u";a"_s, {QString(), u"a"_s}},
        FieldsCase{"TrailingDelimiterAddsEmptyField", u"a;"_s, {u"a"_s, QString()}},
        FieldsCase{"TrailingCarriageReturnEndsLastField", u"a;b\r"_s, {u"a"_s, u"b"_s}},
        FieldsCase{"DelimiterThenCarriageReturn", u"a;\r"_s, {u"a"_s}},
        FieldsCase{"SpaceSplitsAField", u"a b;c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        FieldsCase{"BlanksAroundFieldsSkipped", u"  a ; b\t;c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        FieldsCase{"ControlCharacterSplits", u"a\u0001b"_s, {u"a"_s, u"b"_s}},
        FieldsCase{"QuotedKeepsDelimiterAndSpace", u"\"a; b\";c"_s, {u"a; b"_s, u"c"_s}},
        FieldsCase{"DoubledQuote", u"\"a\"\"b\""_s, {u"a\"b"_s}},
        FieldsCase{"UnclosedQuoteRunsToEnd", u"\"ab;c"_s, {u"ab;c"_s}},
        FieldsCase{"TextAfterClosingQuote", u"\"a\"b;c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        FieldsCase{"Empty", QString(), {}},
        FieldsCase{"OnlyBlanks", u" \r\n"_s, {}}),
    CaseName{});

struct GeneralNumberCase {
    std::string name;
    double value;
    // The decimal separator only; there is no grouping with either separator, so 1234567.5 with a
    // comma is written "1234567,5".
    QChar separator;
    QString text;
};

// The general number format shared by the answer handlers, the state
// monitor and the value store: fixed notation, never an exponent.
class GeneralNumberFormatTest : public ::testing::TestWithParam<GeneralNumberCase> {};

TEST_P(GeneralNumberFormatTest, WritesFixedNotationUpToFifteenSignificantDigits)
{
    const GeneralNumberCase &c = GetParam();
    EXPECT_EQ(TFloatSetting::FloatToStr(c.value, TNumberFormat{c.separator}), c.text);
    // A caller that passes no format has to get the point. Running the point rows a second time
    // without the argument pins that default, which the comma rows cannot show.
    if (c.separator == u'.') {
        EXPECT_EQ(TFloatSetting::FloatToStr(c.value), c.text);
    }
}

// The limit counts significant digits, not decimals. 0.1 + 0.2 is rounded to "0.3", yet 0.0079 -
// 0.0084 keeps fifteen digits after its leading zeros. In front of the point, digits past the
// fifteenth become zeros: 1234567890123456 is written 1234567890123460. Negative zero loses its
// sign, and infinity and NaN give an empty text.
INSTANTIATE_TEST_SUITE_P(
    GeneralNumbers, GeneralNumberFormatTest,
    ::testing::Values(
        GeneralNumberCase{"Point", 0.05, u'.', u"0.05"_s},
        GeneralNumberCase{"Comma", 0.05, u',', u"0,05"_s},
        GeneralNumberCase{"Negative", -0.05, u',', u"-0,05"_s},
        GeneralNumberCase{"Integer", 12.0, u',', u"12"_s},
        GeneralNumberCase{"NoGroupSeparator", 1234567.5, u',', u"1234567,5"_s},
        GeneralNumberCase{"Zero", 0.0, u'.', u"0"_s},
        GeneralNumberCase{"NegativeZero", -0.0, u'.', u"0"_s},
        GeneralNumberCase{"BinaryNoiseRounded", 0.1 + 0.2, u'.', u"0.3"_s},
        GeneralNumberCase{"DifferenceNoiseRounded", 0.0079 - 0.0084, u'.',
                          u"-0.000499999999999999"_s},
        GeneralNumberCase{"FifteenSignificant", 1.0 / 3.0, u'.', u"0.333333333333333"_s},
        GeneralNumberCase{"SmallestOfFourDecimals", 0.00005, u'.', u"0.00005"_s},
        GeneralNumberCase{"Small", 0.000001, u'.', u"0.000001"_s},
        GeneralNumberCase{"SmallMantissa", -0.0000015, u',', u"-0,0000015"_s},
        GeneralNumberCase{"SmallFifteenSignificant", 2.0 / 3.0 * 1e-7, u'.',
                          u"0.0000000666666666666667"_s},
        GeneralNumberCase{"FifteenIntegerDigits", 123456789012345.0, u'.',
                          u"123456789012345"_s},
        GeneralNumberCase{"SixteenIntegerDigits", 1234567890123456.0, u'.',
                          u"1234567890123460"_s},
        GeneralNumberCase{"Large", 1e16, u'.', u"10000000000000000"_s},
        GeneralNumberCase{"LargeNegative", -2.5e20, u',', u"-250000000000000000000"_s},
        GeneralNumberCase{"NotFinite", std::numeric_limits<double>::infinity(), u'.', QString()},
        GeneralNumberCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), u'.',
                          QString()}),
    CaseName{});

// ---------------------------------------------------------------------------
// Dispatch
// ---------------------------------------------------------------------------

TEST(ValueParserDispatchTest, TwoAxisTypesYieldTwoAxisValues)
{
    // The probe has to yield a reading for every type in the loop. The carriage return at its end
    // is essential, because type 22 returns no reading at all without it.
    const QString probe = u"X=+1.00,Y=+2.00\r"_s;
    // The range deliberately runs below 0 and past the highest family number. An unknown type is
    // no failure: it still has to yield a value, and a one-axis one.
    for (int type = -2; type <= 45; ++type) {
        const TParseResult result = ParseFrame(probe, contextOf(type));
        ASSERT_TRUE(result.Reading) << type;
        ASSERT_TRUE(result.Reading->MeasuredValue) << type;
        const bool twoAxis = xyValue(result) != nullptr;
        // IsTwoAxisProductType and ParseFrame have to agree for each type. If a product is added
        // to one and not to the other, this line reports its number.
        EXPECT_EQ(twoAxis, IsTwoAxisProductType(type)) << type;
        EXPECT_EQ(twoAxis, normalValue(result) == nullptr) << type;
    }
}

// Two parses of the same frame have to give separate objects. If they shared one, a later change
// to the offset or calculation of one reading would show up in the other. A fresh value starts
// with the offset text "0" and calculation type 0.
TEST(ValueParserDispatchTest, EveryParseMakesANewValue)
{
    const TFrameContext context = contextOf(0);
    const TParseResult first = ParseFrame(u"1.0\r"_s, context);
    const TParseResult second = ParseFrame(u"1.0\r"_s, context);
    // Both readings are checked before they are dereferenced; ASSERT leaves the test here, whereas
    // EXPECT would go on and follow an empty one.
    ASSERT_TRUE(first.Reading && second.Reading);
    EXPECT_NE(first.Reading->MeasuredValue.get(), second.Reading->MeasuredValue.get());
    EXPECT_EQ(normalValue(first)->Offset, u"0"_s);
    EXPECT_EQ(normalValue(first)->CalcType, 0);
}

// ---------------------------------------------------------------------------
// One-axis families
// ---------------------------------------------------------------------------

struct OneAxisCase {
    std::string name;
    // The row is run once for each of these types, so a family's list is also a claim that its
    // products read frames identically. A product that starts to differ needs rows of its own.
    std::vector<int> productTypes;
    QString frame;
    QString value;
    QString units;
    // Independent of the value text: an unreadable frame can show kNoValueText and still be
    // usable, and an error frame can carry its error text as the value. State both in a new row
    // whenever the frame is marked as an error.
    int errorType = kFrameUsable;
    TFrameReports reports = {};
    int groupId = 0;
    int channelId = 0;
};

class OneAxisParserTest : public ::testing::TestWithParam<OneAxisCase> {};

// Runs a frame through ParseFrame and not through one parser directly, so the choice of parser by
// product type is tested along with the reading.
TEST_P(OneAxisParserTest, ReadsTheFrame)
{
    const OneAxisCase &c = GetParam();
    for (const int type : c.productTypes) {
        // One test covers several product types, and its name does not say which one is running.
        // The trace adds the type to a failure message.
        SCOPED_TRACE("product type " + std::to_string(type));
        const TParseResult result = ParseFrame(c.frame, contextOf(type, c.groupId, c.channelId));
        const TMeasuredValueNormal *value = normalValue(result);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Value, c.value);
        EXPECT_EQ(value->Units, c.units);
        EXPECT_EQ(result.Reading->ErrorType, c.errorType);
        // Compares the complete list including its order, so an unexpected extra report fails the
        // test too. Rows that name no reports demand that there are none.
        EXPECT_EQ(result.Reports, c.reports);
        // A one-axis parser has to leave the sensor battery and the axis label empty; these are
        // filled in only by the two-axis families.
        EXPECT_TRUE(value->Sbatval.isEmpty() && value->AxisX.isEmpty());
    }
}

// The last two numbers belong to no listed product. They show that an unknown type, below or above
// the known range, is read by the generic rule instead of being refused.
const std::vector<int> genericTypes = {0, 1, 2, 3, 4, 5, 6, 7, 25, 26, 29, 30, 31, 33, 34, 39, -1, 1000};
const std::vector<int> numberAndUnitTypes = {8, 28};
// These types and levelTypes take the number from the frame in the same way; the difference is
// that the unit is kept here and cleared there.
const std::vector<int> levelWithUnitTypes = {9, 14};
const std::vector<int> levelTypes = {15, 36};
const std::vector<int> wirelessLibraryTypes = {16, 17, 18, 19, 20};
const std::vector<int> byteFrameTypes = {27, 32};

// The reading ends at the first blank or carriage return, and then a leading plus is dropped:
// "+1.234 mm\r" becomes "+1.234" and then "1.234". That is also why " 1.5\r" has no value, as
// nothing stands before its first blank. Unreadable text alone does not mark the frame as an
// error; only a listed error code does.
INSTANTIATE_TEST_SUITE_P(
    Generic, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"PlusAndUnitDropped", genericTypes, u"+1.234 mm\r"_s, u"1.234"_s, cleared},
        OneAxisCase{"Negative", genericTypes, u"-0.005\r"_s, u"-0.005"_s, cleared},
        OneAxisCase{"ErrorCodeUpToSpace", genericTypes, u"ERR2 over\r"_s, u"ERR2"_s, cleared,
                    kFrameError},
        OneAxisCase{"ErrorCodeInsideWord", genericTypes, u"E-ERR9\r"_s, u"E-ERR9"_s, cleared,
                    kFrameError},
        OneAxisCase{"UnlistedErrorCode", genericTypes, u"ERR5\r"_s, kNoValueText, cleared},
        OneAxisCase{"TextAfterCarriageReturnIgnored", genericTypes, u"1.5\r9"_s, u"1.5"_s, cleared},
        OneAxisCase{"LonePoint", genericTypes, u".\r"_s, kNoValueText, cleared},
        OneAxisCase{"TwoPoints", genericTypes, u"1.2.3\r"_s, kNoValueText, cleared},
        OneAxisCase{"ThirtyDigits", genericTypes, QString(30, u'7') + u'\r', kNoValueText, cleared},
        OneAxisCase{"FullWidthNotConverted", genericTypes, u"１．５\r"_s, kNoValueText, cleared},
        OneAxisCase{"LeadingSpace", genericTypes, u" 1.5\r"_s, kNoValueText, cleared},
        OneAxisCase{"Garbage", genericTypes, u"\u0001\uFFFF?\r"_s, kNoValueText, cleared},
        OneAxisCase{"Empty", genericTypes, QString(), kNoValueText, cleared}),
    CaseName{});

// Differs from the generic family in two ways. A NUL ends the reading, however many of them
// follow, and any text with "ERR" counts as an error without a listed number, so "ERR OVER" gives
// "ERR" with the frame marked as an error.
INSTANTIATE_TEST_SUITE_P(
    NumberAndUnit, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"WithUnit", numberAndUnitTypes, u"+12.34 mm"_s, u"12.34"_s, cleared},
        OneAxisCase{"WithTerminator", numberAndUnitTypes, u"12.34\r"_s, u"12.34"_s, cleared},
        // Framed at its NUL, as the HID adapter's reports and the serial
        // frames of these products are.
        OneAxisCase{"EndsWithNul", numberAndUnitTypes, u"12.34"_s + QChar(u'\0'), u"12.34"_s,
                    cleared},
        OneAxisCase{"NulPadding", numberAndUnitTypes, u"-0.50"_s + QString(14, QChar(u'\0')),
                    u"-0.50"_s, cleared},
        OneAxisCase{"UnitThenNul", numberAndUnitTypes, u"+12.34 mm"_s + QChar(u'\0'),
                    u"12.34"_s, cleared},
        OneAxisCase{"ErrBeforeNul", numberAndUnitTypes, u"-ERR-"_s + QChar(u'\0'), u"-ERR-"_s,
                    cleared, kFrameError},
        OneAxisCase{"OnlyNul", numberAndUnitTypes, QString(QChar(u'\0')), kNoValueText, cleared},
        OneAxisCase{"AnyErrTextUpToSpace", numberAndUnitTypes, u"ERR OVER"_s, u"ERR"_s, cleared,
                    kFrameError},
        OneAxisCase{"ErrWithoutSpace", numberAndUnitTypes, u"-ERR-"_s, u"-ERR-"_s, cleared,
                    kFrameError},
        OneAxisCase{"Garbage", numberAndUnitTypes, u"abc"_s, kNoValueText, cleared},
        OneAxisCase{"Empty", numberAndUnitTypes, QString(), kNoValueText, cleared}),
    CaseName{});

// The number lies between the equals sign and the next blank, so "X=-0.123mm/M" has no value
// although its unit is still recognised. Full-width text is converted before anything is searched.
// The unit is mm/M when the frame names it and DEG otherwise, even for an empty frame; an error
// text leaves it at mm. Errors here do not change the error type.
INSTANTIATE_TEST_SUITE_P(
    LevelText, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"WithUnitMmPerM", levelWithUnitTypes, u"X=-0.123 mm/M\r"_s, u"-0.123"_s,
                    u"mm/M"_s},
        OneAxisCase{"WithUnitDegrees", levelWithUnitTypes, u"X=+0.50 DEG\r"_s, u"0.50"_s,
                    u"DEG"_s},
        OneAxisCase{"WithUnitNoSpace", levelWithUnitTypes, u"X=-0.123mm/M\r"_s, kNoValueText,
                    u"mm/M"_s},
        OneAxisCase{"WithUnitFullWidth", levelWithUnitTypes,
                    u"Ｘ＝－０．１２３\u3000ｍｍ／Ｍ\r"_s, u"-0.123"_s, u"mm/M"_s},
        OneAxisCase{"WithUnitPlusError", levelWithUnitTypes, u"+Error\r"_s, u"+Error"_s,
                    u"mm"_s},
        OneAxisCase{"WithUnitMinusError", levelWithUnitTypes, u"Error\r"_s, u"-Error"_s, u"mm"_s},
        OneAxisCase{"WithUnitFullWidthError", levelWithUnitTypes, u"＋Ｅｒｒｏｒ"_s,
                    u"+Error"_s, u"mm"_s},
        OneAxisCase{"WithUnitGarbage", levelWithUnitTypes, u"abc def\r"_s, kNoValueText,
                    u"DEG"_s},
        OneAxisCase{"WithUnitEmpty", levelWithUnitTypes, QString(), kNoValueText, u"DEG"_s},
        OneAxisCase{"Cleared", levelTypes, u"X=-0.123 mm/M\r"_s, u"-0.123"_s, cleared},
        OneAxisCase{"ClearedError", levelTypes, u"+Error\r"_s, u"+Error"_s, cleared},
        OneAxisCase{"ClearedNoSpace", levelTypes, u"X=-0.123\r"_s, kNoValueText, cleared}),
    CaseName{});

// The frame holds five digit positions, a sign and a battery status, with the point put in after
// the second digit: "12345" and "-" give "-12.345". Status "#" means low, "!" middle and a blank
// normal; other characters cause no report. The battery is reported even if the digits are
// refused, because the two are read separately.
INSTANTIATE_TEST_SUITE_P(
    FixedDigits, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"FullWidthNegativeLow", {13}, u"１２３４５-#\r"_s, u"-12.345"_s, cleared,
                    kFrameUsable, {battery(BatteryLow)}},
        OneAxisCase{"PositiveNormal", {13}, u"12345+ \r"_s, u"12.345"_s, cleared, kFrameUsable,
                    {battery(BatteryNormal)}},
        OneAxisCase{"Middle", {13}, u"00100+!\r"_s, u"00.100"_s, cleared, kFrameUsable,
                    {battery(BatteryMiddle)}},
        OneAxisCase{"UnknownStatus", {13}, u"12345+?\r"_s, u"12.345"_s, cleared},
        OneAxisCase{"NoSignNoStatus", {13}, u"12345"_s, u"12.345"_s, cleared},
        OneAxisCase{"Truncated", {13}, u"1234"_s, kNoValueText, cleared},
        OneAxisCase{"NotDigits", {13}, u"1a345+ "_s, kNoValueText, cleared, kFrameUsable,
                    {battery(BatteryNormal)}},
        // A sign inside the digits is the number's own, except behind a "-"
        // sign field: "--1.234" is not a reading.
        OneAxisCase{"SignInsideDigits", {13}, u"-1234-#"_s, kNoValueText, cleared, kFrameUsable,
                    {battery(BatteryLow)}},
        OneAxisCase{"PlusInsideDigitsBehindMinus", {13}, u"+1234-#"_s, kNoValueText, cleared,
                    kFrameUsable, {battery(BatteryLow)}},
        OneAxisCase{"PlusInsideDigits", {13}, u"+1234 !"_s, u"+1.234"_s, cleared, kFrameUsable,
                    {battery(BatteryMiddle)}},
        OneAxisCase{"MinusInsideDigitsBehindBlank", {13}, u"-1234  \r"_s, u"-1.234"_s, cleared,
                    kFrameUsable, {battery(BatteryNormal)}},
        OneAxisCase{"Empty", {13}, QString(), kNoValueText, cleared}),
    CaseName{});

// Everything in front of the sign is ignored. A plus is looked for first and is dropped, a minus
// is kept as part of the number. In "+-5" the plus therefore wins and the rest, "-5", is the
// reading. Without either sign there is no value.
INSTANTIATE_TEST_SUITE_P(
    SignDelimited, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"Plus", {11}, u"01A+00012.34\r"_s, u"00012.34"_s, cleared},
        OneAxisCase{"Minus", {11}, u"01A-00012.34\r"_s, u"-00012.34"_s, cleared},
        OneAxisCase{"PlusBeforeMinus", {11}, u"+-5\r"_s, u"-5"_s, cleared},
        OneAxisCase{"NoSign", {11}, u"01A 12.34\r"_s, kNoValueText, cleared},
        OneAxisCase{"TwoPoints", {11}, u"+1.2.3\r"_s, kNoValueText, cleared},
        OneAxisCase{"Empty", {11}, QString(), kNoValueText, cleared}),
    CaseName{});

INSTANTIATE_TEST_SUITE_P(
    WirelessReceiver, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"MillimetresNegative", {12}, u"DT,1203-0000012.345M\r"_s, u"-0000012.345"_s,
                    u"mm"_s, kFrameUsable, {}, 12, 3},
        OneAxisCase{"Inch", {12}, u"DT,1203+0000012.345I\r"_s, u"0000012.345"_s, u"Inch"_s,
                    kFrameUsable, {}, 12, 3},
        OneAxisCase{"UnitZeroClears", {12}, u"DT,1203+0000012.3450\r"_s, u"0000012.345"_s,
                    cleared, kFrameUsable, {}, 12, 3},
        OneAxisCase{"OtherUnitUntouched", {12}, u"DT,1203+0000012.345X\r"_s, u"0000012.345"_s,
                    u"mm"_s, kFrameUsable, {}, 12, 3},
        OneAxisCase{"OtherGroup", {12}, u"DT,1103+0000012.345M\r"_s, kNoValueText, u"mm"_s,
                    kFrameError, {}, 12, 3},
        OneAxisCase{"OtherChannel", {12}, u"DT,1204+0000012.345M\r"_s, kNoValueText, u"mm"_s,
                    kFrameError, {}, 12, 3},
        OneAxisCase{"NotAReading", {12}, u"RI,1203\r"_s, kNoValueText, u"mm"_s, kFrameError, {},
                    12, 3},
        OneAxisCase{"ShortNumberBeforeCarriageReturn", {12}, u"DT,1203-12.345\r"_s,
                    u"-12.345"_s, u"mm"_s, kFrameUsable, {}, 12, 3},
        OneAxisCase{"TruncatedAfterSign", {12}, u"DT,1203+"_s, kNoValueText, u"mm"_s,
                    kFrameUsable, {}, 12, 3},
        OneAxisCase{"SignInsideNumber", {12}, u"DT,1203--000012.345M\r"_s, kNoValueText,
                    u"mm"_s, kFrameUsable, {}, 12, 3},
        OneAxisCase{"PlusInsideNumberBehindMinus", {12}, u"DT,1203-+000012.345M\r"_s,
                    kNoValueText, u"mm"_s, kFrameUsable, {}, 12, 3},
        OneAxisCase{"PlusInsideNumber", {12}, u"DT,1203++000012.345M\r"_s, u"+000012.345"_s,
                    u"mm"_s, kFrameUsable, {}, 12, 3},
        OneAxisCase{"MinusInsideNumberBehindBlank", {12}, u"DT,1203 -000012.345I\r"_s,
                    u"-000012.345"_s, u"Inch"_s, kFrameUsable, {}, 12, 3},
        OneAxisCase{"OnlyPrefixMatchesZeroAddress", {12}, u"DT"_s, kNoValueText, u"mm"_s,
                    kFrameUsable},
        OneAxisCase{"OnlyPrefixOtherAddress", {12}, u"DT"_s, kNoValueText, u"mm"_s, kFrameError,
                    {}, 12, 3},
        OneAxisCase{"Empty", {12}, QString(), kNoValueText, u"mm"_s, kFrameError}),
    CaseName{});

// "NO ANSWER" contains no listed error code, so it gives no value and leaves the frame usable,
// just like an empty frame.
INSTANTIATE_TEST_SUITE_P(
    WirelessLibrary, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"Value", wirelessLibraryTypes, u"+12.345\r"_s, u"12.345"_s, cleared},
        OneAxisCase{"ErrorCode", wirelessLibraryTypes, u"ERR1\r"_s, u"ERR1"_s, cleared,
                    kFrameError},
        OneAxisCase{"NoAnswerText", wirelessLibraryTypes, u"NO ANSWER\r"_s, kNoValueText,
                    cleared},
        OneAxisCase{"Empty", wirelessLibraryTypes, QString(), kNoValueText, cleared}),
    CaseName{});

// The second field holds flags: its first digit chooses absolute (1) or relative (0), its fifth
// the judgement. Most rows read the third field, while "D;00001;+12.34;-0.56" reads the fourth.
// Flags that are too short count as no judgement. The judgement is reported before the reference,
// and both are reported even when no reading follows. The plus sign is kept.
INSTANTIATE_TEST_SUITE_P(
    BevelAngle, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"AbsoluteUpper", {22}, u"D;10004;+12.34;-0.56\r"_s, u"+12.34"_s, cleared,
                    kFrameUsable, {cha(ChaJudgeUpper), reference(RefAbs)}},
        OneAxisCase{"RelativeLower", {22}, u"D;00001;+12.34;-0.56\r"_s, u"-0.56"_s, cleared,
                    kFrameUsable, {cha(ChaJudgeLower), reference(RefRel)}},
        OneAxisCase{"LowerNg", {22}, u"D;10007;1;2\r"_s, u"1"_s, cleared, kFrameUsable,
                    {cha(ChaJudgeLowerNg), reference(RefAbs)}},
        OneAxisCase{"UpperNg", {22}, u"D;10006;1;2\r"_s, u"1"_s, cleared, kFrameUsable,
                    {cha(ChaJudgeUpperNg), reference(RefAbs)}},
        OneAxisCase{"NoJudgement", {22}, u"D;10000;1;2\r"_s, u"1"_s, cleared, kFrameUsable,
                    {cha(ChaJudgeNone), reference(RefAbs)}},
        OneAxisCase{"ShortFlags", {22}, u"D;1;+1.0\r"_s, u"+1.0"_s, cleared, kFrameUsable,
                    {cha(ChaJudgeNone), reference(RefAbs)}},
        OneAxisCase{"ErrorCode", {22}, u"D;10003;ERR3;x\r"_s, u"ERR3"_s, cleared, kFrameError,
                    {cha(ChaJudgeLower), reference(RefAbs)}},
        OneAxisCase{"BlanksAroundFields", {22}, u"D; 10002 ; +12.34 ;x\r"_s, u"+12.34"_s,
                    cleared, kFrameUsable, {cha(ChaJudgeUpper), reference(RefAbs)}},
        OneAxisCase{"QuotedFields", {22}, u"D;\"10002\";\"+12.34\";x\r"_s, u"+12.34"_s, cleared,
                    kFrameUsable, {cha(ChaJudgeUpper), reference(RefAbs)}},
        OneAxisCase{"MissingReadingField", {22}, u"D;00000\r"_s, kNoValueText, cleared,
                    kFrameUsable, {cha(ChaJudgeNone), reference(RefRel)}},
        OneAxisCase{"OnlyCarriageReturn", {22}, u"\r"_s, kNoValueText, cleared, kFrameUsable,
                    {cha(ChaJudgeNone), reference(RefRel)}}),
    CaseName{});

// Builds a frame as text, two hexadecimal characters per byte. Only the sign code and the digits
// vary between rows; keep them at two and four characters, since the parser finds them by their
// position.
QString byteFrame(const QString &signCode, const QString &digits)
{
    return u"680D0084"_s + signCode + digits + u"00000000000000"_s;
}

// The first character of the sign code is the sign, 0 for plus and 1 for minus; the second is the
// hundreds digit, left out when it is 0. Code "11" with "2345" gives "-123.45" and "10" with
// "0500" gives "-05.00". The plus is written out, and the unit is DEG even if the frame is
// unreadable.
INSTANTIATE_TEST_SUITE_P(
    ByteFrame, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"MinusSign", byteFrameTypes, byteFrame(u"10"_s, u"0500"_s), u"-05.00"_s,
                    u"DEG"_s},
        OneAxisCase{"PlusSign", byteFrameTypes, byteFrame(u"00"_s, u"1234"_s), u"+12.34"_s,
                    u"DEG"_s},
        OneAxisCase{"PlusHundred", byteFrameTypes, byteFrame(u"01"_s, u"2345"_s), u"+123.45"_s,
                    u"DEG"_s},
        OneAxisCase{"MinusHundred", byteFrameTypes, byteFrame(u"11"_s, u"2345"_s),
                    u"-123.45"_s, u"DEG"_s},
        // Every digit byte must be decimal, not only the first.
        OneAxisCase{"HexFraction", byteFrameTypes, byteFrame(u"00"_s, u"12FF"_s), kNoValueText,
                    u"DEG"_s},
        OneAxisCase{"HexInteger", byteFrameTypes, byteFrame(u"00"_s, u"0A00"_s), kNoValueText,
                    u"DEG"_s},
        OneAxisCase{"TruncatedFraction", byteFrameTypes, u"680D00840012"_s, kNoValueText,
                    u"DEG"_s},
        OneAxisCase{"Empty", byteFrameTypes, QString(), kNoValueText, u"DEG"_s}),
    CaseName{});

// The first character is skipped and is not part of the number. A carriage return ends a short
// number early, and the plus sign is kept, so "A+12.345" reads "+12.345".
INSTANTIATE_TEST_SUITE_P(
    DisplayUnit, OneAxisParserTest,
    ::testing::Values(
        OneAxisCase{"Signed", {35}, u"A+12.345\n"_s, u"+12.345"_s, u"DEG"_s},
        OneAxisCase{"ShortBeforeCarriageReturn", {35}, u"A12.34\r\n"_s, u"12.34"_s, u"DEG"_s},
        OneAxisCase{"TwoPoints", {35}, u"A1.2.34\n"_s, kNoValueText, u"DEG"_s},
        OneAxisCase{"OnlyFirstCharacter", {35}, u"A"_s, kNoValueText, u"DEG"_s},
        OneAxisCase{"Empty", {35}, QString(), kNoValueText, u"DEG"_s}),
    CaseName{});

// These frames need a test of their own because the result has no reading at all, not even one
// with kNoValueText, and the table test would stop at its null check. The carriage return has to
// be the very last character: the second frame has one, but a line feed follows it.
TEST(BevelAngleParserTest, FrameWithoutCarriageReturnGivesNothing)
{
    for (const QString &frame : {u"D;10004;+12.34;-0.56"_s, u"D;10004;+12.34;-0.56\r\n"_s, QString()}) {
        const TParseResult result = ParseFrame(frame, contextOf(22));
        EXPECT_FALSE(result.Reading) << frame.toStdString();
        EXPECT_TRUE(result.Reports.empty()) << frame.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Two-axis families
// ---------------------------------------------------------------------------

struct TwoAxisCase {
    std::string name;
    std::vector<int> productTypes;
    QString frame;
    QString valueX;
    QString valueY;
    QString units;
    QString axisX;
    QString axisY;
    int errorType = kFrameUsable;
    // Sbatval and Dbatval carry the battery texts of the sensor and the display. A row that leaves
    // them out demands that the parser leaves them empty.
    QString sbatval = {};
    QString dbatval = {};
};

class TwoAxisParserTest : public ::testing::TestWithParam<TwoAxisCase> {};

TEST_P(TwoAxisParserTest, ReadsTheFrame)
{
    const TwoAxisCase &c = GetParam();
    for (const int type : c.productTypes) {
        SCOPED_TRACE("product type " + std::to_string(type));
        const TParseResult result = ParseFrame(c.frame, contextOf(type));
        const TMeasuredValueXY *value = xyValue(result);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->ValueX, c.valueX);
        EXPECT_EQ(value->ValueY, c.valueY);
        EXPECT_EQ(value->Units, c.units);
        EXPECT_EQ(value->AxisX, c.axisX);
        EXPECT_EQ(value->AxisY, c.axisY);
        EXPECT_EQ(value->Sbatval, c.sbatval);
        EXPECT_EQ(value->Dbatval, c.dbatval);
        EXPECT_EQ(value->OffsetX, u"0"_s);
        EXPECT_EQ(value->OffsetY, u"0"_s);
        EXPECT_EQ(result.Reading->ErrorType, c.errorType);
        // Two-axis families put battery texts into the value itself and issue no reports, unlike
        // the one-axis type 13, which reports its battery.
        EXPECT_TRUE(result.Reports.empty());
    }
}

const QString none = kNoValueText;
const QString deg = u"DEG"_s;
const QString mmPerM = u"mm/M"_s;
const QString mm = u"mm"_s;
// The labels in the value are fixed texts and not copies from the frame: a frame with "X=" or
// "AX:" also gives "X:".
const QString labelX = u"X:"_s;
const QString labelY = u"Y:"_s;

// No unit is sent, yet the rows expect one: "+12.34" and "+12.3" for X give DEG, "+1.234" gives
// mm/M. Each axis is read by itself, so one bad axis marks the frame as an error while the other
// keeps its number. Without a comma before the carriage return the parser stops early, which
// leaves the unit at mm and the labels empty.
INSTANTIATE_TEST_SUITE_P(
    Pair, TwoAxisParserTest,
    ::testing::Values(
        TwoAxisCase{"Degrees", {10}, u"X=+12.34,Y=-1.5\r"_s, u"12.34"_s, u"-1.5"_s, deg, labelX,
                    labelY},
        TwoAxisCase{"DegreesOneDecimal", {10}, u"X=+12.3,Y=+0.0\r"_s, u"12.3"_s, u"0.0"_s, deg,
                    labelX, labelY},
        TwoAxisCase{"MillimetresPerMetre", {10}, u"X=+1.234,Y=+0.002\r"_s, u"1.234"_s,
                    u"0.002"_s, mmPerM, labelX, labelY},
        TwoAxisCase{"LeadingSpacesDropped", {10}, u"X=  +1.5,Y= 2\r"_s, u"1.5"_s, u"2"_s, mmPerM,
                    labelX, labelY},
        TwoAxisCase{"YNotANumber", {10}, u"X=+12.34,Y=abc\r"_s, u"12.34"_s, none, deg, labelX,
                    labelY, kFrameError},
        TwoAxisCase{"XOverRange", {10}, u"X=OVER,Y=+1.00\r"_s, none, u"1.00"_s, mmPerM, labelX,
                    labelY, kFrameError},
        TwoAxisCase{"NoEquals", {10}, u"12.34,5\r"_s, none, none, mmPerM, labelX, labelY,
                    kFrameError},
        TwoAxisCase{"NoComma", {10}, u"X=+12.34\r"_s, none, none, mm, QString(), QString(),
                    kFrameError},
        TwoAxisCase{"CommaAfterCarriageReturn", {10}, u"X=+12.34\r,Y=1"_s, none, none, mm,
                    QString(), QString(), kFrameError},
        TwoAxisCase{"Empty", {10}, QString(), none, none, mm, QString(), QString(), kFrameError}),
    CaseName{});

// A line carries one axis, and the other one stays at kNoValueText. All blanks are removed before
// the number test, so "+ 1 . 5" reads as 1.5. Only a missing carriage return marks the frame as an
// error; unreadable text or an unknown letter does not.
INSTANTIATE_TEST_SUITE_P(
    AngleAxisLine, TwoAxisParserTest,
    ::testing::Values(
        TwoAxisCase{"XLine", {21}, u"X: 1.5\r"_s, u"1.5"_s, none, deg, labelX, labelY},
        TwoAxisCase{"YLine", {21}, u"Y: -2.0\r"_s, none, u"-2.0"_s, deg, labelX, labelY},
        TwoAxisCase{"SpacesInsideRemoved", {21}, u"X:+ 1 . 5\r"_s, u"1.5"_s, none, deg, labelX,
                    labelY},
        TwoAxisCase{"PlusError", {21}, u"X: Error\r"_s, u"+Error"_s, none, deg, labelX, labelY},
        TwoAxisCase{"MinusError", {21}, u"Y:-Error\r"_s, none, u"-Error"_s, deg, labelX, labelY},
        TwoAxisCase{"NotANumber", {21}, u"X: abc\r"_s, none, none, deg, labelX, labelY},
        TwoAxisCase{"LetterAtEnd", {21}, u"X\r"_s, none, none, deg, labelX, labelY},
        TwoAxisCase{"NeitherAxis", {21}, u"Z: 1.5\r"_s, none, none, deg, labelX, labelY},
        TwoAxisCase{"NoCarriageReturn", {21}, u"X: 1.5"_s, none, none, mm, QString(), QString(),
                    kFrameError},
        TwoAxisCase{"Empty", {21}, QString(), none, none, mm, QString(), QString(), kFrameError}),
    CaseName{});

// Besides an axis, a line may hold battery texts: S or B for the sensor, D for the display, with
// "-" standing for an empty sensor text. Blanks are removed and each text runs to the end of the
// line, so an axis followed by a battery is no number. An unreadable X marks the frame as an
// error, an unreadable Y does not.
INSTANTIATE_TEST_SUITE_P(
    LevelAxisLine, TwoAxisParserTest,
    ::testing::Values(
        TwoAxisCase{"XLine", {23}, u"X:+1.234\r"_s, u"1.234"_s, none, mmPerM, labelX, labelY},
        TwoAxisCase{"YLine", {23}, u"Y:-0.5\r"_s, none, u"-0.5"_s, mmPerM, labelX, labelY},
        TwoAxisCase{"XNotANumber", {23}, u"X:abc\r"_s, none, none, mmPerM, labelX, labelY,
                    kFrameError},
        TwoAxisCase{"YNotANumberIsNoError", {23}, u"Y:abc\r"_s, none, none, mmPerM, labelX,
                    labelY},
        TwoAxisCase{"XError", {23}, u"X:Error\r"_s, u"+Error"_s, none, mmPerM, labelX, labelY},
        TwoAxisCase{"SensorBatteryOnly", {23}, u"S:3\r"_s, none, none, mmPerM, labelX, labelY,
                    kFrameUsable, u"3"_s},
        TwoAxisCase{"DisplayBatteryOnly", {23}, u"D:2\r"_s, none, none, mmPerM, labelX, labelY,
                    kFrameUsable, QString(), u"2"_s},
        TwoAxisCase{"BatteryLetterB", {23}, u"B:1\r"_s, none, none, mmPerM, labelX, labelY,
                    kFrameUsable, u"1"_s},
        TwoAxisCase{"EmptyBatteryText", {23}, u"S:\r"_s, none, none, mmPerM, labelX, labelY,
                    kFrameUsable, u"-"_s},
        TwoAxisCase{"BothBatteries", {23}, u"S:3 D:2\r"_s, none, none, mmPerM, labelX, labelY,
                    kFrameUsable, u"3D:2"_s, u"2"_s},
        TwoAxisCase{"XWithBatteryFailsTheNumber", {23}, u"X:+1.5 S:3\r"_s, none, none, mmPerM,
                    labelX, labelY, kFrameError, u"3"_s},
        TwoAxisCase{"NoCarriageReturn", {23}, u"X:+1.234"_s, none, none, mm, QString(),
                    QString(), kFrameError},
        TwoAxisCase{"Empty", {23}, QString(), none, none, mm, QString(), QString(), kFrameError}),
    CaseName{});

// Only the label of the channel in the line is set and the other stays empty, unlike the X and Y
// line families, which always fill in both. "Mismatch" is tested before "Error", so a line with
// both shows "Mismatch".
INSTANTIATE_TEST_SUITE_P(
    TwoChannel, TwoAxisParserTest,
    ::testing::Values(
        TwoAxisCase{"AChannel", {24}, u"A: 1.5\r"_s, u"1.5"_s, none, mmPerM, u"A:"_s, QString()},
        TwoAxisCase{"BChannel", {24}, u"B: -0.25\r"_s, none, u"-0.25"_s, mmPerM, QString(),
                    u"B:"_s},
        TwoAxisCase{"Mismatch", {24}, u"A: Mismatch\r"_s, u"Mismatch"_s, none, mmPerM, u"A:"_s,
                    QString()},
        TwoAxisCase{"MismatchBeforeError", {24}, u"B: Mismatch Error\r"_s, none, u"Mismatch"_s,
                    mmPerM, QString(), u"B:"_s},
        TwoAxisCase{"Error", {24}, u"A:-Error\r"_s, u"-Error"_s, none, mmPerM, u"A:"_s,
                    QString()},
        TwoAxisCase{"NotANumberIsNoError", {24}, u"A: x\r"_s, none, none, mmPerM, u"A:"_s,
                    QString()},
        TwoAxisCase{"NeitherChannel", {24}, u"C: 1\r"_s, none, none, mmPerM, QString(),
                    QString()},
        TwoAxisCase{"NoCarriageReturn", {24}, u"A: 1.5"_s, none, none, mm, QString(), QString(),
                    kFrameError}),
    CaseName{});

const std::vector<int> labelledPairTypes = {37, 38};

// Each value runs from its own marker to the next one, so X needs AY behind it and Y needs BAT. An
// O in the sign position first gives "OVER", which a readable number then replaces: "O99.99" ends
// as 99.99. MX and MY are read after AX and AY and overwrite them. No carriage return is needed,
// the unit stays empty, and these frames are never marked as errors.
INSTANTIATE_TEST_SUITE_P(
    LabelledPair, TwoAxisParserTest,
    ::testing::Values(
        TwoAxisCase{"Pair", labelledPairTypes, u"AX:+12.34,AY:-01.50,BAT:+3.00\r\n"_s,
                    u"12.34"_s, u"-01.50"_s, QString(), labelX, labelY, kFrameUsable, QString(),
                    u"3.00"_s},
        TwoAxisCase{"OverRange", labelledPairTypes, u"AX:O-----,AY:+00.10,BAT:+3.00"_s,
                    u"OVER"_s, u"00.10"_s, QString(), labelX, labelY, kFrameUsable, QString(),
                    u"3.00"_s},
        TwoAxisCase{"NumberReplacesOver", labelledPairTypes, u"AX:O99.99,AY:+00.10,BAT:+3.00"_s,
                    u"99.99"_s, u"00.10"_s, QString(), labelX, labelY, kFrameUsable, QString(),
                    u"3.00"_s},
        TwoAxisCase{"YNotANumber", labelledPairTypes, u"AX:+12.34,AY:+abc,BAT:+3.00"_s,
                    u"12.34"_s, none, QString(), labelX, labelY, kFrameUsable, QString(),
                    u"3.00"_s},
        TwoAxisCase{"NoBattery", labelledPairTypes, u"AX:+12.34,AY:-01.50"_s, u"12.34"_s, none,
                    QString(), labelX, labelY},
        TwoAxisCase{"BatteryNotANumber", labelledPairTypes, u"AX:+1.00,AY:+2.00,BAT:+x.yz"_s,
                    u"1.00"_s, u"2.00"_s, QString(), labelX, labelY},
        TwoAxisCase{"ShortBattery", labelledPairTypes, u"AX:+1.00,AY:+2.00,BAT:+3"_s, u"1.00"_s,
                    u"2.00"_s, QString(), labelX, labelY, kFrameUsable, QString(), u"3"_s},
        TwoAxisCase{"MPair", labelledPairTypes, u"MX:+1.00,MY:+2.00,BAT:+3.50"_s, u"1.00"_s,
                    u"2.00"_s, QString(), labelX, labelY, kFrameUsable, QString(), u"3.50"_s},
        TwoAxisCase{"MPairReplacesAPair", labelledPairTypes,
                    u"AX:+1.00,AY:+2.00,MX:+3.00,MY:+4.00,BAT:+3.50"_s, u"3.00"_s, u"4.00"_s,
                    QString(), labelX, labelY, kFrameUsable, QString(), u"3.50"_s},
        TwoAxisCase{"OnlyX", labelledPairTypes, u"AX:+1.00,BAT:+3.50"_s, none, none, QString(),
                    labelX, labelY},
        // Markers in the wrong order give empty texts, never a reversed range.
        TwoAxisCase{"YBeforeX", labelledPairTypes, u"AY:+2.00,AX:+1.00,BAT:+3.00"_s, none, none,
                    QString(), labelX, labelY, kFrameUsable, QString(), u"3.00"_s},
        TwoAxisCase{"BatteryBeforeY", labelledPairTypes, u"BAT:+3.00,AX:+1.00,AY:+2.00"_s,
                    u"1.00"_s, none, QString(), labelX, labelY, kFrameUsable, QString(),
                    u"3.00"_s},
        TwoAxisCase{"XLabelAtEnd", labelledPairTypes, u"AY:+1,AX"_s, none, none, QString(),
                    labelX, labelY},
        TwoAxisCase{"TruncatedY", labelledPairTypes, u"AX:+1.00,AY"_s, u"1.00"_s, none,
                    QString(), labelX, labelY},
        TwoAxisCase{"SignInsideDigits", labelledPairTypes, u"AX:--1.00,AY:+2.00,BAT:+3.00"_s,
                    none, u"2.00"_s, QString(), labelX, labelY, kFrameUsable, QString(),
                    u"3.00"_s},
        TwoAxisCase{"PlusInsideDigitsBehindMinus", labelledPairTypes,
                    u"AX:-+1.00,AY:+2.00,BAT:+3.00"_s, none, u"2.00"_s, QString(), labelX, labelY,
                    kFrameUsable, QString(), u"3.00"_s},
        TwoAxisCase{"OwnSignsOfTheDigits", labelledPairTypes,
                    u"AX:++1.00,AY: -2.00,BAT:+3.00"_s, u"+1.00"_s, u"-2.00"_s, QString(), labelX,
                    labelY, kFrameUsable, QString(), u"3.00"_s},
        TwoAxisCase{"Empty", labelledPairTypes, QString(), none, none, QString(), labelX,
                    labelY}),
    CaseName{});

// Shows the pair of results that two consecutive lines give. Each parse stands alone and remembers
// nothing of the line before.
TEST(AngleAxisLineParserTest, EachLineCarriesOneAxis)
{
    const TParseResult x = ParseFrame(u"X: 1.5\r"_s, contextOf(21));
    const TParseResult y = ParseFrame(u"Y: -2.0\r"_s, contextOf(21));
    ASSERT_TRUE(xyValue(x) && xyValue(y));
    // The store builds the pair from the axis each frame carries.
    EXPECT_EQ(xyValue(x)->ValueX, u"1.5"_s);
    // The axis a line does not carry holds kNoValueText and not an empty text or a zero, so it
    // cannot be mistaken for a measured value.
    EXPECT_EQ(xyValue(x)->ValueY, kNoValueText);
    EXPECT_EQ(xyValue(y)->ValueX, kNoValueText);
    EXPECT_EQ(xyValue(y)->ValueY, u"-2.0"_s);
}

} // namespace
