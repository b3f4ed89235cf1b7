#pragma once

#include "model/AppCommon.h"

#include <algorithm>

namespace davro::sim {

// The settings an instrument keeps and reports when asked.
struct InstrumentState {
    int mode = ModeNor;                // 0 MIN, 1 MAX, 2 DEL, 3 NOR
    bool holdOn = false;
    int reference = 1;                 // REF1..REF4
    bool absoluteReference = true;     // instruments that switch absolute / relative
    int resolution = Reso0_001;        // resolution code: 0 = 0.0001 .. 3 = 0.1
    bool minusDirection = false;
    double coefficient = 1.0;
    double toleranceLow = 0.0;
    double toleranceHigh = 0.0;
    double preset = 0.0;
    double relativeOrigin = 0.0;       // zero point of the relative reading
    int battery = BatteryNormal;
    int group = 0;                     // wireless receiver group and channel
    int channel = 0;

    // Decimal places of a reading at the present resolution.
    int decimals() const { return 4 - std::clamp(resolution, 0, 3); }
};

} // namespace davro::sim
