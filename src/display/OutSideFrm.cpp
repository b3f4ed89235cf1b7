/*
 * Feeds a value display and a tolerance bar with the readings and status of a one-axis device.
 * Readings pass whatever the status setting, while the status setters first ask
 * State().StatusShown() and drop what arrives while it is off. ShowStatusRows empties the
 * indicators by calling the display directly, past that check.
 */
#include "display/OutSideFrm.h"

#include "model/MeasuredValue.h"

namespace davro {

TOutSideFrm::TOutSideFrm(int deviceID)
    : TOutSideFrmOf(deviceID, TOutSideFrmKind::OneAxis, QStringLiteral("TMeasureValueFrme1"),
                    QStringLiteral("TToleranceFrme1"))
{
    setObjectName(QStringLiteral("OutSideFrm"));
}

void TOutSideFrm::SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType)
{
    // The pointer form of the cast gives null for another kind of reading, which is then passed
    // over, and the last value stays.
    const auto *reading = dynamic_cast<const TMeasuredValueNormal *>(&measuredValue);
    if (!reading)
        return;
    m_display->SetCenterValue(reading->Value, resoType, reading->Units);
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
    // The rows are found by the object names their constructors set; after a rename there, this
    // loop would silently skip them.
    for (const char *row : {"TMeasureValueTopFrme", "TMeasureValueBottomFrme"}) {
        if (auto *widget = m_display->findChild<QWidget *>(QString::fromLatin1(row)))
            widget->setVisible(shown);
    }
    // Nothing is restored on showing; the indicators wait for the next status calls.
    if (shown)
        return;
    // Battery, hold and direction sit in the right column, which stays visible, so hiding the rows
    // would not remove them. Value and unit are left alone.
    m_display->SetRecordIcon(0);
    m_display->SetReceiveIcon(0);
    m_display->SetReference(QString());
    m_display->SetModeDisp(5);
    m_display->SetCoefficientDisp(QString());
    m_display->SetBatteryIcon(QString());
    m_display->SetHoldDisp(false);
    m_display->SetDirectionDisp(2);
}

} // namespace davro
