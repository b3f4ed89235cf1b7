/*
 * Shows a message in a modal window and returns the button chosen as a TModalResult. CreateDialog
 * builds the window in dependent steps: the icon and text fix the content's height, the buttons
 * are created and measured, the window size follows from both, and only then are the buttons
 * placed from the right edge. Show runs the finished window, which ends through done() with the
 * result of the clicked button or, when closed otherwise, with the result picked by
 * rejectResultFor.
 */
#include "dialogs/MsgBoxDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <array>
#include <vector>

namespace davro {

namespace {

constexpr int kOuterMargin = 12;   // space around icon, text and buttons
constexpr int kRightEdgeInset = 20; // the last button ends this far from the right
constexpr int kButtonMargin = 3;   // space on either side of each button
constexpr int kIconTextGap = 12;

// The caption is the untranslated source text; CreateDialog translates it in the context
// "TMsgBoxDialog", which must stay the same as in the table.
struct ButtonEntry {
    TMsgDlgBtn button;
    TModalResult result;
    const char *caption;
};

// Creation order of the buttons; they stand in this order from left to right.
constexpr std::array<ButtonEntry, 4> kButtons = {{
    {BtnYes, ResultYes, QT_TRANSLATE_NOOP("TMsgBoxDialog", "Yes")},
    {BtnNo, ResultNo, QT_TRANSLATE_NOOP("TMsgBoxDialog", "No")},
    {BtnOK, ResultOK, QT_TRANSLATE_NOOP("TMsgBoxDialog", "OK")},
    {BtnCancel, ResultCancel, QT_TRANSLATE_NOOP("TMsgBoxDialog", "Cancel")},
}};

QStyle::StandardPixmap iconFor(TMsgDlgType type)
{
    switch (type) {
    case DlgWarning: return QStyle::SP_MessageBoxWarning;
    case DlgError: return QStyle::SP_MessageBoxCritical;
    case DlgInformation: return QStyle::SP_MessageBoxInformation;
    // Confirmation leaves the switch and shares the question icon with values that match no case.
    case DlgConfirmation: break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

// Closing the dialog without a button counts as Cancel, else No, else OK.
TModalResult rejectResultFor(TMsgDlgButtons buttons)
{
    if (buttons & BtnCancel)
        return ResultCancel;
    if (buttons & BtnNo)
        return ResultNo;
    if (buttons & BtnOK)
        return ResultOK;
    // Reached when the set holds none of the three, for example only BtnYes: closing the window
    // then gives Cancel although no such button is shown.
    return ResultCancel;
}

// Qt calls reject() for the Escape key and for the window's close button. The override ends the
// dialog with the chosen result instead of QDialog::Rejected, so exec() returns a TModalResult on
// these paths too.
class MessageDialog final : public QDialog {
public:
    explicit MessageDialog(TModalResult rejectResult) : m_rejectResult(rejectResult) {}

    void reject() override { done(m_rejectResult); }

private:
    TModalResult m_rejectResult;
};

} // namespace

std::unique_ptr<QDialog> TMsgBoxDialog::CreateDialog(const QString &Text, const QString &Caption,
                                                     TMsgDlgType DlgType,
                                                     TMsgDlgButtons DlgButtons,
                                                     TMsgDlgBtn DlgButtonDef)
{
    auto dialog = std::make_unique<MessageDialog>(rejectResultFor(DlgButtons));
    dialog->setWindowTitle(Caption);

    auto *icon = new QLabel(dialog.get());
    const int iconSize = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(dialog->style()->standardIcon(iconFor(DlgType)).pixmap(iconSize, iconSize));
    icon->setGeometry(kOuterMargin, kOuterMargin, iconSize, iconSize);

    // The text sizes itself, then moves down by half its height.
    auto *label = new QLabel(Text, dialog.get());
    label->setObjectName(QStringLiteral("message"));
    // Plain text keeps Qt from reading characters such as < in a message as markup.
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    const int textLeft = kOuterMargin + iconSize + kIconTextGap;
    label->move(textLeft, kOuterMargin + label->height() / 2);

    std::vector<QPushButton *> buttons;
    int buttonsWidth = 0;
    int buttonHeight = 0;
    for (const ButtonEntry &entry : kButtons) {
        if (!(DlgButtons & entry.button))
            continue;
        auto *button = new QPushButton(QCoreApplication::translate("TMsgBoxDialog", entry.caption),
                                       dialog.get());
        // The object name is the result's number, so a button can be found by its result whatever
        // the language.
        button->setObjectName(QString::number(entry.result));
        button->adjustSize();
        // The pointer and the result are captured by value, because both loop variables are gone
        // when the click arrives.
        QObject::connect(button, &QPushButton::clicked, dialog.get(),
                         [d = dialog.get(), r = entry.result] { d->done(r); });
        if (entry.button == DlgButtonDef) {
            button->setDefault(true);
            button->setFocus();
        }
        buttons.push_back(button);
        buttonsWidth += button->width() + 2 * kButtonMargin;
        buttonHeight = std::max(buttonHeight, button->height());
    }

    // Example with a 32 pixel icon and a text 200 wide and 16 high: the text spans 20 to 36 and
    // the icon ends at 44, so the buttons start from 56. With two buttons of 75 by 24, the width
    // is max(268, 194) = 268 and the height 56 + 24 + 6 + 12 = 98.
    const int contentBottom = std::max(kOuterMargin + iconSize, label->y() + label->height());
    const int buttonTop = contentBottom + kOuterMargin;
    const int width = std::max(textLeft + label->width() + kOuterMargin,
                               buttonsWidth + kRightEdgeInset + kOuterMargin);
    const int height = buttonTop + buttonHeight + buttonHeight / 4 + kOuterMargin;
    dialog->setFixedSize(width, height);

    // Right-aligned from the last button to the first, each moved down by a
    // quarter of its height.
    int edge = width - kRightEdgeInset;
    // In that example the last button lands at 268 - 20 - 3 - 75 = 170 and the one before it at
    // 167 - 3 - 75 = 89.
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        QPushButton *button = *it;
        const int left = edge - kButtonMargin - button->width();
        edge = left - kButtonMargin;
        button->move(left, buttonTop + button->height() / 4);
    }

    // Centring needs the final size, so it follows setFixedSize. Without a screen the position is
    // left to Qt.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
    return dialog;
}

int TMsgBoxDialog::Show(const QString &Text, const QString &Caption, TMsgDlgType DlgType,
                        TMsgDlgButtons DlgButtons, TMsgDlgBtn DlgButtonDef)
{
    // The dialog has no parent; this pointer owns it and destroys it once exec() has returned.
    const std::unique_ptr<QDialog> dialog =
        CreateDialog(Text, Caption, DlgType, DlgButtons, DlgButtonDef);
    return dialog->exec();
}

} // namespace davro
