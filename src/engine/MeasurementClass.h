#pragma once

// The measured-value store: each device's current reading as received, the
// software zero and half calculations applied to it, its unit text, the
// real-time poll that asks instruments for a value at the product's command
// interval, and the receive watchdog. Readings come in through
// SetMeasuredValue; the display, the recorder and the read-out get them back
// through GetMeasureData and GetCalcMesValue, where the calculation and the
// rounding to the display resolution are applied. The store holds no
// reference to anything around it; requests and notices go through the
// callback fields that the owner fills. Main thread only.
//
// Value texts hold numbers with "." as decimal separator, as instruments send
// them; the calculated texts are written the same way, so that every reader
// of a value text (error check, range judgement, displays) reads them alike.

#include "engine/timers/TimerThread.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/DeviceState.h"
#include "model/MeasuredValue.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace davro {

// A notice carrying the device id and the device's stored value.
using TFunc_MeasurementNotice = std::function<void(const TMeasurementInfo &info)>;
using TFunc_UpdateConnectState = std::function<void(int deviceID, int connectState)>;
using TFunc_RequestMeasuredValue = std::function<void(int deviceID)>;

class TMeasurement {
public:
    // The tick source is made by the factory when the real-time poll starts.
    // Value texts without "." are read with the number format of userLocale.
    explicit TMeasurement(TTickSourceFactory tickSourceFactory = &MakeTimerThread,
                          QLocale userLocale = QLocale::system());
    ~TMeasurement();
    TMeasurement(const TMeasurement &) = delete;
    TMeasurement &operator=(const TMeasurement &) = delete;

    // One entry per device of the settings, in list order, each with a new
    // value of the product's kind and units: every reading stored before is
    // dropped (a notice still queued keeps the value it carries).
    void UpdateSettingInfo(const TAppSettings &AppSetting);

    // Real-time poll -------------------------------------------------------------

    void SetRealTime(int deviceID, bool realTimeFlg);
    bool GetRealTime(int deviceID) const; // false when unknown
    void PauseRealTimeDisplay(int deviceID, bool pause);
    // False when the output method of the device's record file type is the
    // instrument's send button: such a device is not polled.
    static bool GetRealTimeFromRecordType(const TDeviceInfo &deviceInfo);
    void StratRealTimeDisplay();
    void StopRealTimeDisplay();
    bool RealTimeDisplayRunning() const { return realtime_flg; }

    // The device's entry; nullptr when unknown.
    std::shared_ptr<const TMeasurementDeviceInfo> GetDeviceState(int deviceID) const;

    // Readings -------------------------------------------------------------------

    // Stores one parsed frame: a two-axis frame without one axis keeps the
    // stored value of that axis. Raises RequestUpdateUI_MV when the value
    // changed (with the stored value), NoticeRecieved when the frame counts
    // as received (a two-axis frame when it completes a pair; with a copy of
    // the value as this frame left it, so that a notice still queued when
    // the next frame arrives keeps its own reading), and
    // RequestUpdateConnectState with 2, or 3 after an error frame.
    void SetMeasuredValue(int deviceID, const TCmdMeasurementInfo &cmdMeasurementInfo);
    // A new value of the device with the calculation applied and each value
    // rounded half away from zero to resoType (0..3: 4..1 decimals; any other
    // code leaves the texts as they are); nullptr when unknown.
    MeasuredValuePtr GetMeasureData(int deviceID, int resoType) const;
    // The same for a value the caller holds, e.g. the one a received notice
    // carries; nullptr for a value of neither kind.
    MeasuredValuePtr GetMeasureData(const TMeasuredValue &measValue, int resoType) const;
    // A new value of the same kind with the calculation of its CalcType
    // applied; nullptr for a value of neither kind.
    MeasuredValuePtr GetCalcMesValue(const TMeasuredValue &measValue) const;

    // Zero, half and clearing: each ends with RequestUpdateUI_MV --------------

    void ClearValue(int deviceID);
    void ClearZero(int deviceID); // after a zero on the instrument itself
    void SetOffset(int deviceID); // software zero: the present value becomes the offset
    void SetHalf(int deviceID);
    void SetUnits(int deviceID, const QString &units);

    // Unit conversion of a value text: mm/M to degrees when units is "DEG",
    // degrees to mm/M when units is "mm/M"; any other text unchanged.
    QString ConvertValue(const QString &valueStr, const QString &units) const;
    QString ConvertValuePerMill(const QString &valueStr, const QString &units) const;

    // Receive watchdog: the main window checks every 10 ms; every 200th check
    // is false when no frame arrived since the previous evaluation.
    void SetRcvTimer(int deviceID);
    bool CheckRcvTimer(int deviceID);

    // Callbacks, filled by the owner -----------------------------------------------

    TFunc_MeasurementNotice RequestUpdateUI_MV;          // stored value or offsets changed
    TFunc_UpdateConnectState RequestUpdateConnectState;  // 2 after a good frame, 3 after an error frame
    TFunc_RequestMeasuredValue RequestMeasuredValue;     // ask the instrument for one value
    TFunc_MeasurementNotice NoticeRecieved;              // a reading was received

private:
    void OnMeasurementTimer(int periodMs);
    std::shared_ptr<TMeasurementDeviceInfo> FindEntry(int deviceID) const;
    // Stores a one-axis or two-axis frame; false when its kind does not
    // match the stored value. changed and received tell what the frame did.
    static bool StoreNormal(TMeasuredValueNormal &stored, const TMeasuredValueNormal &incoming,
                            bool &changed, bool &received);
    static bool StoreXY(TMeasuredValueXY &stored, const TMeasuredValueXY &incoming, bool &changed,
                        bool &received);
    void HalveNormal(TMeasuredValueNormal &stored) const;
    void HalveXY(TMeasuredValueXY &stored) const;
    void NotifyValueChanged(const TMeasurementDeviceInfo &entry) const;

    bool realtime_flg = false;
    std::vector<std::shared_ptr<TMeasurementDeviceInfo>> device_state;
    std::unique_ptr<TTickSource> measurement_timer;

    const TTickSourceFactory m_tickSourceFactory;
    const QLocale m_userLocale;
};

} // namespace davro
