// Answers to awaited commands, per product type and command type, with the
// Response lists of the real command tables: what is reported, whether the
// command is consumed and which connection state the handler sets.
#include "engine/AnswerHandlers.h"
#include "CaseName.h"
#include "QtPrinters.h"
#include "engine/ValueParsers.h"
#include "model/AppCommon.h"
#include "model/Command.h"
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace davro {

// Feeds received frames together with an awaited command to DispatchAnswer, or to a handler
// directly, and compares the TAnswerResult: consumed flag, optional connection state, reports and
// optional reading. Most expectations are AnswerCase rows run by TableAnswerTest, which takes the
// command from the shared product catalogue. After the rows come loops over whole groups of
// product types, then cases with hand-made commands and the number rewrite for tolerance limits.
// The tests share only constant data, so they can run in any order. PrintTo must stay in this
// namespace, because gtest finds it through the namespace of its argument and uses it to show a
// report in failure messages.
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

const TProductInfoList &catalogue()
{
    // Built on the first call and kept until the program ends, so all tests look at the same const
    // catalogue and pay for building it once.
    static const TProductInfoList instance;
    return instance;
}

// The first catalogue product of a product type.
ProductInfoPtr productOfType(int productType)
{
    // Several products may share a type; the first in list order wins, so a test through this
    // helper sees that product's command table only. An unknown type gives null, which callers
    // have to check.
    for (const ProductInfoPtr &product : catalogue().ComList) {
        if (product->ProductType == productType)
            return product;
    }
    return nullptr;
}

// The awaited command as the engine hands it over: looked up in the real
// command table of the product type.
std::optional<TAwaitedCommand> tableCommand(int productType, int commandType)
{
    // A missing product and a missing command both end as nullopt. TableAnswerTest turns that into
    // a failure naming the two types, so a row with a wrong type number doesn't pass unnoticed.
    const ProductInfoPtr product = productOfType(productType);
    if (!product)
        return std::nullopt;
    const TCommandData *command = product->ComList.FindCommand(commandType);
    if (!command)
        return std::nullopt;
    return TAwaitedCommand{command->Types, command->Response};
}

// Short form for the rows: a code report carries one int, such as BatteryLow for K::Battery.
TFrameReport code(TFrameReportKind kind, int value)
{
    return TFrameReport::OfCode(kind, value);
}
// Counterpart of code() for reports that carry text. Mul and Preset fill only the first text and
// leave the second empty; Tolerance uses both, in the order in which the two numbers stand in the
// answer.
TFrameReport text(TFrameReportKind kind, const QString &first, const QString &second = {})
{
    return TFrameReport::OfText(kind, first, second);
}

// The delivered reading as one text: the value, or "X|Y" for two axes.
std::optional<QString> readingText(const std::optional<TCmdMeasurementInfo> &reading)
{
    // A result without a reading and a reading without a measured value look the same to the
    // tests. Both differ from a reading that holds kNoValueText, which is delivered but has no
    // number in it.
    if (!reading || !reading->MeasuredValue)
        return std::nullopt;
    // The texts are joined as they stand, without any number conversion, so signs and leading
    // zeros stay visible to the comparison: 12.34 and -1.5 become "12.34|-1.5".
    if (const auto *xy = dynamic_cast<const TMeasuredValueXY *>(reading->MeasuredValue.get()))
        return xy->ValueX + u'|' + xy->ValueY;
    if (const auto *normal = dynamic_cast<const TMeasuredValueNormal *>(reading->MeasuredValue.get()))
        return normal->Value;
    // A measured value of any other class has no text form here and counts as no reading.
    return std::nullopt;
}

// Empty means that the handler sets no connection state at all, which is a different outcome from
// setting it to open or error. The constants are optionals so that all three outcomes can be
// compared directly with ConnectState.
const std::optional<int> noState;
const std::optional<int> good = ConnectOpen;
const std::optional<int> bad = ConnectError;
// Needed as a placeholder in rows that expect no reading but still have to give the group and
// channel that follow it.
const std::optional<QString> noReading;

// Values for the Consumed flag: a consumed command is finished, a pending one stays awaited after
// this frame.
constexpr bool consumed = true;
constexpr bool pending = false;

// The text the tolerance rewrite gives under the system's decimal separator.
QString inSystemFormat(QString number)
{
    // Expected texts are written with a point and adapted here, so the rows hold on a machine with
    // any decimal separator. Every point is replaced, hence the argument must be a plain number
    // without group separators.
    return number.replace(u'.', TFloatSetting::GetUserFormat().DecimalSeparator);
}

// ---------------------------------------------------------------------------
// Response index
// ---------------------------------------------------------------------------

TEST(ResponseIndexTest, FirstListedAnswerFoundAnywhereInTheFrame)
{
    // The list is deliberately not in numeric order: BAT0 stands second, so its index is 1.
    // Handlers turn this index into a report code, which makes the order of a Response list part
    // of its meaning.
    const QStringList answers = {u"BAT1"_s, u"BAT0"_s};
    EXPECT_EQ(ResponseIndex(u"BAT0\r"_s, answers), 1);
    // List order decides, not the order in the frame.
    EXPECT_EQ(ResponseIndex(u"BAT0 BAT1\r"_s, answers), 0);
    // The match is a plain substring search; text before or after the answer doesn't prevent it.
    EXPECT_EQ(ResponseIndex(u"xxBAT1yy"_s, answers), 0);
    // No match is -1. An empty list and an empty frame give the same result, so a caller that
    // treats an empty list specially has to test for it separately.
    EXPECT_EQ(ResponseIndex(u"BAT2\r"_s, answers), -1);
    EXPECT_EQ(ResponseIndex(u"BAT1\r"_s, QStringList()), -1);
    EXPECT_EQ(ResponseIndex(QString(), answers), -1);
}

// ---------------------------------------------------------------------------
// Answers by product type and command type, with the real tables
// ---------------------------------------------------------------------------

struct AnswerCase {
    // gtest requires names to be unique within one instantiation. The same name may return under
    // another prefix, as BatteryNormal does in Generic and Type7.
    std::string name;
    int productType;
    int commandType;
    QString frame;
    bool consumed;
    // Empty demands that no state is set; it doesn't mean that the state is left unchecked.
    std::optional<int> connectState;
    // The defaults are expectations too: a row that ends after connectState fails if the handler
    // delivers a report or a reading.
    TFrameReports reports = {};
    // Use kNoValueText for a reading that must arrive without a number, and nullopt for no reading
    // at all.
    std::optional<QString> reading = std::nullopt;
    // Only the rows of type 12 set group and channel. With group 12 and channel 3,
    // "DT,1203+0000012.345M" gives "0000012.345", while the same frame with 1103 belongs to group
    // 11 and gives kNoValueText.
    int groupId = 0;
    int channelId = 0;
};

// Holds no state of its own; each instantiation below adds a family of rows to the same test. The
// families differ in how they treat a bad answer: an unknown battery answer of type 3 leaves the
// command pending with state bad, whereas an unusable battery level of type 9 is consumed with
// state bad.
class TableAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Every row checks all four parts of the result, so a side effect that the row doesn't mention,
// such as an additional report, makes it fail.
TEST_P(TableAnswerTest, HandlesTheAnswer)
{
    const AnswerCase &c = GetParam();
    const std::optional<TAwaitedCommand> command = tableCommand(c.productType, c.commandType);
    // Has to be an ASSERT: the optional is dereferenced in the dispatch that follows.
    ASSERT_TRUE(command) << "the table of product type " << c.productType
                         << " has no command of type " << c.commandType;
    // The context supplies what the frame alone can't tell: the product type selects the handler,
    // and group and channel decide whether a wireless frame is meant for this device.
    const TAnswerResult result =
        DispatchAnswer(c.frame, *command, TFrameContext{c.productType, c.groupId, c.channelId});
    EXPECT_EQ(result.Consumed, c.consumed);
    EXPECT_EQ(result.ConnectState, c.connectState);
    EXPECT_EQ(result.Reports, c.reports);
    EXPECT_EQ(readingText(result.Reading), c.reading);
}

using K = TFrameReportKind;

// Product types 1 to 5 and 29 (generic handler) with their own tables.
INSTANTIATE_TEST_SUITE_P(
    Generic, TableAnswerTest,
    ::testing::Values(
        AnswerCase{"BatteryNormal", 3, CmdBattery, u"BAT1\r"_s, consumed, good,
                   {code(K::Battery, BatteryNormal)}},
        AnswerCase{"BatteryLow", 3, CmdBattery, u"BAT0\r"_s, consumed, good,
                   {code(K::Battery, BatteryLow)}},
        AnswerCase{"BatteryUnknown", 3, CmdBattery, u"BATX\r"_s, pending, bad},
        AnswerCase{"IdentificationKnown", 3, CmdId, u"RZ595\r"_s, consumed, good},
        AnswerCase{"IdentificationOfThreePoint", 5, CmdId, u"RZ576\r"_s, consumed, good},
        AnswerCase{"IdentificationUnknown", 3, CmdId, u"RZ999\r"_s, pending, bad},
        AnswerCase{"ModeQuery", 1, CmdGetMode, u"MAX\r"_s, consumed, good, {code(K::Mode, ModeMax)}},
        AnswerCase{"ModeQueryUnknown", 1, CmdGetMode, u"AVG\r"_s, pending, bad},
        AnswerCase{"SetModeAnswer", 3, CmdSetMode, u"NOR\r"_s, consumed, good,
                   {code(K::Mode, ModeNor)}},
        AnswerCase{"HoldOn", 3, CmdGetHold, u"STO1\r"_s, consumed, good, {code(K::Hold, HoldOn)}},
        AnswerCase{"HoldOff", 3, CmdGetHold, u"STO0\r"_s, consumed, good, {code(K::Hold, HoldOff)}},
        AnswerCase{"HoldUnknown", 3, CmdGetHold, u"STO\r"_s, pending, bad},
        AnswerCase{"ReferenceTwo", 3, CmdGetRef, u"REF2\r"_s, consumed, good,
                   {code(K::Reference, Ref2)}},
        AnswerCase{"ReferenceNotListed", 3, CmdGetRef, u"REF3\r"_s, pending, bad},
        AnswerCase{"ReferenceOfMultiFunction", 2, CmdGetRef, u"REF1\r"_s, consumed, good,
                   {code(K::Reference, Ref1)}},
        AnswerCase{"ReferenceFourOfThreePoint", 5, CmdGetRef, u"REF4\r"_s, consumed, good,
                   {code(K::Reference, Ref4)}},
        AnswerCase{"ResolutionType1", 1, CmdGetReso, u"RES3\r"_s, consumed, good,
                   {code(K::Resolution, Reso0_01)}},
        AnswerCase{"ResolutionType1Unknown", 1, CmdGetReso, u"RES9\r"_s, pending, bad},
        // Type 2 lists no resolution answers: any answer is taken without a report.
        AnswerCase{"ResolutionType2Unlisted", 2, CmdGetReso, u"RES3\r"_s, consumed, good},
        AnswerCase{"ResolutionType3", 3, CmdGetReso, u"RES2\r"_s, consumed, good,
                   {code(K::Resolution, Reso0_001)}},
        AnswerCase{"ResolutionType4Finest", 4, CmdGetReso, u"RES1\r"_s, consumed, good,
                   {code(K::Resolution, Reso0_0001)}},
        AnswerCase{"ResolutionType4Coarsest", 4, CmdGetReso, u"RES3\r"_s, consumed, good,
                   {code(K::Resolution, Reso0_01)}},
        AnswerCase{"ResolutionType4Unknown", 4, CmdGetReso, u"RES4\r"_s, pending, bad},
        AnswerCase{"ResolutionType5", 5, CmdGetReso, u"RES3\r"_s, consumed, good,
                   {code(K::Resolution, Reso0_01)}},
        AnswerCase{"DirectionMinus", 3, CmdGetCha, u"CHA-\r"_s, consumed, good,
                   {code(K::Cha, ChaMinus)}},
        AnswerCase{"DirectionOfMultiFunction", 2, CmdGetCha, u"DIR+\r"_s, consumed, good,
                   {code(K::Cha, ChaPlus)}},
        AnswerCase{"DirectionOfThreePoint", 5, CmdGetCha, u"-\r"_s, consumed, good,
                   {code(K::Cha, ChaMinus)}},
        AnswerCase{"DirectionUnknown", 3, CmdGetCha, u"CHA?\r"_s, pending, bad},
        AnswerCase{"SetDirectionAnswerReportsNothing", 3, CmdSetCha, u"CHA+\r"_s, consumed, good},
        AnswerCase{"CoefficientWithPrefix", 3, CmdGetMul, u"MUL+1.2345\r"_s, consumed, good,
                   {text(K::Mul, u"1.2345"_s)}},
        AnswerCase{"CoefficientWithoutPrefix", 3, CmdGetMul, u"-0.5\r"_s, consumed, good,
                   {text(K::Mul, u"-0.5"_s)}},
        AnswerCase{"CoefficientNotANumber", 3, CmdGetMul, u"MUL1.2.3\r"_s, pending, bad},
        AnswerCase{"ToleranceIntegers", 3, CmdGetTolerance, u"+1 -2\r"_s, consumed, good,
                   {text(K::Tolerance, u"1"_s, u"-2"_s)}},
        AnswerCase{"ToleranceDecimals", 3, CmdGetTolerance, u"-0.050 +0.05\r"_s, consumed, good,
                   {text(K::Tolerance, inSystemFormat(u"-0.05"_s), inSystemFormat(u"0.05"_s))}},
        AnswerCase{"ToleranceOneNumber", 3, CmdGetTolerance, u"0.05\r"_s, pending, bad},
        AnswerCase{"ToleranceHighNotANumber", 3, CmdGetTolerance, u"0.05 abc\r"_s, pending, bad},
        AnswerCase{"ToleranceLowNotANumber", 3, CmdGetTolerance, u"1.2.3 0.05\r"_s, pending, bad},
        AnswerCase{"ToleranceTwoSpaces", 3, CmdGetTolerance, u"0.05  0.1\r"_s, pending, bad},
        AnswerCase{"Preset", 3, CmdGetPreset, u"+12.345\r"_s, consumed, good,
                   {text(K::Preset, u"12.345"_s)}},
        AnswerCase{"PresetNotANumber", 3, CmdGetPreset, u"PRE\r"_s, pending, bad},
        AnswerCase{"Reading", 3, CmdRequestValue, u"+1.234 mm\r"_s, consumed, good, {},
                   u"1.234"_s},
        AnswerCase{"ReadingNotANumber", 3, CmdRequestValue, u"abc\r"_s, consumed, good, {},
                   kNoValueText},
        AnswerCase{"ErrorCodeLeavesPending", 3, CmdBattery, u"ERR8\r"_s, pending, bad},
        AnswerCase{"ErrorCodeInsteadOfReading", 3, CmdRequestValue, u"ERR2\r"_s, pending, bad},
        AnswerCase{"SettingsAnswerReportsNothing", 3, CmdSettings, u"anything\r"_s, consumed,
                   good},
        AnswerCase{"ToleranceOnReportsNothing", 3, CmdEnableTolerance, u"TOL1\r"_s, consumed,
                   good},
        AnswerCase{"UsbFamilyMode", 30, CmdGetMode, u"DEL\r"_s, consumed, good,
                   {code(K::Mode, ModeDel)}},
        AnswerCase{"KeyTestIndicatorReading", 0, CmdRequestValue, u"-0.002\r"_s, consumed, good,
                   {}, u"-0.002"_s},
        AnswerCase{"PulseRequestedReading", 25, CmdRequestValue, u"+0.5\r"_s, consumed, good, {},
                   u"0.5"_s}),
    CaseName{});

// Unlike the generic rows, a number that arrives while a battery or hold answer is awaited is
// delivered as a reading without touching the connection state. With CmdGetPreset awaited, a
// number is the answer itself: "+5.000" becomes the preset 5.000. An error code is still an error
// in either case.
INSTANTIATE_TEST_SUITE_P(
    Type7, TableAnswerTest,
    ::testing::Values(
        AnswerCase{"BatteryNormal", 7, CmdBattery, u"BAT1\r"_s, consumed, good,
                   {code(K::Battery, BatteryNormal)}},
        AnswerCase{"BatteryLow", 7, CmdBattery, u"BAT0\r"_s, consumed, good,
                   {code(K::Battery, BatteryLow)}},
        // A reading that arrives instead of the battery answer is delivered
        // and the battery query keeps waiting.
        AnswerCase{"ReadingInsteadOfBattery", 7, CmdBattery, u"+1.234\r"_s, pending, noState, {},
                   u"1.234"_s},
        AnswerCase{"HoldOn", 7, CmdGetHold, u"STO1\r"_s, consumed, good, {code(K::Hold, HoldOn)}},
        AnswerCase{"ReadingInsteadOfHold", 7, CmdGetHold, u"+0.5\r"_s, pending, noState, {},
                   u"0.5"_s},
        AnswerCase{"Identification", 7, CmdId, u"RZ582\r"_s, consumed, good},
        AnswerCase{"IdentificationUnknown", 7, CmdId, u"XX\r"_s, pending, bad},
        AnswerCase{"Preset", 7, CmdGetPreset, u"+5.000\r"_s, consumed, good,
                   {text(K::Preset, u"5.000"_s)}},
        AnswerCase{"PresetNotANumber", 7, CmdGetPreset, u"five\r"_s, pending, bad},
        AnswerCase{"Reading", 7, CmdRequestValue, u"+0.001\r"_s, consumed, good, {}, u"0.001"_s},
        AnswerCase{"ErrorCode", 7, CmdGetPreset, u"ERR1\r"_s, pending, bad},
        AnswerCase{"ErrorCodeInsteadOfBattery", 7, CmdBattery, u"ERR3\r"_s, pending, bad},
        AnswerCase{"SettingsReportNothing", 7, CmdSettings, u"whatever\r"_s, consumed, good}),
    CaseName{});

// The levels sit on both sides of each border: 40 is normal, 39 and 37 are middle, 36 and 1 are
// low. Zero or text that is no number reports no battery state but sets state bad, and the command
// is consumed all the same. BAT40 behind a carriage return isn't accepted as a level. A reading
// leaves both the awaited command and the state alone.
INSTANTIATE_TEST_SUITE_P(
    Battery, TableAnswerTest,
    ::testing::Values(
        AnswerCase{"Level40Normal", 9, CmdAnswerBack, u"BAT40\r"_s, consumed, good,
                   {code(K::Battery, BatteryNormal)}},
        AnswerCase{"Level39Middle", 9, CmdAnswerBack, u"BAT39\r"_s, consumed, good,
                   {code(K::Battery, BatteryMiddle)}},
        AnswerCase{"Level37Middle", 9, CmdAnswerBack, u"BAT37\r"_s, consumed, good,
                   {code(K::Battery, BatteryMiddle)}},
        AnswerCase{"Level36Low", 9, CmdAnswerBack, u"BAT36\r"_s, consumed, good,
                   {code(K::Battery, BatteryLow)}},
        AnswerCase{"Level1Low", 9, CmdAnswerBack, u"BAT1\r"_s, consumed, good,
                   {code(K::Battery, BatteryLow)}},
        AnswerCase{"LevelZeroIsError", 9, CmdAnswerBack, u"BAT0\r"_s, consumed, bad},
        AnswerCase{"LevelNotANumber", 9, CmdAnswerBack, u"BATxx\r"_s, consumed, bad},
        AnswerCase{"LevelAfterCarriageReturn", 9, CmdAnswerBack, u"+0.1 mm\rBAT40"_s, consumed,
                   bad},
        AnswerCase{"ReadingKeepsWaiting", 9, CmdAnswerBack, u"X=+0.50 mm/M\r"_s, pending, noState,
                   {}, u"0.50"_s}),
    CaseName{});

// Group 12 and channel 3; the information answers carry them at fixed places.
INSTANTIATE_TEST_SUITE_P(
    WirelessReceiver, TableAnswerTest,
    ::testing::Values(
        AnswerCase{"Reading", 12, CmdInfoDigiWireless, u"DT,1203+0000012.345M\r"_s, consumed,
                   noState, {}, u"0000012.345"_s, 12, 3},
        AnswerCase{"ReadingOfOtherGroup", 12, CmdInfoDigiWireless, u"DT,1103+0000012.345M\r"_s,
                   consumed, noState, {}, kNoValueText, 12, 3},
        AnswerCase{"ReceiverInformation", 12, CmdInfoDigiWireless, u"RI,1203\r"_s, consumed,
                   noState, {}, noReading, 12, 3},
        AnswerCase{"TransmitterButtonMode", 12, CmdInfoDigiWireless,
                   u"TI110312000000000000" "0\r"_s, consumed, good,
                   {code(K::Mode, ModeButtonDriven)}, noReading, 12, 3},
        AnswerCase{"TransmitterOtherMode", 12, CmdInfoDigiWireless,
                   u"TI110312000000000000" "1\r"_s, consumed, good, {}, noReading, 12, 3},
        AnswerCase{"TransmitterOtherChannel", 12, CmdInfoDigiWireless,
                   u"TI110412000000000000" "0\r"_s, consumed, bad, {}, noReading, 12, 3},
        AnswerCase{"TransmitterTruncated", 12, CmdInfoDigiWireless, u"TI1103"_s, consumed, bad,
                   {}, noReading, 12, 3},
        AnswerCase{"StatusLowBattery", 12, CmdInfoDigiWireless, u"ST,1203000000000" "00\r"_s,
                   consumed, good, {code(K::Battery, BatteryLow)}, noReading, 12, 3},
        AnswerCase{"StatusSingleZero", 12, CmdInfoDigiWireless, u"ST,1203000000000" "0"_s,
                   consumed, good, {code(K::Battery, BatteryLow)}, noReading, 12, 3},
        AnswerCase{"StatusGood", 12, CmdInfoDigiWireless, u"ST,1203000000000" "01\r"_s, consumed,
                   good, {}, noReading, 12, 3},
        AnswerCase{"StatusTruncated", 12, CmdInfoDigiWireless, u"ST,1203"_s, consumed, good, {},
                   noReading, 12, 3},
        AnswerCase{"StatusOtherGroup", 12, CmdInfoDigiWireless, u"ST,1103000000000" "00\r"_s,
                   consumed, bad, {}, noReading, 12, 3},
        AnswerCase{"OtherAnswer", 12, CmdInfoDigiWireless, u"XY\r"_s, consumed, noState, {},
                   noReading, 12, 3},
        AnswerCase{"Empty", 12, CmdInfoDigiWireless, QString(), consumed, noState, {}, noReading,
                   12, 3}),
    CaseName{});

// These types consume the command and leave the connection state alone even when the frame is an
// error code: ERR1 for the pair type still delivers a reading, with dashes for both axes. Leading
// zeros are kept, as in "00012.34".
INSTANTIATE_TEST_SUITE_P(
    ReadingOnly, TableAnswerTest,
    ::testing::Values(
        AnswerCase{"PairFrame", 10, CmdRequestValue, u"X=+12.34,Y=-1.5\r"_s, consumed, noState,
                   {}, u"12.34|-1.5"_s},
        AnswerCase{"PairFrameWithErrorCode", 10, CmdRequestValue, u"ERR1\r"_s, consumed, noState,
                   {}, u"----|----"_s},
        AnswerCase{"SignDelimited", 11, CmdRequestValue, u"01A+00012.34\r"_s, consumed, noState,
                   {}, u"00012.34"_s},
        AnswerCase{"ByteFrame", 32, CmdRequestValue, u"680D0084100500"_s, consumed, noState, {},
                   u"-05.00"_s}),
    CaseName{});

// ---------------------------------------------------------------------------
// Dispatch over every product type
// ---------------------------------------------------------------------------

const std::vector<int> ignoringTypes = {8, 13, 14, 15, 16, 17, 18, 19, 20, 28, 36};
// The three lists don't overlap and together cover 0 to 38 except 7, 9 and 12, which have table
// rows of their own. A type that moves to another handler has to move to the matching list as
// well.
const std::vector<int> readingTypes = {10, 11, 21, 23, 24, 27, 32, 35, 37, 38};
// The sweeps over the command tables look up each of these types in the catalogue, so a type
// without a product there makes them fail.
const std::vector<int> genericTypes = {0, 1, 2, 3, 4, 5, 6, 22, 25, 26, 29, 30, 31, 33, 34};

TEST(AnswerDispatchTest, IgnoringTypesConsumeEveryAnswerUnread)
{
    for (const int type : ignoringTypes) {
        // Runs through the numeric range between the two command types, so it relies on
        // CmdRequestValue being the lowest and CmdInfoDigiWireless the highest value to be tested.
        for (int commandType = CmdRequestValue; commandType <= CmdInfoDigiWireless; ++commandType) {
            // The frame offers something to every kind of evaluation: a number, the listed answer
            // "+1" and an error code. An empty result therefore shows that the content wasn't
            // evaluated, not merely that nothing matched.
            const TAnswerResult result = DispatchAnswer(
                u"+1.000 ERR8\r"_s, TAwaitedCommand{commandType, {u"+1"_s}}, TFrameContext{type});
            EXPECT_TRUE(result.Consumed) << type << "/" << commandType;
            EXPECT_EQ(result.ConnectState, noState) << type << "/" << commandType;
            EXPECT_FALSE(result.Reading) << type << "/" << commandType;
            EXPECT_TRUE(result.Reports.empty()) << type << "/" << commandType;
        }
    }
}

TEST(AnswerDispatchTest, ReadingTypesDeliverTheirParsedFrame)
{
    // Every type gets all five frames, including formats that aren't its own and an error code,
    // because a reading has to be delivered even when the frame can't be understood.
    const QString frames[] = {u"X=+1.00,Y=+2.00\r"_s, u"A: 1.5\r"_s, u"680D0084000500"_s,
                              u"AX:+1.00,AY:+2.00,BAT:+3.00"_s, u"ERR2\r"_s};
    for (const int type : readingTypes) {
        for (const QString &frame : frames) {
            const TFrameContext context{type};
            const TAnswerResult result = DispatchAnswer(frame, TAwaitedCommand{CmdRequestValue, {}}, context);
            // The expected values come from ParseFrame with the same context. The test thus pins
            // that the dispatcher passes the parser's reading on, and stays valid when the parsing
            // rules of a type change.
            const TParseResult parsed = ParseFrame(frame, context);
            EXPECT_TRUE(result.Consumed) << type;
            EXPECT_EQ(result.ConnectState, noState) << type;
            // Both readings are dereferenced below, so the test must stop here if one is missing.
            ASSERT_TRUE(result.Reading && parsed.Reading) << type;
            EXPECT_EQ(readingText(result.Reading), readingText(parsed.Reading)) << type;
            EXPECT_EQ(result.Reading->ErrorType, parsed.Reading->ErrorType) << type;
        }
    }
}

// Every command of every generic product's table: an error code in the
// answer marks the device and leaves the command waiting.
TEST(AnswerDispatchTest, ErrorCodeLeavesEveryGenericCommandPending)
{
    std::vector<int> types = genericTypes;
    // Type 7 is not in genericTypes but follows the same rule for error codes.
    types.push_back(7);
    for (const int type : types) {
        const ProductInfoPtr product = productOfType(type);
        ASSERT_TRUE(product) << type;
        for (const TCommandData &command : *product->ComList.CommandInfoList) {
            // The second frame puts an error code behind the first listed answer, for example
            // "BAT1 ERR0" where BAT1 comes first: the error has to win over an answer that would
            // otherwise match. For an empty Response list value(0) is an empty string, leaving
            // just the error code.
            for (const QString &frame : {u"ERR8\r"_s, command.Response.value(0) + u" ERR0"_s}) {
                const TAnswerResult result = DispatchAnswer(
                    frame, TAwaitedCommand{command.Types, command.Response}, TFrameContext{type});
                EXPECT_FALSE(result.Consumed) << type << "/" << command.Types;
                EXPECT_EQ(result.ConnectState, bad) << type << "/" << command.Types;
                EXPECT_TRUE(result.Reports.empty()) << type << "/" << command.Types;
                EXPECT_FALSE(result.Reading) << type << "/" << command.Types;
            }
        }
    }
}

// Every listed answer of every awaited command of the generic and type-7
// tables is understood: consumed with state 2.
TEST(AnswerDispatchTest, EveryListedAnswerIsConsumed)
{
    std::vector<int> types = genericTypes;
    types.push_back(7);
    for (const int type : types) {
        const ProductInfoPtr product = productOfType(type);
        ASSERT_TRUE(product) << type;
        for (const TCommandData &command : *product->ComList.CommandInfoList) {
            // Commands without an awaited response never reach a handler this way and are left
            // out.
            if (!command.IsResponse)
                continue;
            // An empty list contributes no checks here.
            for (const QString &answer : command.Response) {
                // The carriage return is added because the tables list the answers without their
                // terminator.
                const TAnswerResult result = DispatchAnswer(
                    answer + u'\r', TAwaitedCommand{command.Types, command.Response},
                    TFrameContext{type});
                // Only acceptance is checked, not which report follows; the rows above pin the
                // reports for selected answers.
                EXPECT_TRUE(result.Consumed) << type << "/" << command.Types << " "
                                             << answer.toStdString();
                EXPECT_EQ(result.ConnectState, good) << type << "/" << command.Types;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Cases outside the real tables
// ---------------------------------------------------------------------------

TEST(GenericAnswerTest, ResolutionOfType2ByIndex)
{
    // The real table of type 2 lists no resolution answers, so the index lookup can be reached
    // only with a hand-made list. RES2 has index 0 here and gives Reso0_01, although the same text
    // means Reso0_001 for type 3: product type and list position decide, not the digit in the
    // answer.
    const TAwaitedCommand command{CmdGetReso, {u"RES2"_s, u"RES3"_s}};
    const TAnswerResult first = HandleGenericAnswer(u"RES2\r"_s, command, TFrameContext{2});
    EXPECT_EQ(first.Reports, (TFrameReports{code(K::Resolution, Reso0_01)}));
    EXPECT_EQ(first.ConnectState, good);

    // Index 1 is a listed answer without a resolution assigned to it. That counts as understood,
    // so the command is consumed with state good and only the report is absent.
    const TAnswerResult second = HandleGenericAnswer(u"RES3\r"_s, command, TFrameContext{2});
    EXPECT_TRUE(second.Consumed);
    EXPECT_EQ(second.ConnectState, good);
    EXPECT_TRUE(second.Reports.empty());
}

TEST(GenericAnswerTest, ReferenceAndResolutionOfOtherTypesReportNothing)
{
    // The frame contains both listed answers, so a match is found for either command. Type 29 has
    // no code assigned to these indexes, and the outcome is a consumed command without a report.
    for (const int commandType : {CmdGetRef, CmdGetReso}) {
        const TAnswerResult result = HandleGenericAnswer(
            u"REF1 RES1\r"_s, TAwaitedCommand{commandType, {u"REF1"_s, u"RES1"_s}},
            TFrameContext{29});
        EXPECT_TRUE(result.Consumed) << commandType;
        EXPECT_EQ(result.ConnectState, good) << commandType;
        EXPECT_TRUE(result.Reports.empty()) << commandType;
    }
}

TEST(GenericAnswerTest, BevelAngleReadingCarriesItsReportsFirst)
{
    const TAwaitedCommand command{CmdRequestValue, {}};
    const TAnswerResult result =
        DispatchAnswer(u"D;10004;+1.0;x\r"_s, command, TFrameContext{22});
    EXPECT_TRUE(result.Consumed);
    EXPECT_EQ(result.ConnectState, good);
    // The comparison is sensitive to order: the direction report has to come before the reference
    // report.
    EXPECT_EQ(result.Reports,
              (TFrameReports{code(K::Cha, ChaJudgeUpper), code(K::Reference, RefAbs)}));
    // The plus sign stays in this reading, whereas "+1.234 mm" of type 3 is delivered as "1.234".
    EXPECT_EQ(readingText(result.Reading), std::optional<QString>(u"+1.0"_s));

    // The same frame without its carriage return yields neither reading nor reports, yet the
    // command is consumed and doesn't wait for the rest.
    const TAnswerResult unterminated = DispatchAnswer(u"D;10004;+1.0;x"_s, command, TFrameContext{22});
    EXPECT_TRUE(unterminated.Consumed);
    EXPECT_FALSE(unterminated.Reading);
    EXPECT_TRUE(unterminated.Reports.empty());
}

TEST(WirelessReceiverAnswerTest, OnlyTheInformationRequestIsAnswered)
{
    // Stops one short of CmdInfoDigiWireless. The frame carries the matching group 12 and channel
    // 3 and would give a reading for that request, so the missing reading is due to the command
    // type alone.
    for (int commandType = CmdRequestValue; commandType < CmdInfoDigiWireless; ++commandType) {
        const TAnswerResult result = DispatchAnswer(
            u"DT,1203+0000012.345M\r"_s, TAwaitedCommand{commandType, {}}, TFrameContext{12, 12, 3});
        EXPECT_TRUE(result.Consumed) << commandType;
        EXPECT_EQ(result.ConnectState, noState) << commandType;
        EXPECT_FALSE(result.Reading) << commandType;
        EXPECT_TRUE(result.Reports.empty()) << commandType;
    }
}

TEST(AnswerDispatchTest, TypesOutsideTheTableAreGeneric)
{
    const TAwaitedCommand command{CmdBattery, {u"BAT1"_s, u"BAT0"_s}};
    // One value below the range, one directly above the highest listed type 38 and one far beyond
    // it: none may be used as a table position, all fall back to the generic handler. BAT0 has
    // index 1 and is therefore reported as BatteryLow.
    for (const int type : {-1, 39, 1000}) {
        const TAnswerResult result = DispatchAnswer(u"BAT0\r"_s, command, TFrameContext{type});
        EXPECT_EQ(result.Reports, (TFrameReports{code(K::Battery, BatteryLow)})) << type;
        EXPECT_EQ(result.ConnectState, good) << type;
    }
}

// ---------------------------------------------------------------------------
// Tolerance limits in the user's number format
// ---------------------------------------------------------------------------

TEST(ToleranceRewriteTest, UsesTheGivenDecimalSeparator)
{
    EXPECT_EQ(RewriteToleranceLimit(u"0.05"_s, u','), std::optional<QString>(u"0,05"_s));
    // A plus sign and trailing zeros are dropped; a minus sign is kept.
    EXPECT_EQ(RewriteToleranceLimit(u"+0.050"_s, u'.'), std::optional<QString>(u"0.05"_s));
    EXPECT_EQ(RewriteToleranceLimit(u"-12"_s, u','), std::optional<QString>(u"-12"_s));
    // A decimal point with nothing behind it disappears together with its separator.
    EXPECT_EQ(RewriteToleranceLimit(u"1."_s, u','), std::optional<QString>(u"1"_s));
    // Small limits must stay in plain decimal notation. A general number format could write
    // 0.00005 as 5e-05, which is not the text wanted here.
    EXPECT_EQ(RewriteToleranceLimit(u"0.000001"_s, u','), std::optional<QString>(u"0,000001"_s));
    EXPECT_EQ(RewriteToleranceLimit(u"0.00005"_s, u'.'), std::optional<QString>(u"0.00005"_s));
    // Only 15 significant digits survive: the last two of the 17 digits, 67, round the digit
    // before them from 5 to 6 and become zeros.
    EXPECT_EQ(RewriteToleranceLimit(u"12345678901234567"_s, u'.'),
              std::optional<QString>(u"12345678901234600"_s));
    // The input always uses a point, whatever separator is asked for, so a comma in the answer is
    // rejected even when a comma is the output separator.
    EXPECT_EQ(RewriteToleranceLimit(u"1,5"_s, u','), std::nullopt);
    // A point without any digit is not a number and gives nullopt rather than zero.
    EXPECT_EQ(RewriteToleranceLimit(u"."_s, u'.'), std::nullopt);
}

TEST(ToleranceRewriteTest, GermanLocaleWritesComma)
{
    // Passing the locale explicitly makes the comma case testable on a machine whose own locale
    // writes a point.
    const QChar separator = TFloatSetting::GetUserFormat(QLocale(QLocale::German)).DecimalSeparator;
    EXPECT_EQ(RewriteToleranceLimit(u"0.05"_s, separator), std::optional<QString>(u"0,05"_s));
}

TEST(ToleranceRewriteTest, AnswerFollowsTheSystemLocale)
{
    const TAnswerResult result = DispatchAnswer(
        u"0.05 -0.05\r"_s, *tableCommand(3, CmdGetTolerance), TFrameContext{3});
    // Read directly from QLocale instead of through TFloatSetting, so the expectation doesn't
    // depend on the code that the handler's separator comes from.
    const QChar separator = QLocale::system().decimalPoint().front();
    // Guards the front() calls below, which need a non-empty list, and pins that both limits
    // travel in a single report.
    ASSERT_EQ(result.Reports.size(), 1u);
    EXPECT_EQ(result.Reports.front().Text, u"0"_s + separator + u"05"_s);
    EXPECT_EQ(result.Reports.front().Text2, u"-0"_s + separator + u"05"_s);
}

} // namespace
