#pragma once

#include <QString>

namespace davro {

// The tolerance a display judges its values against: a nominal value and an
// upper and a lower limit given as deviations from it.
struct TTolerance {
    bool TolEnable = false;
    double BaseValue = 0.0;
    double HeighValue = 0.0; // upper limit, as a deviation from BaseValue
    double LowValue = 0.0;   // lower limit, as a deviation from BaseValue
};

// The tolerance judgement shared by the one-axis and the two-axis displays.
class TToleranceJudge {
public:
    // True when BaseValue + LowValue <= value <= BaseValue + HeighValue,
    // both limits inclusive; the enable flag plays no part here.
    static bool IsWithin(const TTolerance &tolerance, double value);

    // True when a received value text is to be shown in the NG colour:
    // tolerance on, the text a usable value that reads as a number (with "."
    // as separator), and that number outside the limits. The raw text is
    // judged, signed, not its rounded display form; an error text, a text
    // that is no number and every text with tolerance off are never NG.
    static bool IsNg(const TTolerance &tolerance, const QString &svalue);

    // The same for one axis of a two-axis reading, given with its sign;
    // "RangeOver" is never NG.
    static bool IsAxisNg(const TTolerance &tolerance, const QString &svalue);
};

} // namespace davro
