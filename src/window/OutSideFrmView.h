#pragma once

// A floating per-device window as the collection of floating windows drives
// it. The one-axis and the two-axis window are two views with the common
// operations here and their own ones below; the collection calls an
// operation of a kind only on a window of that kind. Colours are stored
// colours (0x00BBGGRR), as the settings hold them.
//
// The collection owns a view from its creation until the window reports its
// close; destroying a view while it is reporting its own close must be safe.

#include "window/CommandStrip.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace davro {

class TLittleWindowSettings;
class TMeasuredValue;
struct TProductInfo;

// Called with the device id of the window shown or closed.
using TFunc_OutSideFrmShowEvent = std::function<void(int deviceID)>;
using TFunc_OutSideFrmCloseEvent = std::function<void(int deviceID)>;

class TOutSideFrmView {
public:
    virtual ~TOutSideFrmView() = default;

    // Showing and closing ------------------------------------------------------

    // Called by the window, with its device id, when it closes.
    virtual void SetCloseEvent(TFunc_OutSideFrmCloseEvent closeEvent) = 0;
    // The settings the window shows its regions by, kept by reference.
    virtual void SetLittleWindowInfo(std::shared_ptr<const TLittleWindowSettings> littleWindowInfo) = 0;
    // Shows the window, laying its regions out by the settings.
    virtual void Show() = 0;
    // Raises the window and gives it the focus.
    virtual void Focus() = 0;
    // Closes the window; the close is reported through the close event.
    virtual void Close() = 0;

    // Both kinds -----------------------------------------------------------------

    virtual void SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType) = 0;
    virtual void SetDefaultDisplay() = 0;
    virtual void SetRecordIcon(int status) = 0;
    virtual void SetReceiveIcon(int rcvIcon) = 0;
    virtual void SetUnitDisp(const QString &unitType) = 0;
    virtual void SetCommHist(const QString &histry) = 0;
    virtual void SetDeviceName(std::int32_t panelColor, std::int32_t fontColor, const QString &iconName,
                               const QString &number, const QString &deviceName) = 0;
    virtual void SetTMeasureValueColor(std::int32_t FontColor, std::int32_t BGColor,
                                       std::int32_t NgFontColor) = 0;
    virtual void EnableToleranceBar(bool enable) = 0;
    virtual void SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue) = 0;
    virtual void SetToleranceBarColor(std::int32_t OKColor, std::int32_t NGColor) = 0;
    virtual void UpdateCommandList(int deviceId, const TProductInfo &productInfo) = 0;
    // Stores event as the strip's callback of that button.
    virtual void SetCmdButtonEvent(TCommandButton button, TFunc_ExecuteCommadButton event) = 0;
};

// The window of a one-axis device.
class TOutSideFrmOneAxisView : public TOutSideFrmView {
public:
    virtual void SetReference(const QString &refStr) = 0;
    virtual void SetModeDisp(int mode) = 0;
    virtual void SetCoefficientDisp(const QString &coffStr) = 0;
    virtual void SetBatteryIcon(const QString &batt) = 0;
    virtual void SetHoldDisp(bool onoff) = 0;
    virtual void SetDirectionDisp(int direct) = 0;
    virtual void UpdateToleranceBar(const QString &value) = 0;
};

// The window of a two-axis device.
class TOutSideFrmTwoAxisView : public TOutSideFrmView {
public:
    virtual void UpdateToleranceBar(const QString &valueX, const QString &valueY) = 0;
};

} // namespace davro
