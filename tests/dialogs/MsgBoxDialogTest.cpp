#include "MsgBoxDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace davro;

namespace {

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

class MsgBoxResultTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(MsgBoxResultTest, ReturnsThePressedButton)
{
    const ClickCase c = GetParam();
    const auto dialog = TMsgBoxDialog::CreateDialog(QStringLiteral("Text"), QStringLiteral("T"),
                                                    DlgConfirmation, c.buttons, BtnOK);
    QTimer::singleShot(0, dialog.get(), [&] {
        if (c.pressed == ResultNone) {
            dialog->reject();
            return;
        }
        auto *button = dialog->findChild<QPushButton *>(QString::number(c.pressed));
        ASSERT_NE(button, nullptr);
        button->click();
    });
    EXPECT_EQ(dialog->exec(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MsgBoxResultTest,
                         ::testing::Values(ClickCase{BtnYes | BtnNo, ResultYes, ResultYes},
                                           ClickCase{BtnYes | BtnNo, ResultNo, ResultNo},
                                           ClickCase{BtnYes | BtnNo, ResultNone, ResultNo},
                                           ClickCase{BtnOK | BtnCancel, ResultOK, ResultOK},
                                           ClickCase{BtnOK | BtnCancel, ResultNone, ResultCancel},
                                           ClickCase{BtnOK, ResultNone, ResultOK}));

// The short forms choose their buttons and default; a recording double shows it.
class RecordingMsgBox final : public TMsgBox {
public:
    int Show(const QString &, const QString &, TMsgDlgType type, TMsgDlgButtons buttons,
             TMsgDlgBtn def) override
    {
        lastType = type;
        lastButtons = buttons;
        lastDefault = def;
        return ResultOK;
    }
    TMsgDlgType lastType = DlgWarning;
    TMsgDlgButtons lastButtons = 0;
    TMsgDlgBtn lastDefault = BtnCancel;
};

TEST(MsgBox, ShortFormsUseConfirmationIcon)
{
    RecordingMsgBox box;
    box.ShowDlgYesNo(QStringLiteral("t"), QStringLiteral("c"));
    EXPECT_EQ(box.lastType, DlgConfirmation);
    EXPECT_EQ(box.lastButtons, BtnYes | BtnNo);
    EXPECT_EQ(box.lastDefault, BtnYes);
    box.ShowDlgOKCancel(QStringLiteral("t"), QStringLiteral("c"));
    EXPECT_EQ(box.lastButtons, BtnOK | BtnCancel);
    EXPECT_EQ(box.lastDefault, BtnOK);
    box.ShowDlgOK(QStringLiteral("t"), QStringLiteral("c"));
    EXPECT_EQ(box.lastType, DlgConfirmation);
    EXPECT_EQ(box.lastButtons, static_cast<TMsgDlgButtons>(BtnOK));
    EXPECT_EQ(box.lastDefault, BtnOK);
}

} // namespace
