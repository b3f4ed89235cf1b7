// The settings dialog driven as the user drives it: shown over live
// settings, clicked and typed into, closed with OK or Cancel. What it must
// keep: the live settings untouched until OK (Cancel leaves them byte for
// byte as they were), the warnings on OK, the defaults button that resets
// one section of one device and never acts on a device that is gone, the
// no-device state and the category column.

#include "dialogs/SettingFrm.h"
#include "dialogs/SettingFormCategoryButtons.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/SoundSettingsPage.h"
#include "dialogs/ToleranceSettingsPage.h"
#include "display/DisplayFonts.h"
#include "model/AppSettings.h"
#include "model/CipherKey.h"
#include "model/SettingsFile.h"

#include "GridCellPrinter.h"
#include "GridModelFixture.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace davro {
namespace {

using test::RecordingMsgBox;
using test::TraceCapture;

constexpr int kSerialCaliper = 5; // connects over a COM port
constexpr int kBleCaliper = 34;   // connects over Bluetooth LE
constexpr int kAntCaliper = 25;   // connects over ANT: needs no COM number

// Both snapshots that a test compares are written with this one key, so a difference between them
// comes from the settings and not from the key.
const TCipherKey kTestKey{QStringLiteral("settings-dialog-test-key"), QStringLiteral("dialog")};

using test::Localised;

// Member order matters here. The form is built with the message box, so the box is declared before
// it and outlives it. The style and notice members come after the form and are therefore destroyed
// before it, although the form's callbacks reach them through this. A new member that the form
// needs while it is being built belongs above m_form.
class SettingFrmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    SettingFrmTest()
    {
        // The copy is taken from a temporary clone, so whatever Assign takes over belongs to the
        // clone and the form never holds a live device record. The Cancel test depends on that
        // separation.
        m_form.GetAppSettingsFromMain = [this](TAppSettings &target) { target.Assign(*m_live->Clone()); };
        // Read at the moment the form asks, so a test can change m_activeStyle after the fixture
        // is built, as the OK test does.
        m_form.GetActiveStyleName = [this] { return m_activeStyle; };
        // Styles are only recorded, never applied to the test application, which lets a test check
        // exactly which names were asked for and in which order.
        m_form.ApplyStyle = [this](const QString &style) { m_applied.append(style); };
        m_form.NoticeUpdateAppLang = [this](int language) { m_languageNotices.append(language); };
    }

    // The body of a destructor runs before the members are destroyed, so the form is hidden while
    // the callbacks it may call still have their lists to write to.
    ~SettingFrmTest() override { m_form.hide(); }

    // Returns the live record itself, so a test can go on preparing it. Such changes reach the
    // dialog only if they are made before Show, which takes the copy. The product must be in the
    // list, because the lookup result is dereferenced unchecked.
    TDeviceInfoPtr AddLive(int productId)
    {
        return m_live->CreateDeviceInfo(*m_live->ProductInfoList->GetProductInfo(productId));
    }

    // Gives every live device what the OK checks ask for.
    void CompleteLiveDevices()
    {
        for (const TDeviceInfoPtr &device : m_live->Devices()) {
            // Both fields are filled whatever way the device connects, so callers need not tell
            // serial devices from Bluetooth ones. This has to run before Show, or the copy is made
            // without the values.
            device->Measurement->Device->ComNumber = 3;
            device->Measurement->Device->BLEDev = QStringLiteral("AA:BB:CC:DD:EE:FF");
        }
    }

    void Show()
    {
        m_form.show();
        // Lets the pending show and layout events run, since the click helpers measure cell
        // positions that are not final before that.
        QApplication::processEvents();
    }

    // Grid rows count from 1 because row 0 is the header, while the device list counts from 0: row
    // 2 is the device at index 1. The reference stays good only as long as the copy keeps that
    // device, so fetch it again after a refill that replaces the list.
    TDeviceInfo &Copied(int gridRow) const
    {
        return *m_form.WorkingCopy()->Devices().at(static_cast<std::size_t>(gridRow - 1));
    }

    TSettingsGridPage &Page(int gridId) { return m_form.GridPage(gridId); }

