#pragma once

// The machine's serial ports under stable COM numbers, in place of the
// registry's port list: every serial device node gets a number the first
// time it is seen, kept in a table in the data folder so that numbers
// survive restarts and unplugging; any number can also be pointed at any
// path (simulators, pseudo-terminals, unusual devices).

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace davro {

struct TSerialPortEntry {
    int ComNumber = 0;     // n of "COMn"
    QString Path;          // the node to open, e.g. /dev/serial/by-id/... or /dev/ttyUSB0
    QString Driver;        // kernel driver of the node's device, e.g. "ftdi_sio"; empty when unknown
    bool UsbSerialBridge = false; // a USB-serial bridge of the instrument cables
    bool Mapped = false;   // pointed at its path by a manual table entry
};

class TSerialPortDirectory {
public:
    virtual ~TSerialPortDirectory() = default;

    // Every serial port present now, in COM-number order. Numbers are given
    // to newly seen nodes (and persisted) as a side effect.
    virtual QList<TSerialPortEntry> PresentPorts() = 0;

    // The COM names ("COM7") of the serial ports bound to paired Bluetooth
    // adapter boxes, in address order.
    virtual QStringList BluetoothAdapterPorts() = 0;

    // The path to open for a COM number; empty when the number names no
    // present port.
    virtual QString PathOf(int comNumber) = 0;
};

class TBluetoothDeviceSource;
class TPortTable;

// The directory over a /dev tree, a sysfs tree and the Bluetooth devices a
// source knows. Device nodes are ttyS* (those with hardware behind them),
// ttyUSB*, ttyACM* and rfcomm*; a node's identity in the table is the
// serial/by-id link to it when there is one, else its own path, so that a
// cable keeps its number on whichever node it lands. A manual mapping's
// port is present while its path exists, and a node it points at is listed
// under the mapped number only.
class TLinuxSerialPortDirectory final : public TSerialPortDirectory {
public:
    TLinuxSerialPortDirectory(const QString &tableFile, std::unique_ptr<TBluetoothDeviceSource> bluetooth,
                             QString devRoot = QStringLiteral("/dev"), QString sysRoot = QStringLiteral("/sys"));
    ~TLinuxSerialPortDirectory() override;
    TLinuxSerialPortDirectory(const TLinuxSerialPortDirectory &) = delete;
    TLinuxSerialPortDirectory &operator=(const TLinuxSerialPortDirectory &) = delete;

    QList<TSerialPortEntry> PresentPorts() override;
    QStringList BluetoothAdapterPorts() override;
    QString PathOf(int comNumber) override;

    // The COM-number table, for manual mappings.
    TPortTable &Table() { return *m_table; }

private:
    std::unique_ptr<TPortTable> m_table;
    std::unique_ptr<TBluetoothDeviceSource> m_bluetooth;
    QString m_devRoot;
    QString m_sysRoot;
};

// The Linux directory over /dev, sysfs and BlueZ, with its table in
// tableFile (created when it first has an entry).
std::unique_ptr<TSerialPortDirectory> MakeSerialPortDirectory(const QString &tableFile);

// "COM" followed by the number.
QString ComPortName(int comNumber);

} // namespace davro
