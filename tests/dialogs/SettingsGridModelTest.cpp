// The settings grid model over a working copy, with the tolerance and sound
// pages' column tables: what each cell shows, how a typed text is committed
// or reverted, the check cells, the no-device and the 99-device grid, and the
// value lists and number rules the pages share. Numbers are typed in the
// locale the test runs in (the cases are written with "." and localised).

#include "dialogs/SettingsGridModel.h"
#include "dialogs/SettingsNumbers.h"
#include "dialogs/SettingsValueLists.h"
#include "dialogs/SoundSettingsPage.h"
#include "dialogs/ToleranceSettingsPage.h"
#include "model/AppSettings.h"

#include "CaseName.h"
#include "GridModelFixture.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

namespace davro {
namespace {

using test::Localised;
using test::TraceCapture;

using GridModelTest = test::GridModelFixture;

// ---------------------------------------------------------------------------
// Tolerance page

struct ToleranceCase {
    // Printed for a failing case by PrintTo. The literals are kept to letters and digits, which
    // googletest accepts in a test name.
    const char *name;
    int col;
    const char *typed;
    const char *shown; // the cell afterwards, "." localised
    // The four numbers describe all the limits and values of the device after the commit, so a
    // case also fails when a text typed into one column changes another one.
    double upper;      // stored afterwards
    double baseline;
    double lower;
    double preset;
};

// googletest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as ToleranceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ToleranceCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already brings in ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would add a second Test base.
class ToleranceCommitTest : public GridModelTest, public ::testing::WithParamInterface<ToleranceCase> {};

// The device starts with LLS -0.05, ULS 0.05, nominal 0, preset 0.
TEST_P(ToleranceCommitTest, StoresOrRevertsTheTypedText)
{
    const ToleranceCase &c = GetParam();
    TToleranceSettings &tol = *Device(1).Measurement->Tol;
    // Set before the model is built, so whatever it reads at the start is the narrow pair. Nominal
    // and preset are left alone: the cases count on the device having 0 for both.
    tol.UpperLimit = 0.05;
    tol.LowerLimit = -0.05;
    const auto model = MakeModel(TToleranceSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, c.col);

    // The result of setData is not looked at; accepted or reverted is judged by the cell text and
    // the stored numbers. Typing "-0.060" as the upper limit is below the -0.05 of the lower one,
    // so 0.05 stays stored and the cell goes back to "0.050".
    model->setData(cell, Localised(c.typed), Qt::EditRole);

    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), Localised(c.shown));
    EXPECT_DOUBLE_EQ(tol.UpperLimit, c.upper);
    EXPECT_DOUBLE_EQ(tol.BaselineValue, c.baseline);
    EXPECT_DOUBLE_EQ(tol.LowerLimit, c.lower);
    EXPECT_DOUBLE_EQ(tol.PresetValue, c.preset);
    // The second device still has its starting limits of 1 and -1, which shows that a commit in
    // row 1 does not reach row 2.
    const TToleranceSettings &other = *Device(2).Measurement->Tol;
    EXPECT_DOUBLE_EQ(other.UpperLimit, 1.0);
    EXPECT_DOUBLE_EQ(other.LowerLimit, -1.0);
}

