#pragma once

// The Bluetooth LE transport. Instruments of connection method 5 talk GATT:
// commands are written to one characteristic of the instrument's service,
// answers and values arrive as notifications of another. One entry per
// configured device, each with its own client: it scans for the stored
// address, connects, discovers the service and both characteristics,
// subscribes, writes commands, cuts the notifications into frames per
// product type, and reports link state and frames upward. A separate search
// client finds advertising instruments of one product type for the search
// dialog. Failures reach the user through the message callback. Everything
// runs on the main thread.

#include "engine/transport/AnsiCodec.h"
#include "engine/transport/Transport.h"
#include "model/DeviceInfo.h"
#include "model/MsgBox.h"
#include "model/ProductInfo.h"
#include "model/ProductTypes.h"
#include "platform/BleClient.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace davro {

// A message for the user: text, caption and icon of a message box with OK.
using TFunc_BLEMessage =
    std::function<void(const QString &text, const QString &caption, TMsgDlgType dlgType)>;

// ---------------------------------------------------------------------------
// Product types and addresses

// What a product type advertises and offers; empty texts for a product type
// that does not talk Bluetooth LE.
struct TBLEProductProfile {
    QString NameWord;    // contained in the advertised name
    QString ServiceUuid; // the instrument's service
    QString ReceiveUuid; // notifies what the instrument sends
    QString SendUuid;    // commands are written here
};

TBLEProductProfile BLEProductProfileOf(int productType);

// Twelve hexadecimal digits as AA:BB:CC:DD:EE:FF; empty when the text is not
// exactly twelve hexadecimal digits.
QString InsertAddressColons(const QString &serverId);
// A stored address as the client's server id: the colons removed, twelve
// upper-case hexadecimal digits; empty when what remains is anything else.
QString RemoveAddressColons(const QString &address);

// The explanation shown for a client error code; empty when there is none.
QString BLEErrorExplanation(int errorCode);

// ---------------------------------------------------------------------------
// Framing

// Cuts the notified texts of one device into frames by its product type;
// a frame keeps its terminator. A partial frame that outgrows Capacity is
// dropped.
class TBLEReceiveFramer {
public:
    static constexpr qsizetype Capacity = 4096;

    explicit TBLEReceiveFramer(int productType);

    // The frame this notification completes, if any.
    std::optional<QString> Feed(const QString &text);
    // The link dropped: the partial frame goes and the next notification
    // counts as the first again.
    void Reset();

private:
    std::optional<QString> AppendUntil(const QString &text, QChar terminator);
    std::optional<QString> TakeFieldFrame(const QString &text);
    std::optional<QString> TakeUnlessFirst(const QString &text);

    const TBleFramingKind m_framing;
    QString m_buffer;
    bool m_firstReceived = false; // the first notification since connecting was seen
};

// ---------------------------------------------------------------------------
// One configured device

class TBLEDeviceEntry {
public:
    // The id, address and product are taken from the device and product,
    // which are kept (not copied) for the real-time mode and the product
    // type. None of the three may be null.
    TBLEDeviceEntry(TDeviceInfoPtr deviceInfo, ProductInfoPtr productInfo,
                    std::unique_ptr<TBleClient> client);
    ~TBLEDeviceEntry();
    TBLEDeviceEntry(const TBLEDeviceEntry &) = delete;
    TBLEDeviceEntry &operator=(const TBLEDeviceEntry &) = delete;

    // Starts scanning for the stored address; false, with a message, when
    // there is no valid address or the scan does not start.
    bool Open();
    // Stops scanning and drops the link; the entry is closed afterwards.
    void Close();
    // Drops the link (unsubscribing first when it was connected) and
    // reports the link down.
    void DeviceDisconnect();
    void StopBLEDiscovery();
    // Writes the text to the send characteristic; false when none is known.
    bool SendData(const QString &data);
    // Unsubscribes and subscribes the receive characteristic again.
    void RenewSubscription();

    int DeviceId() const { return m_deviceId; }
    bool IsOpened() const { return m_isOpened; }
    bool ConnectState() const { return m_connectState; }
    // Twelve hexadecimal digits, or empty when none valid is stored.
    const QString &BLEDevAddr() const { return m_bleDevAddr; }

