// The workbook layer: A1 names, cells, added sheets, saved selections, and
// the guarantees around saving (untouched parts kept byte for byte,
// refusal while another program holds the file, atomic replacement).

#include "SmallTmpfs.h"
#include "TraceCapture.h"
#include "XlsxTestPackage.h"
#include "platform/XlsxCellAddress.h"
#include "platform/XlsxWorkbook.h"
#include "platform/XlsxWorkbookRegistry.h"
#include "platform/XlsxWorksheetPart.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace davro;
using davro::test::ReadZip;
using davro::test::TestWorkbook;
using davro::test::WorksheetXml;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Existing content is truncated. The file is closed when the function returns, so its bytes are on
// disk before the next step of a test.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// depth elements nested in one another, with inner in the innermost.
QByteArray nested(int depth, const QByteArray &inner = {})
{
    // For example, a depth of 2 around y gives <x><x>y</x></x>. Repeating strings keeps the helper
    // itself free of recursion, however large the depth.
    return QByteArray("<x>").repeated(depth) + inner + QByteArray("</x>").repeated(depth);
}

// Uses EXPECT because ASSERT needs a function that returns void. A failed open is therefore
// reported here, yet the null pointer still reaches the caller, which must check it before going
// on where that matters.
std::unique_ptr<TXlsxWorkbook> openWorkbook(const QString &path)
{
    XlsxStatus status;
    std::unique_ptr<TXlsxWorkbook> workbook = TXlsxWorkbook::Open(path, status);
    EXPECT_TRUE(status.Ok()) << status.TraceText().toStdString();
    return workbook;
}

// Two worksheets with a chart sheet between them, a calculation chain, a
// macro part and a print area on the last sheet.
TestWorkbook mixedWorkbook()
{
    // The parts become worksheets/sheet1.xml, chartsheets/sheet2.xml and worksheets/sheet3.xml, so
    // worksheet number 2 lives in sheet3.xml. Both the active tab and localSheetId use the
    // zero-based position 2, which is "Log" with the chart sheet counted. The styles 4, 5 and 7
    // sit on a cell, a row and a column, so a test can tell where a new cell took its style from.
    return TestWorkbook()
        .Worksheet(QStringLiteral("Data"),
                   WorksheetXml("<row r=\"1\"><c r=\"A1\" s=\"4\"/><c r=\"C1\"><f>A1*2</f><v>0</v></c></row>",
                                "<dimension ref=\"A1:C1\"/><sheetViews><sheetView workbookViewId=\"0\">"
                                "<selection activeCell=\"B2\" sqref=\"B2:C4 E5\"/></sheetView></sheetViews>"
                                "<cols><col min=\"4\" max=\"4\" style=\"7\"/></cols>"))
        .ChartSheet(QStringLiteral("Chart"))
        .Worksheet(QStringLiteral("Log"), WorksheetXml("<row r=\"2\" s=\"5\" customFormat=\"1\"/>"))
        .CalcChain()
        .AfterSheets("<definedNames><definedName name=\"_xlnm.Print_Area\" localSheetId=\"2\">Log!$A$1:$B$2</definedName>"
                     "</definedNames>")
        .ActiveTab(2)
        .Entry(QStringLiteral("xl/vbaProject.bin"), QByteArray("\xD0\xCF\x11\xE0 macro bytes", 17));
}

// GoogleTest creates a new fixture object for each test, so every test works in a directory of its
// own and may reuse the name Book.xlsx.
class XlsxWorkbookTest : public ::testing::Test {
protected:
    QString PathOf(const QString &name) const { return m_dir.filePath(name); }
    QString WriteMixed(const QString &name = QStringLiteral("Book.xlsx")) const
    {
        const QString path = PathOf(name);
        EXPECT_TRUE(mixedWorkbook().Write(path));
        return path;
    }

    // Removed with the fixture, after the locals of the test body are gone. A workbook that saves
    // while it is being closed thus still finds its directory.
    QTemporaryDir m_dir;
};

} // namespace

// ---------------------------------------------------------------------------
// A1 names

TEST(XlsxCellAddressTest, ReadsOneToThreeLettersOfEitherCaseWithinTheSheet)
{
    // An empty optional marks text that must be refused.
    struct Case {
        const char16_t *Text;
        std::optional<TXlsxCell> Cell;
    };
    // A cell is written row first: AA10 is {10, 27}. Letters count in base 26 without a zero, so
    // aZ is 1*26 + 26 = 52 and XFD is 24*676 + 6*26 + 4 = 16384, the last column. XFE and row
    // 1048577 lie one step outside the sheet, and the long row number must be refused rather than
    // wrap round to a valid one.
    const Case cases[] = {
        {u"A1", TXlsxCell{1, 1}},          {u"z9", TXlsxCell{9, 26}},
        {u"AA10", TXlsxCell{10, 27}},      {u"aZ3", TXlsxCell{3, 52}},
        {u"aaa1", TXlsxCell{1, 703}},      {u"XFD1048576", TXlsxCell{1048576, 16384}},
        {u"XFE1", std::nullopt},          {u"A1048577", std::nullopt},
        {u"A0", std::nullopt},            {u"AAAA1", std::nullopt},
        {u"A", std::nullopt},             {u"12", std::nullopt},
        {u"A1B", std::nullopt},           {u" A1", std::nullopt},
        {u"A-1", std::nullopt},           {u"$A$1", std::nullopt},
        {u"", std::nullopt},              {u"A99999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseXlsxCell(QStringView(c.Text)), c.Cell) << QString::fromUtf16(c.Text).toStdString();
}

TEST(XlsxCellAddressTest, ColumnNamesRoundTripOverTheWholeSheet)
{
    // The values sit on both sides of each change in length: 26 to 27 goes from Z to AA, and 702
    // to 703 from ZZ to AAA.
    EXPECT_EQ(XlsxColumnName(1), QStringLiteral("A"));
    EXPECT_EQ(XlsxColumnName(26), QStringLiteral("Z"));
    EXPECT_EQ(XlsxColumnName(27), QStringLiteral("AA"));
    EXPECT_EQ(XlsxColumnName(702), QStringLiteral("ZZ"));
    EXPECT_EQ(XlsxColumnName(703), QStringLiteral("AAA"));
    EXPECT_EQ(XlsxColumnName(16384), QStringLiteral("XFD"));
    // Out of range gives an empty name, on either side of the columns and for row 0.
    EXPECT_TRUE(XlsxColumnName(0).isEmpty());
    EXPECT_TRUE(XlsxColumnName(16385).isEmpty());
    EXPECT_TRUE(XlsxCellName(0, 1).isEmpty());
    // Takes each column through both directions, so an error in one must show up against the
    // other. The row 7 has no meaning of its own. ASSERT guards the access to the optional and
    // stops at the first bad column instead of reporting thousands.
    for (int column = 1; column <= kXlsxMaxColumn; ++column) {
        const auto cell = ParseXlsxCell(XlsxCellName(7, column));
        ASSERT_TRUE(cell.has_value()) << column;
        ASSERT_EQ(cell->Column, column);
    }
}

TEST(XlsxCellAddressTest, AreasAreOrderedAndListsSkipWhatIsNoArea)
{
    // The corners are sorted for rows and columns separately: C4:A2 becomes rows 2 to 4 and
    // columns 1 to 3. A single cell is an area whose two corners are equal.
    EXPECT_EQ(ParseXlsxArea(u"C4:A2"), (TXlsxArea{{2, 1}, {4, 3}}));
    EXPECT_EQ(ParseXlsxArea(u"B7"), (TXlsxArea{{7, 2}, {7, 2}}));
    EXPECT_FALSE(ParseXlsxArea(u"A1:").has_value());
    // The double space must not produce an empty area, and the word that is no area is left out
    // without ending the list. Three areas remain, with E5:E9 at index 2.
    const std::vector<TXlsxArea> list = ParseXlsxAreaList(u"A1:B2  D4 bogus E5:E9");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2], (TXlsxArea{{5, 5}, {9, 5}}));
}

