// Spreadsheet output: the order in which a range is filled and emptied
// again, the writer with its sheet and range changes and notices, the
// deletions, the spreadsheet link, and a round trip through LibreOffice.

#include "model/AppSettings.h"
#include "CaseName.h"
#include "RecordingMsgBox.h"
#include "SmallTmpfs.h"
#include "TraceCapture.h"
#include "XlsxTestPackage.h"
#include "manager/ExcelControll.h"
#include "manager/ExcelOutput.h"
#include "manager/ExcelWritePosition.h"
#include "manager/RecordClass.h"
#include "model/MeasuredValue.h"
#include "model/MsgBox.h"
#include "platform/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>

namespace davro {
// googletest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of TVector. Without it a failed comparison would show a cell as raw bytes instead of "(3,1)". X
// is the row and Y the column throughout these tests.
void PrintTo(const TVector &v, std::ostream *os)
{
    *os << "(" << v.X << "," << v.Y << ")";
}
} // namespace davro

using namespace davro;
using davro::test::TestWorkbook;
using davro::test::WorksheetXml;

namespace {

// ---------------------------------------------------------------------------
// The order of the cells

struct OrderCase {
    const char *Name;
    TWriteLayout Layout; // Start, End, CellInterval, NextMatrix, RepeatDirection, LineStep
    // The complete expected path, in order. The first entry has to equal Layout.Start and the last
    // one the result of LastWritePos, as the tests use both ends.
    std::vector<TVector> Cells;
};

const OrderCase kOrderCases[] = {
    {"ColForward", {{1, 1}, {3, 2}, 1, 1, 1, 1}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
    {"ColSerpentine", {{1, 1}, {3, 2}, 1, 1, 0, 1}, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}}},
    {"ColSerpentineOddLines", {{1, 1}, {2, 3}, 1, 1, 0, 1}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {2, 3}}},
    {"RowForward", {{1, 1}, {2, 3}, 1, 3, 1, 1}, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},
    {"RowSerpentine", {{1, 1}, {2, 3}, 1, 3, 0, 1}, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 2}, {2, 1}}},
    {"TwoValuesCol", {{2, 2}, {4, 7}, 1, 1, 1, 2},
     {{2, 2}, {3, 2}, {4, 2}, {2, 4}, {3, 4}, {4, 4}, {2, 6}, {3, 6}, {4, 6}}},
    {"TwoValuesRowSerpentine", {{1, 1}, {4, 3}, 1, 3, 0, 2}, {{1, 1}, {1, 2}, {1, 3}, {3, 3}, {3, 2}, {3, 1}}},
    {"SpacedRow", {{1, 1}, {1, 15}, 3, 3, 1, 1}, {{1, 1}, {1, 4}, {1, 7}, {1, 10}, {1, 13}}},
    {"SpacedColUneven", {{1, 1}, {4, 2}, 2, 1, 1, 1}, {{1, 1}, {3, 1}, {1, 2}, {3, 2}}},
    {"SpacedColSerpentine", {{1, 1}, {4, 2}, 2, 1, 0, 1}, {{1, 1}, {3, 1}, {4, 2}, {2, 2}}},
    {"SpacedRowSerpentine", {{1, 1}, {3, 4}, 2, 3, 0, 1}, {{1, 1}, {1, 3}, {2, 4}, {2, 2}, {3, 1}, {3, 3}}},
};

class WriteOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Walks the whole range by feeding each result of NextWritePos back into it. The comparison inside
// the loop is an ASSERT because the following steps start from the cell just checked, so one wrong
// cell would make the rest meaningless.
TEST_P(WriteOrderTest, TheAdvanceVisitsEveryCellOnceAndWrapsToTheStart)
{
    const OrderCase &c = GetParam();
    // NextWritePos takes the direction flag by reference and changes it, so the same variables
    // have to live through the whole walk.
    bool reverse = false, delPos = false;
    TVector p = c.Layout.Start;
    for (const TVector &expected : c.Cells) {
        ASSERT_EQ(p, expected);
        p = NextWritePos(p, c.Layout, reverse, delPos);
    }
    // After the last cell the advance wraps to the start and must also drop the backward
    // direction. ColSerpentine shows why: it ends on a backward line at (1,2), and a flag left set
    // would not fit the first line, which runs forward.
    EXPECT_EQ(p, c.Layout.Start);
    EXPECT_FALSE(reverse);
    EXPECT_EQ(LastWritePos(c.Layout), c.Cells.back());
}

// Runs the expected path pairwise: from cell i the step back must give cell i - 1. For
// ColSerpentine, (3,2) leads back to (3,1) across the turn, and (2,2) leads back to (3,2) within
// the backward line.
TEST_P(WriteOrderTest, TheStepBackRetracesTheAdvanceAndStaysInTheRange)
{
    const OrderCase &c = GetParam();
    for (std::size_t i = 1; i < c.Cells.size(); ++i) {
        // For a serpentine layout the flag starts with the opposite of what is expected
        // afterwards, so the check below passes only when PreviousWritePos really sets it. It
        // tells whether the line of the cell stepped back to runs backwards.
        bool delPos = !LineRunsBackwards(c.Cells[i - 1], c.Layout);
        EXPECT_EQ(PreviousWritePos(c.Cells[i], c.Layout, delPos), c.Cells[i - 1]) << "from cell " << i;
        EXPECT_EQ(delPos, c.Layout.RepeatDirection == 0 && LineRunsBackwards(c.Cells[i - 1], c.Layout));
    }
    bool delPos = false;
    // Nothing lies before the first cell, so the step back stays there. It does not wrap to the
    // last cell, although the advance wraps the other way.
    EXPECT_EQ(PreviousWritePos(c.Layout.Start, c.Layout, delPos), c.Layout.Start);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WriteOrderTest, ::testing::ValuesIn(kOrderCases),
                         test::CaseName());

