#include "display/ValueImage.h"

#include "display/DisplayFonts.h"
#include "display/ValueFrameStyle.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace davro {

namespace {

constexpr double kLoweredHeightFactor = 0.35;
constexpr int kLoweredOffsetX = -1;
constexpr int kLoweredOffsetY = 48;

QFont FaceAt(const QString &face, int pixelSize)
{
    QFont font(face);
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}

// The seven-segment face has a digit-wide blank "!" in place of " ".
QString WithSegmentBlanks(const QString &text, const QString &face)
{
    if (face != TDisplayFonts::SegmentFace)
        return text;
    QString painted = text;
    return painted.replace(u' ', u'!');
}

bool SameFont(const TValueDrawing &a, const TValueDrawing &b)
{
    const bool sizedByText = a.Placement == TValuePlacement::Lowered;
    return a.Face == b.Face && a.FitText == b.FitText && a.Placement == b.Placement && a.Canvas == b.Canvas
           && (!sizedByText || a.Text == b.Text);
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
    if (!SameFont(drawing, m_drawing)) {
        m_pixelSize = PixelSizeFor(drawing);
        m_font = FaceAt(drawing.Face, m_pixelSize);
    }
    m_drawing = drawing;
    update();
}

int TValueImage::PixelSizeFor(const TValueDrawing &drawing)
{
    if (drawing.Canvas.isEmpty())
        return 0;
    if (drawing.Placement == TValuePlacement::Lowered) {
        // The rectangle ends one pixel short of the canvas's right edge.
        const int height = static_cast<int>(drawing.Canvas.height() * kLoweredHeightFactor);
        return FittingPixelSize(drawing.Face, WithSegmentBlanks(drawing.Text, drawing.Face), height,
                                drawing.Canvas.width() + kLoweredOffsetX);
    }
    return FittingPixelSize(drawing.Face, WithSegmentBlanks(drawing.FitText, drawing.Face),
                            drawing.Canvas.height(), drawing.Canvas.width());
}

QFont TValueImage::FontFor(const TValueDrawing &drawing)
{
    return FaceAt(drawing.Face, PixelSizeFor(drawing));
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
