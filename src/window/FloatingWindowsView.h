#pragma once

// What the main window's logic drives in the floating per-device windows:
// the operations of TOutSideFormList, with the same names and arguments.
// Every routed operation does nothing for a device without a window.
// Colours are stored colours (0x00BBGGRR). The collection reports a window
// it opened or that was closed to the main window's NoticeShowOutSideForm
// and NoticeCloseOutSideForm.

#include "model/LittleWindow.h"
#include "model/MeasuredValue.h"
#include "window/CommandStrip.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace davro {

struct TProductInfo;

class TFloatingWindowsView {
public:
    virtual ~TFloatingWindowsView() = default;

    // Opens the device's window (or focuses the one it has); the window
    // keeps littleWindowInfo and reads its switches at each call.
    virtual void ShowForm(int deviceID, bool vector2_flg,
                          std::shared_ptr<const TLittleWindowSettings> littleWindowInfo) = 0;
    virtual void CloseForm(int deviceID) = 0;
    virtual void CloseFormAll() = 0;
    virtual bool CheckDisplayed(int deviceID) const = 0;
    // Stores event as the callback of that button of the window's strip.
    virtual void SetCmdButtonEvent(int deviceID, TCommandButton button, TFunc_ExecuteCommadButton event) = 0;

    virtual void SetDefaultDisplay(int deviceID) = 0;
    virtual void SetMeasureInfo(int deviceID, const TMeasuredValue &measuredValue, int resoType) = 0;
    virtual void SetReference(int deviceID, const QString &refStr) = 0;
    virtual void SetRecordIcon(int deviceID, int status) = 0;
    virtual void SetReceiveIcon(int deviceID, int rcvIcon) = 0;
    virtual void SetModeDisp(int deviceID, int mode) = 0;
    virtual void SetCoefficientDisp(int deviceID, const QString &coffStr) = 0;
    virtual void SetBatteryIcon(int deviceID, const QString &batt) = 0;
    virtual void SetHoldDisp(int deviceID, bool onoff) = 0;
    virtual void SetDirectionDisp(int deviceID, int direct) = 0;
    virtual void SetUnitDisp(int deviceID, const QString &unitType) = 0;
    virtual void SetCommHist(int deviceID, const QString &histry) = 0;
    virtual void SetDeviceName(int deviceID, std::int32_t panelColor, std::int32_t fontColor,
                               const QString &iconName, const QString &number, const QString &deviceName) = 0;
    virtual void SetTMeasureValueColor(int deviceID, std::int32_t FontColor, std::int32_t BGColor,
                                       std::int32_t NgFontColor) = 0;
    virtual void EnableToleranceBar(int deviceID, bool enable) = 0;
    virtual void SetToleranceBar(int deviceID, bool tolEnable, double BaseValue, double HeighValue,
                                 double LowValue) = 0;
    virtual void SetToleranceBarColor(int deviceID, std::int32_t OKColor, std::int32_t NGColor) = 0;
    virtual void UpdateToleranceBar(int deviceID, const TMeasuredValue &MeasureValue) = 0;
    virtual void UpdateCommandList(int deviceID, const TProductInfo &productInfo) = 0;
};

} // namespace davro
