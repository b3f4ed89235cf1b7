/*
 * Checks the message dialog in two ways: the finished layout without showing it, and the result of
 * running it modally. Both find the buttons through their object names, which hold the modal
 * result as a decimal number. The modal cases queue a click or a close before exec starts and
 * compare what exec returns. The last test needs no window: a recording double keeps the type,
 * buttons and default that each short form asks for.
 */
#include "dialogs/MsgBoxDialog.h"

#include "CaseName.h"
#include "RecordingMsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace davro;

namespace {

// Qt returns child widgets in the order of the child list, not by place, so they are sorted by x.
// The dialog is never shown in the layout test, so CreateDialog itself must have set the
// positions.
std::vector<QPushButton *> buttonsLeftToRight(QDialog &dialog)
{
    const QList<QPushButton *> found = dialog.findChildren<QPushButton *>();
    std::vector<QPushButton *> buttons(found.begin(), found.end());
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton *a, const QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}

TEST(MsgBoxDialog, ButtonsStandRightAlignedInOrder)
{
    const auto dialog = TMsgBoxDialog::CreateDialog(QStringLiteral("Delete all records?"),
                                                    QStringLiteral("DAVRO"), DlgConfirmation,
                                                    BtnYes | BtnNo, BtnYes);
    EXPECT_EQ(dialog->windowTitle(), "DAVRO");
    const auto buttons = buttonsLeftToRight(*dialog);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->objectName().toInt(), ResultYes);
    EXPECT_EQ(buttons[1]->objectName().toInt(), ResultNo);
    // QRect::right is the last pixel inside, hence the + 1. The last button ends 23 pixels before
    // the dialog's edge: with a width of 300 that is 277.
    EXPECT_EQ(buttons[1]->geometry().right() + 1, dialog->width() - 20 - 3);
    EXPECT_LT(buttons[0]->geometry().right(), buttons[1]->x());
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_FALSE(buttons[1]->isDefault());

    const auto *label = dialog->findChild<QLabel *>(QStringLiteral("message"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Delete all records?");
    EXPECT_LE(label->geometry().bottom(), buttons[0]->y());
    for (const QPushButton *b : buttons)
        EXPECT_LE(b->geometry().bottom(), dialog->height());
}

struct ClickCase {
    TMsgDlgButtons buttons;
    TModalResult pressed; // ResultNone: the dialog is closed without a button
    TModalResult expected;
};

// Builds names such as "YesNo_Closed". Test names must be unique and made of letters, digits and
// underscores, which also holds for the numeric fallback.
std::string NameOf(const ClickCase &c)
{
    const std::string buttons = c.buttons == (BtnYes | BtnNo)      ? "YesNo"
                                : c.buttons == (BtnOK | BtnCancel) ? "OKCancel"
                                : c.buttons == BtnOK               ? "OK"
                                                                   : std::to_string(c.buttons);
    const std::string pressed = c.pressed == ResultYes ? "Yes"
                                : c.pressed == ResultNo ? "No"
                                : c.pressed == ResultOK ? "OK"
                                : c.pressed == ResultCancel ? "Cancel"
                                                            : "Closed";
    return buttons + "_" + pressed;
}

class MsgBoxResultTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(MsgBoxResultTest, ReturnsThePressedButton)
{
    const ClickCase c = GetParam();
    // The default is BtnOK in every case, even where the dialog has only Yes and No, so the
    // expected results may not depend on it.
    const auto dialog = TMsgBoxDialog::CreateDialog(QStringLiteral("Text"), QStringLiteral("T"),
                                                    DlgConfirmation, c.buttons, BtnOK);
    // exec blocks until the dialog ends, so the action is queued first and runs inside the
    // dialog's own event loop.
    QTimer::singleShot(0, dialog.get(), [&] {
        if (c.pressed == ResultNone) {
            // Ends the dialog as Escape would, without any button being pressed.
            dialog->reject();
            return;
        }
        auto *button = dialog->findChild<QPushButton *>(QString::number(c.pressed));
        ASSERT_NE(button, nullptr);
        button->click();
    });
    EXPECT_EQ(dialog->exec(), c.expected);
}

// Closing without a button counts as the most cautious answer on offer: No for Yes/No, Cancel for
// OK/Cancel, and OK where it is the only button.
INSTANTIATE_TEST_SUITE_P(Buttons, MsgBoxResultTest,
                         ::testing::Values(ClickCase{BtnYes | BtnNo, ResultYes, ResultYes},
                                           ClickCase{BtnYes | BtnNo, ResultNo, ResultNo},
                                           ClickCase{BtnYes | BtnNo, ResultNone, ResultNo},
                                           ClickCase{BtnOK | BtnCancel, ResultOK, ResultOK},
                                           ClickCase{BtnOK | BtnCancel, ResultNone, ResultCancel},
                                           ClickCase{BtnOK, ResultNone, ResultOK}),
                         test::CaseName());

// The short forms choose their buttons and default; a recording double shows it.
TEST(MsgBox, ShortFormsUseConfirmationIcon)
{
    // Records the calls and opens no dialog, so nothing has to be clicked; the size checks show
    // that each short form makes exactly one call.
    test::RecordingMsgBox box;
    box.ShowDlgYesNo(QStringLiteral("t"), QStringLiteral("c"));
    ASSERT_EQ(box.Calls.size(), 1u);
    EXPECT_EQ(box.Calls.back().Type, DlgConfirmation);
    EXPECT_EQ(box.Calls.back().Buttons, BtnYes | BtnNo);
    EXPECT_EQ(box.Calls.back().Default, BtnYes);
    box.ShowDlgOKCancel(QStringLiteral("t"), QStringLiteral("c"));
    ASSERT_EQ(box.Calls.size(), 2u);
    EXPECT_EQ(box.Calls.back().Buttons, BtnOK | BtnCancel);
    EXPECT_EQ(box.Calls.back().Default, BtnOK);
    box.ShowDlgOK(QStringLiteral("t"), QStringLiteral("c"));
    ASSERT_EQ(box.Calls.size(), 3u);
    EXPECT_EQ(box.Calls.back().Type, DlgConfirmation);
    EXPECT_EQ(box.Calls.back().Buttons, static_cast<TMsgDlgButtons>(BtnOK));
    EXPECT_EQ(box.Calls.back().Default, BtnOK);
}

} // namespace
