/*
 * Holds the device rows in one vector per category and turns panel actions into calls to the
 * owner's callbacks. Changes to a row's status, selection, name or connected flag go through one
 * pattern: find the row by id, compare, store, then pass a copy to ShowRow, so an unchanged value
 * causes no repaint. Connecting has two separate halves: ConnectDevice and DisconnectDevice talk
 * to the owner, and SetConnected records the outcome in the row. Since callbacks may change the
 * rows, the connection methods carry device ids across those calls and look the row up again
 * afterwards.
 */
#include "window/DeviceList.h"

#include "manager/DeviceConnector.h"
#include "model/CallIfSet.h"
#include "platform/DebugOutput.h"

#include <utility>

namespace davro {

void TDeviceListCallbacks::SetConnector(TDeviceConnector &connector)
{
    // The lambda captures the connector by reference, so it does not keep the connector alive.
    RequestConnectDevice = [&connector](int deviceId) { return connector.Connect(deviceId); };
    RequestDisconnectDevice = [&connector](int deviceId) { connector.Disconnect(deviceId); };
}

TDeviceList::TDeviceList(const TDeviceListCallbacks &callbacks) : m_callbacks(callbacks) {}

std::optional<TDeviceRowState> TDeviceList::AddCommList(const TDeviceInfo &device)
{
    const int deviceId = device.DeviceId;
    // Device ids stay unique across all categories, which lets the other methods identify a row by
    // its id alone.
    if (Row(deviceId))
        return std::nullopt;
    // Calling through a copy keeps the function object alive even if the call replaces the
    // callback in m_callbacks.
    const TFunc_RequestProductInfo requestProduct = m_callbacks.RequestProductInfo;
    const ProductInfoPtr product = requestProduct ? requestProduct(deviceId) : nullptr;
    // A missing callback, a null product and a series outside the panel all end up as an empty
    // category, so one test below covers the three cases.
    const std::optional<int> category =
        product ? TDeviceListLayout::CategoryOfSeries(product->Series) : std::nullopt;
    if (!category) {
        DebugOutput(QStringLiteral("[DBG] TCommunicationListFrme AddCommList product unknown."));
        return std::nullopt;
    }
    const TFunc_RequestSeriesIcon requestIcon = m_callbacks.RequestSeriesIcon;
    TDeviceRowState row;
    row.DeviceId = deviceId;
    row.Category = *category;
    row.DeviceName = device.Name;
    row.SeriesIcon = requestIcon ? requestIcon(deviceId) : QString();
    if (device.Display && device.Display->Color)
        row.IconColor = device.Display->Color->Icon;
    // ShowRow is not called for a new row; the caller gets a copy to display instead.
    m_rows[static_cast<std::size_t>(*category)].push_back(row);
    return row;
}

void TDeviceList::ClearCommList()
{
    for (TRows &rows : m_rows)
        rows.clear();
}

const TDeviceList::TRows &TDeviceList::Rows(int category) const
{
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const TRows none;
    // CategoryOfSeries serves as the range check that must pass before category is used as an
    // index.
    if (!TDeviceListLayout::CategoryOfSeries(category))
        return none;
    return m_rows[static_cast<std::size_t>(category)];
}

const TDeviceRowState *TDeviceList::Row(int deviceId) const
{
    for (const TRows &rows : m_rows) {
        for (const TDeviceRowState &row : rows) {
            if (row.DeviceId == deviceId)
                return &row;
        }
    }
    return nullptr;
}

TDeviceRowState *TDeviceList::FindRow(int deviceId)
{
    // Casting const away is valid because this method is not const, so the rows it reaches are
    // modifiable.
    return const_cast<TDeviceRowState *>(std::as_const(*this).Row(deviceId));
}

bool TDeviceList::ContainFrameName(const QString &name) const
{
    for (const TRows &rows : m_rows) {
        for (const TDeviceRowState &row : rows) {
            if (row.FrameName() == name)
                return true;
        }
    }
    return false;
}

TDeviceListLayout::TRowCounts TDeviceList::RowCounts() const
{
    TDeviceListLayout::TRowCounts counts{};
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        counts[i] = static_cast<int>(m_rows[i].size());
    return counts;
}

void TDeviceList::ChangeConnectImage(int deviceId, int connectStatus)
{
    TDeviceRowState *row = FindRow(deviceId);
    if (!row || !TDeviceRowState::IsConnectStatus(connectStatus) || row->ConnectStatus == connectStatus)
        return;
    row->ConnectStatus = connectStatus;
    Show(*row);
}

void TDeviceList::SetActivePanel(int selectDeviceId)
{
    for (TRows &rows : m_rows) {
        for (TDeviceRowState &row : rows) {
            const bool selected = row.DeviceId == selectDeviceId;
            // Only rows whose state flips are shown: moving the selection from device 3 to device
            // 5 reports those two. An id without a row just clears the selection.
            if (row.Selected != selected) {
                row.Selected = selected;
                Show(row);
            }
        }
    }
}

void TDeviceList::ChangeDeviceName(int deviceId, const QString &newName)
{
    TDeviceRowState *row = FindRow(deviceId);
    if (!row || row->DeviceName == newName)
        return;
    row->DeviceName = newName;
    Show(*row);
}

void TDeviceList::NameClicked(int deviceId)
{
    CallIfSet(m_callbacks.SetSingleDisplay, deviceId);
}

void TDeviceList::ButtonClicked(int deviceId)
{
    CallIfSet(m_callbacks.SetSingleDisplay, deviceId);
    // The owner may have changed the rows meanwhile: look the row up again.
    const TDeviceRowState *row = Row(deviceId);
    if (!row)
        return;
    if (!row->Connected) {
        // Any result other than 1 leaves the row not connected, and ShowRow is not called.
        if (ConnectDevice(deviceId) == 1)
            SetConnected(deviceId, true);
    } else {
        DisconnectDevice(deviceId);
        SetConnected(deviceId, false);
    }
}

int TDeviceList::ConnectDevice(int deviceId)
{
    const TFunc_RequestConnectDevice connect = m_callbacks.RequestConnectDevice;
    if (!connect) {
        DebugOutput(QStringLiteral("[DBG] TCommunicationListFrme ConnectDevice no connector."));
        return 0;
    }
    const int opened = connect(deviceId);
    // The owner is told before the callers mark the row, so during this notice the row still reads
    // as not connected.
    if (opened == 1)
        CallIfSet(m_callbacks.NoticeOpenPort, deviceId);
    return opened;
}

void TDeviceList::ConnectDeviceByID(int deviceId)
{
    if (!Row(deviceId))
        return;
    // Runs even for a row already marked connected, and a failed open then clears that mark,
    // whereas ConnectDeviceAll passes over connected rows.
    SetConnected(deviceId, ConnectDevice(deviceId) == 1);
}

void TDeviceList::ConnectDeviceAll()
{
    // The ids are collected before the first connect because the callbacks may change the rows;
    // SetConnected ignores an id whose row has gone.
    for (const int deviceId : IdsWhereConnected(false)) {
        if (ConnectDevice(deviceId) == 1)
            SetConnected(deviceId, true);
    }
}

void TDeviceList::DisconnectDevice(int deviceId)
{
    // The close request comes before the notice, so the owner hears of it after the request has
    // returned. Neither reports a result, and callers mark the row as not connected regardless.
    CallIfSet(m_callbacks.RequestDisconnectDevice, deviceId);
    CallIfSet(m_callbacks.NoticeClosePort, deviceId);
}

void TDeviceList::DisconnectDeviceByID(int deviceId)
{
    if (!Row(deviceId))
        return;
    DisconnectDevice(deviceId);
    SetConnected(deviceId, false);
}

void TDeviceList::DisconnectDeviceAll()
{
    for (const int deviceId : IdsWhereConnected(true)) {
        DisconnectDevice(deviceId);
        SetConnected(deviceId, false);
    }
}

std::optional<int> TDeviceList::BatchRecordCode(int methodPosition)
{
    // Positions count from 0, so 1 gives RecordToCsv, while -1 or 3 gives nothing and
    // Execution_BatchRecord then makes no request.
    switch (methodPosition) {
    case 0: return RecordToSpreadsheet;
    case 1: return RecordToCsv;
    case 2: return RecordToKeystrokes;
    default: return std::nullopt;
    }
}

void TDeviceList::Execution_BatchRecord(int methodPosition)
{
    if (const std::optional<int> code = BatchRecordCode(methodPosition))
        CallIfSet(m_callbacks.RequestAllDeviceRecord, *code);
}

void TDeviceList::Execution_TimerReset()
{
    CallIfSet(m_callbacks.RecordTimerReset);
}

void TDeviceList::SetConnected(int deviceId, bool connected)
{
    TDeviceRowState *row = FindRow(deviceId);
    // The row may have been removed by a callback during the connect or disconnect; there is then
    // nothing to record.
    if (!row || row->Connected == connected)
        return;
    row->Connected = connected;
    Show(*row);
}

std::vector<int> TDeviceList::IdsWhereConnected(bool connected) const
{
    std::vector<int> ids;
    for (const TRows &rows : m_rows) {
        for (const TDeviceRowState &row : rows) {
            if (row.Connected == connected)
                ids.push_back(row.DeviceId);
        }
    }
    return ids;
}

void TDeviceList::Show(const TDeviceRowState &row) const
{
    // A copy: the widget's handler may change the rows.
    const TDeviceRowState shown = row;
    CallIfSet(ShowRow, shown);
}

} // namespace davro