    // Opens the page and clicks a data cell (column from 1) or, for
    // column 0, the row's name.
    void ClickCell(int gridId, int row, int col)
    {
        // The page has to be the active one, with its events processed, before positions are read;
        // a hidden grid has no reliable geometry to aim at.
        m_form.SetActivePage(TSettingFrm::PageOfGrid(gridId));
        QApplication::processEvents();
        TSettingsGridView &grid = Page(gridId).Grid();
        if (col == 0) {
            QHeaderView *names = grid.verticalHeader();
            // Header sections count from 0, so row 2 is section 1. The click lands halfway down
            // it: with sections 30 high and nothing scrolled, that is 30 + 15 = 45. This branch
            // does not scroll, so the row must already be in view.
            const QPoint at(10, names->sectionViewportPosition(row - 1) + names->sectionSize(row - 1) / 2);
            QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, at);
        } else {
            const QModelIndex cell = Page(gridId).Model().IndexOf(row, col);
            // Scrolling comes first because visualRect answers in viewport coordinates. For a cell
            // out of view, such as row 99 in the long-list test, the click would otherwise fall
            // outside the viewport.
            grid.scrollTo(cell);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        }
        QApplication::processEvents();
    }

    // Clicks a text cell, types into its editor and presses Enter.
    void TypeIntoCell(int gridId, int row, int col, const QString &text)
    {
        ClickCell(gridId, row, col);
        TSettingsGridView &grid = Page(gridId).Grid();
        const QModelIndex cell = Page(gridId).Model().IndexOf(row, col);
        // A click on the current cell opens its editor after the double-click time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.indexWidget(cell) != nullptr; }, 2000));
        auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(cell));
        ASSERT_NE(editor, nullptr) << "no editor on the cell";
        // Selecting the old text makes the typed keys replace it. Without this, typing 0.5 into a
        // cell showing 1.000 could produce a mix of both.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Reads the model's display text, which is the formatted value and not the stored number: an
    // upper limit of 0.5 reads as 0.500. Tests therefore check the record and the text separately.
    QString CellText(int gridId, int row, int col)
    {
        return Page(gridId).Model().IndexOf(row, col).data().toString();
    }

    // Turns the whole live settings into file text, so one comparison covers each value that the
    // file holds, including those a test does not name.
    QByteArray LiveText() const { return SettingsFileText(*m_live, kTestKey); }

    std::shared_ptr<TAppSettings> m_live = std::make_shared<TAppSettings>();
    RecordingMsgBox m_msgBox;
    TSettingFrm m_form{m_msgBox};
    QString m_activeStyle = QStringLiteral("Tablet Light");
    QStringList m_applied;
    QList<int> m_languageNotices;
};

using TP = TToleranceSettingsPage;
using TS = TSoundSettingsPage;

// ---------------------------------------------------------------------------
// Frame

TEST_F(SettingFrmTest, FrameHasTheCaptionSizeAndPages)
{
    EXPECT_EQ(m_form.windowTitle(), "Setting Form");
    EXPECT_EQ(m_form.size(), QSize(1020, 605));
    // The dialog opens at its minimum width but six pixels above its minimum height, 605 against
    // 599, so the two sizes are checked separately.
    EXPECT_EQ(m_form.minimumSize(), QSize(1020, 599));
    EXPECT_EQ(m_form.CategoryButtons().width(), 225);
    EXPECT_TRUE(m_form.OkButton().isDefault());
    EXPECT_EQ(m_form.OkButton().objectName(), "SettingOkBtn");
    EXPECT_EQ(m_form.CancelButton().objectName(), "SettingCancelBtn");
    EXPECT_EQ(Page(GridTolerance).objectName(), "TabSheetTolerance");
    EXPECT_EQ(Page(GridTolerance).Grid().objectName(), "TolStringGrid");
    EXPECT_EQ(Page(GridSound).DefaultButton().objectName(), "SoundDefaultBtn");
    EXPECT_NE(Page(GridTolerance).Button(QStringLiteral("MultipleBtn")), nullptr);
    // Grid ids run from 0 without gaps and double as indexes, which the loops over all grids in
    // these tests rely on. Each page must report the id it was fetched with.
    for (int gridId = 0; gridId < kSettingsGridCount; ++gridId)
        EXPECT_EQ(Page(gridId).GridId(), gridId);
}

