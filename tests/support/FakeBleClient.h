#pragma once

// Bluetooth LE clients for tests, over a scripted radio. The test places
// peripherals on the air (address, advertised name, one service with a
// receive and a send characteristic) and makes them advertise, notify and
// drop their links; every scanning client hears the advertisements, every
// client connected and subscribed to the receive characteristic gets the
// notifications. Discovery answers at once, from inside the call, and only
// for the UUIDs a peripheral has: a client asking for the wrong UUIDs finds
// nothing. Each client logs the operations it was asked for; the log
// outlives the client.

#include "platform/BleClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace davro::test {

struct FakePeripheral {
    QString ServerId; // twelve hexadecimal digits
    QString Name;
    QString ServiceUuid;
    QString ReceiveUuid;
    QString SendUuid;
};

// Ids the fake hands out: distinct from the UUIDs, so that a caller that
// mixes them up is caught.
inline const QString FakeServiceId = QStringLiteral("service#1");
inline const QString FakeReceiveId = QStringLiteral("characteristic#receive");
inline const QString FakeSendId = QStringLiteral("characteristic#send");

class FakeBleClient;

// What one client was asked for and what it holds; kept by the factory.
struct FakeBleClientRecord {
    QStringList Calls;       // "StartScanning", "Connect AABBCCDDEEFF", ...
    int TimeoutSeconds = 0;
    FakeBleClient *Client = nullptr; // null once the client is gone
};

class FakeBleAir {
public:
    std::map<QString, FakePeripheral> Peripherals; // by server id
    std::vector<FakeBleClient *> Clients;          // alive, in creation order
    // Texts posted to the send characteristic, by server id.
    std::map<QString, std::vector<QByteArray>> Written;
};

class FakeBleClient final : public TBleClient {
public:
    FakeBleClient(std::shared_ptr<FakeBleAir> air, std::shared_ptr<FakeBleClientRecord> record)
        : m_air(std::move(air)), m_record(std::move(record))
    {
        m_record->Client = this;
        m_air->Clients.push_back(this);
    }
    ~FakeBleClient() override
    {
        m_record->Client = nullptr;
        std::erase(m_air->Clients, this);
    }

    // Scripting --------------------------------------------------------------

    // The next scan start fails with this.
    std::optional<TBleError> NextScanFailure;

    void RaiseError(int code, const QString &description) { Raise(OnError, code, description); }
    void StopScanWith(int code, const QString &description)
    {
        m_scanning = false;
        Raise(OnStopScan, code, description);
    }
    // Hears an advertisement when scanning.
    bool Hear(const FakePeripheral &peripheral)
    {
        if (!m_scanning)
            return false;
        Raise(OnAdvertisement, peripheral.ServerId, peripheral.Name);
        return true;
    }
    // Gets a notification when linked to serverId and subscribed.
    bool Receive(const QString &serverId, const QByteArray &value)
    {
        if (m_linkedTo != serverId || !m_subscribed.contains(FakeReceiveId))
            return false;
        Raise(OnValue, FakeServiceId, FakeReceiveId, value);
        return true;
    }
    // Loses the link to serverId.
    bool Lose(const QString &serverId, const QString &description)
    {
        if (m_linkedTo != serverId)
            return false;
        DropLink();
        Raise(OnDisconnected, 0, description);
        return true;
    }

    bool Linked() const { return !m_linkedTo.isEmpty(); }
    const QString &LinkedTo() const { return m_linkedTo; }

    // TBleClient ----------------------------------------------------------------

    std::optional<TBleError> StartScanning() override
    {
        Log(QStringLiteral("StartScanning"));
        if (NextScanFailure)
            return std::exchange(NextScanFailure, std::nullopt);
        m_scanning = true;
        return std::nullopt;
    }
    void StopScanning() override
    {
        Log(QStringLiteral("StopScanning"));
        m_scanning = false;
    }
    bool Scanning() const override { return m_scanning; }

    void Connect(const QString &serverId) override
    {
        Log(QStringLiteral("Connect ") + serverId);
        DropLink();
        if (m_air->Peripherals.contains(serverId))
            m_linkedTo = serverId;
    }
    void Disconnect() override
    {
        Log(QStringLiteral("Disconnect"));
        DropLink();
    }

    void DiscoverServices(const QString &serviceUuid) override
    {
        Log(QStringLiteral("DiscoverServices ") + serviceUuid);
        const FakePeripheral *peripheral = LinkedPeripheral();
        if (peripheral && peripheral->ServiceUuid == serviceUuid)
            Raise(OnDiscovered, TBleGattObject{BleGattType::Service, FakeServiceId, {}, serviceUuid});
    }
    void DiscoverCharacteristics(const QString &serviceId,
                                 const QString &characteristicUuid) override
    {
        Log(QStringLiteral("DiscoverCharacteristics %1 %2").arg(serviceId, characteristicUuid));
        const FakePeripheral *peripheral = LinkedPeripheral();
        if (!peripheral || serviceId != FakeServiceId)
            return;
        if (characteristicUuid == peripheral->ReceiveUuid)
            Raise(OnDiscovered, TBleGattObject{BleGattType::Characteristic, serviceId,
                                              FakeReceiveId, characteristicUuid});
        else if (characteristicUuid == peripheral->SendUuid)
            Raise(OnDiscovered, TBleGattObject{BleGattType::Characteristic, serviceId, FakeSendId,
                                              characteristicUuid});
    }

