#pragma once

// The main window's logic: what the manager's notices, the 10 ms UI tick,
// dropped files and the frames' events make the window show and sound. It
// holds the window's display state (the device in the single display and
// the three display timers), talks to the manager and drives the views
// (MainWindowViews.h); the widgets implement the views and forward their
// events here. Main thread only.
//
// Received values (NoticeRecieved_MV): receive icon, battery query, sounds,
// tolerance buzzer and the record on reception. State and value changes
// (RequestUpdateUI, RequestUpdateUIMV) refresh the single display for the
// displayed device and the list display and floating windows for every
// device. UpdateSingleDisplay switches the single display to a device,
// ClearSingleDisp empties it.
//
// Commands (CmdButtonEvent_...) come from the command strips and the
// shortcut keys; those that change the instrument's own state are paced per
// device by the tick. The recording services answer the recorder's range
// ends and counts, the device list panel's batch record and timer reset,
// and the port notices.

#include "engine/timers/TimerThread.h"
#include "manager/ManagerEvents.h"
#include "manager/ReceptionRecorder.h"
#include "model/DeviceState.h"
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"
#include "window/CommandStrip.h"
#include "window/CommandPacing.h"
#include "window/MainWindowViews.h"
#include "window/ShortcutKeys.h"
#include "window/ShowTimer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <memory>
#include <vector>

namespace davro {

class TAppManager;
class TAppSettings;
class TMsgBox;

// Posted to the main window once it was shown for the first time.
inline constexpr QEvent::Type WM_AFTER_SHOW = QEvent::Type(1025);

// Where the new-file command puts a device's CSV files, and the clock that
// names them.
struct TNewCsvFileNaming {
    QString OutputFolder;             // empty: the data folder's output folder
    std::function<QDateTime()> Clock; // empty: now
};

class TMainWindowPresenter {
    Q_DECLARE_TR_FUNCTIONS(davro::TForm1)

public:
    // Heights of the tolerance region under a value display: with the
    // tolerance bar and input, and with the record file type only.
    static constexpr int kToleranceRegionHeight = 146;
    static constexpr int kToleranceRegionClosedHeight = 67;
    // How long the receive icon shows a value, and the record icon a
    // record (the longer one for keystroke records).
    static constexpr int kReceiveIconTime = 100;
    static constexpr int kRecordIconTime = 200;
    static constexpr int kKeystrokeRecordIconTime = 600;
    static constexpr int kHistoryTime = 3000;
    // The wait between the battery query and the answer-back.
    static constexpr int kBatteryAnswerBackDelay = 100;

    // Installs the notices of manager (record icon, values and states,
    // range ends, counts, a lost port) and fills CommandButtonEvents.
    // manager, msgBox and the views must outlive the presenter. userLocale:
    // the number format of the texts the user reads and of the manager's
    // tolerance texts.
    TMainWindowPresenter(TAppManager &manager, TMsgBox &msgBox, const TMainWindowViews &views,
                         const QLocale &userLocale = QLocale::system(), TNewCsvFileNaming csvNaming = {});
    ~TMainWindowPresenter();
    TMainWindowPresenter(const TMainWindowPresenter &) = delete;
    TMainWindowPresenter &operator=(const TMainWindowPresenter &) = delete;

    // Window messages ---------------------------------------------------------

    // Handles a notice the manager posted (1026 to 1029): true when event is
    // one of them.
    bool ManagerNotice(const QEvent &event);
    // Files dropped on the window: exactly one is taken as a whole settings
    // file, after a question.
    void WMDropFiles(const QStringList &paths);

    // The UI tick -------------------------------------------------------------

