/*
 * Maps a button value to the callback field that belongs to it and returns that field by
 * reference, so the result lives as long as this object and follows later assignments to the
 * field.
 */
#include "window/CommandButtonEvents.h"

namespace davro {

const TFunc_ExecuteCommadButton &TCommandButtonEvents::Of(TCommandButton button) const
{
    switch (button) {
    case TCommandButton::Mode: return CommadButton_MODE;
    case TCommandButton::Rec: return CommadButton_REC;
    case TCommandButton::Del: return CommadButton_DEL;
    case TCommandButton::Pre: return CommadButton_PRE;
    case TCommandButton::Zero: return CommadButton_ZERO;
    case TCommandButton::Half: return CommadButton_HALF;
    case TCommandButton::Ref: return CommadButton_REF;
    case TCommandButton::Drict: return CommadButton_DRICT;
    case TCommandButton::Coff: return CommadButton_COFF;
    case TCommandButton::Unit: return CommadButton_UNIT;
    case TCommandButton::Reso: return CommadButton_RESO;
    case TCommandButton::ModeCl: return CommadButton_MODECL;
    case TCommandButton::Reset: return CommadButton_RESET;
    case TCommandButton::Hold: return CommadButton_HOLD;
    case TCommandButton::AllDel: return CommadButton_ALLDEL;
    case TCommandButton::WPosRst: return CommadButton_WPOSRST;
    case TCommandButton::NewFile: return CommadButton_NEWFILE;
    }
    // Reached only for a value that is no enumerator, such as one cast from an integer; as the
    // switch has no default label, compilers can warn when a new button lacks a case.
    return CommadButton_HOLD;
}

} // namespace davro
