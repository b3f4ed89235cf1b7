#pragma once

#include "window/ToleranceJudge.h"

#include <QString>

namespace davro {

// One half of a tolerance bar: a horizontal gauge counted in steps of
// 1/10000 of the value unit. The positive half runs Minimum 0 .. Maximum,
// the negative half Minimum .. 0; Progress always lies within the range.
struct TGaugeHalf {
    int Minimum = 0;
    int Maximum = 0;
    int Progress = 0;

    friend bool operator==(const TGaugeHalf &, const TGaugeHalf &) = default;
};

// The two halves of one axis, meeting at the nominal value.
struct TGaugePair {
    TGaugeHalf Negative;
    TGaugeHalf Positive;

    friend bool operator==(const TGaugePair &, const TGaugePair &) = default;
};

// Whether the bar is filled with the OK or the NG colour.
enum class TGaugeVerdict { Ok, Ng };

// What a bar prints and draws beside its gauges once its tolerance is set:
// the three limit texts (general number format, the user's decimal
// separator) and which dotted limit lines are shown.
struct TGaugeLimits {
    QString LowText;
    QString PresetText;
    QString HighText;
    bool ShowLowLine = false;
    bool ShowHighLine = false;
};

// The gauge arithmetic shared by the one-axis and the two-axis bar.
class TGaugeScale {
public:
    // Gauge steps per value unit.
    static constexpr double StepsPerUnit = 10000.0;

    // The halves for the given limits, both empty: the positive half up to
    // floor(1.25 x |upper| x 10000), the negative one down to
    // -floor(1.25 x |lower| x 10000), so that a limit falls at 80 % of
    // its half.
    static TGaugePair Ranges(double heighValue, double lowValue);

    // The pair moved to a value: the deviation from the nominal in whole
    // steps (truncated towards zero) fills the half on its side, pinned at
    // the end of that half; the other half is emptied. The nominal itself
    // empties both.
    static TGaugePair Moved(const TGaugePair &ranges, double baseValue, double value);

    // The labels and limit lines for a tolerance.
    static TGaugeLimits Limits(const TTolerance &tolerance);

    // Left edges of the dotted lines, at 80 % of their gauge: the upper
    // line measured from the positive gauge's left end, the lower one from
    // the negative gauge's right end.
    static int HighLimitLineLeft(int gaugeLeft, int gaugeWidth);
    static int LowLimitLineLeft(int gaugeLeft, int gaugeWidth);
};

// The state of the analogue tolerance bar of a one-axis display, which a
// widget paints from.
class TToleranceGauge {
public:
    // Stores the nominal and the limits (deviations from the nominal) and
    // sets the gauge ranges; both halves are emptied.
    void SetToleranceBar(double baseValue, double heighValue, double lowValue);

    // Moves the gauges to a value received with "." as separator and
    // judges it against the limits, both inclusive. A text that is no
    // number leaves the bar as it was, is traced and gives false.
    bool UpdateToleranceBar(const QString &measureValue);

    const TGaugeLimits &Limits() const { return m_limits; }
    const TGaugePair &Gauges() const { return m_gauges; }
    TGaugeVerdict Verdict() const { return m_verdict; }

private:
    TTolerance m_tolerance;
    TGaugeLimits m_limits = TGaugeScale::Limits(m_tolerance);
    TGaugePair m_gauges;
    TGaugeVerdict m_verdict = TGaugeVerdict::Ok;
};

// The two-axis twin: one gauge pair for X and one for Y under one set of
// limits. Each axis moves relative to the nominal, and the bar is OK only
// when both axes lie within nominal + lower .. nominal + upper.
class TToleranceXYGauge {
public:
    void SetToleranceBar(double baseValue, double heighValue, double lowValue);

    // Moves both pairs and judges both axes. When either text is no number
    // nothing moves, the failure is traced and the result is false.
    bool UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue);

    const TGaugeLimits &Limits() const { return m_limits; }
    const TGaugePair &XGauges() const { return m_xGauges; }
    const TGaugePair &YGauges() const { return m_yGauges; }
    TGaugeVerdict Verdict() const { return m_verdict; }

private:
    TTolerance m_tolerance;
    TGaugeLimits m_limits = TGaugeScale::Limits(m_tolerance);
    TGaugePair m_xGauges;
    TGaugePair m_yGauges;
    TGaugeVerdict m_verdict = TGaugeVerdict::Ok;
};

} // namespace davro
