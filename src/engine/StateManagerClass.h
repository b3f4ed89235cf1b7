#pragma once

// The device state monitor: one TDeviceState per registered device with the
// last known mode, resolution, hold, reference, direction, coefficient,
// tolerance texts, battery and connection state. Changes come in through the
// setters, which tell the owner through callbacks exactly when a state item
// changes. A 500 ms tick asks the owner to poll each device: a short state
// query at the product's monitoring interval and a full query including the
// battery every 10000 ms. The monitor holds no reference to anything around
// it; every request and notice goes through the callback fields that the
// owner fills. Main thread only.

#include "engine/timers/TimerThread.h"
#include "model/AppSettings.h"
#include "model/DeviceState.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace davro {

// The polling state of one device.
struct TStateMonitorInfo {
    int DeviceId = 0;
    int MntrInterval = 0;  // milliseconds between short queries; 0: not polled
    int mntr_time_cnt = 0; // milliseconds since the last short or full query
    int bat_time_cnt = 0;  // milliseconds since the last full query
    bool pause_flg = false;
};

// One state query that a poll sends to an open instrument.
enum class TStateQuery {
    Battery,
    Hold,
    Mode,
    Reference,
    Resolution,
    SetResolutionToDigits, // sets the instrument to the device's configured digits
    Direction,
    Coefficient,
    DigiWirelessInfo,      // the wireless receiver's information request
};

// A notice about one device.
using TFunc_DeviceNotice = std::function<void(int deviceID)>;

class TStateManager {
public:
    // The tick source is made by the factory when monitoring starts. The
    // tolerance texts are written with the decimal separator of userLocale.
    explicit TStateManager(TTickSourceFactory tickSourceFactory = &MakeTimerThread,
                           QLocale userLocale = QLocale::system());
    ~TStateManager();
    TStateManager(const TStateManager &) = delete;
    TStateManager &operator=(const TStateManager &) = delete;

    // Builds one state and one polling entry per device of the settings, in
    // list order. Every state item returns to its default; counters restart
    // and pause flags are cleared.
    void UpdateSettingInfo(const TAppSettings &AppSetting);

    // The device's state; nullptr when unknown. A settings update replaces
    // the object, so a holder keeps reading the one it was given.
    std::shared_ptr<const TDeviceState> GetDeviceState(int deviceID) const;

    // The 500 ms poll ---------------------------------------------------------

    void PauseDeviceMonitoring(int deviceID, bool pause);
    void StartDeviceMonitoring();
    void StopDeviceMonitoring();

    // What one poll does with a device, for the owner to run from its
    // RequestDeviceState and RequestDeviceStateAll handlers. A device that
    // the command engine reports absent or present (0 or 1) only has that
    // state copied here; a device in error (3) gets nothing; an open device
    // gets the queries its product type's row names, in sending order.
    std::vector<TStateQuery> PollQueries(int deviceID, int engineConnectState, int productType,
                                         bool withBattery);

    // Setters: an unknown device or an unchanged value changes nothing -------

    void SetBatteryState(int deviceID, int batteryState);
    // A change to 1 (present) also forgets the battery state.
    void SetConnectState(int deviceID, int connectState);
    void SetModeType(int deviceID, int modeType);
    void SetResolutionType(int deviceID, int resolutionType);
    void SetHoldType(int deviceID, int holdType);
    void SetReferenceType(int deviceID, int referenceType);
    void SetChaType(int deviceID, int chaType);
    void SetMulType(int deviceID, const QString &mul);
    void SetToleranceInfo(int deviceID, const QString &low, const QString &high);
    void SetTolStandard(int deviceID, const QString &standard);
    void SetPreset(int deviceID, const QString &preset);
    void SetRecordFileType(int deviceID, int recordFileType);
    // Stores all four texts and always refreshes the display.
    void SetAllToleranceInfo(int deviceID, const QString &high, const QString &low,
                             const QString &base, const QString &preset);
    void SetDeviceState(int deviceID, const TCmdDeviceState &deviceState);

    // Callbacks, filled by the owner --------------------------------------------

    TFunc_DeviceNotice RequestDeviceStateAll; // poll the device including its battery
    TFunc_DeviceNotice RequestDeviceState;    // poll the device without the battery
    TFunc_DeviceNotice RequestUpdateUI;       // the device's state record changed
    TFunc_DeviceNotice NoticeRecieved;        // an instrument answer changed a state item

private:
    // Which notices a changed state item raises.
    enum class TChangeNotice { UpdateUI, UpdateUIAndReceived };

    void OnMonitorTimer(int periodMs);
    std::shared_ptr<TDeviceState> FindState(int deviceID) const;
    std::shared_ptr<TStateMonitorInfo> FindMonitorInfo(int deviceID) const;
    void RaiseNotices(int deviceID, TChangeNotice notice) const;
    // Stores value into the item chosen by member and raises the notices
    // when it differs from what was stored.
    template <typename Value>
    void SetStateItem(int deviceID, Value TDeviceState::*member, const Value &value,
                      TChangeNotice notice);
    void SetToleranceText(int deviceID, QString TToleranceInfo::*member, const QString &text,
                          TChangeNotice notice);

    // Parallel lists: entry i of both belongs to the i-th device of the settings.
    std::vector<std::shared_ptr<TStateMonitorInfo>> monitor_info;
    std::vector<std::shared_ptr<TDeviceState>> device_state;
    std::unique_ptr<TTickSource> monitor_timer;

    const TTickSourceFactory m_tickSourceFactory;
    const QLocale m_userLocale;
};

} // namespace davro
