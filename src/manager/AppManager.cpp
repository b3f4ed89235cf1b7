/*
 * Builds the parts of the measuring program (command engine with its three links, measurement
 * store, state monitor, recorder, spreadsheet and keystroke writers, software update) and joins
 * them by callbacks that pass through the manager. Requests run from the window or the monitor
 * through the command engine to an instrument; the answers come back through the callbacks into
 * the store or the monitor, which post events to the window. The parts share one live settings
 * object, which is filled in place and never swapped for another, and they are refreshed after a
 * load, an import or a handover of settings. Link notices are moved to the main thread before they
 * touch shared data. Construction builds and wires the parts before it guards the links, and
 * destruction takes down the recorder and the links first.
 */
#include "manager/AppManager.h"

#include "engine/CommandClass.h"
#include "engine/MeasurementClass.h"
#include "engine/StateManagerClass.h"
#include "engine/transport/CommunicationANT.h"
#include "engine/transport/CommunicationBLE.h"
#include "engine/transport/CommunicationSerial.h"
#include "manager/ExcelOutput.h"
#include "manager/ManagerEvents.h"
#include "manager/Paste.h"
#include "manager/RecordClass.h"
#include "manager/RecordOutputAdapters.h"
#include "manager/SoftwareUpdateClass.h"
#include "model/CallIfSet.h"
#include "model/CipherKey.h"
#include "model/FloatSetting.h"
#include "model/MsgBox.h"
#include "model/ProductTypes.h"
#include "model/SettingsFile.h"
#include "platform/DataFolder.h"
#include "platform/DebugOutput.h"
#include "platform/SerialPortDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

namespace davro {

namespace {

// Resolution code that the instrument does not know: always kept here.
constexpr int kLocalOnlyResolution = Reso0_1;

// The program's folder function is called only when no folder was given, so a manager run on a
// folder of its own never asks for the program's.
QString DefaultedFolder(const QString &folder, QString (*programFolder)())
{
    return folder.isEmpty() ? programFolder() : folder;
}

// Used only when the environment brings no serial transport. The port table is kept in the
// manager's settings folder, so managers with different settings folders do not share one.
std::unique_ptr<TTransport> ProgramSerialTransport(const QString &settingFolder,
                                                   const TTickSourceFactory &tickSourceFactory)
{
    std::shared_ptr<TSerialPortDirectory> directory = MakeSerialPortDirectory(
        QDir(settingFolder).filePath(QStringLiteral("PortTable.json")));
    return std::make_unique<TCommunicationSerial>(std::move(directory), tickSourceFactory);
}

} // namespace

// ---------------------------------------------------------------------------
// Link events on the main thread

// Every link notice goes through here on its way to the command engine. On
// the main thread it passes straight through; from any other thread it is
// queued to the main thread, so that the engine, the store and the state
// monitor are only ever touched there. The object outlives the links.
class TAppManager::TLinkHandOver {
public:
    // A QObject belongs to the thread that creates it and can be pushed to another thread only
    // from there, so the move has to happen here. Without an application object the context stays
    // on the constructing thread, and that thread then receives the notices.
    TLinkHandOver()
    {
        if (const QCoreApplication *app = QCoreApplication::instance())
            m_context.moveToThread(app->thread());
    }

    // Wraps a notice so that its target runs on the context's thread. Args are deduced from a
    // std::function, so a bare lambda must first be given its function type, as the constructor
    // does with TFunc_BLEMessage.
    template <typename... Args>
    std::function<void(Args...)> OnMainThread(std::function<void(Args...)> target)
    {
        // An unset notice must stay unset. Wrapped, it would look set to the link that tests it,
        // and the call would then throw std::bad_function_call.
        if (!target)
            return target;
        // The wrapper captures the context and not this object's members by reference; the pointer
        // is good for as long as the hand-over exists, which is why the links must be gone before
        // it.
        QObject *const context = &m_context;
        return [context, target = std::move(target)](Args... args) {
            // A call that is already on the right thread runs at once, so its effects are complete
            // when the link's call returns. Queuing it as well would put it behind events that are
            // already waiting.
            if (QThread::currentThread() == context->thread()) {
                target(args...);
                return;
            }
            // The arguments are copied by value (a const QString & becomes a QString), because the
            // caller's objects may be gone when the queued call runs. The target is copied too, so
            // the call does not depend on the link's own function object still existing.
            QMetaObject::invokeMethod(
                context, [target, ... copies = std::decay_t<Args>(args)] { target(copies...); },
                Qt::QueuedConnection);
        };
    }

