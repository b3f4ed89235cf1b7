// The display, colour and shortcut pages inside the settings dialog: their
// edits reach the working copy, OK hands them over, Cancel leaves the live
// settings as they were; the dialog's colour chooser and message box are the
// ones the pages use; "Set to defaults" gives a device its product's
// colours and keys back.

#include "dialogs/ColorSettingsPage.h"
#include "dialogs/HotKeyEdit.h"
#include "dialogs/ScreenSettingsPage.h"
#include "dialogs/SettingFrm.h"
#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/ShortcutSettingsPage.h"
#include "dialogs/SmallWindowPanel.h"
#include "display/DisplayFonts.h"
#include "model/AppSettings.h"
#include "model/CipherKey.h"
#include "model/SettingsFile.h"

#include "GridCellPrinter.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace davro {
namespace {

using test::RecordingMsgBox;

constexpr int kSerialCaliper = 5;
constexpr int kF9 = 0x78;
// 0x41 is the letter A, and 0x200 on top of it stands for Ctrl; the key editor has to produce this
// value from Key_A with the control modifier.
constexpr int kCtrlA = 0x241;

const TCipherKey kTestKey{QStringLiteral("display-pages-test-key"), QStringLiteral("dialog")};

class DisplayPagesDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    DisplayPagesDialogTest()
    {
        // The form receives a copy of a clone, so none of its edits can reach m_live through
        // shared objects. The tests rely on this when they compare the live settings before and
        // after.
        m_form.GetAppSettingsFromMain = [this](TAppSettings &target) { target.Assign(*m_live->Clone()); };
        // The answer is read when the chooser is called, so a test may set m_colourAnswer at any
        // time before its click. While it is empty, the choice counts as cancelled.
        m_form.PickColor = [this](const QColor &initial) {
            m_pickedFrom.push_back(initial);
            return m_colourAnswer;
        };
        for (int i = 0; i < 2; ++i) {
            const TDeviceInfoPtr device =
                m_live->CreateDeviceInfo(*m_live->ProductInfoList->GetProductInfo(kSerialCaliper));
            device->Measurement->Device->ComNumber = 3; // nothing for OK to warn about
        }
    }

    // Runs before any member is destroyed. m_pickedFrom and m_colourAnswer, which the colour
    // chooser uses, are destroyed before m_form, so the form is off the screen by then.
    ~DisplayPagesDialogTest() override { m_form.hide(); }

    void Show()
    {
        m_form.show();
        QApplication::processEvents();
    }

    TSettingsGridPage &Page(int gridId) { return m_form.GridPage(gridId); }
    // Grid rows count from 1 and the device list from 0. With at(), a wrong row throws instead of
    // reading past the list.
    TDeviceInfo &Copied(int gridRow) const
    {
        return *m_form.WorkingCopy()->Devices().at(static_cast<std::size_t>(gridRow - 1));
    }

    void ClickCell(int gridId, int row, int col)
    {
        // The page has to be the active one and its events handled before the click, as the cells
        // of a page not yet laid out have no usable rectangle.
        m_form.SetActivePage(TSettingFrm::PageOfGrid(gridId));
        QApplication::processEvents();
        TSettingsGridView &grid = Page(gridId).Grid();
        const QModelIndex cell = Page(gridId).Model().IndexOf(row, col);
        // Has to come before visualRect(), which gives the position in the viewport as it is
        // scrolled at that moment.
        grid.scrollTo(cell);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        QApplication::processEvents();
    }

    THotKeyEdit *KeyEditorOn(int row, int col)
    {
        // Null both when the cell has no editor and when the widget on it is of another type, so
        // callers assert the result before using it.
        return qobject_cast<THotKeyEdit *>(
            Page(GridShortcut).Grid().indexWidget(Page(GridShortcut).Model().IndexOf(row, col)));
    }

    TSmallWindowPanel &SmallWindowPanel()
    {
        return *Page(GridDisplay).findChild<TSmallWindowPanel *>(QStringLiteral("PanelSideDisplay"));
    }

