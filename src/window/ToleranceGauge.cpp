/*
 * Turns a tolerance and a measured text into what a bar paints: gauge ranges, fill positions,
 * labels, line positions and a verdict. SetToleranceBar stores the tolerance and rebuilds the
 * ranges with empty halves; UpdateToleranceBar then parses the text, moves the gauges inside those
 * ranges and judges the number. The ranges have to be set first, because with the default range of
 * 0 a move is clamped to 0.
 */
#include "window/ToleranceGauge.h"

#include "model/FloatSetting.h"
#include "platform/DebugOutput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace davro {

namespace {

// A non-negative step count as a gauge bound; limits far beyond any
// instrument's range stop at the largest bound a gauge holds.
int StepBound(double steps)
{
    // The largest int is exact as a double, so a step count capped here still fits when cast back.
    constexpr double most = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(std::floor(steps), most));
}

TGaugeVerdict VerdictOf(bool within)
{
    return within ? TGaugeVerdict::Ok : TGaugeVerdict::Ng;
}

void TraceNotANumber()
{
    DebugOutput(QStringLiteral("[DBG] EConvertError UpdateToleranceBar"));
}

} // namespace

TGaugePair TGaugeScale::Ranges(double heighValue, double lowValue)
{
    // The sign is dropped, so a lower limit of -0.5 and one of 0.5 give the same range.
    const double positiveSteps = std::abs(heighValue) * StepsPerUnit;
    const double negativeSteps = std::abs(lowValue) * StepsPerUnit;
    TGaugePair pair;
    // An upper limit of 0.5 is 5000 steps and gives a Maximum of 6250; 5000 / 6250 is the 80 %
    // mark.
    pair.Positive.Maximum = StepBound(1.25 * positiveSteps);
    pair.Negative.Minimum = -StepBound(1.25 * negativeSteps);
    return pair;
}

TGaugePair TGaugeScale::Moved(const TGaugePair &ranges, double baseValue, double value)
{
    // Clamped while still a double, so that no deviation overflows an int.
    const double steps = std::trunc((value - baseValue) * StepsPerUnit);
    TGaugePair pair = ranges;
    // With nominal 10 and Maximum 6250, a value of 10.25 fills 2500 steps and 12 is pinned at
    // 6250.
    if (value <= baseValue) {
        pair.Positive.Progress = 0;
        pair.Negative.Progress = static_cast<int>(
            std::clamp(steps, double(pair.Negative.Minimum), double(pair.Negative.Maximum)));
    } else {
        pair.Positive.Progress = static_cast<int>(
            std::clamp(steps, double(pair.Positive.Minimum), double(pair.Positive.Maximum)));
        pair.Negative.Progress = 0;
    }
    return pair;
}

TGaugeLimits TGaugeScale::Limits(const TTolerance &tolerance)
{
    // Labels use the user's format, while measured texts are parsed with GetDecState.
    const TNumberFormat format = TFloatSetting::GetUserFormat();
    TGaugeLimits limits;
    limits.LowText = TFloatSetting::FloatToStr(tolerance.LowValue, format);
    limits.PresetText = TFloatSetting::FloatToStr(tolerance.BaseValue, format);
    limits.HighText = TFloatSetting::FloatToStr(tolerance.HeighValue, format);
    limits.ShowLowLine = std::abs(tolerance.LowValue) * StepsPerUnit != 0.0;
    limits.ShowHighLine = std::abs(tolerance.HeighValue) * StepsPerUnit != 0.0;
    return limits;
}

int TGaugeScale::HighLimitLineLeft(int gaugeLeft, int gaugeWidth)
{
    // Left 100 and width 200 give 160 + 100 = 260.
    return static_cast<int>(std::floor(gaugeWidth * 0.8 + gaugeLeft));
}

int TGaugeScale::LowLimitLineLeft(int gaugeLeft, int gaugeWidth)
{
    // Left 100 and width 200 give 200 - 160 + 100 = 140, which is 160 left of the right end at
    // 300.
    return gaugeWidth - static_cast<int>(std::floor(gaugeWidth * 0.8)) + gaugeLeft;
}

void TToleranceGauge::SetToleranceBar(double baseValue, double heighValue, double lowValue)
{
    m_tolerance.BaseValue = baseValue;
    m_tolerance.HeighValue = heighValue;
    m_tolerance.LowValue = lowValue;
    m_limits = TGaugeScale::Limits(m_tolerance);
    m_gauges = TGaugeScale::Ranges(heighValue, lowValue);
}

bool TToleranceGauge::UpdateToleranceBar(const QString &measureValue)
{
    const std::optional<double> value = TFloatSetting::StrToFloat(measureValue, TFloatSetting::GetDecState());
    if (!value) {
        TraceNotANumber();
        return false;
    }
    // Progress is computed afresh from the nominal and only the ranges carry over, so repeated
    // updates do not add up.
    m_gauges = TGaugeScale::Moved(m_gauges, m_tolerance.BaseValue, *value);
    m_verdict = VerdictOf(TToleranceJudge::IsWithin(m_tolerance, *value));
    return true;
}

void TToleranceXYGauge::SetToleranceBar(double baseValue, double heighValue, double lowValue)
{
    m_tolerance.BaseValue = baseValue;
    m_tolerance.HeighValue = heighValue;
    m_tolerance.LowValue = lowValue;
    m_limits = TGaugeScale::Limits(m_tolerance);
    m_xGauges = TGaugeScale::Ranges(heighValue, lowValue);
    m_yGauges = m_xGauges;
}

bool TToleranceXYGauge::UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue)
{
    const TNumberFormat format = TFloatSetting::GetDecState();
    const std::optional<double> x = TFloatSetting::StrToFloat(measureXValue, format);
    const std::optional<double> y = TFloatSetting::StrToFloat(measureYValue, format);
    // Both texts are parsed before either pair moves, so X and Y always belong to the same
    // reading.
    if (!x || !y) {
        TraceNotANumber();
        return false;
    }
    m_xGauges = TGaugeScale::Moved(m_xGauges, m_tolerance.BaseValue, *x);
    m_yGauges = TGaugeScale::Moved(m_yGauges, m_tolerance.BaseValue, *y);
    // Both axes against the nominal plus the limits, as on the one-axis bar.
    m_verdict = VerdictOf(TToleranceJudge::IsWithin(m_tolerance, *x)
                          && TToleranceJudge::IsWithin(m_tolerance, *y));
    return true;
}

} // namespace davro