    // Hands the four notices of the link over.
    void Guard(TTransport &link)
    {
        // Each notice is replaced by a wrapper around whatever it holds at this moment. A handler
        // assigned to the link later would bypass the hand-over and run on the link's own thread.
        link.NoticeConnect = OnMainThread(std::move(link.NoticeConnect));
        link.NoticeDisconnect = OnMainThread(std::move(link.NoticeDisconnect));
        link.NoticeState = OnMainThread(std::move(link.NoticeState));
        link.ReceiveEvent = OnMainThread(std::move(link.ReceiveEvent));
        // A link that returns null here has no Bluetooth control and so no device name notice to
        // wrap.
        if (TBLELinkControl *ble = link.BLELink())
            ble->BLEDevName = OnMainThread(std::move(ble->BLEDevName));
    }

private:
    // Its thread decides where the queued notices run. Qt drops the calls still queued to it when
    // it is destroyed.
    QObject m_context;
};

// ---------------------------------------------------------------------------
// Construction and wiring

TAppManager::TAppManager(QObject *fm, QString tempFolderPath, TMsgBox &msgBox,
                         TAppManagerEnvironment environment)
    : frm(fm), m_msgBox(msgBox),
      m_settingFolder(DefaultedFolder(environment.SettingFolder, &davro::SettingFolder)),
      m_userLocale(environment.UserLocale), m_handOver(std::make_unique<TLinkHandOver>())
{
    // One factory serves the store, the monitor, the command engine, the recorder and the default
    // serial link, so a replacement given in the environment drives the timing of them all.
    const TTickSourceFactory ticks =
        environment.TickSourceFactory ? environment.TickSourceFactory : TTickSourceFactory(&MakeTimerThread);
    // A reference into the environment, which this constructor owns by value: the defaults are
    // filled in where a transport is missing, and the transports are moved out further down.
    TAppManagerTransports &links = environment.Transports;
    if (!links.Serial)
        links.Serial = ProgramSerialTransport(m_settingFolder, ticks);
    if (!links.ANT)
        links.ANT = std::make_unique<TCommunicationANT>();
    if (!links.BLE)
        links.BLE = std::make_unique<TCommunicationBLE>();
    // Plain pointers are taken before the transports are moved into the command engine, since the
    // unique_ptrs are null afterwards and the links still have to be guarded below.
    TTransport *const serial = links.Serial.get();
    TTransport *const ant = links.ANT.get();
    TTransport *const ble = links.BLE.get();

    m_stateManager = std::make_unique<TStateManager>(ticks, m_userLocale);
    m_measurement = std::make_unique<TMeasurement>(ticks, m_userLocale);
    m_command = std::make_unique<TCommand>(std::move(links.Serial), std::move(links.ANT),
                                           std::move(links.BLE), ticks, m_userLocale);
    // Created once and afterwards only changed in place. The wired callbacks and the parts rely on
    // this object staying the same one.
    m_appSettings = std::make_shared<TAppSettings>();

    // The two writers must exist before the recorder, whose output adapters are built on
    // references to them.
    m_excelOutput = std::make_unique<TExcelOutput>(msgBox);
    m_paste = std::make_unique<TPaste>(environment.KeystrokeSession ? environment.KeystrokeSession
                                                                    : TDesktopSessionOpener(&OpenX11DesktopSession));
    TRecordEnvironment recordEnvironment;
    recordEnvironment.TickSourceFactory = ticks;
    recordEnvironment.OutputFolder = DefaultedFolder(environment.OutputFolder, &davro::OutputFolder);
    recordEnvironment.UserLocale = m_userLocale;
    recordEnvironment.GroupSync = true; // the manager runs in the program's event loop
    // Set only when the environment brings a clock; otherwise the recorder environment keeps the
    // value it starts with.
    if (environment.Clock)
        recordEnvironment.Clock = std::move(environment.Clock);
    m_records = std::make_unique<TRecord>(msgBox, std::make_unique<TSpreadsheetOutputAdapter>(*m_excelOutput),
                                          std::make_unique<TKeystrokeOutputAdapter>(*m_paste),
                                          std::move(recordEnvironment));
    m_softwareUpdate = std::make_unique<TSoftwareUpdate>(msgBox, std::move(tempFolderPath));

    m_records->frm = frm.data();

    WireRecords();
    WireStateManager();
    WireMeasurement();
    WireCommand();
    // Comes after the command engine has received the links, so that handlers set on them by then
    // are wrapped.
    for (TTransport *link : {serial, ant, ble})
        m_handOver->Guard(*link);
    // The environment may supply another kind of Bluetooth transport, which has no such message
    // hook; the cast then gives null and the prompt is left out.
    if (auto *bleLink = dynamic_cast<TCommunicationBLE *>(ble)) {
        // Bluetooth failures reach the user through the prompt, on the main thread.
        bleLink->BLEDevMessage = m_handOver->OnMainThread(
            TFunc_BLEMessage([this](const QString &text, const QString &caption, TMsgDlgType dlgType) {
                m_msgBox.Show(text, caption, dlgType, BtnOK, BtnOK);
            }));
    }
}

// The callbacks of the parts capture this manager, so the order in which the parts go matters.
TAppManager::~TAppManager()
{
    // The recorder's timer and the links go first, while everything their
    // callbacks reach (settings, monitor, store) is still there.
    m_softwareUpdate.reset();
    m_records.reset();
    // The links were moved into the command engine and end with it. The hand-over object is not
    // released here, so a notice raised while a link closes still finds its context.
    m_command.reset();
}

// Connects the recorder. Values and device states are fetched synchronously through return values,
// while write positions and indexes are stored straight into the live settings, so that a later
// export contains them.
void TAppManager::WireRecords()
{
    TRecord &r = *m_records;
    r.RequestMeasureData = [this](int id) { return RequestMeasureData(id); };
    r.RequestMeasureDataEx = [this](int id, int resoType) { return RequestMeasureDataEx(id, resoType); };
    r.GetDeviceState = [this](int id) { return GetDeviceState(id); };
    r.RequestSetRecordIcon = [this](int id, int status) { RequestSetRecordIcon(id, status); };
    r.SendAnswerBack = [this](int id) { SendCmdAnswerBack(id); };
    r.NoticeCellRangeEnd = [this](int id) { RequestNoticeCellRangeEnd(id); };
    r.NoticeSheetRangeEnd = [this](const QString &ids) { RequestNoticeSheetRangeEnd(ids); };
    r.UpdateCellWriteNext = [this](int id, int nextrow, int nextcolumn) {
        m_appSettings->UpdateCellWriteNext(id, nextrow, nextcolumn);
    };
    // Goes to the live settings, not to the manager's method of the same name, which talks to the
    // spreadsheet writer.
    r.NoticePrevRecExistFlg = [this](int id, bool flag) { m_appSettings->NoticePrevRecExistFlg(id, flag); };
    r.UpdateSheetNoWrite = [this](int id, int sheetno) { m_appSettings->UpdateSheetWrite(id, sheetno); };
    r.RequestMeasuredValue = [this](int id) { RequestMeasuredValue(id); };
    r.RequestSetFileCount = [this](int id, int filecnt) { RequestSetFileCount(id, filecnt); };
    r.RequestSetRecordCount = [this](int id, int reccnt) { RequestSetRecordCount(id, reccnt); };
    r.NoticeMulitIndexNo = [this](int id, int indexno) { RequestMultiIndexNo(id, indexno); };
    r.UpdateMultiIndexNo = [this](int id, int indexno) { m_appSettings->UpdateMultipleWriteIndex(id, indexno); };
    // The spreadsheet writer works on the recorder's device list and raises
    // the spreadsheet notices itself: through the recorder's fields.
    TSpreadsheetOutputAdapter::Connect(*m_excelOutput, r);
}

// Closes the polling loop: the monitor asks for a device's state, QueryDeviceState turns that into
// commands, and the answers reach the monitor through the setters connected in WireCommand.
void TAppManager::WireStateManager()
{
    TStateManager &s = *m_stateManager;
    s.RequestDeviceStateAll = [this](int id) { RequestDeviceStateAll(id); };
    s.RequestDeviceState = [this](int id) { RequestDeviceState(id); };
    s.RequestUpdateUI = [this](int id) { RequestUpdateUI_DeviceState(id); };
    s.NoticeRecieved = [this](int id) { RequestNoticeRecieved(id); };
}

// The store asks for a new value through the same RequestMeasuredValue as the recorder. Its
// connect states go on to the monitor, which keeps them for the manager.
void TAppManager::WireMeasurement()
{
    TMeasurement &m = *m_measurement;
    m.RequestUpdateUI_MV = [this](const TMeasurementInfo &info) { RequestUpdateUI_MV(info); };
    m.RequestUpdateConnectState = [this](int id, int state) { RequestUpdateConnectState(id, state); };
    m.RequestMeasuredValue = [this](int id) { RequestMeasuredValue(id); };
    m.NoticeRecieved = [this](const TMeasurementInfo &info) { RequestNoticeRecieved_MV(info); };
}

// Connects the command engine. It looks up devices and products in the live settings through the
// first two callbacks; decoded answers go to the monitor, except measured values, which go to the
// store.
void TAppManager::WireCommand()
{
    TCommand &c = *m_command;
    c.RequestAppSettingsDeviceInfo = [this](int id) { return RequestAppSettingsDeviceInfo(id); };
    c.RequestAppSettingsProductInfo = [this](int id) { return RequestAppSettingsProductInfo(id); };
    c.RequestSetBatteryState = [this](int id, int v) { RequestSetBatteryState(id, v); };
    c.RequestSetModeType = [this](int id, int v) { RequestSetModeType(id, v); };
    c.RequestSetResolutionType = [this](int id, int v) { RequestSetResolutionType(id, v); };
    c.RequestSetHoldType = [this](int id, int v) { RequestSetHoldType(id, v); };
    c.RequestSetReferenceType = [this](int id, int v) { RequestSetReferenceType(id, v); };
    c.RequestSetChaType = [this](int id, int v) { RequestSetChaType(id, v); };
    c.RequestSetMulType = [this](int id, const QString &v) { RequestSetMulType(id, v); };
    c.RequestSetDeviceState = [this](int id, const TCmdDeviceState &v) { RequestSetDeviceState(id, v); };
    c.RequestSetToleranceInfo = [this](int id, const QString &low, const QString &high) {
        RequestSetToleranceInfo(id, low, high);
    };
    c.RequestSetTolStandard = [this](int id, const QString &v) { RequestSetTolStandard(id, v); };
    c.RequestSetPreset = [this](int id, const QString &v) { RequestSetPreset(id, v); };
    c.RequestSetMeasuredValue = [this](int id, const TCmdMeasurementInfo &v) { RequestSetMeasuredValue(id, v); };
    c.RequestSetConnectState = [this](int id, int state) { RequestUpdateConnectState(id, state); };
    c.NoticeIregalDisConnectPort = [this](int id) { RequestNoticeIregalDisConnectPort(id); };
    // The manager's own NoticeBLEDeviceName is read when the notice arrives, not copied here, so a
    // handler assigned after construction is used as well.
    c.NoticeBLEDeviceName = [this](const QString &address) { CallIfSet(NoticeBLEDeviceName, address); };
}

// Only forms the path from the manager's settings folder; whether the file exists is not checked.
QString TAppManager::SettingFilePath() const
{
    return QDir(m_settingFolder).filePath(QStringLiteral("Setting.json"));
}

// ---------------------------------------------------------------------------
// Posted notices

namespace {

// Returns before the window has handled the event. With no window the event is simply freed by its
// unique_ptr, so callers need no check of their own.
void Post(QObject *target, std::unique_ptr<TManagerNoticeEvent> event)
{
    // Release gives up ownership in the same step as the post; Qt deletes a posted event after
    // delivery, and a second owner would delete it twice.
    if (target)
        QCoreApplication::postEvent(target, event.release()); // the event queue owns it
}

} // namespace

// Carries only the device id. A window that reads the state while handling the event gets the
// state of that moment, which may be newer than the one that caused the post.
void TAppManager::RequestUpdateUI_DeviceState(int deviceId)
{
    Post(frm.data(), std::make_unique<TManagerNoticeEvent>(WM_UPDATE_UI_DEVICE_STATE, deviceId));
}

void TAppManager::RequestNoticeRecieved(int deviceId)
{
    Post(frm.data(), std::make_unique<TManagerNoticeEvent>(WM_NOTICE_RECIEVED, deviceId));
}

void TAppManager::RequestUpdateUI_MV(const TMeasurementInfo &measurementInfo)
{
    // The measurement is copied into a shared constant object, because the caller's reference may
    // no longer be valid when the window handles the event.
    Post(frm.data(), std::make_unique<TManagerNoticeEvent>(
                         WM_UPDATE_UI_MV, std::make_shared<const TMeasurementInfo>(measurementInfo)));
}

void TAppManager::RequestNoticeRecieved_MV(const TMeasurementInfo &measurementInfo)
{
    Post(frm.data(), std::make_unique<TManagerNoticeEvent>(
                         WM_NOTICE_RECIEVED_MV, std::make_shared<const TMeasurementInfo>(measurementInfo)));
}

// ---------------------------------------------------------------------------
// Notices from the parts

void TAppManager::RequestSetRecordIcon(int deviceId, int status)
{
    // Unlike the posted notices above, this one and those that follow call the handler directly,
    // so the recorder goes on only after the handler has returned.
    CallIfSet(NoticeSetRecordIcon, deviceId, status);
}

void TAppManager::RequestNoticeCellRangeEnd(int deviceId)
{
    CallIfSet(NoticeRecordCellRangeEnd, deviceId);
}

void TAppManager::RequestNoticeSheetRangeEnd(const QString &strdeviceId)
{
    CallIfSet(NoticeRecordSheetRangeEnd, strdeviceId);
}

void TAppManager::RequestSetFileCount(int deviceId, int filecnt)
{
    CallIfSet(NoticeFileCnt, deviceId, filecnt);
}

void TAppManager::RequestSetRecordCount(int deviceId, int reccnt)
{
    CallIfSet(NoticeRecCnt, deviceId, reccnt);
}

void TAppManager::RequestMultiIndexNo(int deviceId, int indexno)
{
    CallIfSet(NoticeMultiIndexNo, deviceId, indexno);
}

void TAppManager::RequestNoticeIregalDisConnectPort(int deviceID)
{
    CallIfSet(NoticeIregalDisConnectPort, deviceID);
}

// ---------------------------------------------------------------------------
// Settings and catalogue lookups

TDeviceInfoPtr TAppManager::RequestAppSettingsDeviceInfo(int deviceId) const
{
    // The setters below change the settings by writing through the pointer returned by this
    // lookup, and treat a null pointer as an unknown device.
    return m_appSettings->GetDeviceInfo(deviceId);
}

ProductInfoPtr TAppManager::RequestAppSettingsProductInfo(int deviceId) const
{
    return m_appSettings->GetProductInfo(deviceId);
}

bool TAppManager::CheckProductVector2(int deviceId) const
{
    return m_appSettings->CheckVector2(deviceId);
}

QString TAppManager::RequestBatteryIconName(int deviceId, int iconType) const
{
    return m_appSettings->GetBatteryIconName(deviceId, iconType);
}

QString TAppManager::RequestSeriesIconName(int deviceId) const
{
    return m_appSettings->GetSeriesIconName(deviceId);
}

std::shared_ptr<TLittleWindowSettings> TAppManager::RequestAppSettingsLittleWindow() const
{
    return m_appSettings->GetLittleWindowInfo();
}

int TAppManager::GetDeviceNum() const
{
    return static_cast<int>(m_appSettings->Devices().size());
}

// Takes a position in the device list, not a device id. With three devices, 0 to 2 give an entry
// and 3 gives null, which RecordTimerStopAll uses as the end of its loop.
TDeviceInfoPtr TAppManager::GetDeviceInfo(int deviceIndex) const
{
    const std::vector<TDeviceInfoPtr> devices = m_appSettings->Devices();
    // The sign is tested before the cast, because a negative index turns into a huge unsigned
    // number.
    if (deviceIndex < 0 || static_cast<std::size_t>(deviceIndex) >= devices.size())
        return nullptr;
    return devices[static_cast<std::size_t>(deviceIndex)];
}

std::shared_ptr<const TDeviceState> TAppManager::GetDeviceState(int deviceID) const
{
    return m_stateManager->GetDeviceState(deviceID);
}

ProxyAppSettingsPtr TAppManager::GetProxyAppSetting() const
{
    return m_appSettings->GetProxyAppSetting();
}

std::shared_ptr<TAppSettings> TAppManager::AppSettingsClone() const
{
    return m_appSettings->Clone();
}

void TAppManager::SetDeviceName(int deviceID, const QString &new_name)
{
    if (const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID))
        device->Name = new_name;
}