// The result is the text to store, in its shortest form: a plus sign, leading zeros and trailing
// zeros go, 1e3 is written out as 1000, and minus zero becomes 0. An empty optional means the
// input is no number, as with a decimal comma, surrounding spaces, hexadecimal, or 1e999, which
// exceeds the range of a double.
TEST(XlsxNumberCellTest, OnlyDecimalNumbersWithAPointBecomeNumbers)
{
    struct Case {
        const char16_t *Text;
        std::optional<QString> Stored;
    };
    const Case cases[] = {
        {u"12.50", QStringLiteral("12.5")}, {u"+012.50", QStringLiteral("12.5")},
        {u"-0.001", QStringLiteral("-0.001")}, {u"1e3", QStringLiteral("1000")},
        {u".5", QStringLiteral("0.5")},     {u"-0.000", QStringLiteral("0")},
        {u"7", QStringLiteral("7")},        {u"12,5", std::nullopt},
        {u"ERR", std::nullopt},             {u"----", std::nullopt},
        {u" 12", std::nullopt},             {u"12 ", std::nullopt},
        {u"1e", std::nullopt},              {u"1.2.3", std::nullopt},
        {u"inf", std::nullopt},             {u"nan", std::nullopt},
        {u"1e999", std::nullopt},           {u"0x10", std::nullopt},
        {u"+", std::nullopt},               {u"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(xlsx::NumberCellValue(QStringView(c.Text)), c.Stored) << QString::fromUtf16(c.Text).toStdString();
}

// ---------------------------------------------------------------------------
// Reading

TEST_F(XlsxWorkbookTest, CountsWorksheetsOnlyAndSkipsChartSheets)
{
    // Worksheet numbers start at 1 and pass over the chart sheet, so "Log" is number 2 although it
    // is the third tab. Number 0 stands for no such worksheet, which is also the answer for the
    // name of a chart sheet.
    const auto workbook = openWorkbook(WriteMixed());
    ASSERT_TRUE(workbook);
    EXPECT_EQ(workbook->WorksheetCount(), 2);
    EXPECT_EQ(workbook->WorksheetName(1), QStringLiteral("Data"));
    EXPECT_EQ(workbook->WorksheetName(2), QStringLiteral("Log"));
    EXPECT_EQ(workbook->WorksheetNumber(QStringLiteral("Log")), 2);
    EXPECT_EQ(workbook->WorksheetNumber(QStringLiteral("Chart")), 0);
    EXPECT_EQ(workbook->WorksheetNumber(QStringLiteral("log")), 0); // exact comparison
    EXPECT_EQ(workbook->ActiveWorksheet(), 2); // tab 2, behind the chart sheet
}

TEST_F(XlsxWorkbookTest, ReadsSelectionsOfSeveralAreasAndOfTheActivePane)
{
    const QString path = PathOf(QStringLiteral("Views.xlsx"));
    // The frozen sheet stores one selection for each of two panes. Only that of the pane named by
    // activePane counts, so B1 of topRight must not appear in the result.
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("Plain"), WorksheetXml({}))
                    .Worksheet(QStringLiteral("Frozen"),
                               WorksheetXml({}, "<sheetViews><sheetView workbookViewId=\"0\">"
                                                "<pane xSplit=\"1\" ySplit=\"1\" activePane=\"bottomRight\" state=\"frozen\"/>"
                                                "<selection pane=\"topRight\" sqref=\"B1\"/>"
                                                "<selection pane=\"bottomRight\" activeCell=\"C3\" sqref=\"C3:D6\"/>"
                                                "</sheetView></sheetViews>"))
                    .ChartSheet(QStringLiteral("Chart"))
                    .ActiveTab(2)
                    .Write(path));
    const auto workbook = openWorkbook(path);
    ASSERT_TRUE(workbook);
    EXPECT_EQ(workbook->Selection(1), (std::vector<TXlsxArea>{{{1, 1}, {1, 1}}})); // nothing saved: A1
    // C3:D6 as row and column pairs: from row 3, column 3 to row 6, column 4.
    EXPECT_EQ(workbook->Selection(2), (std::vector<TXlsxArea>{{{3, 3}, {6, 4}}}));
    EXPECT_EQ(workbook->ActiveWorksheet(), 0); // a chart sheet was in front

    const auto mixed = openWorkbook(WriteMixed());
    // The stored list "B2:C4 E5" gives two areas, in the order of the file.
    EXPECT_EQ(mixed->Selection(1), (std::vector<TXlsxArea>{{{2, 2}, {4, 3}}, {{5, 5}, {5, 5}}}));
}

