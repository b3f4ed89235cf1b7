// The rows of the multi-range dialog: filled from a device's blocks, typed
// into, deleted and picked into, and written back on OK (the blocks, and
// the main range and tolerance from the first row). Numbers are typed in
// the locale the test runs in (written with "." and localised).

#include "dialogs/MultipleGridModel.h"
#include "model/AppSettings.h"

#include "CaseName.h"
#include "GridModelFixture.h"
#include "QtPrinters.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace davro {
namespace {

using test::TraceCapture;
using M = TMultipleGridModel;

// Drives the row model of the multi-range dialog without a window: Fill takes a device's block
// list in, Commit, setData, DeleteLine and PlaceAreas change the rows, and WriteTo puts them back
// on the device. The fixture gives the device a main range and tolerance that differ from those of
// the blocks, so an unwanted write shows up. Tests that type into cells call SetEditable after
// Fill. Grid rows and columns count from 1, while the QModelIndex behind them counts from 0, hence
// the "- 1" where an index is built.
constexpr int kCaliperProductId = 5;

using test::Localised;

// The numbers come in the column order of the grid, with the baseline between the two limits. A
// TVector is row first, then column: {2, 28} is AB2, because 28 = 26 + 2.
std::shared_ptr<TMultipleSettings> Block(TVector start, TVector end, double upper, double baseline,
                                         double lower, double preset)
{
    // A new TMultipleSettings must already own both range vectors, since the values are assigned
    // through the pointers.
    auto block = std::make_shared<TMultipleSettings>();
    *block->CellRangeStart = start;
    *block->CellRangeEnd = end;
    block->UpperLimit = upper;
    block->BaselineValue = baseline;
    block->LowerLimit = lower;
    block->PresetValue = preset;
    return block;
}

// The device owns the block list and the model gets a raw pointer to it. Members are destroyed in
// reverse order, so the model goes before the device and the settings it was filled from.
class MultipleRowsTest : public ::testing::Test {
protected:
    MultipleRowsTest()
    {
        const ProductInfoPtr product = m_settings.ProductInfoList->GetProductInfo(kCaliperProductId);
        m_device = m_settings.CreateDeviceInfo(*product);
        TExcelSettings &excel = Excel();
        // Row first: (4, 4) to (9, 4) is D4:D9, which none of the blocks in these tests uses.
        excel.CellRangeStart = std::make_shared<TVector>(4, 4);
        excel.CellRangeEnd = std::make_shared<TVector>(9, 4);
        TToleranceSettings &tol = *m_device->Measurement->Tol;
        tol.UpperLimit = 0.2;
        tol.BaselineValue = 0.1;
        tol.LowerLimit = -0.2;
        tol.PresetValue = 0.05;
    }

    // The constness of the fixture ends at the shared pointer, so this const method hands out
    // settings that can be changed. GiveThreeBlocks relies on that.
    TExcelSettings &Excel() const { return *m_device->OutPut->Excel; }
    const TToleranceSettings &Tol() const { return *m_device->Measurement->Tol; }

    // Assigns new content to the existing list and keeps the list object, so a test can compare
    // its pointer before and after WriteTo. The third block has two-letter columns and a baseline
    // of -1000 below its lower limit of -999.5: filling and writing back take a stored baseline as
    // it is.
    void GiveThreeBlocks() const
    {
        *Excel().MultipleInfo = {Block({1, 1}, {10, 1}, 0.5, 0.25, -0.5, 0.125),
                                 Block({1, 3}, {10, 3}, 2, 1, 0, 0.5),
                                 Block({2, 28}, {30, 52}, 1000, -1000, -999.5, 3)};
    }

    // The device count matters when the list is empty: three devices then give three blank rows,
    // and zero devices still give one. Three blocks with one device give three rows and a blank
    // one.
    void Fill(int deviceCount = 1) { m_model.Fill(Excel().MultipleInfo.get(), deviceCount); }