QString TAppManager::GetDeviceName(int deviceID) const
{
    const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID);
    // An unknown id and a device without a name both give an empty string; a caller that must tell
    // them apart has to look up the device itself.
    return device ? device->Name : QString();
}

// The name is held in two places, the settings entry and the recorder. Both are changed here so
// that the running recorder does not go on with the old name; the recorder is told even when the
// settings have no such device.
void TAppManager::SetOutputAppName(int deviceID, const QString &new_app_name)
{
    if (const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID))
        device->OutPut->Other->AppName = new_app_name;
    m_records->UpdateOutputAppName(deviceID, new_app_name);
}

QString TAppManager::GetOutputAppName(int deviceID) const
{
    const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID);
    return device ? device->OutPut->Other->AppName : QString();
}

// -1 stands for a device without a product entry. The callers pass it on to GetProductTypeInfo
// unchecked, so that lookup has to accept -1.
int TAppManager::ProductTypeOf(int deviceId) const
{
    const ProductInfoPtr product = RequestAppSettingsProductInfo(deviceId);
    return product ? product->ProductType : -1;
}

// Gives -1 when the device has no product entry, so callers compare the result with particular
// methods and need no separate null check.
int TAppManager::ConnectMethodOf(int deviceId) const
{
    const ProductInfoPtr product = RequestAppSettingsProductInfo(deviceId);
    return product ? product->ComSetting.Method : -1;
}

