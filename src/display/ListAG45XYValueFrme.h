#pragma once

// The list display's row of a two-axis device: its X value above its Y
// value, both in one font height, aligned on their signs; no record counts.

#include "display/ListRowFrme.h"

#include <QString>

namespace davro {

class TCommandStrip;
class TDeviceInfo;
class TFittedLabel;
class TToleranceAG45XYFrme;
struct TProductInfo;

class TListAG45XYValueFrme : public TListRowFrme {
    Q_OBJECT

public:
    TListAG45XYValueFrme(const TDeviceInfo &device, const TProductInfo &product,
                         const TCommandStrip &callbacks, int height, QWidget *parent);
    ~TListAG45XYValueFrme() override;

    // The axes as the list frame passes them (over range already
    // substituted); the unit is not shown in a row.
    void SetValue(const QString &valueX, const QString &valueY, const QString &unitsType);

    void ToleranceBarSetting(double baseValue, double heighValue, double lowValue) override;
    void ToleranceBarColorSetting(const QColor &okColor, const QColor &ngColor) override;
    void ToleranceBarUpdate(const QString &valueX, const QString &valueY);

    const TFittedLabel &XValueLabel() const { return *m_xLabel; }
    const TFittedLabel &YValueLabel() const { return *m_yLabel; }
    const TToleranceAG45XYFrme &ToleranceBar() const { return *m_bar; }

private:
    TFittedLabel *m_xLabel; // its font is fitted, Y takes the same
    TFittedLabel *m_yLabel;
    TToleranceAG45XYFrme *m_bar;
};

} // namespace davro
