#pragma once

// A Bluetooth LE (GATT) client as the instrument links use it: it scans for
// advertising devices, connects to one by its server id (the device address
// as twelve hexadecimal digits without colons), discovers a service and its
// characteristics, subscribes to notifications and writes values. Results
// and failures arrive as events on the main thread; an event may also be
// raised from inside the operation that caused it. Service and
// characteristic ids are texts chosen by the client; UUIDs are upper-case
// texts without braces.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace davro {

// Error codes of the client's failures and events.
enum BleErrorCode : int {
    BleErrorAbnormalState = -1,      // the client or the adapter is in a state it cannot handle
    BleErrorTimeout = 301,           // an operation on the device took longer than the time-out
    BleErrorNotConnected = 605,      // an operation needs a link that is not there
    BleErrorDeviceNotFound = 607,    // the device cannot be reached
    BleErrorUnsupportedVersion = 611, // the adapter cannot do Bluetooth LE
    BleErrorNoAdapter = 613,         // no usable adapter (missing or switched off)
};

struct TBleError {
    int Code = 0; // BleErrorCode
    QString Description;
};

enum class BleGattType { Service = 0, Characteristic = 1 };

// A service or characteristic found by a discovery.
struct TBleGattObject {
    BleGattType Type = BleGattType::Service;
    QString ServiceId;
    QString CharacteristicId; // empty for a service
    QString Uuid;
};

// The description of the disconnected event when the link was lost without
// being asked to disconnect.
inline const QString BleLinkLostDescription = QStringLiteral("Offline");

using BleAdvertisementEvent = std::function<void(const QString &serverId, const QString &name)>;
using BleDiscoveredEvent = std::function<void(const TBleGattObject &object)>;
using BleValueEvent = std::function<void(const QString &serviceId,
                                         const QString &characteristicId,
                                         const QByteArray &value)>;
// Disconnected (status code, description), scan stopped (error code, 0 when
// it stopped normally; description) and error (error code, description).
using BleStatusEvent = std::function<void(int code, const QString &description)>;

class TBleClient {
public:
    TBleClient() = default;
    virtual ~TBleClient() = default;
    TBleClient(const TBleClient &) = delete;
    TBleClient &operator=(const TBleClient &) = delete;

    // Scanning: every advertisement heard raises OnAdvertisement. Starting
    // returns the failure when the scan could not start.
    virtual std::optional<TBleError> StartScanning() = 0;
    virtual void StopScanning() = 0;
    virtual bool Scanning() const = 0;

    // The link: Connect drops any previous one. Disconnect drops the link
    // and what was discovered over it, and raises no event.
    virtual void Connect(const QString &serverId) = 0;
    virtual void Disconnect() = 0;

    // Discovery: each match raises OnDiscovered once. Characteristics are
    // reported in the order they were asked for.
    virtual void DiscoverServices(const QString &serviceUuid) = 0;
    virtual void DiscoverCharacteristics(const QString &serviceId,
                                         const QString &characteristicUuid) = 0;

    // Notifications of a characteristic (its 0x2902 descriptor).
    virtual void Subscribe(const QString &serviceId, const QString &characteristicId) = 0;
    virtual void Unsubscribe(const QString &serviceId, const QString &characteristicId) = 0;
    virtual bool CanSubscribe(const QString &serviceId, const QString &characteristicId) const = 0;
    virtual bool Subscribed(const QString &serviceId, const QString &characteristicId) const = 0;

    // Writes the bytes to a characteristic.
    virtual void PostValue(const QString &serviceId, const QString &characteristicId,
                           const QByteArray &value) = 0;

    // Seconds an operation on the device may run before OnError reports
    // BleErrorTimeout; 0 for none.
    virtual void SetTimeout(int seconds) = 0;

    // Events, filled by the owner; an empty one is not raised.
    BleAdvertisementEvent OnAdvertisement;
    BleDiscoveredEvent OnDiscovered;
    BleValueEvent OnValue;
    BleStatusEvent OnDisconnected;
    BleStatusEvent OnStopScan;
    BleStatusEvent OnError;
};

enum class BleAdapterState { Missing, PoweredOff, Ready };

// Makes the clients and tells whether Bluetooth LE can be used at all.
class TBleClientFactory {
public:
    virtual ~TBleClientFactory() = default;

    virtual std::unique_ptr<TBleClient> CreateClient() = 0;
    virtual BleAdapterState AdapterState() const = 0;
};

} // namespace davro
