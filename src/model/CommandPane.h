#pragma once

#include "model/AppCommon.h"

namespace davro {

// Which command-pane buttons a product family offers. The first fourteen
// flags follow the button event codes 1..14 of TCmdButtonEventType.
struct TCommandListPainInfo {
    constexpr TCommandListPainInfo(bool hold, bool mode, bool rec, bool del, bool pre, bool zero,
                                   bool half, bool ref, bool drict, bool coff, bool units,
                                   bool reso, bool modecl, bool reset, bool alldel, bool wposrst,
                                   bool newfile)
        : HOLD(hold), MODE(mode), REC(rec), DEL(del), PRE(pre), ZERO(zero), HALF(half), REF(ref),
          DRICT(drict), COFF(coff), UNITS(units), RESO(reso), MODECL(modecl), RESET(reset),
          ALLDEL(alldel), WPOSRST(wposrst), NEWFILE(newfile)
    {
    }

    // The flag of a button event code 1..14; false for any other code.
    bool offersButton(int eventType) const;

    bool HOLD;
    bool MODE;
    bool REC;
    bool DEL;
    bool PRE;
    bool ZERO;
    bool HALF;
    bool REF;
    bool DRICT;
    bool COFF;
    bool UNITS;
    bool RESO;
    bool MODECL;
    bool RESET;
    bool ALLDEL;
    bool WPOSRST;
    bool NEWFILE;
};

// The per-device state of a paced command-pane action.
struct TCommandListPainSendInfo {
    int DeviceId = -1;
    int pauseCount = -1;
    int pauseTime = -1;
    bool sendStartFlg = false;
    int eventType = ButtonNone;
};

} // namespace davro
