#pragma once

// The seventeen command-button callbacks that a command strip calls, each
// with the device whose command the button sends; the main window fills one
// set and hands it to every strip it creates.

#include "window/CommandStrip.h"

namespace davro {

struct TCommandButtonEvents {
    TFunc_ExecuteCommadButton CommadButton_HOLD;
    TFunc_ExecuteCommadButton CommadButton_MODE;
    TFunc_ExecuteCommadButton CommadButton_REC;
    TFunc_ExecuteCommadButton CommadButton_DEL;
    TFunc_ExecuteCommadButton CommadButton_PRE;
    TFunc_ExecuteCommadButton CommadButton_ZERO;
    TFunc_ExecuteCommadButton CommadButton_HALF;
    TFunc_ExecuteCommadButton CommadButton_REF;
    TFunc_ExecuteCommadButton CommadButton_DRICT;
    TFunc_ExecuteCommadButton CommadButton_COFF;
    TFunc_ExecuteCommadButton CommadButton_UNIT;
    TFunc_ExecuteCommadButton CommadButton_RESO;
    TFunc_ExecuteCommadButton CommadButton_MODECL;
    TFunc_ExecuteCommadButton CommadButton_RESET;
    TFunc_ExecuteCommadButton CommadButton_ALLDEL;
    TFunc_ExecuteCommadButton CommadButton_WPOSRST;
    TFunc_ExecuteCommadButton CommadButton_NEWFILE;

    // The callback of a button.
    const TFunc_ExecuteCommadButton &Of(TCommandButton button) const;
};

} // namespace davro