// ---------------------------------------------------------------------------
// Values

MeasuredValuePtr TAppManager::RequestMeasureData(int deviceId) const
{
    // The store's current entry is read without asking the instrument; null comes back when the
    // store has no entry for the device.
    const auto entry = m_measurement->GetDeviceState(deviceId);
    return entry ? entry->MeasuredValue : nullptr;
}

MeasuredValuePtr TAppManager::RequestMeasureDataEx(int deviceId, int resoType) const
{
    return m_measurement->GetMeasureData(deviceId, resoType);
}

MeasuredValuePtr TAppManager::RequestMeasureDataEx(const TMeasuredValue &value, int resoType) const
{
    return m_measurement->GetMeasureData(value, resoType);
}

MeasuredValuePtr TAppManager::GetCalcMesValue(const TMeasuredValue &value) const
{
    return m_measurement->GetCalcMesValue(value);
}

void TAppManager::RequestClearMeasuredValue(int deviceID)
{
    m_measurement->ClearValue(deviceID);
}

bool TAppManager::RequestCheckRcvTimer(int deviceID)
{
    return m_measurement->CheckRcvTimer(deviceID);
}

bool TAppManager::CheckAvailTimeOut(int deviceID) const
{
    const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID);
    // An unknown device counts as true. For a known one the answer is the same real-time flag that
    // UpdateRecordFileType hands to the store.
    return !device || TMeasurement::GetRealTimeFromRecordType(*device);
}

// Who zeroes depends on the link. Over Bluetooth only the command is sent, while the default
// branch sends nothing and sets an offset in the store.
void TAppManager::SetMesValueZero(int deviceID)
{
    switch (ConnectMethodOf(deviceID)) {
    // When the command was not sent, ClearZero is skipped and the software zero stays, so the
    // shown values keep their reference.
    case CommAnt:
        // The instrument zeroes itself; the software zero goes only once it did.
        if (SendCmdZeroReset(deviceID) == CommandSent)
            m_measurement->ClearZero(deviceID);
        break;
    case CommBle: SendCmdZeroReset(deviceID); break;
    default: m_measurement->SetOffset(deviceID); break;
    }
}

void TAppManager::SetMesValueHalf(int deviceID)
{
    m_measurement->SetHalf(deviceID);
}

void TAppManager::UnitSwitching(int deviceID, const QString &units)
{
    if (!GetProductTypeInfo(ProductTypeOf(deviceID)).SwitchesUnits)
        return;
    // The comparison is exact and case-sensitive: "DEG" selects degrees, while any other text,
    // even "deg", selects mm/M. The store therefore receives one of two fixed spellings.
    m_measurement->SetUnits(deviceID, units == QLatin1String("DEG") ? QStringLiteral("DEG")
                                                                     : QStringLiteral("mm/M"));
}

// The product type chooses the conversion, not the units text. A product without a conversion gets
// its value back unchanged, whatever units were asked for.
QString TAppManager::ConvertMeasuredValue(int deviceID, const QString &value, const QString &units) const
{
    switch (GetProductTypeInfo(ProductTypeOf(deviceID)).Conversion) {
    case TValueConversionKind::Degrees: return m_measurement->ConvertValue(value, units);
    case TValueConversionKind::PerMill: return m_measurement->ConvertValuePerMill(value, units);
    case TValueConversionKind::None: break;
    }
    return value;
}

