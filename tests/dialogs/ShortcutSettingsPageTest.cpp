// The shortcut key page: the key texts the cells show, the key editor laid
// over a clicked cell, and what leaving the cell stores: the captured key,
// nothing for a key in use elsewhere in the row (with the refusal message),
// the batch-record key in every row, and the old key when nothing was
// captured. Enter and Esc are keys here, not commit and revert.

#include "dialogs/ShortcutSettingsPage.h"
#include "dialogs/HotKeyEdit.h"
#include "model/DeviceInfo.h"
#include "model/MsgBox.h"

#include "CaseName.h"
#include "OnePageFixture.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace davro {
namespace {

using TP = TShortcutSettingsPage;
using test::RecordingMsgBox;
using test::TraceCapture;

constexpr int kCaliper = 5;
// The rows start out with these keys: Records on F9, Delete on F8 and BatchRecord on F10. F12 is
// free in each row, so tests press it when they need an unused key.
constexpr int kF8 = 0x77;
constexpr int kF9 = 0x78;
constexpr int kF10 = 0x79;
constexpr int kF12 = 0x7B;
// A key word holds the key in its low byte and the modifiers above it: 0x100 is Shift, 0x200 Ctrl
// and 0x400 Alt. Ctrl+A is therefore 0x200 + 0x41 = 0x241.
constexpr int kCtrlA = 0x241;

// Three devices of one kind give three rows, enough to tell a change to one row from a change to
// all. Rows and TP columns count from 1, while the model's and the view's column numbers count
// from 0.
class ShortcutPageTest : public test::OnePageFixture {
protected:
    ShortcutPageTest()
    {
        AddDevices({kCaliper, kCaliper, kCaliper});
        // The constructor body runs after m_msgBox has been built, so the page is handed the
        // address of a finished object.
        MakePage(TP::Definition(&m_msgBox));
    }

    // Gives the device's own settings, not a copy. A test that writes through it goes past the
    // page and calls Refill() afterwards so that the cells show the new word.
    TShortcutSettings &Keys(int row) const { return *Device(row).Display->Shortcut; }

    // Clicks the cell; the key editor opens on it.
    THotKeyEdit *Edit(int row, int col)
    {
        Click(row, col);
        THotKeyEdit *editor = EditorOn<THotKeyEdit>(row, col);
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure, and callers check the pointer again before they use it.
        EXPECT_NE(editor, nullptr) << "no key editor on row " << row << " col " << col;
        return editor;
    }

    // Leaves the cell being edited for another key cell, as a click does
    // (no test edits that one).
    void Leave() { Click(3, TP::ColChangeW); }

    RecordingMsgBox m_msgBox;
};

struct KeyTextCase {
    const char *Name;
    int Word;
    const char *Text;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the page fixture already has.
class ShortcutTextTest : public ShortcutPageTest, public ::testing::WithParamInterface<KeyTextCase> {};

TEST_P(ShortcutTextTest, ACellShowsTheKeyTextOfItsWordAndTheEditorStartsFromTheWord)
{
    const KeyTextCase &c = GetParam();
    Keys(2).Preset = c.Word;
    m_page->Refill();
    EXPECT_EQ(CellText(2, TP::ColPreset), c.Text);
    // The edit role carries the raw word even when the text is empty: 0x11 shows nothing but still
    // reads back as 0x11, and the editor is filled from it.
    EXPECT_EQ(Cell(2, TP::ColPreset).data(Qt::EditRole).toInt(), c.Word);

    THotKeyEdit *editor = Edit(2, TP::ColPreset);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->HotKey(), c.Word);
    EXPECT_EQ(editor->Text(), c.Text);
}

// The text names modifiers in the fixed order Alt, Ctrl, Shift: 0x741 is 0x400 + 0x200 + 0x100 +
// 0x41, "Alt + Ctrl + Shift + A". The word 0x11 is not zero, but its key is itself a modifier, so
// it has no text, just like 0.
INSTANTIATE_TEST_SUITE_P(Words, ShortcutTextTest,
                         ::testing::Values(KeyTextCase{"NoKey", 0, ""}, KeyTextCase{"F9", kF9, "F9"},
                                           KeyTextCase{"CtrlA", kCtrlA, "Ctrl + A"},
                                           KeyTextCase{"ShiftF5", 0x174, "Shift + F5"},
                                           KeyTextCase{"CtrlShiftF5", 0x374, "Ctrl + Shift + F5"},
                                           KeyTextCase{"AltCtrlShiftA", 0x741, "Alt + Ctrl + Shift + A"},
                                           KeyTextCase{"AltShift1", 0x531, "Alt + Shift + 1"},
                                           KeyTextCase{"CtrlDelete", 0x22E, "Ctrl + Delete"},
                                           KeyTextCase{"CtrlNumPadDecimal", 0x26E, "Ctrl + Num ."},
                                           KeyTextCase{"ModifierKeyAlone", 0x11, ""}),
                         test::CaseName());

TEST_F(ShortcutPageTest, HeadingsAndWidths)
{
    const QStringList headings = {"Record", "Deleted", "Preset", "Batch recording", "Selection switching"};
    const QFontMetrics metrics = m_page->Grid().horizontalHeader()->fontMetrics();
    for (int col = TP::ColRecords; col <= TP::ColChangeW; ++col) {
        const QString &heading = headings[col - 1];
        EXPECT_EQ(m_page->Model().headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString(), heading);
        // The width follows from the header's own font, so the expected value is measured here
        // instead of being written down as a number of pixels.
        EXPECT_EQ(m_page->Grid().columnWidth(col - 1), metrics.horizontalAdvance(heading) + 50);
    }
}

TEST_F(ShortcutPageTest, ACapturedKeyIsStoredWhenTheCellIsLeft)
{
    const TraceCapture trace;
    THotKeyEdit *editor = Edit(2, TP::ColRecords);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Keys(2).Records, kF9); // not before the cell is left

