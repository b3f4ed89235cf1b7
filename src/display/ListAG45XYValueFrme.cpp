/*
 * Builds a list row that shows two axis values above each other and a two-axis tolerance bar.
 * SetValue has the texts, faces and out-of-tolerance flags worked out by TListRowValue and hands
 * them to the labels, while the bar is fed through its own calls. The X label alone fits a font;
 * the Y label follows it.
 */
#include "display/ListAG45XYValueFrme.h"

#include "display/DisplayFonts.h"
#include "display/FittedLabel.h"
#include "display/StoredColor.h"
#include "display/ToleranceAG45XYFrme.h"
#include "display/ValueFrameStyle.h"
#include "model/DeviceInfo.h"
#include "window/ListDisplayLayout.h"
#include "window/ListRowValue.h"

#include <QLabel>
#include <QVBoxLayout>

namespace davro {

TListAG45XYValueFrme::TListAG45XYValueFrme(const TDeviceInfo &device, const TProductInfo &product,
                                           const TCommandStrip &callbacks, int height, QWidget *parent)
    : TListRowFrme(device, product, callbacks, height, parent)
{
    m_xLabel = AddValueLabel(QStringLiteral("XValueLabel"), TListDisplayLayout::kValueFitText, 0,
                             &MeasureValuePanel());
    m_yLabel = AddValueLabel(QStringLiteral("YValueLabel"), TListDisplayLayout::kValueFitText, 0,
                             &MeasureValuePanel());
    // Linked before any caption is set, so that Y never fits a font of its own and both axes stay
    // in one size.
    m_yLabel->Follow(*m_xLabel);
    m_xLabel->SetCaption(TListRowValue::kTwoAxisEmpty);
    m_yLabel->SetCaption(TListRowValue::kTwoAxisEmpty);
    auto *valueColumn = new QVBoxLayout(&MeasureValuePanel());
    valueColumn->setContentsMargins(0, 0, 0, 0);
    valueColumn->setSpacing(0);
    // Equal stretch gives both labels the same share of the height, which matters because Y takes
    // a font fitted to X's box.
    valueColumn->addWidget(m_xLabel, 1);
    valueColumn->addWidget(m_yLabel, 1);

    m_bar = new TToleranceAG45XYFrme(this);
    m_bar->setObjectName(QStringLiteral("TToleranceAG45XYFrme1"));
    m_bar->SetParentListDisplay(true);
    PlaceToleranceBar(m_bar);
    // Runs last because the bar it may have to set up must exist by then.
    ApplyDeviceTolerance(device);
}

TListAG45XYValueFrme::~TListAG45XYValueFrme() = default;

void TListAG45XYValueFrme::SetValue(const QString &valueX, const QString &valueY, const QString &)
{
    const TListRowXYTexts shown = TListRowValue::TwoAxis(valueX, valueY, m_tolerance);
    // Setting the face on X is enough: a change of face refits X, and that fit passes face and
    // font to Y. The face of Y's result is therefore not read.
    m_xLabel->SetFace(shown.X.Face == TValueFace::Segment ? TDisplayFonts::SegmentFace
                                                          : TDisplayFonts::UiFace);
    // The colour is chosen for each axis by itself, so one axis can be shown as out of tolerance
    // while the other is not.
    SetTextColor(*m_xLabel, shown.X.Ng ? Ng_Font_Color : Font_Color);
    SetTextColor(*m_yLabel, shown.Y.Ng ? Ng_Font_Color : Font_Color);
    m_xLabel->SetCaption(shown.X.Text);
    m_yLabel->SetCaption(shown.Y.Text);
}

void TListAG45XYValueFrme::ToleranceBarSetting(double baseValue, double heighValue, double lowValue)
{
    // This reaches the bar only. SetValue judges the texts by m_tolerance, which is not touched
    // here.
    m_bar->SetToleranceBar(baseValue, heighValue, lowValue);
}

void TListAG45XYValueFrme::ToleranceBarColorSetting(const QColor &okColor, const QColor &ngColor)
{
    m_bar->SetColor(okColor, ngColor);
}

void TListAG45XYValueFrme::ToleranceBarUpdate(const QString &valueX, const QString &valueY)
{
    m_bar->UpdateToleranceBar(valueX, valueY);
}

} // namespace davro