TEST_F(SettingFrmTest, CategoryItemsSwitchPagesAndTheFirstCategoryStaysExpanded)
{
    Show();
    TSettingFormCategoryButtons &categories = m_form.CategoryButtons();
    EXPECT_EQ(m_form.ActivePage(), TSettingFrm::PageOfGrid(GridDevice)); // shown on the instrument page
    // Fatal, because the loop below and the later header checks index the categories by number.
    ASSERT_EQ(categories.CategoryCount(), 4);
    for (int category = 0; category < 4; ++category)
        EXPECT_TRUE(categories.IsExpanded(category));

    QTest::mouseClick(categories.ItemButton(TSettingFrm::PageOfGrid(GridTolerance)), Qt::LeftButton);
    EXPECT_EQ(m_form.GetActiveGridIndex(), GridTolerance);
    EXPECT_EQ(categories.ItemButton(TSettingFrm::PageOfGrid(GridTolerance))->text(), "Tolerance");
    QTest::mouseClick(categories.ItemButton(TSettingFrm::kApplicationPage), Qt::LeftButton);
    // The application page has no grid, and -1 is how the form says so. Code that uses the active
    // grid index has to handle that value.
    EXPECT_EQ(m_form.GetActiveGridIndex(), -1);

    // The two categories are collapsed in different ways on purpose: the first by unchecking its
    // header in code, the second by a real click. Only the second may end up collapsed, so the
    // first has to undo even a change that did not come from the mouse.
    categories.CategoryHeader(0)->setChecked(false);                 // "General Settings" collapsed...
    QTest::mouseClick(categories.CategoryHeader(1), Qt::LeftButton); // ..."Output Settings" collapsed
    EXPECT_FALSE(categories.IsExpanded(1));
    EXPECT_TRUE(categories.IsExpanded(0));
    EXPECT_EQ(categories.CategoryHeader(1)->text(), "Output Settings");
    EXPECT_EQ(categories.ItemButton(TSettingFrm::PageOfGrid(GridOther))->text(), "Keyborad");
}

TEST_F(SettingFrmTest, BuildingThePagesAgainKeepsTheRowsAndTheRememberedCell)
{
    AddLive(kSerialCaliper);
    AddLive(kSerialCaliper);
    Show();
    ClickCell(GridTolerance, 2, 0);
    // Puts a value into the working copy that differs from the default 0.1, so its reappearance
    // after the rebuild shows that the rows were filled from the copy again.
    TypeIntoCell(GridSound, 1, TS::ColVoiceInterval, Localised("3"));

    m_form.RebuildPages();

    EXPECT_EQ(Page(GridTolerance).Model().rowCount(), 2);
    EXPECT_EQ(Page(GridTolerance).Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "ULS");
    // A click on a row's name is remembered as column 0 of that row. The remembered cell has to
    // survive the rebuild, since the defaults button is enabled on the strength of it.
    EXPECT_EQ(Page(GridTolerance).GridInfo().OldSelectCell, (TStringGridCell{2, 0}));
    EXPECT_TRUE(Page(GridTolerance).DefaultButton().isEnabled());
    EXPECT_EQ(Page(GridTolerance).DefaultButton().text(), "Set to defaults");
    EXPECT_EQ(Page(GridTolerance).Button(QStringLiteral("MultipleBtn"))->text(), "Multi-cell tol setting");
    EXPECT_EQ(CellText(GridSound, 1, TS::ColVoiceInterval), "3");
    EXPECT_EQ(m_form.CategoryButtons().CategoryHeader(3)->text(), "Measurement Settings");
    EXPECT_EQ(m_form.OkButton().text(), "OK");
}

// ---------------------------------------------------------------------------
// Show

TEST_F(SettingFrmTest, ShowFillsTheGridsFromAFreshCopyOfTheLiveSettings)
{
    AddLive(kSerialCaliper);
    AddLive(kBleCaliper);
    Show();
    ASSERT_EQ(m_form.WorkingCopy()->Devices().size(), 2u);
    // Compares pointers, not values: the copy must hold its own device objects, or an edit in a
    // grid would change the live device at once.
    EXPECT_NE(m_form.WorkingCopy()->Devices()[0], m_live->Devices()[0]);
    for (int gridId = 0; gridId < kSettingsGridCount; ++gridId) {
        EXPECT_EQ(Page(gridId).Model().rowCount(), 2);
        // Rows are present, but no cell has been clicked, so there is no device yet for the button
        // to act on.
        EXPECT_FALSE(Page(gridId).DefaultButton().isEnabled());
    }
    EXPECT_EQ(CellText(GridTolerance, 2, TP::ColUpperLimit), Localised("1.000"));

    // A change of the live settings between two shows is seen at the next.
    m_form.hide();
    // Changed while the dialog is hidden. If Show reused the copy from the first time, the cell
    // would still read 1.000.
    m_live->Devices()[1]->Measurement->Tol->UpperLimit = 2.5;
    Show();
    EXPECT_EQ(CellText(GridTolerance, 2, TP::ColUpperLimit), Localised("2.500"));
}