    // Takes a row number counted from 1 and returns its six texts in column order, ready to
    // compare with Expected.
    QStringList Row(int gridRow) const
    {
        QStringList texts;
        for (int col = M::ColStartCell; col <= M::ColPresetValue; ++col)
            texts.append(m_model.Text(gridRow, col));
        return texts;
    }

    // Cell addresses are the same in any locale and stay as written. The four numbers pass through
    // Localised, so "0.500" also matches where the decimal separator is a comma.
    static QStringList Expected(const char *start, const char *end, const char *upper, const char *baseline,
                                const char *lower, const char *preset)
    {
        return {QString::fromLatin1(start), QString::fromLatin1(end), Localised(upper),
                Localised(baseline),        Localised(lower),         Localised(preset)};
    }

    TAppSettings m_settings;
    TDeviceInfoPtr m_device;
    TMultipleGridModel m_model{TFloatSetting::GetUserFormat()};
};

// The third block is checked in full because it has the largest numbers and the two-letter
// columns: 28 reads AB, and 52 = 26 + 26 reads AZ, the last column before BA.
TEST_F(MultipleRowsTest, ThreeBlocksGiveThreeRowsAndTheBlankRowAndComeBackUnchanged)
{
    GiveThreeBlocks();
    Fill();
    m_model.SetEditable(true);
    ASSERT_EQ(m_model.DataRowCount(), 4) << "five grid rows with the header";
    EXPECT_EQ(Row(1), Expected("A1", "A10", "0.500", "0.250", "-0.500", "0.125"));
    EXPECT_EQ(Row(3), Expected("AB2", "AZ30", "1000.000", "-1000.000", "-999.500", "3.000"));
    EXPECT_TRUE(m_model.IsBlank(4));

    // This second owner keeps the old list alive, so a new list could not turn up at the same
    // address and pass the comparison below.
    const std::shared_ptr<TMultipleSettingsList> list = Excel().MultipleInfo;
    EXPECT_TRUE(m_model.WriteTo(*m_device));

    EXPECT_EQ(Excel().MultipleInfo, list) << "the device's own list is refilled";
    ASSERT_EQ(list->size(), 3u);
    const TMultipleSettings &third = *(*list)[2];
    EXPECT_EQ(*third.CellRangeStart, TVector(2, 28));
    EXPECT_EQ(*third.CellRangeEnd, TVector(30, 52));
    EXPECT_DOUBLE_EQ(third.UpperLimit, 1000);
    EXPECT_DOUBLE_EQ(third.BaselineValue, -1000);
    EXPECT_DOUBLE_EQ(third.LowerLimit, -999.5);
    EXPECT_DOUBLE_EQ(third.PresetValue, 3);
    EXPECT_EQ(*(*list)[1]->CellRangeStart, TVector(1, 3));
    // The first row is also the main range and tolerance.
    EXPECT_EQ(*Excel().CellRangeStart, TVector(1, 1));
    EXPECT_EQ(*Excel().CellRangeEnd, TVector(10, 1));
    EXPECT_DOUBLE_EQ(Tol().UpperLimit, 0.5);
    EXPECT_DOUBLE_EQ(Tol().BaselineValue, 0.25);
    EXPECT_DOUBLE_EQ(Tol().LowerLimit, -0.5);
    EXPECT_DOUBLE_EQ(Tol().PresetValue, 0.125);
}

// The same model is filled twice. Rows left from the first pass would make the second count 4
// instead of 3, so the loop also shows that Fill starts afresh.
TEST_F(MultipleRowsTest, WithNoRangesOkChangesNothing)
{
    for (const int devices : {1, 3}) {
        Fill(devices);
        EXPECT_EQ(m_model.DataRowCount(), devices) << "a blank row per device";
        EXPECT_FALSE(m_model.WriteTo(*m_device));
        EXPECT_TRUE(Excel().MultipleInfo->empty()) << "no default blocks from empty rows";
        EXPECT_EQ(*Excel().CellRangeStart, TVector(4, 4));
        EXPECT_EQ(*Excel().CellRangeEnd, TVector(9, 4));
        EXPECT_DOUBLE_EQ(Tol().UpperLimit, 0.2);
        EXPECT_DOUBLE_EQ(Tol().LowerLimit, -0.2);
    }
}

TEST_F(MultipleRowsTest, DeletingTheBlankRowRemovesNothingAndDeletingRangesRemovesThem)
{
    GiveThreeBlocks();
    Fill();
    // Row 4 is the blank row after the three ranges. DeleteLine needs no SetEditable here, unlike
    // Commit.
    m_model.DeleteLine(4);
    ASSERT_EQ(m_model.DataRowCount(), 4);
    EXPECT_EQ(m_model.Text(3, M::ColStartCell), "AB2") << "the last range stays";

    // Taking out the middle range moves AB2 from row 3 to row 2 and the blank row from 4 to 3.
    m_model.DeleteLine(2);
    ASSERT_EQ(m_model.DataRowCount(), 3);
    EXPECT_EQ(m_model.Text(2, M::ColStartCell), "AB2");
    EXPECT_TRUE(m_model.IsBlank(3));
    EXPECT_TRUE(m_model.WriteTo(*m_device));
    ASSERT_EQ(Excel().MultipleInfo->size(), 2u);
    EXPECT_EQ(*(*Excel().MultipleInfo)[1]->CellRangeStart, TVector(2, 28));

    // Every range deleted: the rows, none, replace the blocks; the main
    // range and tolerance stay as the first row left them.
    m_model.DeleteLine(1);
    // The second range moved up when the first was deleted, so the same row number removes it.
    m_model.DeleteLine(1);
    ASSERT_EQ(m_model.DataRowCount(), 1);
    m_model.DeleteLine(1);
    EXPECT_EQ(m_model.DataRowCount(), 1) << "the only row is emptied";
    // False means that no range was written, not that nothing changed: the list still goes from
    // two blocks to none.
    EXPECT_FALSE(m_model.WriteTo(*m_device));
    EXPECT_TRUE(Excel().MultipleInfo->empty());
    EXPECT_EQ(*Excel().CellRangeStart, TVector(1, 1));
}

TEST_F(MultipleRowsTest, TypingIntoTheBlankRowAddsTheNextBlankRowAndOkTakesIt)
{
    Fill();
    m_model.SetEditable(true);
    // The lower-case letter is accepted and shown as a capital. Filling a cell of the last row is
    // what appends the next blank row.
    ASSERT_TRUE(m_model.Commit(1, M::ColStartCell, QStringLiteral("e5")));
    EXPECT_EQ(m_model.Text(1, M::ColStartCell), "E5");
    ASSERT_EQ(m_model.DataRowCount(), 2);
    EXPECT_TRUE(m_model.IsBlank(2));
    ASSERT_TRUE(m_model.Commit(1, M::ColEndCell, QStringLiteral("E9")));
    ASSERT_TRUE(m_model.Commit(1, M::ColPresetValue, Localised("0.3")));
    // Row 1 is no longer the last row, so further typing into it adds nothing.
    EXPECT_EQ(m_model.DataRowCount(), 2);

    EXPECT_TRUE(m_model.WriteTo(*m_device));
    ASSERT_EQ(Excel().MultipleInfo->size(), 1u);
    const TMultipleSettings &block = *Excel().MultipleInfo->front();
    EXPECT_EQ(*block.CellRangeStart, TVector(5, 5));
    EXPECT_EQ(*block.CellRangeEnd, TVector(9, 5));
    EXPECT_DOUBLE_EQ(block.PresetValue, 0.3);
    // An empty tolerance cell is treated in two ways: the block gets its default of 1.0, while the
    // main tolerance keeps its 0.2.
    EXPECT_DOUBLE_EQ(block.UpperLimit, 1.0) << "empty cells give the block defaults";
    EXPECT_DOUBLE_EQ(block.LowerLimit, -1.0);
    // Empty tolerance cells leave the main tolerance.
    EXPECT_DOUBLE_EQ(Tol().UpperLimit, 0.2);
    EXPECT_DOUBLE_EQ(Tol().PresetValue, 0.3);
    EXPECT_EQ(*Excel().CellRangeStart, TVector(5, 5));
}

// A text typed into one cell of the row (ULS 0.3, nominal 0, LLS -0.3,
// preset 0): whether it is taken and what the cell shows afterwards.
struct RowCommitCase {
    const char *name;
    // A column of the grid counted from 1, as Commit and Text take it.
    int col;
    const char *typed;
    // The expected return value of Commit.
    bool taken;
    // Numbers are written with "." and three decimals and localised by the test; addresses are
    // compared as they stand.
    const char *shown;
    const char *trace; // "" for none checked
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside the struct. It
// puts the case name into failure messages in place of a byte dump.
void PrintTo(const RowCommitCase &c, std::ostream *os)
{
    *os << c.name;
}

// MultipleRowsTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in Test a second time.
class MultipleCommitTest : public MultipleRowsTest, public ::testing::WithParamInterface<RowCommitCase> {};

TEST_P(MultipleCommitTest, TakesValidValuesAndKeepsThePreviousOtherwise)
{
    const RowCommitCase &c = GetParam();
    *Excel().MultipleInfo = {Block({1, 1}, {10, 1}, 0.3, 0, -0.3, 0)};
    Fill();
    m_model.SetEditable(true);
    // Has to exist before the Commit whose lines are looked up below.
    const TraceCapture trace;

    EXPECT_EQ(m_model.Commit(1, c.col, Localised(c.typed)), c.taken);

    EXPECT_EQ(m_model.Text(1, c.col),
              c.col <= M::ColEndCell ? QString::fromLatin1(c.shown) : Localised(c.shown));
    // An empty text begins with its terminating zero, so such a case skips the trace check.
    if (*c.trace) {
        EXPECT_TRUE(trace.Contains(QString::fromUtf8(c.trace))) << trace.Lines().join(u'\n').toStdString();
    }
}

using RC = RowCommitCase;
// The row starts at ULS 0.3 and LLS -0.3. A limit equal to the other one is refused (ULS -0.3),
// while one just inside is taken (LLS 0.299 under 0.3). The bound itself is valid: 1000 passes,
// 1500 and -1001 do not. A refused text leaves the earlier value in the cell, whereas an empty
// text is accepted and clears it.
INSTANTIATE_TEST_SUITE_P(
    Cells, MultipleCommitTest,
    ::testing::Values(RC{"UlsAboveTheLlsIsTaken", M::ColUpperLimit, "0.5", true, "0.500", ""},
                      RC{"UlsAtTheBoundIsTaken", M::ColUpperLimit, "1000", true, "1000.000", ""},
                      RC{"UlsBeyondTheBoundIsRefused", M::ColUpperLimit, "1500", false, "0.300",
                         "[DBG] SetTolSettingEdit setting error.  Value is out of range : 1500"},
                      RC{"UlsNotAboveTheLlsIsRefused", M::ColUpperLimit, "-0.3", false, "0.300",
                         "[DBG] SetTolSettingEdit setting error.  Low <  "},
                      RC{"LlsNotBelowTheUlsIsRefused", M::ColLowerLimit, "0.5", false, "-0.300",
                         "[DBG] SetTolSettingEdit setting error.  Low <  "},
                      RC{"LlsBelowTheUlsIsTaken", M::ColLowerLimit, "0.299", true, "0.299", ""},
                      RC{"LlsBeyondTheBoundIsRefused", M::ColLowerLimit, "-1001", false, "-0.300",
                         "[DBG] SetTolSettingEdit setting error. Value is out of range : -1001"},
                      RC{"NominalAWordIsRefused", M::ColBaselineValue, "zero", false, "0.000",
                         "[DBG] SetTolSettingEdit setting error. TryStrToFloat = false. value : zero"},
                      RC{"PresetTheOtherSeparatorIsRefused", M::ColPresetValue, "0#5", false, "0.000", ""},
                      RC{"PresetIsShownWithThreeDecimals", M::ColPresetValue, "-2", true, "-2.000", ""},
                      RC{"AnEmptiedCellStaysEmpty", M::ColPresetValue, "", true, "", ""},
                      RC{"AStartCellIsTypedInA1Form", M::ColStartCell, "b7", true, "B7", ""},
                      RC{"AStartCellThatIsNoAddressIsRefused", M::ColStartCell, "7B", false, "A1", ""}),
    test::CaseName());

TEST_F(MultipleRowsTest, PickedAreasFillRowsFromTheSelectedOneAndTheGridGrows)
{
    GiveThreeBlocks();
    Fill();
    const std::vector<TXlsxArea> areas{{{1, 1}, {10, 1}}, {{1, 3}, {10, 3}}};

    // The areas land on rows 3 and 4, that is on the AB2 range and on the blank row, so a fifth
    // row is appended as the new blank one. Row 3 loses its limits of 1000 and -999.5 and gets the
    // defaults.
    m_model.PlaceAreas(3, areas);
    ASSERT_EQ(m_model.DataRowCount(), 5);
    EXPECT_EQ(Row(1), Expected("A1", "A10", "0.500", "0.250", "-0.500", "0.125")) << "rows above stay";
    EXPECT_EQ(Row(3), Expected("A1", "A10", "1.000", "0.000", "-1.000", "0.000"));
    EXPECT_EQ(Row(4), Expected("C1", "C10", "1.000", "0.000", "-1.000", "0.000"));
    EXPECT_TRUE(m_model.IsBlank(5));

    // The last cell a worksheet can have: XFD is 24 * 676 + 6 * 26 + 4 = 16384, and 1048576 is the
    // last row.
    m_model.PlaceAreas(1, {{{5, 16384}, {1048576, 16384}}});
    EXPECT_EQ(Row(1), Expected("XFD5", "XFD1048576", "1.000", "0.000", "-1.000", "0.000"));
    EXPECT_TRUE(m_model.WriteTo(*m_device));
    EXPECT_EQ(*Excel().MultipleInfo->front()->CellRangeEnd, TVector(1048576, 16384))
        << "three letters read back";
    // Rows 1 to 4 hold ranges and the blank fifth row is left out.
    EXPECT_EQ(Excel().MultipleInfo->size(), 4u);
}

TEST_F(MultipleRowsTest, TheToleranceCellsTakeTypingOnlyWithDevices)
{
    Fill(0);
    EXPECT_EQ(m_model.DataRowCount(), 1);
    // Both ways in are closed before SetEditable: the view sees a cell that is not editable, and a
    // direct Commit is refused as well.
    EXPECT_FALSE(m_model.flags(m_model.index(0, M::ColUpperLimit - 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(m_model.Commit(1, M::ColUpperLimit, Localised("0.5")));
    m_model.SetEditable(true);
    EXPECT_TRUE(m_model.setData(m_model.index(0, M::ColUpperLimit - 1), Localised("0.5"), Qt::EditRole));
    EXPECT_EQ(m_model.data(m_model.index(0, M::ColUpperLimit - 1), Qt::DisplayRole).toString(),
              Localised("0.500"));
}

TEST_F(MultipleRowsTest, TheBlockBeingWrittenStaysWithinFewerBlocks)
{
    GiveThreeBlocks();
    // Counts from 0, so this is the third and last block.
    Excel().MultipleIndex = 2;
    Fill();
    // Deleting from the bottom up keeps the number of the other row valid. With one block left, 0
    // is the sole index that still points at a block.
    m_model.DeleteLine(3);
    m_model.DeleteLine(2);
    EXPECT_TRUE(m_model.WriteTo(*m_device));
    EXPECT_EQ(Excel().MultipleInfo->size(), 1u);
    EXPECT_EQ(Excel().MultipleIndex, 0);
}

} // namespace
} // namespace davro
