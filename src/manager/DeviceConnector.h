#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <set>

namespace davro {

class TAppManager;
class TMsgBox;

// Connects and disconnects devices as the device list panel of the main
// window does: opening the port, sending the instrument its configured
// settings, preparing the record target and running the record timer; and
// the reverse. Keeps which devices it has connected. Without a display every
// connected device is treated as the one shown.
class TDeviceConnector {
public:
    // CSV files of newly connected devices go to outputFolder, named after
    // clock's time (empty: now); the question about earlier spreadsheet
    // records goes to msgBox.
    TDeviceConnector(TAppManager &manager, TMsgBox &msgBox, QString outputFolder,
                     std::function<QDateTime()> clock = {});

    // Opens the device and prepares it: the open's result, 1 when opened.
    int Connect(int deviceId);
    // Closes a connected device and stops its recording.
    void Disconnect(int deviceId);
    bool IsConnected(int deviceId) const { return m_connected.contains(deviceId); }

private:
    void SendConfiguredSettings(int deviceId);
    void PrepareRecordTarget(int deviceId);
    void ApplyRealTimeSwitch(int deviceId);

    TAppManager &m_manager;
    TMsgBox &m_msgBox;
    const QString m_outputFolder;
    const std::function<QDateTime()> m_clock;
    std::set<int> m_connected;
};

} // namespace davro
