#pragma once

// Recording a reading on its arrival, as the main window does for every
// received value: a device whose output records on the instrument's send
// button records each reading it sends; a device whose output records on the
// record button or the interval while its instrument sends only on request
// (and real-time display is off) records the reading that was asked for.
// The reading written is the one the notice carries, calculated and rounded
// to the device's displayed resolution, so that readings arriving together
// are each recorded with their own value.

#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include <optional>

namespace davro {

class TAppManager;

class TReceptionRecorder {
public:
    // recordOnSend false leaves the send-button records out (a tool that
    // only watches readings).
    explicit TReceptionRecorder(TAppManager &manager, bool recordOnSend = true);

    // The record file type (0..2) to write a received reading to, or
    // nothing when the device's output does not record on reception.
    static std::optional<int> RecordTypeOnReception(const TDeviceInfo &device, const TProductInfo &product,
                                                    bool recordOnSend = true);

    // Records the reading of a received-value notice when the device's
    // output asks for it.
    void DataRecievedRecord(const TMeasurementInfo &received);

private:
    TAppManager &m_manager;
    const bool m_recordOnSend;
};

} // namespace davro
