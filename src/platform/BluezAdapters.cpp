/*
 * Asks BlueZ over D-Bus for its managed objects, turns those that carry the device interface into
 * plain records, and reduces such records to the addresses of paired instruments. KnownDevices()
 * checks the bus, the reply type and the reply signature in that order. A failed check ends in an
 * empty list and a call to TraceUnavailable(), which writes the first reason alone. The filter at
 * the end works on a given list and needs no bus.
 */
#include "platform/BluezAdapters.h"

#include "platform/DebugOutput.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>

namespace davro {

namespace {

constexpr QLatin1String kBluezService{"org.bluez"};
constexpr QLatin1String kDeviceInterface{"org.bluez.Device1"};
constexpr QLatin1String kInstrumentName{"VQTR07"};
// DevicesOf() reads the answer by this layout without checking it, so KnownDevices() compares the
// signature first.
constexpr QLatin1String kManagedObjectsSignature{"a{oa{sa{sv}}}"};

// BlueZ answers at once; a hung daemon must not hold the main thread long.
constexpr int kCallTimeoutMs = 2000;

TBluetoothDevice ToDevice(const QVariantMap &properties)
{
    // A property that BlueZ leaves out becomes an empty string, or false for Paired; the device is
    // still listed.
    return {properties.value(QStringLiteral("Address")).toString(),
            properties.value(QStringLiteral("Name")).toString(),
            properties.value(QStringLiteral("Alias")).toString(),
            properties.value(QStringLiteral("Paired")).toBool()};
}

// The Device1 objects of a GetManagedObjects answer: object path ->
// interface name -> property name -> value.
QList<TBluetoothDevice> DevicesOf(const QDBusArgument &objects)
{
    QList<TBluetoothDevice> devices;
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        QMap<QString, QVariantMap> interfaces;
        // Each entry is read whole, key before value, so that the next atEnd() looks at an entry
        // boundary.
        objects.beginMapEntry();
        objects >> path >> interfaces;
        objects.endMapEntry();
        const auto device = interfaces.constFind(kDeviceInterface);
        if (device != interfaces.cend()) {
            devices.append(ToDevice(*device));
        }
    }
    objects.endMap();
    return devices;
}

} // namespace

TBluezDeviceSource::TBluezDeviceSource(const QString &busAddress)
{
    if (!busAddress.isEmpty()) {
        // Qt finds connections by name within the process; the object's own address in hexadecimal
        // keeps the names of two living sources apart.
        m_connectionName = QStringLiteral("davro-bluez-%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
        QDBusConnection::connectToBus(busAddress, m_connectionName);
    }
}

TBluezDeviceSource::~TBluezDeviceSource()
{
    // The system bus connection is shared by the whole process and stays open.
    if (!m_connectionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_connectionName);
    }
}

QList<TBluetoothDevice> TBluezDeviceSource::KnownDevices()
{
    QDBusConnection bus = m_connectionName.isEmpty() ? QDBusConnection::systemBus() : QDBusConnection(m_connectionName);
    if (!bus.isConnected()) {
        TraceUnavailable(QStringLiteral("no bus: %1").arg(bus.lastError().message()));
        return {};
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kBluezService, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
        QStringLiteral("GetManagedObjects"));
    // Blocks the caller until the answer or the timeout; a timeout or an absent service arrives as
    // an error message and fails the type check below.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        TraceUnavailable(QStringLiteral("%1: %2").arg(reply.errorName(), reply.errorMessage()));
        return {};
    }
    if (reply.signature() != kManagedObjectsSignature) {
        TraceUnavailable(QStringLiteral("unexpected answer of signature \"%1\"").arg(reply.signature()));
        return {};
    }
    // The signature is one complete type, so there is exactly one argument.
    return DevicesOf(reply.arguments().constFirst().value<QDBusArgument>());
}

void TBluezDeviceSource::TraceUnavailable(const QString &reason)
{
    if (m_unavailableTraced) {
        return;
    }
    m_unavailableTraced = true;
    DebugOutput(QStringLiteral("Bluetooth: BlueZ devices cannot be read (%1)").arg(reason));
}

QStringList GetPairedInstrumentAddresses(const QList<TBluetoothDevice> &devices)
{
    QStringList addresses;
    for (const TBluetoothDevice &device : devices) {
        // The match is case-sensitive and accepts the name anywhere: "My VQTR07-2" passes,
        // "vqtr07" does not.
        if (device.Paired && !device.Address.isEmpty()
            && (device.Name.contains(kInstrumentName) || device.Alias.contains(kInstrumentName))) {
            addresses.append(device.Address.toUpper());
        }
    }
    // Addresses are already upper-cased here, so two spellings of one address merge.
    addresses.sort();
    addresses.removeDuplicates();
    return addresses;
}

} // namespace davro