using TP = TToleranceSettingsPage;
// The cases stand on both sides of each rule. The upper limit must be strictly above the lower
// one: -0.05 against -0.05 reverts, -0.049 is stored. The bounds of -1000 and 1000 are themselves
// allowed, 1000.001 is not. Nominal and preset are not held between the limits: -1000 and 1000 are
// stored although the limits are -0.05 and 0.05. An empty text is the exception to the revert: the
// cell stays empty while 0.05 stays stored.
INSTANTIATE_TEST_SUITE_P(
    Cells, ToleranceCommitTest,
    ::testing::Values(
        ToleranceCase{"UlsBelowTheLowerLimitReverts", TP::ColUpperLimit, "-0.060", "0.050", 0.05, 0, -0.05,
                      0},
        ToleranceCase{"UlsEqualToTheLowerLimitReverts", TP::ColUpperLimit, "-0.05", "0.050", 0.05, 0, -0.05,
                      0},
        ToleranceCase{"UlsAboveTheLowerLimitIsStored", TP::ColUpperLimit, "-0.049", "-0.049", -0.049, 0,
                      -0.05, 0},
        ToleranceCase{"UlsAtTheBoundIsStored", TP::ColUpperLimit, "1000", "1000.000", 1000, 0, -0.05, 0},
        ToleranceCase{"UlsBeyondTheBoundReverts", TP::ColUpperLimit, "1000.001", "0.050", 0.05, 0, -0.05, 0},
        ToleranceCase{"LlsEqualToTheUpperLimitReverts", TP::ColLowerLimit, "0.050", "-0.050", 0.05, 0, -0.05,
                      0},
        ToleranceCase{"LlsBelowTheUpperLimitIsStored", TP::ColLowerLimit, "0.049", "0.049", 0.05, 0, 0.049,
                      0},
        ToleranceCase{"LlsAtTheLowerBoundIsStored", TP::ColLowerLimit, "-1000", "-1000.000", 0.05, 0, -1000,
                      0},
        ToleranceCase{"LlsBeyondTheLowerBoundReverts", TP::ColLowerLimit, "-1000.001", "-0.050", 0.05, 0,
                      -0.05, 0},
        ToleranceCase{"NominalAtTheLowerBoundIsStored", TP::ColBaselineValue, "-1000", "-1000.000", 0.05,
                      -1000, -0.05, 0},
        ToleranceCase{"NominalIsShownWithThreeDecimals", TP::ColBaselineValue, "1.5", "1.500", 0.05, 1.5,
                      -0.05, 0},
        ToleranceCase{"PresetBeyondTheBoundReverts", TP::ColPresetValue, "1000.5", "0.000", 0.05, 0, -0.05,
                      0},
        ToleranceCase{"PresetAtTheUpperBoundIsStored", TP::ColPresetValue, "1000", "1000.000", 0.05, 0, -0.05,
                      1000},
        ToleranceCase{"AWordReverts", TP::ColPresetValue, "abc", "0.000", 0.05, 0, -0.05, 0},
        ToleranceCase{"TheOtherSeparatorReverts", TP::ColBaselineValue, "0#5", "0.000", 0.05, 0, -0.05, 0},
        ToleranceCase{"AGroupSeparatorReverts", TP::ColBaselineValue, "1#000", "0.000", 0.05, 0, -0.05, 0},
        ToleranceCase{"AnEmptyTextStoresNothingAndStaysEmpty", TP::ColUpperLimit, "", "", 0.05, 0, -0.05, 0}),
    test::CaseName());

TEST_F(GridModelTest, ToleranceCellsShowThreeDecimalsInTheUsersFormat)
{
    TToleranceSettings &tol = *Device(1).Measurement->Tol;
    tol.UpperLimit = 0.05;
    tol.LowerLimit = -0.0001; // rounds to zero: shown without a sign
    // A fourth decimal is needed to see rounding rather than cutting: -12.3456 becomes -12.346,
    // where cutting would give -12.345.
    tol.BaselineValue = -12.3456;
    const auto model = MakeModel(TToleranceSettingsPage::Definition());
    EXPECT_EQ(model->IndexOf(1, TP::ColUpperLimit).data().toString(), Localised("0.050"));
    EXPECT_EQ(model->IndexOf(1, TP::ColLowerLimit).data().toString(), Localised("0.000"));
    EXPECT_EQ(model->IndexOf(1, TP::ColBaselineValue).data().toString(), Localised("-12.346"));
    EXPECT_EQ(model->IndexOf(1, TP::ColPresetValue).data().toString(), Localised("0.000"));
    // A check cell has no display text; its state is read through Qt::CheckStateRole instead.
    EXPECT_EQ(model->IndexOf(1, TP::ColEnable).data().toString(), QString());
    // Header sections count from 0 while the grid's columns count from 1, so section 4 is the
    // heading of grid column 5, the preset.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Enable");
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Preset");
}

