/*
 * Declares the calls that fill a one-axis value display, with no logic or state of its own. No
 * call carries a device id, so the caller has to decide whether a value belongs to the device on
 * display, as SetRecFileCnt and SetRecCnt of the presenter do by comparing with DisplayedDeviceID.
 */
#pragma once

// What the main window's logic drives in the one-axis value display
// (TMeasureValueFrme): the operations of the same names, one to one.

#include "window/ViewColor.h"

#include <QString>

namespace davro {

class TOneAxisValueView {
public:
    // Virtual, so that an implementation can be destroyed through this interface.
    virtual ~TOneAxisValueView() = default;

    virtual void SetDefaultDisplay() = 0;
    virtual void SetCenterValue(const QString &Value, int resoType, const QString &unitsType) = 0;
    virtual void SetReference(const QString &refStr) = 0;
    virtual void SetModeDisp(int mode) = 0;
    virtual void SetCoefficientDisp(const QString &coffStr) = 0;
    virtual void SetRecordIcon(int status) = 0;
    virtual void SetReceiveIcon(int rcvIcon) = 0;
    virtual void SetBatteryIcon(const QString &battIconName) = 0;
    virtual void SetHoldDisp(bool onoff) = 0;
    virtual void SetDirectionDisp(int direct) = 0;
    virtual void SetUnitDisp(const QString &unitType) = 0;
    virtual void SetCommHist(const QString &histry) = 0;
    virtual void SetRecordFileValue(int filecnt) = 0;
    virtual void SetRecordCountValue(int reccnt) = 0;
    virtual void SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                          const TViewColor &NgFontColor) = 0;
    // The order is base, upper, lower; all three are doubles, so a swap would compile unnoticed.
    virtual void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue) = 0;
};

} // namespace davro
