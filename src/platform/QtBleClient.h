#pragma once

// The Bluetooth LE client over Qt Bluetooth: a low-energy device discovery
// agent scans, a central controller holds the link, and one service object
// per discovered service carries its characteristics. Subscribing writes the
// characteristic's client configuration descriptor (0x2902). Qt's errors are
// reported with the client's error codes; a single-shot timer stands in for
// the time-out of operations on the device. Runs on the main thread.

#include "platform/BleClient.h"

#include <memory>

namespace davro {

class TQtBleClient final : public TBleClient {
public:
    TQtBleClient();
    ~TQtBleClient() override;

    std::optional<TBleError> StartScanning() override;
    void StopScanning() override;
    bool Scanning() const override;

    void Connect(const QString &serverId) override;
    void Disconnect() override;

    void DiscoverServices(const QString &serviceUuid) override;
    void DiscoverCharacteristics(const QString &serviceId,
                                 const QString &characteristicUuid) override;

    void Subscribe(const QString &serviceId, const QString &characteristicId) override;
    void Unsubscribe(const QString &serviceId, const QString &characteristicId) override;
    bool CanSubscribe(const QString &serviceId, const QString &characteristicId) const override;
    bool Subscribed(const QString &serviceId, const QString &characteristicId) const override;

    void PostValue(const QString &serviceId, const QString &characteristicId,
                   const QByteArray &value) override;

    void SetTimeout(int seconds) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

// Makes Qt clients; the adapter state is that of the default local adapter.
class TQtBleClientFactory final : public TBleClientFactory {
public:
    std::unique_ptr<TBleClient> CreateClient() override;
    BleAdapterState AdapterState() const override;
};

} // namespace davro