    static void ClickBox(QCheckBox &box)
    {
        // Aimed at the tick box at the left edge. The widget may be wider than its box and label,
        // and a click in its centre could then fall on empty space and do nothing.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    }

    // The whole settings file as text, so that a change anywhere in the live settings shows, not
    // just in the fields a test looks at. Both sides of a comparison need the same key.
    QByteArray LiveText() const { return SettingsFileText(*m_live, kTestKey); }

    std::shared_ptr<TAppSettings> m_live = std::make_shared<TAppSettings>();
    RecordingMsgBox m_msgBox;
    // Declared after m_msgBox, which it is built with, and therefore also destroyed before it.
    TSettingFrm m_form{m_msgBox};
    std::optional<QColor> m_colourAnswer;
    std::vector<QColor> m_pickedFrom;
};

TEST_F(DisplayPagesDialogTest, ThePagesAreInTheirPlacesWithTheirNames)
{
    EXPECT_EQ(Page(GridDisplay).objectName(), "TabSheetDisplay");
    EXPECT_EQ(Page(GridDisplay).Grid().objectName(), "DisplayStringGrid");
    EXPECT_EQ(Page(GridDisplay).DefaultButton().objectName(), "SetDisplayDefaultButton");
    EXPECT_EQ(Page(GridColor).Grid().objectName(), "ColorStringGrid");
    EXPECT_EQ(Page(GridColor).DefaultButton().objectName(), "SetColorDefaultButton");
    EXPECT_EQ(Page(GridShortcut).Grid().objectName(), "ShortcutkeyStringGrid");
    EXPECT_EQ(Page(GridShortcut).DefaultButton().objectName(), "SetDefaultShortCutButton");
    EXPECT_EQ(Page(GridDisplay).Model().GridColumnCount(), 2);
    // Five colour columns and the one with the device's name.
    EXPECT_EQ(Page(GridColor).Model().GridColumnCount(), 6);
    EXPECT_EQ(Page(GridShortcut).Model().GridColumnCount(), 6);
}

TEST_F(DisplayPagesDialogTest, AnUntickedSmallWindowPartReachesTheCopyOnOkButNeverTheLiveSettings)
{
    const QByteArray before = LiveText();
    Show();
    m_form.SetActivePage(TSettingFrm::PageOfGrid(GridDisplay));
    QApplication::processEvents();
    ASSERT_TRUE(SmallWindowPanel().CommandListBox().isChecked());
    ClickBox(SmallWindowPanel().CommandListBox());
    // The box is unticked in the working copy at this point; Cancel has to drop that without the
    // live settings noticing.
    QTest::mouseClick(&m_form.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    EXPECT_EQ(LiveText(), before);

    // Shown again, the boxes show the live state, not the cancelled one.
    Show();
    m_form.SetActivePage(TSettingFrm::PageOfGrid(GridDisplay));
    QApplication::processEvents();
    // Showing the form fetches the live settings again, so the box that was unticked before Cancel
    // is ticked once more.
    EXPECT_TRUE(SmallWindowPanel().CommandListBox().isChecked());
    ClickBox(SmallWindowPanel().CommandListBox());
    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_FALSE(m_form.WorkingCopy()->LittleWindow->ComList);
    // A second part of the small window stays on, so the click changed only its own flag.
    EXPECT_TRUE(m_form.WorkingCopy()->LittleWindow->Analog);
    EXPECT_TRUE(m_live->LittleWindow->ComList); // the owner takes the copy
    EXPECT_TRUE(m_msgBox.Calls.empty());
}

TEST_F(DisplayPagesDialogTest, TheDialogsColourChooserSetsTheCopyAndDefaultsGiveTheProductColoursBack)
{
    const QByteArray before = LiveText();
    // Kept as the expected value for the defaults button: the icon colour comes from the product,
    // whereas MeasNg is compared with a freshly built TColorSettings.
    const int icon = m_live->Devices()[1]->Display->Color->Icon;
    Show();
    m_colourAnswer = QColor(0x12, 0x34, 0x56);
    ClickCell(GridColor, 2, TColorSettingsPage::ColMeasNg);
    ASSERT_EQ(m_pickedFrom.size(), 1u);
    EXPECT_EQ(m_pickedFrom[0], QColor(255, 0, 0)); // the stored NG red preselected
    EXPECT_EQ(Copied(2).Display->Color->MeasNg, 0x00563412);
    EXPECT_EQ(LiveText(), before);

    // The scripted answer is still the same, so two fields of this device now differ from their
    // defaults and the button has to restore both.
    ClickCell(GridColor, 2, TColorSettingsPage::ColIcon);
    ASSERT_EQ(Copied(2).Display->Color->Icon, 0x00563412);
    QPushButton &defaults = Page(GridColor).DefaultButton();
    ASSERT_TRUE(defaults.isEnabled());
    QTest::mouseClick(&defaults, Qt::LeftButton);
    EXPECT_EQ(Copied(2).Display->Color->MeasNg, TColorSettings().MeasNg);
    EXPECT_EQ(Copied(2).Display->Color->Icon, icon);
    // One call for each of the two cell clicks; the button added none.
    EXPECT_EQ(m_pickedFrom.size(), 2u); // the defaults button opens no dialog

    QTest::mouseClick(&m_form.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(LiveText(), before);
}

TEST_F(DisplayPagesDialogTest, OkStoresTheKeyOfAnEditorStillOpenAndARefusalUsesTheDialogsMessageBox)
{
    Show();
    ClickCell(GridShortcut, 1, TShortcutSettingsPage::ColRecords);
    THotKeyEdit *editor = KeyEditorOn(1, TShortcutSettingsPage::ColRecords);
    ASSERT_NE(editor, nullptr);
    // F8 is already taken within the same device, so the key is refused and Records keeps F9.
    QTest::keyClick(editor, Qt::Key_F8); // the device's delete key
    // Nothing has closed the editor, neither Enter nor a move to another cell, so OK itself must
    // take over its key. The refusal brings up a message but does not keep the dialog from being
    // accepted.
    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_EQ(m_msgBox.Texts(), QStringList{"Failed to register shortcut key"});
    EXPECT_EQ(Copied(1).Display->Shortcut->Records, kF9);

    // A fresh copy of the live settings is fetched, so the second part does not depend on what the
    // first left behind.
    Show();
    ClickCell(GridShortcut, 2, TShortcutSettingsPage::ColRecords);
    editor = KeyEditorOn(2, TShortcutSettingsPage::ColRecords);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(&m_form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_EQ(Copied(2).Display->Shortcut->Records, kCtrlA);
    EXPECT_EQ(m_live->Devices()[1]->Display->Shortcut->Records, kF9);
    // Still the one message from the first part: the accepted key raised none.
    EXPECT_EQ(m_msgBox.Calls.size(), 1u);
}

TEST_F(DisplayPagesDialogTest, AfterDefaultsTheKeyEditorIsBackOnTheRememberedCellWithTheDefaultKey)
{
    // Set before Show(), since the working copy is taken from these values. Both devices get the
    // same foreign key, so the first one shows that the defaults reach only the selected device.
    m_live->Devices()[1]->Display->Shortcut->Records = kCtrlA;
    m_live->Devices()[0]->Display->Shortcut->Records = kCtrlA;
    Show();
    ClickCell(GridShortcut, 2, TShortcutSettingsPage::ColRecords);
    ASSERT_NE(KeyEditorOn(2, TShortcutSettingsPage::ColRecords), nullptr);
    QPushButton &defaults = Page(GridShortcut).DefaultButton();
    ASSERT_TRUE(defaults.isEnabled());
    QTest::mouseClick(&defaults, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(Copied(2).Display->Shortcut->Records, kF9);
    EXPECT_EQ(Copied(1).Display->Shortcut->Records, kCtrlA);
    // Looked up again and not reused, because the defaults may have replaced the editor that was
    // open before the click.
    THotKeyEdit *editor = KeyEditorOn(2, TShortcutSettingsPage::ColRecords);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->HotKey(), kF9);
    // The remembered cell counts like the grid, row 2 being the second device, and tells the page
    // where to put the editor back.
    EXPECT_EQ(Page(GridShortcut).GridInfo().OldSelectCell,
              (TStringGridCell{2, TShortcutSettingsPage::ColRecords}));
}

} // namespace
} // namespace davro
