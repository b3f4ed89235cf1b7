// The output pages' tables over a working copy: cell addresses in A1 form
// both ways, what the spreadsheet, CSV and keystroke cells show and when
// they can be typed into, and how a typed interval, spacing, memo or range
// is stored or reverted. Numbers are typed in the locale the test runs in
// (the cases are written with "." and localised).

#include "dialogs/CsvSettingsPage.h"
#include "dialogs/ExcelSettingsPage.h"
#include "dialogs/KeyboardSettingsPage.h"
#include "dialogs/SettingsCellAddress.h"
#include "dialogs/SettingsGridModel.h"
#include "dialogs/SettingsValueLists.h"
#include "model/AppSettings.h"

#include "CaseName.h"
#include "GridModelFixture.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace davro {
namespace {

using test::Localised;
using test::TraceCapture;

// ---------------------------------------------------------------------------
// A1 addresses

struct AddressCase {
    const char *name;
    // Rows and columns both count from 1, so A1 is row 1, column 1. The row comes first here and
    // in TVector, although the letters of the column come first in the text.
    int row;
    int column;
    const char *a1;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// rather than as raw bytes. It has to stay in the namespace of the struct.
void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CellAddressTest, WritesAndReadsBack)
{
    const AddressCase &c = GetParam();
    EXPECT_EQ(CellPosToA1(c.row, c.column), QString::fromLatin1(c.a1));
    // The reader's result can be empty, and an empty result never equals a position. A text that
    // is not read therefore fails the comparison instead of being dereferenced.
    EXPECT_EQ(A1ToCellPos(QString::fromLatin1(c.a1)), TVector(c.row, c.column));
    // Letters are read in either case, while the writer gives only capitals.
    EXPECT_EQ(A1ToCellPos(QString::fromLatin1(c.a1).toLower()), TVector(c.row, c.column));
}

// The columns sit where the number of letters or the leading letter changes. The letters count in
// base 26 without a zero digit: AZ is 1*26+26 = 52, BA is 2*26+1 = 53, ZZ is 26*26+26 = 702 and
// AAA is 703. XFD is 24*676+6*26+4 = 16384, the last column accepted, and 1048576 is the last row.
INSTANTIATE_TEST_SUITE_P(Cells, CellAddressTest,
                         ::testing::Values(AddressCase{"A", 1, 1, "A1"}, AddressCase{"Z", 1, 26, "Z1"},
                                           AddressCase{"AA", 1, 27, "AA1"}, AddressCase{"AZ", 7, 52, "AZ7"},
                                           AddressCase{"BA", 10, 53, "BA10"}, AddressCase{"AB", 3, 28, "AB3"},
                                           AddressCase{"ZZ", 2, 702, "ZZ2"},
                                           AddressCase{"AAA", 2, 703, "AAA2"},
                                           AddressCase{"XFD", 1048576, 16384, "XFD1048576"}),
                         test::CaseName());

TEST(CellAddress, EachStepOfTheLettersIsTraced)
{
    // The capture has to exist before the call whose output it collects.
    const TraceCapture trace;
    EXPECT_EQ(CellPosToA1(TVector(3, 28)), "AB3");
    // The whole list is compared, so an additional, missing or reordered trace line fails as well.
    EXPECT_EQ(trace.Lines(), (QStringList{"[DBG] 1", "[DBG] 0"}));
}

TEST(CellAddress, AnUnsetPositionShowsNothingAndOnlyAddressesAreRead)
{
    // The pair -1, -1 is how a range end that has not been chosen is stored. Row 0 and column
    // 16385, one past XFD, give the same empty text.
    EXPECT_EQ(CellPosToA1(-1, -1), QString());
    EXPECT_EQ(CellPosToA1(0, 1), QString());
    EXPECT_EQ(CellPosToA1(1, 16385), QString());
    // Blanks around an address are dropped, but the next list shows that a blank inside it ("C 5")
    // is not accepted.
    EXPECT_EQ(A1ToCellPos(u" c5 "), TVector(5, 3));
    // These cover a missing part, row 0, the wrong order, a range in place of one cell, trailing
    // text, and the first values past each limit: XFE is column 16385 and A1048577 is one row too
    // many.
    for (const char *text : {"", "A", "1", "A0", "5C", "C5:D6", "XFE1", "A1048577", "ABCD1", "C 5", "C5x"})
        EXPECT_EQ(A1ToCellPos(QString::fromLatin1(text)), std::nullopt) << text;
}

// ---------------------------------------------------------------------------
// The pages' tables

class OutputTableTest : public test::GridModelFixture {
protected:
    // The accessors return references into the fixture's own settings, so a test can prepare a
    // field before the model is built, change it behind the model's back, and read what an edit
    // stored. Grid rows count from 1, the first device. No pointer on the way is checked, so the
    // row must have a device with its output settings filled in.
    TExcelSettings &Excel(int gridRow) const { return *Device(gridRow).OutPut->Excel; }
    TCsvSettings &Csv(int gridRow) const { return *Device(gridRow).OutPut->Csv; }
    TOtherSettings &Other(int gridRow) const { return *Device(gridRow).OutPut->Other; }