TEST_F(XlsxWorkbookTest, ReadsSharedStringsNumbersAndInlineStrings)
{
    const QString path = PathOf(QStringLiteral("Values.xlsx"));
    // Each cell stores its text in a different way: an index into the shared strings, a plain
    // number, an inline string with an escaped character, and the stored result of a formula.
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("S"),
                               WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\"><v>2.5</v></c>"
                                            "<c r=\"C1\" t=\"inlineStr\"><is><t>a &amp; b</t></is></c>"
                                            "<c r=\"D1\" t=\"str\"><f>\"x\"</f><v>x</v></c></row>"))
                    .SharedStrings({QStringLiteral("zero"), QStringLiteral("one")})
                    .Write(path));
    const auto workbook = openWorkbook(path);
    // Index 1 is the second shared string, since the table counts from 0. The arguments are
    // worksheet, row and column.
    EXPECT_EQ(workbook->CellText(1, 1, 1), QStringLiteral("one"));
    EXPECT_EQ(workbook->CellText(1, 1, 2), QStringLiteral("2.5"));
    EXPECT_EQ(workbook->CellText(1, 1, 3), QStringLiteral("a & b"));
    EXPECT_EQ(workbook->CellText(1, 1, 4), QStringLiteral("x"));
    // A cell missing from an existing row and a cell in a missing row both read as empty text, not
    // as an error.
    EXPECT_TRUE(workbook->CellText(1, 1, 5).isEmpty());
    EXPECT_TRUE(workbook->CellText(1, 9, 9).isEmpty());
}

TEST_F(XlsxWorkbookTest, RefusesWhatIsNoWorkbook)
{
    // The same status object is passed to each attempt, so every refusal has to set its own error
    // over the one before.
    XlsxStatus status;
    EXPECT_FALSE(TXlsxWorkbook::Open(PathOf(QStringLiteral("missing.xlsx")), status));
    EXPECT_EQ(status.Error(), XlsxError::FileMissing);

    const QString text = PathOf(QStringLiteral("text.xlsx"));
    ASSERT_TRUE(writeFile(text, "not a zip"));
    EXPECT_FALSE(TXlsxWorkbook::Open(text, status));
    EXPECT_EQ(status.Error(), XlsxError::Unreadable);

    const QString bare = PathOf(QStringLiteral("bare.xlsx"));
    // A readable zip archive is not enough: without the parts of a workbook it counts as
    // unreadable, just like a file that is no archive.
    ASSERT_TRUE(test::WriteZip(bare, {{QStringLiteral("hello.txt"), "hi"}}));
    EXPECT_FALSE(TXlsxWorkbook::Open(bare, status));
    EXPECT_EQ(status.Error(), XlsxError::Unreadable);
}

TEST_F(XlsxWorkbookTest, PartsNestedDeeperThanAnyWorkbookAreRefusedWithoutCrashing)
{
    // Far deeper than a recursive walk survives.
    const QByteArray deep = nested(300000);

    const QString badWorkbook = PathOf(QStringLiteral("DeepBook.xlsx"));
    // Takes the finished entries and changes one of them before writing, as the builder has no
    // setting for content ahead of <sheets>.
    test::ZipEntries entries = mixedWorkbook().Entries();
    for (auto &[name, bytes] : entries) {
        if (name == QStringLiteral("xl/workbook.xml"))
            bytes.replace("<sheets>", deep + "<sheets>");
    }
    ASSERT_TRUE(test::WriteZip(badWorkbook, entries));
    XlsxStatus status;
    EXPECT_FALSE(TXlsxWorkbook::Open(badWorkbook, status));
    EXPECT_EQ(status.Error(), XlsxError::Unreadable);
    // Checks the message too, because the error code alone would also fit a workbook refused for
    // another reason.
    EXPECT_TRUE(status.Message().contains(QStringLiteral("nested deeper"))) << status.TraceText().toStdString();

    const QString badSheet = PathOf(QStringLiteral("DeepSheet.xlsx"));
    // Here the deep part is a worksheet, not the workbook itself. Opening must succeed, and only
    // access to that sheet is refused.
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("Deep"), WorksheetXml({}, {}, "<extLst>" + deep + "</extLst>"))
                    .Worksheet(QStringLiteral("Fine"), WorksheetXml({}))
                    .Write(badSheet));
    // Taken before the save, as the reference for the comparison below.
    const QByteArray deepPart = ReadZip(badSheet).at(QStringLiteral("xl/worksheets/sheet1.xml"));
    const auto workbook = openWorkbook(badSheet);
    ASSERT_TRUE(workbook);
    // Reading gives empty text for the refused sheet, so only a write to it reports the error.
    EXPECT_TRUE(workbook->CellText(1, 1, 1).isEmpty());
    EXPECT_EQ(workbook->SetCellText(1, 1, 1, QStringLiteral("1")).Error(), XlsxError::Unreadable);
    // The other sheet is written; the refused one is carried over as it is.
    ASSERT_TRUE(workbook->SetCellText(2, 1, 1, QStringLiteral("1")).Ok());
    ASSERT_TRUE(workbook->Save().Ok());
    EXPECT_EQ(ReadZip(badSheet).at(QStringLiteral("xl/worksheets/sheet1.xml")), deepPart);
    EXPECT_EQ(openWorkbook(badSheet)->CellText(2, 1, 1), QStringLiteral("1"));
}

