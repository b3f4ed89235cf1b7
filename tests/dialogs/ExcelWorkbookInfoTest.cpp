// What the output settings read from a device's workbook: its sheet names,
// each workbook read once until it is chosen again, and the selection saved
// in it, which is refused while a spreadsheet program still holds the file.

#include "dialogs/ExcelWorkbookInfo.h"
#include "platform/XlsxFileStamp.h"

#include "QtPrinters.h"
#include "XlsxTestPackage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace davro {
namespace {

using test::TestWorkbook;
using test::WorksheetXml;

// A worksheet whose saved selection is sqref.
QByteArray SheetWithSelection(const QByteArray &sqref)
{
    // The sqref goes into the XML as it stands, so it must hold nothing that needs escaping.
    // Several areas are separated by blanks, as in "A1:A10 C1:C10".
    return WorksheetXml({}, "<sheetViews><sheetView workbookViewId=\"0\"><selection sqref=\"" + sqref
                                + "\"/></sheetView></sheetViews>");
}

// GoogleTest builds a new fixture for every test, so each test has a folder of its own, which
// QTemporaryDir removes with its files at the end.
class WorkbookInfoTest : public ::testing::Test {
protected:
    // Only builds the path and creates nothing, so it also serves for files that must not exist.
    QString PathOf(const QString &name) const { return m_folder.filePath(name); }

