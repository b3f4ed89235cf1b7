// The shortcut key editor in a dialog: one combination per capture, lone
// modifiers and held keys ignored, Enter and Esc kept from the dialog, Tab
// moving the focus.

#include "dialogs/HotKeyEdit.h"

#include "QtPrinters.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace davro;

namespace {

// A hot key is one word: the key code in the low byte, plus 0x100 for Shift, 0x200 for Ctrl and
// 0x400 for Alt. F9 alone is therefore just its code.
constexpr int kF9 = 0x78;
// 0x200 for Ctrl, 0x100 for Shift and 0x74 for F5 add up to 0x374.
constexpr int kCtrlShiftF5 = 0x374;

// A dialog with the editor, a line edit after it and a default OK button,
// the editor focused and holding F9.
class HotKeyEditTest : public ::testing::Test {
protected:
    // The checks need a void method, and a fatal failure here keeps the test body from running
    // against a dialog without focus.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&dialog);
        // Qt's tab order follows the order in which the widgets are created, so the Tab test needs
        // the line edit made directly after the editor. The dialog owns all of them and deletes
        // them.
        edit = new THotKeyEdit(&dialog);
        next = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        // As the default button, OK would accept the dialog on any Enter the editor let through,
        // which gives the Enter test its meaning.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(edit);
        layout->addWidget(next);
        layout->addWidget(ok);
        edit->SetHotKey(kF9);

