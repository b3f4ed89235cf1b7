/*
 * Judges reading texts before they are used as numbers: one check refuses error markers, and the
 * range check calls it first, so that only texts that pass are parsed.
 */
#include "model/MeasuredValue.h"

#include "model/FloatSetting.h"

#include <array>
#include <cmath>

namespace davro {

bool TMeasuredValue::ErrorCheckMeasValue(const QString &svalue)
{
    static const std::array<QString, 4> rejectedParts = {
        QStringLiteral("ERR"), QStringLiteral("Error"), kNoValueText, QStringLiteral(","),
    };
    for (const QString &part : rejectedParts) {
        if (svalue.contains(part, Qt::CaseSensitive))
            return false;
    }
    if (svalue.isEmpty())
        return false;
    return !svalue.contains(QStringLiteral("Mismatch"), Qt::CaseSensitive)
        && !svalue.contains(QStringLiteral("OVER"), Qt::CaseSensitive);
}

bool TMeasuredValueXY::JudgeRangeOver(const QString &value, const QString &offset,
                                      const QString &units)
{
    if (!ErrorCheckMeasValue(value))
        return false;
    // The texts are read with "." whatever the user's locale is.
    const TNumberFormat format = TFloatSetting::GetDecState();
    const std::optional<double> v = TFloatSetting::StrToFloat(value, format);
    const std::optional<double> o = TFloatSetting::StrToFloat(offset, format);
    // A text that is not a number cannot be judged; it is never over range.
    if (!v || !o)
        return false;
    // The comparison is strict and ignores the sign: "DEG" with "89.5" and "0.6" gives 90.1 and is
    // over, while a sum of exactly 90 is not.
    const double limit = units == QStringLiteral("DEG") ? 90.0 : 590.0;
    return std::fabs(*v + *o) > limit;
}

} // namespace davro
