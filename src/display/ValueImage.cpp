#include "display/ValueImage.h"

#include "display/DisplayFonts.h"
#include "display/ValueFrameStyle.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace davro {

namespace {

constexpr double kLoweredHeightFactor = 0.35;
constexpr int kLoweredOffsetX = -1;
constexpr int kLoweredOffsetY = 48;

// The seven-segment face has a digit-wide blank "!" in place of " ".
QString WithSegmentBlanks(const QString &text, const QString &face)
{
    if (face != TDisplayFonts::SegmentFace)
        return text;
    QString painted = text;
    return painted.replace(u' ', u'!');
}

// The lowered placement's font height before a wide text lowers it.
int LoweredHeight(const QSize &canvas)
{
    return static_cast<int>(canvas.height() * kLoweredHeightFactor);
}

// The widest a lowered text may be: its rectangle ends one pixel short of
// the canvas's right edge.
int LoweredWidth(const QSize &canvas)
{
    return canvas.width() + kLoweredOffsetX;
}

bool SameFontInputs(const TValueDrawing &a, const TValueDrawing &b)
{
    return a.Face == b.Face && a.FitText == b.FitText && a.Placement == b.Placement && a.Canvas == b.Canvas;
}

} // namespace

TValueImage::TValueImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TValueImage::SetDrawing(const TValueDrawing &drawing)
{
    if (drawing == m_drawing)
        return;
    if (!KeepsFont(drawing)) {
        m_pixelSize = PixelSizeFor(drawing);
        m_font = FaceFont(drawing.Face, std::max(m_pixelSize, 1));
    }
    m_drawing = drawing;
    update();
}

// A lowered drawing is sized by its own text, so every new reading would
// be fitted afresh. While the font is at its full height, a text that fits
// it there keeps it: only a text too wide is fitted again.
bool TValueImage::KeepsFont(const TValueDrawing &drawing) const
{
    if (!SameFontInputs(drawing, m_drawing))
        return false;
    if (drawing.Placement != TValuePlacement::Lowered || drawing.Text == m_drawing.Text)
        return true;
    return m_pixelSize > 0 && m_pixelSize == LoweredHeight(drawing.Canvas)
           && QFontMetrics(m_font).horizontalAdvance(PaintedText(drawing)) <= LoweredWidth(drawing.Canvas);
}

int TValueImage::PixelSizeFor(const TValueDrawing &drawing)
{
    if (drawing.Canvas.isEmpty())
        return 0;
    if (drawing.Placement == TValuePlacement::Lowered)
        return FittingPixelSize(drawing.Face, PaintedText(drawing), LoweredHeight(drawing.Canvas),
                                LoweredWidth(drawing.Canvas));
    return FittingPixelSize(drawing.Face, WithSegmentBlanks(drawing.FitText, drawing.Face),
                            drawing.Canvas.height(), drawing.Canvas.width());
}

QFont TValueImage::FontFor(const TValueDrawing &drawing)
{
    return FaceFont(drawing.Face, std::max(PixelSizeFor(drawing), 1));
}

QString TValueImage::PaintedText(const TValueDrawing &drawing)
{
    return WithSegmentBlanks(drawing.Text, drawing.Face);
}

QSize TValueImage::sizeHint() const
{
    return {300, 120};
}

QSize TValueImage::minimumSizeHint() const
{
    return {0, 0};
}

void TValueImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_drawing.Background);
    if (m_drawing.Text.isEmpty() || m_pixelSize == 0)
        return;
    QRect area(QPoint(0, 0), m_drawing.Canvas);
    int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    switch (m_drawing.Placement) {
    case TValuePlacement::Lowered:
        area.moveTopLeft({width() / 2 - m_drawing.Canvas.width() / 2 + kLoweredOffsetX,
                          height() / 2 - m_drawing.Canvas.height() / 2 + kLoweredOffsetY});
        flags |= Qt::AlignRight;
        break;
    case TValuePlacement::FittedRight: flags |= Qt::AlignRight; break;
    case TValuePlacement::FittedCentre: flags |= Qt::AlignHCenter; break;
    }
    painter.setFont(m_font);
    painter.setPen(m_drawing.TextColor);
    painter.drawText(area, flags, PaintedText(m_drawing));
}

void TValueImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit Resized();
}

} // namespace davro
