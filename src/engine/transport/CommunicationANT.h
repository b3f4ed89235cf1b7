#pragma once

// The ANT transport: one entry per configured ANT instrument, reached through
// the wireless access library. Devices are opened, closed, asked for a value
// and zero-set here; the library's notifications (stick count, link state,
// new value, no answer) arrive on the main thread and are reported upward
// through the link's four notices. Presence follows the stick count: with no
// stick every ANT device is absent, with the first one every device is
// present. Everything but the library's own thread runs on the main thread.

#include "engine/transport/AnsiCodec.h"
#include "engine/transport/AntMessage.h"
#include "engine/transport/MwlWrapper.h"
#include "engine/transport/Transport.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "platform/MwlApi.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace davro {

// The library file looked for in the folder handed to OpenLib.
inline constexpr char DefaultMwlLibraryName[] = "libMWL.so";

// One configured ANT device.
struct TAntDeviceInfo {
    int DeviceId = -1;     // the system's device id
    TMwlDevice MwlDevice;  // MwlDevice.DeviceId: the library's handle, -1 none
    bool IsOpened = false;

    // Takes the device id, ANT device number, channel and instrument kind.
    void SetInfo(const TDeviceInfo &deviceInfo, const TProductInfo &productInfo);
};

// The radio channel index of a channel setting: 1..3 give 0..2, others 0.
int AntFreqIdOf(int antCh);
// The library's instrument kind of a product type (its row's AntDeviceTypeId); -1 none.
int AntDeviceTypeIdOf(int productType);

// The notices of the TTransport base are this link's: NoticeConnect and
// NoticeDisconnect follow the stick count, NoticeState the link (1 down,
// 2 up), ReceiveEvent carries each value text.
class TCommunicationANT final : public TTransport, public TAntLinkControl {
public:
    // libraryPath: the library file, relative to the folder OpenLib is given
    // unless absolute.
    explicit TCommunicationANT(QString libraryPath = QString::fromLatin1(DefaultMwlLibraryName));
    ~TCommunicationANT() override;

    // The link ------------------------------------------------------------------

    // True when MwlOpen accepted the device; the link comes up later.
    bool OpenDevice(int deviceId) override;
    // True when closed, also when it was not open; false for an unknown device.
    bool CloseDevice(int deviceId) override;
    void CloseDeviceAll() override;
    // ANT instruments take no command texts: nothing is sent (0).
    int SendData(int deviceId, const QString &data) override;
    TAntLinkControl *AntLink() override { return this; }

    // Closes the links of the old entries, then builds one entry per carrier;
    // with a stick present every new entry is reported present.
    void UpdateDeviceInfo(const std::vector<TAddPortSettings> &portInfoList) override;
    bool RequestMeasurement(int deviceId) override;
    bool RequestReset(int deviceId) override;
    // Loads the library from dllFilepath (a folder) and registers for its
    // notifications; stationNo is not used.
    bool OpenLib(const QString &dllFilepath, int stationNo) override;
    // Frees the library; no notification arrives afterwards and no entry
    // keeps a library handle.
    void CloseLib() override;

    // Notification handlers, on the main thread ----------------------------------

    void MWLMessageUsbStickCountChanged(int usb_count);
    void MWLMessageDeviceOpened(int ant_device_id, bool opened);
    void MWLMessageDeviceConnected(int ant_device_id, bool connected);
    void MWLMessageNewMeasVal(int ant_device_id, const QByteArray &value);
    void MWLMessageNoRequestAnswer(int ant_device_id);

    // Read-only views.
    const std::vector<TAntDeviceInfo> &AntDeviceInfoList() const { return m_antDeviceInfoList; }
    int UsbNum() const { return m_usbNum; }

private:
    TAntDeviceInfo *FindByDeviceId(int deviceId);
    TAntDeviceInfo *FindByAntDeviceId(int antDeviceId);
    // The library's functions for an entry with a handle; nullptr when the
    // entry has none or the library is not loaded.
    const TMwlFunctions *LibraryFor(const TAntDeviceInfo *entry) const;
    std::vector<int> DeviceIds() const;
    void InstallMessageHandlers();

    std::vector<TAntDeviceInfo> m_antDeviceInfoList;
    TMwlWrapper m_mwlWrapper;
    int m_usbNum = 0;
    bool m_isProcessing = false; // an open is in progress
    TAnsiCodec m_codec;
    TAntMessage m_antMessage;
};

} // namespace davro
