#pragma once

// The command-button strip under a device's value display: which buttons a
// product offers, in which order, with which picture and hint, and what a
// click does (a trace line and the owner's callback with the strip's device).
// The widget paints the buttons and forwards their clicks here.

#include "model/CommandPane.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace davro {

// Called with the device whose command the button sends.
using TFunc_ExecuteCommadButton = std::function<void(int deviceId)>;

// The strip's buttons, in the order they are placed (Hold comes after Reset).
enum class TCommandButton {
    Mode,
    Rec,
    Del,
    Pre,
    Zero,
    Half,
    Ref,
    Drict,
    Coff,
    Unit,
    Reso,
    ModeCl,
    Reset,
    Hold,
    AllDel,
    WPosRst,
    NewFile,
};

struct TProductInfo;

// The seventeen command-button callbacks, each called with the device whose
// command the button sends; the main window fills one set and hands it to
// every strip it creates.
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

// One row of the strip's button table.
struct TCommandButtonInfo {
    TCommandButton Button;
    bool TCommandListPainInfo::*Flag; // the capability that places the button
    const char *PictureName;          // picture name
    const char *Hint;                 // source text, context "TCommandListFrme"
    const char *HandlerName;          // the click handler, as the trace names it
    TFunc_ExecuteCommadButton TCommandButtonEvents::*Callback;
};

// The strip's model: the device its buttons act on, the buttons on show and
// the seventeen callbacks the owner installs.
class TCommandStrip : public TCommandButtonEvents {
public:
    static constexpr std::size_t ButtonCount = 17;

    // Every button, in strip order.
    static const std::array<TCommandButtonInfo, ButtonCount> &Table();
    static const TCommandButtonInfo &Info(TCommandButton button);

    // The buttons a command pane offers, in strip order.
    static std::vector<TCommandButton> OfferedButtons(const TCommandListPainInfo &pane);
    // Those of a product's pane; none when the product has no pane.
    static std::vector<TCommandButton> OfferedButtons(const TProductInfo &productInfo);

    // The strip now acts on deviceId and shows the buttons productInfo offers.
    void UpdateCommandList(int deviceId, const TProductInfo &productInfo);
    // No buttons; the device stays.
    void ClearCommandButtons();

    int GetDeviceId() const { return DeviceId; }
    const std::vector<TCommandButton> &Buttons() const { return m_buttons; }

    // A click on the button: with its callback installed, the trace
    // "[DBG] <handler> device id = <DeviceId>" and the callback with DeviceId;
    // without one nothing happens.
    void Click(TCommandButton button) const;

private:
    int DeviceId = -1; // -1 until the first UpdateCommandList
    std::vector<TCommandButton> m_buttons;
};

} // namespace davro