    // The style travels through the model as an int. A cell that returns nothing for this role
    // converts to 0, and so reads as whichever style has that value.
    static TGridCellStyle StyleOf(const QModelIndex &cell)
    {
        return static_cast<TGridCellStyle>(cell.data(TSettingsGridModel::CellStyleRole).toInt());
    }
    // This is the flag a view consults before it opens an editor. The tests call setData directly,
    // so they check what is stored separately from whether the cell can be typed into.
    static bool Editable(const QModelIndex &cell) { return cell.flags().testFlag(Qt::ItemIsEditable); }
};

// A typed text in one column of the first device's row: what the cell shows
// afterwards and what is stored.
struct TypedCase {
    const char *name;
    const char *typed;
    // An empty text means that the cell is expected to show nothing.
    const char *shown; // "." localised
    // A double serves both the interval, which is one, and the cell spacing, which is an int and
    // is compared after a cast.
    double stored;
};

void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

// The interval starts at 5 seconds, output at time intervals.
class ExcelIntervalTest : public OutputTableTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ExcelIntervalTest, TakesWholeSecondsUpToAnHour)
{
    const TypedCase &c = GetParam();
    // The interval cell can be typed into only with this output type, so it is set before the
    // check below.
    Excel(1).OutputType = OutputOnInterval;
    Excel(1).Interval = 5;
    const auto model = MakeModel(TExcelSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TExcelSettingsPage::ColInterval);
    ASSERT_TRUE(Editable(cell));

    // The return value is left unchecked because the cases mix accepted and reverted texts. The
    // shown text and the stored number tell them apart.
    model->setData(cell, Localised(c.typed), Qt::EditRole);

    EXPECT_EQ(cell.data().toString(), Localised(c.shown));
    EXPECT_DOUBLE_EQ(Excel(1).Interval, c.stored);
    // The second device keeps its starting value, which shows that the edit reached only the row
    // of its index.
    EXPECT_DOUBLE_EQ(Excel(2).Interval, 1.0);
}

// Both limits belong to the range: 1 and 3600 are taken, 0 and 3601 bring back the 5. An empty
// text differs from a revert: the cell goes blank while the stored 5 stays.
INSTANTIATE_TEST_SUITE_P(Typed, ExcelIntervalTest,
                         ::testing::Values(TypedCase{"AnHourIsTaken", "3600", "3600", 3600},
                                           TypedCase{"OneSecondIsTaken", " 1 ", "1", 1},
                                           TypedCase{"OneSecondMoreReverts", "3601", "5", 5},
                                           TypedCase{"ZeroReverts", "0", "5", 5},
                                           TypedCase{"ANegativeNumberReverts", "-3", "5", 5},
                                           TypedCase{"AFractionReverts", "1.5", "5", 5},
                                           TypedCase{"AWordReverts", "soon", "5", 5},
                                           TypedCase{"NothingTypedStoresNothing", "", "", 5}),
                         test::CaseName());

class ExcelSpacingTest : public OutputTableTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ExcelSpacingTest, TakesOneToAHundredCells)
{
    const TypedCase &c = GetParam();
    Excel(1).CellInterval = 4;
    const auto model = MakeModel(TExcelSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TExcelSettingsPage::ColCellSpacing);

    model->setData(cell, Localised(c.typed), Qt::EditRole);

    EXPECT_EQ(cell.data().toString(), Localised(c.shown));
    // The cast loses nothing, since each case expects a whole number.
    EXPECT_EQ(Excel(1).CellInterval, static_cast<int>(c.stored));
}