    // Starts and stops the 10 ms UI tick, made by tickSourceFactory. While
    // started, the tick runs only as long as it has work (see UiTickNeeded):
    // an idle window does not wake a hundred times a second.
    void StartUiTick(const TTickSourceFactory &tickSourceFactory = &MakeTimerThread);
    void StopUiTick();
    // One tick of time milliseconds: the paced commands, the receive
    // time-out watch, then the record-icon, receive-icon and history timers.
    void TimerEvent(int time);
    // Whether a tick has work: a paced command under way, a display timer
    // running, or an open device whose receive time-out is watched.
    bool UiTickNeeded() const;

    // Received values -----------------------------------------------------------

    void NoticeRecieved_MV(const TMeasurementInfo &measurementInfo);
    void NoticeRecieved(int deviceID);
    // Records a received reading when the device's output records on reception.
    void DataRecievedRecord(const TMeasurementInfo &measurementInfo);
    // Asks a level adapter that has not reported its battery for it, then
    // (after kBatteryAnswerBackDelay, without blocking) tells it the value
    // was taken unless it records on its own send button.
    void SetBatteryReq(int deviceID);

    // Icons, history and sounds -------------------------------------------------

    // rcvIcon, status: TReceiveIconStatus, TRecordIconStatus.
    void SetReceiveIcon(int deviceID, int rcvIcon);
    void SetRecordIcon(int deviceID, int status);
    void SetCommHist(int deviceID, const QString &histry);
    // 0 received, 1 tolerance NG, 2 record written; other kinds are silent.
    void PlaySetSound(int deviceID, int soundType);

    // Voice read-out ------------------------------------------------------------

    void StartVoice(int deviceID);
    void EndVoice(int deviceID);
    void SetVoiceValue(const QString &measValue, int resoType);
    void SetVoiceValueX(const QString &measValue, int resoType);
    void SetVoiceValueY(const QString &measValue, int resoType);
    // A value read with "." and formatted by resolution in format, with the
    // sign of a value between -1 and 0 kept; empty for a text that is no
    // number.
    static QString ConvertMeasValue(const QString &measValue, int resoType, const TNumberFormat &format);
    QString ConvertMeasValue(const QString &measValue, int resoType) const;

    // Display refresh and device switching --------------------------------------

    // Shows the device in the single display.
    void UpdateSingleDisplay(int deviceID);
    // Empties the single display; no device is displayed.
    void ClearSingleDisp();
    // The device's state changed: the single display for the displayed
    // device, the connection icons, floating windows and list rows of all.
    void RequestUpdateUI(int deviceID);
    void RequestUpdateUICommon(int deviceID);
    // The device's value changed.
    void RequestUpdateUIMV(const TMeasurementInfo &measurementInfo);
    void RequestUpdateUIMVCommon(const TMeasurementInfo &measurementInfo);
    void RequestUpdateOutSideFrmUI();
    void RequestUpdateListDisplay();
    void UpdateOutSideFrmUI(int deviceID);
    void UpadateListDisplay(int deviceID);
    void UpdateOutSideForDisplay(int deviceID);
    // Fills the device list panel and the list display from the settings.
    void UpdateCommList();
    void RefreshListDisplayList();
    void ChangeListDisp();
    void ChangeSingleDisp();
    // Renames the displayed device.
    void ChangeDeviceName(const QString &name);
    void StartRealTimeDisplay();
    void StopRealTimeDisplay();
    // The header's floating-window switch.
    void ShowOutSideForm(bool show_flg);
    // The floating-window list opened or closed the device's window.
    void NoticeShowOutSideForm(int deviceID);
    void NoticeCloseOutSideForm(int deviceID);

    // Commands ----------------------------------------------------------------