    Leave();
    EXPECT_EQ(Keys(2).Records, kCtrlA);
    EXPECT_EQ(CellText(2, TP::ColRecords), "Ctrl + A");
    EXPECT_EQ(Keys(1).Records, kF9);
    EXPECT_EQ(EditorOn<THotKeyEdit>(2, TP::ColRecords), nullptr);
    EXPECT_TRUE(m_msgBox.Calls.empty());
    // The trace names the column first and the row second, the reverse of the argument order of
    // Click and Edit.
    EXPECT_TRUE(trace.Contains("[DBG] RealignHotKey col:1 row:2"));
    EXPECT_TRUE(trace.Contains("[DBG] UpdateShortcut col:1 row:2"));
}

TEST_F(ShortcutPageTest, ClickingAnotherKeyCellStoresTheOneLeftAndOpensTheEditorThere)
{
    THotKeyEdit *editor = Edit(1, TP::ColPreset);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F5, Qt::ShiftModifier);

    // This one click does both jobs: it ends the edit in row 1, which stores Shift+F5 as 0x100 +
    // 0x74 = 0x174, and then opens a new editor that starts from row 3's own delete key.
    THotKeyEdit *next = Edit(3, TP::ColDelete);
    EXPECT_EQ(Keys(1).Preset, 0x174);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->HotKey(), kF8);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(m_page->GridInfo().OldSelectCell, (TStringGridCell{3, TP::ColDelete}));
}

TEST_F(ShortcutPageTest, AKeyUsedInAnotherColumnOfTheRowIsRefusedWithTheMessage)
{
    THotKeyEdit *editor = Edit(2, TP::ColRecords);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F8); // device 2's delete key
    Leave();

    EXPECT_EQ(Keys(2).Records, kF9);
    EXPECT_EQ(Keys(2).Delete, kF8);
    EXPECT_EQ(CellText(2, TP::ColRecords), "F9");
    ASSERT_EQ(m_msgBox.Calls.size(), 1u);
    EXPECT_EQ(m_msgBox.Calls[0].Text, "Failed to register shortcut key");
    EXPECT_EQ(m_msgBox.Calls[0].Caption, "Shortcut key registration error");
    EXPECT_EQ(m_msgBox.Calls[0].Type, DlgError);
    EXPECT_EQ(m_msgBox.Calls[0].Buttons, TMsgDlgButtons{BtnOK});
}

TEST_F(ShortcutPageTest, KeysAreComparedAsKeyWordsOfTheSameRow)
{
    // A stored word's bits beyond the combination are not part of the key;
    // another row's keys do not count.
    Keys(1).ChangeW = 0x1000 | kCtrlA;
    Keys(2).Delete = kCtrlA;
    m_page->Refill();

    // Row 1's ChangeW now holds 0x1241. Without the 0x1000 bit it equals 0x241, so Ctrl+A is
    // already taken in this row and the model answers false.
    EXPECT_FALSE(m_page->Model().setData(Cell(1, TP::ColRecords), kCtrlA, Qt::EditRole));
    EXPECT_EQ(Keys(1).Records, kF9);
    // Rows 1 and 2 both hold Ctrl+A by now, yet row 3 accepts it because only its own columns are
    // compared.
    EXPECT_TRUE(m_page->Model().setData(Cell(3, TP::ColRecords), kCtrlA, Qt::EditRole));
    EXPECT_EQ(Keys(3).Records, kCtrlA);
    // Ctrl+A and Ctrl+Shift+A are two keys.
    EXPECT_TRUE(m_page->Model().setData(Cell(2, TP::ColRecords), kCtrlA | 0x100, Qt::EditRole));
    // 0x241 with the Shift bit is 0x341, which differs from the 0x241 in the same row's Delete.
    EXPECT_EQ(Keys(2).Records, kCtrlA | 0x100);
    EXPECT_EQ(m_msgBox.Calls.size(), 1u);
}

