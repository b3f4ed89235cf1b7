/*
 * Turns formatted value texts into what a row draws. Both entry points pick a face through FaceOf
 * and take the NG flag from TToleranceJudge.
 */
#include "window/ListRowValue.h"

#include "model/MeasuredValue.h"
#include "window/TwoAxisReading.h"

namespace davro {

namespace {

QString Aligned(const QString &value)
{
    // "1.25" becomes " 1.25" and "-1.25" stays, so both have equal length.
    return value.startsWith(u'-') ? value : QStringLiteral(" ") + value;
}

TValueFace FaceOf(const QString &value)
{
    return TMeasuredValue::ErrorCheckMeasValue(value) ? TValueFace::Segment : TValueFace::Fallback;
}

} // namespace

TListRowText TListRowValue::OneAxis(const QString &value, const TTolerance &tolerance)
{
    return {value, FaceOf(value), TToleranceJudge::IsNg(tolerance, value)};
}

TListRowXYTexts TListRowValue::TwoAxis(const QString &valueX, const QString &valueY,
                                       const TTolerance &tolerance)
{
    const QString &rangeOver = TTwoAxisReading::kRangeOver;
    // Tested before any judgement, so the range-over text never reaches the tolerance check.
    if (valueX == rangeOver || valueY == rangeOver) {
        const TListRowText shown{rangeOver, TValueFace::Fallback, false};
        return {shown, shown};
    }
    const TValueFace face = FaceOf(valueX);
    // The judgement gets the raw text; the added blank is for display only.
    return {{Aligned(valueX), face, TToleranceJudge::IsNg(tolerance, valueX)},
            {Aligned(valueY), face, TToleranceJudge::IsNg(tolerance, valueY)}};
}

} // namespace davro