    // The seventeen commands of the command strips and the shortcut keys,
    // for the device whose button or key was pressed. HOLD, MODE, PRE, REF,
    // DRICT, COFF, RESO, MODECL and RESET are paced; the others act at once.
    void CmdButtonEvent_HOLD(int deviceID);
    void CmdButtonEvent_MODE(int deviceID);
    // Records the device's value into its own output, or asks an
    // instrument that sends only on request (recorded on arrival).
    void CmdButtonEvent_REC(int deviceID);
    void CmdButtonEvent_DEL(int deviceID);
    void CmdButtonEvent_PRE(int deviceID);
    void CmdButtonEvent_ZERO(int deviceID);
    void CmdButtonEvent_HALF(int deviceID);
    void CmdButtonEvent_REF(int deviceID);
    void CmdButtonEvent_DRICT(int deviceID);
    void CmdButtonEvent_COFF(int deviceID);
    void CmdButtonEvent_UNIT(int deviceID);
    void CmdButtonEvent_RESO(int deviceID);
    void CmdButtonEvent_MODECL(int deviceID);
    void CmdButtonEvent_RESET(int deviceID);
    void CmdButtonEvent_ALLDEL(int deviceID);
    void CmdButtonEvent_WPOSRST(int deviceID);
    void CmdButtonEvent_NEWFILE(int deviceID);

    // What a paced command sends when it falls due, with its history text.
    void CmdButtonEventExec_HOLD(int deviceID);
    void CmdButtonEventExec_MODE(int deviceID);
    void CmdButtonEventExec_PRE(int deviceID);
    void CmdButtonEventExec_ZERO(int deviceID);
    void CmdButtonEventExec_HALF(int deviceID);
    void CmdButtonEventExec_REF(int deviceID);
    void CmdButtonEventExec_DRICT(int deviceID);
    void CmdButtonEventExec_COFF(int deviceID);
    void CmdButtonEventExec_RESO(int deviceID);
    void CmdButtonEventExec_MODECL(int deviceID);
    void CmdButtonEventExec_RESET(int deviceID);

    // The device's paced-command record; -1 when none.
    int FindClpInfoIndex(int deviceID) const;
    // Starts a paced command of eventType (TCmdButtonEventType) when the
    // device has none under way: its polling pauses until it is done.
    void SetCommandListPainButton(int deviceID, int eventType);
    // The paced command of the device fell due (message 1030).
    void ExecuteCommandListPainButton(int deviceID);
    const TCommandPacing &CommandPacing() const { return m_pacing; }

    // Installs CommandButtonEvents as the strip's seventeen callbacks.
    void InstallCommandButtons(TCommandStrip &strip) const;

    // Shortcut keys -----------------------------------------------------------