    // Filled by the transport.
    TFunc_ReceiveEvent BLEDevReceiveEvent;
    TFunc_NoticeState BLEDevNoticeState;
    TFunc_BLEMessage BLEDevMessage;

private:
    // Client events.
    void OnAdvertisement(const QString &serverId, const QString &name);
    void OnDiscovered(const TBleGattObject &object);
    void OnCharacteristic(const TBleGattObject &object);
    void OnValue(const QByteArray &value);
    void OnDisconnected(const QString &description);
    void OnStopScan(int errorCode, const QString &description);
    void OnError(int errorCode, const QString &description);

    // Stops scanning and disconnects after a failure; reports the link
    // down when it was up.
    void AbandonLink();
    void ForgetLink();
    bool RealTimeMode() const;
    void NoticeState(int state) const;
    void ShowMessage(const QString &text, TMsgDlgType dlgType) const;

    const std::unique_ptr<TBleClient> FiplBLEClient;
    QStringList ServerIds;   // server ids heard while scanning
    QString TempServiceID;   // the discovered service
    QString TempReceiveID;   // its receive characteristic
    QString TempSendID;      // its send characteristic
    const TDeviceInfoPtr m_deviceInfo;
    const ProductInfoPtr m_productInfo;
    const TBLEProductProfile m_profile;
    const int m_deviceId;
    const QString m_bleDevAddr;
    bool m_connectState = false; // a connection to the address has been started
    bool m_linkUp = false;       // the link up has been reported
    bool m_isOpened = false;
    TBLEReceiveFramer m_framer;
    TAnsiCodec m_codec;
};

// ---------------------------------------------------------------------------
// The transport

class TCommunicationBLE final : public TTransport, public TBLELinkControl {
public:
    // Clients come from the factory; without one, the Qt clients are used.
    explicit TCommunicationBLE(std::shared_ptr<TBleClientFactory> clientFactory = {});
    ~TCommunicationBLE() override;

    // True when the scan for the device's address has started; the link
    // up follows through NoticeState.
    bool OpenDevice(int deviceId) override;
    // False only for an unknown device.
    bool CloseDevice(int deviceId) override;
    void CloseDeviceAll() override;
    // 1 = written to the send characteristic, or an unknown device; 0 = the
    // device is not linked.
    int SendData(int deviceId, const QString &data) override;
    TBLELinkControl *BLELink() override { return this; }

    // Closes the links of the old entries, then builds one entry per item
    // and announces each device present.
    void UpdateDeviceInfo(const std::vector<TBLEDeviceInfo> &bleSetList) override;
    // Makes sure the search client exists and tells the user when there is
    // no usable adapter.
    void CheckBLEFunction() override;
    void GetScanBLEDevice(int protype) override;
    void StopBLEDiscovery() override;

    // Renews the subscription and asks for a value; false for an unknown or
    // closed device.
    bool RequestMeasurement(int deviceId);
    // Forgets the addresses the search has heard and starts it for protype.
    void StartBLEScanFilterDiscovery(int protype);

    // The product type of the running search and the last address it
    // reported (with colons).
    int ProductType() const { return m_productType; }
    const QString &BLEDevAddr() const { return m_bleDevAddr; }
    const std::vector<std::unique_ptr<TBLEDeviceEntry>> &BLEDeviceInfoList() const
    {
        return m_entries;
    }

    // Messages for the user, filled by the owner.
    TFunc_BLEMessage BLEDevMessage;

private:
    TBLEDeviceEntry *FindEntry(int deviceId) const;
    bool IsConfiguredAddress(const QString &serverId) const;
    // True when an adapter is there and on; otherwise tells the user.
    bool CheckAdapter() const;
    TBleClient *SearchClient();
    void OnSearchAdvertisement(const QString &serverId, const QString &name);
    void OnSearchError(int errorCode, const QString &description) const;
    void ShowMessage(const QString &text, TMsgDlgType dlgType) const;

    const std::shared_ptr<TBleClientFactory> m_clientFactory;
    int m_productType = 0;
    std::unique_ptr<TBleClient> SiplBLEClient; // the search client, made on first need
    QStringList ServerIds;                    // server ids the search has heard
    std::vector<std::unique_ptr<TBLEDeviceEntry>> m_entries;
    bool isProcessing = false; // an open is running
    QString m_bleDevAddr;
};

} // namespace davro