TEST_F(SettingFrmTest, WithNoDeviceEveryGridHasOneEmptyRowAndTheDefaultsStayDisabled)
{
    Show();
    for (int gridId = 0; gridId < kSettingsGridCount; ++gridId) {
        TSettingsGridModel &model = Page(gridId).Model();
        EXPECT_EQ(model.rowCount(), 1);
        // Starts at column 1 because column 0 is the row's name and not an editable cell.
        for (int col = 1; col < model.GridColumnCount(); ++col)
            EXPECT_FALSE(model.flags(model.IndexOf(1, col)) & Qt::ItemIsEditable);
    }
    // One click on the name and one on a value cell, the two ways to pick a row. Neither may
    // enable a defaults button, because the empty row stands for no device.
    ClickCell(GridTolerance, 1, 0);
    ClickCell(GridSound, 1, TS::ColVoiceInterval);
    EXPECT_FALSE(Page(GridTolerance).DefaultButton().isEnabled());
    EXPECT_FALSE(Page(GridSound).DefaultButton().isEnabled());
    EXPECT_EQ(Page(GridSound).Grid().indexWidget(Page(GridSound).Model().IndexOf(1, TS::ColVoiceInterval)),
              nullptr);
}

TEST_F(SettingFrmTest, NinetyNineDevicesFillOneHundredRowsWithAScrollBar)
{
    for (int i = 0; i < 99; ++i)
        AddLive(kSerialCaliper);
    Show();
    m_form.SetActivePage(TSettingFrm::PageOfGrid(GridSound));
    QApplication::processEvents();
    TSettingsGridView &grid = Page(GridSound).Grid();
    // The model counts data rows only, 99 here, so the header is added to reach the hundred of the
    // test's name.
    EXPECT_EQ(grid.model()->rowCount() + 1, 100); // with the header row
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.verticalScrollBar()->objectName(), "ScrollBarSoundV");
    // The last row is reachable only by scrolling. The click switches Voice off in that device,
    // which shows that the row still maps to the right record at the far end of the list.
    ClickCell(GridSound, 99, TS::ColVoice);
    EXPECT_FALSE(Copied(99).Measurement->Sound->Voice);
}

TEST_F(SettingFrmTest, AStyleChangeBeforeTheDialogShowsDoesNotKeepAStaleCopy)
{
    AddLive(kSerialCaliper);
    // Before the first show there is nothing to preserve, so the change must neither raise the
    // flag nor leave behind a copy that Show would go on using. Once the dialog is visible the
    // same call raises the flag, and Cancel clears it.
    m_form.OnStyleChanged();
    EXPECT_FALSE(m_form.StyleChangeFlag());
    Show();
    EXPECT_EQ(m_form.WorkingCopy()->Devices().size(), 1u);
    m_form.OnStyleChanged();
    EXPECT_TRUE(m_form.StyleChangeFlag());
    m_form.SettingCancelButtonClick();
    EXPECT_FALSE(m_form.StyleChangeFlag());
    EXPECT_TRUE(m_form.IsClosing());
}

// ---------------------------------------------------------------------------
// Typing into cells

TEST_F(SettingFrmTest, EnterCommitsOrRevertsTheTypedCellWithoutAMessageAndKeepsTheDialogOpen)
{
    AddLive(kSerialCaliper);
    Show();

    TypeIntoCell(GridTolerance, 1, TP::ColUpperLimit, Localised("0.5"));
    EXPECT_DOUBLE_EQ(Copied(1).Measurement->Tol->UpperLimit, 0.5);
    EXPECT_EQ(CellText(GridTolerance, 1, TP::ColUpperLimit), Localised("0.500"));

    // A value out of range is dropped without a message: the record keeps 0.5 and the cell goes
    // back to 0.500. The voice interval below behaves the same with 60.5, falling back to its
    // default 0.1.
    TypeIntoCell(GridTolerance, 1, TP::ColUpperLimit, Localised("1000.001"));
    EXPECT_DOUBLE_EQ(Copied(1).Measurement->Tol->UpperLimit, 0.5);
    EXPECT_EQ(CellText(GridTolerance, 1, TP::ColUpperLimit), Localised("0.500"));

    TypeIntoCell(GridSound, 1, TS::ColVoiceInterval, Localised("60.5"));
    EXPECT_DOUBLE_EQ(Copied(1).Measurement->Sound->VoiceInterval, 0.1);
    EXPECT_EQ(CellText(GridSound, 1, TS::ColVoiceInterval), Localised("0.1"));

    // Accepted, and shown with its trailing zero as 5.50 while the record holds 5.5. The tolerance
    // column differs: it shows three decimals whatever was typed.
    TypeIntoCell(GridSound, 1, TS::ColVoiceInterval, Localised("5.50"));
    EXPECT_DOUBLE_EQ(Copied(1).Measurement->Sound->VoiceInterval, 5.5);
    EXPECT_EQ(CellText(GridSound, 1, TS::ColVoiceInterval), Localised("5.50"));

    // Typing remembered the cell for the page.
    EXPECT_EQ(Page(GridSound).GridInfo().OldSelectCell, (TStringGridCell{1, TS::ColVoiceInterval}));

    // Enter on the grid without an editor stays in the grid as well.
    ClickCell(GridSound, 1, TS::ColVoice);
    // OK is the default button of the dialog, so an Enter that the grid let through would press it
    // and close the form. The visibility check below would catch that.
    QTest::keyClick(&Page(GridSound).Grid(), Qt::Key_Return);

    EXPECT_TRUE(m_msgBox.Calls.empty());
    EXPECT_TRUE(m_form.isVisible());
    EXPECT_DOUBLE_EQ(m_live->Devices()[0]->Measurement->Tol->UpperLimit, 1.0);
}

