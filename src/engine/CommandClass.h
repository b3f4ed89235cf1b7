#pragma once

// The command engine: the one place where instrument commands are built,
// sent, queued, timed out and answered. It owns the three links (serial COM
// and USB HID, ANT, Bluetooth LE), keeps the connection state of every device
// as the links report it, looks every command up in the command table of the
// device's product and sends it over the product's link. Per device at most
// one command waits for its answer; the others queue behind it. A 100 ms tick
// ages what is pending, and every received frame goes either to the answer
// handler of the product type or to its value parser. Everything is reported
// upward through callback fields that the owner fills; the engine shows no
// dialog and calls no other part directly. Everything runs on the main thread.

#include "engine/ValueParsers.h"
#include "engine/timers/TimerThread.h"
#include "engine/transport/Transport.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/DeviceState.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace davro {

// One pending command.
struct TSendCommand {
    int DeviceId = 0;
    int CommandType = 0;   // TCommandTypeEnum
    QString CommandString; // the exact text sent, or "DTR" for a DTR pulse
    int SendState = 0;     // 1 sent and awaiting its answer, 0 queued behind it
    int ResTimeoutCount = 0; // milliseconds since the entry was added
    int DTRTimeCount = 0;    // milliseconds since a DTR pulse began
    std::uint64_t EntryNo = 0; // tells entries apart while callbacks run
};

// The connection state of one device as its link reports it.
struct TCmdDeviceConnectInfo {
    int DeviceId = 0;
    int ConnectState = ConnectAbsent; // TConnectStateEnum
    int CommType = 0;                 // not used
};

// Callback types of the engine's owner.
using TFunc_RequestAppSettingsDeviceInfo = std::function<TDeviceInfoPtr(int deviceID)>;
using TFunc_RequestAppSettingsProductInfo = std::function<ProductInfoPtr(int deviceID)>;
// A code of a device: battery, mode, resolution, hold, reference, direction
// or connection state.
using TFunc_SetDeviceCode = std::function<void(int deviceID, int code)>;
// A text of a device: coefficient, nominal value or preset.
using TFunc_SetDeviceText = std::function<void(int deviceID, const QString &text)>;
using TFunc_SetToleranceInfo =
    std::function<void(int deviceID, const QString &low, const QString &high)>;
using TFunc_SetDeviceState = std::function<void(int deviceID, const TCmdDeviceState &deviceState)>;
using TFunc_SetMeasuredValue =
    std::function<void(int deviceID, const TCmdMeasurementInfo &cmdMeasurementInfo)>;
using TFunc_NoticeIregalDisConnectPort = std::function<void(int deviceID)>;

class TCommand {
public:
    // Takes the three links over (a missing one counts as not available)
    // and installs the engine's handlers into them. The tick source is made
    // by the factory when the response timer starts. Numeric parameters
    // typed by the user are read with the decimal separator of userLocale.
    TCommand(std::unique_ptr<TTransport> communicationSerial,
             std::unique_ptr<TTransport> communicationANT,
             std::unique_ptr<TTransport> communicationBLE,
             TTickSourceFactory tickSourceFactory = &MakeTimerThread,
             QLocale userLocale = QLocale::system());
    ~TCommand();
    TCommand(const TCommand &) = delete;
    TCommand &operator=(const TCommand &) = delete;

    // The 100 ms response tick ----------------------------------------------

    void StartCommandResTimer();
    void StopCommandResTimer();

    // Hands every device of the settings to its link: serial and USB HID,
    // ANT or Bluetooth LE. The pending commands are dropped; the connection
    // list stays.
    void UpdateSettingInfo(const TAppSettings &AppSetting);

    // Link notices -------------------------------------------------------------

    void Connect(int deviceID);
    void Disconnect(int deviceID);
    void NoticeConnectState(int deviceID, int state);
    void ReceiveData(int deviceID, const QString &data);

    // Ports: the open and close results are 1 on success, 0 on failure ------

    int RequestOpenPort(int deviceID);
    int RequestClosePort(int deviceID);
    void RequestClosePortAll();
    // TConnectStateEnum; 0 when the device has no entry.
    int GetCnnectStatePort(int deviceID) const;
    QStringList GetEnableComPort(int connectMethod, int commType) const;
    // Starts the Bluetooth LE search; every address found goes to
    // NoticeBLEDeviceName.
    void GetScanBLEDevice(int protype);
    void ScanStopBLEDevice();
    bool RequestOpenAntLib(const QString &dllFilepath, int stationNo);
    void RequestCloseAntLib();

    // Command requests: each returns a TCommandResultEnum ---------------------

    int RequestTMeasuredValue(int deviceID);
    int RequestBattery(int deviceID);
    int RequestSettings(int deviceID);
    int RequestID(int deviceID);
    int RequestSetHold(int deviceID, int value);  // TCmdHoldType 0 or 1
    int RequestSetMode(int deviceID, int value);  // TCmdModeType 0..3
    int RequestSetRef(int deviceID, int value);   // TCmdRefType
    int RequestSetReso(int deviceID, int value);  // TResolutionTypeEnum 0..2
    int RequestSetCha(int deviceID, int value);   // TCmdChaType 0 or 1
    // The numbers are the user's texts, with the user's decimal separator.
    int RequestSetMul(int deviceID, const QString &value);
    int RequestSetTolerance(int deviceID, const QString &low, const QString &high);
    int RequestSetPresetMea(int deviceID);
    int RequestSetPresetVal(int deviceID, const QString &value);
    int RequestClearMode(int deviceID);
    int RequestZeroReset(int deviceID);
    int RequestReset(int deviceID);
    int RequestGetHold(int deviceID);
    int RequestGetMode(int deviceID);
    int RequestGetRef(int deviceID);
    int RequestGetReso(int deviceID);
    int RequestGetCha(int deviceID);
    int RequestGetMul(int deviceID);
    int RequestGetTolerance(int deviceID);
    int RequestGetPreset(int deviceID);
    int RequestEnableTolerance(int deviceID);
    int RequestDisableTolerance(int deviceID);
    int RequestAnswerBack(int deviceID);
    int RequestInfoDigiWireless(int deviceID);