TEST_F(GridModelTest, ARevertIsSilentButTraced)
{
    const auto model = MakeModel(TToleranceSettingsPage::Definition());
    // Opened after the model is built, so that the lines looked for below come from the three
    // commits and not from the first fill.
    const TraceCapture trace;
    model->setData(model->IndexOf(1, TP::ColUpperLimit), Localised("1000.001"), Qt::EditRole);
    // 5 lies inside the -1000 to 1000 range, so it is refused for its order against the upper
    // limit. The three commits thus take three different ways to a revert: out of range, wrong
    // order, not a number.
    model->setData(model->IndexOf(1, TP::ColLowerLimit), Localised("5"), Qt::EditRole);
    model->setData(model->IndexOf(1, TP::ColPresetValue), QStringLiteral("x"), Qt::EditRole);
    // The refused value is traced in the user's number format, hence the localised tail; the limit
    // is written without decimals.
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] IsCheackValue : over max value. max: 1000 val:")
                               + Localised("1000.001")));
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] SetTolSettingEdit setting error.  Low <  ")));
    EXPECT_TRUE(trace.Contains(
        QStringLiteral("[DBG] SetTolSettingEdit setting error. TryStrToFloat = false. value : x")));
    // The column in the trace is the grid's own number, counted from 1, and not the header
    // section.
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] SetTolSettingEdit col : 5")));
}

