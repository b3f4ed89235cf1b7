/*
 * Compares numbers with the nominal plus its deviations; the text checks filter out what cannot be
 * judged, then negate IsWithin.
 */
#include "window/ToleranceJudge.h"

#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"

#include <optional>

namespace davro {

bool TToleranceJudge::IsWithin(const TTolerance &tolerance, double value)
{
    // Nominal 10 with deviations -0.5 and 0.5 accepts 9.5 to 10.5.
    return tolerance.BaseValue + tolerance.LowValue <= value
        && value <= tolerance.BaseValue + tolerance.HeighValue;
}

bool TToleranceJudge::IsNg(const TTolerance &tolerance, const QString &svalue)
{
    if (!tolerance.TolEnable || !TMeasuredValue::ErrorCheckMeasValue(svalue))
        return false;
    const std::optional<double> value = TFloatSetting::StrToFloat(svalue, TFloatSetting::GetDecState());
    return value && !IsWithin(tolerance, *value);
}

bool TToleranceJudge::IsAxisNg(const TTolerance &tolerance, const QString &svalue)
{
    // Range-over texts are sorted out before IsNg sees them.
    if (svalue.contains(QStringLiteral("RangeOver")))
        return false;
    return IsNg(tolerance, svalue);
}

} // namespace davro