    // The number of pending commands of all devices.
    int GetWaitResCmdCnt() const;

    // Read-only views of the engine's lists.
    const std::vector<TSendCommand> &SendCommands() const { return send_command; }
    const std::vector<TCmdDeviceConnectInfo> &ConnectDeviceList() const
    {
        return connect_device_list;
    }

    // Callbacks, filled by the owner -------------------------------------------

    TFunc_RequestAppSettingsDeviceInfo RequestAppSettingsDeviceInfo;
    TFunc_RequestAppSettingsProductInfo RequestAppSettingsProductInfo;
    TFunc_SetDeviceCode RequestSetBatteryState;
    TFunc_SetDeviceCode RequestSetModeType;
    TFunc_SetDeviceCode RequestSetResolutionType;
    TFunc_SetDeviceCode RequestSetHoldType;
    TFunc_SetDeviceCode RequestSetReferenceType;
    TFunc_SetDeviceCode RequestSetChaType;
    TFunc_SetDeviceText RequestSetMulType;
    TFunc_SetDeviceState RequestSetDeviceState; // kept for the owner; the engine never calls it
    TFunc_SetToleranceInfo RequestSetToleranceInfo;
    TFunc_SetDeviceText RequestSetTolStandard; // called by the owner through this field
    TFunc_SetDeviceText RequestSetPreset;
    TFunc_SetMeasuredValue RequestSetMeasuredValue;
    TFunc_SetDeviceCode RequestSetConnectState;
    TFunc_NoticeIregalDisConnectPort NoticeIregalDisConnectPort;
    // An instrument found by the Bluetooth LE search.
    TFunc_BLEDeviceName NoticeBLEDeviceName;

private:
    enum class TSendPath { Serial, BLE };

    // A DTR pulse whose awaiting entry has gone before the pulse ended.
    struct TDtrPulse {
        int DeviceId = 0;
        int DTRTimeCount = 0;
        bool RequestQueued = false; // a value request waits for the line to be up again
    };

    using TEntryIterator = std::vector<TSendCommand>::iterator;

    void OnResTimer(int periodMs);
    void AgeEntries(int periodMs, std::vector<std::uint64_t> &expired);
    void AgeDetachedPulses(int periodMs);
    void StartQueuedPulses(const std::vector<int> &deviceIds);
    void ExpireEntries(const std::vector<std::uint64_t> &expired);

    // Sending.
    int SendCommand(int deviceID, int commandType, const QString &param, TSendPath path);
    int SendByMethod(int deviceID, int commandType, const QString &param);
    int RequestDTRPulse(int deviceID);
    int RequestFromAnt(int deviceID, bool (TAntLinkControl::*request)(int));
    void SendText(int deviceID, const QString &text, TSendPath path);
    void SendNextQueued(int deviceID);
    TSendPath PathOf(int deviceID) const;
    QString ToInstrumentNumber(const QString &userText) const;

    // Receiving.
    void ApplyReports(int deviceID, const TFrameReports &reports);
    void DeliverReading(int deviceID, const TCmdMeasurementInfo &reading);
    TFrameContext FrameContextOf(int deviceID, const TProductInfo &product) const;

    // The pending list.
    void AddEntry(int deviceID, int commandType, const QString &commandString, int sendState);
    TEntryIterator FindEntry(std::uint64_t entryNo);
    TEntryIterator FindPending(int deviceID, int commandType);
    TEntryIterator FirstAwaiting(int deviceID);
    bool HasAwaitingCommand(int deviceID) const;
    TDtrPulse *FindDetachedPulse(int deviceID);
    bool HasQueuedPulse(int deviceID) const;
    void DropQueuedPulse(int deviceID);
    // Removes an entry; a DTR pulse it carried runs on to its end.
    TEntryIterator RemoveEntry(TEntryIterator entry);
    void RemovePendingCommands(int deviceID);
    void EndPulse(int deviceID);

    // Lookups and notices.
    TCmdDeviceConnectInfo *FindConnectInfo(int deviceID);
    const TCmdDeviceConnectInfo *FindConnectInfo(int deviceID) const;
    void StoreConnectState(int deviceID, int state);
    void ReportConnectState(int deviceID, int state);
    ProductInfoPtr ProductOf(int deviceID) const;
    TDeviceInfoPtr DeviceOf(int deviceID) const;
    void InstallHandlers(TTransport &transport);

    const std::unique_ptr<TTransport> CommunicationSerial;
    const std::unique_ptr<TTransport> CommunicationANT;
    const std::unique_ptr<TTransport> CommunicationBLE;
    std::vector<TSendCommand> send_command;
    std::vector<TCmdDeviceConnectInfo> connect_device_list;
    std::vector<TDtrPulse> m_detachedPulses;
    // Devices whose queued value request begins its pulse at the end of the
    // next tick, once the line has been up for one tick.
    std::vector<int> m_queuedPulses;
    std::uint64_t m_nextEntryNo = 1;
    const TTickSourceFactory m_tickSourceFactory;
    const QLocale m_userLocale;
    std::unique_ptr<TTickSource> res_timer; // last, so that it is destroyed first
};

} // namespace davro