TEST_F(GridModelTest, TheEnableCellFlipsOnEachClick)
{
    const auto model = MakeModel(TToleranceSettingsPage::Definition());
    const QModelIndex enable = model->IndexOf(2, TP::ColEnable);
    // The flips below are judged against this starting state, so the test stops here if the flag
    // is not on.
    ASSERT_TRUE(Device(2).Measurement->Tol->Enable);
    EXPECT_EQ(enable.data(Qt::CheckStateRole).toInt(), Qt::Checked);

    EXPECT_TRUE(model->Click(enable));
    EXPECT_FALSE(Device(2).Measurement->Tol->Enable);
    EXPECT_EQ(enable.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The same column in the other row has to keep its value; a click may change just the device
    // of its own row.
    EXPECT_TRUE(Device(1).Measurement->Tol->Enable);

    // The second click shows that the cell toggles. A handler that could only clear the flag would
    // pass the first half of the test.
    EXPECT_TRUE(model->Click(enable));
    EXPECT_TRUE(Device(2).Measurement->Tol->Enable);
    // A check cell is never typed into; a number cell is not clicked.
    EXPECT_FALSE(model->flags(enable) & Qt::ItemIsEditable);
    // Click and typing exclude each other: the number cell is editable but refuses the click by
    // returning false, the check cell takes the click but is not editable.
    EXPECT_TRUE(model->flags(model->IndexOf(2, TP::ColUpperLimit)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->Click(model->IndexOf(2, TP::ColUpperLimit)));
}

// ---------------------------------------------------------------------------
// Sound page

struct SoundCase {
    const char *name;
    const char *typed;
    // For an accepted text this is the typed text itself, "5.50" included; for a refused one it is
    // the stored 5 as the grid writes it.
    const char *shown;
    double stored;
};

void PrintTo(const SoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class SoundIntervalTest : public GridModelTest, public ::testing::WithParamInterface<SoundCase> {};

// The device starts with a read-out every 5 minutes.
TEST_P(SoundIntervalTest, KeepsAnAcceptedTextAsTypedAndRevertsTheRest)
{
    const SoundCase &c = GetParam();
    // Chosen to differ from every accepted value in the cases. Starting from 0.1, the case for the
    // lower end would pass even if nothing were stored.
    Device(1).Measurement->Sound->VoiceInterval = 5;
    const auto model = MakeModel(TSoundSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TSoundSettingsPage::ColVoiceInterval);

    model->setData(cell, Localised(c.typed), Qt::EditRole);

    EXPECT_EQ(cell.data().toString(), Localised(c.shown));
    EXPECT_DOUBLE_EQ(Device(1).Measurement->Sound->VoiceInterval, c.stored);
}

// Both ends of the range from 0.1 to 60 are accepted, and 0.09 and 60.5 fall just outside. Unlike
// the tolerance cells, an accepted text is not rewritten: "5.50" stays on the screen while 5.5 is
// stored.
INSTANTIATE_TEST_SUITE_P(Intervals, SoundIntervalTest,
                         ::testing::Values(SoundCase{"LowerEndAccepted", "0.1", "0.1", 0.1},
                                           SoundCase{"UpperEndAccepted", "60", "60", 60},
                                           SoundCase{"TrailingZeroKept", "5.50", "5.50", 5.5},
                                           SoundCase{"BelowTheRangeReverted", "0.09", "5", 5},
                                           SoundCase{"AboveTheRangeReverted", "60.5", "5", 5},
                                           SoundCase{"AWordReverted", "often", "5", 5},
                                           SoundCase{"ThePointInACommaLocaleOrTheReverse", "1#5", "5", 5}),
                         test::CaseName());

TEST_F(GridModelTest, AnAcceptedIntervalIsShownInTheGeneralFormatAfterTheNextFill)
{
    const auto model = MakeModel(TSoundSettingsPage::Definition());
    const QModelIndex cell = model->IndexOf(1, TSoundSettingsPage::ColVoiceInterval);
    model->setData(cell, Localised("5.50"), Qt::EditRole);
    ASSERT_EQ(cell.data().toString(), Localised("5.50"));
    // The text kept as typed lasts until this call. From then on the cell is written from the
    // stored 5.5, so the trailing zero goes.
    model->Refill();
    // The index is fetched again because a QModelIndex is not meant to be kept across a change of
    // its model.
    EXPECT_EQ(model->IndexOf(1, TSoundSettingsPage::ColVoiceInterval).data().toString(), Localised("5.5"));
    EXPECT_EQ(model->IndexOf(2, TSoundSettingsPage::ColVoiceInterval).data().toString(), Localised("0.1"));
}

TEST_F(GridModelTest, EachSoundCheckStoresItsOwnFlag)
{
    const auto model = MakeModel(TSoundSettingsPage::Definition());
    using TS = TSoundSettingsPage;
    // All flags start on, so one click each must leave the four of them off. If one column were
    // tied to its neighbour's flag, that flag would flip twice and end up on again, and its own
    // would not flip at all.
    for (const int col : {TS::ColTolerance, TS::ColReceive, TS::ColRecordOK, TS::ColVoice})
        model->Click(model->IndexOf(1, col));
    // A single click on the second device checks the reverse: one flag goes off and the other
    // three stay on.
    model->Click(model->IndexOf(2, TS::ColReceive));
    const TSoundSettings &first = *Device(1).Measurement->Sound;
    const TSoundSettings &second = *Device(2).Measurement->Sound;
    EXPECT_FALSE(first.Tolerance || first.Receive || first.RecordOK || first.Voice);
    EXPECT_TRUE(second.Tolerance && second.RecordOK && second.Voice);
    EXPECT_FALSE(second.Receive);
}

// ---------------------------------------------------------------------------
// Rows

TEST_F(GridModelTest, WithNoDeviceTheGridHasOneEmptyRowThatCannotBeEdited)
{
    // Replaced before MakeModel, so that the model is built over settings without a device.
    m_settings = std::make_shared<TAppSettings>();
    // Here the trace is opened ahead of the model, since the line about the missing device is
    // written while the model is made.
    const TraceCapture trace;
    const auto model = MakeModel(TToleranceSettingsPage::Definition());
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] TolStringGridDrawCell : device no entry. ")));
    // The empty grid still has one row, so rowCount() does not tell the number of devices;
    // HasDevices() and a null DeviceAt() do.
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_FALSE(model->HasDevices());
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QString());
    // Starts at 1 because column 0 of the grid's coordinates is the device name, which the
    // vertical header shows.
    for (int col = 1; col < model->GridColumnCount(); ++col) {
        const QModelIndex cell = model->IndexOf(1, col);
        EXPECT_FALSE(model->flags(cell) & Qt::ItemIsEditable) << "column " << col;
        // An invalid QVariant is expected, not an empty string or an unchecked state: with no
        // check state there is no box to paint.
        EXPECT_FALSE(cell.data().isValid());
        EXPECT_FALSE(cell.data(Qt::CheckStateRole).isValid());
        EXPECT_FALSE(model->setData(cell, QStringLiteral("1"), Qt::EditRole));
        EXPECT_FALSE(model->Click(cell));
    }
    EXPECT_EQ(model->DeviceAt(1), nullptr);
}

TEST_F(GridModelTest, NinetyNineDevicesGiveNinetyNineDataRowsNamedByIdAndName)
{
    m_settings = SettingsWithDevices(99);
    const auto model = MakeModel(TSoundSettingsPage::Definition());
    ASSERT_EQ(model->rowCount(), 99);
    // The devices of the fixture share one name, so the id in front of it is what tells the rows
    // apart.
    const QString name = m_settings->Devices().front()->Name;
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("1 ") + name);
    EXPECT_EQ(model->headerData(98, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("99 ") + name);
    // DeviceAt counts rows from 1 and the header sections from 0: section 98 and row 99 are the
    // same device. Rows 0 and 100, just outside, give null.
    EXPECT_EQ(model->DeviceAt(99)->DeviceId, 99);
    EXPECT_EQ(model->DeviceAt(100), nullptr);
    EXPECT_EQ(model->DeviceAt(0), nullptr);
}

TEST_F(GridModelTest, ARefillFollowsTheDeviceListAndDropsTextsKeptAsTyped)
{
    const auto model = MakeModel(TSoundSettingsPage::Definition());
    // Leaves a text kept as typed on row 2, whose device moves up to row 1 once the first one is
    // deleted.
    model->setData(model->IndexOf(2, TSoundSettingsPage::ColVoiceInterval), Localised("2.0"), Qt::EditRole);
    m_settings->DeleteDeviceInfo(1);
    model->Refill();
    // One row is also what an empty grid has, so the heading starting with "2 " is needed to prove
    // that the second device is the one left.
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_TRUE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString().startsWith(u"2 "));
    // "2" and not "2.0": the kept text did not move along with its device. There is no separator
    // in it, so it needs no localising.
    EXPECT_EQ(model->IndexOf(1, TSoundSettingsPage::ColVoiceInterval).data().toString(), QStringLiteral("2"));
}

