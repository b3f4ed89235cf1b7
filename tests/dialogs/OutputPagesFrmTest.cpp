// The settings dialog's output pages driven as the user drives them: the
// workbook chosen for a device and its sheet names, a cell range picked in
// the spreadsheet program and read back from the saved workbook, the
// multi-range dialog opened from the spreadsheet page, and the keystroke
// page's "Select App" button. The desktop's spreadsheet program, the file
// dialog and the target-window selection are replaced by the test.

#include "dialogs/ExcelPageActions.h"
#include "dialogs/ExcelSettingsPage.h"
#include "dialogs/KeyboardPageActions.h"
#include "dialogs/KeyboardSettingsPage.h"
#include "dialogs/MultipleFrm.h"
#include "dialogs/MultipleGridModel.h"
#include "dialogs/SettingFrm.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/SettingsPageHeader.h"
#include "display/DisplayFonts.h"
#include "display/StoredColor.h"
#include "model/AppSettings.h"
#include "model/CipherKey.h"
#include "model/SettingsFile.h"
#include "platform/XlsxFileStamp.h"

#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "XlsxTestPackage.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>

namespace davro {
namespace {

using test::RecordingMsgBox;
using test::TestWorkbook;
using test::WorksheetXml;
using EP = TExcelSettingsPage;
using KP = TKeyboardSettingsPage;

// Works the spreadsheet and keystroke pages of the settings form, and the multi-range dialog, with
// mouse clicks on real widgets and workbooks written to a temporary folder. The form edits a
// working copy of the live settings: a test sets devices up with AddLive, calls Show, and then
// reads Copied for the edits and the live device for what must not change yet. ClickCell makes a
// row the remembered one, and the page buttons act on that row. Other programs and dialogs are
// reached through callbacks that a fixture or test sets.
constexpr int kSerialCaliper = 5;
// Both settings texts that are compared in the multi-range test use this one key, so a difference
// between them comes from the settings.
const TCipherKey kTestKey{QStringLiteral("output-pages-test-key"), QStringLiteral("dialog")};

// Builds a sheet without cells whose saved selection is the given text. A selection may hold
// several areas separated by blanks, as in "C3:D8 F1".
QByteArray SheetWithSelection(const QByteArray &sqref)
{
    return WorksheetXml({}, "<sheetViews><sheetView workbookViewId=\"0\"><selection sqref=\"" + sqref
                                + "\"/></sheetView></sheetViews>");
}

class OutputPagesTest : public ::testing::Test {
protected:
    // Runs once before the first form is built. The column widths checked below depend on the
    // fonts in use, since the headings are measured.
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    OutputPagesTest()
    {
        // The clone keeps the working copy apart from m_live. Without it an edit in the form could
        // reach the live devices before OK.
        m_form.GetAppSettingsFromMain = [this](TAppSettings &target) { target.Assign(*m_live->Clone()); };
        // Records the path and returns the member, so a test can make the program fail halfway
        // through by changing m_programStarts.
        m_form.ExcelActions().OpenInSpreadsheetProgram = [this](const QString &path) {
            m_opened.append(path);
            return m_programStarts;
        };
        // An empty m_chosenFile plays the cancelled file dialog.
        m_form.ExcelActions().ChooseWorkbook = [this](const QString &) { return m_chosenFile; };
    }

    // Hides the form while the whole fixture still exists. m_opened, m_chosenFile and the folder
    // are declared after the form and are destroyed before it, so a callback run from the form's
    // own destructor would find them gone.
    ~OutputPagesTest() override { m_form.hide(); }

    // Returns the live device, not its counterpart in the form. Whatever the form should start
    // with has to be set on it before Show.
    TDeviceInfoPtr AddLive()
    {
        const TDeviceInfoPtr device =
            m_live->CreateDeviceInfo(*m_live->ProductInfoList->GetProductInfo(kSerialCaliper));
        device->Measurement->Device->ComNumber = 3;
        return device;
    }

    QString WriteWorkbook(const QString &name, const TestWorkbook &workbook) const
    {
        // A failed write is reported with EXPECT, because ASSERT returns without a value and
        // cannot be used in a function that returns one.
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(workbook.Write(path));
        return path;
    }

    void Show()
    {
        // The pending events are handled at once, so the form is laid out before a test works out
        // where to click.
        m_form.show();
        QApplication::processEvents();
    }

    TSettingsGridPage &Page(int gridId) { return m_form.GridPage(gridId); }
    // Looks the device up in the working copy by its grid row, counted from 1. A row that does not
    // exist throws instead of reading past the list.
    TDeviceInfo &Copied(int gridRow) const
    {
        return *m_form.WorkingCopy()->Devices().at(static_cast<std::size_t>(gridRow - 1));
    }
    // Reads the text the grid shows, which can differ from the stored value: a workbook cell shows
    // the file name while the settings hold the full path.
    QString CellText(int gridId, int row, int col)
    {
        return Page(gridId).Model().IndexOf(row, col).data().toString();
    }