// Tries the four moves at the edges of a range with an interval of 1. In these cases Far keeps the
// place along the line when the line changes, as a serpentine turn needs: down from (3,1) goes to
// (3,2). Without Far the move lands at the opposite end, (1,2). The line wraps as well: down from
// (3,2) with Far leaves the last column and comes to (3,1) in the first.
TEST(WriteMoveTest, MovesLandOnTheNearOrFarCornerOfTheNextLine)
{
    const TWriteLayout col{{1, 1}, {3, 2}, 1, 1, 1, 1};
    const TWriteLayout row{{1, 1}, {2, 3}, 1, 3, 1, 1};
    struct Case {
        // The four moves share this signature, which lets a single table and a single loop cover
        // them.
        TVector (*Move)(TVector, const TWriteLayout &, bool);
        // Refers to col or row above, so both must be declared before the table and outlive it.
        const TWriteLayout &Layout;
        TVector From;
        bool Far;
        TVector To;
    };
    const Case cases[] = {
        {MoveDown, col, {1, 1}, false, {2, 1}}, {MoveDown, col, {3, 1}, false, {1, 2}},
        {MoveDown, col, {3, 1}, true, {3, 2}},  {MoveDown, col, {3, 2}, true, {3, 1}},
        {MoveUp, col, {2, 2}, true, {1, 2}},    {MoveUp, col, {1, 1}, true, {1, 2}},
        {MoveUp, col, {1, 1}, false, {3, 2}},   {MoveUp, col, {1, 2}, true, {1, 1}},
        {MoveRight, row, {1, 3}, false, {2, 1}}, {MoveRight, row, {1, 3}, true, {2, 3}},
        {MoveRight, row, {2, 3}, false, {1, 1}}, {MoveLeft, row, {2, 1}, true, {1, 1}},
        {MoveLeft, row, {1, 1}, false, {2, 3}},  {MoveLeft, row, {2, 3}, true, {2, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.Move(c.From, c.Layout, c.Far), c.To) << c.From.X << "," << c.From.Y << " far " << c.Far;
}

// Orders outside the known values must still give a defined cell. An unknown NextMatrix leads to
// A1, even if the range begins elsewhere, and an unknown RepeatDirection leaves the position where
// it is.
TEST(WriteMoveTest, UndefinedOrdersGoToA1OrStay)
{
    const test::TraceCapture trace;
    bool reverse = false, delPos = false;
    const TWriteLayout undefined{{2, 2}, {5, 5}, 1, 2, 1, 1};
    EXPECT_EQ(NextWritePos({3, 3}, undefined, reverse, delPos), (TVector{1, 1}));
    // The complete trace is compared: one advance with an unknown NextMatrix writes one line that
    // names the value.
    EXPECT_EQ(trace.Lines(), QStringList{QStringLiteral("[DBG] undefine direction 2\n")});
    // NextMatrix is valid here, but RepeatDirection 7 is neither 0 nor 1. Both the advance and the
    // step back then stand still at (3,3).
    const TWriteLayout standing{{2, 2}, {5, 5}, 1, 1, 7, 1};
    EXPECT_EQ(NextWritePos({3, 3}, standing, reverse, delPos), (TVector{3, 3}));
    EXPECT_EQ(PreviousWritePos({3, 3}, standing, delPos), (TVector{3, 3}));
}

TEST(WriteMoveTest, SerpentineDirectionFollowsTheLineOfTheCell)
{
    // Resuming at a stored cell on a backward line, with the flags of a
    // fresh start, runs that line backwards.
    const TWriteLayout layout{{1, 1}, {3, 3}, 1, 1, 0, 1};
    bool reverse = false, delPos = false;
    // Column 2 is the second line, which runs upwards, so the direction comes from the cell
    // although the flag passed in says forward. Row 2 goes to row 1, and from there the turn leads
    // to (1,3), where the third line runs forward again and the flag is cleared.
    EXPECT_EQ(NextWritePos({2, 2}, layout, reverse, delPos), (TVector{1, 2}));
    EXPECT_TRUE(reverse);
    EXPECT_EQ(NextWritePos({1, 2}, layout, reverse, delPos), (TVector{1, 3}));
    EXPECT_FALSE(reverse);
}

// ---------------------------------------------------------------------------
// The writer

const QString kRangeStartQuestion =
    QStringLiteral("Deleted to the beginning of the cell range. Do you want to delete more?");
const QString kTopMessage = QStringLiteral("Deleted to the top of the cell. Cannot delete any more");

// A file that cannot be opened gives an empty array, so take the bytes to compare against while
// the file is known to be readable.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares beginnings only, for trace lines whose first word is fixed while the rest depends on
// the run.
bool anyLineStartsWith(const QStringList &lines, const QString &start)
{
    return std::any_of(lines.begin(), lines.end(), [&start](const QString &line) { return line.startsWith(start); });
}

TMeasuredValueNormal reading(const QString &value)
{
    TMeasuredValueNormal v;
    v.Value = value;
    return v;
}

TMeasuredValueXY readingXY(const QString &x, const QString &y)
{
    TMeasuredValueXY v;
    v.ValueX = x;
    v.ValueY = y;
    return v;
}

// Joins a writer, a device list, settings and a message box that records its calls. A test makes a
// workbook, adds devices, adjusts their settings and then calls Load; until then the writer's list
// does not hold them. In these tests the devices get the ids 1, 2, 3 in the order they were added.
// The callbacks of the writer are collected in vectors, so a test can check both that a notice
// came and how often.
class ExcelOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The writer is given the list while it is still empty. Load later rebuilds the same
        // object, so the writer sees the devices without being connected again.
        output.WorkOn(devices);
        output.NoticeCellRangeEnd = [this](int id) { RangeEndNotices.push_back(id); };
        output.NoticeSheetRangeEnd = [this](const QString &ids) { SheetNotices.push_back(ids); };
        output.UpdateCellWriteNext = [this](int id, int x, int y) { NextCells.push_back({id, {x, y}}); };
        output.NoticeMulitIndexNo = [this](int id, int index) { IndexNotices.push_back({id, index}); };
        output.UpdateMultiIndexNo = [this](int id, int index) { IndexUpdates.push_back({id, index}); };
        // Reads Connected at the time of the call, which lets a test change the number after SetUp
        // has run.
        output.GetConnectDeviceNum = [this](int) { return Connected; };
    }

    // Writes a workbook of empty sheets into the temporary folder and returns its path. A sheet
    // named "Chart" becomes a chart sheet, which takes a place in the workbook but no worksheet
    // number.
    QString MakeWorkbook(const QString &name, const QStringList &sheets = {"S1", "S2", "S3"})
    {
        const QString path = dir.filePath(name);
        // The name may contain a folder, as in "a/Book.xlsx", and that folder must exist before
        // the file is written.
        QDir().mkpath(QFileInfo(path).path());
        TestWorkbook workbook;
        for (const QString &sheet : sheets) {
            if (sheet == QStringLiteral("Chart"))
                workbook.ChartSheet(sheet);
            else
                workbook.Worksheet(sheet, WorksheetXml({}));
        }
        // EXPECT rather than ASSERT, because googletest allows ASSERT only in functions that
        // return void.
        EXPECT_TRUE(workbook.Write(path));
        return path;
    }

    // A device recording into path, sheets S1 to S3, one cell after another
    // down column A of rows 1 and 2.
    TExcelSettings &AddDevice(const QString &path, bool twoAxis = false)
    {
        // Takes the first product whose number of axes fits the request. The result is
        // dereferenced at once, so the product list must contain at least one product of either
        // kind.
        const auto product = std::find_if(settings->ProductInfoList->ComList.begin(),
                                          settings->ProductInfoList->ComList.end(), [&](const ProductInfoPtr &p) {
                                              return settings->ProductInfoList->CheckVector2(p->ProductId) == twoAxis;
                                          });
        const TDeviceInfoPtr device = settings->CreateDeviceInfo(**product);
        device->Measurement->Device->RecordFileType = RecordToSpreadsheet;
        // The returned reference points into a device that the settings keep, so a test can go on
        // changing it after adding more devices. Changes to the starting position and sheet belong
        // before Load.
        TExcelSettings &x = *device->OutPut->Excel;
        x.OutputFilePath = path;
        x.OutputSheet = QStringLiteral("S1");
        x.OutputEndSheet = QStringLiteral("S3");
        *x.CellRangeStart = {1, 1};
        *x.CellRangeEnd = {2, 1};
        return x;
    }

    // Appends a range to the list the writer works through. The corners are copied by value, so
    // that the block is independent of the range in use.
    static void AddBlock(TExcelSettings &x, TVector start, TVector end)
    {
        auto block = std::make_shared<TMultipleSettings>();
        *block->CellRangeStart = start;
        *block->CellRangeEnd = end;
        x.MultipleInfo->push_back(block);
        // The range in use must match the first block before recording begins. The writer replaces
        // it with the corners of the next block as it moves on, which the range list tests check.
        if (x.MultipleInfo->size() == 1) {
            *x.CellRangeStart = start;
            *x.CellRangeEnd = end;
        }
    }

    // The device list as the recorder builds it from the settings.
    void Load() { devices.Rebuild(settings); }
    // Dereferences the entry without a check, so it is meant for ids that Load has put into the
    // list.
    TRecordDeviceInfo &Entry(int id) { return *output.GetDeviceInfo(id); }
    int Write(int id, const QString &value) { return output.WriteExcelFile(id, reading(value)); }

    // The cell as the file on disk holds it, after every workbook was saved.
    QString Cell(const QString &path, const QString &sheet, int row, int column)
    {
        // Saves first, so this shows the writer's present state. To prove that something had
        // already reached the disk by itself, use CellOnDisk instead, as the save here would hide
        // a missing one.
        output.RequestAllExcelBookSave();
        return CellOnDisk(path, sheet, row, column);
    }
    // Opens the file anew for each call and therefore sees nothing that exists only in the
    // writer's memory.
    static QString CellOnDisk(const QString &path, const QString &sheet, int row, int column)
    {
        XlsxStatus status;
        const auto workbook = TXlsxWorkbook::Open(path, status);
        return workbook ? workbook->CellText(workbook->WorksheetNumber(sheet), row, column) : QStringLiteral("<none>");
    }

    // The order of these members matters. The writer is built with the message box, which must
    // exist first, and members are destroyed in reverse, so the writer goes before the message
    // box, the device list and the folder with its workbooks.
    QTemporaryDir dir;
    std::shared_ptr<TAppSettings> settings = std::make_shared<TAppSettings>();
    test::RecordingMsgBox msgBox{ResultYes};
    TRecordSettings devices;
    TExcelOutput output{msgBox};
    // With one connected device a full range is reported at once. Tests with more devices raise
    // this number.
    int Connected = 1;
    std::vector<int> RangeEndNotices;
    QStringList SheetNotices;
    std::vector<std::pair<int, TVector>> NextCells;
    std::vector<std::pair<int, int>> IndexNotices;
    std::vector<std::pair<int, int>> IndexUpdates;
};

