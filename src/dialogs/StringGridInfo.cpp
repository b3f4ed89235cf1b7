/*
 * Keeps the last selected cell with its name text, and clears either the text alone or both.
 */
#include "dialogs/StringGridInfo.h"

namespace davro {

void TStringGridInfo::SelectDevice(int ARow, int ACol, const QString &nameText)
{
    if (ARow != -1) {
        SelectedOldDevName = nameText;
        OldSelectCell.SetCellPos(ARow, ACol);
        return;
    }
    SelectedOldDevName.clear();
}

void TStringGridInfo::Reset()
{
    SelectedOldDevName.clear();
    OldSelectCell = TStringGridCell();
}

} // namespace davro
