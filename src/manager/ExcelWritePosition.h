#pragma once

// How a spreadsheet device's write position moves through its cell range:
// the advance after each record, the step back after a deletion, and the
// last cell a range is filled to.
//
// A range is filled line by line: NextMatrix 1 ("Col") runs a line down the
// rows and takes the next column(s) for the next line, 3 ("Row") runs a line
// along the columns and takes the next row(s). Cells of a line lie
// CellInterval apart; lines lie LineStep apart (2 for a device with two
// values, whose second value takes the cell beside the first). With
// RepeatDirection 1 every line runs the same way; with 0 every second line
// runs backwards (serpentine). In serpentine order the way a line runs
// follows from the line's position in the range, so the order stays right
// after deletions and after recording resumed at a stored cell.

#include "model/AppCommon.h"

namespace davro {

class TExcelSettings;

inline constexpr TVector kUnsetCell{-1, -1};

// The range being written and the order it is filled in.
struct TWriteLayout {
    TVector Start;          // first cell of the range (X row, Y column)
    TVector End;            // last cell of the range
    int CellInterval = 1;   // spacing of the cells within a line, at least 1
    int NextMatrix = 1;     // 1 "Col", 3 "Row"; other values are undefined
    int RepeatDirection = 1; // 1 forward, 0 serpentine; other values keep the position
    int LineStep = 1;       // 1, or 2 for a device with two values

    // The layout of the device's settings as they stand.
    static TWriteLayout Of(const TExcelSettings &settings, bool twoAxis);
};

// The four moves; far: land on the far corner of the next line instead of
// its near one.
TVector MoveDown(TVector p, const TWriteLayout &layout, bool far);
TVector MoveRight(TVector p, const TWriteLayout &layout, bool far);
TVector MoveUp(TVector p, const TWriteLayout &layout, bool far);
TVector MoveLeft(TVector p, const TWriteLayout &layout, bool far);

// Whether the serpentine line through p runs backwards (every second line).
bool LineRunsBackwards(TVector p, const TWriteLayout &layout);

// The cell after p, every line in the same direction. An undefined
// NextMatrix gives A1 (1, 1) and writes the trace "[DBG] undefine direction N".
TVector NextWritePosSameDirection(TVector p, const TWriteLayout &layout);

// The cell after p in serpentine order. ReverseFlg and DelPosFlg come back
// telling whether the line of the new position runs backwards.
TVector NextWritePosSerpentine(TVector p, const TWriteLayout &layout, bool &ReverseFlg, bool &DelPosFlg);

// The advance after a write at p, by RepeatDirection; other values keep p.
TVector NextWritePos(TVector p, const TWriteLayout &layout, bool &ReverseFlg, bool &DelPosFlg);

// The cell written before p: the new target of a deletion when p was just
// cleared. It stays inside the range (the range's first cell when p is on
// its first cell). DelPosFlg comes back telling whether that cell's line
// runs backwards. Undefined orders keep p.
TVector PreviousWritePos(TVector p, const TWriteLayout &layout, bool &DelPosFlg);

// The last cell the advance writes in the range before it wraps to Start.
TVector LastWritePos(const TWriteLayout &layout);

// Where the second value of a two-value record at p goes: the next column
// for NextMatrix 0 or 1, the next row otherwise.
constexpr TVector SecondValueCell(TVector p, int nextMatrix)
{
    return nextMatrix == 0 || nextMatrix == 1 ? TVector{p.X, p.Y + 1} : TVector{p.X + 1, p.Y};
}

} // namespace davro
