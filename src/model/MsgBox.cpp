/*
 * Wraps the virtual Show in three fixed button sets, each shown as a confirmation with its
 * affirmative button as default; Show's result is returned unchanged.
 */
#include "model/MsgBox.h"

namespace davro {

int TMsgBox::ShowDlgYesNo(const QString &Text, const QString &Caption)
{
    return Show(Text, Caption, DlgConfirmation, BtnYes | BtnNo, BtnYes);
}

int TMsgBox::ShowDlgOKCancel(const QString &Text, const QString &Caption)
{
    return Show(Text, Caption, DlgConfirmation, BtnOK | BtnCancel, BtnOK);
}

int TMsgBox::ShowDlgOK(const QString &Text, const QString &Caption)
{
    return Show(Text, Caption, DlgConfirmation, BtnOK, BtnOK);
}

} // namespace davro
