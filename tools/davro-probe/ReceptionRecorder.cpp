/*
 * Decides whether a value that has just arrived is to be written, and has the application manager
 * write it. OnValueReceived looks up settings, state and product afresh on each call, takes the
 * output method that belongs to the record file type, and tests it against two cases. A value that
 * fits neither is passed over without any report to the caller.
 */
#include "ReceptionRecorder.h"

#include "AppManager.h"

#include <optional>

namespace davro::probe {

namespace {

// The output method of the output that recordFileType selects; nothing for
// a record file type outside 0..2.
std::optional<int> OutputTypeOf(const TDeviceInfo &device, int recordFileType)
{
    switch (recordFileType) {
    case RecordToSpreadsheet: return device.OutPut->Excel->OutputType;
    case RecordToCsv: return device.OutPut->Csv->OutputType;
    case RecordToKeystrokes: return device.OutPut->Other->OutputType;
    default: return std::nullopt;
    }
}

} // namespace

ReceptionRecorder::ReceptionRecorder(TAppManager &manager, bool recordOnSend)
    : m_manager(manager), m_recordOnSend(recordOnSend)
{
}

void ReceptionRecorder::OnValueReceived(int deviceId)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceId);
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceId);
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceId);
    if (!device || !state || !product)
        return;
    const int recordFileType = device->Measurement->Device->RecordFileType;
    const std::optional<int> outputType = OutputTypeOf(*device, recordFileType);
    if (!outputType)
        return;

    const bool onSend = *outputType == OutputOnInstrumentSend;
    // SendType 0 or real-time mode rules this case out; m_recordOnSend has no say in it.
    const bool asked = (*outputType == OutputOnRecordButton || *outputType == OutputOnInterval)
                       && product->SendType == 1 && !device->Measurement->Device->RealTimeMode;
    if (!(onSend && m_recordOnSend) && !asked)
        return;

    m_manager.RecordWriteOnce(deviceId, m_manager.RequestMeasureDataEx(deviceId, state->ResoType),
                              recordFileType, false, false);
    // Only the asked case gets here with a spreadsheet; CSV and keystroke records leave the flag
    // as it is.
    if (recordFileType == RecordToSpreadsheet && !onSend)
        m_manager.SetAllRecordRecFlg(deviceId, false);
}

} // namespace davro::probe
