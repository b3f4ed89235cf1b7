/*
 * Turns manager notices, received readings, dropped settings files and timer ticks into calls on
 * the window's views, sounds and voice. The constructor hooks the object into the manager's
 * callbacks and the destructor unhooks it. A reading shows its icon, may trigger a battery query
 * and sounds, and then goes to the reception recorder. Icons and history texts are taken down
 * later by three display timers shared by all devices, which TimerEvent advances; whatever gives
 * the tick work arms it, and a tick with nothing left to do stops it. Replacing the settings
 * requires disconnecting first, then rebuilding the pacing records and the displays from the new
 * device list.
 */
#include "window/MainWindowPresenter.h"

#include "engine/CommandClass.h"
#include "engine/timers/TimerThread.h"
#include "manager/AppManager.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/MsgBox.h"
#include "model/ProductInfo.h"
#include "platform/DataFolder.h"
#include "platform/DebugOutput.h"
#include "window/ToleranceJudge.h"
#include "window/ValueFormat.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace davro {

namespace {

// Products whose receive time-out asks the user: every level and the angle
// meters 9, 27, 28 and 33.
bool AsksOnReceiveTimeOut(const TProductInfo &product)
{
    return product.Series == SeriesLevel || product.ProductId == 33 || product.ProductId == 9
           || product.ProductId == 27 || product.ProductId == 28;
}

// Shared by WatchesReceiveTimeOut and CheckReceiveTimeOut, so that both count the same connection
// methods as serial.
bool IsSerialMethod(int method)
{
    return method == CommSerial || method == CommSerialLevelAdapter;
}

// The level adapter's product type: the one product that reports its battery
// on a query.
constexpr int kBatteryQueryProductType = 9;

} // namespace

// csvNaming is taken by value so that its folder and clock can be moved into the const members. An
// empty folder is replaced here once; an empty clock is kept empty.
TMainWindowPresenter::TMainWindowPresenter(TAppManager &manager, TMsgBox &msgBox,
                                           const TMainWindowViews &views, const QLocale &userLocale,
                                           TNewCsvFileNaming csvNaming)
    : m_manager(manager), m_msgBox(msgBox), m_views(views),
      m_userFormat(TFloatSetting::GetUserFormat(userLocale)), m_receptionRecorder(manager),
      m_outputFolder(csvNaming.OutputFolder.isEmpty() ? OutputFolder() : std::move(csvNaming.OutputFolder)),
      m_clock(std::move(csvNaming.Clock))
{
    InstallManagerNotices();
    FillCommandButtonEvents();
    // The pacing records are built from the devices the manager already holds; UpdateAppSettings
    // builds them again when the list is replaced.
    m_pacing.Rebuild(DeviceIds());
}

// The callbacks capture this and the manager lives longer than the presenter, so each one must be
// emptied here or a later notice would call into a destroyed object. A callback added to
// InstallManagerNotices needs its reset in this list too.
TMainWindowPresenter::~TMainWindowPresenter()
{
    m_manager.NoticeSetRecordIcon = nullptr;
    m_manager.NoticeUpdateUI = nullptr;
    m_manager.NoticeUpdateUI_MV = nullptr;
    m_manager.NoticeRecieved = nullptr;
    m_manager.NoticeRecieved_MV = nullptr;
    m_manager.NoticeIregalDisConnectPort = nullptr;
    m_manager.NoticeRecordCellRangeEnd = nullptr;
    m_manager.NoticeRecordSheetRangeEnd = nullptr;
    m_manager.NoticeFileCnt = nullptr;
    m_manager.NoticeRecCnt = nullptr;
    m_manager.NoticeMultiIndexNo = nullptr;
}