    // Clicks one cell of a page, or the row heading when col is 0. Rows and columns count from 1,
    // whereas the header sections count from 0.
    void ClickCell(int gridId, int row, int col)
    {
        // The page has to be the visible one first, because positions in the grid of a hidden page
        // are not reliable.
        m_form.SetActivePage(TSettingFrm::PageOfGrid(gridId));
        QApplication::processEvents();
        TSettingsGridView &grid = Page(gridId).Grid();
        if (col == 0) {
            QHeaderView *names = grid.verticalHeader();
            // Aims at half the height of the row: a section that starts at 40 and is 20 high is
            // clicked at 50.
            const QPoint at(10, names->sectionViewportPosition(row - 1) + names->sectionSize(row - 1) / 2);
            QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, at);
        } else {
            const QModelIndex cell = Page(gridId).Model().IndexOf(row, col);
            // A cell outside the visible part has a rectangle outside the viewport, and a click
            // there would miss it.
            grid.scrollTo(cell);
            // The mouse event goes to the viewport, which is the widget that receives it in an
            // item view.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        }
        QApplication::processEvents();
    }

    QPushButton &SelectApp() { return m_form.KeyboardActions().SelectAppButton(); }
    QPushButton &StartPick() { return m_form.ExcelActions().StartCellRangeButton(); }
    QPushButton &GetPick() { return m_form.ExcelActions().GetCellRangeButton(); }

