#pragma once

// The floating window of a one-axis device: the one-axis value display and
// tolerance bar between the header and the command strip. The status
// operations reach the display only while the settings show its status
// rows (its top and bottom rows).

#include "display/MeasureValueFrme.h"
#include "display/OutSideFrmBase.h"
#include "display/ToleranceFrme.h"

#include <QString>

namespace davro {

class TOutSideFrm : public TOutSideFrmOf<TMeasureValueFrme, TToleranceFrme> {
    Q_OBJECT

public:
    explicit TOutSideFrm(int deviceID);

    // Only a one-axis reading: its value, and its unit unless the value is an
    // error text.
    void SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType) override;
    void UpdateToleranceBar(const QString &value);

    // Status operations, shown while the status rows are.
    void SetReference(const QString &refStr);
    void SetModeDisp(int mode);
    void SetCoefficientDisp(const QString &coffStr);
    void SetBatteryIcon(const QString &batt);
    void SetHoldDisp(bool onoff);
    void SetDirectionDisp(int direct);

protected:
    void ShowStatusRows(bool shown) override;
};

} // namespace davro
