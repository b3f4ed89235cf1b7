#pragma once

// What the main window's logic drives in the device list panel
// (TCommunicationListFrme): the operations of the same names, one to one.

#include <QString>

namespace davro {

class TDeviceInfo;

class TDeviceListView {
public:
    virtual ~TDeviceListView() = default;

    virtual void ClearCommList() = 0;
    virtual void AddCommList(const TDeviceInfo &device) = 0;
    virtual void CollapsedNoDevice() = 0;
    // Position 0 Excel, 1 CSV, 2 Keyboard.
    virtual void SetBatchRecordMethod(int position) = 0;
    virtual void ChangeConnectImage(int deviceId, int connectStatus) = 0;
    virtual void SetActivePanel(int selectDeviceId) = 0;
    virtual void ChangeDeviceName(int deviceId, const QString &newName) = 0;
    // Connect and disconnect as the row's button does.
    virtual void ConnectDeviceByID(int deviceId) = 0;
    virtual void DisconnectDeviceByID(int deviceId) = 0;
    virtual void DisconnectDeviceAll() = 0;
    // Records every device in the batch-record method the panel has
    // selected, as its batch-record button does.
    virtual void Execution_BatchRecord() = 0;
};

} // namespace davro
