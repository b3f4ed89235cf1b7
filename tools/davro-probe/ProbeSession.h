#pragma once

#include "ProbeOptions.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <set>

class QEvent;

namespace davro {
class TAppManager;
class TMsgBox;
class TDeviceConnector;
class TReceptionRecorder;
} // namespace davro

namespace davro::probe {

class NoticeWriter;

// The application manager run on a data folder as the program runs it, with
// this object in the place of the main window: it receives the posted
// notices and the notice callbacks and writes each one out, records on
// reception, and opens the chosen devices whenever they are present and not
// open, at start and after they were unplugged and plugged in again.
class ProbeSession final : public QObject {
    Q_OBJECT
public:
    // The manager takes its settings and output folders from the data
    // folder of options; tempFolder is the manager's temporary folder.
    ProbeSession(const ProbeOptions &options, NoticeWriter &writer, TMsgBox &msgBox,
                 const QString &tempFolder);
    ~ProbeSession() override;
    ProbeSession(const ProbeSession &) = delete;
    ProbeSession &operator=(const ProbeSession &) = delete;

    // Start-up: device monitoring, the settings import, the real-time poll;
    // then the chosen devices are opened once present.
    void Start();
    // Shut-down: the timers stop, the devices close and the workbooks are
    // saved; the notices this raises are still written.
    void Stop();

protected:
    bool event(QEvent *event) override;

private:
    void WireNotices();
    bool IsWanted(int deviceId) const;
    void ReportUnknownDevices() const;
    void OpenWantedDevices();
    void OpenIfWanted(int deviceId);
    void OnDeviceLost(int deviceId);

    const DeviceSelection m_selection;
    NoticeWriter &m_writer;
    std::unique_ptr<TAppManager> m_manager;
    std::unique_ptr<TDeviceConnector> m_connector;
    std::unique_ptr<TReceptionRecorder> m_recorder;
    QTimer m_openRetry;            // opens devices whose open failed before
    std::set<int> m_failedToOpen;  // reported once until they open
    bool m_stopping = false;
};

} // namespace davro::probe