    // Every device's switch key and the command keys of dev, the displayed
    // device's settings.
    void RegisterShortcut(const TDeviceInfo &dev);
    // No shortcut keys until the next RegisterShortcut.
    void UnRegisterShortcut();
    // A key pressed anywhere in the window. A press runs the switch keys and
    // then the displayed device's command keys it matches and goes on to the
    // focused control; an auto-repeated press runs nothing and is taken
    // (true: no control sees it) while it repeats the held command key.
    bool ShortcutKeyPress(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // A key released: releasing a command key ends its hold.
    void ShortcutKeyRelease(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    const TShortcutKeys &ShortcutKeys() const { return m_shortcuts; }
    // The batch-record key: the device list panel's batch record.
    void CommunicationListFrmeBatchRecordButtonShortcutKeyPush();

    // Recording and connection services ---------------------------------------

    // Records every open device in recordType (0 spreadsheet, 1 CSV, 2
    // keystrokes) whose output of that type records on the record button.
    void RequestAllRecord(int recordType);
    // Every open device's interval count back to 0.
    void RecordTimerReset();
    // The recorder reached the end of every cell range, of a sheet, or the
    // next range of a multi-range layout.
    void ConfirmRecordCellRangeEnd(int deviceID);
    void ConfirmRecordSheetRangeEnd(const QString &strdeviceID);
    void ConfirmRecordMultiRangeEnd(int deviceID, int indexno);
    void SetRecFileCnt(int deviceID, int filecnt);
    void SetRecCnt(int deviceID, int reccnt);
    // The device list panel connected or disconnected the device.
    void NoticeOpenPort(int deviceID);
    void NoticeClosePort(int deviceID);
    // An open device vanished.
    void NoticeIregalDisConnectPort(int deviceID);
    // The device's own record file type (0 spreadsheet, 1 CSV, 2
    // keystrokes); -1 for an unknown device.
    int GetRecordFileType(int deviceID) const;

    // Settings ----------------------------------------------------------------

    // Asks before disconnecting connected instruments, then saves and
    // releases the workbooks and closes the floating windows: false when the
    // user kept the instruments connected.
    bool ConfirmDisconnectDeviceAll();
    // Hands new settings to the manager and rebuilds the device list, the
    // list display and the single display on them.
    void UpdateAppSettings(const std::shared_ptr<TAppSettings> &settingObj);

    // State -------------------------------------------------------------------

    // The device in the single display; -1 none.
    int DisplayedDeviceID = -1;
    // The command-button callbacks installed into every floating window.
    TCommandButtonEvents CommandButtonEvents;

private:
    // The paced commands' part of the tick; ids: the devices, in list order.
    void TickCommandPacing(int time, const std::vector<int> &ids);
    // The paced-command records follow the device list ids.
    void SyncCommandPacing(const std::vector<int> &ids);
    // A shortcut key pressed down: the switch keys, then the command keys.
    void FormShortCut(int key);
    // The device's value written now into record type f.
    void WriteCurrentValue(int deviceID, int f, bool batch, bool lineFlag);
    // The new CSV files of the new-file command, named after time.
    QString NewCsvFilePath(int deviceID, const QDateTime &time) const;
    QString NewCsvAllFilePath(int deviceID, const QDateTime &time) const;
    void InstallManagerNotices();
    void FillCommandButtonEvents();

    // The receive time-out watch of one open device.
    void CheckReceiveTimeOut(int deviceID);
    // UiTickNeeded for the devices ids, listed already by the caller.
    bool UiTickNeeded(const std::vector<int> &ids) const;
    // Whether the device's received data is watched for a time-out once open.
    bool WatchesReceiveTimeOut(int deviceID) const;
    // Lets the started UI tick run again after something gave it work.
    void ArmUiTick();
    // What the voice reads for a value text: empty for an error text.
    QString VoiceText(const QString &measValue, int resoType) const;
    // A measured value's texts judged against the device's tolerance band.
    static bool IsToleranceNg(const TDeviceInfo &device, const TMeasuredValue &calculated);
    // Every registered device, in list order.
    std::vector<int> DeviceIds() const;
    bool IsTwoAxis(int deviceID) const;
    // The state items of the displayed device, its tolerance and its value.
    void ShowDisplayedState(int deviceID, const TDeviceState &state);
    // Shows a calculated one-axis value converted for display, gives it to
    // the voice and moves the bar: the converted text.
    QString ShowValueOneAxis(int deviceID, const TMeasuredValueNormal &calculated, int resoType);
    // Converts both axes for display in place and gives them to the voice.
    void ConvertTwoAxis(int deviceID, TMeasuredValueXY &calculated, int resoType);
    // A copy of a calculated value in the units the device shows it in (a
    // level shown in degrees, say), for the displays beside the single one.
    MeasuredValuePtr InShownUnits(int deviceID, const TMeasuredValue &calculated) const;
    void MoveTwoAxisBar(const TMeasuredValueXY &value);

    TAppManager &m_manager;
    TMsgBox &m_msgBox;
    const TMainWindowViews m_views;
    const TNumberFormat m_userFormat;
    TReceptionRecorder m_receptionRecorder;
    std::unique_ptr<TTickSource> common_timer;
    bool m_uiTickStarted = false;
    TShowTimer hist_show;
    TShowTimer res_icon_show;
    TShowTimer record_icon_show;
    // Owns the pending battery continuations; they die with the presenter.
    QObject m_continuations;
    TCommandPacing m_pacing;
    TShortcutKeys m_shortcuts;
    const QString m_outputFolder;
    const std::function<QDateTime()> m_clock;
};

} // namespace davro
