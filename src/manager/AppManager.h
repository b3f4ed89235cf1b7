#pragma once

// The application manager: the one object that owns the engine parts (state
// monitor, measured-value store, command engine with its three links,
// recorder with its outputs, software update) and the live settings, wires
// every callback field of the parts to one of its own operations, and turns
// what the parts report into notices for the main window. Values and state
// changes reach the window as posted events (ManagerEvents.h); record
// outcomes, counts and range ends go through the notice fields that the
// window fills. The window reaches everything below through the operations
// here. Main thread only: link events raised on another thread are handed
// over to the main thread before they reach the engine.

#include "engine/timers/TimerThread.h"
#include "engine/transport/Transport.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/DeviceState.h"
#include "model/LittleWindow.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"
#include "model/ProxyAppSettings.h"
#include "model/SettingsFile.h"
#include "platform/DesktopSession.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace davro {

class TCommand;
class TExcelOutput;
class TMeasurement;
class TMsgBox;
class TPaste;
class TRecord;
class TSoftwareUpdate;
class TStateManager;

// Notice types of the main window.
using TFunc_ManagerSetRecordIcon = std::function<void(int deviceId, int status)>;
using TFunc_ManagerDeviceNotice = std::function<void(int deviceId)>;
using TFunc_ManagerSheetRangeEnd = std::function<void(const QString &strdeviceId)>;
using TFunc_ManagerDeviceCount = std::function<void(int deviceId, int count)>;
using TFunc_ManagerMultiIndexNo = std::function<void(int deviceId, int indexno)>;
using TFunc_ManagerMeasurementNotice = std::function<void(const TMeasurementInfo &info)>;
using TFunc_ManagerBLEDeviceName = std::function<void(const QString &address)>;

// The three instrument links; an empty one is replaced by the program's own.
struct TAppManagerTransports {
    std::unique_ptr<TTransport> Serial; // serial COM and USB HID
    std::unique_ptr<TTransport> ANT;
    std::unique_ptr<TTransport> BLE;
};

// What the manager and its parts work with; the defaults are the program's.
struct TAppManagerEnvironment {
    TAppManagerTransports Transports;
    // Every periodic tick of the parts (and of the program's serial link).
    TTickSourceFactory TickSourceFactory = &MakeTimerThread;
    QString SettingFolder; // the settings file and the port table; empty: the data folder's
    QString OutputFolder;  // the CSV files; empty: the data folder's
    QLocale UserLocale = QLocale::system();
    std::function<QDateTime()> Clock; // time of each record; empty: now
    // Opens the desktop session that keystrokes are typed through.
    std::function<std::unique_ptr<TDesktopSession>()> KeystrokeSession = &OpenX11DesktopSession;
};

class TAppManager {
public:
    // Creates the parts in order (state monitor, store, command engine and
    // its links, settings with their defaults, recorder, software update)
    // and wires them. Nothing is started. fm receives the posted notices;
    // msgBox shows every message of the parts and must outlive the manager.
    TAppManager(QObject *fm, QString tempFolderPath, TMsgBox &msgBox,
                TAppManagerEnvironment environment = {});
    ~TAppManager();
    TAppManager(const TAppManager &) = delete;
    TAppManager &operator=(const TAppManager &) = delete;

    // The parts -----------------------------------------------------------------

    TStateManager &StateManager() const { return *m_stateManager; }
    TMeasurement &Measurement() const { return *m_measurement; }
    TCommand &Command() const { return *m_command; }
    TRecord &Records() const { return *m_records; }
    TExcelOutput &ExcelOutput() const { return *m_excelOutput; }
    // The live settings: the one object that the whole program reads.
    TAppSettings &AppSettings() const { return *m_appSettings; }
    std::shared_ptr<TAppSettings> AppSettingsPtr() const { return m_appSettings; }
    // nullptr when the update part could not be made.
    TSoftwareUpdate *SoftwareUpdate() const { return m_softwareUpdate.get(); }
    // "Setting.json" in the settings folder.
    QString SettingFilePath() const;

    // Settings and catalogue lookups on the live settings -----------------------

