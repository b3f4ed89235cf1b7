#pragma once

// The tolerance bar of a two-axis display: one gauge pair for X above one for
// Y under one set of limits, each pair moving relative to the nominal, all
// four gauges in one colour: OK only when both axes lie within the limits.

#include "display/GaugeBar.h"
#include "window/ToleranceGauge.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

namespace davro {

class TToleranceAG45XYFrme : public QWidget {
    Q_OBJECT

public:
    explicit TToleranceAG45XYFrme(QWidget *parent = nullptr);

    // Prints the limits, shows or hides the four limit lines and sets the
    // ranges of both pairs; all gauges are emptied.
    void SetToleranceBar(double baseValue, double heighValue, double lowValue);

    // Moves the X pair and the Y pair to values written with "." and fills
    // all four in the colour of the common verdict. When either text is no
    // number the bar stays as it is.
    void UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue);

    // The colours inside and outside the limits, used from the next values on.
    void SetColor(const QColor &okColor, const QColor &ngColor);

    // The bars of the list display's rows draw no limit lines.
    void SetParentListDisplay(bool parentListDisplay);
    bool IsParentListDisplay() const { return isParentListDisplay; }

    const TToleranceXYGauge &Gauge() const { return m_gauge; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowLimits();
    void Relayout();

    TToleranceXYGauge m_gauge;
    TGaugeAxis m_xAxis;
    TGaugeAxis m_yAxis;
    TLimitLabels m_labels;
    QColor FOKColor;
    QColor FNGColor;
    bool isParentListDisplay = false;
};

} // namespace davro
