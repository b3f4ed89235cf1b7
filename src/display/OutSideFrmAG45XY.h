#pragma once

// The floating window of a two-axis device: the two-axis value display and
// tolerance bar between the header and the command strip. A reading with
// either axis over range is shown as "RangeOver" on both axes without a
// unit. The status rows are the display's history line.

#include "display/OutSideFrmBase.h"

#include <QColor>
#include <QString>

namespace davro {

class TMeasureAG45XYValueFrme;
class TToleranceAG45XYFrme;

class TOutSideFrmAG45XY : public TOutSideFrmBase {
    Q_OBJECT

public:
    explicit TOutSideFrmAG45XY(int deviceID);
    ~TOutSideFrmAG45XY() override;

    // Only a two-axis reading, over range substituted: its unit, then its axes.
    void SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType) override;
    void SetDefaultDisplay() override;
    void SetUnitDisp(const QString &unitType) override;
    void SetCommHist(const QString &histry) override;
    void SetTMeasureValueColor(const QColor &FontColor, const QColor &BGColor,
                               const QColor &NgFontColor) override;
    void SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue) override;
    void SetToleranceBarColor(const QColor &OKColor, const QColor &NGColor) override;
    void UpdateToleranceBar(const QString &valueX, const QString &valueY);

    const TMeasureAG45XYValueFrme &ValueDisplay() const { return *m_display; }
    const TToleranceAG45XYFrme &ToleranceBar() const { return *m_bar; }

protected:
    void ShowStatusRows(bool shown) override;
    void ShowRecordIcon(int status) override;
    void ShowReceiveIcon(int rcvIcon) override;

private:
    TMeasureAG45XYValueFrme *m_display;
    TToleranceAG45XYFrme *m_bar;
};

} // namespace davro