TEST_F(SettingFrmTest, OkCommitsAnEditorStillOpen)
{
    AddLive(kSerialCaliper);
    CompleteLiveDevices();
    Show();
    // This cell was not current before, so the click opens its editor at once and no wait is
    // needed, unlike in TypeIntoCell.
    ClickCell(GridTolerance, 1, TP::ColPresetValue);
    auto *editor = qobject_cast<QLineEdit *>(
        Page(GridTolerance).Grid().indexWidget(Page(GridTolerance).Model().IndexOf(1, TP::ColPresetValue)));
    ASSERT_NE(editor, nullptr);
    // Setting the text sends no Enter and does not end the editing, so 0.25 exists only in the
    // editor until OK commits it.
    editor->setText(Localised("0.25"));
    // Called directly and not through a mouse click, so no change of focus can commit the editor
    // before the handler has to do it.
    m_form.SettingOkButtonClick();
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(m_form.WorkingCopy()->Devices()[0]->Measurement->Tol->PresetValue, 0.25);
}

// ---------------------------------------------------------------------------
// Set to defaults

TEST_F(SettingFrmTest, DefaultsResetOnlyThatSectionOfTheClickedDevice)
{
    AddLive(kSerialCaliper);
    AddLive(kSerialCaliper);
    // Both devices and two sections start away from their defaults, so a reset that reaches too
    // far shows up as a lost 7 or 9.
    for (const TDeviceInfoPtr &device : m_live->Devices()) {
        device->Measurement->Tol->UpperLimit = 7;
        device->Measurement->Tol->Enable = false;
        device->Measurement->Sound->VoiceInterval = 9;
    }
    Show();
    QPushButton &defaults = Page(GridTolerance).DefaultButton();
    EXPECT_FALSE(defaults.isEnabled());

    ClickCell(GridTolerance, 2, 0); // the name of device 2
    ASSERT_TRUE(defaults.isEnabled());
    QTest::mouseClick(&defaults, Qt::LeftButton);

    EXPECT_DOUBLE_EQ(Copied(2).Measurement->Tol->UpperLimit, 1.0);
    EXPECT_TRUE(Copied(2).Measurement->Tol->Enable);
    EXPECT_EQ(CellText(GridTolerance, 2, TP::ColUpperLimit), Localised("1.000"));
    EXPECT_DOUBLE_EQ(Copied(2).Measurement->Sound->VoiceInterval, 9); // another section
    EXPECT_DOUBLE_EQ(Copied(1).Measurement->Tol->UpperLimit, 7);      // another device
    EXPECT_DOUBLE_EQ(m_live->Devices()[1]->Measurement->Tol->UpperLimit, 7);
    EXPECT_TRUE(defaults.isEnabled()); // the row still shows the device
}

TEST_F(SettingFrmTest, ARefillThatRemovedTheRememberedRowDisablesItsDefaultsButton)
{
    AddLive(kSerialCaliper);
    AddLive(kSerialCaliper);
    Show();
    // Clicking the cell also switches its value, and the assertion on Tolerance proves that the
    // click really hit row 2 and its device.
    ClickCell(GridSound, 2, TS::ColTolerance);
    ASSERT_TRUE(Page(GridSound).DefaultButton().isEnabled());
    ASSERT_FALSE(Copied(2).Measurement->Sound->Tolerance);

    // The device list of the copy is replaced, as an import or an
    // initialisation does, with one device fewer.
    TAppSettings replacement;
    replacement.CreateDeviceInfo(*replacement.ProductInfoList->GetProductInfo(kSerialCaliper))
        ->Measurement->Sound->VoiceInterval = 9;
    // The copy stays the same object while its devices are exchanged underneath the grids. The
    // remembered row 2 now points past the single device left, and the refill has to notice that.
    m_form.WorkingCopy()->Assign(replacement);
    m_form.UpdateAllStringGrid();

    EXPECT_FALSE(Page(GridSound).DefaultButton().isEnabled());
    EXPECT_FALSE(Page(GridSound).GridInfo().OldSelectCell.IsSet());
    // Calls the handler although the button is disabled. The interval of 9 differs from the
    // default 0.1, so a reset of the remaining device would be seen.
    m_form.SetDefaultBtnClick(Page(GridSound)); // a stale click changes nothing
    EXPECT_DOUBLE_EQ(Copied(1).Measurement->Sound->VoiceInterval, 9);
    EXPECT_EQ(m_form.WorkingCopy()->Devices().size(), 1u);
}

