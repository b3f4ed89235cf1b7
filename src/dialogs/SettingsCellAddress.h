#pragma once

// Spreadsheet cell positions as the settings dialogs show and read them: a
// position (row, column, both from 1) written in A1 form ("AB3": the column
// in letters, A..Z, AA.., then the row), and an A1 text typed or saved back
// into a position.

#include "model/AppCommon.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace davro {

// CellPosToA1: the A1 address of the cell at row, column; each step of the
// column's letters writes a trace line. Empty for a position that does not
// lie on a worksheet, such as the unset (-1, -1).
QString CellPosToA1(int row, int column);
// The same for a stored position (X the row, Y the column).
QString CellPosToA1(const TVector &position);

// Reads an A1 address: one to three letters of either case, then the row,
// with blanks around it allowed. X is the row, Y the column. Nothing for any
// other text or a cell beyond XFD1048576.
std::optional<TVector> A1ToCellPos(QStringView text);

} // namespace davro
