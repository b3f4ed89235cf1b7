/*
 * Maps a product series to its panel and turns the row counts of the seven panels into heights,
 * keeping no state between calls.
 */
#include "window/DeviceListLayout.h"

#include <algorithm>

namespace davro {

namespace {

constexpr int kLargeRowHeight = 60;

// The height of a panel that the large-row rule does not size.
constexpr int SmallPanelHeight(int rowCount)
{
    switch (rowCount) {
    case 1: return 100;
    case 2: return 160;
    default: return 200;
    }
}

constexpr bool IsLarge(int rowCount)
{
    return rowCount > TDeviceListLayout::kLargeRowCount;
}

} // namespace

std::optional<int> TDeviceListLayout::CategoryOfSeries(int series)
{
    if (series < 0 || series >= kCategoryCount)
        return std::nullopt;
    return series;
}

std::optional<TDeviceListLayout::TPanelHeights> TDeviceListLayout::PanelHeights(const TRowCounts &rowCounts)
{
    const auto largeCount = std::ranges::count_if(rowCounts, IsLarge);
    if (largeCount == 0)
        return std::nullopt;
    TPanelHeights heights{};
    for (std::size_t i = 0; i < rowCounts.size(); ++i) {
        const int rows = rowCounts[i];
        // With counts 5, 1, 0, 0, 0, 0, 0 the first panel gets 300, the second 100 and the empty
        // ones 200 through the default case. With three large counts, a panel of 5 rows gets 200
        // as well.
        heights[i] = largeCount <= 2 && IsLarge(rows) ? kLargeRowHeight * rows : SmallPanelHeight(rows);
    }
    return heights;
}

} // namespace davro