TEST_F(XlsxWorkbookTest, DeepButPlausibleNestingIsWalkedWholeAndWrittenBack)
{
    // Quotes in single-quoted attributes are escaped at every depth, also
    // after the walk came back up from a deep branch.
    const QByteArray deep = nested(900, "<y a='say \"deep\"'/>") + "<y b='\"after\"'/>";
    const QString path = PathOf(QStringLiteral("Nested.xlsx"));
    // A depth of 900 must still be accepted, in contrast to the 300000 of the test above.
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("N"), WorksheetXml({}, {}, "<extLst>" + deep + "</extLst>"))
                    .Write(path));
    {
        // The inner block closes the workbook before the file is read again, so the checks see
        // only what reached the disk.
        const auto workbook = openWorkbook(path);
        ASSERT_TRUE(workbook->SetCellText(1, 1, 1, QStringLiteral("1")).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const QByteArray data = ReadZip(path).at(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Attributes are written back in double quotes, so a double quote inside a value has to become
    // &quot;. The second element stands behind the deep branch and shows that the walk goes on
    // with its siblings.
    EXPECT_TRUE(data.contains(nested(900, "<y a=\"say &quot;deep&quot;\"/>") + "<y b=\"&quot;after&quot;\"/>"));
    EXPECT_EQ(openWorkbook(path)->CellText(1, 1, 1), QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(XlsxWorkbookTest, WritesNumbersAndTextKeepingStylesAndCellOrder)
{
    const QString path = WriteMixed();
    {
        const auto workbook = openWorkbook(path);
        // The number is normalised to 12.5 and the cell keeps its own style 4.
        ASSERT_TRUE(workbook->SetCellText(1, 1, 1, QStringLiteral("+012.50")).Ok()); // styled cell
        // B1 does not exist yet and has to be inserted between its neighbours, because cells of a
        // row are stored in column order. The text is no number and becomes an inline string.
        ASSERT_TRUE(workbook->SetCellText(1, 1, 2, QStringLiteral("-ERR-")).Ok());    // between A1 and C1
        ASSERT_TRUE(workbook->SetCellText(1, 3, 4, QStringLiteral("4")).Ok());        // column style 7
        // Covers three rules for text at once. The leading space needs xml:space="preserve". The
        // control character, which XML cannot hold, is written as _x0001_. Text that already looks
        // like such an escape has its underscore written as _x005F_, so that reading does not turn
        // it into a letter.
        ASSERT_TRUE(workbook->SetCellText(2, 2, 1, QStringLiteral(" x\x01y_x0041_")).Ok()); // row style 5
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const QByteArray data = ReadZip(path).at(QStringLiteral("xl/worksheets/sheet1.xml"));
    // C1 keeps its formula but loses the stored result 0, which may no longer be right after the
    // edit.
    EXPECT_TRUE(data.contains("<row r=\"1\"><c r=\"A1\" s=\"4\"><v>12.5</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>-ERR-</t></is></c>"
                              "<c r=\"C1\"><f>A1*2</f></c></row>"))
        << data.toStdString();
    EXPECT_TRUE(data.contains("<row r=\"3\"><c r=\"D3\" s=\"7\"><v>4</v></c></row>")) << data.toStdString();
    // The new cell D3 widens the used area from A1:C1 to A1:D3.
    EXPECT_TRUE(data.contains("<dimension ref=\"A1:D3\"/>")) << data.toStdString();
    // Worksheet 2 is stored in sheet3.xml, as the chart sheet took number 2 in the file names.
    const QByteArray log = ReadZip(path).at(QStringLiteral("xl/worksheets/sheet3.xml"));
    EXPECT_TRUE(log.contains("<c r=\"A2\" s=\"5\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> x_x0001_y_x005F_x0041_</t></is></c>"))
        << log.toStdString();

    // Reading undoes the escapes, so the text comes back exactly as it was set.
    const auto reread = openWorkbook(path);
    EXPECT_EQ(reread->CellText(1, 1, 1), QStringLiteral("12.5"));
    EXPECT_EQ(reread->CellText(1, 1, 2), QStringLiteral("-ERR-"));
    EXPECT_EQ(reread->CellText(2, 2, 1), QStringLiteral(" x\x01y_x0041_"));
}

TEST_F(XlsxWorkbookTest, EmptyTextAndClearedAreasKeepStylesAndOtherFormulas)
{
    const QString path = WriteMixed();
    {
        const auto workbook = openWorkbook(path);
        ASSERT_TRUE(workbook->SetCellText(1, 1, 1, QStringLiteral("5")).Ok());
        ASSERT_TRUE(workbook->SetCellText(1, 1, 2, QStringLiteral("6")).Ok());
        // Empty text removes the value but leaves the cell element, because it carries style 4.
        ASSERT_TRUE(workbook->SetCellText(1, 1, 1, QString()).Ok());
        // Clears B1:B5. B1 was created above without a style, so nothing of it needs to stay and
        // the element disappears. C1 lies outside the area and keeps its formula.
        ASSERT_TRUE(workbook->ClearRange(1, {{1, 2}, {5, 2}}).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const QByteArray data = ReadZip(path).at(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(data.contains("<row r=\"1\"><c r=\"A1\" s=\"4\"/><c r=\"C1\"><f>A1*2</f></c></row>"))
        << data.toStdString();
}

TEST_F(XlsxWorkbookTest, RefusesChangesThatWouldBreakArrayOrSharedFormulas)
{
    const QString path = PathOf(QStringLiteral("Formulas.xlsx"));
    // Two kinds of formula that span cells: an array over A1:A2, and a shared formula whose text
    // stands in C4 while C5 only refers to it by its si number.
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("F"),
                               WorksheetXml("<row r=\"1\"><c r=\"A1\"><f t=\"array\" ref=\"A1:A2\">B1:B2*2</f><v>0</v></c></row>"
                                            "<row r=\"2\"><c r=\"A2\"><v>0</v></c></row>"
                                            "<row r=\"4\"><c r=\"C4\"><f t=\"shared\" ref=\"C4:C5\" si=\"0\">D4+1</f><v>1</v></c></row>"
                                            "<row r=\"5\"><c r=\"C5\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>"))
                    .Write(path));
    const QByteArray before = fileBytes(path);
    const auto workbook = openWorkbook(path);
    // Each of these changes would split a group: A2 alone is half of the array, the area A2:C3
    // cuts through the array, and C4 holds the text that C5 depends on.
    EXPECT_EQ(workbook->SetCellText(1, 2, 1, QStringLiteral("1")).Error(), XlsxError::FormulaInTheWay);
    EXPECT_EQ(workbook->ClearRange(1, {{2, 1}, {3, 3}}).Error(), XlsxError::FormulaInTheWay);
    EXPECT_EQ(workbook->SetCellText(1, 4, 3, QStringLiteral("1")).Error(), XlsxError::FormulaInTheWay);
    // A refused change must leave no trace, or a later save would rewrite the file for nothing.
    EXPECT_FALSE(workbook->IsModified());

    // The whole array, a cell that only uses a shared formula, the whole group.
    EXPECT_TRUE(workbook->ClearRange(1, {{1, 1}, {2, 1}}).Ok());
    // C5 can be overwritten by itself because no other cell takes its formula from it.
    EXPECT_TRUE(workbook->SetCellText(1, 5, 3, QStringLiteral("9")).Ok());
    EXPECT_TRUE(workbook->ClearRange(1, {{4, 3}, {5, 3}}).Ok());
    EXPECT_EQ(before, fileBytes(path)); // nothing saved yet
}

TEST_F(XlsxWorkbookTest, NewRowsAndCellsTakeThePrefixOfTheSheet)
{
    const QString path = PathOf(QStringLiteral("Prefixed.xlsx"));
    // The sheet is written out by hand, since WorksheetXml uses no prefix for its elements. An
    // element added without x: would fall outside the spreadsheet namespace and be lost to a
    // reader.
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("P"),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<x:sheetData><x:row r=\"2\"><x:c r=\"B2\"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>")
                    .Write(path));
    {
        const auto workbook = openWorkbook(path);
        // Needs a new row, which must go ahead of the existing row 2. The next call adds a cell
        // behind B2 in a row that is already there.
        ASSERT_TRUE(workbook->SetCellText(1, 1, 1, QStringLiteral("a")).Ok());
        ASSERT_TRUE(workbook->SetCellText(1, 2, 3, QStringLiteral("2")).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const QByteArray data = ReadZip(path).at(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(data.contains("<x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>a</x:t></x:is></x:c></x:row>"
                              "<x:row r=\"2\"><x:c r=\"B2\"><x:v>1</x:v></x:c><x:c r=\"C2\"><x:v>2</x:v></x:c></x:row>"))
        << data.toStdString();
}

TEST_F(XlsxWorkbookTest, KeepsUntouchedPartsByteForByteAndDropsTheCalculationChain)
{
    const QString path = WriteMixed();
    const std::map<QString, QByteArray> original = ReadZip(path);
    {
        const auto workbook = openWorkbook(path);
        // The edit goes to "Log", so the sheet with the formula is not touched and must come
        // through unchanged.
        ASSERT_TRUE(workbook->SetCellText(2, 1, 1, QStringLiteral("1")).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const std::map<QString, QByteArray> saved = ReadZip(path);
    // Besides the edited sheet, three parts may differ: the workbook part receives the request to
    // recalculate, and the relationships and content types lose their references to the
    // calculation chain.
    const std::set<QString> edited = {QStringLiteral("xl/worksheets/sheet3.xml"), QStringLiteral("xl/workbook.xml"),
                                      QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("[Content_Types].xml")};
    EXPECT_FALSE(saved.contains(QStringLiteral("xl/calcChain.xml")));
    for (const auto &[name, bytes] : original) {
        if (name == QStringLiteral("xl/calcChain.xml") || edited.contains(name))
            continue;
        ASSERT_TRUE(saved.contains(name)) << name.toStdString();
        EXPECT_EQ(saved.at(name), bytes) << name.toStdString();
    }
    // One entry fewer: the chain is gone and nothing was added.
    EXPECT_EQ(saved.size(), original.size() - 1);
    // With fullCalcOnLoad the spreadsheet program computes all formulas anew when it opens the
    // file, so stored results in the other sheets do not stay out of date.
    EXPECT_TRUE(saved.at(QStringLiteral("xl/workbook.xml")).contains("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"));
    EXPECT_FALSE(saved.at(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    EXPECT_FALSE(saved.at(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
}

TEST_F(XlsxWorkbookTest, TheFirstEditOfASheetDropsItsStoredFormulaResults)
{
    const QString path = PathOf(QStringLiteral("Results.xlsx"));
    const QByteArray other = WorksheetXml("<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c></row>");
    ASSERT_TRUE(TestWorkbook()
                    .Worksheet(QStringLiteral("Edited"),
                               WorksheetXml("<row r=\"1\"><c r=\"A1\" s=\"2\" t=\"str\"><f>\"x\"</f><v>x</v></c>"
                                            "<c r=\"B1\" t=\"e\"><f t=\"shared\" ref=\"B1:B2\" si=\"0\">1/C1</f><v>#DIV/0!</v></c>"
                                            "<c r=\"C1\"><v>0</v></c></row>"
                                            "<row r=\"2\"><c r=\"B2\" vm=\"1\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>"))
                    .Worksheet(QStringLiteral("Other"), other)
                    .Write(path));
    {
        const auto workbook = openWorkbook(path);
        // E5 has nothing to do with the formulas; any edit of the sheet is enough to drop their
        // results.
        ASSERT_TRUE(workbook->SetCellText(1, 5, 5, QStringLiteral("1")).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const std::map<QString, QByteArray> saved = ReadZip(path);
    const QByteArray edited = saved.at(QStringLiteral("xl/worksheets/sheet1.xml"));
    // The attributes that describe a result, t and vm, go together with the value, while the style
    // and the formulas stay. The constant in C1 is no result and keeps its value.
    EXPECT_TRUE(edited.contains("<row r=\"1\"><c r=\"A1\" s=\"2\"><f>\"x\"</f></c>"
                                "<c r=\"B1\"><f t=\"shared\" ref=\"B1:B2\" si=\"0\">1/C1</f></c><c r=\"C1\"><v>0</v></c></row>"
                                "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\"/></c></row>"))
        << edited.toStdString();
    EXPECT_EQ(saved.at(QStringLiteral("xl/worksheets/sheet2.xml")), other);
}

TEST_F(XlsxWorkbookTest, AWorkbookWithoutChangesIsNotRewritten)
{
    const QString path = WriteMixed();
    const QByteArray before = fileBytes(path);
    const auto workbook = openWorkbook(path);
    EXPECT_FALSE(workbook->IsModified());
    // Saving without changes succeeds and does nothing. Comparing the bytes of the whole archive
    // would also reveal one that was merely packed again.
    EXPECT_TRUE(workbook->Save().Ok());
    EXPECT_EQ(fileBytes(path), before);
}

// ---------------------------------------------------------------------------
// Adding worksheets

TEST_F(XlsxWorkbookTest, AddsAWorksheetRightAfterTheGivenOne)
{
    const QString path = WriteMixed();
    {
        const auto workbook = openWorkbook(path);
        // Worksheets behind the new one move up, so "Log" changes from number 2 to 3. Numbers held
        // from before the call have to be looked up again.
        ASSERT_TRUE(workbook->AddWorksheetAfter(1, QStringLiteral("New")).Ok());
        EXPECT_EQ(workbook->WorksheetCount(), 3);
        EXPECT_EQ(workbook->WorksheetNumber(QStringLiteral("New")), 2);
        EXPECT_EQ(workbook->WorksheetNumber(QStringLiteral("Log")), 3);
        ASSERT_TRUE(workbook->SetCellText(2, 1, 1, QStringLiteral("in new")).Ok());
        // Position 0 appends the sheet behind all others.
        ASSERT_TRUE(workbook->AddWorksheetAfter(0, QStringLiteral("Last")).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const auto reread = openWorkbook(path);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->WorksheetCount(), 4);
    EXPECT_EQ(reread->WorksheetName(2), QStringLiteral("New"));
    EXPECT_EQ(reread->WorksheetName(4), QStringLiteral("Last"));
    EXPECT_EQ(reread->CellText(2, 1, 1), QStringLiteral("in new"));
    // The saved active tab counts positions, so it had to move from 2 to 3 to keep pointing at
    // "Log".
    EXPECT_EQ(reread->ActiveWorksheet(), 3); // still "Log"

    const std::map<QString, QByteArray> saved = ReadZip(path);
    const QByteArray workbookXml = saved.at(QStringLiteral("xl/workbook.xml"));
    // The new sheet stands directly behind "Data", ahead of the chart sheet.
    EXPECT_TRUE(workbookXml.contains("<sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"New\""))
        << workbookXml.toStdString();
    // The print area is tied to its sheet by position as well. Had the index stayed 2, it would
    // now belong to the chart sheet.
    EXPECT_TRUE(workbookXml.contains("localSheetId=\"3\">Log!")) << workbookXml.toStdString();
    // This name was free although the chart sheet is number 2, because that part lies in the
    // chartsheets folder.
    EXPECT_TRUE(saved.at(QStringLiteral("[Content_Types].xml")).contains("/xl/worksheets/sheet2.xml"));
}

// A workbook in the strict form, with its own prefix for relationship ids
// and ids that leave gaps: the new sheet takes the relationship type, the
// prefix and the content type the workbook uses, and ids above the others.
TEST_F(XlsxWorkbookTest, AnAddedWorksheetFollowsTheWorkbooksOwnNaming)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray relationships = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    const QByteArray contentType = "application/x-test-worksheet+xml";
    const QString path = PathOf(QStringLiteral("Strict.xlsx"));
    // Put together entry by entry, since TestWorkbook always writes the same namespaces, the r
    // prefix and consecutive ids. The only sheet has sheetId 7 and rId2, so neither number can be
    // derived from its position.
    ASSERT_TRUE(davro::test::WriteZip(
        path,
        {{QStringLiteral("[Content_Types].xml"),
          declaration + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + contentType + "\"/></Types>"},
         {QStringLiteral("_rels/.rels"),
          declaration + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + relationships + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                        "</Relationships>"},
         {QStringLiteral("xl/workbook.xml"),
          declaration + "<workbook xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" xmlns:rel=\"" + relationships
              + "\"><sheets><sheet name=\"Only\" sheetId=\"7\" rel:id=\"rId2\"/></sheets></workbook>"},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          declaration + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + relationships + "/styles\" Target=\"styles.xml\"/>"
                        "<Relationship Id=\"rId2\" Type=\"" + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                        "</Relationships>"},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><sheetData/></worksheet>"}}));
    {
        const auto workbook = openWorkbook(path);
        ASSERT_TRUE(workbook);
        ASSERT_TRUE(workbook->AddWorksheetAfter(1, QStringLiteral("Added")).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    const auto reread = openWorkbook(path);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->WorksheetCount(), 2);
    EXPECT_EQ(reread->WorksheetName(2), QStringLiteral("Added"));

    const std::map<QString, QByteArray> saved = ReadZip(path);
    const QByteArray workbookXml = saved.at(QStringLiteral("xl/workbook.xml"));
    // Each id is one above the highest in use: sheetId 7 leads to 8, and rId2 to rId3. The prefix
    // rel is the one the workbook already declares.
    EXPECT_TRUE(workbookXml.contains("<sheet name=\"Added\" sheetId=\"8\" rel:id=\"rId3\"/>")) << workbookXml.toStdString();
    // A second prefix for the same namespace would mean that the workbook's own was overlooked.
    EXPECT_FALSE(workbookXml.contains("xmlns:r=")) << workbookXml.toStdString();
    const QByteArray rels = saved.at(QStringLiteral("xl/_rels/workbook.xml.rels"));
    EXPECT_TRUE(rels.contains("<Relationship Id=\"rId3\" Type=\"" + relationships
                              + "/worksheet\" Target=\"worksheets/sheet2.xml\"/>"))
        << rels.toStdString();
    // The made-up content type can only have been copied from the existing sheet; a built-in
    // default would not match it.
    EXPECT_TRUE(saved.at(QStringLiteral("[Content_Types].xml"))
                    .contains("<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"" + contentType + "\"/>"));
    EXPECT_TRUE(saved.contains(QStringLiteral("xl/worksheets/sheet2.xml")));
}

TEST_F(XlsxWorkbookTest, SheetNamesMustBeValidAndFree)
{
    const auto workbook = openWorkbook(WriteMixed());
    // One character more than the 31 a sheet name may have; the last line of the test shows that
    // 31 are accepted.
    const QString tooLong(32, u'x');
    // The last two names are taken already: the comparison with existing sheets ignores case,
    // unlike WorksheetNumber, and includes chart sheets.
    for (const QString &name : {QString(), tooLong, QStringLiteral("a:b"), QStringLiteral("[x]"), QStringLiteral("a/b"),
                                QStringLiteral("'quoted'"), QStringLiteral("data"), QStringLiteral("CHART")}) {
        EXPECT_EQ(workbook->AddWorksheetAfter(1, name).Error(), XlsxError::InvalidSheetName) << name.toStdString();
    }
    // There are only two worksheets, so there is none to insert behind at number 3.
    EXPECT_EQ(workbook->AddWorksheetAfter(3, QStringLiteral("x")).Error(), XlsxError::NoSuchSheet);
    EXPECT_FALSE(workbook->IsModified());
    EXPECT_TRUE(workbook->AddWorksheetAfter(2, QString(31, u'y')).Ok());
}

// ---------------------------------------------------------------------------
// Saving safely

TEST_F(XlsxWorkbookTest, RefusesToWriteWhileASpreadsheetProgramHoldsTheFile)
{
    const QString path = WriteMixed();
    const auto workbook = openWorkbook(path);
    // Made before the lock file appears, so that a change is pending when the save is refused.
    ASSERT_TRUE(workbook->SetCellText(1, 5, 5, QStringLiteral("1")).Ok());

    // LibreOffice marks an open document with a file of this form beside it: .~lock. before the
    // full file name and # behind it.
    const QString lock = PathOf(QStringLiteral(".~lock.Book.xlsx#"));
    ASSERT_TRUE(writeFile(lock, ",user,host,01.01.2024 10:00,file:///home/user/.config/libreoffice/4;"));
    const QByteArray before = fileBytes(path);
    // An edit is refused as well as the save, so a caller learns of the conflict before collecting
    // more changes.
    EXPECT_EQ(workbook->SetCellText(1, 6, 5, QStringLiteral("2")).Error(), XlsxError::OpenElsewhere);
    EXPECT_EQ(workbook->Save().Error(), XlsxError::OpenElsewhere);
    EXPECT_EQ(fileBytes(path), before);

    ASSERT_TRUE(QFile::remove(lock));
    // The refused save kept the pending change, so it can be repeated once the lock file is gone.
    EXPECT_TRUE(workbook->Save().Ok());
    EXPECT_EQ(openWorkbook(path)->CellText(1, 5, 5), QStringLiteral("1"));
}

TEST_F(XlsxWorkbookTest, RefusesToOverwriteAFileChangedOnDisk)
{
    const QString path = WriteMixed();
    TXlsxWorkbookRegistry registry;
    XlsxStatus status;
    const std::shared_ptr<TXlsxWorkbook> workbook = registry.Open(path, status);
    ASSERT_TRUE(workbook);
    // "ours" and "them" have the same length, so a check that relied on the size of the file could
    // miss the other program's save.
    ASSERT_TRUE(workbook->SetCellText(1, 5, 5, QStringLiteral("ours")).Ok());

    // Another program saves its own version of the same size.
    {
        // Opened past the registry, which would hand out the same document again; this one plays
        // the part of the other program.
        const auto other = openWorkbook(path);
        ASSERT_TRUE(other->SetCellText(1, 5, 5, QStringLiteral("them")).Ok());
        ASSERT_TRUE(other->Save().Ok());
    }
    const QByteArray theirs = fileBytes(path);
    EXPECT_EQ(workbook->SetCellText(1, 6, 5, QStringLiteral("more")).Error(), XlsxError::ChangedOnDisk);
    EXPECT_EQ(workbook->Save().Error(), XlsxError::ChangedOnDisk);
    EXPECT_EQ(fileBytes(path), theirs);

    // Opening again reads their version; our unsaved change gives way.
    const test::TraceCapture trace;
    // The registry notices that the file changed and returns a new document instead of the one it
    // holds. The old one is still alive through the pointer in this test, so comparing the two is
    // meaningful.
    const std::shared_ptr<TXlsxWorkbook> again = registry.Open(path, status);
    ASSERT_TRUE(again);
    EXPECT_NE(again, workbook);
    EXPECT_EQ(again->CellText(1, 5, 5), QStringLiteral("them"));
    // Dropping unsaved changes is traced, in one line.
    EXPECT_EQ(trace.Lines().size(), 1);
    // The old document must not count as modified any more, or closing it could write over the
    // other program's version.
    EXPECT_FALSE(workbook->IsModified());
    EXPECT_EQ(fileBytes(path), theirs);
}

TEST_F(XlsxWorkbookTest, SavingReplacesTheFileByRenamingATemporaryOne)
{
    const QString path = WriteMixed();
    const QString link = PathOf(QStringLiteral("hard-link.xlsx"));
    // The hard link is a second name for the same file data. After a rename, path leads to new
    // data while the link still shows the old.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    const QByteArray before = fileBytes(path);
    {
        const auto workbook = openWorkbook(path);
        ASSERT_TRUE(workbook->SetCellText(1, 2, 2, QStringLiteral("3")).Ok());
        ASSERT_TRUE(workbook->Save().Ok());
    }
    // A file rewritten in place would show the change through the other link.
    EXPECT_EQ(fileBytes(link), before);
    EXPECT_NE(fileBytes(path), before);
    // Hidden files are listed too, so a temporary file left behind would show up under any name.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Book.xlsx"), QStringLiteral("hard-link.xlsx")}));
}

TEST_F(XlsxWorkbookTest, ASaveOnAFullDiskFailsAndLeavesTheFileAsItWas)
{
    test::TSmallTmpfs disk(256);
    // Mounting a file system may not be possible where the tests run, so the test is skipped
    // rather than failed.
    if (!disk.IsMounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Reason().toStdString();
    const QString path = disk.FilePath(QStringLiteral("Book.xlsx"));
    ASSERT_TRUE(mixedWorkbook().Write(path));
    const QByteArray before = fileBytes(path);
    const auto workbook = openWorkbook(path);
    ASSERT_TRUE(workbook->SetCellText(1, 2, 2, QString(2000, u'x')).Ok());

    // Uses up the remaining space after the edit, so that it is the save which runs into the full
    // disk.
    disk.Fill();
    const XlsxStatus status = workbook->Save();
    EXPECT_EQ(status.Error(), XlsxError::SaveFailed);
    EXPECT_TRUE(status.Message().contains(QStringLiteral("No space left"))) << status.TraceText().toStdString();
    EXPECT_EQ(fileBytes(path), before);
    // Nothing of the failed attempt is left. The filler belongs to the test itself.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".filler"), QStringLiteral("Book.xlsx")}));
    // The changes stay pending after a failure, which is what makes a second attempt possible.
    EXPECT_TRUE(workbook->IsModified());

    // With room again, the changes still held are saved.
    disk.Free();
    ASSERT_TRUE(workbook->Save().Ok());
    EXPECT_EQ(openWorkbook(path)->CellText(1, 2, 2), QString(2000, u'x'));
}

TEST_F(XlsxWorkbookTest, RevertingForgetsTheUnsavedChangesAndTakesNewOnes)
{
    const QString path = WriteMixed();
    const auto workbook = openWorkbook(path);
    // Saved first, to show that reverting goes back to the last save and not to the state at
    // opening.
    ASSERT_TRUE(workbook->SetCellText(1, 1, 2, QStringLiteral("saved")).Ok());
    ASSERT_TRUE(workbook->Save().Ok());
    ASSERT_TRUE(workbook->AddWorksheetAfter(1, QStringLiteral("New")).Ok());
    ASSERT_TRUE(workbook->SetCellText(1, 1, 2, QStringLiteral("dropped")).Ok());
    // At this point number 2 is the sheet just added, so the pending changes include an edit of a
    // sheet that reverting removes.
    ASSERT_TRUE(workbook->ClearRange(2, {{2, 1}, {2, 1}}).Ok());
    const QByteArray before = fileBytes(path);

    workbook->RevertChanges();
    EXPECT_FALSE(workbook->IsModified());
    EXPECT_EQ(workbook->WorksheetCount(), 2);
    EXPECT_EQ(workbook->WorksheetNumber(QStringLiteral("New")), 0);
    EXPECT_EQ(workbook->CellText(1, 1, 2), QStringLiteral("saved"));
    // Nothing is pending any more, so this save must leave the file alone.
    EXPECT_TRUE(workbook->Save().Ok());
    EXPECT_EQ(fileBytes(path), before);

    // Number 2 is "Log" again. The edit shows that the document remains usable and that later
    // saves do not bring back dropped changes.
    ASSERT_TRUE(workbook->SetCellText(2, 3, 3, QStringLiteral("later")).Ok());
    ASSERT_TRUE(workbook->Save().Ok());
    const auto reread = openWorkbook(path);
    EXPECT_EQ(reread->WorksheetCount(), 2);
    EXPECT_EQ(reread->CellText(1, 1, 2), QStringLiteral("saved"));
    EXPECT_EQ(reread->CellText(2, 3, 3), QStringLiteral("later"));
}

TEST_F(XlsxWorkbookTest, ARequestedSaveWaitsForTheEventLoopAndChangesAreSavedAtTheEnd)
{
    const QString path = WriteMixed();
    const QByteArray before = fileBytes(path);
    auto workbook = openWorkbook(path);
    ASSERT_TRUE(workbook->SetCellText(1, 2, 2, QStringLiteral("1")).Ok());
    // Only notes the wish to save. The file stays as it is until control returns to the event
    // loop, as the next line checks.
    workbook->RequestSave();
    EXPECT_EQ(fileBytes(path), before);
    // Limits the wait to 30 seconds, so a save that never comes fails the check below instead of
    // hanging the test run.
    const QDeadlineTimer deadline(30000);
    while (workbook->IsModified() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(workbook->IsModified());
    EXPECT_EQ(openWorkbook(path)->CellText(1, 2, 2), QStringLiteral("1"));

    // No save is requested this time; the change is left to the closing of the workbook.
    ASSERT_TRUE(workbook->SetCellText(1, 3, 2, QStringLiteral("2")).Ok());
    workbook.reset(); // closing saves what is pending
    EXPECT_EQ(openWorkbook(path)->CellText(1, 3, 2), QStringLiteral("2"));
}

// ---------------------------------------------------------------------------
// One document per file

TEST_F(XlsxWorkbookTest, TheRegistryFindsWorkbooksByTheirFullPath)
{
    // The folders must exist before the workbooks are written, as creating an archive does not
    // create its directory.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("b")));
    // Equal file names in two folders, so a lookup by name alone would return the wrong document.
    const QString first = WriteMixed(QStringLiteral("a/Same.xlsx"));
    const QString second = WriteMixed(QStringLiteral("b/Same.xlsx"));
    ASSERT_TRUE(QFile::link(first, PathOf(QStringLiteral("alias.xlsx"))));

    TXlsxWorkbookRegistry registry;
    XlsxStatus status;
    const auto one = registry.Open(first, status);
    const auto other = registry.Open(second, status);
    ASSERT_TRUE(one && other);
    EXPECT_NE(one, other);
    // Both the path with a detour and the symbolic link lead to the first file, and the registry
    // must return the document already open. Two documents for one file would each hold changes
    // the other does not know of.
    EXPECT_EQ(registry.Open(PathOf(QStringLiteral("b/../a/Same.xlsx")), status), one);
    EXPECT_EQ(registry.Open(PathOf(QStringLiteral("alias.xlsx")), status), one);
    // The status still holds the result of the successful calls, so the error has to be set anew
    // here.
    EXPECT_FALSE(registry.Open(PathOf(QStringLiteral("none.xlsx")), status));
    EXPECT_EQ(status.Error(), XlsxError::FileMissing);
}