// The sheet "New" is missing and is put after the first worksheet, which gives it number 2. The
// second record must find that same sheet instead of adding another, and the range reaches row 5
// so that both records stay on it. The chart sheet does not appear in the list of worksheets.
TEST_F(ExcelOutputTest, AddsAMissingOutputSheetAfterTheFirstAndKeepsItsNumber)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"), {"Data", "Chart", "Log"});
    TExcelSettings &x = AddDevice(path);
    x.OutputSheet = QStringLiteral("New");
    *x.CellRangeEnd = {5, 1};
    Load();
    EXPECT_EQ(Write(1, QStringLiteral("1.5")), RecordWritten);
    EXPECT_EQ(Entry(1).WriteSheetNo, 2);
    EXPECT_EQ(Write(1, QStringLiteral("2.5")), RecordWritten);
    EXPECT_EQ(Entry(1).WriteSheetNo, 2);
    EXPECT_EQ(output.SheetList(), (QStringList{"Data", "New", "Log"}));
    EXPECT_EQ(Cell(path, QStringLiteral("New"), 1, 1), QStringLiteral("1.5"));
    EXPECT_EQ(Cell(path, QStringLiteral("New"), 2, 1), QStringLiteral("2.5"));
}

TEST_F(ExcelOutputTest, FindsTheOutputSheetAmongWorksheetsOnly)
{
    // "Log" is the third sheet of the workbook but its second worksheet.
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"), {"Data", "Chart", "Log"});
    AddDevice(path).OutputSheet = QStringLiteral("Log");
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("7")), RecordWritten);
    EXPECT_EQ(Entry(1).WriteSheetNo, 2);
    EXPECT_EQ(Cell(path, QStringLiteral("Log"), 1, 1), QStringLiteral("7"));
    EXPECT_TRUE(Cell(path, QStringLiteral("Data"), 1, 1).isEmpty());
}

TEST_F(ExcelOutputTest, LooksTheOutputSheetUpAgainWhenTheStoredNumberIsGone)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    x.OutputSheet = QStringLiteral("S2");
    // The workbook has three sheets, so the stored number 5 fits none of them. The writer must
    // fall back on the name, and S2 gives number 2.
    x.WritingSheetIndex = 5;
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    EXPECT_EQ(Entry(1).WriteSheetNo, 2);
    EXPECT_EQ(Cell(path, QStringLiteral("S2"), 1, 1), QStringLiteral("1"));
}

// Where the second value goes depends on the order. Going across, it lies in the row below: 1.5 in
// (1,1) and -2 in (2,1), and the next record begins at (1,2). Going down, it lies in the column to
// the right: 3 in (1,5) and 4 in (1,6).
TEST_F(ExcelOutputTest, TwoValuesGoSideBySideOrOneBelowTheOther)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &row = AddDevice(path, true);
    row.NextMatrix = 3;
    *row.CellRangeEnd = {4, 3};
    TExcelSettings &col = AddDevice(path, true);
    *col.CellRangeStart = {1, 5};
    *col.CellRangeEnd = {2, 6};
    Load();
    ASSERT_EQ(output.WriteExcelFile(1, readingXY(QStringLiteral("1.5"), QStringLiteral("-2"))), RecordWritten);
    ASSERT_EQ(output.WriteExcelFile(2, readingXY(QStringLiteral("3"), QStringLiteral("4"))), RecordWritten);
    EXPECT_EQ(Entry(1).WritePos, (TVector{1, 2}));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1.5"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 2, 1), QStringLiteral("-2"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 5), QStringLiteral("3"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 6), QStringLiteral("4"));
    // A one-axis reading for a two-axis device is refused.
    EXPECT_EQ(Write(1, QStringLiteral("5")), RecordFailed);
}

// Two cells on three sheets take six records: 1 and 2 go to S1, 3 and 4 to S2, 5 and 6 to S3.
TEST_F(ExcelOutputTest, AFullRangeMovesToTheNextSheetUntilTheEndSheetIsFull)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path);
    Load();
    for (int i = 1; i <= 6; ++i)
        ASSERT_EQ(Write(1, QString::number(i)), RecordWritten) << i;
    // Sheet changes are reported after the second and the fourth record. The sixth fills the end
    // sheet, which marks the device as full and gives the range end notice instead of a third
    // sheet change.
    EXPECT_EQ(SheetNotices, (QStringList{"1", "1"}));
    EXPECT_EQ(Entry(1).WriteSheetNo, 3);
    EXPECT_TRUE(Entry(1).RangeOverFlg);
    EXPECT_EQ(RangeEndNotices, std::vector<int>{1});
    EXPECT_EQ(Cell(path, QStringLiteral("S2"), 2, 1), QStringLiteral("4"));
    EXPECT_EQ(Cell(path, QStringLiteral("S3"), 2, 1), QStringLiteral("6"));
}

// With a range of one cell, every record changes the sheet. The first moves from S1 to S2
// silently; the second wraps from S2 to S1 and is reported. The third then overwrites the "1" in
// A1 of S1.
TEST_F(ExcelOutputTest, IntervalRecordingChangesSheetsSilentlyButNotesTheWrapToSheetOne)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"), {"S1", "S2"});
    TExcelSettings &x = AddDevice(path);
    x.OutputType = OutputOnInterval;
    // No sheet has this name, so the end sheet is not reached and the writer goes round the
    // workbook instead of becoming full.
    x.OutputEndSheet = QStringLiteral("None");
    *x.CellRangeEnd = {1, 1};
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    EXPECT_TRUE(SheetNotices.isEmpty());
    EXPECT_EQ(Entry(1).WriteSheetNo, 2);
    ASSERT_EQ(Write(1, QStringLiteral("2")), RecordWritten);
    EXPECT_EQ(SheetNotices, QStringList{"1"});
    EXPECT_EQ(Entry(1).WriteSheetNo, 1);
    ASSERT_EQ(Write(1, QStringLiteral("3")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("3"));
}

TEST_F(ExcelOutputTest, TheRangeEndNoticeWaitsForEveryConnectedDevice)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    for (int column : {1, 2}) {
        TExcelSettings &x = AddDevice(path);
        x.OutputEndSheet = QStringLiteral("S1");
        *x.CellRangeStart = {1, column};
        *x.CellRangeEnd = {1, column};
    }
    // The first device fills its single cell and nothing is reported, since one of two connected
    // devices still has room. The second fills the last free cell, and the single notice carries
    // its id.
    Connected = 2;
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    EXPECT_TRUE(RangeEndNotices.empty());
    ASSERT_EQ(Write(2, QStringLiteral("2")), RecordWritten);
    EXPECT_EQ(RangeEndNotices, std::vector<int>{2});
    // Both devices wrote into the one document of the file.
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 2), QStringLiteral("2"));
}

TEST_F(ExcelOutputTest, ABatchRecordGivesOneSheetNoticeAndIsSavedAtOnce)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    for (int column : {1, 2, 3}) {
        TExcelSettings &x = AddDevice(path);
        *x.CellRangeStart = {1, column};
        *x.CellRangeEnd = {1, column};
    }
    Load();
    for (int id : {1, 2, 3}) {
        // All three entries are marked before the first write. The sheet notice is held back until
        // the last of them has recorded, and it then names the three devices together.
        Entry(id).ExcelRecordFlg = true;
        Entry(id).AllRecordRecFlg = true;
    }
    for (int id : {1, 2, 3}) {
        ASSERT_EQ(Write(id, QString::number(id * 10)), RecordWritten);
        // Each range has one cell, so the first write already changes its device's sheet, yet the
        // list must stay empty until id 3 has been written.
        EXPECT_EQ(SheetNotices.isEmpty(), id < 3);
        // Each record is in the file once it is reported written.
        EXPECT_EQ(CellOnDisk(path, QStringLiteral("S1"), 1, id), QString::number(id * 10));
    }
    EXPECT_EQ(SheetNotices, QStringList{"1,2,3"});
    for (int id : {1, 2, 3}) {
        EXPECT_FALSE(Entry(id).SheetChangeFlg);
        EXPECT_EQ(Entry(id).WriteSheetNo, 2);
    }
}