// ---------------------------------------------------------------------------
// Monitoring and real-time polling

void TAppManager::StartDeviceMonitoring()
{
    // The monitor's queries go out as commands, so the command engine's response timer is started
    // and stopped together with the monitor.
    m_stateManager->StartDeviceMonitoring();
    m_command->StartCommandResTimer();
}

void TAppManager::StopDeviceMonitoring()
{
    m_stateManager->StopDeviceMonitoring();
    m_command->StopCommandResTimer();
}

void TAppManager::PauseDeviceMonitoring(int deviceId, bool pause)
{
    m_stateManager->PauseDeviceMonitoring(deviceId, pause);
}

void TAppManager::StratRealTimeDisplay()
{
    m_measurement->StratRealTimeDisplay();
}

void TAppManager::StopRealTimeDisplay()
{
    m_measurement->StopRealTimeDisplay();
}

void TAppManager::PauseRealTimeDisplay(int deviceId, bool pause)
{
    m_measurement->PauseRealTimeDisplay(deviceId, pause);
}

void TAppManager::UpdateRecordFileType(int deviceID, int recordFileType)
{
    // The monitor gets the type before the device lookup, so it is told even when the settings
    // have no entry for this id.
    m_stateManager->SetRecordFileType(deviceID, recordFileType);
    const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID);
    if (!device)
        return;
    // The entry must be changed first: the real-time flag on the next line is worked out from this
    // entry and would otherwise follow the old type.
    device->Measurement->Device->RecordFileType = recordFileType;
    m_measurement->SetRealTime(deviceID, TMeasurement::GetRealTimeFromRecordType(*device));
    // A device whose record timer runs records with the new type from now
    // on, its interval counted afresh.
    const TRecordDeviceInfo *recording = m_records->RecordSetting.GetDeviceInfo(deviceID);
    if (recording && recording->RecFlg) {
        m_records->RecordTimerStart(deviceID, recordFileType);
        m_records->RecordTimerReset(deviceID);
    }
}

// Sends the queries that the monitor picks for this device, in the order of its list. Nothing is
// returned: the answers arrive later through the callbacks set in WireCommand.
void TAppManager::QueryDeviceState(int deviceId, bool withBattery)
{
    const int state = m_command->GetCnnectStatePort(deviceId);
    // The product type is looked up only for an open port; in any other state the monitor is given
    // -1, together with the state itself.
    const int productType = state == ConnectOpen ? ProductTypeOf(deviceId) : -1;
    TCommand &c = *m_command;
    for (const TStateQuery query : m_stateManager->PollQueries(deviceId, state, productType, withBattery)) {
        switch (query) {
        case TStateQuery::Battery: c.RequestBattery(deviceId); break;
        case TStateQuery::Hold: c.RequestGetHold(deviceId); break;
        case TStateQuery::Mode: c.RequestGetMode(deviceId); break;
        case TStateQuery::Reference: c.RequestGetRef(deviceId); break;
        case TStateQuery::Resolution: c.RequestGetReso(deviceId); break;
        // The one entry that writes to the instrument instead of reading from it: the resolution
        // is set to the Digits of the settings. Without a settings entry there is nothing to send
        // and the step is skipped.
        case TStateQuery::SetResolutionToDigits:
            if (const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceId))
                c.RequestSetReso(deviceId, device->Measurement->Device->Digits);
            break;
        case TStateQuery::Direction: c.RequestGetCha(deviceId); break;
        case TStateQuery::Coefficient: c.RequestGetMul(deviceId); break;
        case TStateQuery::DigiWirelessInfo: c.RequestInfoDigiWireless(deviceId); break;
        }
    }
}

void TAppManager::RequestDeviceStateAll(int deviceId)
{
    QueryDeviceState(deviceId, true);
}

void TAppManager::RequestDeviceState(int deviceId)
{
    QueryDeviceState(deviceId, false);
}

// ---------------------------------------------------------------------------
// Connections

int TAppManager::RequestOpenPort(int deviceID)
{
    // A result of 1 means success. The method is looked up separately, because the result does not
    // tell a wired link, whose state is set here, from a wireless one.
    const int result = m_command->RequestOpenPort(deviceID);
    const int method = ConnectMethodOf(deviceID);
    // A wireless link reports the open state itself once the instrument answers.
    if (result == 1 && method != CommAnt && method != CommBle)
        m_stateManager->SetConnectState(deviceID, ConnectOpen);
    return result;
}

int TAppManager::RequestClosePort(int deviceID)
{
    const int result = m_command->RequestClosePort(deviceID);
    // After a successful close the device counts as present, not open. This holds for wireless
    // links too, unlike the opening above; with any other result the monitor keeps its state.
    if (result == 1)
        m_stateManager->SetConnectState(deviceID, ConnectPresent);
    return result;
}

void TAppManager::RequestClosePortAll()
{
    m_command->RequestClosePortAll();
}

int TAppManager::GetCnnectStatePort(int deviceID) const
{
    return m_command->GetCnnectStatePort(deviceID);
}

bool TAppManager::CheckCnnectPort() const
{
    // Only devices in the settings are looked at, and the search stops at the first open one. An
    // empty device list gives false.
    return std::ranges::any_of(m_appSettings->Devices(), [this](const TDeviceInfoPtr &device) {
        return m_command->GetCnnectStatePort(device->DeviceId) == ConnectOpen;
    });
}

QStringList TAppManager::GetEnableComPort(int connectMethod, int commType) const
{
    return m_command->GetEnableComPort(connectMethod, commType);
}

// The returned text is always empty. Device addresses reach the program through
// NoticeBLEDeviceName, so a handler should be set before the scan is asked for.
QString TAppManager::GetScanBLEDevice(int protype)
{
    m_command->GetScanBLEDevice(protype);
    return QString();
}

void TAppManager::ScanStopBLEDevice()
{
    m_command->ScanStopBLEDevice();
}

bool TAppManager::RequestOpenAntLib(const QString &dllFilepath, int stationNo)
{
    return m_command->RequestOpenAntLib(dllFilepath, stationNo);
}

void TAppManager::RequestCloseAntLib()
{
    m_command->RequestCloseAntLib();
}

// ---------------------------------------------------------------------------
// Instrument commands