    TDeviceInfoPtr RequestAppSettingsDeviceInfo(int deviceId) const;
    ProductInfoPtr RequestAppSettingsProductInfo(int deviceId) const;
    bool CheckProductVector2(int deviceId) const;
    QString RequestBatteryIconName(int deviceId, int iconType) const;
    QString RequestSeriesIconName(int deviceId) const;
    std::shared_ptr<TLittleWindowSettings> RequestAppSettingsLittleWindow() const;
    int GetDeviceNum() const;
    // The device at list position deviceIndex (from 0); nullptr out of range.
    TDeviceInfoPtr GetDeviceInfo(int deviceIndex) const;
    std::shared_ptr<const TDeviceState> GetDeviceState(int deviceID) const;
    ProxyAppSettingsPtr GetProxyAppSetting() const;
    // A working copy for the settings dialog.
    std::shared_ptr<TAppSettings> AppSettingsClone() const;
    void SetDeviceName(int deviceID, const QString &new_name);
    QString GetDeviceName(int deviceID) const;
    void SetOutputAppName(int deviceID, const QString &new_app_name);
    QString GetOutputAppName(int deviceID) const;

    // Values --------------------------------------------------------------------

    // The device's stored value object itself; nullptr when unknown.
    MeasuredValuePtr RequestMeasureData(int deviceId) const;
    // A new value, calculated and rounded to resoType; nullptr when unknown.
    MeasuredValuePtr RequestMeasureDataEx(int deviceId, int resoType) const;
    // The same for a value the caller holds (a received notice's reading).
    MeasuredValuePtr RequestMeasureDataEx(const TMeasuredValue &value, int resoType) const;
    MeasuredValuePtr GetCalcMesValue(const TMeasuredValue &value) const;
    void RequestClearMeasuredValue(int deviceID);
    bool RequestCheckRcvTimer(int deviceID);
    // True when the device's record output is not the instrument's send
    // button, or the device is unknown.
    bool CheckAvailTimeOut(int deviceID) const;
    // Zero on the instrument (ANT, Bluetooth LE) or in software (others).
    void SetMesValueZero(int deviceID);
    void SetMesValueHalf(int deviceID);
    void UnitSwitching(int deviceID, const QString &units);
    QString ConvertMeasuredValue(int deviceID, const QString &value, const QString &units) const;

    // Monitoring and real-time polling ------------------------------------------

    void StartDeviceMonitoring();
    void StopDeviceMonitoring();
    void PauseDeviceMonitoring(int deviceId, bool pause);
    void StratRealTimeDisplay();
    void StopRealTimeDisplay();
    void PauseRealTimeDisplay(int deviceId, bool pause);
    // The device records into recordFileType from now on, its running record
    // timer included.
    void UpdateRecordFileType(int deviceID, int recordFileType);

    // Connections: open and close give 1 on success -----------------------------

    int RequestOpenPort(int deviceID);
    int RequestClosePort(int deviceID);
    void RequestClosePortAll();
    int GetCnnectStatePort(int deviceID) const;
    // True when a device of the live settings is open and answering (state 2).
    bool CheckCnnectPort() const;
    QStringList GetEnableComPort(int connectMethod, int commType) const;
    // Starts the search; every address found goes to NoticeBLEDeviceName.
    QString GetScanBLEDevice(int protype);
    void ScanStopBLEDevice();
    bool RequestOpenAntLib(const QString &dllFilepath, int stationNo);
    void RequestCloseAntLib();

    // Instrument commands -------------------------------------------------------

    void SendCmdHold(int deviceID, int holdType);
    void SendCmdMode(int deviceID, int modeType);
    void SendCmdPreset(int deviceID);
    void SendCmdReference(int deviceID, int referenceType);
    void SendCmdCha(int deviceID, int chaType);
    void SendCmdResolution(int deviceID, int resolutionType);
    // The texts are in the user's number format.
    void SendCmdSetTolerance(int deviceID, const QString &low, const QString &high);
    void SendCmdSetPreset(int deviceID, const QString &preset);
    void SendCmdSetTolStandard(int deviceID, const QString &standard);
    void SendCmdSetMul(int deviceID, const QString &mul);
    void SendCmdModeReset(int deviceID);
    // 0 sent or done; the command engine's result otherwise.
    int SendCmdZeroReset(int deviceID);
    void SendCmdReset(int deviceID);
    void SendCmdEnableTolerance(int deviceID);
    void SendCmdDisableTolerance(int deviceID);
    void SendCmdAnswerBack(int deviceID);