// The first range has one cell, so record 1 already switches to the second range, (3,3) to (4,3).
// Records 2 and 3 fill that one, after which the next sheet begins with the first range again.
TEST_F(ExcelOutputTest, ARangeListIsFilledInOrderThenTheNextSheetBegins)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    AddBlock(x, {1, 1}, {1, 1});
    AddBlock(x, {3, 3}, {4, 3});
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    EXPECT_EQ(IndexNotices, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(*x.CellRangeStart, (TVector{3, 3}));
    EXPECT_EQ(*x.CellRangeEnd, (TVector{4, 3}));
    ASSERT_EQ(Write(1, QStringLiteral("2")), RecordWritten);
    ASSERT_EQ(Write(1, QStringLiteral("3")), RecordWritten);
    EXPECT_EQ(SheetNotices, QStringList{"1"});
    EXPECT_EQ(IndexNotices, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}}));
    // The move from the first to the second range is only noticed; the return to index 0 with the
    // new sheet is also given as an update.
    EXPECT_EQ(IndexUpdates, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(Entry(1).MultiEXCELIndex, 0);
    EXPECT_EQ(Entry(1).WriteSheetNo, 2);
    EXPECT_EQ(*x.CellRangeStart, (TVector{1, 1}));
    // The blocks keep their own corners.
    EXPECT_EQ(*x.MultipleInfo->at(1)->CellRangeStart, (TVector{3, 3}));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 4, 3), QStringLiteral("3"));
}

TEST_F(ExcelOutputTest, AMissingWorkbookFileFails)
{
    AddDevice(dir.filePath(QStringLiteral("none.xlsx")));
    Load();
    // Set beforehand to show that a failed record clears the flag too, and does not leave the
    // device waiting for a record that will not come.
    Entry(1).ExcelRecordFlg = true;
    const test::TraceCapture trace;
    EXPECT_EQ(Write(1, QStringLiteral("1")), RecordFailed);
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG] WriteExcelFile : OutputFile not exist.")));
    EXPECT_FALSE(Entry(1).ExcelRecordFlg);
}

TEST_F(ExcelOutputTest, AWorkbookOpenInAnotherProgramIsNotWrittenAndTheNextRecordTriesAgain)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path);
    Load();
    // LibreOffice places a lock file of this name beside a document it has open. An empty file is
    // enough for the writer to treat the workbook as in use.
    const QString lock = dir.filePath(QStringLiteral(".~lock.Book.xlsx#"));
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const test::TraceCapture trace;
    EXPECT_EQ(Write(1, QStringLiteral("1")), RecordFailed);
    ASSERT_FALSE(trace.Lines().isEmpty());
    EXPECT_TRUE(trace.Lines().last().startsWith(QStringLiteral("XlsxOpenElsewhere "))) << trace.Lines().last().toStdString();
    // A refused record must leave no trace: the position stays on the first cell, no workbook is
    // held and the link is not running. A later save request therefore has nothing to write, which
    // the comparison of the bytes confirms. Once the lock is gone, the next record takes the same
    // cell.
    EXPECT_EQ(Entry(1).WritePos, (TVector{1, 1}));
    EXPECT_FALSE(Entry(1).ExcelData.WorkBook);
    EXPECT_FALSE(output.Excel().IsRunning());
    output.RequestAllExcelBookSave();
    EXPECT_EQ([&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }(), before);

    ASSERT_TRUE(QFile::remove(lock));
    EXPECT_EQ(Write(1, QStringLiteral("2")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("2"));
}

TEST_F(ExcelOutputTest, OnAFullDiskRecordsAndDeletionsFailAndLeaveTheFileAsItWas)
{
    test::TSmallTmpfs disk(256);
    // Mounting a file system is not possible everywhere, so the test is skipped with the reason
    // rather than failed.
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    const QString path = disk.FilePath(QStringLiteral("Book.xlsx"));
    ASSERT_TRUE(TestWorkbook().Worksheet(QStringLiteral("S1"), WorksheetXml({})).Write(path));
    TExcelSettings &x = AddDevice(path);
    x.OutputEndSheet = QStringLiteral("S1");
    *x.CellRangeEnd = {5, 1};
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    // Taken after a successful record, so the bytes contain the "1" that the failed deletions
    // below must not remove.
    const QByteArray before = fileBytes(path);

    // From here on saving fails. The record and both kinds of deletion have to report this, keep
    // the file byte for byte and leave the next cell at (2,1).
    disk.Fill();
    const test::TraceCapture trace;
    EXPECT_EQ(Write(1, QStringLiteral("2")), RecordFailed);
    EXPECT_EQ(output.DelateExcelLastWrite(1), RecordFailed);
    EXPECT_EQ(output.DeleteExcelAllRangeWrite(1), RecordFailed);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_TRUE(anyLineStartsWith(trace.Lines(), QStringLiteral("XlsxSaveFailed "))) << trace.Lines().join(u'\n').toStdString();
    EXPECT_EQ(Entry(1).WritePos, (TVector{2, 1}));

    // Nothing of the failed operations comes back with the next save.
    disk.Free();
    // The failed "2" and the two failed deletions must be gone from memory as well. If they were
    // kept, this save would bring them to the disk; instead A1 still holds "1" and A2 gets "3".
    ASSERT_EQ(Write(1, QStringLiteral("3")), RecordWritten);
    EXPECT_EQ(CellOnDisk(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    EXPECT_EQ(CellOnDisk(path, QStringLiteral("S1"), 2, 1), QStringLiteral("3"));
}

// The checks between the records read the disk without asking for a save, so they prove that each
// record was saved before it was reported as written.
TEST_F(ExcelOutputTest, ARecordIsInTheFileWhenReportedAndStaysThereWhenAnotherProgramSaves)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path);
    TExcelSettings &second = AddDevice(path);
    *second.CellRangeStart = {1, 2};
    *second.CellRangeEnd = {2, 2};
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    EXPECT_EQ(CellOnDisk(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    ASSERT_EQ(Write(2, QStringLiteral("2")), RecordWritten);
    EXPECT_EQ(CellOnDisk(path, QStringLiteral("S1"), 1, 2), QStringLiteral("2"));

    {
        // Stands in for another program: it opens the file by itself, adds a cell and saves. The
        // writer must pick up this newer content before its next record, since saving its older
        // copy would lose "theirs".
        XlsxStatus status;
        const auto other = TXlsxWorkbook::Open(path, status);
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->SetCellText(1, 5, 5, QStringLiteral("theirs")).Ok());
        ASSERT_TRUE(other->Save().Ok());
    }
    ASSERT_EQ(Write(1, QStringLiteral("3")), RecordWritten);
    ASSERT_EQ(Write(2, QStringLiteral("4")), RecordWritten);
    // Only the first element names std::tuple; the others take the type deduced from it.
    for (const auto &[row, column, value] :
         {std::tuple{1, 1, "1"}, {1, 2, "2"}, {2, 1, "3"}, {2, 2, "4"}, {5, 5, "theirs"}})
        EXPECT_EQ(CellOnDisk(path, QStringLiteral("S1"), row, column), QString::fromLatin1(value)) << row << "," << column;
}

TEST_F(ExcelOutputTest, AWorksheetNestedTooDeeplyFailsTheRecord)
{
    const QString path = dir.filePath(QStringLiteral("Deep.xlsx"));
    // 300000 elements inside one another. Reading the sheet must end in an ordinary error, with a
    // trace line and an unchanged file, however deep the nesting goes.
    const QByteArray deep = QByteArray("<x>").repeated(300000) + QByteArray("</x>").repeated(300000);
    ASSERT_TRUE(TestWorkbook().Worksheet(QStringLiteral("S1"), WorksheetXml({}, {}, "<extLst>" + deep + "</extLst>")).Write(path));
    const QByteArray before = fileBytes(path);
    AddDevice(path);
    Load();
    const test::TraceCapture trace;
    EXPECT_EQ(Write(1, QStringLiteral("1")), RecordFailed);
    EXPECT_TRUE(anyLineStartsWith(trace.Lines(), QStringLiteral("XlsxUnreadable "))) << trace.Lines().join(u'\n').toStdString();
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(ExcelOutputTest, DevicesSharingAWorkbookShareItStillAfterAFailedWrite)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path);
    *AddDevice(path).CellRangeStart = {1, 2};
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    ASSERT_EQ(Write(2, QStringLiteral("2")), RecordWritten);
    const QString lock = dir.filePath(QStringLiteral(".~lock.Book.xlsx#"));
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The failure hits one of two devices that share a document. Afterwards the other device
    // writes first, which is the order in which the two could end up with separate documents.
    ASSERT_EQ(Write(1, QStringLiteral("x")), RecordFailed);
    ASSERT_TRUE(QFile::remove(lock));
    ASSERT_EQ(Write(2, QStringLiteral("4")), RecordWritten);
    ASSERT_EQ(Write(1, QStringLiteral("3")), RecordWritten);
    // Both entries must refer to the same document again. With two documents for one file, each
    // save would rest on a copy that lacks the other device's cells.
    EXPECT_EQ(Entry(1).ExcelData.WorkBook, Entry(2).ExcelData.WorkBook);
    output.Close();
    for (const auto &[row, column, value] : {std::tuple{1, 1, "1"}, {1, 2, "2"}, {2, 1, "3"}, {2, 2, "4"}})
        EXPECT_EQ(CellOnDisk(path, QStringLiteral("S1"), row, column), QString::fromLatin1(value)) << row << "," << column;
}

