/*
 * Works out cell positions by arithmetic on a position and a TWriteLayout, keeping no state
 * between calls. NextWritePos picks the advance by RepeatDirection, and the advances use the
 * moves, which step within a line or jump to the next one. PreviousWritePos and LastWritePos do
 * not replay moves: they view the range as a LineGrid, compute there as if lines ran along one
 * axis, and turn the result back into a cell. A serpentine line runs backwards when its number is
 * odd, and the advance and the step back must agree on that count.
 */
#include "manager/ExcelWritePosition.h"

#include "model/DeviceInfo.h"
#include "platform/DebugOutput.h"

#include <algorithm>

namespace davro {

namespace {

// Positions come from settings files; the sums are taken wide so that no
// stored value can overflow them.
using Wide = long long;

// RepeatDirection 0 counts as serpentine only together with a defined NextMatrix.
bool isSerpentine(const TWriteLayout &layout)
{
    return layout.RepeatDirection == 0 && (layout.NextMatrix == 1 || layout.NextMatrix == 3);
}

// Cells of a line and lines of the range, counted from 0, as the advance
// visits them: line positions run along Y for "Col", along X for "Row".
struct LineGrid {
    int LineStart, LineEnd;   // along a line
    int AcrossStart, AcrossEnd; // from line to line
    int Interval, Step;