TEST_F(GridModelTest, TheRememberedRowIsTheHighlightedName)
{
    const auto model = MakeModel(TSoundSettingsPage::Definition());
    // Takes a grid row, so 2 lights up header section 1.
    model->SetHighlightedRow(2);
    EXPECT_FALSE(model->headerData(0, Qt::Vertical, TSettingsGridModel::HighlightRole).toBool());
    EXPECT_TRUE(model->headerData(1, Qt::Vertical, TSettingsGridModel::HighlightRole).toBool());
    // A row that does not exist clears the highlight instead of leaving the old one in place.
    model->SetHighlightedRow(7); // no such row
    EXPECT_FALSE(model->headerData(1, Qt::Vertical, TSettingsGridModel::HighlightRole).toBool());
}

// ---------------------------------------------------------------------------
// Chooser columns keep codes

TEST_F(GridModelTest, AChooserStoresOnlyACodeItOffers)
{
    TGridColumn record;
    record.Heading = QStringLiteral("Record Form");
    record.Kind = TGridColumnKind::Chooser;
    // A pointer to a member, not to a list: the column table can be written without any lists, and
    // the model looks the member up in the m_lists it is given.
    record.List = &TSettingsValueLists::RecordFileTypeDict;
    record.Key = [](const TDeviceInfo &d) { return d.Measurement->Device->RecordFileType; };
    record.SetKey = [](TDeviceInfo &d, int key) { d.Measurement->Device->RecordFileType = key; };
    record.UnknownTrace =
        QStringLiteral("[DBG] DeviceRecordFileTypeComboBoxChange setting error. unknown value : ");
    // The braces copy the column into the model's table, so record.UnknownTrace can still be read
    // further down.
    TSettingsGridModel model(m_settings, {record}, m_lists, TFloatSetting::GetUserFormat(), QString());
    const QModelIndex cell = model.IndexOf(1, 1);
    EXPECT_EQ(cell.data().toString(), "CSV");
    // The two roles differ on purpose: the display role gives the text, the edit role the stored
    // code that a chooser needs to find its entry.
    EXPECT_EQ(cell.data(Qt::EditRole).toInt(), RecordToCsv);
    ASSERT_EQ(model.Choices(cell).size(), 3u);

    // Moves the device off its starting code first. When 7 is refused afterwards, keeping the old
    // code can then be told apart from falling back to CSV.
    EXPECT_TRUE(model.setData(cell, RecordToKeystrokes, Qt::EditRole));
    EXPECT_EQ(Device(1).Measurement->Device->RecordFileType, RecordToKeystrokes);
    EXPECT_EQ(cell.data().toString(), "Keyboard");

    const TraceCapture trace;
    EXPECT_FALSE(model.setData(cell, 7, Qt::EditRole));
    EXPECT_EQ(Device(1).Measurement->Device->RecordFileType, RecordToKeystrokes);
    EXPECT_TRUE(trace.Contains(record.UnknownTrace + QStringLiteral("7")));
}

// ---------------------------------------------------------------------------
// Value lists and number rules

