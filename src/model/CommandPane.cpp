/*
 * Translates a button event code into the matching flag of a family's pane, so callers need not
 * name the member.
 */
#include "model/CommandPane.h"

namespace davro {

bool TCommandListPainInfo::offersButton(int eventType) const
{
    switch (eventType) {
    case ButtonHold: return HOLD;
    case ButtonMode: return MODE;
    case ButtonRec: return REC;
    case ButtonDel: return DEL;
    case ButtonPre: return PRE;
    case ButtonZero: return ZERO;
    case ButtonHalf: return HALF;
    case ButtonRef: return REF;
    case ButtonDrict: return DRICT;
    case ButtonCoff: return COFF;
    case ButtonUnits: return UNITS;
    case ButtonReso: return RESO;
    case ButtonModeCl: return MODECL;
    case ButtonReset: return RESET;
    // ALLDEL, WPOSRST and NEWFILE have no case above; they are read as members.
    default: return false;
    }
}

} // namespace davro