void TMainWindowPresenter::InstallManagerNotices()
{
    m_manager.NoticeSetRecordIcon = [this](int deviceId, int status) { SetRecordIcon(deviceId, status); };
    m_manager.NoticeUpdateUI = [this](int deviceId) { RequestUpdateUI(deviceId); };
    m_manager.NoticeUpdateUI_MV = [this](const TMeasurementInfo &info) { RequestUpdateUIMV(info); };
    m_manager.NoticeRecieved = [this](int deviceId) { NoticeRecieved(deviceId); };
    m_manager.NoticeRecieved_MV = [this](const TMeasurementInfo &info) { NoticeRecieved_MV(info); };
    m_manager.NoticeIregalDisConnectPort = [this](int deviceId) { NoticeIregalDisConnectPort(deviceId); };
    m_manager.NoticeRecordCellRangeEnd = [this](int deviceId) { ConfirmRecordCellRangeEnd(deviceId); };
    m_manager.NoticeRecordSheetRangeEnd = [this](const QString &ids) { ConfirmRecordSheetRangeEnd(ids); };
    m_manager.NoticeFileCnt = [this](int deviceId, int count) { SetRecFileCnt(deviceId, count); };
    m_manager.NoticeRecCnt = [this](int deviceId, int count) { SetRecCnt(deviceId, count); };
    m_manager.NoticeMultiIndexNo = [this](int deviceId, int indexno) {
        ConfirmRecordMultiRangeEnd(deviceId, indexno);
    };
}

// ---------------------------------------------------------------------------
// Window messages

bool TMainWindowPresenter::ManagerNotice(const QEvent &event)
{
    const QEvent::Type type = event.type();
    // The range test relies on the four notice types being consecutive numbers, with
    // WM_NOTICE_RECIEVED_MV lowest and WM_UPDATE_UI_MV highest.
    if (type < WM_NOTICE_RECIEVED_MV || type > WM_UPDATE_UI_MV)
        return false;
    // The number alone does not prove the class of the event, so an event of another class with a
    // number in this range is left unhandled.
    const auto *notice = dynamic_cast<const TManagerNoticeEvent *>(&event);
    if (!notice)
        return false;
    // The event shares the value; hold it for the handler's whole run.
    const std::shared_ptr<const TMeasurementInfo> info = notice->Info();
    // A state the manager changed by itself (a port back, say) may bring a
    // watched receive time-out; an idle tick stops again.
    ArmUiTick();
    if (type == WM_NOTICE_RECIEVED_MV) {
        if (info)
            NoticeRecieved_MV(*info);
    } else if (type == WM_NOTICE_RECIEVED) {
        NoticeRecieved(notice->DeviceId());
    } else if (type == WM_UPDATE_UI_DEVICE_STATE) {
        RequestUpdateUI(notice->DeviceId());
    } else if (info) {
        // Only WM_UPDATE_UI_MV can reach this branch, since the range test and the branches above
        // rule out the other types.
        RequestUpdateUIMV(*info);
    }
    // A value notice that carries no measurement still counts as handled, although nothing was
    // shown for it.
    return true;
}

void TMainWindowPresenter::WMDropFiles(const QStringList &paths)
{
    // An empty list gets the same warning as several files.
    if (paths.size() != 1) {
        m_msgBox.Show(tr("Please drag files one by one."), tr("Warning"), DlgWarning, BtnOK, BtnOK);
        return;
    }
    const QString path = paths.front();
    if (m_msgBox.ShowDlgYesNo(tr("Update application settings?"), tr("File Import")) != ResultYes)
        return;
    DebugOutput(QStringLiteral("[DBG] WMDropFiles user select : <<Yes>>"));
    // Tested before anything is disconnected, so a path that does not exist ends the import with
    // the connections untouched.
    if (!QFileInfo::exists(path))
        return;
    // Must come before the new settings are installed: it closes connections, workbooks and record
    // files that belong to the old ones. If the user cancels, the import ends here.
    if (!ConfirmDisconnectDeviceAll())
        return;
    // The file goes into a copy: the live settings change only when the whole
    // file was taken, and the manager then compares the new settings with
    // the old ones (a changed workbook target starts at its first cell).
    const std::shared_ptr<TAppSettings> imported = m_manager.AppSettingsClone();
    // On failure the copy is dropped and the live settings stay as they were, but the instruments
    // are already disconnected and the workbooks released.
    if (!imported->fileImport(path, SettingFileAll)) {
        m_msgBox.Show(tr("File import failed"), tr("File Import Error"), DlgInformation, BtnOK, BtnOK);
        return;
    }
    UpdateAppSettings(imported);
}

// ---------------------------------------------------------------------------
// The UI tick

void TMainWindowPresenter::StartUiTick(const TTickSourceFactory &tickSourceFactory)
{
    // The source is created on the first start only; a later start reuses it and ignores the
    // factory passed in.
    if (!common_timer)
        common_timer = tickSourceFactory(TMainFormTimerThread, [this](int time) { TimerEvent(time); });
    // Set before ArmUiTick, which does nothing while this flag is false.
    m_uiTickStarted = true;
    ArmUiTick();
}