// The limits 1 and 100 are included. A fraction such as 2.5 is not rounded to a neighbour but
// brings back the starting 4.
INSTANTIATE_TEST_SUITE_P(Typed, ExcelSpacingTest,
                         ::testing::Values(TypedCase{"AHundredIsTaken", "100", "100", 100},
                                           TypedCase{"OneIsTaken", "1", "1", 1},
                                           TypedCase{"AHundredAndOneReverts", "101", "4", 4},
                                           TypedCase{"ZeroReverts", "0", "4", 4},
                                           TypedCase{"AFractionReverts", "2.5", "4", 4}),
                         test::CaseName());

TEST_F(OutputTableTest, TheSpreadsheetIntervalAppliesOnlyToOutputAtTimeIntervals)
{
    const auto model = MakeModel(TExcelSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TExcelSettingsPage::ColInterval);
    for (const int type : {OutputOnRecordButton, OutputOnInstrumentSend}) {
        // The field is changed without telling the model, and the same index must still answer
        // correctly. This holds as long as flags, style and text are worked out from the settings
        // at each query.
        Excel(1).OutputType = type;
        EXPECT_FALSE(Editable(cell)) << type;
        EXPECT_EQ(StyleOf(cell), TGridCellStyle::Grey) << type;
        EXPECT_EQ(cell.data().toString(), "1") << "the value still shows";
    }
    // Choosing "Time interval" makes it white and typed into.
    ASSERT_TRUE(
        model->setData(model->IndexOf(1, TExcelSettingsPage::ColOutputType), OutputOnInterval, Qt::EditRole));
    EXPECT_EQ(Excel(1).OutputType, OutputOnInterval);
    EXPECT_TRUE(Editable(cell));
    EXPECT_EQ(StyleOf(cell), TGridCellStyle::Normal);
}

TEST_F(OutputTableTest, AMemoIsCutAtTwoHundredFiftyFiveCharactersAndMayBeEmptied)
{
    const auto model = MakeModel(TExcelSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TExcelSettingsPage::ColMemo);
    // The column publishes its limit, and setData is then expected to apply it too, so a text that
    // does not come through an editor is cut as well.
    EXPECT_EQ(model->Column(TExcelSettingsPage::ColMemo).MaxLength, 255);

    // Two letters make the cut visible: of the 300 characters the first 255 remain, 200 times a
    // and 55 times b. Keeping the tail instead would leave 155 and 100.
    const QString typed = QString(200, u'a') + QString(100, u'b');
    model->setData(cell, typed, Qt::EditRole);
    EXPECT_EQ(Excel(1).Memo, typed.left(255));
    EXPECT_EQ(cell.data().toString(), typed.left(255));

    // Empty text is a real value for a memo and replaces the old one, unlike in the interval cell,
    // where it stores nothing.
    model->setData(cell, QString(), Qt::EditRole);
    EXPECT_EQ(Excel(1).Memo, QString());
}

TEST_F(OutputTableTest, ARangeIsTypedInA1FormAndShownSo)
{
    Excel(1).CellRangeStart = std::make_shared<TVector>(2, 2);
    Excel(1).CellRangeEnd = std::make_shared<TVector>(-1, -1);
    const auto model = MakeModel(TExcelSettingsPage::Definition());
    const QModelIndex start = model->IndexOf(1, TExcelSettingsPage::ColCellRangeStart);
    const QModelIndex end = model->IndexOf(1, TExcelSettingsPage::ColCellRangeEnd);
    EXPECT_EQ(start.data().toString(), "B2");
    EXPECT_EQ(end.data().toString(), QString()) << "an unset position shows nothing";
    // Holding the pointer allows a check that a rejected text leaves the same object in place, and
    // not merely an equal one. The shown text checked afterwards covers a change made inside that
    // object.
    const std::shared_ptr<TVector> before = Excel(1).CellRangeStart;

    EXPECT_TRUE(model->setData(end, QStringLiteral("ab30"), Qt::EditRole));
    // Column AB is 1*26+2 = 28, so ab30 becomes row 30, column 28.
    EXPECT_EQ(*Excel(1).CellRangeEnd, TVector(30, 28));
    EXPECT_EQ(end.data().toString(), "AB30");

    // Digits before letters are no address. setData reports false and the cell goes on showing B2.
    EXPECT_FALSE(model->setData(start, QStringLiteral("30AB"), Qt::EditRole));
    EXPECT_EQ(Excel(1).CellRangeStart, before);
    EXPECT_EQ(start.data().toString(), "B2");
}