// Workbooks are told apart by their path, not by the file name. Otherwise the second record would
// land in the first workbook.
TEST_F(ExcelOutputTest, WorkbooksOfTheSameNameInDifferentFoldersStayApart)
{
    const QString first = MakeWorkbook(QStringLiteral("a/Book.xlsx"));
    const QString second = MakeWorkbook(QStringLiteral("b/Book.xlsx"));
    AddDevice(first);
    AddDevice(second);
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    ASSERT_EQ(Write(2, QStringLiteral("2")), RecordWritten);
    EXPECT_EQ(Cell(first, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(second, QStringLiteral("S1"), 1, 1), QStringLiteral("2"));
}

// Describes how a new sheet comes to stand before the one being recorded on. The two flags choose
// whether a record was made earlier and who inserts the sheet.
struct SheetShiftCase {
    const char *Name;
    bool StoredNumber;     // the sheet number comes from the settings; no record yet
    bool ByAnotherProgram; // another program inserts the sheet, not another device
};

const SheetShiftCase kSheetShiftCases[] = {
    {"AnotherDeviceAddsItsSheetAfterARecord", false, false},
    {"AnotherDeviceAddsItsSheetBeforeTheFirstRecord", true, false},
    {"AnotherProgramInsertsASheetAfterARecord", false, true},
};

// Adds the parameter to the existing fixture through WithParamInterface, as that fixture is an
// ordinary one and is used by tests without parameters too.
class SheetShiftTest : public ExcelOutputTest, public ::testing::WithParamInterface<SheetShiftCase> {};

// A sheet number is only valid until a sheet is inserted before it. S2 starts as number 2 and
// becomes 3 when "New" follows S1; a writer that kept the 2 would put "b" on "New".
TEST_P(SheetShiftTest, RecordsStayOnTheirSheetWhenASheetComesBeforeIt)
{
    const SheetShiftCase &c = GetParam();
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &recording = AddDevice(path);
    recording.OutputSheet = QStringLiteral("S2");
    *recording.CellRangeEnd = {5, 1};
    if (c.StoredNumber)
        recording.WritingSheetIndex = 2;
    TExcelSettings &adding = AddDevice(path);
    adding.OutputSheet = QStringLiteral("New");
    *adding.CellRangeStart = {1, 3};
    *adding.CellRangeEnd = {2, 3};
    Load();
    if (!c.StoredNumber) {
        ASSERT_EQ(Write(1, QStringLiteral("a")), RecordWritten);
    }

    // "New" comes right after S1: S2 is now the third sheet.
    if (c.ByAnotherProgram) {
        XlsxStatus status;
        const auto other = TXlsxWorkbook::Open(path, status);
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->AddWorksheetAfter(1, QStringLiteral("New")).Ok());
        ASSERT_TRUE(other->Save().Ok());
    } else {
        // The second device's sheet does not exist yet, so its first record inserts "New" after S1
        // and gets number 2 for it.
        ASSERT_EQ(Write(2, QStringLiteral("theirs")), RecordWritten);
        ASSERT_EQ(Entry(2).WriteSheetNo, 2);
    }
    ASSERT_EQ(Write(1, QStringLiteral("b")), RecordWritten);
    EXPECT_EQ(Entry(1).WriteSheetNo, 3);
    std::vector<std::pair<int, int>> sheets;
    output.UpdateSheetNoWrite = [&sheets](int id, int sheet) { sheets.push_back({id, sheet}); };
    // The corrected number must also be reported. A 2 handed on here would name the wrong sheet
    // when it is used again.
    output.SendNoticeWriteCellNext(1);
    EXPECT_EQ(sheets, (std::vector<std::pair<int, int>>{{1, 3}}));

    // With a stored number no "a" was written, so "b" is the first record and lies in row 1;
    // otherwise it follows "a" in row 2.
    const int row = c.StoredNumber ? 1 : 2;
    EXPECT_EQ(Cell(path, QStringLiteral("S2"), row, 1), QStringLiteral("b"));
    for (int r : {1, 2})
        EXPECT_TRUE(Cell(path, QStringLiteral("New"), r, 1).isEmpty()) << r;
}

INSTANTIATE_TEST_SUITE_P(Shifts, SheetShiftTest, ::testing::ValuesIn(kSheetShiftCases),
                         test::CaseName());

// The first record still goes to the start of the range, (2,2), because the order matters only for
// the advance after it. From there the position is A1 after each record, so "2" lands in A1 and
// "3" overwrites it. Three records make three advances and three trace lines.
TEST_F(ExcelOutputTest, AnUndefinedOrderWritesToA1EveryTime)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    x.NextMatrix = 2;
    *x.CellRangeStart = {2, 2};
    *x.CellRangeEnd = {3, 3};
    Load();
    const test::TraceCapture trace;
    for (const char *value : {"1", "2", "3"})
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    EXPECT_EQ(trace.Lines().count(QStringLiteral("[DBG] undefine direction 2\n")), 3);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 2, 2), QStringLiteral("1"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("3"));
}

// ---------------------------------------------------------------------------
// Deletions

TEST_F(ExcelOutputTest, SpacedRecordsAreDeletedOneAfterAnother)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    x.NextMatrix = 3;
    x.CellInterval = 3;
    *x.CellRangeEnd = {1, 15};
    Load();
    for (const char *value : {"1", "4", "7", "10"})
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    // The records lie in columns 1, 4, 7 and 10. Each deletion steps back by the interval of 3,
    // empties the cell it reaches and reports that cell as the next one to write: 10, 7, then 4.
    // The new record then fills column 4.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    EXPECT_EQ(NextCells, (std::vector<std::pair<int, TVector>>{{1, {1, 10}}, {1, {1, 7}}, {1, {1, 4}}}));
    ASSERT_EQ(Write(1, QStringLiteral("new")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 4), QStringLiteral("new"));
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 1, 7).isEmpty());
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 1, 10).isEmpty());
    EXPECT_TRUE(msgBox.Calls.empty());
}

TEST_F(ExcelOutputTest, DeletingTheFirstCellOfTheFirstRangeSaysNoMoreCanGo)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path);
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    ASSERT_EQ(Write(1, QStringLiteral("2")), RecordWritten);
    EXPECT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    EXPECT_TRUE(msgBox.Calls.empty());
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    // Round 1 empties A1 and says that nothing more can go. Round 2 finds nothing left, yet gives
    // the same message and still returns RecordWritten. The message has a single button, as there
    // is nothing to decide.
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
        ASSERT_EQ(msgBox.Calls.size(), static_cast<std::size_t>(round));
        EXPECT_EQ(msgBox.Calls.back().Text, kTopMessage);
        EXPECT_EQ(msgBox.Calls.back().Buttons, TMsgDlgButtons{BtnYes});
        EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 1, 1).isEmpty());
    }
    EXPECT_EQ(NextCells.size(), 1u); // the first-cell deletions report nothing
}

// A reset makes the writer forget which cell it wrote last. Both kinds of deletion then report
// success without touching the "1" in A1.
TEST_F(ExcelOutputTest, AfterAPositionResetNothingIsDeleted)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path);
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    EXPECT_EQ(output.WritePosReset(1), RecordWritten);
    EXPECT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    EXPECT_EQ(output.DeleteExcelAllRangeWrite(1), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
}

