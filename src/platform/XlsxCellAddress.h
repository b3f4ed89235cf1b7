#pragma once

// Cell positions of a worksheet and their A1 names ("B3", "AA10", "XFD1048576").

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace davro {

inline constexpr int kXlsxMaxRow = 1048576;
inline constexpr int kXlsxMaxColumn = 16384; // column XFD

// One cell: row and column counted from 1.
struct TXlsxCell {
    int Row = 0;
    int Column = 0;

    friend constexpr bool operator==(const TXlsxCell &, const TXlsxCell &) = default;
};

// A rectangle of cells; First is the top-left corner, Last the bottom-right.
struct TXlsxArea {
    TXlsxCell First;
    TXlsxCell Last;

    constexpr bool Contains(const TXlsxCell &cell) const
    {
        return cell.Row >= First.Row && cell.Row <= Last.Row && cell.Column >= First.Column
               && cell.Column <= Last.Column;
    }
    friend constexpr bool operator==(const TXlsxArea &, const TXlsxArea &) = default;
};

// Whether the cell lies on a worksheet (A1..XFD1048576).
constexpr bool IsValidXlsxCell(int row, int column)
{
    return row >= 1 && row <= kXlsxMaxRow && column >= 1 && column <= kXlsxMaxColumn;
}

// The column letters: 1 "A", 26 "Z", 27 "AA", 16384 "XFD"; empty outside 1..16384.
QString XlsxColumnName(int column);

// The A1 name of a cell; empty for a cell that does not lie on a worksheet.
QString XlsxCellName(int row, int column);

// Reads an A1 name: one to three letters of either case, then the row in
// decimal digits, nothing else. Nothing for any other text or a cell
// beyond XFD1048576.
std::optional<TXlsxCell> ParseXlsxCell(QStringView text);

// Reads "B3" or "B3:D7"; the corners come back ordered whichever way they
// were written.
std::optional<TXlsxArea> ParseXlsxArea(QStringView text);

// Reads a blank-separated list of areas, as a saved selection holds them;
// parts that are not areas are left out.
std::vector<TXlsxArea> ParseXlsxAreaList(QStringView text);

} // namespace davro