    // Stands for the settings of the running program, which only OK may change.
    std::shared_ptr<TAppSettings> m_live = std::make_shared<TAppSettings>();
    RecordingMsgBox m_msgBox;
    // Takes the message box recorder declared just above, so that one has to come first.
    TSettingFrm m_form{m_msgBox};
    // The folder and the workbooks in it are removed when the fixture is destroyed.
    QTemporaryDir m_folder;
    // Paths handed to the spreadsheet program, in the order of the calls.
    QStringList m_opened;
    bool m_programStarts = true;
    QString m_chosenFile;
};

// ---------------------------------------------------------------------------
// Keystroke page

TEST_F(OutputPagesTest, SelectAppFollowsTheRememberedRowNotTheRowDrawnLast)
{
    // The two rows need opposite button states: the first has a designated application and the
    // second sends directly. A button that followed the wrong row would show it.
    AddLive()->OutPut->Other->OutputAddress = KP::kDesignatedApp;
    AddLive()->OutPut->Other->OutputAddress = KP::kDirect;
    Show();
    EXPECT_EQ(SelectApp().objectName(), "OtherFileSelectBtn");
    EXPECT_EQ(SelectApp().text(), "Select App");
    EXPECT_FALSE(SelectApp().isEnabled()) << "no row remembered yet";

    ClickCell(GridOther, 1, KP::ColExcel);
    EXPECT_TRUE(SelectApp().isEnabled());
    // Drawing every row, the "Direct" row last, leaves it as it is.
    Page(GridOther).Grid().grab();
    // grab() draws into an image and repaint() draws at once on the widget, so both ways of
    // painting are covered.
    Page(GridOther).Grid().viewport()->repaint();
    EXPECT_TRUE(SelectApp().isEnabled());

    // A click on the row heading makes the row the remembered one, just as a click on a cell does.
    ClickCell(GridOther, 2, 0);
    EXPECT_FALSE(SelectApp().isEnabled());
    // Drawing also passes over row 1, whose designated application must not switch the button back
    // on.
    Page(GridOther).Grid().grab();
    EXPECT_FALSE(SelectApp().isEnabled());

    // Choosing a designated application for the remembered row enables it.
    ASSERT_TRUE(Page(GridOther).Model().setData(Page(GridOther).Model().IndexOf(2, KP::ColOutputAddress),
                                                KP::kDesignatedApp, Qt::EditRole));
    // The change through the model is enough to update the button; no further click is made.
    EXPECT_TRUE(SelectApp().isEnabled());
}

TEST_F(OutputPagesTest, SelectAppNamesTheRememberedDeviceAndAnEmptyOrCancelledChoiceKeepsTheName)
{
    AddLive();
    const TDeviceInfoPtr second = AddLive();
    second->OutPut->Other->OutputAddress = KP::kDesignatedApp;
    second->OutPut->Other->AppName = QStringLiteral("Old target");
    // No value means that the selection was cancelled, and a value is the chosen title, which may
    // be empty.
    std::optional<QString> answer = QStringLiteral("Protokoll - Editor");
    int shown = 0;
    // Captures by reference, so assigning answer later steers what the next click gets.
    m_form.ShowAppSelectFrm = [&]() {
        ++shown;
        return answer;
    };
    Show();
    ClickCell(GridOther, 2, KP::ColAppName);
    ASSERT_TRUE(SelectApp().isEnabled());

    QTest::mouseClick(&SelectApp(), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Copied(2).OutPut->Other->AppName, "Protokoll - Editor");
    EXPECT_EQ(CellText(GridOther, 2, KP::ColAppName), "Protokoll - Editor");
    // The first device is there to catch a name written to the wrong row.
    EXPECT_EQ(Copied(1).OutPut->Other->AppName, QString());
    EXPECT_EQ(second->OutPut->Other->AppName, "Old target") << "the live settings wait for OK";

    // First a cancelled selection, then an empty title. Both must leave the name of the first
    // choice in place.
    for (const std::optional<QString> &kept : {std::optional<QString>(), std::optional<QString>(QString())}) {
        answer = kept;
        QTest::mouseClick(&SelectApp(), Qt::LeftButton);
        EXPECT_EQ(Copied(2).OutPut->Other->AppName, "Protokoll - Editor");
    }
    // One selection with a name and two without: the dialog did open each time, so the name was
    // kept because of the answers.
    EXPECT_EQ(shown, 3);
}

// ---------------------------------------------------------------------------
// Spreadsheet page: workbook and sheets

TEST_F(OutputPagesTest, TheSpreadsheetPageHasItsButtonsAndColumnWidths)
{
    AddLive();
    Show();
    TSettingsGridPage &page = Page(GridExcel);
    EXPECT_EQ(page.Header().Title(), "EXCEL");
    EXPECT_EQ(page.Header().Description(), "Set EXCEL file");
    EXPECT_EQ(StartPick().text(), "Start select cell range");
    EXPECT_EQ(GetPick().text(), "Get cell range");
    EXPECT_EQ(m_form.ExcelActions().MultipleButton().text(), "Cell range setting");
    EXPECT_FALSE(GetPick().isEnabled());
    // Smallest widths, one for each column up to the memo column. The loop reads widths[col - 1],
    // so a new column before the memo needs an entry here too. A heading that needs 110 in a
    // column of 100 makes the expected width 110.
    const int widths[] = {150, 100, 100, 130, 75, 75, 75, 40, 75, 75, 120};
    // Widened where the header needs more for the heading.
    for (int col = 1; col <= EP::ColMemo; ++col)
        EXPECT_EQ(page.Grid().columnWidth(col - 1),
                  std::max(widths[col - 1], page.Grid().horizontalHeader()->sectionSizeHint(col - 1)))
            << "column " << col;
}

TEST_F(OutputPagesTest, ChoosingAWorkbookSetsBothSheetsToItsFirstSheet)
{
    AddLive();
    AddLive();
    // Two sheets, so that taking the first can be told from taking the last.
    m_chosenFile = WriteWorkbook(QStringLiteral("Messung.xlsx"),
                                 TestWorkbook()
                                     .Worksheet(QStringLiteral("Los 1"), WorksheetXml({}))
                                     .Worksheet(QStringLiteral("Summe"), WorksheetXml({})));
    Show();
    // A click on the file name cell opens the file chooser, which the fixture answers with
    // m_chosenFile.
    ClickCell(GridExcel, 2, EP::ColFileName);

    // Refers to the object in the working copy, so the check after the cancelled choice sees its
    // current state.
    const TExcelSettings &excel = *Copied(2).OutPut->Excel;
    EXPECT_EQ(excel.OutputFilePath, m_chosenFile);
    EXPECT_EQ(excel.OutputSheet, "Los 1");
    EXPECT_EQ(excel.OutputEndSheet, "Los 1");
    EXPECT_EQ(CellText(GridExcel, 2, EP::ColFileName), "Messung.xlsx");
    EXPECT_EQ(CellText(GridExcel, 2, EP::ColEndSheet), "Los 1");
    EXPECT_EQ(Copied(1).OutPut->Excel->OutputFilePath, QString());

    // A cancelled file dialog changes nothing.
    m_chosenFile.clear();
    ClickCell(GridExcel, 2, EP::ColFileName);
    // m_chosenFile is empty by now, so the expected path is put together again.
    EXPECT_EQ(excel.OutputFilePath, m_folder.filePath(QStringLiteral("Messung.xlsx")));
}

TEST_F(OutputPagesTest, SheetNamesAreReadOncePerChosenWorkbookAndNeverWhileDrawing)
{
    const TDeviceInfoPtr device = AddLive();
    const QString stored = WriteWorkbook(QStringLiteral("Gespeichert.xlsx"),
                                         TestWorkbook()
                                             .Worksheet(QStringLiteral("Alt A"), WorksheetXml({}))
                                             .Worksheet(QStringLiteral("Alt B"), WorksheetXml({})));
    // The workbook is stored on the device before the form is shown, so no choice made in the form
    // has read its sheets.
    device->OutPut->Excel->OutputFilePath = stored;
    device->OutPut->Excel->OutputSheet = QStringLiteral("Alt A");
    QStringList reads;
    // Counts the reads and then calls the real reader, so the choosers still offer the names from
    // the file.
    m_form.ExcelActions().SheetNames().SetReader([&reads](const QString &path, QStringList &names) {
        reads.append(QFileInfo(path).fileName());
        return GetExcelSheetNames(path, names);
    });
    Show();
    m_form.SetActivePage(TSettingFrm::PageOfGrid(GridExcel));
    TSettingsGridView &grid = Page(GridExcel).Grid();
    // Draws the page with a workbook set, which is when a read made for painting would be
    // recorded.
    grid.grab();
    EXPECT_TRUE(reads.isEmpty()) << "drawing reads no workbook";

    // The chooser of a sheet cell reads the stored workbook when it opens.
    ClickCell(GridExcel, 1, EP::ColEndSheet);
    const QModelIndex endSheet = Page(GridExcel).Model().IndexOf(1, EP::ColEndSheet);
    // The chooser may open only after the click has been handled, so the test waits up to two
    // seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.indexWidget(endSheet) != nullptr; }, 2000));
    auto *chooser = qobject_cast<QComboBox *>(grid.indexWidget(endSheet));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemText(1), "Alt B");
    chooser->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the user,
    // so the test emits it by hand.
    emit chooser->activated(1);
    EXPECT_EQ(Copied(1).OutPut->Excel->OutputEndSheet, "Alt B");
    // Choosing the end sheet leaves the start sheet alone.
    EXPECT_EQ(Copied(1).OutPut->Excel->OutputSheet, "Alt A");
    // The second sheet cell gets its names from the read already made: the list still has one
    // entry afterwards.
    ClickCell(GridExcel, 1, EP::ColStartSheet);
    grid.grab();
    EXPECT_EQ(reads, QStringList{"Gespeichert.xlsx"});