TEST_F(SettingFrmTest, ABulkRefillForgetsEveryRememberedCell)
{
    AddLive(kSerialCaliper);
    Show();
    ClickCell(GridTolerance, 1, 0);
    ClickCell(GridSound, 1, 0);
    // Device 1 still exists, so a missing row cannot be the reason for forgetting. After a change
    // of the device list the same row number may stand for another device, and the remembered
    // cells are dropped regardless.
    m_form.UpdateAfterDeviceListChange();
    for (const int gridId : {GridTolerance, GridSound}) {
        EXPECT_FALSE(Page(gridId).GridInfo().OldSelectCell.IsSet());
        EXPECT_FALSE(Page(gridId).DefaultButton().isEnabled());
    }
}

// ---------------------------------------------------------------------------
// OK

TEST_F(SettingFrmTest, OkWarnsAboutEachIncompleteDeviceAndStillCloses)
{
    AddLive(kSerialCaliper);                         // 1: no COM number
    AddLive(kBleCaliper);                            // 2: no Bluetooth LE address
    const TDeviceInfoPtr ant = AddLive(kAntCaliper); // 3: keystrokes to an unnamed application
    ant->Measurement->Device->RecordFileType = RecordToKeystrokes;
    ant->OutPut->Other->OutputAddress = 1;
    const TDeviceInfoPtr complete = AddLive(kSerialCaliper); // 4
    // This device has all it needs and must stay silent: four devices, three warnings.
    complete->Measurement->Device->ComNumber = 4;
    m_activeStyle = QStringLiteral("Tablet Dark");
    Show();

    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);

    // Fatal because the calls are read by index below. The warnings come in device order, and only
    // the first two name the device number in their text.
    ASSERT_EQ(m_msgBox.Calls.size(), 3u);
    EXPECT_EQ(m_msgBox.Calls[0].Text, "No1 COM number is not selected.");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Insufficient settings error");
    EXPECT_EQ(m_msgBox.Calls[1].Text,
              "No2 BLE device number is not set. Please search with the BLE dev search button.");
    EXPECT_EQ(m_msgBox.Calls[1].Caption, "Insufficient settings error");
    EXPECT_EQ(m_msgBox.Calls[2].Text, "Please set the application to record.");
    EXPECT_EQ(m_msgBox.Calls[2].Caption, "Application Not Set");
    for (const RecordingMsgBox::Call &call : m_msgBox.Calls) {
        EXPECT_EQ(call.Type, DlgWarning);
        EXPECT_EQ(call.Buttons, static_cast<TMsgDlgButtons>(BtnOK));
    }
    // The warnings only inform. OK still accepts the dialog, and the style active at that moment
    // is stored in the copy.
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_FALSE(m_form.isVisible());
    EXPECT_EQ(m_form.WorkingCopy()->Style, "Tablet Dark");
}

// ---------------------------------------------------------------------------
// Cancel

