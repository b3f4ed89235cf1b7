#pragma once

#include <QString>

namespace davro {

enum TMsgDlgType : int {
    DlgWarning = 0,
    DlgError = 1,
    DlgInformation = 2,
    DlgConfirmation = 3,
};

// Buttons of a message dialog; a set of them is an OR of the flags.
enum TMsgDlgBtn : unsigned {
    BtnYes = 1u << 0,
    BtnNo = 1u << 1,
    BtnOK = 1u << 2,
    BtnCancel = 1u << 3,
};
using TMsgDlgButtons = unsigned;

// The result of a modal dialog: the button pressed.
enum TModalResult : int {
    ResultNone = 0,
    ResultOK = 1,
    ResultCancel = 2,
    ResultYes = 6,
    ResultNo = 7,
};

// The modal confirmation and information dialogs, centred on the screen.
// The windowed implementation lives with the dialogs; parts that run
// without a window are handed one of these (or a test double).
class TMsgBox {
public:
    virtual ~TMsgBox() = default;

    // Shows the dialog modally and returns the TModalResult of the button pressed.
    virtual int Show(const QString &Text, const QString &Caption, TMsgDlgType DlgType,
                     TMsgDlgButtons DlgButtons, TMsgDlgBtn DlgButtonDef) = 0;

    int ShowDlgYesNo(const QString &Text, const QString &Caption);
    int ShowDlgOKCancel(const QString &Text, const QString &Caption);
    int ShowDlgOK(const QString &Text, const QString &Caption);
};

} // namespace davro
