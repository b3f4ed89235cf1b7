#pragma once

// What the main window's logic drives in the two-axis value display
// (TMeasureAG45XYValueFrme): the operations of the same names, one to one.

#include "window/ViewColor.h"

#include <QString>

namespace davro {

class TTwoAxisValueView {
public:
    virtual ~TTwoAxisValueView() = default;

    virtual void SetDefaultDisplay() = 0;
    virtual void SetCenterValue(const QString &Xvalue, const QString &Yvalue, int resoType,
                                const QString &unitsType) = 0;
    virtual void SetUnitDisp(const QString &unitType) = 0;
    virtual void SetAxisDisp(const QString &AxisX, const QString &AxisY) = 0;
    virtual void SetSBattery(const QString &batval) = 0;
    virtual void SetDBattery(const QString &batval) = 0;
    virtual void SetRecordIcon(int status) = 0;
    virtual void SetReceiveIcon(int rcvIcon) = 0;
    virtual void SetCommHist(const QString &histry) = 0;
    virtual void SetColor(const TViewColor &FontColor, const TViewColor &BGColor,
                          const TViewColor &NgFontColor) = 0;
    virtual void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue) = 0;
};

} // namespace davro
