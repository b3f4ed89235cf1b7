/*
 * Checks each axis with its own offset, then picks the reading's texts or the substitute.
 */
#include "window/TwoAxisReading.h"

#include "model/MeasuredValue.h"

namespace davro {

TTwoAxisReading TTwoAxisReading::Of(const TMeasuredValueXY &reading)
{
    const bool overRange =
        TMeasuredValueXY::JudgeRangeOver(reading.ValueX, reading.OffsetX, reading.Units)
        || TMeasuredValueXY::JudgeRangeOver(reading.ValueY, reading.OffsetY, reading.Units);
    // One axis is enough: a valid X is replaced along with Y.
    if (overRange)
        return {kRangeOver, kRangeOver, QString()};
    return {reading.ValueX, reading.ValueY, reading.Units};
}

} // namespace davro