TEST(SettingsValueLists, ResolutionsFollowTheDecimalSeparatorAndUnitsAreFixed)
{
    // The separator is passed in rather than taken from the locale, so both spellings are checked
    // on whatever machine the test runs.
    const TSettingsValueLists point = TSettingsValueLists::Create(u'.');
    const TSettingsValueLists comma = TSettingsValueLists::Create(u',');
    EXPECT_EQ(point.ResolutionTypeDict.Text(0), "0.0001");
    EXPECT_EQ(comma.ResolutionTypeDict.Text(0), "0,0001");
    EXPECT_EQ(comma.ResolutionTypeDict.Text(3), "0,1");
    EXPECT_EQ(comma.UnitTypeDict.Text(0), "mm/M");
    EXPECT_EQ(comma.UnitTypeDict.Text(2), "mm");
    EXPECT_EQ(point.OutPutNextCellDict.Text(3), "Row");
    EXPECT_EQ(point.OutPutNextCellDict.Text(1), "Col");
    EXPECT_EQ(point.DeviceModeDict.Text(4), "BUTTON");
}

TEST(SettingsValueLists, AMissingKeyShowsAnEmptyTextWithATrace)
{
    const TSettingsValueLists lists = TSettingsValueLists::Create(u'.');
    const TraceCapture trace;
    // Two empty texts with different meanings: 5 is listed with an empty text and leaves no trace,
    // 9 is not listed and does. The check for an empty trace has to come before the second lookup
    // adds its line.
    EXPECT_EQ(ConvertIntToStringForDisplay(lists.DeviceModeDict, 5), QString());
    EXPECT_TRUE(trace.Lines().isEmpty()); // 5 is the listed "not set" mode
    EXPECT_EQ(ConvertIntToStringForDisplay(lists.UnitTypeDict, 9), QString());
    EXPECT_TRUE(trace.Contains(
        QStringLiteral("[DBG] ConvertIntToStringForDisplay : Convert error. settingData : 9")));
}

TEST(SettingsNumbers, RangeChecksIncludeBothEndsAndTraceTheLimit)
{
    const TNumberFormat format = TFloatSetting::GetUserFormat();
    const TraceCapture trace;
    // The order is value, maximum, minimum.
    EXPECT_TRUE(IsCheackValue(60, 60, 1));
    EXPECT_TRUE(IsCheackValue(1, 60, 1));
    EXPECT_FALSE(IsCheackValue(61, 60, 1));
    EXPECT_FALSE(IsCheackValue(0, 60, 1));
    // The overload for doubles also takes the number format, because it writes the value and the
    // limit into the trace as the user would.
    EXPECT_TRUE(IsCheackValue(0.1, 60.0, 0.1, format));
    EXPECT_FALSE(IsCheackValue(0.09, 60.0, 0.1, format));
    // Every ordered comparison with NaN is false, so a check that merely asks "above the maximum?"
    // and "below the minimum?" would let it pass. It has to be refused.
    EXPECT_FALSE(IsCheackValue(std::nan(""), 60.0, 0.1, format));
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] IsCheackValue : over max value. max: 60 val:61")));
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] IsCheackValue : lower min value. : 1 val:0")));
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] IsCheackValue : lower min value. : ") + Localised("0.1")
                               + QStringLiteral(" val:") + Localised("0.09")));
}

struct IntegerCase {
    const char *name;
    const char *text;
    // Empty for a refused text, which leaves 0 free as an ordinary value.
    std::optional<int> value;
};

class GridIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(GridIntegerTest, ReadsWholeDecimalNumbersOnly)
{
    EXPECT_EQ(ParseGridInteger(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Blanks around the number and a leading sign are allowed: " -7 " gives -7. A fraction, a hex
// prefix or a sign without digits is refused as a whole, not read up to the first odd character.
// 99999999999 is above the largest 32-bit int, 2147483647, and gives no value instead of a wrapped
// one.
INSTANTIATE_TEST_SUITE_P(
    Texts, GridIntegerTest,
    ::testing::Values(IntegerCase{"Plain", "3600", 3600}, IntegerCase{"SignedWithBlanks", " -7 ", -7},
                      IntegerCase{"Plus", "+4", 4}, IntegerCase{"Decimal", "1.5", std::nullopt},
                      IntegerCase{"Empty", "", std::nullopt}, IntegerCase{"SignOnly", "-", std::nullopt},
                      IntegerCase{"Hex", "0x10", std::nullopt},
                      IntegerCase{"BeyondInt", "99999999999", std::nullopt}),
    test::CaseName());

} // namespace
} // namespace davro
