#pragma once

// The geometry of the device list panel: which of its seven category panels a
// product series goes to, where a row sits in its panel, and the heights the
// panels take for the numbers of rows they hold.

#include <array>
#include <optional>

namespace davro {

class TDeviceListLayout {
public:
    // One category panel per product series 0..6, top to bottom.
    static constexpr int kCategoryCount = 7;

    static constexpr int kFrameWidth = 360;
    // A row's own size; rows follow each other every kRowPitch pixels.
    static constexpr int kRowWidth = 331;
    static constexpr int kRowHeight = 51;
    static constexpr int kRowPitch = 50;
    // A panel's height before any rule below sets it, header included.
    static constexpr int kInitialPanelHeight = 200;
    // A category with more rows than this is large.
    static constexpr int kLargeRowCount = 4;

    using TRowCounts = std::array<int, kCategoryCount>;
    using TPanelHeights = std::array<int, kCategoryCount>;

    // The category of a product series; nothing for a series outside 0..6.
    static std::optional<int> CategoryOfSeries(int series);

    // The top of a row below rowsAbove rows of its panel.
    static constexpr int RowTop(int rowsAbove) { return kRowPitch * rowsAbove; }

    // A category is shown open while it holds rows, closed while empty.
    static constexpr bool IsExpanded(int rowCount) { return rowCount > 0; }

    // The panel heights for these row counts. Nothing when no category is
    // large: the heights stay as they are. With one or two large categories
    // each large one is 60 pixels a row high; every other panel, and with
    // three or more large categories every panel, is 100 high with one
    // row, 160 with two and 200 otherwise.
    static std::optional<TPanelHeights> PanelHeights(const TRowCounts &rowCounts);
};

} // namespace davro