void TMainWindowPresenter::StopUiTick()
{
    // Clearing the flag keeps later notices and icons from starting the source again through
    // ArmUiTick. The source itself is kept for the next StartUiTick.
    m_uiTickStarted = false;
    if (common_timer)
        common_timer->stop();
}

void TMainWindowPresenter::ArmUiTick()
{
    // A tick that finds nothing to do stops the source again.
    if (m_uiTickStarted && common_timer)
        common_timer->start();
}

bool TMainWindowPresenter::UiTickNeeded() const
{
    return UiTickNeeded(DeviceIds());
}

bool TMainWindowPresenter::UiTickNeeded(const std::vector<int> &ids) const
{
    // These checks need no lookup in the manager, so the devices are walked only when no command
    // or display timer already needs the tick.
    if (m_pacing.Busy() || record_icon_show.Running() || res_icon_show.Running() || hist_show.Running())
        return true;
    return std::any_of(ids.begin(), ids.end(), [this](int deviceId) {
        return m_manager.GetCnnectStatePort(deviceId) == ConnectOpen && WatchesReceiveTimeOut(deviceId);
    });
}

// Must be true wherever CheckReceiveTimeOut could act, or the tick would stop while a time-out is
// still to be noticed. It does not look at RealTimeMode, so an open CommAnt device keeps the tick
// running even with that mode off.
bool TMainWindowPresenter::WatchesReceiveTimeOut(int deviceID) const
{
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    if (!product)
        return false;
    const int method = product->ComSetting.Method;
    return (AsksOnReceiveTimeOut(*product) && IsSerialMethod(method)) || method == CommAnt;
}

void TMainWindowPresenter::TimerEvent(int time)
{
    // One device list serves the whole tick: nothing in it adds or removes
    // devices.
    const std::vector<int> ids = DeviceIds();
    TickCommandPacing(time, ids);
    for (const int deviceId : ids) {
        if (m_manager.GetCnnectStatePort(deviceId) == ConnectOpen)
            CheckReceiveTimeOut(deviceId);
    }

    // One timer serves every device, so its end switches the icon off for each of them.
    // RecordIconOff does not arm the timer again, so this call cannot restart the cycle.
    if (record_icon_show.Tick(time)) {
        for (const int deviceId : ids)
            SetRecordIcon(deviceId, RecordIconOff);
    }
    if (res_icon_show.Tick(time)) {
        for (const int deviceId : ids)
            SetReceiveIcon(deviceId, ReceiveIconIdle);
    }
    // The empty text clears the history and, being empty, does not arm the timer again.
    if (hist_show.Tick(time))
        SetCommHist(DisplayedDeviceID, QString());
    // Checked last, after the timers have moved on, so a timer that ended in this tick no longer
    // holds the source. The handlers above may have armed new work, which this check then sees.
    if (common_timer && !UiTickNeeded(ids))
        common_timer->stop();
}

void TMainWindowPresenter::CheckReceiveTimeOut(int deviceID)
{
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    if (!product)
        return;
    const int method = product->ComSetting.Method;
    // The watch counts its calls, so it is asked only when its answer matters.
    if (AsksOnReceiveTimeOut(*product)) {
        // The order of the conditions matters: RequestCheckRcvTimer, whose false answer means a
        // time-out, is reached only for a serial connection for which CheckAvailTimeOut holds.
        if (IsSerialMethod(method) && m_manager.CheckAvailTimeOut(deviceID)
            && !m_manager.RequestCheckRcvTimer(deviceID)) {
            // Modal: further ticks wait until the user answers.
            m_msgBox.Show(tr("No data is coming from the measuring instrument. Check the communication "
                             "status of the measuring instrument or set Output Method to SET button."),
                          tr("Timeout"), DlgWarning, BtnOK, BtnOK);
            m_views.DeviceList.DisconnectDeviceByID(deviceID);
        }
        // Products that ask the user end here whatever their connection method, so they never get
        // the silent reconnect below.
        return;
    }
    if (method != CommAnt)
        return;
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    // Here a time-out is handled without asking: the device is disconnected and connected again at
    // once. This applies only in real-time mode; otherwise the watch is not even called.
    if (device && device->Measurement->Device->RealTimeMode && !m_manager.RequestCheckRcvTimer(deviceID)) {
        m_views.DeviceList.DisconnectDeviceByID(deviceID);
        DebugOutput(QStringLiteral("[DBG] ////// CheckRcvTimer TimeOut //////"));
        m_views.DeviceList.ConnectDeviceByID(deviceID);
    }
}

