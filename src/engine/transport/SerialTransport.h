#pragma once

// Puts the serial COM and USB HID transport behind the engine's transport
// interface: its result codes become the interface's Booleans (opened = 2,
// closed = 1) and its three callbacks feed the interface's notices.

#include "CommunicationSerial.h"
#include "Transport.h"

#include <memory>

namespace davro {

class TSerialTransport final : public TTransport, public TSerialLinkControl {
public:
    // Takes the transport over; without one, the program's own is made.
    explicit TSerialTransport(std::unique_ptr<TCommunicationSerial> serial = {});
    ~TSerialTransport() override;

    bool OpenDevice(int deviceId) override;
    bool CloseDevice(int deviceId) override;
    void CloseDeviceAll() override;
    void SendData(int deviceId, const QString &data) override;
    TSerialLinkControl *SerialLink() override { return this; }

    void UpdateComPortInfo(const std::vector<TAddPortSettings> &comPortInfoList) override;
    void SetDTRComPort(int deviceId, bool DTRState) override;
    QStringList GetEnableComPort(int connectMethod, int commType) const override;

private:
    std::unique_ptr<TCommunicationSerial> m_serial;
};

} // namespace davro
