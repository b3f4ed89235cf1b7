#include "display/OutSideFrmAG45XY.h"

#include "display/MeasureAG45XYValueFrme.h"
#include "display/ToleranceAG45XYFrme.h"
#include "model/MeasuredValue.h"
#include "window/TwoAxisReading.h"

#include <QLabel>

namespace davro {

TOutSideFrmAG45XY::TOutSideFrmAG45XY(int deviceID)
    : TOutSideFrmBase(deviceID, TOutSideFrmKind::TwoAxis), m_display(new TMeasureAG45XYValueFrme(this)),
      m_bar(new TToleranceAG45XYFrme(this))
{
    setObjectName(QStringLiteral("OutSideFrmAG45XY"));
    m_display->setObjectName(QStringLiteral("TMeasureAG45XYValueFrme1"));
    m_bar->setObjectName(QStringLiteral("TToleranceAG45XYFrme1"));
    PlaceValueRegion(m_display, m_bar);
    m_display->Initialize();
    if (auto *title = m_display->findChild<QLabel *>(QStringLiteral("MeasuredDispLabel")))
        title->hide();
}

TOutSideFrmAG45XY::~TOutSideFrmAG45XY() = default;

void TOutSideFrmAG45XY::SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType)
{
    const auto *reading = dynamic_cast<const TMeasuredValueXY *>(&measuredValue);
    if (!reading)
        return;
    const TTwoAxisReading shown = TTwoAxisReading::Of(*reading);
    SetUnitDisp(shown.Units);
    m_display->SetCenterValue(shown.ValueX, shown.ValueY, resoType, shown.Units);
}

void TOutSideFrmAG45XY::SetDefaultDisplay()
{
    m_display->SetDefaultDisplay();
}

void TOutSideFrmAG45XY::SetUnitDisp(const QString &unitType)
{
    m_display->SetUnitDisp(unitType);
}

void TOutSideFrmAG45XY::SetCommHist(const QString &histry)
{
    m_display->SetCommHist(histry);
}

void TOutSideFrmAG45XY::SetTMeasureValueColor(const QColor &FontColor, const QColor &BGColor,
                                              const QColor &NgFontColor)
{
    m_display->SetColor(FontColor, BGColor, NgFontColor);
}

void TOutSideFrmAG45XY::SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue)
{
    m_bar->SetToleranceBar(BaseValue, HeighValue, LowValue);
    m_display->SetTolerance(tolEnable, BaseValue, HeighValue, LowValue);
}

void TOutSideFrmAG45XY::SetToleranceBarColor(const QColor &OKColor, const QColor &NGColor)
{
    m_bar->SetColor(OKColor, NGColor);
}

void TOutSideFrmAG45XY::UpdateToleranceBar(const QString &valueX, const QString &valueY)
{
    m_bar->UpdateToleranceBar(valueX, valueY);
}

void TOutSideFrmAG45XY::ShowStatusRows(bool shown)
{
    if (auto *history = m_display->findChild<QLabel *>(QStringLiteral("CommHistLabel")))
        history->setVisible(shown);
    if (shown)
        return;
    m_display->SetRecordIcon(0);
    m_display->SetReceiveIcon(0);
}

void TOutSideFrmAG45XY::ShowRecordIcon(int status)
{
    m_display->SetRecordIcon(status);
}

void TOutSideFrmAG45XY::ShowReceiveIcon(int rcvIcon)
{
    m_display->SetReceiveIcon(rcvIcon);
}

} // namespace davro
