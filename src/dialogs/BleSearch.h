#pragma once

// The Bluetooth LE search of the search dialog: one search at a time, for
// instruments of one product type, a hundred ticks long (ten seconds at the
// dialog's tick); the addresses found in the order they arrive, with the
// first selected; the address the user takes. A search only starts when a
// Bluetooth adapter is present and switched on. Every way out of a search
// stops it.

#include "dialogs/SettingsCallbacks.h"
#include "platform/BleClient.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace davro {

// The state of the computer's Bluetooth adapter.
using TFunc_GetBleAdapterState = std::function<BleAdapterState()>;

enum class TBleSearchStart {
    Started,
    AlreadyRunning, // nothing happened
    AdapterMissing, // no search started
    AdapterOff,     // no search started
};

enum class TBleSearchTick {
    Idle, // no search runs: nothing happens
    Running,
    NothingFound, // the search ended without an address: the dialog closes with Cancel
    Found,        // the search ended with addresses to choose from
};

class TBleSearch {
public:
    static constexpr int kProgressMax = 10000;
    static constexpr int kProgressStep = 100;

    // Filled by the owner: start and stop of the transport's search, and
    // the adapter's state (the default adapter through Qt when empty).
    TFunc_GetScanBLEDevice GetScanBLEDevice;
    TFunc_ScanStopBLEDevice ScanStopBLEDevice;
    TFunc_GetBleAdapterState GetAdapterState;

    // The product type searched for; set by the caller before each search.
    int ProductType = 0;

    // Search: the list is cleared and the search started.
    TBleSearchStart SearchButtonClick();
    // One tick of the running search: the progress advances; at its end
    // the search is stopped.
    TBleSearchTick ScanTimerTimer();
    // OK: the search is stopped; the selected address, or nothing when the
    // list is empty.
    std::optional<QString> OKButtonClick();
    // Double click on an entry: the search is stopped and that address taken.
    std::optional<QString> BLEListBoxDblClick(int row);
    // Cancel: the search is stopped and the progress reset.
    void CancelButtonClick();

    // An address found: appended, and the first entry selected.
    void AddDeviceName(const QString &DevName);
    // The user selected an entry; a row outside the list is ignored.
    void Select(int row);

    bool Scanning() const { return m_scanning; }
    int Progress() const { return m_progress; }
    const QStringList &Devices() const { return m_devices; }
    int SelectedRow() const { return m_selectedRow; } // -1: none
    // The address taken by the last OK or double click.
    const QString &SelectedItem() const { return m_selectedItem; }

private:
    void StopSearch();
    BleAdapterState AdapterState() const;

    bool m_scanning = false;
    int m_progress = 0;
    QStringList m_devices;
    int m_selectedRow = -1;
    QString m_selectedItem;
};

} // namespace davro
