// The main window's recording and connection services: the batch record
// and timer reset of the device list panel, the recorder's range ends and
// counts, and the port notices.

#include "window/MainWindowPresenter.h"

#include "engine/CommandClass.h"
#include "manager/AppManager.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/MsgBox.h"
#include "model/ProductInfo.h"
#include "model/ProductTypes.h"
#include "platform/DebugOutput.h"
#include "window/RecordPlan.h"

#include <optional>
#include <vector>

namespace davro {

namespace {

// The four tolerance values a range sends.
struct TRangeTolerance {
    double UpperLimit = 0.0;
    double PresetValue = 0.0;
    double LowerLimit = 0.0;
    double BaselineValue = 0.0;
};

// The tolerance of range indexno of the device: its spreadsheet range for
// a spreadsheet device, its own tolerance otherwise; nothing for a range
// outside the list.
std::optional<TRangeTolerance> RangeToleranceOf(const TDeviceInfo &device, int indexno)
{
    // A device of any other record type returns here without indexno being looked at, so even -1
    // yields the device's own tolerance.
    if (device.Measurement->Device->RecordFileType != RecordToSpreadsheet) {
        const TToleranceSettings &tol = *device.Measurement->Tol;
        return TRangeTolerance{tol.UpperLimit, tol.PresetValue, tol.LowerLimit, tol.BaselineValue};
    }
    const std::shared_ptr<TMultipleSettingsList> &ranges = device.OutPut->Excel->MultipleInfo;
    // The sign is tested before the cast to an unsigned index, which would turn -1 into a huge
    // number. With three ranges, 0 to 2 pass and 3 gives nothing, as does a device without a range
    // list.
    if (!ranges || indexno < 0 || indexno >= static_cast<int>(ranges->size()))
        return std::nullopt;
    const std::shared_ptr<TMultipleSettings> &range = (*ranges)[static_cast<std::size_t>(indexno)];
    if (!range)
        return std::nullopt;
    return TRangeTolerance{range->UpperLimit, range->PresetValue, range->LowerLimit, range->BaselineValue};
}

} // namespace

// ---------------------------------------------------------------------------
// Batch record and timer reset

void TMainWindowPresenter::RequestAllRecord(int recordType)
{
    DebugOutput(QStringLiteral("[DBG] RequestAllRecord in"));
    // Stored before the devices are looked at, so the batch type changes even when no port is open
    // and nothing gets recorded.
    m_manager.AppSettings().BatchType = recordType;

    std::vector<TRecordCandidate> candidates;
    for (int index = 0; index < m_manager.GetDeviceNum(); ++index) {
        const TDeviceInfoPtr device = m_manager.GetDeviceInfo(index);
        // A missing device and a missing state both end as a null state, so the one test below
        // covers them and device can be dereferenced after it.
        const std::shared_ptr<const TDeviceState> state =
            device ? m_manager.GetDeviceState(device->DeviceId) : nullptr;
        if (!state) {
            // The number traced is the position in the list, not a device id: there may be no
            // device to read an id from.
            DebugOutput(QStringLiteral("[DBG] RequestAllRecord device not found. device id : ")
                        + QString::number(index));
            continue;
        }
        const int deviceId = device->DeviceId;
        const int portState = m_manager.GetCnnectStatePort(deviceId);
        if (portState != ConnectOpen)
            continue;
        // A CSV file is only made for an open device that has no path yet, and before any value is
        // written. The outcome is not looked at here; the device stays a candidate either way.
        if (recordType == RecordToCsv && m_manager.RecordGetCsvAllFilePath(deviceId).isEmpty())
            m_manager.RecordTryMakeCsvFile(deviceId);
        const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceId);
        TRecordCandidate candidate;
        candidate.DeviceId = deviceId;
        candidate.ConnectState = portState;
        candidate.OutputType = device->OutputTypeOf(recordType);
        candidate.RealTimeMode = device->Measurement->Device->RealTimeMode;
        // A device without product information still takes part, with send type 0.
        candidate.SendType = product ? product->SendType : 0;
        candidates.push_back(candidate);
    }

    // Planned first, so that the last device written ends the line, and a
    // spreadsheet batch waits only for the devices that take part in it.
    const std::vector<TBatchRecordStep> plan = TRecordPlan::Batch(candidates);
    if (recordType == RecordToSpreadsheet) {
        // A pass of its own, so that every planned device carries its flags before the first one
        // is written or asked. Merged into the loop below, the first write would run while later
        // devices were still unmarked.
        for (const TBatchRecordStep &step : plan) {
            m_manager.SetExcelRecordFlg(step.DeviceId, true);
            m_manager.SetAllRecordRecFlg(step.DeviceId, true);
        }
    }
    for (const TBatchRecordStep &step : plan) {
        // An asked device has no value to write yet. In a spreadsheet batch its SetAllRecordRecFlg
        // mark therefore stays true when this method returns, while devices written directly have
        // it cleared at once.
        if (step.Action == TRecordAction::Ask) {
            // Recorded on its own when the value arrives.
            m_manager.RequestMeasuredValue(step.DeviceId);
            continue;
        }
        WriteCurrentValue(step.DeviceId, recordType, true, step.LineFlag);
        m_manager.SetAllRecordRecFlg(step.DeviceId, false);
    }
    DebugOutput(QStringLiteral("[DBG] RequestAllRecord out"));
}

