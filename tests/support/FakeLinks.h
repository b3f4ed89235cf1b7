#pragma once

// The three instrument links of the command engine as fakes: each opens and
// closes as the test sets, keeps what it was sent and asked in call order,
// and has its upward notices (ReceiveEvent, NoticeConnect, ...) called by the
// test to play the instrument.

#include "engine/transport/Transport.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

namespace davro::test {

// A text sent, or a request made, to one device.
struct SentText {
    int DeviceId;
    QString Text;
    friend bool operator==(const SentText &, const SentText &) = default;
};

inline void PrintTo(const SentText &sent, std::ostream *os)
{
    *os << sent.DeviceId << ":" << sent.Text.toStdString();
}

// The serial COM and USB HID link. The ports it offers name the selection
// method and the connection method: "port <method> <type>".
class FakeSerial final : public TTransport, public TSerialLinkControl {
public:
    bool OpenDevice(int deviceId) override
    {
        Opened.push_back(deviceId);
        return OpenResult;
    }
    bool CloseDevice(int deviceId) override
    {
        Closed.push_back(deviceId);
        return CloseResult;
    }
    void CloseDeviceAll() override { ++CloseAllCount; }
    int SendData(int deviceId, const QString &data) override
    {
        Sent.push_back({deviceId, data});
        return 1;
    }
    TSerialLinkControl *SerialLink() override { return this; }

    void UpdateComPortInfo(const std::vector<TAddPortSettings> &list) override { Updates.push_back(list); }
    void SetDTRComPort(int deviceId, bool DTRState) override { Dtr.push_back({deviceId, DTRState}); }
    QStringList GetEnableComPort(int connectMethod, int commType) const override
    {
        return {QStringLiteral("port %1 %2").arg(QString::number(connectMethod), QString::number(commType))};
    }

    bool OpenResult = true;
    bool CloseResult = true;
    int CloseAllCount = 0;
    std::vector<int> Opened;
    std::vector<int> Closed;
    std::vector<SentText> Sent;
    std::vector<std::pair<int, bool>> Dtr;
    std::vector<std::vector<TAddPortSettings>> Updates;
};

// The ANT link. Its requests to the instruments are kept as "measure" and
// "reset", its library calls as "open <path> <station>" and "close".
class FakeAnt final : public TTransport, public TAntLinkControl {
public:
    bool OpenDevice(int) override { return OpenResult; }
    bool CloseDevice(int) override { return true; }
    void CloseDeviceAll() override { ++CloseAllCount; }
    int SendData(int deviceId, const QString &data) override
    {
        Sent.push_back({deviceId, data});
        return 1;
    }
    TAntLinkControl *AntLink() override { return this; }

    void UpdateDeviceInfo(const std::vector<TAddPortSettings> &list) override { Updates.push_back(list); }
    bool RequestMeasurement(int deviceId) override
    {
        Requests.push_back({deviceId, QStringLiteral("measure")});
        return RequestResult;
    }
    bool RequestReset(int deviceId) override
    {
        Requests.push_back({deviceId, QStringLiteral("reset")});
        return RequestResult;
    }
    bool OpenLib(const QString &path, int stationNo) override
    {
        Library.push_back(QStringLiteral("open %1 %2").arg(path, QString::number(stationNo)));
        return true;
    }
    void CloseLib() override { Library.push_back(QStringLiteral("close")); }

    bool OpenResult = true;
    bool RequestResult = true;
    int CloseAllCount = 0;
    std::vector<SentText> Sent;
    std::vector<SentText> Requests;
    QStringList Library;
    std::vector<std::vector<TAddPortSettings>> Updates;
};

// The Bluetooth LE link and its instrument search.
class FakeBle final : public TTransport, public TBLELinkControl {
public:
    bool OpenDevice(int) override { return OpenResult; }
    bool CloseDevice(int) override { return true; }
    void CloseDeviceAll() override { ++CloseAllCount; }
    int SendData(int deviceId, const QString &data) override
    {
        Sent.push_back({deviceId, data});
        return 1;
    }
    TBLELinkControl *BLELink() override { return this; }

    void UpdateDeviceInfo(const std::vector<TBLEDeviceInfo> &list) override { Updates.push_back(list); }
    void CheckBLEFunction() override { ++CheckCount; }
    void GetScanBLEDevice(int protype) override { Scans.push_back(protype); }
    void StopBLEDiscovery() override { ++StopCount; }

    bool OpenResult = true;
    int CloseAllCount = 0;
    int CheckCount = 0;
    int StopCount = 0;
    std::vector<int> Scans;
    std::vector<SentText> Sent;
    std::vector<std::vector<TBLEDeviceInfo>> Updates;
};

} // namespace davro::test