// ---------------------------------------------------------------------------
// Received values

void TMainWindowPresenter::NoticeRecieved_MV(const TMeasurementInfo &measurementInfo)
{
    const int deviceId = measurementInfo.DeviceId;
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceId);
    // A reading from a device that is no longer in the settings is dropped whole: no icon, no
    // sound, no record.
    if (!device)
        return;
    SetReceiveIcon(deviceId, ReceiveIconReceived);
    SetBatteryReq(deviceId);
    if (device->Measurement->Sound->Receive)
        PlaySetSound(deviceId, 0);
    // A notice without a value skips the tolerance check but is still passed on to the recorder.
    if (measurementInfo.MeasuredValue) {
        // The tolerance is judged on the calculated value, while the recorder below receives the
        // measurement as it arrived.
        const MeasuredValuePtr calculated = m_manager.GetCalcMesValue(*measurementInfo.MeasuredValue);
        if (calculated && IsToleranceNg(*device, *calculated))
            PlaySetSound(deviceId, 1);
    }
    DataRecievedRecord(measurementInfo);
}

// True means the buzzer should sound, not only that the value is out of tolerance: with the
// tolerance or its sound switched off the answer is false for any value.
bool TMainWindowPresenter::IsToleranceNg(const TDeviceInfo &device, const TMeasuredValue &calculated)
{
    const TToleranceSettings &tol = *device.Measurement->Tol;
    if (!tol.Enable || !device.Measurement->Sound->Tolerance)
        return false;
    const TTolerance band{true, tol.BaselineValue, tol.UpperLimit, tol.LowerLimit};
    // A text that passes the error check is judged; one that then reads as
    // no number does not compare and counts as outside.
    const auto outside = [&band](const QString &text) {
        // An error text is not judged, so an instrument error does not sound the tolerance buzzer.
        if (!TMeasuredValue::ErrorCheckMeasValue(text))
            return false;
        const std::optional<double> value = TFloatSetting::StrToFloat(text);
        return !value || !TToleranceJudge::IsWithin(band, *value);
    };
    // Both axes are held against the same band, and one axis outside is enough. With X inside and
    // Y outside the result is true; with X an error text, Y alone decides.
    return VisitMeasuredValue(
        calculated, [&](const TMeasuredValueNormal &normal) { return outside(normal.Value); },
        [&](const TMeasuredValueXY &xy) { return outside(xy.ValueX) || outside(xy.ValueY); });
}

// The notice without a measurement: it only shows the receive icon, with no sound, battery query
// or record.
void TMainWindowPresenter::NoticeRecieved(int deviceID)
{
    if (!m_manager.RequestAppSettingsDeviceInfo(deviceID))
        return;
    SetReceiveIcon(deviceID, ReceiveIconReceived);
}

void TMainWindowPresenter::DataRecievedRecord(const TMeasurementInfo &measurementInfo)
{
    m_receptionRecorder.DataRecievedRecord(measurementInfo);
}

void TMainWindowPresenter::SetBatteryReq(int deviceID)
{
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    // Called for every reading, so the query is repeated with each one until the device state
    // holds a battery report.
    if (!product || !state || product->ProductType != kBatteryQueryProductType
        || state->BatState != BatteryNotReported)
        return;
    m_manager.Command().RequestBattery(deviceID);
    // m_continuations is the context object, so a call still pending when the presenter is
    // destroyed is dropped instead of using a dead this. Only the id is captured; the settings are
    // looked up again because the device may be gone or changed after the delay.
    QTimer::singleShot(kBatteryAnswerBackDelay, &m_continuations, [this, deviceID] {
        const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
        if (device && device->GetOutPutType() != OutputOnInstrumentSend)
            m_manager.SendCmdAnswerBack(deviceID);
    });
}

// ---------------------------------------------------------------------------
// Icons, history and sounds

