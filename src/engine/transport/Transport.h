#pragma once

// The one interface through which the command engine talks to an instrument
// link (serial COM and USB HID, ANT, Bluetooth LE). Every link reports
// upward through four notices and offers open, close, close all and send.
// What only one link can do is offered as a small capability interface that
// the link hands out through its accessor; the other links return nullptr.
// Notices are delivered on the main thread: a link whose events arise on
// another thread hands them over before calling a notice.

#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace davro {

// A configured device can be reached (its port or stick is present).
using TFunc_NoticeConnect = std::function<void(int deviceId)>;
// A configured device can no longer be reached.
using TFunc_NoticeDisconnect = std::function<void(int deviceId)>;
// One received frame, terminator included.
using TFunc_ReceiveEvent = std::function<void(int deviceId, const QString &text)>;
// The link of a device has changed state: 1 link down, 2 link up.
using TFunc_NoticeState = std::function<void(int deviceId, int state)>;
// The Bluetooth LE search found an instrument: its address with colons.
using TFunc_BLEDeviceName = std::function<void(const QString &name)>;

// ---------------------------------------------------------------------------
// What the command engine hands the links per device

// Receive terminators.
inline const QString TerminatorCR = QStringLiteral("\r");
inline const QString TerminatorLF = QStringLiteral("\n");
inline const QString TerminatorNUL = QString(QChar(u'\0'));
// Binary frame mode: 14-byte frames starting with the byte 0x68, handed
// upward as 28 upper-case hexadecimal characters.
inline const QString TerminatorBinary = QStringLiteral("h");

// The receive terminator of a product type (TProductTypeEnum).
QString ReceiveTerminatorOf(int productType);

// The serial COM and USB HID link and the ANT link.
struct TAddPortSettings {
    TDeviceInfoPtr DeviceInfo;
    ProductInfoPtr ProductInfo;
    QString Terminator;
};

// The Bluetooth LE link.
struct TBLEDeviceInfo {
    TDeviceInfoPtr DeviceInfo;
    ProductInfoPtr ProductInfo;
};

// ---------------------------------------------------------------------------
// Link capabilities

// The serial COM and USB HID link.
class TSerialLinkControl {
public:
    virtual ~TSerialLinkControl() = default;

    // Closes every entry and builds them anew from the carriers, in order.
    virtual void UpdateComPortInfo(const std::vector<TAddPortSettings> &comPortInfoList) = 0;
    // COM-port entries only: DTR as given, RTS on.
    virtual void SetDTRComPort(int deviceId, bool DTRState) = 0;
    // The port names offered for a device: commType is the product's
    // connection method, connectMethod the COM selection method.
    virtual QStringList GetEnableComPort(int connectMethod, int commType) const = 0;
};

// The ANT link and its wireless access library.
class TAntLinkControl {
public:
    virtual ~TAntLinkControl() = default;

    // Rebuilds the device entries from the carriers, in order.
    virtual void UpdateDeviceInfo(const std::vector<TAddPortSettings> &portInfoList) = 0;
    // Asks the instrument for one value; false when it could not be asked.
    virtual bool RequestMeasurement(int deviceId) = 0;
    // Zero-sets the instrument; false when it could not be asked.
    virtual bool RequestReset(int deviceId) = 0;
    // True when the library is loaded and its notifications registered.
    virtual bool OpenLib(const QString &dllFilepath, int stationNo) = 0;
    virtual void CloseLib() = 0;
};

// The Bluetooth LE link and its instrument search.
class TBLELinkControl {
public:
    virtual ~TBLELinkControl() = default;

    // Rebuilds the device entries from the carriers, in order.
    virtual void UpdateDeviceInfo(const std::vector<TBLEDeviceInfo> &bleSetList) = 0;
    // Makes sure the search can run; called when asked to open a device the
    // link does not know.
    virtual void CheckBLEFunction() = 0;
    // Starts the search for instruments of a product type; every address
    // found goes to BLEDevName.
    virtual void GetScanBLEDevice(int protype) = 0;
    virtual void StopBLEDiscovery() = 0;

    TFunc_BLEDeviceName BLEDevName;
};

// ---------------------------------------------------------------------------
// The link

class TTransport {
public:
    TTransport() = default;
    virtual ~TTransport() = default;
    TTransport(const TTransport &) = delete;
    TTransport &operator=(const TTransport &) = delete;

    // True when the device was opened (a wireless link then sets the link
    // up later and reports it through NoticeState).
    virtual bool OpenDevice(int deviceId) = 0;
    // True when the device is closed, also when it was not open.
    virtual bool CloseDevice(int deviceId) = 0;
    virtual void CloseDeviceAll() = 0;
    // Writes a command text exactly as given: 1 = handed to the link, 0 = not
    // sent; each link says what a device it does not know gives. The command
    // engine does not look at the result.
    virtual int SendData(int deviceId, const QString &data) = 0;

    // The link's own operations; nullptr when the link has none of them.
    virtual TSerialLinkControl *SerialLink() { return nullptr; }
    virtual TAntLinkControl *AntLink() { return nullptr; }
    virtual TBLELinkControl *BLELink() { return nullptr; }

    // Upward notices, filled by the command engine.
    TFunc_NoticeConnect NoticeConnect;       // the device can be reached
    TFunc_NoticeDisconnect NoticeDisconnect; // the device can no longer be reached
    TFunc_NoticeState NoticeState;           // link down (1) or up (2)
    TFunc_ReceiveEvent ReceiveEvent;         // one received frame
};

// A link that is not available on this system: it reports nothing, opens
// and closes nothing and drops what is sent to it.
class TInactiveTransport final : public TTransport {
public:
    bool OpenDevice(int deviceId) override;
    bool CloseDevice(int deviceId) override;
    void CloseDeviceAll() override;
    int SendData(int deviceId, const QString &data) override;
};

} // namespace davro
