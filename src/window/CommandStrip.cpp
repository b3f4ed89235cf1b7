/*
 * Keeps one constant table that ties a button to its capability flag, picture, hint, trace name
 * and callback, and answers the strip's questions from it. UpdateCommandList filters the table by
 * the flags of a product's pane and stores the result with the device id. Click goes from the
 * button to its row, and through the row's member pointer to the callback the owner installed. A
 * new button therefore needs an enumerator, a row at the same position, a flag, a callback field
 * and a higher ButtonCount.
 */
#include "window/CommandStrip.h"

#include "model/ProductInfo.h"
#include "platform/DebugOutput.h"

#include <QtGlobal>

namespace davro {

namespace {

using B = TCommandButton;
using P = TCommandListPainInfo;
using L = TCommandButtonEvents;

// The hints are translated by the strip widget, in its class context.
constexpr std::array<TCommandButtonInfo, TCommandStrip::ButtonCount> kTable{{
    {B::Mode, &P::MODE, "4-mode", QT_TRANSLATE_NOOP("TCommandListFrme", "Mode"), "OnClickForModeBtn",
     &L::CommadButton_MODE},
    {B::Rec, &P::REC, "5-20-download", QT_TRANSLATE_NOOP("TCommandListFrme", "Record"), "OnClickForRecBtn",
     &L::CommadButton_REC},
    {B::Del, &P::DEL, "6-eraser", QT_TRANSLATE_NOOP("TCommandListFrme", "Delete"), "OnClickForDelBtn",
     &L::CommadButton_DEL},
    {B::Pre, &P::PRE, "7-preset", QT_TRANSLATE_NOOP("TCommandListFrme", "PRESET Button"),
     "OnClickForRresetBtn", &L::CommadButton_PRE},
    {B::Zero, &P::ZERO, "8", QT_TRANSLATE_NOOP("TCommandListFrme", "ZERO"), "OnClickForZeroBtn",
     &L::CommadButton_ZERO},
    {B::Half, &P::HALF, "9-half", QT_TRANSLATE_NOOP("TCommandListFrme", "HALF"), "OnClickForHalfBtn",
     &L::CommadButton_HALF},
    {B::Ref, &P::REF, "10-reference", QT_TRANSLATE_NOOP("TCommandListFrme", "Reference"), "OnClickForRefBtn",
     &L::CommadButton_REF},
    {B::Drict, &P::DRICT, "11-33-cursor", QT_TRANSLATE_NOOP("TCommandListFrme", "Direction"),
     "OnClickForDirctBtn", &L::CommadButton_DRICT},
    {B::Coff, &P::COFF, "12-calculator", QT_TRANSLATE_NOOP("TCommandListFrme", "Calculation"),
     "OnClickForCoffBtn", &L::CommadButton_COFF},
    {B::Unit, &P::UNITS, "13_unitdeg", QT_TRANSLATE_NOOP("TCommandListFrme", "Unit"), "OnClickForUnitBtn",
     &L::CommadButton_UNIT},
    {B::Reso, &P::RESO, "14-unit", QT_TRANSLATE_NOOP("TCommandListFrme", "Resolution"),
     "OnClickForResolutionBtn", &L::CommadButton_RESO},
    {B::ModeCl, &P::MODECL, "14_clear", QT_TRANSLATE_NOOP("TCommandListFrme", "Clear"),
     "OnClickForModeClearBtn", &L::CommadButton_MODECL},
    {B::Reset, &P::RESET, "15_rest", QT_TRANSLATE_NOOP("TCommandListFrme", "Reset"), "OnClickForResetBtn",
     &L::CommadButton_RESET},
    {B::Hold, &P::HOLD, "3-hold", QT_TRANSLATE_NOOP("TCommandListFrme", "Hold"), "OnClickForHoldBtn",
     &L::CommadButton_HOLD},
    {B::AllDel, &P::ALLDEL, "61_alldel", QT_TRANSLATE_NOOP("TCommandListFrme", "Delete all cell range"),
     "OnClickForAllDelBtn", &L::CommadButton_ALLDEL},
    {B::WPosRst, &P::WPOSRST, "62_wposrst",
     QT_TRANSLATE_NOOP("TCommandListFrme", "Write position initialization"), "OnClickForWPosRstBtn",
     &L::CommadButton_WPOSRST},
    {B::NewFile, &P::NEWFILE, "63_newfile", QT_TRANSLATE_NOOP("TCommandListFrme", "Create new file button"),
     "OnClickFOrNewFileBtn", &L::CommadButton_NEWFILE},
}};

// The table is indexed by the enumeration.
constexpr bool InStripOrder()
{
    for (std::size_t i = 0; i < TCommandStrip::ButtonCount; ++i) {
        // Info uses the enumerator as index, so row i must hold enumerator i. A missing row is
        // caught too: the array's last element is then zero-initialised, its Button reads as Mode
        // (0), and the comparison fails at index 16 at the latest.
        if (static_cast<std::size_t>(kTable[i].Button) != i)
            return false;
    }
    return true;
}
// Only ButtonCount rows are compared, so that constant has to grow together with the enumeration.
static_assert(InStripOrder(), "the button table follows the enumeration");

} // namespace

const std::array<TCommandButtonInfo, TCommandStrip::ButtonCount> &TCommandStrip::Table()
{
    return kTable;
}

const TCommandButtonInfo &TCommandStrip::Info(TCommandButton button)
{
    // There is no range check: button must be one of the enumerators.
    return kTable[static_cast<std::size_t>(button)];
}

std::vector<TCommandButton> TCommandStrip::OfferedButtons(const TCommandListPainInfo &pane)
{
    std::vector<TCommandButton> buttons;
    for (const TCommandButtonInfo &row : kTable) {
        // Flag points to a bool member and is read from the given pane. The order comes from the
        // table: a pane with only HOLD and MODE set gives Mode, then Hold.
        if (pane.*row.Flag)
            buttons.push_back(row.Button);
    }
    return buttons;
}

std::vector<TCommandButton> TCommandStrip::OfferedButtons(const TProductInfo &productInfo)
{
    if (!productInfo.CmdListPain) {
        DebugOutput(QStringLiteral("[DBG] UpdateCommandList : product %1 has no command pane")
                        .arg(productInfo.ProductId));
        return {};
    }
    return OfferedButtons(*productInfo.CmdListPain);
}

void TCommandStrip::UpdateCommandList(int deviceId, const TProductInfo &productInfo)
{
    // The device changes even when the product has no pane; the button list is then empty.
    DeviceId = deviceId;
    m_buttons = OfferedButtons(productInfo);
}

void TCommandStrip::ClearCommandButtons()
{
    m_buttons.clear();
}

void TCommandStrip::Click(TCommandButton button) const
{
    const TCommandButtonInfo &row = Info(button);
    // The strip inherits the callback fields, so the row's member pointer applies to this object.
    // Whether the button is currently in m_buttons is not checked.
    const TFunc_ExecuteCommadButton &callback = this->*row.Callback;
    // Calling an empty std::function would throw std::bad_function_call.
    if (!callback)
        return;
    DebugOutput(QStringLiteral("[DBG] %1 device id = %2")
                    .arg(QLatin1String(row.HandlerName), QString::number(DeviceId)));
    callback(DeviceId);
}

const TFunc_ExecuteCommadButton &TCommandButtonEvents::Of(TCommandButton button) const
{
    // Takes the callback from the same table row as Click, but may return an empty function, which
    // the caller has to test before calling.
    return this->*TCommandStrip::Info(button).Callback;
}

} // namespace davro