        dialog.show();
        dialog.activateWindow();
        // A widget has the focus only in an active window, so the focus is set after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    QDialog dialog;
    THotKeyEdit *edit = nullptr;
    QLineEdit *next = nullptr;
    QPushButton *ok = nullptr;
};

TEST_F(HotKeyEditTest, ShowsTheCombinationWithoutSignalling)
{
    QSignalSpy changed(edit, &THotKeyEdit::HotKeyChanged);
    EXPECT_EQ(edit->Text(), "F9");
    // 0x400, 0x200 and 0x100 for the three modifiers and 0x41 for A; the text lists them in the
    // order Alt, Ctrl, Shift.
    edit->SetHotKey(0x741);
    EXPECT_EQ(edit->HotKey(), 0x741);
    EXPECT_EQ(edit->Text(), "Alt + Ctrl + Shift + A");
    // Zero stands for no shortcut and shows as empty text.
    edit->SetHotKey(0);
    EXPECT_EQ(edit->Text(), "");
    // Values set by the program are not announced, only captured ones.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(HotKeyEditTest, CapturesModifiersAndKeyAsOneWord)
{
    QSignalSpy changed(edit, &THotKeyEdit::HotKeyChanged);
    QTest::keyPress(edit, Qt::Key_Control);
    QTest::keyPress(edit, Qt::Key_Shift, Qt::ControlModifier);
    // While a capture runs, the text shows the modifiers held so far, but HotKey() still returns
    // the old key.
    EXPECT_TRUE(edit->IsCapturing());
    EXPECT_EQ(edit->Text(), "Ctrl + Shift + ");
    EXPECT_EQ(edit->HotKey(), kF9);

    // The first key that is not a modifier ends the capture.
    QTest::keyPress(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(edit->IsCapturing());
    EXPECT_EQ(edit->HotKey(), kCtrlShiftF5);
    EXPECT_EQ(edit->Text(), "Ctrl + Shift + F5");
    // Fatal, because at(0) below needs an entry.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), kCtrlShiftF5);

    // Letting go of the keys keeps the combination.
    QTest::keyRelease(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(edit, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), "Ctrl + Shift + F5");
    QTest::keyRelease(edit, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(edit->HotKey(), kCtrlShiftF5);
    EXPECT_EQ(edit->Text(), "Ctrl + Shift + F5");

    // The same combination again is no change.
    QTest::keyClick(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(HotKeyEditTest, TakesAKeyWithoutModifiersAsItIs)
{
    QTest::keyClick(edit, Qt::Key_F11);
    EXPECT_EQ(edit->HotKey(), 0x7A);
    // Shift+1 arrives as "!".
    QTest::keyClick(edit, Qt::Key_Exclam, Qt::ShiftModifier);
    // 0x100 for Shift and 0x31 for the key 1: the word holds the key pressed, not the character it
    // typed.
    EXPECT_EQ(edit->HotKey(), 0x131);
    EXPECT_EQ(edit->Text(), "Shift + 1");
}

TEST_F(HotKeyEditTest, ALoneModifierKeepsTheOldKey)
{
    QSignalSpy changed(edit, &THotKeyEdit::HotKeyChanged);
    QTest::keyPress(edit, Qt::Key_Shift);
    EXPECT_EQ(edit->Text(), "Shift + ");
    // Releasing the last modifier without another key ends the capture and brings back the old
    // text.
    QTest::keyRelease(edit, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(edit->IsCapturing());
    EXPECT_EQ(edit->HotKey(), kF9);
    EXPECT_EQ(edit->Text(), "F9");
    EXPECT_EQ(changed.count(), 0);
}

// The event of a modifier key may carry the modifiers held before it or
// those held after it, depending on the window system; the editor shows
// the same either way.
TEST_F(HotKeyEditTest, ModifierEventsOfEitherKindShowWhatIsHeld)
{
    // Events are sent directly so that each carries exactly the modifiers given; QTest::keyPress
    // would add presses of the modifiers themselves.
    const auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(edit, &event);
    };
    constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
    constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    constexpr Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "modifiers before the event" : "modifiers after the event");
        send(QEvent::KeyPress, Qt::Key_Control, before ? none : ctrl);
        EXPECT_EQ(edit->Text(), "Ctrl + ");
        send(QEvent::KeyPress, Qt::Key_Alt, before ? ctrl : ctrlAlt);
        EXPECT_EQ(edit->Text(), "Alt + Ctrl + ");
        // Alt goes up while the event still says Ctrl+Alt in the first round and only Ctrl in the
        // second. Both must show "Ctrl + ", so the event's own key has to be taken out on release,
        // just as it is added on press.
        send(QEvent::KeyRelease, Qt::Key_Alt, before ? ctrlAlt : ctrl);
        EXPECT_EQ(edit->Text(), "Ctrl + ");
        send(QEvent::KeyRelease, Qt::Key_Control, before ? ctrl : none);
        EXPECT_FALSE(edit->IsCapturing());
        EXPECT_EQ(edit->Text(), "F9");
    }
}

TEST_F(HotKeyEditTest, AnUnfinishedCaptureKeepsTheOldKeyWhenTheFocusLeaves)
{
    QTest::keyPress(edit, Qt::Key_Control);
    EXPECT_EQ(edit->Text(), "Ctrl + ");
    // The focus change reaches the editor within this call, so the checks need no event loop.
    next->setFocus();
    EXPECT_FALSE(edit->IsCapturing());
    EXPECT_EQ(edit->HotKey(), kF9);
    EXPECT_EQ(edit->Text(), "F9");
}

TEST_F(HotKeyEditTest, KeysWithoutWordChangeNothing)
{
    QSignalSpy changed(edit, &THotKeyEdit::HotKeyChanged);
    QTest::keyClick(edit, Qt::Key_VolumeUp);
    // With the Meta key held, A is ignored altogether, not captured as plain A.
    QTest::keyClick(edit, Qt::Key_A, Qt::MetaModifier);
    EXPECT_EQ(edit->HotKey(), kF9);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(HotKeyEditTest, HeldKeysRepeatingAreIgnored)
{
    QSignalSpy changed(edit, &THotKeyEdit::HotKeyChanged);
    // The last argument marks the event as an auto-repeat. A first press of Ctrl+F5 would be
    // captured.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier, QString(), true);
    QCoreApplication::sendEvent(edit, &repeat);
    // Accepted although ignored: Qt would otherwise pass the key on to the dialog.
    EXPECT_TRUE(repeat.isAccepted());
    EXPECT_EQ(edit->HotKey(), kF9);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(HotKeyEditTest, EnterAndEscAreCapturedNotGivenToTheDialog)
{
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->HotKey(), 0x0D);
    EXPECT_EQ(edit->Text(), "Enter");
    // Qt has separate codes for the main Enter key and the one on the keypad; both give 0x0D, and
    // the keypad modifier leaves no trace in the word.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(edit->HotKey(), 0x0D);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->HotKey(), 0x1B);
    EXPECT_EQ(edit->Text(), "Esc");

    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // The same keys do reach the dialog from another control.
    next->setFocus();
    // The line edit does not use Esc, so it goes on to the dialog, which shows that the zero
    // counts above come from the editor.
    QTest::keyClick(next, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(HotKeyEditTest, WindowShortcutsDoNotFireWhileFocused)
{
    // Declared in the test, the action is destroyed before the dialog that is its parent, so it is
    // not deleted twice.
    QAction record(&dialog);
    record.setShortcut(QKeySequence(Qt::Key_F10));
    dialog.addAction(&record);
    QSignalSpy triggered(&record, &QAction::triggered);

    // Before Qt matches a shortcut, it offers the key to the focused widget as a ShortcutOverride
    // event; a widget that accepts it receives the key press instead.
    QTest::keyClick(edit, Qt::Key_F10);
    EXPECT_EQ(edit->HotKey(), 0x79);
    EXPECT_EQ(triggered.count(), 0);

    next->setFocus();
    QTest::keyClick(next, Qt::Key_F10);
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(HotKeyEditTest, TabMovesTheFocusAndCtrlTabIsCaptured)
{
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->HotKey(), kF9);

    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->HotKey(), kF9);

    // Ctrl makes the difference: 0x200 and 0x09 for Tab give 0x209, and the focus stays.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->HotKey(), 0x209);
    EXPECT_EQ(edit->Text(), "Ctrl + Tab");
}

} // namespace