void TMainWindowPresenter::RecordTimerReset()
{
    DebugOutput(QStringLiteral("[DBG] RequestRecordTimerReset in"));
    for (const int deviceId : DeviceIds()) {
        // Devices without a state are passed over before their port is asked about, and those
        // whose port is not open keep their timer as it is.
        if (m_manager.GetDeviceState(deviceId) && m_manager.GetCnnectStatePort(deviceId) == ConnectOpen)
            m_manager.RecordTimerReset(deviceId);
    }
    DebugOutput(QStringLiteral("[DBG] RecordTimerReset out"));
}

int TMainWindowPresenter::GetRecordFileType(int deviceID) const
{
    // -1 means that no settings exist for the id, so a caller has to handle it apart from the real
    // record types.
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    return device ? device->Measurement->Device->RecordFileType : -1;
}

// ---------------------------------------------------------------------------
// Range ends

void TMainWindowPresenter::ConfirmRecordCellRangeEnd(int deviceID)
{
    const int answer = m_msgBox.ShowDlgOKCancel(
        tr("Recording of all measuring instruments is completed to the end.\n"
           "Press OK to disconnect all measuring instruments.\n"
           "If you press Cancel, overwrite recording will start from the first cell."),
        tr("Confirm"));
    if (answer == ResultOK) {
        // On OK only the device that reported the end is sent back to its start cell, and this
        // comes before the disconnection of all devices.
        m_manager.RequestReRecordingFromStartCell(deviceID);
        m_views.DeviceList.DisconnectDeviceAll();
        return;
    }
    // Any answer other than ResultOK leads here. Every device with an open port goes back to its
    // start cell, not just the one that reported; devices that are not open get no request.
    for (const int deviceId : DeviceIds()) {
        if (m_manager.GetCnnectStatePort(deviceId) == ConnectOpen)
            m_manager.RequestReRecordingFromStartCell(deviceId);
    }
}

void TMainWindowPresenter::ConfirmRecordSheetRangeEnd(const QString &strdeviceID)
{
    m_msgBox.ShowDlgOK(
        tr("The sheet of device No.%1 was recorded to the end. The Excel sheet is changed.").arg(strdeviceID),
        tr("Confirm"));
}

void TMainWindowPresenter::ConfirmRecordMultiRangeEnd(int deviceID, int indexno)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    // An unknown range ends the method before anything is sent, so displays and instrument keep
    // the tolerance they had.
    const std::optional<TRangeTolerance> range = RangeToleranceOf(*device, indexno);
    if (!range) {
        DebugOutput(QStringLiteral("[DBG] ConfirmRecordMultiRangeEnd no range %1 for device %2.")
                        .arg(QString::number(indexno), QString::number(deviceID)));
        return;
    }
    // Each value is turned into text once, and the same strings serve the displays and the
    // instrument, so the two cannot differ by formatting.
    const QString high = TFloatSetting::FloatToStr(range->UpperLimit, m_userFormat);
    const QString low = TFloatSetting::FloatToStr(range->LowerLimit, m_userFormat);
    const QString base = TFloatSetting::FloatToStr(range->BaselineValue, m_userFormat);
    const QString preset = TFloatSetting::FloatToStr(range->PresetValue, m_userFormat);
    m_manager.RequestSetAllTolerance(deviceID, high, low, base, preset);
    // The displays show the range's tolerance; an instrument that judges
    // by its own limits takes them too. The device's stored tolerance stays.
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    // By now the displays have the new tolerance; without product information only the instrument
    // commands are left out.
    if (!product)
        return;
    const TProductTypeInfo &type = GetProductTypeInfo(product->ProductType);
    // The lower limit goes first here, whereas RequestSetAllTolerance above takes the upper one
    // first. All of these are strings, so swapped arguments would still compile. This test and the
    // preset one are independent: a type may take both, one or neither.
    if (type.TakesTolerance)
        m_manager.Command().RequestSetTolerance(deviceID, low, high);
    if (type.TakesPreset)
        m_manager.Command().RequestSetPresetVal(deviceID, preset);
}

// ---------------------------------------------------------------------------
// Counts and ports

void TMainWindowPresenter::SetRecFileCnt(int deviceID, int filecnt)
{
    // The two tests are separate because the displayed device is updated in both places. An id of
    // -1 never reaches the list display, but still reaches the single display when
    // DisplayedDeviceID is -1 too.
    if (deviceID == DisplayedDeviceID)
        m_views.OneAxisValue.SetRecordFileValue(filecnt);
    if (deviceID != -1)
        m_views.ListDisplay.SetRecordFileNum(deviceID, filecnt, IsTwoAxis(deviceID));
}

void TMainWindowPresenter::SetRecCnt(int deviceID, int reccnt)
{
    // The same routing as in SetRecFileCnt, for the record count.
    if (deviceID == DisplayedDeviceID)
        m_views.OneAxisValue.SetRecordCountValue(reccnt);
    if (deviceID != -1)
        m_views.ListDisplay.SetRecordNum(deviceID, reccnt, IsTwoAxis(deviceID));
}

void TMainWindowPresenter::NoticeOpenPort(int deviceID)
{
    StartVoice(deviceID);
    // Its receive time-out may be watched.
    ArmUiTick();
}

void TMainWindowPresenter::NoticeClosePort(int deviceID)
{
    // The counterpart of NoticeOpenPort: the voice started there ends here, before the measured
    // value is cleared.
    EndVoice(deviceID);
    m_manager.RequestClearMeasuredValue(deviceID);
}

void TMainWindowPresenter::NoticeIregalDisConnectPort(int deviceID)
{
    // Neither voice nor measured value is touched here, unlike in NoticeClosePort; the device list
    // panel is just asked to disconnect this one device.
    m_views.DeviceList.DisconnectDeviceByID(deviceID);
}

} // namespace davro
