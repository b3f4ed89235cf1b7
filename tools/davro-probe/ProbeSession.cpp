/*
 * Runs the application manager and passes what it reports to the notice writer. Reports come in
 * two ways: as callbacks set in WireNotices and as posted events handled in event(). Wanted
 * devices are opened from Start, from a repeating timer and from state events, and all three go
 * through OpenIfWanted, which leaves open or absent devices alone. Start has to run before
 * anything is opened, and Stop closes in a fixed order and finally delivers the notices still
 * waiting.
 */
#include "ProbeSession.h"

#include "NoticeWriter.h"
#include "manager/DeviceConnector.h"
#include "manager/ReceptionRecorder.h"

#include "manager/AppManager.h"
#include "manager/ManagerEvents.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace davro::probe {

namespace {

using namespace std::chrono_literals;

constexpr auto kOpenRetryPeriod = 1s;

void Warn(const QString &text)
{
    // Warnings go to stderr, so they do not mix with the JSON lines.
    std::fputs((QStringLiteral("davro-probe: ") + text + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

TAppManagerEnvironment EnvironmentFor(const QString &dataFolder)
{
    const QDir data(dataFolder);
    TAppManagerEnvironment environment;
    environment.SettingFolder = data.filePath(QStringLiteral("setting"));
    environment.OutputFolder = data.filePath(QStringLiteral("output"));
    return environment;
}

} // namespace

ProbeSession::ProbeSession(const ProbeOptions &options, NoticeWriter &writer, TMsgBox &msgBox,
                           const QString &tempFolder)
    : m_selection(options.open), m_writer(writer)
{
    TAppManagerEnvironment environment = EnvironmentFor(options.dataFolder);
    // Copied because the environment is moved into the manager on the next line, while the
    // connector needs the folder after that.
    const QString outputFolder = environment.OutputFolder;
    m_manager = std::make_unique<TAppManager>(this, tempFolder, msgBox, std::move(environment));
    m_connector = std::make_unique<TDeviceConnector>(*m_manager, msgBox, outputFolder);
    m_recorder = std::make_unique<TReceptionRecorder>(*m_manager, options.recordOnSend);
    // Wired before Start, so no callback of the monitoring is missed.
    WireNotices();

    m_openRetry.setInterval(kOpenRetryPeriod);
    connect(&m_openRetry, &QTimer::timeout, this, &ProbeSession::OpenWantedDevices);
}

// Stop() is not called from here; the owner calls it for an orderly end.
ProbeSession::~ProbeSession() = default;

void ProbeSession::Start()
{
    m_manager->StartDeviceMonitoring();
    const QString settingFile = m_manager->SettingFilePath();
    m_manager->RequestSettingImportLanguage(this, settingFile);
    m_manager->RequestSettingImport(this, settingFile);
    m_manager->StratRealTimeDisplay();

    // Comes after the import, because the ids are looked up in the imported settings.
    ReportUnknownDevices();
    OpenWantedDevices();
    m_openRetry.start();
}

void ProbeSession::Stop()
{
    // Set first: notices that arrive during the closing are still written, but no longer record a
    // value or open a device again.
    m_stopping = true;
    m_openRetry.stop();
    m_manager->StopDeviceMonitoring();
    m_manager->StopRealTimeDisplay();
    // Must come before the ports are closed, since it picks the devices by their open state.
    for (int index = 0; index < m_manager->GetDeviceNum(); ++index) {
        const TDeviceInfoPtr device = m_manager->GetDeviceInfo(index);
        if (device && m_manager->GetCnnectStatePort(device->DeviceId) == ConnectOpen)
            m_manager->SendNoticeWriteCellNext(device->DeviceId);
    }
    m_manager->RequestClosePortAll();
    m_manager->RequestAllExcelBookSave();
    m_manager->RequestFreeExcel();
    m_manager->RecordClose();
    m_manager->RequestCloseAntLib();
    // The notices of the closing, posted meanwhile.
    QCoreApplication::sendPostedEvents(this);
}

bool ProbeSession::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != WM_NOTICE_RECIEVED_MV && type != WM_NOTICE_RECIEVED
        && type != WM_UPDATE_UI_DEVICE_STATE && type != WM_UPDATE_UI_MV)
        return QObject::event(event);

    // The cast relies on these four types being posted as TManagerNoticeEvent; a type added to the
    // test above must be one as well.
    const auto &notice = static_cast<const TManagerNoticeEvent &>(*event);
    const int deviceId = notice.DeviceId();
    const std::shared_ptr<const TMeasurementInfo> &info = notice.Info();
    if (type == WM_NOTICE_RECIEVED_MV) {
        if (info && info->MeasuredValue)
            m_writer.Value(deviceId, *info->MeasuredValue);
        // Recording follows the writing, so the "value" line stands before the "record" line it
        // leads to.
        if (!m_stopping && info)
            m_recorder->DataRecievedRecord(*info);
    } else if (type == WM_UPDATE_UI_MV) {
        if (info && info->MeasuredValue)
            m_writer.Display(deviceId, *info->MeasuredValue);
    } else if (type == WM_NOTICE_RECIEVED) {
        m_writer.Answer(deviceId);
    } else {
        // The state is read now and not taken from the event, so it can be newer than the change
        // that caused the notice.
        if (const std::shared_ptr<const TDeviceState> state = m_manager->GetDeviceState(deviceId))
            m_writer.State(*state);
        // A device that has just appeared is opened here without waiting for the next tick of the
        // timer.
        if (!m_stopping)
            OpenIfWanted(deviceId);
    }
    return true;
}

void ProbeSession::WireNotices()
{
    TAppManager &manager = *m_manager;
    // The callbacks capture this, so the manager must not call them once the session is gone.
    manager.NoticeSetRecordIcon = [this](int deviceId, int status) { m_writer.Record(deviceId, status); };
    manager.NoticeIregalDisConnectPort = [this](int deviceId) { OnDeviceLost(deviceId); };
    manager.NoticeRecordCellRangeEnd = [this](int deviceId) { m_writer.CellRangeEnd(deviceId); };
    manager.NoticeRecordSheetRangeEnd = [this](const QString &ids) { m_writer.SheetRangeEnd(ids); };
    manager.NoticeFileCnt = [this](int deviceId, int count) { m_writer.FileCount(deviceId, count); };
    manager.NoticeRecCnt = [this](int deviceId, int count) { m_writer.RecordCount(deviceId, count); };
    manager.NoticeMultiIndexNo = [this](int deviceId, int index) { m_writer.RangeIndex(deviceId, index); };
}

bool ProbeSession::IsWanted(int deviceId) const
{
    // With "all", a device counts if the settings know it; otherwise the list decides alone.
    if (m_selection.all)
        return m_manager->RequestAppSettingsDeviceInfo(deviceId) != nullptr;
    return std::find(m_selection.ids.begin(), m_selection.ids.end(), deviceId) != m_selection.ids.end();
}

void ProbeSession::ReportUnknownDevices() const
{
    // With "all" the list is empty and nothing is reported.
    for (const int deviceId : m_selection.ids) {
        if (!m_manager->RequestAppSettingsDeviceInfo(deviceId))
            Warn(QStringLiteral("the settings have no device %1").arg(deviceId));
    }
}

void ProbeSession::OpenWantedDevices()
{
    for (int index = 0; index < m_manager->GetDeviceNum(); ++index) {
        if (const TDeviceInfoPtr device = m_manager->GetDeviceInfo(index))
            OpenIfWanted(device->DeviceId);
    }
}

void ProbeSession::OpenIfWanted(int deviceId)
{
    // Callable at any time and repeatedly: a device is tried only while it is wanted, not yet
    // connected and in the state ConnectPresent.
    if (!IsWanted(deviceId) || m_connector->IsConnected(deviceId)
        || m_manager->GetCnnectStatePort(deviceId) != ConnectPresent)
        return;
    const int result = m_connector->Connect(deviceId);
    if (result == 1) {
        // Forgetting the failure lets a later one warn again.
        m_failedToOpen.erase(deviceId);
    } else if (m_failedToOpen.insert(deviceId).second) {
        Warn(QStringLiteral("device %1 is present but did not open (result %2); trying again")
                 .arg(QString::number(deviceId), QString::number(result)));
    }
}

void ProbeSession::OnDeviceLost(int deviceId)
{
    m_writer.Lost(deviceId);
    // OpenIfWanted skips a device as long as the connector calls it connected, so it must be
    // released here to be opened again later.
    m_connector->Disconnect(deviceId);
}

} // namespace davro::probe
