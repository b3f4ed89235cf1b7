#pragma once

// The floating window of a one-axis device: the one-axis value display and
// tolerance bar between the header and the command strip. The status
// operations reach the display only while the settings show its status
// rows (its top and bottom rows).

#include "display/OutSideFrmBase.h"

#include <QColor>
#include <QString>

namespace davro {

class TMeasureValueFrme;
class TToleranceFrme;

class TOutSideFrm : public TOutSideFrmBase {
    Q_OBJECT

public:
    explicit TOutSideFrm(int deviceID);
    ~TOutSideFrm() override;

    // Only a one-axis reading: its unit, then its value.
    void SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType) override;
    void SetDefaultDisplay() override;
    void SetUnitDisp(const QString &unitType) override;
    void SetCommHist(const QString &histry) override;
    void SetTMeasureValueColor(const QColor &FontColor, const QColor &BGColor,
                               const QColor &NgFontColor) override;
    void SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue) override;
    void SetToleranceBarColor(const QColor &OKColor, const QColor &NGColor) override;
    void UpdateToleranceBar(const QString &value);

    // Status operations, shown while the status rows are.
    void SetReference(const QString &refStr);
    void SetModeDisp(int mode);
    void SetCoefficientDisp(const QString &coffStr);
    void SetBatteryIcon(const QString &batt);
    void SetHoldDisp(bool onoff);
    void SetDirectionDisp(int direct);

    const TMeasureValueFrme &ValueDisplay() const { return *m_display; }
    const TToleranceFrme &ToleranceBar() const { return *m_bar; }

protected:
    void ShowStatusRows(bool shown) override;
    void ShowRecordIcon(int status) override;
    void ShowReceiveIcon(int rcvIcon) override;

private:
    TMeasureValueFrme *m_display;
    TToleranceFrme *m_bar;
};

} // namespace davro