    // A workbook chosen anew is read again, once.
    m_chosenFile = WriteWorkbook(QStringLiteral("Neu.xlsx"),
                                 TestWorkbook().Worksheet(QStringLiteral("Frisch"), WorksheetXml({})));
    // Choosing another workbook causes a second read. The clicks on both sheet cells and the
    // drawing after it add none.
    ClickCell(GridExcel, 1, EP::ColFileName);
    ClickCell(GridExcel, 1, EP::ColStartSheet);
    ClickCell(GridExcel, 1, EP::ColEndSheet);
    grid.grab();
    EXPECT_EQ(reads, (QStringList{"Gespeichert.xlsx", "Neu.xlsx"}));
    // "Alt B" was chosen for the old workbook and is replaced by the first sheet of the new one.
    EXPECT_EQ(Copied(1).OutPut->Excel->OutputEndSheet, "Frisch");
}

TEST_F(OutputPagesTest, AWorkbookWhoseSheetsCannotBeReadSaysSoOnce)
{
    AddLive();
    QFile broken(m_folder.filePath(QStringLiteral("Kaputt.xlsx")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // An .xlsx file is a zip package, so these few bytes cannot be opened as one.
    broken.write("no zip");
    // Closing writes the bytes out before the form opens the file by its path.
    broken.close();
    m_chosenFile = broken.fileName();
    Show();
    ClickCell(GridExcel, 1, EP::ColFileName);
    // The sheet cell needs the same names once more. The failed read must not be reported a second
    // time.
    ClickCell(GridExcel, 1, EP::ColStartSheet);
    QApplication::processEvents();

    EXPECT_EQ(m_msgBox.Texts(), QStringList{"Failed to get the sheet name."});
    EXPECT_EQ(m_msgBox.Calls.front().Caption, "Excel sheet name acquisition error");
    EXPECT_EQ(m_msgBox.Calls.front().Type, DlgError);
    // The path is kept although the names could not be read.
    EXPECT_EQ(Copied(1).OutPut->Excel->OutputFilePath, broken.fileName());
    EXPECT_EQ(Page(GridExcel).Grid().indexWidget(Page(GridExcel).Model().IndexOf(1, EP::ColStartSheet)),
              nullptr)
        << "no names, no chooser";
}

// ---------------------------------------------------------------------------
// Spreadsheet page: picking a range

TEST_F(OutputPagesTest, ARangePickedInTheSpreadsheetProgramIsReadBackFromTheSavedWorkbook)
{
    // An extra first device, so that a range written to the wrong row would be seen.
    AddLive();
    const TDeviceInfoPtr device = AddLive();
    // The active tab counts from 0, so 1 is the sheet "Zwei". Its selection has two areas, of
    // which the first is used: C3:D8 gives row 3, column 3 to row 8, column 4. The A1 on the other
    // sheet would show a read of the wrong sheet.
    const QString path = WriteWorkbook(QStringLiteral("Auswahl.xlsx"),
                                       TestWorkbook()
                                           .Worksheet(QStringLiteral("Eins"), SheetWithSelection("A1"))
                                           .Worksheet(QStringLiteral("Zwei"), SheetWithSelection("C3:D8 F1"))
                                           .ActiveTab(1));
    device->OutPut->Excel->OutputFilePath = path;
    Show();
    ClickCell(GridExcel, 2, 0);

    QTest::mouseClick(&StartPick(), Qt::LeftButton);
    EXPECT_EQ(m_opened, QStringList{path});
    // Exactly one box, and its type shows that it is the request to the user and not an error.
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls[0].Type, DlgInformation);
    EXPECT_TRUE(m_msgBox.Calls[0].Text.contains("save the workbook and close it"))
        << m_msgBox.Calls[0].Text.toStdString();
    // The second button comes on only after the workbook has been opened.
    ASSERT_TRUE(GetPick().isEnabled());

    QTest::mouseClick(&GetPick(), Qt::LeftButton);
    // Still the one message from the start: reading the range back succeeds silently.
    EXPECT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(*Copied(2).OutPut->Excel->CellRangeStart, TVector(3, 3));
    EXPECT_EQ(*Copied(2).OutPut->Excel->CellRangeEnd, TVector(8, 4));
    EXPECT_EQ(CellText(GridExcel, 2, EP::ColCellRangeStart), "C3");
    EXPECT_EQ(CellText(GridExcel, 2, EP::ColCellRangeEnd), "D8");
    EXPECT_EQ(*Copied(1).OutPut->Excel->CellRangeStart, TVector(1, 1));
    EXPECT_EQ(*device->OutPut->Excel->CellRangeStart, TVector(1, 1)) << "the live settings wait for OK";
    // The pick is used up, so another one has to begin with the start button.
    EXPECT_FALSE(GetPick().isEnabled());
}

TEST_F(OutputPagesTest, AWorkbookStillOpenInTheProgramIsNotReadAndGetWaitsForIt)
{
    const TDeviceInfoPtr device = AddLive();
    const QString path =
        WriteWorkbook(QStringLiteral("Offen.xlsx"),
                      TestWorkbook().Worksheet(QStringLiteral("Eins"), SheetWithSelection("B2:B9")));
    device->OutPut->Excel->OutputFilePath = path;
    // The lock file stands for a program that still has the workbook open. Its presence is enough;
    // it stays empty.
    QFile lock(XlsxLockFilePath(path));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    Show();
    ClickCell(GridExcel, 1, EP::ColMemo);
    QTest::mouseClick(&StartPick(), Qt::LeftButton);
    // Drops the request shown by the start button, so that Calls[0] below is the refusal.
    m_msgBox.Calls.clear();

    QTest::mouseClick(&GetPick(), Qt::LeftButton);
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_TRUE(m_msgBox.Calls[0].Text.startsWith("The workbook is still open in another program."));
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Range selection error");
    EXPECT_EQ(*Copied(1).OutPut->Excel->CellRangeStart, TVector(1, 1));
    // The refusal does not end the pick: the user can close the workbook and press the same button
    // again.
    EXPECT_TRUE(GetPick().isEnabled());

    // Removing the lock file is the only change before the second try, which then reads B2:B9 and
    // ends at row 9, column 2.
    ASSERT_TRUE(lock.remove());
    QTest::mouseClick(&GetPick(), Qt::LeftButton);
    EXPECT_EQ(*Copied(1).OutPut->Excel->CellRangeEnd, TVector(9, 2));
    EXPECT_FALSE(GetPick().isEnabled());
}

TEST_F(OutputPagesTest, PickingNeedsARememberedDeviceAWorkbookAndAProgramThatOpensIt)
{
    const TDeviceInfoPtr device = AddLive();
    Show();
    // Brings the page to the front without a click on a row, so no device is remembered yet.
    m_form.SetActivePage(TSettingFrm::PageOfGrid(GridExcel));

    // The start button is pressed three times, each time with one more condition met: no row, then
    // a row without a workbook, then a workbook that the program fails to open.
    QTest::mouseClick(&StartPick(), Qt::LeftButton);
    ClickCell(GridExcel, 1, EP::ColMemo);
    QTest::mouseClick(&StartPick(), Qt::LeftButton);
    // Set on the working copy because the form is already open and has taken its copy of the live
    // settings.
    Copied(1).OutPut->Excel->OutputFilePath = WriteWorkbook(
        QStringLiteral("Da.xlsx"), TestWorkbook().Worksheet(QStringLiteral("Eins"), WorksheetXml({})));
    m_programStarts = false;
    QTest::mouseClick(&StartPick(), Qt::LeftButton);

    EXPECT_EQ(m_msgBox.Texts(),
              (QStringList{"No measurement device has been selected. Select the target to set",
                           "The output file has not been set for the selected measuring "
                           "instrument.",
                           "Excel file open failed."}));
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Range selection error");
    EXPECT_EQ(m_msgBox.Calls[2].Caption, "Error opening file");
    EXPECT_EQ(m_msgBox.Calls[2].Type, DlgError);
    // None of the three failed starts has switched the second button on.
    EXPECT_FALSE(GetPick().isEnabled());

    // An opened workbook is forgotten with the dialog: the next show waits again.
    m_programStarts = true;
    QTest::mouseClick(&StartPick(), Qt::LeftButton);
    ASSERT_TRUE(GetPick().isEnabled());
    // Hiding and showing the form again drops the started pick, although the workbook path could
    // still be used.
    m_form.hide();
    Show();
    EXPECT_FALSE(GetPick().isEnabled());
}

// ---------------------------------------------------------------------------
// The multi-range dialog from the spreadsheet page

TEST_F(OutputPagesTest, CellRangeSettingNeedsARememberedRowWithAWorkbook)
{
    AddLive();
    // The test never creates this file: a path that is not empty is enough for the dialog to open.
    AddLive()->OutPut->Excel->OutputFilePath = QStringLiteral("/data/Buch.xlsx");
    QStringList asked;
    // Takes the place of the dialog: it asks for the device as the dialog would, notes the answer
    // and returns a null pointer, so no confirmed ranges come back.
    m_form.ShowMultipleFrm = [&asked](const TMultipleFrmCallbacks &callbacks) {
        QString id;
        QString name;
        callbacks.GetDeviceIDAndName(id, name);
        asked.append(id + u' ' + name);
        return std::shared_ptr<TAppSettings>();
    };
    Show();
    m_form.SetActivePage(TSettingFrm::PageOfGrid(GridExcel));
    QPushButton &multiple = m_form.ExcelActions().MultipleButton();

    // Three presses with no row, a row without a workbook and a row with one. The first two end in
    // a message, and the third reaches the dialog.
    QTest::mouseClick(&multiple, Qt::LeftButton);
    ClickCell(GridExcel, 1, EP::ColMemo);
    QTest::mouseClick(&multiple, Qt::LeftButton);
    ClickCell(GridExcel, 2, EP::ColMemo);
    QTest::mouseClick(&multiple, Qt::LeftButton);

    EXPECT_EQ(m_msgBox.Texts(), (QStringList{"Select the target instrument",
                                             "Set the destination file for the Excel record."}));
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "No set");
    // The id is the row number as plain text, "2" and not "02".
    EXPECT_EQ(asked, QStringList{QStringLiteral("2 ") + Copied(2).Name});
}

TEST_F(OutputPagesTest, RangesConfirmedInTheMultiRangeDialogNeverReachTheLiveSettingsBeforeOk)
{
    const TDeviceInfoPtr device = AddLive();
    TExcelSettings &live = *device->OutPut->Excel;
    live.OutputFilePath = QStringLiteral("/data/Buch.xlsx");
    // Three ranges over rows 1 to 10 in the columns A, C and E. After the first is deleted, the
    // one in C must lead.
    for (const int column : {1, 3, 5}) {
        auto block = std::make_shared<TMultipleSettings>();
        *block->CellRangeStart = TVector(1, column);
        *block->CellRangeEnd = TVector(10, column);
        live.MultipleInfo->push_back(block);
    }
    // The text of the whole settings is kept, so a change is noticed even in a field that this
    // test does not look at.
    const QByteArray before = SettingsFileText(*m_live, kTestKey);

    // The inner dialog gets a recorder of its own, so its messages do not mix with those of the
    // settings form.
    RecordingMsgBox rangesMsgBox;
    TMultipleFrm ranges(rangesMsgBox);
    int rowsShown = 0;
    // The user deletes the first range and confirms.
    m_form.ShowMultipleFrm = [&, show = MultipleFrmShower(ranges)](const TMultipleFrmCallbacks &callbacks) {
        // Queued before the dialog is shown, because show() returns only once the dialog is
        // closed. The clicks run inside its event loop.
        QTimer::singleShot(0, &ranges, [&] {
            rowsShown = ranges.Model().DataRowCount();
            // Row 0 of the index is the first range; the delete button works on the current row.
            ranges.Grid().setCurrentIndex(ranges.Model().index(0, 0));
            QTest::mouseClick(&ranges.DeleteLineButton(), Qt::LeftButton);
            QTest::mouseClick(&ranges.OkButton(), Qt::LeftButton);
        });
        return show(callbacks);
    };
    Show();
    ClickCell(GridExcel, 1, EP::ColMemo);
    QTest::mouseClick(&m_form.ExcelActions().MultipleButton(), Qt::LeftButton);

    // Three ranges and the blank row.
    EXPECT_EQ(rowsShown, 4);
    const TExcelSettings &copied = *Copied(1).OutPut->Excel;
    // The confirmed ranges are in the working copy, while the live list still has its three.
    ASSERT_EQ(copied.MultipleInfo->size(), 2u);
    EXPECT_EQ(*copied.MultipleInfo->front()->CellRangeStart, TVector(1, 3));
    EXPECT_EQ(*copied.CellRangeStart, TVector(1, 3)) << "the first row is the main range";
    EXPECT_EQ(CellText(GridExcel, 1, EP::ColCellRangeEnd), "C10");
    EXPECT_EQ(live.MultipleInfo->size(), 3u);

    // Cancelling the settings form drops the ranges that were confirmed in the inner dialog.
    QTest::mouseClick(&m_form.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(SettingsFileText(*m_live, kTestKey), before);
    EXPECT_EQ(*live.MultipleInfo->front()->CellRangeStart, TVector(1, 1));
    EXPECT_TRUE(rangesMsgBox.Calls.empty());
}

// ---------------------------------------------------------------------------
// The multi-range dialog on its own

class MultipleFrmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    // Three devices of one product, of which the last is the one being edited. The id "3" picks it
    // by its position, and with no blocks the grid gets three blank rows.
    MultipleFrmTest()
    {
        const ProductInfoPtr product = m_settings->ProductInfoList->GetProductInfo(kSerialCaliper);
        m_settings->CreateDeviceInfo(*product);
        m_settings->CreateDeviceInfo(*product);
        m_device = m_settings->CreateDeviceInfo(*product);
        m_device->Display->Color->Icon = 0x00FF8000; // blue-ish: stored as 0x00BBGGRR
        // Assigns without a clone, unlike the settings form's fixture. The dialog then works on
        // the very device that the tests hold, so m_device shows what OK writes.
        m_form.GetAppSettingsFromSettingForm = [this](TAppSettings &target) { target.Assign(*m_settings); };
        // Reads m_deviceId at the time of the call, so a test can change the id and show the
        // dialog again.
        m_form.GetDeviceIDAndName = [this](QString &id, QString &name) {
            id = m_deviceId;
            name = m_device->Name;
        };
        m_form.RequestSeriesIcon = [](int) { return QString(); };
        m_form.OpenInSpreadsheetProgram = [this](const QString &path) {
            m_opened.append(path);
            return true;
        };
    }

    // Hides the dialog while the members its callbacks use, such as m_opened, still exist.
    ~MultipleFrmTest() override { m_form.hide(); }

    void Show()
    {
        m_form.show();
        QApplication::processEvents();
    }

    std::shared_ptr<TAppSettings> m_settings = std::make_shared<TAppSettings>();
    TDeviceInfoPtr m_device;
    QString m_deviceId = QStringLiteral("3");
    RecordingMsgBox m_msgBox;
    TMultipleFrm m_form{m_msgBox};
    QStringList m_opened;
    QTemporaryDir m_folder;
};

TEST_F(MultipleFrmTest, TheHeaderShowsTheDeviceAndTheGridItsColumns)
{
    Show();
    EXPECT_EQ(m_form.windowTitle(), "Cell range settings");
    // Compares pointers: the dialog has found the same device object, not an equal one.
    EXPECT_EQ(m_form.Device(), m_device);
    // The id "3" is padded to two digits.
    EXPECT_EQ(m_form.NumberLabel().text(), "03");
    // The stored colour has blue in the highest byte: 0x00FF8000 is blue 255, green 128 and red 0.
    EXPECT_EQ(m_form.NumberLabel().palette().color(QPalette::WindowText), ColorFromStored(0x00FF8000));
    EXPECT_EQ(m_form.NameLabel().text(), m_device->Name);
    EXPECT_EQ(m_form.NameLabel().palette().color(QPalette::WindowText), QColor(0x5C, 0x5C, 0x5E));
    EXPECT_EQ(m_form.Grid().verticalHeader()->width(), 20);
    // Smallest widths; a heading that needs more room widens its column.
    const int widths[] = {60, 60, 90, 75, 90, 75};
    QStringList headings;
    for (int col = 0; col < 6; ++col) {
        EXPECT_EQ(m_form.Grid().columnWidth(col),
                  std::max(widths[col], m_form.Grid().horizontalHeader()->sectionSizeHint(col)));
        headings.append(m_form.Model().headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    EXPECT_EQ(headings, (QStringList{"Start cell", "End cell", "ULS", "Nominal", "LLS", "Preset"}));
    EXPECT_EQ(m_form.Model().DataRowCount(), 3) << "no blocks: a blank row per device";
    EXPECT_FALSE(m_form.GetCellRangeButton().isEnabled());
}

TEST_F(MultipleFrmTest, PickedAreasFillTheRowsFromTheSelectedRow)
{
    const QString path = m_folder.filePath(QStringLiteral("Bereiche.xlsx"));
    // One selection with two areas, so a single pick has to fill two rows.
    ASSERT_TRUE(
        TestWorkbook().Worksheet(QStringLiteral("Eins"), SheetWithSelection("A1:A10 C1:C10")).Write(path));
    m_device->OutPut->Excel->OutputFilePath = path;
    Show();
    // Row 1 of the index is grid row 2, so the first area must leave grid row 1 blank.
    m_form.Grid().setCurrentIndex(m_form.Model().index(1, 0));

    QTest::mouseClick(&m_form.StartCellRangeButton(), Qt::LeftButton);
    EXPECT_EQ(m_opened, QStringList{path});
    ASSERT_TRUE(m_form.GetCellRangeButton().isEnabled());
    QTest::mouseClick(&m_form.GetCellRangeButton(), Qt::LeftButton);

    const TMultipleGridModel &rows = m_form.Model();
    // The dialog starts with three blank rows. The areas take rows 2 and 3, the last one, so a
    // fourth is appended.
    ASSERT_EQ(rows.DataRowCount(), 4) << "grown to hold both areas and the blank row";
    EXPECT_TRUE(rows.IsBlank(1));
    EXPECT_EQ(rows.Text(2, TMultipleGridModel::ColStartCell), "A1");
    EXPECT_EQ(rows.Text(2, TMultipleGridModel::ColEndCell), "A10");
    EXPECT_EQ(rows.Text(3, TMultipleGridModel::ColStartCell), "C1");
    EXPECT_EQ(rows.Text(3, TMultipleGridModel::ColEndCell), "C10");
    EXPECT_FALSE(m_form.GetCellRangeButton().isEnabled());
    EXPECT_EQ(m_msgBox.Calls.size(), 1u) << "only the request to select, save and close";

    // "Del line" on the blank last row removes nothing; OK writes both.
    m_form.Grid().setCurrentIndex(rows.index(3, 0));
    QTest::mouseClick(&m_form.DeleteLineButton(), Qt::LeftButton);
    EXPECT_EQ(rows.DataRowCount(), 4);
    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    // Four rows give two blocks: the blank row above the ranges is skipped just like the one
    // below. The last block is C1:C10, which ends at row 10, column 3.
    ASSERT_EQ(m_device->OutPut->Excel->MultipleInfo->size(), 2u);
    EXPECT_EQ(*m_device->OutPut->Excel->MultipleInfo->back()->CellRangeEnd, TVector(10, 3));
}

TEST_F(MultipleFrmTest, PickingSaysWhatIsMissing)
{
    Show();
    // The device has no workbook path. The start button opens nothing, yet it switches the second
    // button on.
    QTest::mouseClick(&m_form.StartCellRangeButton(), Qt::LeftButton);
    EXPECT_TRUE(m_opened.isEmpty()) << "no workbook file: nothing to open";
    ASSERT_TRUE(m_form.GetCellRangeButton().isEnabled());
    QTest::mouseClick(&m_form.GetCellRangeButton(), Qt::LeftButton);
    EXPECT_FALSE(m_form.GetCellRangeButton().isEnabled());

    // There are three devices, so this id finds none.
    m_deviceId = QStringLiteral("42");
    // The dialog looks its device up when it is shown, so it has to be hidden and shown again to
    // use the new id.
    m_form.hide();
    Show();
    EXPECT_EQ(m_form.Device(), nullptr);
    QTest::mouseClick(&m_form.StartCellRangeButton(), Qt::LeftButton);

    // The first message comes from the two presses with a device, the second from the press
    // without one.
    EXPECT_EQ(m_msgBox.Texts(),
              (QStringList{"The output file has not been set for the selected measuring instrument.",
                           "No measurement device has been selected. Select the target to set."}));
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "range selection error");
    EXPECT_EQ(m_msgBox.Calls[0].Type, DlgInformation);
    EXPECT_EQ(m_msgBox.Calls[1].Type, DlgWarning);
}

TEST_F(MultipleFrmTest, CancelWritesNothing)
{
    auto block = std::make_shared<TMultipleSettings>();
    *block->CellRangeStart = TVector(4, 4);
    // The block goes on the device before the dialog is shown, so it fills the first row.
    m_device->OutPut->Excel->MultipleInfo->push_back(block);
    Show();
    // Changes the rows alone. The device keeps its block until OK is pressed.
    m_form.Model().DeleteLine(1);
    QTest::mouseClick(&m_form.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    ASSERT_EQ(m_device->OutPut->Excel->MultipleInfo->size(), 1u);
    // The same block object is still in the list, so it was not rebuilt with equal values either.
    EXPECT_EQ(m_device->OutPut->Excel->MultipleInfo->front(), block);
}

} // namespace
} // namespace davro
