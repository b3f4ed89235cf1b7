/*
 * Paints tolerance bars from two gauge halves that meet at the nominal, with a limit line over
 * each and three limit texts. TGaugeAxis passes geometry, limits, progress and colours to its four
 * widgets, whose setters request a repaint only when a value really changes. FilledRect does the
 * arithmetic for the fill, and paintEvent uses its result. The widgets are children of the frame
 * passed in, so Qt deletes them with it, and the classes here hold plain pointers.
 */
#include "display/GaugeBar.h"

#include "display/StoredColor.h"

#include <QLabel>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace davro {

namespace {

const QColor kEmptyColor = QColor(Qt::white);
const QColor kOutlineColor = QColor(128, 128, 128);
constexpr int kSidePanelWidth = 71;

} // namespace

TGaugeBar::TGaugeBar(TGaugeGrowth growth, QWidget *parent)
    : QWidget(parent), m_growth(growth), m_fillColor(LimeColor()), m_emptyColor(kEmptyColor)
{
    // Tells Qt not to erase the background before painting. In return paintEvent has to cover the
    // whole widget, which its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor TGaugeBar::OutlineColor()
{
    return kOutlineColor;
}

void TGaugeBar::SetHalf(const TGaugeHalf &half)
{
    if (half == m_half)
        return;
    m_half = half;
    update();
}

void TGaugeBar::SetFillColor(const QColor &color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    update();
}

void TGaugeBar::SetEmptyColor(const QColor &color)
{
    if (color == m_emptyColor)
        return;
    m_emptyColor = color;
    update();
}

QRect TGaugeBar::FilledRect(const TGaugeHalf &half, TGaugeGrowth growth, const QSize &size)
{
    // Widened before subtracting, so that limits far apart do not overflow. A range that is empty
    // or reversed gives a null rectangle, which also keeps the division below away from zero.
    const qint64 span = qint64(half.Maximum) - half.Minimum;
    if (span <= 0 || size.isEmpty())
        return {};
    // Steps are counted from the end where the fill starts. For FromRight the fill grows as
    // Progress falls: in a range of 0 to 100, Progress 25 gives 75 steps.
    const qint64 steps = growth == TGaugeGrowth::FromLeft ? qint64(half.Progress) - half.Minimum
                                                          : qint64(half.Maximum) - half.Progress;
    // Clamping turns progress outside the range into an empty or a full gauge. The product is
    // taken in 64 bits and the division drops the fraction: 75 of 100 steps in 160 pixels are 120,
    // which FromRight places at left 40.
    const int width = static_cast<int>(size.width() * std::clamp<qint64>(steps, 0, span) / span);
    const int left = growth == TGaugeGrowth::FromLeft ? 0 : size.width() - width;
    return QRect(left, 0, width, size.height());
}

QSize TGaugeBar::sizeHint() const
{
    return QSize(160, 20);
}

void TGaugeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_emptyColor);
    painter.fillRect(FilledRect(m_half, m_growth, size()), m_fillColor);
    // Over the fill's ends, so the fill keeps its geometry.
    painter.setPen(QPen(kOutlineColor, 0));
    painter.setBrush(Qt::NoBrush);
    // QRect outlines are drawn one pixel beyond the right and bottom edge with a one-pixel pen, so
    // the rectangle is made smaller by one to keep them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TLimitLine::TLimitLine(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through the line to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLimitLine::SetDrawn(bool drawn)
{
    if (drawn == m_drawn)
        return;
    m_drawn = drawn;
    update();
}

QSize TLimitLine::sizeHint() const
{
    return QSize(1, 20);
}

void TLimitLine::paintEvent(QPaintEvent *)
{
    if (!m_drawn)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(0, 0, 0, height() - 1);
}

TGaugeAxis::TGaugeAxis(QWidget *frame, const TNames &names)
    : m_negative(new TGaugeBar(TGaugeGrowth::FromRight, frame)),
      m_positive(new TGaugeBar(TGaugeGrowth::FromLeft, frame)), m_lowLine(new TLimitLine(frame)),
      m_highLine(new TLimitLine(frame))
{
    m_negative->setObjectName(names.Negative);
    m_positive->setObjectName(names.Positive);
    m_lowLine->setObjectName(names.LowLine);
    m_highLine->setObjectName(names.HighLine);
    // The lines overlap the gauges as siblings, so they must be on top in the stacking order or
    // the gauges would paint over them.
    m_lowLine->raise();
    m_highLine->raise();
}

void TGaugeAxis::Place(const QRect &negative, const QRect &positive)
{
    m_negative->setGeometry(negative);
    m_positive->setGeometry(positive);
    // The line's position comes from the gauge's left edge and width, in the frame's coordinates,
    // so the lines are placed again with each move of the gauges.
    m_lowLine->setGeometry(TGaugeScale::LowLimitLineLeft(negative.left(), negative.width()), negative.top(),
                           1, negative.height());
    m_highLine->setGeometry(TGaugeScale::HighLimitLineLeft(positive.left(), positive.width()), positive.top(),
                            1, positive.height());
}

void TGaugeAxis::ShowLimits(const TGaugeLimits &limits, bool drawLines)
{
    // Two separate switches: visibility follows the limits for each line, while drawLines leaves a
    // visible line in place but unpainted.
    m_lowLine->setVisible(limits.ShowLowLine);
    m_highLine->setVisible(limits.ShowHighLine);
    m_lowLine->SetDrawn(drawLines);
    m_highLine->SetDrawn(drawLines);
}

void TGaugeAxis::ShowGauges(const TGaugePair &gauges)
{
    m_negative->SetHalf(gauges.Negative);
    m_positive->SetHalf(gauges.Positive);
}

void TGaugeAxis::SetFillColor(const QColor &color)
{
    m_negative->SetFillColor(color);
    m_positive->SetFillColor(color);
}

TLimitLabels::TLimitLabels(QWidget *frame)
    : m_low(new QLabel(frame)), m_preset(new QLabel(frame)), m_high(new QLabel(frame))
{
    m_low->setObjectName(QStringLiteral("LowLimitValue"));
    m_preset->setObjectName(QStringLiteral("PresetValue"));
    m_high->setObjectName(QStringLiteral("HighLimitValue"));
    for (QLabel *label : {m_low, m_preset, m_high})
        label->setTextFormat(Qt::PlainText);
}

void TLimitLabels::Show(const TGaugeLimits &limits)
{
    m_low->setText(limits.LowText);
    m_preset->setText(limits.PresetText);
    m_high->setText(limits.HighText);
    // Place reads these widths to centre and right-align the texts, so it has to run after Show,
    // and again when a text has changed its width.
    for (QLabel *label : {m_low, m_preset, m_high})
        label->adjustSize();
}

void TLimitLabels::Place(int negativeLeft, int centre, int positiveRight, int top)
{
    m_low->move(negativeLeft, top);
    // A text 41 pixels wide around centre 200 starts at 180, since the half width is rounded down
    // to 20.
    m_preset->move(centre - m_preset->width() / 2, top);
    m_high->move(positiveRight - m_high->width(), top);
}

void AddHiddenSidePanels(QWidget *frame)
{
    for (const QString &name : {QStringLiteral("LeftPanel"), QStringLiteral("RightPanel")}) {
        auto *panel = new QWidget(frame);
        panel->setObjectName(name);
        // Only the width is fixed here; the height stays what the new widget has.
        panel->resize(kSidePanelWidth, panel->height());
        panel->hide();
    }
}

} // namespace davro