void TMainWindowPresenter::SetReceiveIcon(int deviceID, int rcvIcon)
{
    // With no device displayed, DisplayedDeviceID is -1, so an id of -1 matches here and updates
    // the single display, while the test below keeps it from the views that need a real device.
    // Both the one-axis and two-axis views are set, so neither keeps an old icon.
    if (deviceID == DisplayedDeviceID) {
        m_views.OneAxisValue.SetReceiveIcon(rcvIcon);
        m_views.TwoAxisValue.SetReceiveIcon(rcvIcon);
    }
    if (deviceID != -1) {
        m_views.FloatingWindows.SetReceiveIcon(deviceID, rcvIcon);
        m_views.ListDisplay.SetReceiveIcon(deviceID, rcvIcon, IsTwoAxis(deviceID));
    }
    // Only a received icon needs a later reset; arming for the idle icon would make the timer's
    // own reset start it again.
    if (rcvIcon == ReceiveIconReceived) {
        res_icon_show.Arm(ReceiveIconReceived, kReceiveIconTime);
        ArmUiTick();
    }
}

void TMainWindowPresenter::SetRecordIcon(int deviceID, int status)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    // An unknown device counts as not writing keystrokes and gets the shorter time, 200 instead of
    // 600.
    const bool keystrokes = device && device->Measurement->Device->RecordFileType == RecordToKeystrokes;
    const int showTime = keystrokes ? kKeystrokeRecordIconTime : kRecordIconTime;
    if (deviceID == DisplayedDeviceID) {
        m_views.OneAxisValue.SetRecordIcon(status);
        m_views.TwoAxisValue.SetRecordIcon(status);
        // The record sound belongs to the displayed device only; records of other devices change
        // their icons silently.
        if (status != RecordIconOff && device && device->Measurement->Sound->RecordOK)
            PlaySetSound(deviceID, 2);
    }
    if (deviceID != -1) {
        m_views.FloatingWindows.SetRecordIcon(deviceID, status);
        m_views.ListDisplay.SetRecordIcon(deviceID, status, IsTwoAxis(deviceID));
    }
    if (status != RecordIconOff) {
        record_icon_show.Arm(status, showTime);
        ArmUiTick();
    }
}

void TMainWindowPresenter::SetCommHist(int deviceID, const QString &histry)
{
    // The single display shows the history of any device.
    m_views.OneAxisValue.SetCommHist(histry);
    m_views.TwoAxisValue.SetCommHist(histry);
    m_views.FloatingWindows.SetCommHist(deviceID, histry);
    // An empty text is the clearing call, so only a real text starts the 3000 ms countdown.
    if (!histry.isEmpty()) {
        hist_show.Arm(0, kHistoryTime);
        ArmUiTick();
    }
}