TEST_F(SettingFrmTest, CancelLeavesTheLiveSettingsExactlyAsTheyWere)
{
    const TDeviceInfoPtr first = AddLive(kSerialCaliper);
    AddLive(kSerialCaliper);
    CompleteLiveDevices();
    first->Measurement->Device->RecordFileType = RecordToSpreadsheet;
    first->OutPut->Excel->OutputFilePath = QStringLiteral("/data/book.xlsx");
    auto block = std::make_shared<TMultipleSettings>();
    *block->CellRangeStart = TVector(2, 3);
    first->OutPut->Excel->MultipleInfo->push_back(block);
    m_live->ProxyAppSetting->IpAddr = QStringLiteral("proxy.example");
    m_live->ProxyAppSetting->AuthPass = QStringLiteral("secret");
    m_live->Style = QStringLiteral("Classic");
    // Taken once all live values are in place and before the dialog is shown, so any later
    // difference is the dialog's doing.
    const QByteArray before = LiveText();

    // The multi-range dialog edits the blocks of the copy in place, as it does.
    m_form.ShowMultipleFrm = [](const TMultipleFrmCallbacks &callbacks) {
        auto settings = std::make_shared<TAppSettings>();
        callbacks.GetAppSettingsFromSettingForm(*settings);
        QString id;
        QString name;
        callbacks.GetDeviceIDAndName(id, name);
        // The id arrives as text and is the device number counted from 1, which GetDeviceInfo
        // expects as a number.
        TDeviceInfoPtr device = settings->GetDeviceInfo(id.toInt());
        TMultipleSettingsList &blocks = *device->OutPut->Excel->MultipleInfo;
        *blocks.front()->CellRangeStart = TVector(9, 9);
        blocks.front()->UpperLimit = 42;
        blocks.push_back(std::make_shared<TMultipleSettings>());
        return settings;
    };
    Show();
    ClickCell(GridTolerance, 1, TP::ColEnable);
    TypeIntoCell(GridTolerance, 1, TP::ColUpperLimit, Localised("0.5"));
    ClickCell(GridSound, 2, TS::ColVoice);
    ClickCell(GridSound, 2, 0);
    QTest::mouseClick(&Page(GridSound).DefaultButton(), Qt::LeftButton);
    // The multi-range button works on the row remembered for the tolerance page, so device 1 is
    // picked again just before it.
    ClickCell(GridTolerance, 1, 0);
    m_form.MultipleBtnClick();
    m_form.WorkingCopy()->ProxyAppSetting->IpAddr = QStringLiteral("other.example");
    m_form.WorkingCopy()->ProxyAppSetting->AuthPass = QStringLiteral("changed");
    m_form.WorkingCopy()->Language = LanguageCH;
    // Proves that the edits reached the working copy. Without this, the comparison after Cancel
    // would also pass if nothing had been changed at all.
    ASSERT_EQ(Copied(1).OutPut->Excel->MultipleInfo->size(), 2u);

    QTest::mouseClick(&m_form.CancelButton(), Qt::LeftButton);

    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    EXPECT_EQ(LiveText(), before);
    // The block list and the cell range sit behind several levels of shared pointers, so they are
    // checked on the live record directly: a copy that shared them would now show two blocks and a
    // start of (9, 9).
    EXPECT_EQ(first->OutPut->Excel->MultipleInfo->size(), 1u);
    EXPECT_EQ(*first->OutPut->Excel->MultipleInfo->front()->CellRangeStart, TVector(2, 3));
    EXPECT_EQ(m_live->ProxyAppSetting->AuthPass, "secret");
    EXPECT_EQ(m_applied, QStringList{QStringLiteral("Classic")}); // the live style again
    // The language was changed in the copy, but Cancel must not announce it.
    EXPECT_TRUE(m_languageNotices.isEmpty());
    EXPECT_TRUE(m_msgBox.Calls.empty());
}

TEST_F(SettingFrmTest, EscapeActsAsCancel)
{
    AddLive(kSerialCaliper);
    m_live->Style = QStringLiteral("High Contrast");
    Show();
    QTest::keyClick(&m_form, Qt::Key_Escape);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    // The style is applied again just as with the Cancel button, so Escape runs the form's own
    // cancel handling and does not merely close the dialog.
    EXPECT_EQ(m_applied, QStringList{QStringLiteral("High Contrast")});
}

TEST_F(SettingFrmTest, AKeptUndecipheredPasswordSurvivesTheDetachedProxyRecord)
{
    AddLive(kSerialCaliper);
    CompleteLiveDevices();
    m_live->UndecipheredAuthPass.CipherText = QStringLiteral("c2VjcmV0");
    // Ties the kept cipher text to one particular proxy record. The working copy has a different
    // record, so a pointer carried over unchanged would still name the live one; the last check
    // demands that the copy keeps the text all the same.
    m_live->UndecipheredAuthPass.Record = m_live->ProxyAppSetting;
    ASSERT_TRUE(m_live->KeepsUndecipheredAuthPass());
    Show();
    EXPECT_NE(m_form.WorkingCopy()->ProxyAppSetting, m_live->ProxyAppSetting);
    EXPECT_TRUE(m_form.WorkingCopy()->KeepsUndecipheredAuthPass());
}

// ---------------------------------------------------------------------------
// Page buttons

