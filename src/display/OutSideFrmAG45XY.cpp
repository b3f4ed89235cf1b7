/*
 * Narrows a general reading to its two-axis type, turns it into display texts and hands both axes
 * to the display in one call; any other kind of reading leaves the display as it was.
 */
#include "display/OutSideFrmAG45XY.h"

#include "model/MeasuredValue.h"
#include "window/TwoAxisReading.h"

#include <QLabel>

namespace davro {

TOutSideFrmAG45XY::TOutSideFrmAG45XY(int deviceID)
    : TOutSideFrmOf(deviceID, TOutSideFrmKind::TwoAxis, QStringLiteral("TMeasureAG45XYValueFrme1"),
                    QStringLiteral("TToleranceAG45XYFrme1"))
{
    setObjectName(QStringLiteral("OutSideFrmAG45XY"));
}

void TOutSideFrmAG45XY::SetMeasureInfo(const TMeasuredValue &measuredValue, int resoType)
{
    const auto *reading = dynamic_cast<const TMeasuredValueXY *>(&measuredValue);
    if (!reading)
        return;
    const TTwoAxisReading shown = TTwoAxisReading::Of(*reading);
    m_display->SetCenterValue(shown.ValueX, shown.ValueY, resoType, shown.Units);
}

void TOutSideFrmAG45XY::UpdateToleranceBar(const QString &valueX, const QString &valueY)
{
    m_bar->UpdateToleranceBar(valueX, valueY);
}

void TOutSideFrmAG45XY::ShowStatusRows(bool shown)
{
    if (auto *history = m_display->findChild<QLabel *>(QStringLiteral("CommHistLabel")))
        history->setVisible(shown);
    // Hiding also clears both icons. Code 0 goes straight to the display, because the base's
    // SetRecordIcon and SetReceiveIcon pass on nothing while the rows are hidden.
    if (shown)
        return;
    m_display->SetRecordIcon(0);
    m_display->SetReceiveIcon(0);
}

} // namespace davro
