/*
 * Fills the shared row with a value label, a column of two counts and a tolerance bar. The
 * constructor adds these to the places the base class prepared, then has the base load the
 * device's stored tolerance into the bar. Afterwards the owner pushes data in: SetValue judges and
 * colours the text, while the bar is moved by its own separate calls. On each resize the row
 * passes its new width back to the base, which divides it.
 */
#include "display/ListMeasureValueFrme.h"

#include "display/DisplayFonts.h"
#include "display/FittedLabel.h"
#include "display/StoredColor.h"
#include "display/ToleranceFrme.h"
#include "display/ValueFrameStyle.h"
#include "model/DeviceInfo.h"
#include "window/ListDisplayLayout.h"
#include "window/ListRowValue.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace davro {

TListMeasureValueFrme::TListMeasureValueFrme(const TDeviceInfo &device, const TProductInfo &product,
                                             const TCommandStrip &callbacks, int height, QWidget *parent)
    : TListRowFrme(device, product, callbacks, height, parent)
{
    m_valueLabel = AddValueLabel(QStringLiteral("MeasureValueLabel"), TListDisplayLayout::kValueFitText, 0,
                                 &MeasureValuePanel());
    // Shown until the first SetValue; the two counts start with no caption instead.
    m_valueLabel->SetCaption(TListRowValue::kOneAxisEmpty);
    auto *valueColumn = new QVBoxLayout(&MeasureValuePanel());
    valueColumn->setContentsMargins(0, 0, 0, 0);
    valueColumn->addWidget(m_valueLabel);

    auto *countPanel = new QWidget(this);
    countPanel->setObjectName(QStringLiteral("RecCntPanel"));
    countPanel->setFixedWidth(TListDisplayLayout::kCountPanelWidth);
    SetBackgroundColor(*countPanel, BG_Color);
    m_recFileLabel = AddValueLabel(QStringLiteral("RecFileLabel"), QString(),
                                   TListDisplayLayout::kCountStartPixelSize, countPanel);
    m_recCntLabel = AddValueLabel(QStringLiteral("RecCntLabel"), QString(),
                                  TListDisplayLayout::kCountStartPixelSize, countPanel);
    auto *countColumn = new QVBoxLayout(countPanel);
    countColumn->setContentsMargins(0, 0, 0, 0);
    countColumn->setSpacing(0);
    countColumn->addWidget(m_recFileLabel, 1);
    countColumn->addWidget(m_recCntLabel, 1);
    InsertBeforeIcons(countPanel);

    m_bar = new TToleranceFrme(this);
    m_bar->setObjectName(QStringLiteral("TToleranceFrme1"));
    m_bar->SetParentListDisplay(true);
    PlaceToleranceBar(m_bar);
    // This has to follow the creation of m_bar, because it calls back into the virtual
    // ToleranceBarSetting and ToleranceBarColorSetting, which dereference m_bar. The base
    // constructor could not do it: its virtual calls would not reach these overrides.
    ApplyDeviceTolerance(device);
}

TListMeasureValueFrme::~TListMeasureValueFrme() = default;

void TListMeasureValueFrme::SetValue(const QString &value)
{
    // The judgement uses m_tolerance as it stands now, so a change made by SetTolerance or
    // SetColor shows with the next value, not at once.
    const TListRowText shown = TListRowValue::OneAxis(value, m_tolerance);
    m_valueLabel->SetFace(shown.Face == TValueFace::Segment ? TDisplayFonts::SegmentFace
                                                            : TDisplayFonts::GothicFace);
    SetTextColor(*m_valueLabel, shown.Ng ? Ng_Font_Color : Font_Color);
    m_valueLabel->SetCaption(shown.Text);
}

void TListMeasureValueFrme::SetRecordFileValue(int filecnt)
{
    ShowCount(*m_recFileLabel, filecnt);
}

void TListMeasureValueFrme::SetRecordCountValue(int reccnt)
{
    ShowCount(*m_recCntLabel, reccnt);
}

void TListMeasureValueFrme::ShowCount(TFittedLabel &label, int count)
{
    // The colour is applied with each count so that a colour stored by SetColor reaches these
    // labels too.
    SetTextColor(label, Font_Color);
    label.SetCaption(QString::number(count));
}

void TListMeasureValueFrme::ToleranceBarSetting(double baseValue, double heighValue, double lowValue)
{
    // Changes the bar's limits alone. The colour of the value text is judged by m_tolerance, so
    // new limits must also go through SetTolerance.
    m_bar->SetToleranceBar(baseValue, heighValue, lowValue);
}

void TListMeasureValueFrme::ToleranceBarColorSetting(const QColor &okColor, const QColor &ngColor)
{
    m_bar->SetColor(okColor, ngColor);
}

void TListMeasureValueFrme::ToleranceBarUpdate(const QString &value)
{
    m_bar->UpdateToleranceBar(value);
}

void TListMeasureValueFrme::resizeEvent(QResizeEvent *event)
{
    ApplyWidths(event->size().width());
    TListRowFrme::resizeEvent(event);
}

} // namespace davro