TEST_F(OutputTableTest, TheSpreadsheetPageShowsItsFieldsAndHeadings)
{
    TExcelSettings &excel = Excel(1);
    excel.OutputFilePath = QStringLiteral("/data/bench/Messung 3.xlsx");
    excel.OutputSheet = QStringLiteral("Los 1");
    excel.OutputEndSheet = QStringLiteral("Los 9");
    excel.NextMatrix = 3;
    excel.RepeatDirection = 0;
    // A fraction typed into this cell reverts, but one already in the settings is shown as it is:
    // the whole-number rule applies to typing, not to display.
    excel.Interval = 2.5;
    const auto model = MakeModel(TExcelSettingsPage::Definition());
    using P = TExcelSettingsPage;
    // Only the part after the last slash is shown; the folder stays in the settings.
    EXPECT_EQ(model->IndexOf(1, P::ColFileName).data().toString(), "Messung 3.xlsx");
    EXPECT_EQ(model->IndexOf(1, P::ColStartSheet).data().toString(), "Los 1");
    EXPECT_EQ(model->IndexOf(1, P::ColEndSheet).data().toString(), "Los 9");
    EXPECT_EQ(model->IndexOf(1, P::ColOutputType).data().toString(), "RecBtn");
    EXPECT_EQ(model->IndexOf(1, P::ColInterval).data().toString(), Localised("2.5"));
    EXPECT_EQ(model->IndexOf(1, P::ColMatrix).data().toString(), "Row");
    EXPECT_EQ(model->IndexOf(1, P::ColRepeatDirection).data().toString(), "Reverse");
    EXPECT_EQ(model->IndexOf(1, P::ColCellSpacing).data().toString(), "1");
    // Header sections count from 0 while the column constants count from 1, hence the subtraction.
    // The heading ends in a character of three UTF-8 bytes, so it needs fromUtf8, and an ASCII
    // letter in that place would not match.
    EXPECT_EQ(model->headerData(P::ColEndSheet - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8("End Shee\xEF\xBD\x94"));
    EXPECT_FALSE(Editable(model->IndexOf(1, P::ColFileName)));

    // The sheet cells are chosen, never typed: the chooser's name is stored.
    ASSERT_TRUE(model->setData(model->IndexOf(1, P::ColEndSheet), QStringLiteral("Los 2"), Qt::EditRole));
    EXPECT_EQ(excel.OutputEndSheet, "Los 2");
    EXPECT_EQ(excel.OutputSheet, "Los 1");
}

// The CSV interval: a unit, the number typed, what shows and what each unit
// holds afterwards. Both start at 500 ms and 2 minutes.
struct CsvIntervalCase {
    const char *name;
    int unit;
    const char *typed;
    const char *shown;
    // Each unit keeps its own number. An edit changes only that of the chosen unit, so every case
    // also states the untouched one.
    double milliseconds;
    double minutes;
};

void PrintTo(const CsvIntervalCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvIntervalTest : public OutputTableTest, public ::testing::WithParamInterface<CsvIntervalCase> {};

TEST_P(CsvIntervalTest, TakesTheNumberWithinTheLimitsOfItsUnit)
{
    const CsvIntervalCase &c = GetParam();
    TCsvSettings &csv = Csv(1);
    csv.OutputType = OutputOnInterval;
    csv.IntervalUnits = c.unit;
    // Milliseconds come first and minutes second. The two values are not equivalent, so a
    // conversion from one to the other would be noticed.
    csv.Interval = TMeasureIntervel(500, 2);
    const auto model = MakeModel(TCsvSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TCsvSettingsPage::ColInterval);
    const TraceCapture trace;

    model->setData(cell, Localised(c.typed), Qt::EditRole);

    EXPECT_EQ(cell.data().toString(), Localised(c.shown));
    EXPECT_DOUBLE_EQ(csv.Interval.Millisecond, c.milliseconds);
    EXPECT_DOUBLE_EQ(csv.Interval.Minutes, c.minutes);
    // This line is expected for every case, taken or reverted, so its presence does not tell that
    // a text was refused.
    EXPECT_TRUE(trace.Contains("[DBG] SetCsvSettingEdit setting error. col : 3"));
}

using CI = CsvIntervalCase;
constexpr int kMs = TCsvSettingsPage::kMilliseconds;
constexpr int kMin = TCsvSettingsPage::kMinutes;
// Limits are inclusive: 200 to 3600000 for milliseconds and 0.1 to 60 for minutes, both ending at
// one hour. Fractions are allowed in either unit. A revert shows the stored number of the chosen
// unit, 500 or 2.
INSTANTIATE_TEST_SUITE_P(Typed, CsvIntervalTest,
                         ::testing::Values(CI{"TwoHundredMsIsTaken", kMs, "200", "200", 200, 2},
                                           CI{"AnHourOfMsIsTaken", kMs, "3600000", "3600000", 3600000, 2},
                                           CI{"MoreThanAnHourOfMsReverts", kMs, "3600001", "500", 500, 2},
                                           CI{"TooFewMsRevert", kMs, "199.9", "500", 500, 2},
                                           CI{"AFractionOfAMsIsTaken", kMs, "250.5", "250.5", 250.5, 2},
                                           CI{"MinutesPointOneIsTaken", kMin, "0.1", "0.1", 500, 0.1},
                                           CI{"SixtyMinutesIsTaken", kMin, "60", "60", 500, 60},
                                           CI{"MinutesPointZeroFiveRevert", kMin, "0.05", "2", 500, 2},
                                           CI{"SixtyOneMinutesRevert", kMin, "61", "2", 500, 2},
                                           CI{"OneAndAHalfMinutesIsTaken", kMin, "1.5", "1.5", 500, 1.5},
                                           CI{"TheOtherSeparatorReverts", kMin, "1#5", "2", 500, 2},
                                           CI{"AWordReverts", kMin, "half", "2", 500, 2}),
                         test::CaseName());

TEST_F(OutputTableTest, TheCsvIntervalShowsTheNumberOfTheChosenUnitAndIsGreyUnlessTimed)
{
    TCsvSettings &csv = Csv(1);
    csv.Interval = TMeasureIntervel(750, 1.5);
    const auto model = MakeModel(TCsvSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TCsvSettingsPage::ColInterval);
    // No unit or output type has been set here, so the fixture's settings decide: the milliseconds
    // show, and the cell is grey because output is not timed.
    EXPECT_EQ(cell.data().toString(), "750");
    EXPECT_EQ(StyleOf(cell), TGridCellStyle::Grey);
    EXPECT_FALSE(Editable(cell));

    // Only the unit is stored. The cell moves from 750 to 1.5 because it now reads the other
    // number.
    ASSERT_TRUE(model->setData(model->IndexOf(1, TCsvSettingsPage::ColIntervalUnit), kMin, Qt::EditRole));
    EXPECT_EQ(cell.data().toString(), Localised("1.5"));
    EXPECT_DOUBLE_EQ(csv.Interval.Millisecond, 750) << "the unit changes, no number is converted";
    ASSERT_TRUE(
        model->setData(model->IndexOf(1, TCsvSettingsPage::ColOutputType), OutputOnInterval, Qt::EditRole));
    EXPECT_TRUE(Editable(cell));
    EXPECT_EQ(StyleOf(cell), TGridCellStyle::Normal);

    const TraceCapture trace;
    // The unit is minutes by now, so 0 lies below the lower limit of 0.1. The trace is matched
    // letter for letter, which ties this test to the exact wording of the message.
    model->setData(cell, QStringLiteral("0"), Qt::EditRole);
    EXPECT_TRUE(trace.Contains("[DBG] SetCsvSettingEdit setting error. Value is out of ragne : 0"));
}

class KeystrokeIntervalTest : public OutputTableTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(KeystrokeIntervalTest, TakesMinutesFromAPointOneToSixty)
{
    const TypedCase &c = GetParam();
    Other(1).OutputType = OutputOnInterval;
    // This interval is a single number in minutes with no unit beside it, so the case's one stored
    // value is enough.
    Other(1).Interval = 2;
    const auto model = MakeModel(TKeyboardSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TKeyboardSettingsPage::ColInterval);

    model->setData(cell, Localised(c.typed), Qt::EditRole);

    EXPECT_EQ(cell.data().toString(), Localised(c.shown));
    EXPECT_DOUBLE_EQ(Other(1).Interval, c.stored);
}

// The limits match the minutes of the CSV page: 0.1 and 60 are taken, while 0.05 and 60.1 bring
// back the starting 2.
INSTANTIATE_TEST_SUITE_P(Typed, KeystrokeIntervalTest,
                         ::testing::Values(TypedCase{"PointOneIsTaken", "0.1", "0.1", 0.1},
                                           TypedCase{"SixtyIsTaken", "60", "60", 60},
                                           TypedCase{"OneAndAHalfIsTaken", "1.5", "1.5", 1.5},
                                           TypedCase{"PointZeroFiveReverts", "0.05", "2", 2},
                                           TypedCase{"SixtyPointOneReverts", "60.1", "2", 2},
                                           TypedCase{"TheOtherSeparatorReverts", "1#5", "2", 2},
                                           TypedCase{"AWordReverts", "often", "2", 2}),
                         test::CaseName());

TEST_F(OutputTableTest, TheAppNameIsGreyForTheWindowInFrontAndKeptAllTheSame)
{
    Other(1).AppName = QStringLiteral("Protokoll - Editor");
    Other(1).OutputAddress = TKeyboardSettingsPage::kDirect;
    // The second device is given the other destination, so both styles are seen side by side and
    // each row must follow its own setting.
    Other(2).OutputAddress = TKeyboardSettingsPage::kDesignatedApp;
    const auto model = MakeModel(TKeyboardSettingsPage::Definition());
    const QModelIndex first = model->IndexOf(1, TKeyboardSettingsPage::ColAppName);
    EXPECT_EQ(StyleOf(first), TGridCellStyle::Grey);
    EXPECT_EQ(first.data().toString(), "Protokoll - Editor");
    // Style and edit flag are separate matters: this column takes its colour from the destination,
    // whereas in the interval cells grey and not editable go together.
    EXPECT_FALSE(Editable(first)) << "set with the button, never typed";
    EXPECT_EQ(StyleOf(model->IndexOf(2, TKeyboardSettingsPage::ColAppName)), TGridCellStyle::White);

    ASSERT_TRUE(model->setData(model->IndexOf(1, TKeyboardSettingsPage::ColOutputAddress),
                               TKeyboardSettingsPage::kDesignatedApp, Qt::EditRole));
    EXPECT_EQ(StyleOf(first), TGridCellStyle::White);
    ASSERT_TRUE(model->setData(model->IndexOf(1, TKeyboardSettingsPage::ColOutputAddress),
                               TKeyboardSettingsPage::kDirect, Qt::EditRole));
    // Switching to the designated application and back must not clear the name, so the user finds
    // it again on the next switch.
    EXPECT_EQ(Other(1).AppName, "Protokoll - Editor");
}

TEST_F(OutputTableTest, TheKeystrokeChecksAndChoosersStoreTheirOwnFields)
{
    const auto model = MakeModel(TKeyboardSettingsPage::Definition());
    using P = TKeyboardSettingsPage;
    // A click inverts the stored flag. The checks after it rely on all three flags being set at
    // the start; Date is not clicked and shows that a click leaves its neighbours alone.
    EXPECT_TRUE(model->Click(model->IndexOf(1, P::ColExcel)));
    EXPECT_TRUE(model->Click(model->IndexOf(1, P::ColUnits)));
    EXPECT_FALSE(Other(1).Excel);
    EXPECT_TRUE(Other(1).Date);
    EXPECT_FALSE(Other(1).Units);
    EXPECT_TRUE(model->Click(model->IndexOf(1, P::ColExcel)));
    EXPECT_TRUE(Other(1).Excel) << "a second click returns it";

    // The chooser hands over the number, which is stored as it is, and the cell translates it to
    // its word. The second device stays at 0.
    ASSERT_TRUE(model->setData(model->IndexOf(1, P::ColDirection), 4, Qt::EditRole));
    EXPECT_EQ(Other(1).Direction, 4);
    EXPECT_EQ(model->IndexOf(1, P::ColDirection).data().toString(), "RIGHT");
    EXPECT_EQ(Other(2).Direction, 0);
}

} // namespace
} // namespace davro
