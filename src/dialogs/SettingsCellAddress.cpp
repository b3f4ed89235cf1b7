/*
 * Converts between cell positions and A1 text through ExcelUtils, with X carrying the row and Y
 * the column, so (3, 28) and "AB3" name the same cell.
 */
#include "dialogs/SettingsCellAddress.h"

#include "manager/ExcelControll.h"

namespace davro {

QString CellPosToA1(int row, int column)
{
    return ExcelUtils::GetExcelAddress(row, column);
}

QString CellPosToA1(const TVector &position)
{
    return CellPosToA1(position.X, position.Y);
}

std::optional<TVector> A1ToCellPos(QStringView text)
{
    int row = 0;
    int column = 0;
    if (!ExcelUtils::ToR1C1Value(text.trimmed().toString(), row, column))
        return std::nullopt;
    return TVector(row, column);
}

} // namespace davro
