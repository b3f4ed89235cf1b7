/*
 * Decides for each arriving reading whether it is to be recorded and to which file type, then has
 * the manager calculate and write it. The decision is a static function of the settings, so it can
 * be asked without a recorder.
 */
#include "manager/ReceptionRecorder.h"

#include "manager/AppManager.h"

namespace davro {

TReceptionRecorder::TReceptionRecorder(TAppManager &manager, bool recordOnSend)
    : m_manager(manager), m_recordOnSend(recordOnSend)
{
}

std::optional<int> TReceptionRecorder::RecordTypeOnReception(const TDeviceInfo &device,
                                                             const TProductInfo &product, bool recordOnSend)
{
    const int recordFileType = device.Measurement->Device->RecordFileType;
    const std::optional<int> outputType = device.OutputTypeOf(recordFileType);
    if (!outputType)
        return std::nullopt;
    const bool onSend = *outputType == OutputOnInstrumentSend;
    // The counterpart of TRecord::FireIntervalRecord, which asks for a value under the same
    // SendType and RealTimeMode test and otherwise writes at once. If the two tests drifted apart,
    // an interval record would be written twice or not at all.
    const bool asked = (*outputType == OutputOnRecordButton || *outputType == OutputOnInterval)
                       && product.SendType == 1 && !device.Measurement->Device->RealTimeMode;
    if ((onSend && recordOnSend) || asked)
        return recordFileType;
    return std::nullopt;
}

void TReceptionRecorder::DataRecievedRecord(const TMeasurementInfo &received)
{
    const int deviceId = received.DeviceId;
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceId);
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceId);
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceId);
    if (!device || !state || !product || !received.MeasuredValue)
        return;
    const std::optional<int> recordFileType = RecordTypeOnReception(*device, *product, m_recordOnSend);
    if (!recordFileType)
        return;

    m_manager.RecordWriteOnce(deviceId, m_manager.RequestMeasureDataEx(*received.MeasuredValue, state->ResoType),
                              *recordFileType, false, false);
    // A spreadsheet record made on the send button leaves this flag as it is.
    if (*recordFileType == RecordToSpreadsheet
        && device->OutputTypeOf(*recordFileType) != OutputOnInstrumentSend)
        m_manager.SetAllRecordRecFlg(deviceId, false);
}

} // namespace davro
