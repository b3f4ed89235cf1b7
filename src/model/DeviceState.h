#pragma once

#include "model/AppCommon.h"
#include "model/MeasuredValue.h"

#include <QString>

namespace davro {

// A device's tolerance values as texts, with its record file type.
struct TToleranceInfo {
    QString LowerLimit;
    QString Preset;
    QString UpperLimit;
    QString BaseLineVal;
    int FileType = RecordToSpreadsheet;
};

// The last known state of one device. The initial codes mean that the
// instrument has reported nothing yet.
struct TDeviceState {
    explicit TDeviceState(int deviceId) : DeviceId(deviceId) {}

    int DeviceId = 0;
    int ModeType = ModeNotSet;
    int ResoType = Reso0_01;
    int HoldType = HoldNoReport;
    int RefType = RefNoReport;
    int ChaType = ChaNoReport;
    QString MulType;
    TToleranceInfo tolerance;
    int BatState = BatteryNotReported;
    int ConnectState = ConnectAbsent;
};

// The whole state as one instrument answer reports it.
struct TCmdDeviceState {
    int ModeType = ModeNotSet;
    int ResoType = Reso0_01;
    int HoldType = HoldNoReport;
    int RefType = RefNoReport;
    int ChaType = ChaNoReport;
    QString MulType;
    int BatState = BatteryNotReported;
};

// The measured-value store's entry for one device.
struct TMeasurementDeviceInfo {
    explicit TMeasurementDeviceInfo(int deviceId)
        : DeviceId(deviceId), MeasuredValue(std::make_shared<TMeasuredValueNormal>())
    {
    }

    int DeviceId = 0;
    MeasuredValuePtr MeasuredValue;
    int Interval = 200;        // request period in milliseconds
    int IntervalCont = 0;      // milliseconds counted towards the next request
    bool RealTime = true;      // real-time display on
    bool RealTimePause = false;
    int RcvTimerCount = 0;     // checks since the last evaluation of the receive watch
    bool RcvTimerFlag = false; // a frame arrived since the last evaluation
};

} // namespace davro
