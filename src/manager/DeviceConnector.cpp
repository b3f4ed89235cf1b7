#include "manager/DeviceConnector.h"

#include "manager/AppManager.h"
#include "manager/CsvOutput.h"
#include "model/FloatSetting.h"
#include "model/MsgBox.h"

#include <QDateTime>

#include <utility>

namespace davro {

namespace {

// The reference codes of the settings' reference texts; -1 sends nothing.
int ReferenceCode(const QString &reference)
{
    if (reference == QLatin1String("REF1")) return Ref1;
    if (reference == QLatin1String("REF2")) return Ref2;
    if (reference == QLatin1String("REF3")) return Ref3;
    if (reference == QLatin1String("REF4")) return Ref4;
    if (reference == QLatin1String("ABS")) return RefAbs;
    if (reference == QLatin1String("REL")) return RefRel;
    return -1;
}

QString UnitText(int screenUnits)
{
    switch (screenUnits) {
    case UnitMmPerM: return QStringLiteral("mm/M");
    case UnitDeg: return QStringLiteral("DEG");
    case UnitMm: return QStringLiteral("mm");
    default: return {};
    }
}

} // namespace

TDeviceConnector::TDeviceConnector(TAppManager &manager, TMsgBox &msgBox, QString outputFolder,
                                   std::function<QDateTime()> clock)
    : m_manager(manager), m_msgBox(msgBox), m_outputFolder(std::move(outputFolder)), m_clock(std::move(clock))
{
}

int TDeviceConnector::Connect(int deviceId)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceId);
    if (!device)
        return 0;
    const int opened = m_manager.RequestOpenPort(deviceId);
    if (opened != 1)
        return opened;
    m_connected.insert(deviceId);

    SendConfiguredSettings(deviceId);
    PrepareRecordTarget(deviceId);
    m_manager.UnitSwitching(deviceId, UnitText(device->Display->Screen->Units));
    m_manager.RecordTimerStart(deviceId, device->Measurement->Device->RecordFileType);
    ApplyRealTimeSwitch(deviceId);
    return opened;
}

void TDeviceConnector::Disconnect(int deviceId)
{
    if (m_connected.erase(deviceId) == 0)
        return;
    m_manager.SendNoticeWriteCellNext(deviceId);
    m_manager.RequestClosePort(deviceId);
    m_manager.RecordTimerStop(deviceId);
    m_manager.RequestClearMeasuredValue(deviceId);
}

void TDeviceConnector::SendConfiguredSettings(int deviceId)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceId);
    if (!device)
        return;
    const TDeviceSettings &settings = *device->Measurement->Device;
    // Fixed notation with ".", whatever the locale: no exponent and no
    // thousands separator may reach the instrument.
    m_manager.SendCmdSetMul(deviceId, TFloatSetting::FloatToStr(settings.Coefficient));
    if (const int reference = ReferenceCode(settings.Reference); reference >= 0)
        m_manager.SendCmdReference(deviceId, reference);
    m_manager.SendCmdCha(deviceId, settings.MeasuringDirection);
    if (settings.Mode >= ModeMin && settings.Mode <= ModeNor)
        m_manager.SendCmdMode(deviceId, settings.Mode);
    m_manager.SendCmdResolution(deviceId, settings.Digits);
}

void TDeviceConnector::PrepareRecordTarget(int deviceId)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceId);
    if (!device)
        return;
    switch (device->Measurement->Device->RecordFileType) {
    case RecordToCsv:
        m_manager.RecordSetCsvFilePath(
            deviceId, TCsvFiles(m_outputFolder)
                          .OwnFilePath(deviceId, m_clock ? m_clock() : QDateTime::currentDateTime()));
        break;
    case RecordToSpreadsheet:
        if (m_manager.GetPrevRecExistFlg(deviceId)) {
            const int answer = m_msgBox.ShowDlgYesNo(
                QStringLiteral("Do you want to record from the continued cell position of the last time?"),
                QStringLiteral("Confirmation"));
            m_manager.NoticePrevRecExistFlg(deviceId, false);
            if (answer == ResultYes)
                m_manager.SetRecordCellPos(deviceId);
            else
                m_manager.InitializeRecordCellPos(deviceId);
        } else {
            m_manager.SetRecordCellPos(deviceId);
        }
        break;
    default:
        break;
    }
}

// The real-time switch as the main window sets it for the device it shows. An
// instrument that sends by itself, or a device that records on an interval,
// has real time switched off: its RealTimeMode is cleared, so that the
// record timer asks the instrument for each value it records. The value
// display then polls the device only while its RealTimeMode is on.
void TDeviceConnector::ApplyRealTimeSwitch(int deviceId)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceId);
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceId);
    if (!device || !product)
        return;
    TDeviceSettings &settings = *device->Measurement->Device;
    if (product->SendType == 0 || device->GetOutPutType() == OutputOnInterval)
        settings.RealTimeMode = false;
    m_manager.PauseRealTimeDisplay(deviceId, !settings.RealTimeMode);
}

} // namespace davro