TEST_F(SettingFrmTest, MultiCellToleranceNeedsASpreadsheetDeviceWithAFile)
{
    const TDeviceInfoPtr csv = AddLive(kSerialCaliper);
    const TDeviceInfoPtr excel = AddLive(kSerialCaliper);
    excel->Measurement->Device->RecordFileType = RecordToSpreadsheet;
    int shown = 0;
    // Counts the openings and returns an empty pointer, so the form gets no settings to take over.
    m_form.ShowMultipleFrm = [&shown](const TMultipleFrmCallbacks &) {
        ++shown;
        return std::shared_ptr<TAppSettings>();
    };
    Show();
    QPushButton *multiple = Page(GridTolerance).Button(QStringLiteral("MultipleBtn"));
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(multiple->text(), "Multi-cell tol setting");

    m_form.SetActivePage(TSettingFrm::PageOfGrid(GridTolerance));
    // Four clicks, each one condition further: no row picked, a device that does not record to a
    // spreadsheet, one that does but has no file, and finally one with a file. The first three
    // each give one message, and only the last opens the dialog.
    QTest::mouseClick(multiple, Qt::LeftButton);
    ClickCell(GridTolerance, 1, 0);
    QTest::mouseClick(multiple, Qt::LeftButton);
    ClickCell(GridTolerance, 2, 0);
    QTest::mouseClick(multiple, Qt::LeftButton);
    Copied(2).OutPut->Excel->OutputFilePath = QStringLiteral("/data/book.xlsx");
    QTest::mouseClick(multiple, Qt::LeftButton);

    EXPECT_EQ(m_msgBox.Texts(),
              (QStringList{QStringLiteral("Select the target instrument"),
                           QStringLiteral("Set the recording method to EXCEL in the instrument settings."),
                           QStringLiteral("Set the destination file for the Excel record.")}));
    for (const RecordingMsgBox::Call &call : m_msgBox.Calls) {
        EXPECT_EQ(call.Caption, "No set");
        EXPECT_EQ(call.Type, DlgInformation);
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(SettingFrmTest, TheMultiRangeDialogIsToldTheRememberedDevice)
{
    AddLive(kSerialCaliper);
    const TDeviceInfoPtr second = AddLive(kSerialCaliper);
    // Named in the live settings before Show, so the name read back below has travelled through
    // the copy.
    second->Name = QStringLiteral("Left gauge");
    Show();
    ClickCell(GridTolerance, 2, TP::ColEnable);
    QString id;
    QString name;
    m_form.GetDeviceIDAndName(id, name);
    EXPECT_EQ(id, "2");
    EXPECT_EQ(name, "Left gauge");
    EXPECT_EQ(m_form.RequestSeriesIcon(2), m_form.WorkingCopy()->GetSeriesIconName(2));
}

TEST_F(SettingFrmTest, TheBleSearchNeedsAPoweredAdapterAndStoresTheChosenAddress)
{
    AddLive(kBleCaliper);
    bool available = false;
    std::optional<QString> chosen = QStringLiteral("11:22:33:44:55:66");
    QList<int> searchedTypes;
    // Both callbacks capture by reference, so the test can switch the adapter on and withdraw the
    // chosen address later without setting them again.
    m_form.IsBleAvailable = [&available] { return available; };
    m_form.ShowBLESelectFrm = [&](int productType) {
        searchedTypes.append(productType);
        return chosen;
    };
    Show();
    m_form.BLEBtnClick(); // no row remembered: nothing
    EXPECT_TRUE(m_msgBox.Calls.empty());

    ClickCell(GridDevice, 1, 0);
    m_form.BLEBtnClick();
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls[0].Text, "Bluetooth LE is not available. Please connect a Bluetooth adapter and switch it on.");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Bluetooth LE not available");
    EXPECT_EQ(m_msgBox.Calls[0].Type, DlgInformation);
    // The adapter is checked before the search, so the search dialog must not have been opened.
    EXPECT_TRUE(searchedTypes.isEmpty());

    available = true;
    m_form.BLEBtnClick();
    // The search is given the product type of the device in the remembered row, here device 1.
    EXPECT_EQ(searchedTypes, QList<int>{m_live->GetProductInfo(1)->ProductType});
    EXPECT_EQ(Copied(1).Measurement->Device->BLEDev, "11:22:33:44:55:66");
    EXPECT_TRUE(m_live->Devices()[0]->Measurement->Device->BLEDev.isEmpty());

    chosen.reset();
    // Emptied first, so that an address written in spite of the missing choice would be noticed.
    Copied(1).Measurement->Device->BLEDev.clear();
    m_form.BLEBtnClick();
    EXPECT_TRUE(Copied(1).Measurement->Device->BLEDev.isEmpty());
}

} // namespace
} // namespace davro
