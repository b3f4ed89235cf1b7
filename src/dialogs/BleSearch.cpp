/*
 * Keeps the state of one scan without widgets or a timer: the caller supplies the ticks, feeds in
 * addresses and reads back list, row and progress. The transport is reached only through
 * callbacks, started in SearchButtonClick and stopped in StopSearch, which each ending passes
 * through.
 */
#include "dialogs/BleSearch.h"

#include "model/CallIfSet.h"
#include "platform/DebugOutput.h"
#include "platform/QtBleClient.h"

#include <algorithm>

namespace davro {

BleAdapterState TBleSearch::AdapterState() const
{
    if (GetAdapterState)
        return GetAdapterState();
    return TQtBleClientFactory().AdapterState();
}

TBleSearchStart TBleSearch::SearchButtonClick()
{
    if (m_scanning)
        return TBleSearchStart::AlreadyRunning;
    switch (AdapterState()) {
    case BleAdapterState::Missing:
        DebugOutput(QStringLiteral("[DBG] TBLESelectFrm SearchButtonClick : no Bluetooth adapter"));
        return TBleSearchStart::AdapterMissing;
    case BleAdapterState::PoweredOff:
        DebugOutput(QStringLiteral("[DBG] TBLESelectFrm SearchButtonClick : Bluetooth adapter is off"));
        return TBleSearchStart::AdapterOff;
    case BleAdapterState::Ready: break;
    }
    // The state is reset before the transport starts, so an address delivered during that call
    // lands in the fresh list.
    m_devices.clear();
    m_selectedRow = -1;
    m_progress = 0;
    m_scanning = true;
    CallIfSet(GetScanBLEDevice, ProductType);
    return TBleSearchStart::Started;
}

TBleSearchTick TBleSearch::ScanTimerTimer()
{
    if (!m_scanning)
        return TBleSearchTick::Idle;
    // With steps of 100 and a maximum of 10000, the 99th tick leaves 9900 and returns Running; the
    // hundredth ends the search.
    m_progress = std::min(m_progress + kProgressStep, kProgressMax);
    if (m_progress < kProgressMax)
        return TBleSearchTick::Running;
    StopSearch();
    return m_devices.isEmpty() ? TBleSearchTick::NothingFound : TBleSearchTick::Found;
}

std::optional<QString> TBleSearch::OKButtonClick()
{
    StopSearch();
    if (m_devices.isEmpty())
        return std::nullopt;
    m_selectedItem = m_devices.at(m_selectedRow < 0 ? 0 : m_selectedRow);
    return m_selectedItem;
}

std::optional<QString> TBleSearch::BLEListBoxDblClick(int row)
{
    if (row < 0 || row >= m_devices.size())
        return std::nullopt;
    // The choice is made: a search left running would go on after the
    // dialog has closed.
    StopSearch();
    m_selectedRow = row;
    m_selectedItem = m_devices.at(row);
    return m_selectedItem;
}

void TBleSearch::CancelButtonClick()
{
    StopSearch();
    // The addresses found so far stay in the list.
    m_progress = 0;
}

void TBleSearch::AddDeviceName(const QString &DevName)
{
    m_devices.append(DevName);
    m_selectedRow = 0;
}

void TBleSearch::Select(int row)
{
    if (row >= 0 && row < m_devices.size())
        m_selectedRow = row;
}

void TBleSearch::StopSearch()
{
    if (!m_scanning)
        return;
    // Cleared before the callback, so a nested call returns early and the transport is stopped
    // once.
    m_scanning = false;
    CallIfSet(ScanStopBLEDevice);
}

} // namespace davro
