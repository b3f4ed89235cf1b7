#pragma once

// The analogue tolerance bar of a one-axis display: two gauges meeting at the
// nominal, the negative one growing to the left and the positive one to the
// right, dotted limit lines at 80 % of each half and the lower limit, nominal
// and upper limit printed beneath. It paints the gauge model and nothing
// else; the model decides ranges, positions and the verdict.

#include "display/GaugeBar.h"
#include "window/ToleranceGauge.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

namespace davro {

class TToleranceFrme : public QWidget {
    Q_OBJECT

public:
    explicit TToleranceFrme(QWidget *parent = nullptr);

    // Prints the limits, shows or hides the limit lines and sets the gauge
    // ranges; both gauges are emptied. Limits are deviations from the nominal.
    void SetToleranceBar(double baseValue, double heighValue, double lowValue);

    // Moves the gauges to a value written with "." and fills them in the
    // colour of its verdict. A text that is no number leaves the bar as it is.
    void UpdateToleranceBar(const QString &measureValue);

    // The colours inside and outside the limits, used from the next value on.
    void SetColor(const QColor &okColor, const QColor &ngColor);

    // The bars of the list display's rows draw no limit lines.
    void SetParentListDisplay(bool parentListDisplay);
    bool IsParentListDisplay() const { return isParentListDisplay; }

    const TToleranceGauge &Gauge() const { return m_gauge; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Relayout();

    TToleranceGauge m_gauge;
    TGaugeAxis m_axis;
    TLimitLabels m_labels;
    QColor FOKColor;
    QColor FNGColor;
    bool isParentListDisplay = false;
};

} // namespace davro
