#pragma once

// The floating per-device windows: at most one per device, kept in opening
// order. The collection creates a device's window when it is asked to show
// it, reports the opening and every closing through its two callbacks, and
// forwards the main window's display calls to the window of the device
// named; a call for a device without a window does nothing. Operations of
// one kind of window are ignored for the other kind.
//
// Windows are made by the factory its owner installs, so that this
// bookkeeping runs without a screen.

#include "window/OutSideFrmView.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace davro {

class TLittleWindowSettings;
class TMeasuredValue;
struct TProductInfo;

// Makes the window of a device: a two-axis one when vector2_flg is set;
// nullptr when none can be made.
using TFunc_CreateOutSideFrm =
    std::function<std::unique_ptr<TOutSideFrmView>(int deviceID, bool vector2_flg)>;

// One open window. While the collection is closing it, the window is held
// aside and OutSideFrm is empty.
struct TOutSideFrmInfo {
    int DeviceId = 0;
    std::unique_ptr<TOutSideFrmView> OutSideFrm;
};

class TOutSideFormList {
public:
    TOutSideFormList() = default;
    // Windows still open end with the collection, without close events.
    ~TOutSideFormList();

    TOutSideFormList(const TOutSideFormList &) = delete;
    TOutSideFormList &operator=(const TOutSideFormList &) = delete;

    // Opening and closing ------------------------------------------------------------

    // A device without a window gets one: created, appended, given this
    // collection's close handling and the settings, shown, and then ShowEvent
    // is called. A device with a window already has it focused, nothing else.
    void ShowForm(int deviceID, bool vector2_flg,
                  std::shared_ptr<const TLittleWindowSettings> littleWindowInfo);
    bool CheckDisplayed(int deviceID) const;
    // Closes the device's window, if any; the close runs through the window's
    // close event.
    void CloseForm(int deviceID);
    // Closes every window, in opening order.
    void CloseFormAll();
    // A window's close: its entry is removed and CloseEvent is called.
    void CloseFormEvent(int deviceID);

    // The devices with a window, in opening order.
    std::vector<int> DisplayedDevices() const;

    // Display operations -------------------------------------------------------------

    void SetMeasureInfo(int deviceID, const TMeasuredValue &measuredValue, int resoType);
    void SetDefaultDisplay(int deviceID);
    void SetReference(int deviceID, const QString &refStr); // one-axis
    void SetRecordIcon(int deviceID, int status);
    void SetReceiveIcon(int deviceID, int rcvIcon);
    void SetModeDisp(int deviceID, int mode);                      // one-axis
    void SetCoefficientDisp(int deviceID, const QString &coffStr); // one-axis
    void SetBatteryIcon(int deviceID, const QString &batt);        // one-axis
    void SetHoldDisp(int deviceID, bool onoff);                    // one-axis
    void SetDirectionDisp(int deviceID, int direct);               // one-axis
    void SetUnitDisp(int deviceID, const QString &unitType);
    void SetCommHist(int deviceID, const QString &histry);
    void SetDeviceName(int deviceID, std::int32_t panelColor, std::int32_t fontColor, const QString &iconName,
                       const QString &number, const QString &deviceName);
    void SetTMeasureValueColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                               std::int32_t NgFontColor);
    void EnableToleranceBar(int deviceID, bool enable);
    void SetToleranceBar(int deviceID, bool tolEnable, double BaseValue, double HeighValue, double LowValue);
    void SetToleranceBarColor(int deviceID, std::int32_t OKColor, std::int32_t NGColor);
    // A one-axis window takes a one-axis reading whose value is not "----",
    // a two-axis window a two-axis reading with neither axis "----"; any
    // other reading leaves the bar as it is.
    void UpdateToleranceBar(int deviceID, const TMeasuredValue &MeasureValue);
    // The window's strip acts on deviceID with the buttons productInfo offers.
    void UpdateCommandList(int deviceID, const TProductInfo &productInfo);

    // The command callbacks of the window's strip.
    void SetCmdButtonEvent(int deviceID, TCommandButton button, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_HOLD(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_MODE(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_REC(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_DEL(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_PRE(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_ZERO(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_HALF(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_REF(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_DRICT(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_COFF(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_UNIT(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_RESO(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_MODECL(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_RESET(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_ALLDEL(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_WPOSRST(int deviceID, TFunc_ExecuteCommadButton event);
    void SetCmdButtonEvent_NEWFILE(int deviceID, TFunc_ExecuteCommadButton event);

    // Filled by the owner ------------------------------------------------------------

    TFunc_OutSideFrmShowEvent ShowEvent;
    TFunc_OutSideFrmCloseEvent CloseEvent;
    TFunc_CreateOutSideFrm CreateOutSideFrm;

private:
    TOutSideFrmView *Find(int deviceID) const;
    TOutSideFrmOneAxisView *FindOneAxis(int deviceID) const;
    TOutSideFrmTwoAxisView *FindTwoAxis(int deviceID) const;

    std::vector<TOutSideFrmInfo> OutSideFrmInfo;
};

} // namespace davro