    // Device state, from the command engine and the main window -----------------

    void RequestSetBatteryState(int deviceID, int batteryState);
    void RequestSetModeType(int deviceID, int modeType);
    void RequestSetResolutionType(int deviceID, int resolutionType);
    void RequestSetHoldType(int deviceID, int holdType);
    // Stores the reference; a changed one asks for the preset and the limits.
    void RequestSetReferenceType(int deviceID, int referenceType);
    void RequestSetChaType(int deviceID, int chaType);
    void RequestSetMulType(int deviceID, const QString &mul);
    void RequestSetDeviceState(int deviceID, const TCmdDeviceState &deviceState);
    void RequestSetToleranceInfo(int deviceID, const QString &low, const QString &high);
    void RequestSetTolStandard(int deviceID, const QString &standard);
    void RequestSetPreset(int deviceID, const QString &preset);
    void RequestSetAllTolerance(int deviceId, const QString &high, const QString &low,
                                const QString &base, const QString &preset);
    void RequestSetMeasuredValue(int deviceID, const TCmdMeasurementInfo &cmdMeasurementInfo);
    void RequestUpdateConnectState(int deviceId, int connectState);
    // Asks the instrument for one value.
    void RequestMeasuredValue(int deviceId);
    // The state poll of the monitor's tick, with or without the battery query.
    void RequestDeviceStateAll(int deviceId);
    void RequestDeviceState(int deviceId);

    // Recording -----------------------------------------------------------------

    void RecordWriteOnce(int deviceID, MeasuredValuePtr Value, int RecordType, bool batchtype,
                         bool Lineflag);
    void RecordDelete(int deviceID);
    void RecordAllDelete(int deviceID);
    int RecordCSVOneDelete(int deviceID);
    int RecordCSVOneLineDelete(int deviceID);
    void RecordTimerStart(int deviceID, int FileType);
    void RecordTimerStop(int deviceID);
    void RecordTimerReset(int deviceID);
    void RecordTimerStopAll();
    bool RecordTryMakeCsvFile(int deviceId);
    void RecordSetCsvFilePath(int deviceId, const QString &filePath);
    void RecordSetCsvAllFilePath(const QString &filePath);
    QString RecordGetCsvFilePath(int deviceId) const;
    QString RecordGetCsvAllFilePath(int deviceId) const;
    void RequestReRecordingFromStartCell(int deviceId);
    void NoticePrevRecExistFlg(int deviceId, bool CellRecFig);
    bool GetPrevRecExistFlg(int deviceId) const;
    void SetRecordCellPos(int deviceId);
    void InitializeRecordCellPos(int deviceId);
    void WritePosReset(int deviceID);
    void SetExcelRecordFlg(int deviceID, bool Recordflag);
    void SetAllRecordRecFlg(int deviceID, bool AllRecordRecFlg);
    bool GetAllRecordFlg(int deviceId) const;
    void SendNoticeWriteCellNext(int deviceId);
    void RequestAllExcelBookSave();
    void RequestFreeExcel();
    void RecordClose();

    // Settings files and update -------------------------------------------------