void TAppManager::SendCmdHold(int deviceID, int holdType)
{
    // The monitor is not changed here. It takes the new hold type when the command engine calls
    // RequestSetHoldType; the mode, reference and direction commands below work the same way.
    m_command->RequestSetHold(deviceID, holdType);
}

void TAppManager::SendCmdMode(int deviceID, int modeType)
{
    m_command->RequestSetMode(deviceID, modeType);
}

void TAppManager::SendCmdPreset(int deviceID)
{
    m_command->RequestSetPresetMea(deviceID);
}

void TAppManager::SendCmdReference(int deviceID, int referenceType)
{
    m_command->RequestSetRef(deviceID, referenceType);
}

void TAppManager::SendCmdCha(int deviceID, int chaType)
{
    m_command->RequestSetCha(deviceID, chaType);
}

void TAppManager::SendCmdResolution(int deviceID, int resolutionType)
{
    // The command is tried for every resolution. The type is stored here when the engine has no
    // such command for the device, and for Reso0_1 whatever the result; in the other cases the
    // state waits for the engine's callback.
    const int result = m_command->RequestSetReso(deviceID, resolutionType);
    if (result == CommandNotDefined || resolutionType == kLocalOnlyResolution)
        RequestSetResolutionType(deviceID, resolutionType);
}

namespace {

// A number typed by the user; nothing, with a trace line, when it is none.
std::optional<double> UserNumber(const QString &text, const QLocale &locale, const char *operation)
{
    // The text is read in the number format of the given locale. An empty result, not 0, marks
    // unreadable text, because 0 is a valid limit, preset or standard and must stay
    // distinguishable.
    const std::optional<double> value =
        TFloatSetting::StrToFloat(text, TFloatSetting::GetUserFormat(locale));
    if (!value)
        DebugOutput(QStringLiteral("[DBG] %1 : \"%2\" is not a number, nothing stored.")
                        .arg(QLatin1String(operation), text));
    return value;
}

} // namespace

void TAppManager::SendCmdSetTolerance(int deviceID, const QString &low, const QString &high)
{
    // The instrument is sent the texts as typed, before they are read as numbers here, so the
    // command does not depend on the outcome of the checks below.
    if (GetProductTypeInfo(ProductTypeOf(deviceID)).TakesTolerance)
        m_command->RequestSetTolerance(deviceID, low, high);
    const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID);
    if (!device)
        return;
    const std::optional<double> lower = UserNumber(low, m_userLocale, "SendCmdSetTolerance");
    const std::optional<double> upper = UserNumber(high, m_userLocale, "SendCmdSetTolerance");
    // The limits are stored as a pair or not at all. With low "1" and high "abc" neither changes,
    // so a new lower limit never stands beside an old upper one.
    if (!lower || !upper)
        return;
    device->Measurement->Tol->LowerLimit = *lower;
    device->Measurement->Tol->UpperLimit = *upper;
    // The settings hold the limits as numbers, the monitor as the typed texts. It is updated last,
    // so it shows only limits that were also stored.
    RequestSetToleranceInfo(deviceID, low, high);
}

// Follows the same course as the tolerance: the instrument first, when its type takes a preset,
// then the settings as a number and the monitor as text.
void TAppManager::SendCmdSetPreset(int deviceID, const QString &preset)
{
    if (GetProductTypeInfo(ProductTypeOf(deviceID)).TakesPreset)
        m_command->RequestSetPresetVal(deviceID, preset);
    const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID);
    if (!device)
        return;
    const std::optional<double> value = UserNumber(preset, m_userLocale, "SendCmdSetPreset");
    if (!value)
        return;
    device->Measurement->Tol->PresetValue = *value;
    RequestSetPreset(deviceID, preset);
}

void TAppManager::SendCmdSetTolStandard(int deviceID, const QString &standard)
{
    // No command goes to the instrument for the standard. The monitor takes the text even when it
    // is not a number; the settings change only when it is one.
    m_stateManager->SetTolStandard(deviceID, standard);
    const TDeviceInfoPtr device = m_appSettings->GetDeviceInfo(deviceID);
    if (!device)
        return;
    if (const std::optional<double> value = UserNumber(standard, m_userLocale, "SendCmdSetTolStandard"))
        device->Measurement->Tol->BaselineValue = *value;
}

void TAppManager::SendCmdSetMul(int deviceID, const QString &mul)
{
    m_command->RequestSetMul(deviceID, mul);
}

void TAppManager::SendCmdModeReset(int deviceID)
{
    m_command->RequestClearMode(deviceID);
}

// Hands the engine's result back, because SetMesValueZero needs to know whether the command was
// sent before it clears the software zero.
int TAppManager::SendCmdZeroReset(int deviceID)
{
    return m_command->RequestZeroReset(deviceID);
}

void TAppManager::SendCmdReset(int deviceID)
{
    m_command->RequestReset(deviceID);
}

void TAppManager::SendCmdEnableTolerance(int deviceID)
{
    m_command->RequestEnableTolerance(deviceID);
}

void TAppManager::SendCmdDisableTolerance(int deviceID)
{
    m_command->RequestDisableTolerance(deviceID);
}

void TAppManager::SendCmdAnswerBack(int deviceID)
{
    m_command->RequestAnswerBack(deviceID);
}

// ---------------------------------------------------------------------------
// Device state

void TAppManager::RequestSetBatteryState(int deviceID, int batteryState)
{
    m_stateManager->SetBatteryState(deviceID, batteryState);
}

void TAppManager::RequestSetModeType(int deviceID, int modeType)
{
    m_stateManager->SetModeType(deviceID, modeType);
}

void TAppManager::RequestSetResolutionType(int deviceID, int resolutionType)
{
    m_stateManager->SetResolutionType(deviceID, resolutionType);
}

void TAppManager::RequestSetHoldType(int deviceID, int holdType)
{
    m_stateManager->SetHoldType(deviceID, holdType);
}

void TAppManager::RequestSetReferenceType(int deviceID, int referenceType)
{
    const std::shared_ptr<const TDeviceState> state = m_stateManager->GetDeviceState(deviceID);
    // Without a state there is no earlier reference to compare with, so nothing is set and nothing
    // is asked.
    if (!state)
        return;
    // The number is copied before the set, since the state pointer may refer to the very entry
    // that is about to change; compared afterwards, old and new could look the same.
    const int previous = state->RefType;
    m_stateManager->SetReferenceType(deviceID, referenceType);
    // Another reference has its own preset and limits.
    if (previous != referenceType) {
        // Asked only on a change: a poll that reports the same reference again costs no further
        // commands. The answers come back through RequestSetPreset and RequestSetToleranceInfo.
        m_command->RequestGetPreset(deviceID);
        m_command->RequestGetTolerance(deviceID);
    }
}

