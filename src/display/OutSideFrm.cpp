#include "display/OutSideFrm.h"

#include "display/MeasureValueFrme.h"
#include "display/ToleranceFrme.h"
#include "model/MeasuredValue.h"

#include <QLabel>

namespace davro {

TOutSideFrm::TOutSideFrm(int deviceID)
    : TOutSideFrmBase(deviceID, TOutSideFrmKind::OneAxis), m_display(new TMeasureValueFrme(this)),
      m_bar(new TToleranceFrme(this))
{
    setObjectName(QStringLiteral("OutSideFrm"));
    m_display->setObjectName(QStringLiteral("TMeasureValueFrme1"));
    m_bar->setObjectName(QStringLiteral("TToleranceFrme1"));
    PlaceValueRegion(m_display, m_bar);
    m_display->Initialize();
    if (auto *title = m_display->findChild<QLabel *>(QStringLiteral("MeasuredDispLabel")))
        title->hide();
}

TOutSideFrm::~TOutSideFrm() = default;

void TOutSideFrm::SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType)
{
    const auto *reading = dynamic_cast<const TMeasuredValueNormal *>(&measuredValue);
    if (!reading)
        return;
    SetUnitDisp(reading->Units);
    m_display->SetCenterValue(reading->Value, resoType, reading->Units);
}

void TOutSideFrm::SetDefaultDisplay()
{
    m_display->SetDefaultDisplay();
}

void TOutSideFrm::SetUnitDisp(const QString &unitType)
{
    m_display->SetUnitDisp(unitType);
}

void TOutSideFrm::SetCommHist(const QString &histry)
{
    m_display->SetCommHist(histry);
}

void TOutSideFrm::SetTMeasureValueColor(const QColor &FontColor, const QColor &BGColor,
                                        const QColor &NgFontColor)
{
    m_display->SetColor(FontColor, BGColor, NgFontColor);
}

void TOutSideFrm::SetToleranceBar(bool tolEnable, double BaseValue, double HeighValue, double LowValue)
{
    m_bar->SetToleranceBar(BaseValue, HeighValue, LowValue);
    m_display->SetTolerance(tolEnable, BaseValue, HeighValue, LowValue);
}

void TOutSideFrm::SetToleranceBarColor(const QColor &OKColor, const QColor &NGColor)
{
    m_bar->SetColor(OKColor, NGColor);
}

void TOutSideFrm::UpdateToleranceBar(const QString &value)
{
    m_bar->UpdateToleranceBar(value);
}

void TOutSideFrm::SetReference(const QString &refStr)
{
    if (State().StatusShown())
        m_display->SetReference(refStr);
}

void TOutSideFrm::SetModeDisp(int mode)
{
    if (State().StatusShown())
        m_display->SetModeDisp(mode);
}

void TOutSideFrm::SetCoefficientDisp(const QString &coffStr)
{
    if (State().StatusShown())
        m_display->SetCoefficientDisp(coffStr);
}

void TOutSideFrm::SetBatteryIcon(const QString &batt)
{
    if (State().StatusShown())
        m_display->SetBatteryIcon(batt);
}

void TOutSideFrm::SetHoldDisp(bool onoff)
{
    if (State().StatusShown())
        m_display->SetHoldDisp(onoff);
}

void TOutSideFrm::SetDirectionDisp(int direct)
{
    if (State().StatusShown())
        m_display->SetDirectionDisp(direct);
}

void TOutSideFrm::ShowStatusRows(bool shown)
{
    for (const char *row : {"TMeasureValueTopFrme", "TMeasureValueBottomFrme"}) {
        if (auto *widget = m_display->findChild<QWidget *>(QString::fromLatin1(row)))
            widget->setVisible(shown);
    }
    if (shown)
        return;
    m_display->SetRecordIcon(0);
    m_display->SetReceiveIcon(0);
    m_display->SetReference(QString());
    m_display->SetModeDisp(5);
    m_display->SetCoefficientDisp(QString());
    m_display->SetBatteryIcon(QString());
    m_display->SetHoldDisp(false);
    m_display->SetDirectionDisp(2);
}

void TOutSideFrm::ShowRecordIcon(int status)
{
    m_display->SetRecordIcon(status);
}

void TOutSideFrm::ShowReceiveIcon(int rcvIcon)
{
    m_display->SetReceiveIcon(rcvIcon);
}

} // namespace davro
