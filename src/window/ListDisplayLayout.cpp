/*
 * Computes row and button sizes in whole pixels, holding negative heights at zero.
 */
#include "window/ListDisplayLayout.h"

#include <algorithm>

namespace davro {

int TListDisplayLayout::RowHeight(int regionHeight, int deviceCount)
{
    // The clamp also keeps the divisor above zero: a region of 600 gives 120 with no devices, 85
    // with seven and 60 with twenty.
    const int rows = std::clamp(deviceCount, kFewestRows, kMostRows);
    return std::max(regionHeight, 0) / rows;
}

TListDisplayLayout::TRowWidths TListDisplayLayout::Widths(int rowWidth)
{
    if (rowWidth < kWideRowWidth)
        return {180, 80, 100};
    return {280, 140, 145};
}

int TListDisplayLayout::ButtonSide(int rowHeight)
{
    return std::max(rowHeight, 0) / 3;
}

int TListDisplayLayout::ButtonPictureSide(int rowHeight)
{
    return std::max(ButtonSide(rowHeight) - 7, 0);
}

QString TListDisplayLayout::FrameName(int deviceId)
{
    return QStringLiteral("MeasureFrmes%1").arg(deviceId);
}

} // namespace davro
