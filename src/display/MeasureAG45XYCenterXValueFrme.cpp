/*
 * Draws one axis value as four parts in a line: caption, sign, digits and unit. Sign and digits
 * are separate images, yet both are coloured by judging the complete signed value. PlusMinusPaint
 * stores the sign and FontPaint the digits with their format, so a new value needs the sign
 * painted first. When an image reports a new size, its slot records that size and paints again
 * from the stored values. Colours and tolerance are stored by their setters and reach the images
 * with the next paint.
 */
#include "display/MeasureAG45XYCenterXValueFrme.h"

#include "display/DisplayFonts.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "display/ValueImage.h"
#include "window/ValueFormat.h"
#include "window/ValueIndicatorTexts.h"

#include <QHBoxLayout>

namespace davro {

namespace {

// The three fixed widths add up to 325, so at the hinted width of 541 the digits get 216.
constexpr int kCoordinateWidth = 73;
constexpr int kSignWidth = 105;
constexpr int kUnitWidth = 147;
constexpr int kCoordinateDesignPixelSize = 27;
constexpr int kCoordinatePixelSize = 40; // 30 points at 96 dpi
constexpr int kUnitPixelSize = 37;

// Handed over as the text to fit in the sign's drawing, in place of the sign itself.
const QString kSignFitText = QStringLiteral("00.000");

// The value judged: the digits with their "-" sign put back.
QString SignedValue(const QString &sign, const QString &digits)
{
    // Sign "-" with digits "1.5" gives "-1.5"; any other sign, including an empty one, gives
    // "1.5".
    return sign == QStringLiteral("-") ? sign + digits : digits;
}

} // namespace

TMeasureAG45XYCenterXValueFrme::TMeasureAG45XYCenterXValueFrme(QWidget *parent)
    : QFrame(parent),
      m_coordinateLabel(AddFrameLabel(this, QStringLiteral("CoordinateLabel"),
                                      FaceFont(TDisplayFonts::UiFace, kCoordinateDesignPixelSize),
                                      Qt::AlignRight | Qt::AlignVCenter, LimeColor())),
      m_plusMinusImage(new TValueImage(this)), m_valueImage(new TValueImage(this)),
      m_valueUnit(AddFrameLabel(this, QStringLiteral("ValueUnit"),
                                FaceFont(TDisplayFonts::UiFace, kUnitPixelSize, true),
                                Qt::AlignLeft | Qt::AlignVCenter, LimeColor())),
      Font_Color(LimeColor()), BG_Color(Qt::black), Ng_Font_Color(Qt::red)
{
    setObjectName(QStringLiteral("TMeasureAG45XYCenterXValueFrme"));
    m_coordinateLabel->setFixedWidth(kCoordinateWidth);
    m_coordinateLabel->setText(QStringLiteral("X："));
    m_plusMinusImage->setObjectName(QStringLiteral("AG45XYPlusMinusImage"));
    m_plusMinusImage->setFixedWidth(kSignWidth);
    m_valueImage->setObjectName(QStringLiteral("AG45XYValueImage"));
    m_valueUnit->setFixedWidth(kUnitWidth);
    m_coordinateLabel->setMinimumHeight(0);
    m_valueUnit->setMinimumHeight(0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_coordinateLabel);
    layout->addWidget(m_plusMinusImage);
    // The digits have the only stretch factor, so they absorb every change in the row's width.
    layout->addWidget(m_valueImage, 1);
    layout->addWidget(m_valueUnit);

    // Each image has its own slot, so a resize redraws just the part whose canvas changed.
    connect(m_valueImage, &TValueImage::Resized, this, &TMeasureAG45XYCenterXValueFrme::DigitsResize);
    connect(m_plusMinusImage, &TValueImage::Resized, this, &TMeasureAG45XYCenterXValueFrme::SignResize);
}

// Takes over the images' present sizes as canvas sizes without painting; the next paint uses them.
// It also raises the caption from its initial 27 pixels to 40.
void TMeasureAG45XYCenterXValueFrme::Initialize()
{
    CanvasWidth = m_valueImage->width();
    CanvasHeight = m_valueImage->height();
    SignCanvasWidth = m_plusMinusImage->width();
    SignCanvasHeight = m_plusMinusImage->height();
    m_coordinateLabel->setFont(FaceFont(TDisplayFonts::UiFace, kCoordinatePixelSize));
}

void TMeasureAG45XYCenterXValueFrme::PlusMinusPaint(const QString &sign, const QString &svalue)
{
    // Kept for SignResize and for the judgement in FontPaint. The digits passed here serve the
    // colour alone and are not stored.
    SignValue = sign;
    TValueDrawing drawing;
    drawing.Text = sign;
    drawing.Face = TDisplayFonts::UiFace;
    drawing.TextColor = GetFontColor(SignedValue(sign, svalue));
    drawing.Background = BG_Color;
    drawing.Placement = TValuePlacement::FittedCentre;
    drawing.FitText = kSignFitText;
    drawing.Canvas = QSize(SignCanvasWidth, SignCanvasHeight);
    m_plusMinusImage->SetDrawing(drawing);
}

void TMeasureAG45XYCenterXValueFrme::FontPaint(const QString &svalue, int resoType, const QString &unitsType)
{
    // Kept so that DigitsResize can repeat the call. It passes these same members as arguments,
    // which makes the assignments self-assignments; QString allows that.
    mesValue = svalue;
    ResoType = resoType;
    UnitsType = unitsType;
    const TValueText shown = TTwoAxisValueFormat::DisplayText(svalue, resoType, unitsType);
    // The digits carry no minus, so judging them alone would treat -1.5 as 1.5. The sign comes
    // from the latest PlusMinusPaint.
    const QColor color = GetFontColor(SignedValue(SignValue, svalue));
    TValueDrawing drawing;
    drawing.Text = shown.Text;
    drawing.Face = shown.Face == TValueFace::Segment ? TDisplayFonts::SegmentFace : TDisplayFonts::UiFace;
    drawing.TextColor = color;
    drawing.Background = BG_Color;
    drawing.Placement = TValuePlacement::FittedRight;
    // The fit text is derived from the raw digits, not from the text that DisplayText returned.
    drawing.FitText = TValueIndicatorTexts::AxisFitText(svalue);
    drawing.Canvas = QSize(CanvasWidth, CanvasHeight);
    m_valueImage->SetDrawing(drawing);
    // Caption and unit follow the judgement too, so the whole row changes colour together.
    SetTextColor(*m_coordinateLabel, color);
    SetTextColor(*m_valueUnit, color);
}

QColor TMeasureAG45XYCenterXValueFrme::GetFontColor(const QString &signedValue) const
{
    return TToleranceJudge::IsAxisNg(m_tolerance, signedValue) ? Ng_Font_Color : Font_Color;
}

void TMeasureAG45XYCenterXValueFrme::SetAxisCaption(const QString &caption)
{
    m_coordinateLabel->setText(caption);
}

void TMeasureAG45XYCenterXValueFrme::SetUnitDisp(const QString &unitType)
{
    m_valueUnit->setText(TValueIndicatorTexts::UnitText(unitType));
    // The comparison is exact and case-sensitive: "DEG" puts the unit at the top, any other text
    // centres it vertically.
    const Qt::Alignment vertical = unitType == QStringLiteral("DEG") ? Qt::AlignTop : Qt::AlignVCenter;
    m_valueUnit->setAlignment(Qt::AlignLeft | vertical);
}

void TMeasureAG45XYCenterXValueFrme::SetColor(const QColor &fontColor, const QColor &bgColor,
                                              const QColor &ngFontColor)
{
    // Background, caption and unit change at once. The sign and digit images keep the colours of
    // their last drawing until they are painted again, and that next FontPaint also judges the
    // caption and unit colour anew.
    SetBackgroundColor(*this, bgColor);
    SetTextColor(*m_coordinateLabel, fontColor);
    SetTextColor(*m_valueUnit, fontColor);
    Font_Color = fontColor;
    BG_Color = bgColor;
    Ng_Font_Color = ngFontColor;
}

void TMeasureAG45XYCenterXValueFrme::SetTolerance(const TTolerance &tolerance)
{
    m_tolerance = tolerance;
}

QSize TMeasureAG45XYCenterXValueFrme::sizeHint() const
{
    return {541, 176};
}

void TMeasureAG45XYCenterXValueFrme::DigitsResize()
{
    // The new size must be stored before FontPaint runs, as it builds the drawing's canvas from
    // these members.
    CanvasWidth = m_valueImage->width();
    CanvasHeight = m_valueImage->height();
    FontPaint(mesValue, ResoType, UnitsType);
}

void TMeasureAG45XYCenterXValueFrme::SignResize()
{
    SignCanvasWidth = m_plusMinusImage->width();
    SignCanvasHeight = m_plusMinusImage->height();
    // Uses the digits of the last FontPaint, so the sign keeps a colour judged on the full value.
    PlusMinusPaint(SignValue, mesValue);
}

} // namespace davro
