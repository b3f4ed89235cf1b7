#pragma once

// The device list panel's model: the rows of its seven category panels in
// table order, and what the panel does when it is driven (rebuild, status
// icons, selection, names) or clicked (select, connect, disconnect, batch
// record, timer reset). The widget mirrors the rows and forwards its clicks
// here; the rest of the system is reached only through the callbacks.
//
// Connecting and disconnecting run the sequence that the headless probe runs
// too (TDeviceConnector): the owner installs it with SetConnector, or fills
// RequestConnectDevice and RequestDisconnectDevice itself.

#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "window/DeviceListLayout.h"
#include "window/DeviceRowState.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace davro {

class TDeviceConnector;

using TFunc_SetSingleDisplay = std::function<void(int deviceId)>;
using TFunc_NoticeComPortAct = std::function<void(int deviceId)>;
using TFunc_RequestAllDeviceRecord = std::function<void(int recordFileType)>;
using TFunc_RequestProductInfo = std::function<ProductInfoPtr(int deviceId)>;
using TFunc_RequestSeriesIcon = std::function<QString(int deviceId)>;
using TFunc_RecordTimerReset = std::function<void()>;
// Opens the device and sends it its configured settings: the open's
// result, 1 when opened.
using TFunc_RequestConnectDevice = std::function<int(int deviceId)>;
// Closes the device and stops its recording.
using TFunc_RequestDisconnectDevice = std::function<void(int deviceId)>;

// The callbacks of the device list panel, filled by its owner.
struct TDeviceListCallbacks {
    TFunc_SetSingleDisplay SetSingleDisplay; // show this device in the single display
    TFunc_NoticeComPortAct NoticeOpenPort;   // the device was connected
    TFunc_NoticeComPortAct NoticeClosePort;  // the device was disconnected
    TFunc_RequestAllDeviceRecord RequestAllDeviceRecord;
    TFunc_RequestProductInfo RequestProductInfo;
    TFunc_RequestSeriesIcon RequestSeriesIcon; // picture name of the device's series icon
    TFunc_RecordTimerReset RecordTimerReset;
    TFunc_RequestConnectDevice RequestConnectDevice;
    TFunc_RequestDisconnectDevice RequestDisconnectDevice;

    // Connects and disconnects through connector, which must outlive the
    // use of these two callbacks.
    void SetConnector(TDeviceConnector &connector);
};

class TDeviceList {
public:
    using TRows = std::vector<TDeviceRowState>;

    // The callbacks are read at each call; callbacks must outlive the list.
    explicit TDeviceList(const TDeviceListCallbacks &callbacks);

    // Called with a row whenever what it shows changed; for the widget.
    std::function<void(const TDeviceRowState &row)> ShowRow;

    // Rows ------------------------------------------------------------------

    // Adds the device's row to the panel of its product's series: not
    // connected, status "unknown", not selected. Nothing is added when the
    // device has a row already or its product has no series of the panel
    // (traced). The new row, or nothing.
    std::optional<TDeviceRowState> AddCommList(const TDeviceInfo &device);
    void ClearCommList();

    const TRows &Rows(int category) const;
    // The first row of the device, in table order; nullptr when none.
    const TDeviceRowState *Row(int deviceId) const;
    // Whether any row has this component name ("CommPanel" and the id).
    bool ContainFrameName(const QString &name) const;
    TDeviceListLayout::TRowCounts RowCounts() const;

    // Driven by the main window ---------------------------------------------

    // The status icon of the device's row; a code outside TConnectStateEnum
    // leaves it as it is.
    void ChangeConnectImage(int deviceId, int connectStatus);
    // Marks the device's row as the selected one, and no other.
    void SetActivePanel(int selectDeviceId);
    void ChangeDeviceName(int deviceId, const QString &newName);

    // Clicks ----------------------------------------------------------------

    // The row's name: shows the device in the single display.
    void NameClicked(int deviceId);
    // The row's button: shows the device in the single display, then
    // connects it (the row is connected when the open succeeded) or
    // disconnects it.
    void ButtonClicked(int deviceId);

    // Connections -------------------------------------------------------------

    // Connects the device and, when it opened, tells the owner: the open's
    // result, 1 when opened. The row is left as it is.
    int ConnectDevice(int deviceId);
    // Connects the device of a row; the row is connected when it opened.
    void ConnectDeviceByID(int deviceId);
    // Connects every row that is not connected, in table order.
    void ConnectDeviceAll();
    // Disconnects the device and tells the owner. The row is left as it is.
    void DisconnectDevice(int deviceId);
    // Disconnects the device of a row; the row is then not connected.
    void DisconnectDeviceByID(int deviceId);
    // Disconnects every connected row, in table order.
    void DisconnectDeviceAll();

    // Batch record and timer reset -------------------------------------------

    // The record file type of the batch-record method at a position of its
    // list (Excel, CSV, Keyboard, in every language); nothing for another
    // position.
    static std::optional<int> BatchRecordCode(int methodPosition);
    // Records every device in the method at that position; another
    // position does nothing.
    void Execution_BatchRecord(int methodPosition);
    void Execution_TimerReset();

private:
    TDeviceRowState *FindRow(int deviceId);
    void SetConnected(int deviceId, bool connected);
    // The ids of the rows that are, or are not, connected, in table order.
    std::vector<int> IdsWhereConnected(bool connected) const;
    void Show(const TDeviceRowState &row) const;

    const TDeviceListCallbacks &m_callbacks;
    std::array<TRows, TDeviceListLayout::kCategoryCount> m_rows;
};

} // namespace davro
