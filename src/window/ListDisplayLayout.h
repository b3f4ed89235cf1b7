#pragma once

// The geometry of the list display: one row per registered device stacked in
// a scroll box. Five devices or fewer fill a fifth of the region each, more
// share it up to ten; beyond ten the rows keep a tenth and the box scrolls.
// Inside a row, the command strip, the device name and the tolerance bar
// take one of two width sets, by the width of the row.

#include <QString>

namespace davro {

class TListDisplayLayout {
public:
    // The header strip above the scroll box.
    static constexpr int kOperationRegionHeight = 59;
    // The rows a region is divided into, whatever the number of devices.
    static constexpr int kFewestRows = 5;
    static constexpr int kMostRows = 10;
    // Rows narrower than this take the narrow widths.
    static constexpr int kWideRowWidth = 1001;
    // Fixed widths inside a row.
    static constexpr int kIconPanelWidth = 30;
    static constexpr int kCountPanelWidth = 47;
    static constexpr int kIconColumnWidth = 43;
    static constexpr int kNameMinimumWidth = 50;
    static constexpr int kValueMinimumWidth = 110;
    // Pixel sizes of the number and the name.
    static constexpr int kNumberPixelSize = 19;
    static constexpr int kNamePixelSize = 13;
    // The start height of the record counts' font.
    static constexpr int kCountStartPixelSize = 100;
    // What a value label's font is sized by, so that every value of a row
    // has one height.
    static inline const QString kValueFitText = QStringLiteral("0000000");

    struct TRowWidths {
        int CommandList = 0;
        int Name = 0;
        int Tolerance = 0;
    };

    // The height of every row: the region's height divided by the number of
    // devices held between 5 and 10, truncated; never below 0.
    static int RowHeight(int regionHeight, int deviceCount);

    // The top of a row below rowsAbove rows.
    static constexpr int RowTop(int rowsAbove, int rowHeight) { return rowsAbove * rowHeight; }

    // 180, 80 and 100 pixels in a row narrower than 1001 pixels, else 280,
    // 140 and 145.
    static TRowWidths Widths(int rowWidth);

    // The command buttons of a row: squares of a third of the row's height,
    // with pictures 7 pixels smaller (never below 0).
    static int ButtonSide(int rowHeight);
    static int ButtonPictureSide(int rowHeight);

    // The row's component name: "MeasureFrmes" and the device id.
    static QString FrameName(int deviceId);
};

} // namespace davro
