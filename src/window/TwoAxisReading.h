#pragma once

// What a two-axis display shows of a reading: its two axes and its unit, or,
// when either axis lies beyond the instrument's range, "RangeOver" on both
// axes and no unit. Every two-axis display (the single display, the floating
// window, the list row) substitutes in this one way.

#include <QString>

namespace davro {

class TMeasuredValueXY;

struct TTwoAxisReading {
    static inline const QString kRangeOver = QStringLiteral("RangeOver");

    QString ValueX;
    QString ValueY;
    QString Units;

    // Over range when JudgeRangeOver holds for X with OffsetX or for Y with
    // OffsetY, in the reading's unit.
    static TTwoAxisReading Of(const TMeasuredValueXY &reading);
};

} // namespace davro
