#pragma once

// The Bluetooth devices known to BlueZ, from which the paired instrument
// adapter boxes are picked.

#include <QList>
#include <QString>
#include <QStringList>

namespace davro {

// One org.bluez.Device1 object.
struct TBluetoothDevice {
    QString Address; // "00:11:22:AA:BB:CC"
    QString Name;    // the device's own name; empty when not known
    QString Alias;   // the name shown to the user
    bool Paired = false;
};

class TBluetoothDeviceSource {
public:
    virtual ~TBluetoothDeviceSource() = default;

    // Every device known now; empty when none can be read.
    virtual QList<TBluetoothDevice> KnownDevices() = 0;
};

// BlueZ's object tree (ObjectManager.GetManagedObjects on "org.bluez") over
// the system bus, or over the bus at busAddress when one is given. Without
// a bus or without BlueZ it knows no device and writes one trace line in
// its lifetime.
class TBluezDeviceSource final : public TBluetoothDeviceSource {
public:
    explicit TBluezDeviceSource(const QString &busAddress = QString());
    ~TBluezDeviceSource() override;
    TBluezDeviceSource(const TBluezDeviceSource &) = delete;
    TBluezDeviceSource &operator=(const TBluezDeviceSource &) = delete;

    QList<TBluetoothDevice> KnownDevices() override;

private:
    void TraceUnavailable(const QString &reason);

    QString m_connectionName; // of the private connection; empty for the system bus
    bool m_unavailableTraced = false;
};

// The upper-cased addresses of the paired devices whose name or alias
// contains "VQTR07", in address order, each once.
QStringList GetPairedInstrumentAddresses(const QList<TBluetoothDevice> &devices);

} // namespace davro