TEST_F(ExcelOutputTest, AnsweringYesAtTheStartOfTheSecondRangeDeletesTheEndOfTheFirst)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    AddBlock(x, {1, 1}, {2, 1});
    AddBlock(x, {1, 3}, {2, 3});
    Load();
    for (const char *value : {"1", "2", "3"})
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    // The deletion empties (1,3), the first cell of the second range, and then asks. Yes only
    // moves back into the first range; its last cell, (2,1), keeps its value until the next
    // deletion.
    msgBox.Answers = {ResultYes};
    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    ASSERT_EQ(msgBox.Calls.size(), 1u);
    EXPECT_EQ(msgBox.Calls[0].Text, kRangeStartQuestion);
    EXPECT_EQ(msgBox.Calls[0].Buttons, TMsgDlgButtons{BtnYes | BtnNo});
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 1, 3).isEmpty());
    // Back in the first range at once.
    EXPECT_EQ(Entry(1).MultiEXCELIndex, 0);
    EXPECT_EQ(IndexNotices.back(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(*x.CellRangeStart, (TVector{1, 1}));
    EXPECT_EQ(*x.CellRangeEnd, (TVector{2, 1}));

    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 2, 1).isEmpty());
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("1"));
    EXPECT_EQ(Entry(1).MultiEXCELIndex, 0);
    EXPECT_EQ(IndexNotices.back(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(*x.CellRangeStart, (TVector{1, 1}));
    ASSERT_EQ(Write(1, QStringLiteral("again")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 2, 1), QStringLiteral("again"));
}

TEST_F(ExcelOutputTest, ARecordAfterAnsweringYesFillsTheEmptiedCellAndOverwritesNothing)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    AddBlock(x, {1, 1}, {2, 1});
    AddBlock(x, {1, 3}, {2, 3});
    Load();
    for (const char *value : {"1", "2", "3"})
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    msgBox.Answers = {ResultYes};
    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    ASSERT_EQ(Entry(1).MultiEXCELIndex, 0);

    // Although index 0 is in use again, the first range is still full. The record must therefore
    // return to the emptied (1,3) and set the index back to 1, instead of overwriting the "2" in
    // (2,1).
    ASSERT_EQ(Write(1, QStringLiteral("3b")), RecordWritten);
    EXPECT_EQ(Entry(1).MultiEXCELIndex, 1);
    EXPECT_EQ(IndexNotices.back(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(*x.CellRangeStart, (TVector{1, 3}));
    ASSERT_EQ(Write(1, QStringLiteral("4")), RecordWritten);
    ASSERT_EQ(Write(1, QStringLiteral("5")), RecordWritten); // the second range was full: next sheet
    for (const auto &[row, column, value] : {std::tuple{1, 1, "1"}, {2, 1, "2"}, {1, 3, "3b"}, {2, 3, "4"}})
        EXPECT_EQ(Cell(path, QStringLiteral("S1"), row, column), QString::fromLatin1(value)) << row << "," << column;
    EXPECT_EQ(Cell(path, QStringLiteral("S2"), 1, 1), QStringLiteral("5"));
}

TEST_F(ExcelOutputTest, AnsweringNoAtTheStartOfTheSecondRangeStaysInIt)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    AddBlock(x, {1, 1}, {2, 1});
    AddBlock(x, {1, 3}, {2, 3});
    Load();
    for (const char *value : {"1", "2", "3"})
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    // No still leaves (1,3) empty, as the question concerns only going further back. Index and
    // range stay with the second block, and (1,3) is reported as the next cell.
    msgBox.Answers = {ResultNo};
    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    ASSERT_EQ(msgBox.Calls.size(), 1u);
    EXPECT_EQ(msgBox.Calls[0].Text, kRangeStartQuestion);
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 1, 3).isEmpty());
    EXPECT_EQ(Entry(1).MultiEXCELIndex, 1);
    EXPECT_EQ(*x.CellRangeStart, (TVector{1, 3}));
    EXPECT_EQ(NextCells.back(), (std::pair<int, TVector>{1, {1, 3}}));

    ASSERT_EQ(Write(1, QStringLiteral("3b")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 3), QStringLiteral("3b"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 2, 1), QStringLiteral("2"));
}

// Each record takes a cell in column 5 and its neighbour in column 6. The deletion has to empty
// both cells of row 2, leave row 1 alone and report (2,5), the cell of the first value, as the
// next one.
TEST_F(ExcelOutputTest, DeletingATwoAxisRecordEmptiesBothItsCells)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path, true);
    *x.CellRangeStart = {1, 5};
    *x.CellRangeEnd = {3, 6};
    Load();
    ASSERT_EQ(output.WriteExcelFile(1, readingXY(QStringLiteral("1"), QStringLiteral("2"))), RecordWritten);
    ASSERT_EQ(output.WriteExcelFile(1, readingXY(QStringLiteral("3"), QStringLiteral("4"))), RecordWritten);
    ASSERT_EQ(Cell(path, QStringLiteral("S1"), 2, 5), QStringLiteral("3"));
    ASSERT_EQ(Cell(path, QStringLiteral("S1"), 2, 6), QStringLiteral("4"));

    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 2, 5).isEmpty());
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 2, 6).isEmpty());
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 5), QStringLiteral("1"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 6), QStringLiteral("2"));
    EXPECT_EQ(NextCells.back(), (std::pair<int, TVector>{1, {2, 5}}));
}

// Deleting the last record frees (2,1), but the device stays marked as full. Clearing all ranges,
// tested below, is what removes the mark.
TEST_F(ExcelOutputTest, ADeletionLeavesAFullDeviceFull)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path).OutputEndSheet = QStringLiteral("S1");
    Load();
    for (const char *value : {"1", "2"})
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    ASSERT_TRUE(Entry(1).RangeOverFlg);
    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 2, 1).isEmpty());
    EXPECT_TRUE(Entry(1).RangeOverFlg);
}

TEST_F(ExcelOutputTest, ClearingAllRangesEmptiesThemAndStartsAgain)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    x.OutputEndSheet = QStringLiteral("S1");
    AddBlock(x, {1, 1}, {1, 1});
    AddBlock(x, {1, 3}, {1, 3});
    AddBlock(x, {1, 5}, {1, 5});
    Load();
    for (const char *value : {"1", "3", "5"})
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    ASSERT_TRUE(Entry(1).RangeOverFlg);
    const TVector last = Entry(1).WritePosLast;
    const TVector next = Entry(1).WritePosNext;
    // Drops what the three records reported, so that the check below counts only the update made
    // by the clearing.
    IndexUpdates.clear();
    EXPECT_EQ(output.DeleteExcelAllRangeWrite(1), RecordWritten);
    for (int column : {1, 3, 5})
        EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 1, column).isEmpty()) << column;
    EXPECT_FALSE(Entry(1).RangeOverFlg);
    EXPECT_EQ(Entry(1).MultiEXCELIndex, 0);
    EXPECT_EQ(Entry(1).WritePos, (TVector{1, 1}));
    EXPECT_EQ(*x.CellRangeStart, (TVector{1, 1}));
    EXPECT_EQ(IndexUpdates, (std::vector<std::pair<int, int>>{{1, 0}}));
    // As when recording restarts after the ranges were used up, the last and
    // the reported next cell stay; recording starts at the first cell.
    EXPECT_EQ(Entry(1).WritePosLast, last);
    EXPECT_EQ(Entry(1).WritePosNext, next);
    ASSERT_EQ(Write(1, QStringLiteral("new")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 1, 1), QStringLiteral("new"));
}

TEST_F(ExcelOutputTest, ClearingAllRangesFailsWhenNoWorkbookCanBeHeld)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    AddDevice(path);
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    // Saving and then releasing the workbook forces the next operation to open the file again. The
    // file is then replaced by text that is no workbook, so the opening fails and the clearing has
    // to report it without forgetting the last cell.
    output.RequestAllExcelBookSave();
    output.RequestFreeExcel();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no longer a workbook");
    }
    EXPECT_EQ(output.DeleteExcelAllRangeWrite(1), RecordFailed);
    EXPECT_EQ(Entry(1).WritePosLast, (TVector{1, 1}));
}

