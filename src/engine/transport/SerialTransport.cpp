/*
 * Passes the engine's link calls down to an owned TCommunicationSerial and its notices back up.
 * Calls go down with their arguments unchanged, and open and close results become Booleans. The
 * notices come up through lambdas that hold this object's pointer, set in the constructor and
 * removed in the destructor.
 */
#include "SerialTransport.h"

#include <utility>

namespace davro {

namespace {

constexpr int kComPortOpened = 2;
constexpr int kComPortClosed = 1;

} // namespace

// A null serial is replaced by a default-built one, so the other methods use m_serial without a
// check.
TSerialTransport::TSerialTransport(std::unique_ptr<TCommunicationSerial> serial)
    : m_serial(serial ? std::move(serial) : std::make_unique<TCommunicationSerial>())
{
    // The notices are read when they fire, so that the engine may fill them
    // after construction.
    m_serial->NoticeConnect = [this](int deviceId) {
        // Calling an empty std::function throws, so a notice nobody has filled is dropped here.
        if (NoticeConnect)
            NoticeConnect(deviceId);
    };
    m_serial->NoticeDisconnect = [this](int deviceId) {
        if (NoticeDisconnect)
            NoticeDisconnect(deviceId);
    };
    m_serial->ReceiveEvent = [this](int deviceId, const QString &text) {
        if (ReceiveEvent)
            ReceiveEvent(deviceId, text);
    };
}

// m_serial is destroyed only after this body, so its destructor no longer finds the lambdas.
TSerialTransport::~TSerialTransport()
{
    // Nothing reaches this object while the transport winds down.
    m_serial->NoticeConnect = nullptr;
    m_serial->NoticeDisconnect = nullptr;
    m_serial->ReceiveEvent = nullptr;
}

bool TSerialTransport::OpenDevice(int deviceId)
{
    return m_serial->OpenComPort(deviceId) == kComPortOpened;
}

bool TSerialTransport::CloseDevice(int deviceId)
{
    // A port that was not open also gives 1, hence true; an unknown id gives 0, hence false.
    return m_serial->CloseComPort(deviceId) == kComPortClosed;
}

void TSerialTransport::CloseDeviceAll()
{
    m_serial->CloseComPortAll();
}

void TSerialTransport::SendData(int deviceId, const QString &data)
{
    m_serial->SendData(deviceId, data);
}

void TSerialTransport::UpdateComPortInfo(const std::vector<TAddPortSettings> &comPortInfoList)
{
    m_serial->UpdateComPortInfo(comPortInfoList);
}

void TSerialTransport::SetDTRComPort(int deviceId, bool DTRState)
{
    m_serial->SetDTRComPort(deviceId, DTRState);
}

QStringList TSerialTransport::GetEnableComPort(int connectMethod, int commType) const
{
    return m_serial->GetEnableComPort(connectMethod, commType);
}

} // namespace davro
