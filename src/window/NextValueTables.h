#pragma once

// The value a state-cycling command sends next: HOLD, MODE and DRICT step
// through their codes, REF and RESO step through the codes the product type
// knows. Each step takes the device state's current code, adds one and
// starts again at the first code once the end is reached.

namespace davro {

// What the reference command sends, and whether it writes its history text.
struct TNextReference {
    int Value = 0;
    bool WritesHistory = true;
};

class TNextValueTables {
public:
    // current + 1 when that is below count, otherwise first.
    static int NextOf(int current, int count, int first);

    // Hold on and off (0, 1).
    static int NextHold(int holdType);
    // The four measuring modes (0 to 3).
    static int NextMode(int modeType);
    // Plus and minus direction (0, 1).
    static int NextDirection(int chaType);
    // The references of the product type. The bevel-angle type toggles
    // between REL and ABS, sends REL from any other reference and shows no
    // history text.
    static TNextReference NextReference(int productType, int refType);
    // The resolutions of the product type.
    static int NextResolution(int productType, int resoType);
};

} // namespace davro