TEST_F(ShortcutPageTest, TheBatchKeyGoesIntoEveryRow)
{
    THotKeyEdit *editor = Edit(2, TP::ColBatchRecord);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F12);
    Leave();

    // Only row 2 was edited. The other rows must change in both settings and cell text, so the
    // page has to refresh cells that were never opened.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(Keys(row).BatchRecord, kF12) << "row " << row;
        EXPECT_EQ(CellText(row, TP::ColBatchRecord), "F12") << "row " << row;
    }
    EXPECT_TRUE(m_msgBox.Calls.empty());
}

TEST_F(ShortcutPageTest, TheBatchKeyIsRefusedWhenAnyRowUsesItElsewhere)
{
    Keys(3).Preset = kF12;
    m_page->Refill();
    THotKeyEdit *editor = Edit(1, TP::ColBatchRecord);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F12);
    Leave();

    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(Keys(row).BatchRecord, kF10) << "row " << row;
    // The refusal covers the whole column: no row takes the key, not even those where F12 is free,
    // and the user sees one message, not one per row.
    EXPECT_EQ(m_msgBox.Texts(), QStringList{"Failed to register shortcut key"});
}

TEST_F(ShortcutPageTest, LeavingWithoutACapturedKeyKeepsTheOldKey)
{
    // Modifiers pressed and let go without a key.
    THotKeyEdit *editor = Edit(2, TP::ColDelete);
    ASSERT_NE(editor, nullptr);
    // The modifier state is passed with each event, as a keyboard would report it: it grows with
    // the presses and shrinks with the releases, and no ordinary key comes in between.
    QTest::keyPress(editor, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(editor, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(editor, Qt::Key_Shift, Qt::ControlModifier);
    QTest::keyRelease(editor, Qt::Key_Control, Qt::NoModifier);
    Leave();
    EXPECT_EQ(Keys(2).Delete, kF8);
    EXPECT_EQ(CellText(2, TP::ColDelete), "F8");

    // A cell whose word names no key, left as it was.
    Keys(2).ChangeW = 0x11;
    m_page->Refill();
    ASSERT_NE(Edit(2, TP::ColChangeW), nullptr);
    Leave();
    // The old word must survive as it is. Storing what the cell shows would turn 0x11 into 0.
    EXPECT_EQ(Keys(2).ChangeW, 0x11);
    EXPECT_EQ(CellText(2, TP::ColChangeW), QString());

    // An empty word handed to the cell.
    EXPECT_FALSE(m_page->Model().setData(Cell(2, TP::ColRecords), 0, Qt::EditRole));
    // Zero is turned down without a message, unlike a key in use, since nothing was captured and
    // there is nothing to report.
    EXPECT_EQ(Keys(2).Records, kF9);
    EXPECT_TRUE(m_msgBox.Calls.empty());
}

TEST_F(ShortcutPageTest, EnterAndEscAreCapturedAsKeys)
{
    THotKeyEdit *editor = Edit(1, TP::ColRecords);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    // Qt's item delegates normally close an editor on Esc or Enter. Getting the same pointer back
    // shows that the editor was neither closed nor replaced.
    ASSERT_EQ(EditorOn<THotKeyEdit>(1, TP::ColRecords), editor); // still open
    EXPECT_EQ(editor->HotKey(), 0x1B);
    QTest::keyClick(editor, Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(EditorOn<THotKeyEdit>(1, TP::ColRecords), editor);
    Leave();
    // The later key replaces the Esc captured first: 0x400 for Alt plus 0x0D for Enter gives
    // 0x40D.
    EXPECT_EQ(Keys(1).Records, 0x40D);
    EXPECT_EQ(CellText(1, TP::ColRecords), "Alt + Enter");
}

TEST_F(ShortcutPageTest, TabStoresTheKeyAndMovesToTheNextKeyCell)
{
    THotKeyEdit *editor = Edit(1, TP::ColRecords);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Tab);
    // Lets events posted while Tab was handled run before the cells are checked.
    QApplication::processEvents();
    // Tab is not captured as a key: the word is still Ctrl+Q, 0x200 + 0x51.
    EXPECT_EQ(Keys(1).Records, 0x251);
    EXPECT_NE(EditorOn<THotKeyEdit>(1, TP::ColDelete), nullptr);
}

TEST_F(ShortcutPageTest, WithoutAMessageBoxARefusalIsTraced)
{
    // Replaces the page built by the fixture's constructor with one that has no message box.
    // m_msgBox must then stay empty, and the trace is the only sign of the refusal.
    MakePage(TP::Definition());
    const TraceCapture trace;
    EXPECT_FALSE(m_page->Model().setData(Cell(1, TP::ColRecords), kF8, Qt::EditRole));
    EXPECT_EQ(Keys(1).Records, kF9);
    EXPECT_TRUE(trace.Contains("[DBG] UpdateShortcut : Failed to register shortcut key"));
    EXPECT_TRUE(m_msgBox.Calls.empty());
}

} // namespace
} // namespace davro
