#pragma once

// The main window's shut-down, in its order: monitoring and real-time
// polling stopped, the window's tick and voice stopped, the next spreadsheet
// cell kept for every open device, the ports closed, the workbooks saved
// and released and the recorder closed, the shortcut keys cleared, the
// window's state stored, the whole settings file written, and the wireless
// library closed.
//
// Written over the manager's operations of those names, so that the order
// can be checked against any object that offers them.

#include "model/AppCommon.h"

#include <QString>

#include <functional>

namespace davro {

// What the window itself does between the manager's steps.
struct TFormCloseHooks {
    std::function<void()> StopThreads;        // the UI tick and the voice read-out
    std::function<void()> UnRegisterShortcut; // no shortcut keys
    std::function<void()> StoreWindowState;   // window state and page into the live settings
};

template <typename TManager>
void RunFormClose(TManager &manager, const QString &settingFilePath, const TFormCloseHooks &hooks)
{
    manager.StopDeviceMonitoring();
    manager.StopRealTimeDisplay();
    if (hooks.StopThreads)
        hooks.StopThreads();
    for (int index = 0; index < manager.GetDeviceNum(); ++index) {
        const auto device = manager.GetDeviceInfo(index);
        if (device && manager.GetCnnectStatePort(device->DeviceId) == ConnectOpen)
            manager.SendNoticeWriteCellNext(device->DeviceId);
    }
    manager.RequestClosePortAll();
    manager.RequestAllExcelBookSave();
    manager.RequestFreeExcel();
    manager.RecordClose();
    if (hooks.UnRegisterShortcut)
        hooks.UnRegisterShortcut();
    if (hooks.StoreWindowState)
        hooks.StoreWindowState();
    manager.RequestSettingExport(settingFilePath, SettingFileAll);
    manager.RequestCloseAntLib();
}

} // namespace davro