void TAppManager::RequestSetChaType(int deviceID, int chaType)
{
    m_stateManager->SetChaType(deviceID, chaType);
}

void TAppManager::RequestSetMulType(int deviceID, const QString &mul)
{
    m_stateManager->SetMulType(deviceID, mul);
}

void TAppManager::RequestSetDeviceState(int deviceID, const TCmdDeviceState &deviceState)
{
    m_stateManager->SetDeviceState(deviceID, deviceState);
}

void TAppManager::RequestSetToleranceInfo(int deviceID, const QString &low, const QString &high)
{
    m_stateManager->SetToleranceInfo(deviceID, low, high);
}

void TAppManager::RequestSetTolStandard(int deviceID, const QString &standard)
{
    m_stateManager->SetTolStandard(deviceID, standard);
}

void TAppManager::RequestSetPreset(int deviceID, const QString &preset)
{
    m_stateManager->SetPreset(deviceID, preset);
}

// High comes before low here, the reverse of RequestSetToleranceInfo. All four values are strings,
// so the compiler does not notice swapped arguments.
void TAppManager::RequestSetAllTolerance(int deviceId, const QString &high, const QString &low,
                                         const QString &base, const QString &preset)
{
    m_stateManager->SetAllToleranceInfo(deviceId, high, low, base, preset);
}

void TAppManager::RequestSetMeasuredValue(int deviceID, const TCmdMeasurementInfo &cmdMeasurementInfo)
{
    // Values go to the store, not to the monitor; the window learns of them through the store's
    // notices connected in WireMeasurement.
    m_measurement->SetMeasuredValue(deviceID, cmdMeasurementInfo);
}

// Both the store and the command engine report connect states through this method, so the monitor
// ends up with whichever was reported last.
void TAppManager::RequestUpdateConnectState(int deviceId, int connectState)
{
    m_stateManager->SetConnectState(deviceId, connectState);
}

void TAppManager::RequestMeasuredValue(int deviceId)
{
    // Only asks for a value. The result arrives later through RequestSetMeasuredValue, so the
    // store may still hold the previous value when this returns.
    m_command->RequestTMeasuredValue(deviceId);
}

// ---------------------------------------------------------------------------
// Recording

void TAppManager::RecordWriteOnce(int deviceID, MeasuredValuePtr Value, int RecordType, bool batchtype,
                                  bool Lineflag)
{
    m_records->WriteOnce(deviceID, std::move(Value), RecordType, batchtype, Lineflag);
}

void TAppManager::RecordDelete(int deviceID)
{
    // Spreadsheet entries are removed by the writer itself, while the CSV deletions below go
    // through the recorder and return its result.
    m_excelOutput->DelateExcelLastWrite(deviceID);
}

void TAppManager::RecordAllDelete(int deviceID)
{
    m_excelOutput->DeleteExcelAllRangeWrite(deviceID);
}

int TAppManager::RecordCSVOneDelete(int deviceID)
{
    return m_records->DeleteCSVOne(deviceID);
}

int TAppManager::RecordCSVOneLineDelete(int deviceID)
{
    return m_records->DeleteCSVOneLine(deviceID);
}

void TAppManager::RecordTimerStart(int deviceID, int FileType)
{
    m_records->RecordTimerStart(deviceID, FileType);
}

void TAppManager::RecordTimerStop(int deviceID)
{
    m_records->RecordTimerStop(deviceID);
}

void TAppManager::RecordTimerReset(int deviceID)
{
    m_records->RecordTimerReset(deviceID);
}

void TAppManager::RecordTimerStopAll()
{
    // Walks the list by position but stops the timers by device id, as the two need not agree.
    // With two devices it handles positions 0 and 1, and the null at position 2 ends the loop.
    for (int index = 0; const TDeviceInfoPtr device = GetDeviceInfo(index); ++index)
        m_records->RecordTimerStop(device->DeviceId);
}

bool TAppManager::RecordTryMakeCsvFile(int deviceId)
{
    return m_records->TryMakeCsvFile(deviceId);
}

void TAppManager::RecordSetCsvFilePath(int deviceId, const QString &filePath)
{
    m_records->SetCsvFilePath(deviceId, filePath);
}

void TAppManager::RecordSetCsvAllFilePath(const QString &filePath)
{
    m_records->SetCsvAllFilePath(filePath);
}

QString TAppManager::RecordGetCsvFilePath(int deviceId) const
{
    return m_records->GetCsvFilePath(deviceId);
}

QString TAppManager::RecordGetCsvAllFilePath(int deviceId) const
{
    return m_records->GetCsvAllFilePath(deviceId);
}

void TAppManager::RequestReRecordingFromStartCell(int deviceId)
{
    m_excelOutput->ReRecordingFromStartCell(deviceId);
}

void TAppManager::NoticePrevRecExistFlg(int deviceId, bool CellRecFig)
{
    // Tells the spreadsheet writer only. The flag in the settings is changed by the recorder's
    // callback of the same name, set in WireRecords.
    m_excelOutput->SendNoticePrevRecExistFlg(deviceId, CellRecFig);
}

bool TAppManager::GetPrevRecExistFlg(int deviceId) const
{
    return m_excelOutput->GetPrevRecExistFlg(deviceId);
}

void TAppManager::SetRecordCellPos(int deviceId)
{
    m_excelOutput->SetRecordCellPos(deviceId);
}

void TAppManager::InitializeRecordCellPos(int deviceId)
{
    m_excelOutput->InitializeRecordCellPos(deviceId);
}

void TAppManager::WritePosReset(int deviceID)
{
    m_excelOutput->WritePosReset(deviceID);
}

void TAppManager::SetExcelRecordFlg(int deviceID, bool Recordflag)
{
    m_records->SetExcelRecordFlg(deviceID, Recordflag);
}

void TAppManager::SetAllRecordRecFlg(int deviceID, bool AllRecordRecFlg)
{
    m_records->SetAllRecordRecFlg(deviceID, AllRecordRecFlg);
}

bool TAppManager::GetAllRecordFlg(int deviceId) const
{
    return m_records->GetAllRecordFlg(deviceId);
}

void TAppManager::SendNoticeWriteCellNext(int deviceId)
{
    m_excelOutput->SendNoticeWriteCellNext(deviceId);
}

void TAppManager::RequestAllExcelBookSave()
{
    m_excelOutput->RequestAllExcelBookSave();
}