// The second record fills S1, so the writer already stands on S2 when the deletion comes. The
// record to delete is A2 on S1, while A2 on S2 holds an older value at the same address. The
// deletion must go back to sheet 1 and leave "earlier" alone.
TEST_F(ExcelOutputTest, DeletingRightAfterASheetChangeClearsTheRecordOnItsOwnSheet)
{
    const QString path = dir.filePath(QStringLiteral("Book.xlsx"));
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("S1"), WorksheetXml({}))
                    .Worksheet(QStringLiteral("S2"),
                               WorksheetXml("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>earlier</t></is></c></row>"))
                    .Worksheet(QStringLiteral("S3"), WorksheetXml({}))
                    .Write(path));
    AddDevice(path);
    Load();
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    ASSERT_EQ(Write(1, QStringLiteral("2")), RecordWritten);
    ASSERT_EQ(Entry(1).WriteSheetNo, 2);
    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    EXPECT_TRUE(Cell(path, QStringLiteral("S1"), 2, 1).isEmpty());
    EXPECT_EQ(Cell(path, QStringLiteral("S2"), 2, 1), QStringLiteral("earlier"));
    EXPECT_EQ(Entry(1).WriteSheetNo, 1);
    ASSERT_EQ(Write(1, QStringLiteral("2b")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 2, 1), QStringLiteral("2b"));
}

TEST_F(ExcelOutputTest, SerpentineRecordingAfterDeletionsOverwritesNothing)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    x.RepeatDirection = 0;
    *x.CellRangeEnd = {3, 2};
    Load();
    for (const char *value : {"a", "b", "c", "d"}) // (1,1) (2,1) (3,1) (3,2)
        ASSERT_EQ(Write(1, QString::fromLatin1(value)), RecordWritten);
    // The two deletions remove "d" and "c" and cross the turn from the backward second line into
    // the forward first one. The direction has to turn with them: recording on with a stale one
    // could run from (3,1) up to (2,1) and overwrite "b".
    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    ASSERT_EQ(output.DelateExcelLastWrite(1), RecordWritten);
    ASSERT_EQ(Write(1, QStringLiteral("C")), RecordWritten);
    ASSERT_EQ(Write(1, QStringLiteral("D")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 2, 1), QStringLiteral("b"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 3, 1), QStringLiteral("C"));
    EXPECT_EQ(Cell(path, QStringLiteral("S1"), 3, 2), QStringLiteral("D"));
    EXPECT_EQ(Entry(1).WritePos, (TVector{2, 2}));
}

TEST_F(ExcelOutputTest, PositionsGoBackToTheSettings)
{
    const QString path = MakeWorkbook(QStringLiteral("Book.xlsx"));
    TExcelSettings &x = AddDevice(path);
    *x.CellWriteNext = {2, 1};
    x.WritingSheetIndex = 2;
    Load();
    std::vector<std::pair<int, int>> sheets;
    output.UpdateSheetNoWrite = [&sheets](int id, int sheet) { sheets.push_back({id, sheet}); };
    // Takes the position from the settings instead of the start of the range. The record goes to
    // A2 on sheet 2, which is the last cell of the range, so the notice afterwards names (1,1) on
    // sheet 3.
    output.SetRecordCellPos(1);
    EXPECT_EQ(Entry(1).WritePos, (TVector{2, 1}));
    ASSERT_EQ(Write(1, QStringLiteral("1")), RecordWritten);
    EXPECT_EQ(Cell(path, QStringLiteral("S2"), 2, 1), QStringLiteral("1"));
    output.SendNoticeWriteCellNext(1);
    EXPECT_EQ(NextCells.back(), (std::pair<int, TVector>{1, {1, 1}}));
    EXPECT_EQ(sheets.back(), (std::pair<int, int>{1, 3}));

    // Goes back to sheet 1 and the first cell of the range, although the settings were given sheet
    // 2 and row 2, and marks the next cell as unset.
    output.InitializeRecordCellPos(1);
    EXPECT_EQ(Entry(1).WriteSheetNo, 1);
    EXPECT_EQ(Entry(1).WritePosNext, kUnsetCell);
    EXPECT_EQ(Entry(1).WritePos, (TVector{1, 1}));
}

// ---------------------------------------------------------------------------
// The link

TEST(ExcelUtilsTest, ConvertsA1AddressesBothWays)
{
    struct Case {
        int Row, Column;
        const char *Address;
    };
    // Column letters count without a zero: Z is 26, AA is 27, and AAA is 703, after 26 one-letter
    // and 676 two-letter names. XFD1048576 is the last cell an xlsx sheet can have.
    const Case cases[] = {{1, 1, "A1"},     {5, 26, "Z5"},   {1, 27, "AA1"},
                          {1, 703, "AAA1"}, {1048576, 16384, "XFD1048576"}};
    for (const Case &c : cases) {
        EXPECT_EQ(ExcelUtils::GetExcelAddress(c.Row, c.Column), QString::fromLatin1(c.Address));
        int x = 0, y = 0;
        // The address is passed in lower case to show that reading accepts both cases, while the
        // address written is in capitals.
        EXPECT_TRUE(ExcelUtils::ToR1C1Value(QString::fromLatin1(c.Address).toLower(), x, y)) << c.Address;
        EXPECT_EQ((TVector{x, y}), (TVector{c.Row, c.Column})) << c.Address;
    }
    // One step outside the sheet on each side gives an empty address rather than a wrong one.
    for (const auto &[row, column] : {std::pair{0, 1}, {1, 0}, {1, 16385}, {1048577, 1}})
        EXPECT_TRUE(ExcelUtils::GetExcelAddress(row, column).isEmpty());
    for (const char *bad : {"", "A", "A0", "1A", "AAAA1", "A1x", "XFE1", "A 1"}) {
        // Values that no address can give, so the check below shows that a refused text leaves
        // both results untouched. XFE1 is refused because it names column 16385, one past the
        // last.
        int x = -7, y = -7;
        EXPECT_FALSE(ExcelUtils::ToR1C1Value(QString::fromLatin1(bad), x, y)) << bad;
        EXPECT_EQ((TVector{x, y}), (TVector{-7, -7}));
    }
    // Starts capturing only after the loops above, as the conversion traces its steps and their
    // lines would be mixed in.
    const test::TraceCapture trace;
    ExcelUtils::GetExcelAddress(1, 27);
    EXPECT_EQ(trace.Lines(), (QStringList{"[DBG] 1", "[DBG] 0"}));
}

TEST(ExcelUtilsTest, ReadsTheSelectionSavedLast)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pick.xlsx"));
    // Writes the workbook with the given selection on its second sheet, which is made the active
    // one. Calling it again replaces the file, as a user saving a new selection would.
    const auto save = [&path](const QByteArray &sqref) {
        return TestWorkbook()
            .Worksheet(QStringLiteral("A"), WorksheetXml({}))
            .Worksheet(QStringLiteral("B"), WorksheetXml({}, "<sheetViews><sheetView workbookViewId=\"0\"><selection sqref=\""
                                                                  + sqref + "\"/></sheetView></sheetViews>"))
            .ActiveTab(1)
            .Write(path);
    };
    ASSERT_TRUE(save("B2:C4 E5"));
    ExcelUtils excel;
    excel.Run(true, true);
    ASSERT_TRUE(excel.FileOpen(path));
    QList<int> startRow, startCol, endRow, endCol;
    // A selection may have several parts. "B2:C4 E5" gives two: rows 2 to 4 in columns 2 to 3, and
    // the single cell in row 5, column 5, whose start and end are the same. The overload with two
    // texts below gives only the first part.
    EXPECT_EQ(excel.TryGetRange(startRow, startCol, endRow, endCol), 2);
    EXPECT_EQ(startRow, (QList<int>{2, 5}));
    EXPECT_EQ(endCol, (QList<int>{3, 5}));
    QString first, last;
    ASSERT_TRUE(excel.TryGetRange(first, last));
    EXPECT_EQ(first, QStringLiteral("B2"));
    EXPECT_EQ(last, QStringLiteral("C4"));

    // The file changes while the link has it open. The next query must read the selection from the
    // file again, so D7:F9 gives rows 7 to 9 and columns 4 to 6.
    ASSERT_TRUE(save("D7:F9"));
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    ASSERT_TRUE(excel.TryGetRange(r1, c1, r2, c2));
    EXPECT_EQ((std::tuple{r1, c1, r2, c2}), (std::tuple{7, 4, 9, 6}));
}