    // Rows 2 to 9 with interval 3 give (9 - 2) / 3 = 2, so cells 0 to 2 lie on rows 2, 5 and 8. An
    // inverted range gives 0. Interval and Step are divisors and must not be 0.
    int LastInLine() const { return LineEnd >= LineStart ? (LineEnd - LineStart) / Interval : 0; }
    int LastLine() const { return AcrossEnd >= AcrossStart ? (AcrossEnd - AcrossStart) / Step : 0; }
    int LineOf(int across) const { return across > AcrossStart ? (across - AcrossStart) / Step : 0; }
};

// An undefined NextMatrix is laid out like "Col" here and in cellOf, so the two keep matching.
LineGrid gridOf(const TWriteLayout &layout)
{
    const bool byColumn = layout.NextMatrix != 3;
    const TVector &s = layout.Start;
    const TVector &e = layout.End;
    return byColumn ? LineGrid{s.X, e.X, s.Y, e.Y, layout.CellInterval, layout.LineStep}
                    : LineGrid{s.Y, e.Y, s.X, e.X, layout.CellInterval, layout.LineStep};
}

TVector cellOf(const TWriteLayout &layout, int along, int across)
{
    return layout.NextMatrix != 3 ? TVector{along, across} : TVector{across, along};
}

TVector undefinedDirection(const TWriteLayout &layout)
{
    DebugOutput(QStringLiteral("[DBG] undefine direction ") + QString::number(layout.NextMatrix) + u'\n');
    return {1, 1};
}

bool insideRange(TVector p, const TWriteLayout &layout)
{
    return p.X >= layout.Start.X && p.X <= layout.End.X && p.Y >= layout.Start.Y && p.Y <= layout.End.Y;
}

} // namespace

TWriteLayout TWriteLayout::Of(const TExcelSettings &settings, bool twoAxis)
{
    TWriteLayout layout;
    // Both corners are dereferenced as they stand, so they must be set before the call.
    layout.Start = *settings.CellRangeStart;
    layout.End = *settings.CellRangeEnd;
    // An interval of 0 would divide by zero in LineGrid and leave the moves on the same cell.
    layout.CellInterval = std::max(1, settings.CellInterval);
    layout.NextMatrix = settings.NextMatrix;
    layout.RepeatDirection = settings.RepeatDirection;
    layout.LineStep = twoAxis ? 2 : 1;
    return layout;
}

// Rows 2 to 9, interval 3, from row 8: 11 is past 9, so the next line starts on row 2, or with far
// on row 9, the edge of the range and not the last written row 8.
TVector MoveDown(TVector p, const TWriteLayout &layout, bool far)
{
    if (Wide{p.X} + layout.CellInterval > layout.End.X) {
        p.X = far ? layout.End.X : layout.Start.X;
        // The narrow sum is taken only after the wide one has shown that it fits. Past the last
        // line the column wraps to the first.
        p.Y = Wide{p.Y} + layout.LineStep > layout.End.Y ? layout.Start.Y : p.Y + layout.LineStep;
    } else {
        p.X += layout.CellInterval;
    }
    return p;
}

TVector MoveRight(TVector p, const TWriteLayout &layout, bool far)
{
    if (Wide{p.Y} + layout.CellInterval > layout.End.Y) {
        p.Y = far ? layout.End.Y : layout.Start.Y;
        p.X = Wide{p.X} + layout.LineStep > layout.End.X ? layout.Start.X : p.X + layout.LineStep;
    } else {
        p.Y += layout.CellInterval;
    }
    return p;
}

// Steps back along the line but still advances from line to line. The far corner is the top row
// here, where the forward line that follows begins.
TVector MoveUp(TVector p, const TWriteLayout &layout, bool far)
{
    if (Wide{p.X} - layout.CellInterval < layout.Start.X) {
        p.X = far ? layout.Start.X : layout.End.X;
        p.Y = Wide{p.Y} + layout.LineStep > layout.End.Y ? layout.Start.Y : p.Y + layout.LineStep;
    } else {
        p.X -= layout.CellInterval;
    }
    return p;
}

TVector MoveLeft(TVector p, const TWriteLayout &layout, bool far)
{
    if (Wide{p.Y} - layout.CellInterval < layout.Start.Y) {
        p.Y = far ? layout.Start.Y : layout.End.Y;
        p.X = Wide{p.X} + layout.LineStep > layout.End.X ? layout.Start.X : p.X + layout.LineStep;
    } else {
        p.Y -= layout.CellInterval;
    }
    return p;
}

bool LineRunsBackwards(TVector p, const TWriteLayout &layout)
{
    const LineGrid grid = gridOf(layout);
    const int across = layout.NextMatrix != 3 ? p.Y : p.X;
    return grid.LineOf(across) % 2 == 1;
}

TVector NextWritePosSameDirection(TVector p, const TWriteLayout &layout)
{
    switch (layout.NextMatrix) {
    case 1: return MoveDown(p, layout, false);
    case 3: return MoveRight(p, layout, false);
    default: return undefinedDirection(layout);
    }
}

TVector NextWritePosSerpentine(TVector p, const TWriteLayout &layout, bool &ReverseFlg, bool &DelPosFlg)
{
    if (layout.NextMatrix != 1 && layout.NextMatrix != 3)
        return undefinedDirection(layout);

    // Both flags start from the direction of p's own line and change below only when the move
    // leaves that line. An undefined NextMatrix has returned already and leaves them untouched.
    ReverseFlg = DelPosFlg = LineRunsBackwards(p, layout);
    const int ci = layout.CellInterval;
    const int s = layout.LineStep;
    if (layout.NextMatrix == 1) {
        if (ReverseFlg) {
            if (Wide{p.X} - ci < layout.Start.X)
                ReverseFlg = DelPosFlg = false;
            return MoveUp(p, layout, true);
        }
        if (Wide{p.Y} + s <= layout.End.Y) {
            if (Wide{p.X} + ci > layout.End.X)
                ReverseFlg = DelPosFlg = true;
            return MoveDown(p, layout, true);
        }
        return MoveDown(p, layout, false); // the last line
    }
    if (ReverseFlg) {
        if (Wide{p.Y} - ci < layout.Start.Y)
            ReverseFlg = DelPosFlg = false;
        return MoveLeft(p, layout, true);
    }
    if (Wide{p.X} + s <= layout.End.X) {
        if (Wide{p.Y} + ci > layout.End.Y)
            ReverseFlg = DelPosFlg = true;
        return MoveRight(p, layout, true);
    }
    return MoveRight(p, layout, false); // the last line
}

// The flags are written in serpentine order alone; otherwise the caller's values stay.
TVector NextWritePos(TVector p, const TWriteLayout &layout, bool &ReverseFlg, bool &DelPosFlg)
{
    switch (layout.RepeatDirection) {
    case 1: return NextWritePosSameDirection(p, layout);
    case 0: return NextWritePosSerpentine(p, layout, ReverseFlg, DelPosFlg);
    default: return p;
    }
}

TVector PreviousWritePos(TVector p, const TWriteLayout &layout, bool &DelPosFlg)
{
    if ((layout.NextMatrix != 1 && layout.NextMatrix != 3)
        || (layout.RepeatDirection != 0 && layout.RepeatDirection != 1))
        return p;

    const LineGrid grid = gridOf(layout);
    const int along = layout.NextMatrix != 3 ? p.X : p.Y;
    const int across = layout.NextMatrix != 3 ? p.Y : p.X;
    const bool backwards = isSerpentine(layout) && grid.LineOf(across) % 2 == 1;

    TVector previous;
    if (!backwards && Wide{along} - grid.Interval >= grid.LineStart) {
        previous = cellOf(layout, along - grid.Interval, across);
    } else if (backwards && Wide{along} + grid.Interval <= grid.LineEnd) {
        previous = cellOf(layout, along + grid.Interval, across);
    } else {
        // The last cell of the line before, as the advance wrote it: a
        // forward line ends on the last cell the spacing reaches, a backward
        // line on the last cell it reaches counting from the far end.
        const int offset = grid.LastInLine() * grid.Interval;
        const bool previousBackwards = isSerpentine(layout) && !backwards;
        // Rows 2 to 9 with interval 3 give offset 6: a forward line ends on row 8, a backward one
        // on 9 - 6 = 3.
        const int lastAlong = previousBackwards ? grid.LineEnd - offset : grid.LineStart + offset;
        previous = cellOf(layout, lastAlong, across - grid.Step);
    }
    // Stepping back from the first cell leads to a line before the range.
    if (!insideRange(previous, layout))
        previous = layout.Start;
    // LineRunsBackwards looks at the line number alone, so without the first test odd lines of a
    // same-direction range would be reported as backwards.
    DelPosFlg = isSerpentine(layout) && LineRunsBackwards(previous, layout);
    return previous;
}

TVector LastWritePos(const TWriteLayout &layout)
{
    if ((layout.NextMatrix != 1 && layout.NextMatrix != 3)
        || (layout.RepeatDirection != 0 && layout.RepeatDirection != 1))
        return layout.End;

    const LineGrid grid = gridOf(layout);
    const int lastLine = grid.LastLine();
    const int offset = grid.LastInLine() * grid.Interval;
    const bool backwards = isSerpentine(layout) && lastLine % 2 == 1;
    return cellOf(layout, backwards ? grid.LineEnd - offset : grid.LineStart + offset,
                  grid.AcrossStart + lastLine * grid.Step);
}

} // namespace davro