    void Subscribe(const QString &serviceId, const QString &characteristicId) override
    {
        Log(QStringLiteral("Subscribe %1 %2").arg(serviceId, characteristicId));
        if (CanSubscribe(serviceId, characteristicId))
            m_subscribed.insert(characteristicId);
    }
    void Unsubscribe(const QString &serviceId, const QString &characteristicId) override
    {
        Log(QStringLiteral("Unsubscribe %1 %2").arg(serviceId, characteristicId));
        m_subscribed.erase(characteristicId);
    }
    bool CanSubscribe(const QString &serviceId, const QString &characteristicId) const override
    {
        return Linked() && serviceId == FakeServiceId && characteristicId == FakeReceiveId;
    }
    bool Subscribed(const QString &, const QString &characteristicId) const override
    {
        return m_subscribed.contains(characteristicId);
    }

    void PostValue(const QString &serviceId, const QString &characteristicId,
                   const QByteArray &value) override
    {
        Log(QStringLiteral("PostValue %1 %2 %3")
                .arg(serviceId, characteristicId, QString::fromLatin1(value)));
        if (Linked() && serviceId == FakeServiceId && characteristicId == FakeSendId)
            m_air->Written[m_linkedTo].push_back(value);
    }

    void SetTimeout(int seconds) override { m_record->TimeoutSeconds = seconds; }

private:
    template <typename Event, typename... Args>
    void Raise(const Event &event, Args... args)
    {
        if (event) {
            const Event handler = event; // the owner may replace or drop it meanwhile
            handler(args...);
        }
    }
    void Log(const QString &call) { m_record->Calls.append(call); }
    void DropLink()
    {
        m_linkedTo.clear();
        m_subscribed.clear();
    }
    const FakePeripheral *LinkedPeripheral() const
    {
        const auto found = m_air->Peripherals.find(m_linkedTo);
        return found == m_air->Peripherals.end() ? nullptr : &found->second;
    }

    const std::shared_ptr<FakeBleAir> m_air;
    const std::shared_ptr<FakeBleClientRecord> m_record;
    bool m_scanning = false;
    QString m_linkedTo;
    std::set<QString> m_subscribed;
};

class FakeBleClientFactory final : public TBleClientFactory {
public:
    BleAdapterState Adapter = BleAdapterState::Ready;

    std::unique_ptr<TBleClient> CreateClient() override
    {
        auto record = std::make_shared<FakeBleClientRecord>();
        m_records.push_back(record);
        return std::make_unique<FakeBleClient>(m_air, record);
    }
    BleAdapterState AdapterState() const override { return Adapter; }

    // The air ------------------------------------------------------------------

    void Place(const FakePeripheral &peripheral)
    {
        m_air->Peripherals[peripheral.ServerId] = peripheral;
    }
    // Every scanning client hears the peripheral; the number that did.
    int Advertise(const QString &serverId)
    {
        const FakePeripheral peripheral = m_air->Peripherals.at(serverId);
        int heard = 0;
        for (FakeBleClient *client : LiveClients())
            heard += IsAlive(client) && client->Hear(peripheral) ? 1 : 0;
        return heard;
    }
    // Every client linked and subscribed gets the value; the number that did.
    int Notify(const QString &serverId, const QByteArray &value)
    {
        int received = 0;
        for (FakeBleClient *client : LiveClients())
            received += IsAlive(client) && client->Receive(serverId, value) ? 1 : 0;
        return received;
    }
    // The peripheral drops every link to it; the number dropped.
    int DropLinks(const QString &serverId, const QString &description = BleLinkLostDescription)
    {
        int dropped = 0;
        for (FakeBleClient *client : LiveClients())
            dropped += IsAlive(client) && client->Lose(serverId, description) ? 1 : 0;
        return dropped;
    }
    // Clients linked to the peripheral.
    int LinkCount(const QString &serverId) const
    {
        return static_cast<int>(std::ranges::count_if(m_air->Clients, [&](const FakeBleClient *c) {
            return c->LinkedTo() == serverId;
        }));
    }
    const std::vector<QByteArray> &Written(const QString &serverId)
    {
        return m_air->Written[serverId];
    }

    // The clients ----------------------------------------------------------------

    int ClientCount() const { return static_cast<int>(m_records.size()); }
    // The n-th client made (0 first); null once it is gone.
    FakeBleClient *Client(int n) const { return m_records.at(n)->Client; }
    const FakeBleClientRecord &Record(int n) const { return *m_records.at(n); }

private:
    // A copy: events may make and destroy clients, so each is looked up
    // again before it is used.
    std::vector<FakeBleClient *> LiveClients() const { return m_air->Clients; }
    bool IsAlive(const FakeBleClient *client) const
    {
        return std::ranges::find(m_air->Clients, client) != m_air->Clients.end();
    }

    const std::shared_ptr<FakeBleAir> m_air = std::make_shared<FakeBleAir>();
    std::vector<std::shared_ptr<FakeBleClientRecord>> m_records;
};

} // namespace davro::test
