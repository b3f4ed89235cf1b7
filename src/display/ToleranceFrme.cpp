/*
 * Passes limits and measured values to the gauge model and draws what the model then reports. Each
 * setter changes the model or flag before the Show calls that read it. Placing is separate from
 * showing: the constructor only shows, and Relayout places the parts once a resize or new limits
 * arrive.
 */
#include "display/ToleranceFrme.h"

#include "display/StoredColor.h"

#include <QResizeEvent>

namespace davro {

TToleranceFrme::TToleranceFrme(QWidget *parent)
    : QWidget(parent), m_axis(this, {QStringLiteral("NegativeGauge"), QStringLiteral("PositiveGauge"),
                                     QStringLiteral("LowLimitLine"), QStringLiteral("HeighLimitLine")}),
      m_labels(this), FOKColor(LimeColor()), FNGColor(Qt::red)
{
    AddHiddenSidePanels(this);
    m_labels.Show(m_gauge.Limits());
    m_axis.ShowLimits(m_gauge.Limits(), !isParentListDisplay);
    m_axis.ShowGauges(m_gauge.Gauges());
}

void TToleranceFrme::SetToleranceBar(double baseValue, double heighValue, double lowValue)
{
    m_gauge.SetToleranceBar(baseValue, heighValue, lowValue);
    m_labels.Show(m_gauge.Limits());
    m_axis.ShowLimits(m_gauge.Limits(), !isParentListDisplay);
    m_axis.ShowGauges(m_gauge.Gauges());
    Relayout();
}

void TToleranceFrme::UpdateToleranceBar(const QString &measureValue)
{
    if (!m_gauge.UpdateToleranceBar(measureValue))
        return;
    m_axis.ShowGauges(m_gauge.Gauges());
    // The verdict is valid for the text just accepted, since a rejected one has already returned
    // above.
    m_axis.SetFillColor(m_gauge.Verdict() == TGaugeVerdict::Ok ? FOKColor : FNGColor);
}

void TToleranceFrme::SetColor(const QColor &okColor, const QColor &ngColor)
{
    FOKColor = okColor;
    FNGColor = ngColor;
}

void TToleranceFrme::SetParentListDisplay(bool parentListDisplay)
{
    isParentListDisplay = parentListDisplay;
    // The axis does not read the flag itself, so the limits are shown again with the new value.
    m_axis.ShowLimits(m_gauge.Limits(), !isParentListDisplay);
}

QSize TToleranceFrme::sizeHint() const
{
    return QSize(480, 74);
}

void TToleranceFrme::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

// At 480 by 74 the gauges start at 4 and are 14 + 37 = 51 high; the labels get 7 + 51 = 58.
void TToleranceFrme::Relayout()
{
    const int w = width();
    const int h = height();
    const int top = h / 15;
    const int gaugeHeight = h / 5 + h / 2;
    const int negativeLeft = w / 40;
    const QRect negative(negativeLeft, top, w / 2 - negativeLeft, gaugeHeight);
    const QRect positive(w / 2, top, w / 2 - w / 40, gaugeHeight);
    m_axis.Place(negative, positive);
    // left() + width() gives 468 at that size, the edge itself; QRect::right() would give 467, one
    // pixel less.
    m_labels.Place(negative.left(), w / 2, positive.left() + positive.width(), h / 10 + gaugeHeight);
}

} // namespace davro