TEST(ExcelUtilsTest, SheetNumbersCountWorksheetsOnly)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mixed.xlsx"));
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("Data"), WorksheetXml({}))
                    .ChartSheet(QStringLiteral("Chart"))
                    .Worksheet(QStringLiteral("Log"), WorksheetXml({}))
                    .Write(path));
    ExcelUtils excel;
    excel.Run(true, true);
    std::optional<TExcelData> data = excel.FileOpen(path);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->WorkSheet, 1);
    EXPECT_EQ(excel.GetSheetList(*data), (QStringList{"Data", "Log"}));
    EXPECT_EQ(excel.GetExistSheetNo(*data, QStringLiteral("Log")), 2);
    // 0 means not found, since worksheet numbers begin at 1. A chart sheet counts as not found
    // even though the workbook has a sheet of that name.
    EXPECT_EQ(excel.GetExistSheetNo(*data, QStringLiteral("Chart")), 0);
    EXPECT_EQ(excel.GetExistSheetName(*data, 2), QStringLiteral("Log"));
    EXPECT_FALSE(excel.GetExistSheetName(*data, 3));
    EXPECT_FALSE(excel.ChangeActiveSheetIndex(*data, 3));
    EXPECT_EQ(excel.LastError().Error(), XlsxError::NoSuchSheet);
    // Once the data no longer holds a workbook, the query gives no list at all, which differs from
    // an empty list.
    data->Clear();
    EXPECT_FALSE(excel.GetSheetList(*data));
}

TEST(ExcelUtilsTest, ANewLinkClearsTheSharedFlagsAndTheNextRunAttaches)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Shared.xlsx"));
    ASSERT_TRUE(TestWorkbook().Worksheet(QStringLiteral("S"), WorksheetXml({})).Write(path));
    const auto session = std::make_shared<TExcelSession>();
    ExcelUtils recorder(session);
    recorder.Run(true, false);
    const std::optional<TExcelData> held = recorder.FileOpen(path);
    ASSERT_TRUE(held);

    ExcelUtils dialog(session);
    // Merely creating a second link on the same session resets the shared flags, so the first link
    // stops running although nothing was called on it.
    EXPECT_FALSE(recorder.IsRunning());
    dialog.Run(true, true);
    EXPECT_FALSE(dialog.IsAttached());
    // The dialog's run is not attached and opens a document of its own, so it does not get the one
    // the recorder holds. After its next run the recorder is attached again and finds its earlier
    // document.
    EXPECT_NE(dialog.FileOpen(path)->WorkBook, held->WorkBook);

    recorder.Run(true, false);
    EXPECT_TRUE(recorder.IsAttached());
    EXPECT_EQ(recorder.FileOpen(path)->WorkBook, held->WorkBook);
}

// ---------------------------------------------------------------------------
// A workbook made by LibreOffice, written and read back by LibreOffice

const QString kLibreOffice = QStringLiteral("/usr/bin/libreoffice");

// How the profile LibreOffice runs with treats the formulas of a workbook
// on load.
enum class TLoadRecalculation {
    Default,    // a new, empty profile: stored results are shown as they are
    Recalculate // recalculated on load, as the workbook asks
};

// Converts every sheet of the workbook to CSV, as the cells are shown, in a
// new profile of its own.
bool convertToCsv(const QString &workbook, const QString &outDir, TLoadRecalculation recalculation, QString &log)
{
    // Home and profile lie in a folder that is removed on return, so neither the settings of the
    // user nor an earlier conversion can influence the result.
    const QTemporaryDir home;
    const QString profile = home.filePath(QStringLiteral("profile"));
    // The settings have to be in the profile before LibreOffice starts, as it reads them when it
    // loads the workbook.
    if (recalculation == TLoadRecalculation::Recalculate) {
        QDir().mkpath(profile + QStringLiteral("/user"));
        QFile settings(profile + QStringLiteral("/user/registrymodifications.xcu"));
        if (!settings.open(QIODevice::WriteOnly))
            return false;
        settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                       "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                       "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\">"
                       "<prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop></item></oor:items>\n");
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Each sheet becomes a file of its own named after workbook and sheet, such as
    // Readings-Data.csv, which is why the caller passes a folder and not a file name.
    process.start(kLibreOffice,
                  {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + profile,
                   QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                   QStringLiteral("--outdir"), outDir, workbook});
    // Waits up to three minutes. A timeout and a program that did not start both give false here,
    // and the log then holds whatever output had come by that time.
    const bool finished = process.waitForFinished(180000);
    log = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A missing file gives one line that names its path, so the comparison fails with a readable
// reason. Carriage returns at line ends are removed, as are empty lines at the end, such as the
// one that splitting after the final line break produces.
QStringList csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing %1>").arg(path)};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST_F(ExcelOutputTest, ThirtyRecordsInALibreOfficeWorkbookShowAsExpected)
{
    if (!QFileInfo::exists(kLibreOffice))
        GTEST_SKIP() << "LibreOffice is not installed";

    // DAVRO_EXCEL_TEST_DATA must be defined by the build as a string literal, since it is joined
    // with the file name at compile time.
    const QString fixture = QStringLiteral(DAVRO_EXCEL_TEST_DATA "/RecordFixture.xlsx");
    const QString path = dir.filePath(QStringLiteral("Readings.xlsx"));
    ASSERT_TRUE(QFile::copy(fixture, path));
    // The copy takes over the permissions of its source, so a fixture that is read-only would
    // otherwise give a workbook that cannot be saved.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    TExcelSettings &x = AddDevice(path);
    x.OutputSheet = QStringLiteral("Data");
    x.OutputEndSheet = QStringLiteral("Data");
    *x.CellRangeStart = {2, 2};
    *x.CellRangeEnd = {11, 4};
    Load();

    // Readings 0.25, 0.50, ... 7.50 in steps of 0.25; the seventh is an error text.
    QStringList values;
    // The 30 steps of 0.25 add up to 0.25 * 465 = 116.25. The seventh, 1.75, is replaced by a text
    // that the formula skips, which leaves the total of 114.5 expected below.
    for (int i = 1; i <= 30; ++i)
        values.append(i == 7 ? QStringLiteral("-ERR-") : QString::number(i * 0.25, 'f', 2));
    for (const QString &value : values)
        ASSERT_EQ(Write(1, value), RecordWritten) << value.toStdString();
    // Rows 2 to 11 in columns 2 to 4 make exactly 30 cells, so the last record must also use up
    // the range on its end sheet.
    EXPECT_TRUE(Entry(1).RangeOverFlg);
    output.Close();

    // Only the written sheet and the workbook part changed.
    const std::map<QString, QByteArray> original = test::ReadZip(fixture);
    const std::map<QString, QByteArray> saved = test::ReadZip(path);
    ASSERT_EQ(saved.size(), original.size());
    for (const auto &[name, bytes] : original) {
        ASSERT_TRUE(saved.contains(name)) << name.toStdString();
        const bool edited = name == QStringLiteral("xl/worksheets/sheet1.xml") || name == QStringLiteral("xl/workbook.xml");
        // Checks both directions: the two parts named above must differ from the fixture, and the
        // others must be the same byte for byte.
        EXPECT_EQ(saved.at(name) == bytes, !edited) << name.toStdString();
    }

    // Readings fill B2:D11 column by column in the cells' 0.00 format; the
    // formula sums the numbers, also where LibreOffice does not recalculate
    // on load.
    QStringList expected{QStringLiteral("Readings,A,B,C,,Total,114.5")};
    // The range is filled down its columns, so one line of the CSV takes readings that are ten
    // apart. The first line has 0.25, 2.75 and 5.25.
    for (int row = 0; row < 10; ++row)
        expected.append(QStringLiteral(",%1,%2,%3,,,").arg(values[row], values[row + 10], values[row + 20]));
    // Run with both profiles, because the total must be right as a result stored in the file and
    // also after LibreOffice has calculated it anew.
    for (const TLoadRecalculation recalculation : {TLoadRecalculation::Default, TLoadRecalculation::Recalculate}) {
        SCOPED_TRACE(recalculation == TLoadRecalculation::Default ? "default profile" : "recalculating profile");
        const QTemporaryDir out;
        QString log;
        ASSERT_TRUE(convertToCsv(path, out.path(), recalculation, log)) << log.toStdString();
        EXPECT_EQ(csvLines(out.filePath(QStringLiteral("Readings-Data.csv"))), expected);
        EXPECT_EQ(csvLines(out.filePath(QStringLiteral("Readings-Notes.csv"))), QStringList{QStringLiteral("Kept as it is,42")});
    }
}

} // namespace