void TMainWindowPresenter::PlaySetSound(int /*deviceID*/, int soundType)
{
    switch (soundType) {
    case 0:
    case 2: m_views.Sounds.MessageBeep(); break;
    case 1: m_views.Sounds.PlayBuzzer(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Voice read-out

void TMainWindowPresenter::StartVoice(int deviceID)
{
    // One voice feed serves the window and follows the displayed device, so calls for other
    // devices are ignored. The feed is optional.
    if (deviceID != DisplayedDeviceID || !m_views.Voice)
        return;
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    const TSoundSettings &sound = *device->Measurement->Sound;
    TVoiceFeed &voice = *m_views.Voice;
    voice.set_play_voice_enable(sound.Voice);
    voice.set_play_voice_count(0);
    // The setting is turned into whole seconds and then into milliseconds, dropping any part of a
    // second. An interval of 1.5 gives 90 and then 90000; 0.03 gives 1.8, cut to 1, and then 1000.
    voice.set_play_voice_interval(static_cast<int>(std::trunc(sound.VoiceInterval * 60.0)) * 1000);
    voice.set_play_voice_language(static_cast<TLanguageEnum>(m_manager.AppSettings().Language));
}

void TMainWindowPresenter::EndVoice(int deviceID)
{
    if (deviceID != DisplayedDeviceID || !m_views.Voice)
        return;
    // Only the count and the interval are reset; the enable flag, the language and the last value
    // texts stay until they are set again.
    m_views.Voice->set_play_voice_count(-1);
    m_views.Voice->set_play_voice_interval(-1);
}

void TMainWindowPresenter::SetVoiceValue(const QString &measValue, int resoType)
{
    if (!m_views.Voice)
        return;
    m_views.Voice->set_play_voice_value(VoiceText(measValue, resoType));
    // A one-axis value empties both axis texts, and the two axis setters empty the one-axis text,
    // so the feed never holds both kinds at once.
    m_views.Voice->set_play_voice_valueX(QString());
    m_views.Voice->set_play_voice_valueY(QString());
}

void TMainWindowPresenter::SetVoiceValueX(const QString &measValue, int resoType)
{
    if (!m_views.Voice)
        return;
    m_views.Voice->set_play_voice_valueX(VoiceText(measValue, resoType));
    // The Y text is left alone, so X and Y can be set in either order without one wiping out the
    // other.
    m_views.Voice->set_play_voice_value(QString());
}

void TMainWindowPresenter::SetVoiceValueY(const QString &measValue, int resoType)
{
    if (!m_views.Voice)
        return;
    m_views.Voice->set_play_voice_valueY(VoiceText(measValue, resoType));
    m_views.Voice->set_play_voice_value(QString());
}

// The result is empty in two cases: for an error text, and for a text that passes the error check
// but does not read as a number.
QString TMainWindowPresenter::VoiceText(const QString &measValue, int resoType) const
{
    return TMeasuredValue::ErrorCheckMeasValue(measValue) ? ConvertMeasValue(measValue, resoType) : QString();
}

QString TMainWindowPresenter::ConvertMeasValue(const QString &measValue, int resoType,
                                               const TNumberFormat &format)
{
    const std::optional<double> value = TFloatSetting::StrToFloat(measValue);
    if (!value)
        return QString();
    // The formatting writes no leading zeros and keeps the sign of a value
    // between -1 and 0.
    return TMainValueFormat::ResolutionChange(*value, resoType, format);
}

QString TMainWindowPresenter::ConvertMeasValue(const QString &measValue, int resoType) const
{
    return ConvertMeasValue(measValue, resoType, m_userFormat);
}

// ---------------------------------------------------------------------------
// Settings

bool TMainWindowPresenter::ConfirmDisconnectDeviceAll()
{
    if (m_manager.CheckCnnectPort()) {
        const int answer = m_msgBox.ShowDlgOKCancel(
            tr("Connecting to measuring instrument. Are you sure you want to disconnect?"), tr("Confirm"));
        if (answer != ResultOK) {
            // The floating windows close even when the user keeps the instruments connected, so a
            // false result does not mean that nothing changed.
            m_views.FloatingWindows.CloseFormAll();
            return false;
        }
        m_views.DeviceList.DisconnectDeviceAll();
    }
    // Reached after the disconnect, or directly when nothing was connected. The workbooks must be
    // saved before Excel is released, as they can no longer be written through it afterwards.
    m_manager.RequestAllExcelBookSave();
    m_manager.RequestFreeExcel();
    m_manager.RecordClose();
    m_views.FloatingWindows.CloseFormAll();
    return true;
}

void TMainWindowPresenter::UpdateAppSettings(const std::shared_ptr<TAppSettings> &settingObj)
{
    // Must come first: DeviceIds and the refreshes below read the settings back from the manager
    // and would otherwise work on the old device list.
    m_manager.SetAppSettings(nullptr, settingObj);
    // The monitoring was rebuilt unpaused: every paced command starts idle.
    m_pacing.Rebuild(DeviceIds());
    // Another product may bring a watched receive time-out.
    ArmUiTick();
    UpdateCommList();
    RefreshListDisplayList();
    const std::vector<int> ids = DeviceIds();
    // Without this return, ids.front() below would be called on an empty list.
    if (ids.empty()) {
        ClearSingleDisp();
        return;
    }
    // The displayed device is kept if its id is still in the list. With device 3 displayed, a new
    // list of 2 and 3 keeps 3, while a list of 1 and 2 switches to 1. With none displayed (-1),
    // the first device is shown.
    const bool displayedStays = std::find(ids.begin(), ids.end(), DisplayedDeviceID) != ids.end();
    UpdateSingleDisplay(displayedStays ? DisplayedDeviceID : ids.front());
}

// ---------------------------------------------------------------------------
// Helpers

std::vector<int> TMainWindowPresenter::DeviceIds() const
{
    // One pass over the list: the manager's lookup by index copies the
    // whole list on every call.
    const std::vector<TDeviceInfoPtr> devices = m_manager.AppSettings().Devices();
    std::vector<int> ids;
    ids.reserve(devices.size());
    for (const TDeviceInfoPtr &device : devices)
        ids.push_back(device->DeviceId);
    return ids;
}

bool TMainWindowPresenter::IsTwoAxis(int deviceID) const
{
    // Asked anew on each call, so no stored axis information has to be updated when the settings
    // are replaced.
    return m_manager.CheckProductVector2(deviceID);
}

} // namespace davro