    // A failed write is reported but does not stop the test: ASSERT_TRUE returns without a value
    // and cannot be used in a method that returns the path.
    QString WriteWorkbook(const QString &name, const TestWorkbook &workbook) const
    {
        const QString path = PathOf(name);
        EXPECT_TRUE(workbook.Write(path));
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_F(WorkbookInfoTest, SheetNamesComeInTabOrderWithoutOtherSheetKinds)
{
    // The chart sheet lies between the two worksheets, so a reader that listed it, or stopped at
    // it, would give a different list. The umlaut checks that names outside ASCII survive.
    const QString path = WriteWorkbook(QStringLiteral("Messung.xlsx"),
                                       TestWorkbook()
                                           .Worksheet(QStringLiteral("Los 1"), WorksheetXml({}))
                                           .ChartSheet(QStringLiteral("Verlauf"))
                                           .Worksheet(QString::fromUtf8("Prüfung"), WorksheetXml({})));
    QStringList names;
    EXPECT_TRUE(GetExcelSheetNames(path, names).Ok());
    EXPECT_EQ(names, (QStringList{"Los 1", QString::fromUtf8("Prüfung")}));
}

TEST_F(WorkbookInfoTest, NoFileHasNoSheetsAndAFileThatIsNoWorkbookFails)
{
    // The list starts filled to show that the reader empties it itself rather than leaving the
    // caller's old names.
    QStringList names{QStringLiteral("stale")};
    // A missing file counts as success with no sheets here, while ReadSavedSelection() reports
    // FileMissing for the same case.
    EXPECT_TRUE(GetExcelSheetNames(PathOf(QStringLiteral("missing.xlsx")), names).Ok());
    EXPECT_TRUE(names.isEmpty());

    QFile text(PathOf(QStringLiteral("notes.xlsx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    // Closing writes the buffered text out, so the reader meets a file with content and not an
    // empty one.
    text.close();
    names = QStringList{QStringLiteral("stale")};
    EXPECT_FALSE(GetExcelSheetNames(text.fileName(), names).Ok());
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(WorkbookInfoTest, EachWorkbookIsReadOnceUntilItIsChosenAgain)
{
    QStringList reads;
    // The reader is passed in, so no file is needed; reads logs each real read in order.
    TExcelSheetNames cache([&reads](const QString &path, QStringList &names) {
        reads.append(path);
        names = QStringList{path + QStringLiteral(" sheet")};
        return XlsxStatus();
    });
    EXPECT_EQ(cache.Names(QStringLiteral("a.xlsx")), QStringList{"a.xlsx sheet"});
    EXPECT_EQ(cache.Names(QStringLiteral("a.xlsx")), QStringList{"a.xlsx sheet"});
    EXPECT_EQ(cache.Names(QStringLiteral("b.xlsx")), QStringList{"b.xlsx sheet"});
    // Asking for a.xlsx again after b.xlsx shows that the cache keeps more than the last workbook:
    // the log still holds two entries.
    EXPECT_EQ(cache.Names(QStringLiteral("a.xlsx")), QStringList{"a.xlsx sheet"});
    EXPECT_EQ(reads, (QStringList{"a.xlsx", "b.xlsx"}));

    // The test leaves open which of the two calls reads the file, as long as together they add one
    // read.
    cache.Reload(QStringLiteral("a.xlsx"));
    cache.Names(QStringLiteral("a.xlsx"));
    EXPECT_EQ(reads, (QStringList{"a.xlsx", "b.xlsx", "a.xlsx"}));
}

TEST_F(WorkbookInfoTest, AFailedReadIsReportedOnceAndGivesNoNames)
{
    int reads = 0;
    TExcelSheetNames cache([&reads](const QString &, QStringList &names) {
        ++reads;
        // Names are filled in although the read fails, so the empty results below show that the
        // cache drops them.
        names = QStringList{QStringLiteral("half read")};
        return XlsxStatus::Failure(XlsxError::Unreadable, QStringLiteral("broken"));
    });
    QStringList failed;
    cache.ReadFailed = [&failed](const QString &path, const XlsxStatus &status) {
        failed.append(path + u' ' + status.ErrorName());
    };
    EXPECT_TRUE(cache.Names(QStringLiteral("x.xlsx")).isEmpty());
    // The second call shows that a failure is remembered like a success: one read and one report
    // for two questions.
    EXPECT_TRUE(cache.Names(QStringLiteral("x.xlsx")).isEmpty());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(failed, QStringList{"x.xlsx XlsxUnreadable"});
}

TEST_F(WorkbookInfoTest, TheSelectionSavedOnTheSheetInFrontIsReadBack)
{
    // Tabs count from 0, so ActiveTab(1) puts "Zwei" in front; an area D4 in the result would mean
    // the first sheet was read.
    const QString path =
        WriteWorkbook(QStringLiteral("Bereiche.xlsx"),
                      TestWorkbook()
                          .Worksheet(QStringLiteral("Eins"), SheetWithSelection("D4"))
                          .Worksheet(QStringLiteral("Zwei"), SheetWithSelection("A1:A10 C1:C10"))
                          .ActiveTab(1));
    const TSavedSelection selection = ReadSavedSelection(path);
    EXPECT_TRUE(selection.Status.Ok()) << selection.Status.TraceText().toStdString();
    EXPECT_FALSE(selection.OpenElsewhere);
    // Corners are row first, then column: C1:C10 becomes {1, 3} to {10, 3}.
    EXPECT_EQ(selection.Areas, (std::vector<TXlsxArea>{{{1, 1}, {10, 1}}, {{1, 3}, {10, 3}}}));
}

TEST_F(WorkbookInfoTest, AWorkbookStillOpenInASpreadsheetProgramIsNotRead)
{
    const QString path =
        WriteWorkbook(QStringLiteral("Offen.xlsx"),
                      TestWorkbook().Worksheet(QStringLiteral("Eins"), SheetWithSelection("B2")));
    // An empty file that is already closed again is enough: its presence beside the workbook marks
    // it as open, not a handle held on it.
    QFile lock(XlsxLockFilePath(path));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    const TSavedSelection selection = ReadSavedSelection(path);
    EXPECT_TRUE(selection.OpenElsewhere);
    EXPECT_TRUE(selection.Areas.empty());

    ASSERT_TRUE(lock.remove());
    // With the lock file gone the same workbook is read, so the refusal is not remembered. The
    // single cell B2 is an area whose two corners are equal.
    EXPECT_EQ(ReadSavedSelection(path).Areas, (std::vector<TXlsxArea>{{{2, 2}, {2, 2}}}));
}

TEST_F(WorkbookInfoTest, AMissingWorkbookGivesNoSelectionAndSaysWhy)
{
    const TSavedSelection selection = ReadSavedSelection(PathOf(QStringLiteral("gone.xlsx")));
    EXPECT_TRUE(selection.Areas.empty());
    // OpenElsewhere tells the two empty results apart: a workbook held by another program sets it,
    // a missing one does not.
    EXPECT_FALSE(selection.OpenElsewhere);
    EXPECT_EQ(selection.Status.Error(), XlsxError::FileMissing);
}

} // namespace
} // namespace davro
