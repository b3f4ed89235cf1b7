/*
 * Turns a value text and its resolution code into a drawing request for the image that fills the
 * frame. FontPaint is the one path to the screen: it keeps its arguments, has the text formatted
 * and picks face and colour. The canvas size it passes on is read by Initialize, which also runs
 * on each Resized signal and has to run before a paint has an area. SetColor and SetTolerance only
 * prepare what the next paint uses.
 */
#include "display/MeasureValueCenterFrme.h"

#include "display/DisplayFonts.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "display/ValueImage.h"
#include "window/ValueFormat.h"

#include <QVBoxLayout>

namespace davro {

TMeasureValueCenterFrme::TMeasureValueCenterFrme(QWidget *parent)
    : QFrame(parent), m_measureValueImage(new TValueImage(this)), Font_Color(LimeColor()),
      BG_Color(Qt::black), Ng_Font_Color(Qt::red)
{
    setObjectName(QStringLiteral("TMeasureValueCenterFrme"));
    SetBackgroundColor(*this, BG_Color);
    m_measureValueImage->setObjectName(QStringLiteral("MeasureValueImage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_measureValueImage);
    connect(m_measureValueImage, &TValueImage::Resized, this, &TMeasureValueCenterFrme::FrameResize);
}

void TMeasureValueCenterFrme::Initialize()
{
    CanvasWidth = m_measureValueImage->width();
    CanvasHeight = m_measureValueImage->height();
}

void TMeasureValueCenterFrme::FontPaint(const QString &svalue, int resoType)
{
    // The raw text is kept, not the formatted one, so a repaint after a resize starts from the
    // same input.
    mesValue = svalue;
    ResoType = resoType;
    const TValueText shown = TOneAxisValueFormat::DisplayText(svalue, resoType);
    TValueDrawing drawing;
    drawing.Text = shown.Text;
    drawing.Face = shown.Face == TValueFace::Segment ? TDisplayFonts::SegmentFace : TDisplayFonts::GothicFace;
    // Judged on the received text, not on shown.Text; a caller that passes the same text to
    // GetFontColor gets the same colour for the unit.
    drawing.TextColor = GetFontColor(svalue);
    drawing.Background = BG_Color;
    drawing.Placement = TValuePlacement::Lowered;
    drawing.Canvas = QSize(CanvasWidth, CanvasHeight);
    m_measureValueImage->SetDrawing(drawing);
}

QColor TMeasureValueCenterFrme::GetFontColor(const QString &sValue) const
{
    return TToleranceJudge::IsNg(m_tolerance, sValue) ? Ng_Font_Color : Font_Color;
}

void TMeasureValueCenterFrme::SetColor(const QColor &fontColor, const QColor &bgColor,
                                       const QColor &ngFontColor)
{
    SetBackgroundColor(*this, bgColor);
    Font_Color = fontColor;
    BG_Color = bgColor;
    Ng_Font_Color = ngFontColor;
}

void TMeasureValueCenterFrme::SetTolerance(const TTolerance &tolerance)
{
    m_tolerance = tolerance;
}

QSize TMeasureValueCenterFrme::sizeHint() const
{
    return {455, 285};
}

void TMeasureValueCenterFrme::FrameResize()
{
    // The size must be renewed first, since FontPaint reads it. Before any value has arrived this
    // paints "----" at code 4.
    Initialize();
    FontPaint(mesValue, ResoType);
}

} // namespace davro