void TAppManager::RequestFreeExcel()
{
    m_excelOutput->RequestFreeExcel();
}

void TAppManager::RecordClose()
{
    // Closes the recorder but keeps the object, so the other record methods still have something
    // to call until the manager is destroyed.
    m_records->Close();
}

// ---------------------------------------------------------------------------
// Settings files and update

void TAppManager::UpdatePartsFromLiveSettings()
{
    // The recorder receives the shared pointer and so can hold on to the live settings; the other
    // three parts get a reference. Run this after a change that replaces the devices, or the parts
    // go on working with the former entries.
    m_records->UpdateSettingInfo(m_appSettings); // the spreadsheet writer's entries too
    m_measurement->UpdateSettingInfo(*m_appSettings);
    m_stateManager->UpdateSettingInfo(*m_appSettings);
    m_command->UpdateSettingInfo(*m_appSettings);
}

void TAppManager::SetAppSettings(QObject * /*component*/, const std::shared_ptr<TAppSettings> &setting)
{
    // Null is refused before anything is touched, so the live settings and the parts stay as they
    // were.
    if (!setting) {
        DebugOutput(QStringLiteral("[DBG] SetAppSettings : no settings handed over."));
        return;
    }
    // Must come before the Assign: it works on both the live and the new settings, and the live
    // ones are overwritten by the next step.
    TAppSettings::UpdateSettingDeviceInfoList(*m_appSettings, *setting);
    // Assigns a clone, so that the live settings are not filled from the object the caller keeps
    // and may go on editing. The live object itself stays the same, which keeps the pointer held
    // by the manager valid.
    m_appSettings->Assign(*setting->Clone());
    // The parts work on the live settings, so that what the program changes
    // there later (names, positions, limits) is what they see.
    UpdatePartsFromLiveSettings();
}

namespace {

// The key for the proxy password of a whole settings file: the key file of
// the manager's settings folder, beside the settings file, so that a manager
// run on another data folder keeps to that folder.
std::optional<TCipherKey> SettingsKey(const QString &settingFolder)
{
    // The key is loaded anew for each read or write and not kept in the manager. When none can be
    // loaded, the empty result is passed on and the settings functions have to deal with it.
    return TCipherKeyFile(settingFolder).Load();
}

} // namespace

void TAppManager::RequestSettingImport(QObject * /*component*/, const QString &Path)
{
    // A failed read is only traced. The steps below run in either case, so the parts always match
    // what the live settings hold afterwards.
    if (!ReadSettingsFile(*m_appSettings, Path, SettingsKey(m_settingFolder)))
        DebugOutput(QStringLiteral("[DBG] RequestSettingImport : %1 was not taken over.").arg(Path));
    TAppSettings::SetPrevRecExistFlg(*m_appSettings);
    UpdatePartsFromLiveSettings();
}

int TAppManager::RequestSettingImportLanguage(QObject * /*component*/, const QString &Path)
{
    if (!ReadSettingsFile(*m_appSettings, Path, SettingsKey(m_settingFolder)))
        DebugOutput(QStringLiteral("[DBG] RequestSettingImportLanguage : %1 was not taken over.").arg(Path));
    // Returns the language that the live settings hold after the attempt, also when the read
    // failed. The parts are not refreshed here.
    return m_appSettings->Language;
}

TSettingsLoadResult TAppManager::RequestSettingLoad(const QString &Path)
{
    const TSettingsLoadResult result = LoadSettingsFile(*m_appSettings, Path, SettingsKey(m_settingFolder));
    // Remembers the damaged file so that RequestSettingExport does not write over it. The absolute
    // path is kept so that different spellings match: in the folder /data, "Setting.json" and
    // "/data/Setting.json" are the same file. A later successful load does not clear it.
    if (result.Status == TSettingsLoadStatus::BrokenInPlace)
        m_keptBrokenSettingFile = QFileInfo(Path).absoluteFilePath();
    if (result.Status != TSettingsLoadStatus::Loaded)
        DebugOutput(QStringLiteral("[DBG] RequestSettingLoad : %1 was not taken over.").arg(Path));
    // Runs after a failed load as well, so that the flags and the parts fit whatever settings are
    // now in use; the caller learns the outcome from the returned result.
    TAppSettings::SetPrevRecExistFlg(*m_appSettings);
    UpdatePartsFromLiveSettings();
    return result;
}

void TAppManager::RequestSettingExport(const QString &Path, int fileType)
{
    // Only an export of the whole settings to exactly the remembered path is held back. The same
    // settings can be written to another path, and the caller sees no result, just a trace line.
    if (fileType == SettingFileAll && !m_keptBrokenSettingFile.isEmpty()
        && QFileInfo(Path).absoluteFilePath() == m_keptBrokenSettingFile) {
        DebugOutput(
            QStringLiteral("[DBG] RequestSettingExport : %1 is a damaged file that is kept.").arg(Path));
        return;
    }
    // Whole settings files are written with the key, other file types by the settings object
    // without it. For those, any result other than Failed counts as written.
    const bool written = fileType == SettingFileAll
                             ? WriteSettingsFile(*m_appSettings, Path, SettingsKey(m_settingFolder))
                             : m_appSettings->fileExport(Path, fileType) != TFileExportResult::Failed;
    if (!written)
        DebugOutput(QStringLiteral("[DBG] RequestSettingExport : %1 was not written.").arg(Path));
}

void TAppManager::SendProxySetting(const TProxyAppSettings &AppProxy)
{
    // The update part is the first to be released in the destructor, so this method and those
    // below check for it and do without it.
    if (m_softwareUpdate)
        m_softwareUpdate->ProxyDataSetting(AppProxy);
}

namespace {
constexpr int kUpdateFailed = 2; // the update part's result for a failed check or download
} // namespace

int TAppManager::CheckVersion(QObject *component)
{
    // Without the update part the caller gets the same result as for a failed check, so it needs
    // no extra case.
    return m_softwareUpdate ? m_softwareUpdate->CheckVersion(component) : kUpdateFailed;
}

int TAppManager::StartUpdate(QObject *component)
{
    return m_softwareUpdate ? m_softwareUpdate->StartUpdate(component) : kUpdateFailed;
}

int TAppManager::Get_Software_Proxyflag() const
{
    return m_softwareUpdate ? m_softwareUpdate->Get_Proxyflag() : 0;
}

void TAppManager::DeleteUpdater()
{
    if (m_softwareUpdate)
        m_softwareUpdate->DeleteUpdater();
}

} // namespace davro
