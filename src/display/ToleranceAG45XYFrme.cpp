/*
 * Connects one gauge model to the widgets that draw it. Values and limits go into m_gauge first;
 * limits, gauge states and the verdict are then read back and handed to the two axes and the
 * labels, so a Show call made before the model changes would draw the old state. Relayout works
 * out the geometry on its own, after a resize and after new limits.
 */
#include "display/ToleranceAG45XYFrme.h"

#include "display/StoredColor.h"

#include <QResizeEvent>

namespace davro {

TToleranceAG45XYFrme::TToleranceAG45XYFrme(QWidget *parent)
    : QWidget(parent), m_xAxis(this, {QStringLiteral("NegativeXGauge"), QStringLiteral("PositiveXGauge"),
                                      QStringLiteral("LowLimitXLine"), QStringLiteral("HighLimitXLine")}),
      m_yAxis(this, {QStringLiteral("NegativeYGauge"), QStringLiteral("PositiveYGauge"),
                     QStringLiteral("LowLimitYLine"), QStringLiteral("HighLimitYLine")}),
      m_labels(this), FOKColor(LimeColor()), FNGColor(Qt::red)
{
    AddHiddenSidePanels(this);
    ShowLimits();
    m_xAxis.ShowGauges(m_gauge.XGauges());
    m_yAxis.ShowGauges(m_gauge.YGauges());
}

void TToleranceAG45XYFrme::SetToleranceBar(double baseValue, double heighValue, double lowValue)
{
    m_gauge.SetToleranceBar(baseValue, heighValue, lowValue);
    ShowLimits();
    m_xAxis.ShowGauges(m_gauge.XGauges());
    m_yAxis.ShowGauges(m_gauge.YGauges());
    Relayout();
}

void TToleranceAG45XYFrme::UpdateToleranceBar(const QString &measureXValue, const QString &measureYValue)
{
    if (!m_gauge.UpdateToleranceBar(measureXValue, measureYValue))
        return;
    // One verdict colours both axes, and whatever is not Ok gets FNGColor.
    const QColor color = m_gauge.Verdict() == TGaugeVerdict::Ok ? FOKColor : FNGColor;
    m_xAxis.ShowGauges(m_gauge.XGauges());
    m_yAxis.ShowGauges(m_gauge.YGauges());
    m_xAxis.SetFillColor(color);
    m_yAxis.SetFillColor(color);
}

void TToleranceAG45XYFrme::SetColor(const QColor &okColor, const QColor &ngColor)
{
    FOKColor = okColor;
    FNGColor = ngColor;
}

void TToleranceAG45XYFrme::SetParentListDisplay(bool parentListDisplay)
{
    isParentListDisplay = parentListDisplay;
    // The axes receive the flag only as an argument, so the limits are shown again for it to take
    // effect.
    ShowLimits();
}

QSize TToleranceAG45XYFrme::sizeHint() const
{
    return QSize(480, 74);
}

void TToleranceAG45XYFrme::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TToleranceAG45XYFrme::ShowLimits()
{
    m_labels.Show(m_gauge.Limits());
    m_xAxis.ShowLimits(m_gauge.Limits(), !isParentListDisplay);
    m_yAxis.ShowLimits(m_gauge.Limits(), !isParentListDisplay);
}

// All divisions round down. At 480 by 74 the negative gauges span 12 to 240 and the positive ones
// 240 to 468. Each is 24 high, X from 4 and Y from 31, which leaves 3 pixels between them, and the
// labels get 59.
void TToleranceAG45XYFrme::Relayout()
{
    const int w = width();
    const int h = height();
    const int negativeLeft = w / 40;
    // Subtracting from w / 2 makes the halves meet there exactly, whatever the rounding.
    const int negativeWidth = w / 2 - negativeLeft;
    const int positiveWidth = w / 2 - w / 40;
    const int gaugeHeight = h / 3;
    const int xTop = h / 15;
    const int yTop = h / 10 + gaugeHeight;
    m_xAxis.Place(QRect(negativeLeft, xTop, negativeWidth, gaugeHeight),
                  QRect(w / 2, xTop, positiveWidth, gaugeHeight));
    m_yAxis.Place(QRect(negativeLeft, yTop, negativeWidth, gaugeHeight),
                  QRect(w / 2, yTop, positiveWidth, gaugeHeight));
    m_labels.Place(negativeLeft, w / 2, w / 2 + positiveWidth, h / 15 + yTop + gaugeHeight);
}

} // namespace davro