    // New settings from the settings dialog: the live settings take them over
    // and every part is rebuilt on the live settings. The caller keeps setting.
    void SetAppSettings(QObject *component, const std::shared_ptr<TAppSettings> &setting);
    // Imports a whole settings file into the live settings and rebuilds every
    // part on them, also when the import failed.
    void RequestSettingImport(QObject *component, const QString &Path);
    // Imports a whole settings file; the live settings' language (TLanguageEnum).
    int RequestSettingImportLanguage(QObject *component, const QString &Path);
    // The settings file at start: loaded into the live settings, or, when it
    // is damaged, moved aside so that it is kept (LoadSettingsFile); a damaged
    // file that cannot be moved is never written over by RequestSettingExport.
    // Every part is then rebuilt on the live settings.
    TSettingsLoadResult RequestSettingLoad(const QString &Path);
    // Kind 0 the whole settings file, 1 to 9 one section of every device.
    void RequestSettingExport(const QString &Path, int fileType);
    void SendProxySetting(const TProxyAppSettings &AppProxy);
    int CheckVersion(QObject *component);
    int StartUpdate(QObject *component);
    int Get_Software_Proxyflag() const;
    void DeleteUpdater();

    // Notices to the main window, filled by the window --------------------------

    TFunc_ManagerSetRecordIcon NoticeSetRecordIcon;     // a record was written or failed
    TFunc_ManagerDeviceNotice NoticeIregalDisConnectPort; // an open device vanished
    TFunc_ManagerDeviceNotice NoticeRecordCellRangeEnd; // the cell range is used up
    TFunc_ManagerSheetRangeEnd NoticeRecordSheetRangeEnd; // the sheet range is used up
    TFunc_ManagerDeviceCount NoticeFileCnt;             // new CSV file count
    TFunc_ManagerDeviceCount NoticeRecCnt;              // new record count
    TFunc_ManagerMultiIndexNo NoticeMultiIndexNo;       // moved to another range of the list
    TFunc_ManagerBLEDeviceName NoticeBLEDeviceName;     // the Bluetooth LE search found an instrument
    // Installed by the window like the others; values and states reach it
    // as posted events instead, so these are never called.
    TFunc_ManagerDeviceNotice NoticeUpdateUI;
    TFunc_ManagerMeasurementNotice NoticeUpdateUI_MV;
    TFunc_ManagerDeviceNotice NoticeRecieved;
    TFunc_ManagerMeasurementNotice NoticeRecieved_MV;

private:
    class TLinkHandOver;

    void WireStateManager();
    void WireMeasurement();
    void WireCommand();
    void WireRecords();
    void WireLinks();

    // Posted notices.
    void RequestUpdateUI_DeviceState(int deviceId);
    void RequestNoticeRecieved(int deviceId);
    void RequestUpdateUI_MV(const TMeasurementInfo &measurementInfo);
    void RequestNoticeRecieved_MV(const TMeasurementInfo &measurementInfo);
    // Notices from the recorder and the command engine.
    void RequestSetRecordIcon(int deviceId, int status);
    void RequestNoticeCellRangeEnd(int deviceId);
    void RequestNoticeSheetRangeEnd(const QString &strdeviceId);
    void RequestSetFileCount(int deviceId, int filecnt);
    void RequestSetRecordCount(int deviceId, int reccnt);
    void RequestMultiIndexNo(int deviceId, int indexno);
    void RequestNoticeIregalDisConnectPort(int deviceID);

    void QueryDeviceState(int deviceId, bool withBattery);
    int ProductTypeOf(int deviceId) const;  // -1 when unknown
    int ConnectMethodOf(int deviceId) const; // -1 when unknown
    // Rebuilds the parts on the live settings, in order.
    void UpdatePartsFromLiveSettings();

    QPointer<QObject> frm;
    TMsgBox &m_msgBox;
    const QString m_settingFolder;
    QString m_keptBrokenSettingFile; // a damaged settings file left in place: never written over
    const QLocale m_userLocale;
    std::unique_ptr<TLinkHandOver> m_handOver; // brings link events to the main thread
    std::unique_ptr<TStateManager> m_stateManager;
    std::unique_ptr<TMeasurement> m_measurement;
    std::unique_ptr<TCommand> m_command;
    std::shared_ptr<TAppSettings> m_appSettings;
    std::unique_ptr<TExcelOutput> m_excelOutput; // the recorder's spreadsheet output
    std::unique_ptr<TPaste> m_paste;             // the recorder's keystroke output
    std::unique_ptr<TRecord> m_records;
    std::unique_ptr<TSoftwareUpdate> m_softwareUpdate;
};

} // namespace davro
