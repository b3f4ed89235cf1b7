#pragma once

// The bookkeeping of one settings grid: the cell the user last clicked or
// typed into. That remembered cell is the page's cell for the defaults
// button, the multi-range and search buttons and the highlighted name cell. Grid coordinates: row 0 is the
// header row, rows 1..n the devices; column 0 is the name column.

#include <QString>

namespace davro {

// A grid cell; both coordinates are -1 when no cell is named.
struct TStringGridCell {
    int Row = -1;
    int Col = -1;

    void SetCellPos(int ARow, int ACol)
    {
        Row = ARow;
        Col = ACol;
    }
    bool IsSet() const { return Row != -1 || Col != -1; }

    friend bool operator==(const TStringGridCell &, const TStringGridCell &) = default;
};

class TStringGridInfo {
public:
    // Remembers the cell (ARow, ACol) with the name-column text of its row.
    // ARow -1 forgets the device but keeps the cell.
    void SelectDevice(int ARow, int ACol, const QString &nameText);

    // Forgets cell and device: nothing is remembered afterwards.
    void Reset();

    QString SelectedOldDevName; // name-column text of the remembered row
    TStringGridCell OldSelectCell;
};

} // namespace davro
