/*
 * Links configured Bluetooth LE instruments and turns their notifications into whole text frames.
 * Each device has an entry with its own client: Open only starts a scan, a matching advertisement
 * connects, and discovery of the service and then its characteristics completes the link. Received
 * values pass through the codec and the framer to the entry's callbacks, which the transport
 * forwards to its owner. A separate client, made when first needed, searches for instruments that
 * are not configured yet. Addresses are compared as twelve hex digits without colons.
 */
#include "engine/transport/CommunicationBLE.h"

#include "model/ProductTypes.h"
#include "platform/DebugOutput.h"
#include "platform/QtBleClient.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace davro {

namespace {

constexpr int kClientTimeoutSeconds = 60;
constexpr int kLinkDown = 1;
constexpr int kLinkUp = 2;

const QString kCaption = QStringLiteral("BluetoothError");
// User messages, in the interface language.
QString NoAddressText()
{
    return QCoreApplication::translate(
        "TCommunicationBLE",
        "BLE device number is not set. Please search with the BLE dev search button.");
}

QString AdapterFaultText()
{
    return QCoreApplication::translate("TCommunicationBLE",
                                       "Bluetooth is disabled or the device is not powered on.");
}
const QString kLineBreak = QStringLiteral("\r\n");

bool IsHexDigit(QChar c)
{
    // Only ASCII digits and letters pass; QChar::isDigit would also accept the digits of other
    // scripts.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

bool IsTwelveHexDigits(const QString &text)
{
    return text.size() == 12 && std::all_of(text.cbegin(), text.cend(), IsHexDigit);
}

bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The fields of a record split at ";", where blanks and control characters
// separate too and a run of them counts once; a ";" at the very end adds an
// empty field.
int CountFields(const QString &text)
{
    // The blank test takes every code up to the space, so the CR that ends a record closes its
    // last field without adding one. "A;B\r" gives 2, "A;B;C\r" gives 3, and "A;;C\r" also gives 3
    // because an empty field between two ";" counts.
    const auto isBlank = [](QChar c) { return c.unicode() <= u' '; };
    const qsizetype end = text.size();
    qsizetype i = 0;
    int count = 0;
    while (i < end && isBlank(text[i]))
        ++i;
    while (i < end) {
        while (i < end && text[i] != u';' && !isBlank(text[i]))
            ++i;
        ++count;
        while (i < end && isBlank(text[i]))
            ++i;
        if (i < end && text[i] == u';') {
            ++i;
            // Applies only when nothing at all follows the ";": "A;B;" gives 3, but "A;B;\r" gives
            // 2.
            if (i == end)
                ++count;
            while (i < end && isBlank(text[i]))
                ++i;
        }
    }
    return count;
}

// The text of a failure raised by the client.
QString ErrorText(int errorCode, const QString &description)
{
    // A known code shows its explanation alone; any other shows the code and the client's
    // description, joined by a colon.
    const QString explanation = BLEErrorExplanation(errorCode);
    return explanation.isEmpty() ? QString::number(errorCode) + u':' + description : explanation;
}

// The text of a scan that did not start: the failure, and the explanation of
// the code its first three characters give, if they are one.
QString StartFailureText(const TBleError &failure)
{
    if (failure.Code == BleErrorNoAdapter)
        return AdapterFaultText();
    // Both values go into one arg call, so a "%1" inside the description is not taken for a
    // placeholder.
    const QString text = QStringLiteral("%1: %2").arg(QString::number(failure.Code), failure.Description);
    bool isNumber = false;
    // Works on the finished text, so only a code of three digits is read back whole. With a
    // two-digit code the three characters include the colon, the conversion fails and no
    // explanation is added.
    const int code = QLocale::c().toInt(QStringView(text).left(3), &isNumber);
    const QString explanation = isNumber ? BLEErrorExplanation(code) : QString();
    return explanation.isEmpty() ? text : text + kLineBreak + explanation;
}

// The Bluetooth LE side of a product type's row.
const TBleTypeInfo &BleTypeOf(int productType)
{
    return GetProductTypeInfo(productType).Ble;
}

QString StoredAddress(const TDeviceInfo &device)
{
    return device.Measurement && device.Measurement->Device ? device.Measurement->Device->BLEDev
                                                            : QString();
}

// Gives the address as twelve upper-case digits, or empty when there is none to use. The log line
// tells a malformed address from one that was never set, since Open shows the same message for
// both.
QString CheckedAddress(const TDeviceInfo &device)
{
    const QString stored = StoredAddress(device);
    const QString serverId = RemoveAddressColons(stored);
    if (serverId.isEmpty() && !stored.isEmpty())
        DebugOutput(QStringLiteral("Bluetooth LE: device %1: address \"%2\" is not valid")
                        .arg(QString::number(device.DeviceId), stored));
    return serverId;
}

} // namespace

// ---------------------------------------------------------------------------
// Product types and addresses

TBLEProductProfile BLEProductProfileOf(int productType)
{
    const TBleTypeInfo &ble = BleTypeOf(productType);
    return {QString::fromLatin1(ble.NameWord), QString::fromLatin1(ble.ServiceUuid),
            QString::fromLatin1(ble.ReceiveUuid), QString::fromLatin1(ble.SendUuid)};
}

QString InsertAddressColons(const QString &serverId)
{
    if (!IsTwelveHexDigits(serverId))
        return {};
    QString address = serverId.toUpper();
    // Inserts from the back, so the positions still to come do not shift: 10, 8, 6, 4, 2 turn
    // "001122aabbcc" into "00:11:22:AA:BB:CC".
    for (qsizetype position = 10; position > 0; position -= 2)
        address.insert(position, u':');
    return address;
}

QString RemoveAddressColons(const QString &address)
{
    QString digits = address;
    // Colons are dropped wherever they stand, and the twelve digits are checked afterwards. Other
    // separators, such as "-", therefore make the address invalid and the result empty.
    digits.remove(u':');
    return IsTwelveHexDigits(digits) ? digits.toUpper() : QString();
}

QString BLEErrorExplanation(int errorCode)
{
    switch (errorCode) {
    case BleErrorAbnormalState:
        return QStringLiteral("The software status has been determined to be abnormal. Turn the "
                              "power of the measuring instrument off and then on again, and "
                              "restart DAVRO.");
    case BleErrorTimeout:
        return QStringLiteral("A timeout has occurred. Turn the power of the measuring instrument "
                              "off and then on again, and restart DAVRO.");
    case BleErrorNotConnected:
        return QStringLiteral("The status is abnormal when not connected.Turn the power of the "
                              "measuring instrument off and then on again, and restart DAVRO.");
    case BleErrorDeviceNotFound:
        return QStringLiteral(
            "Measuring instrument not found. Please unpair or power cycle the instrument.");
    case BleErrorUnsupportedVersion:
        return QStringLiteral("You cannot connect with your Bluetooth Ver.");
    case BleErrorNoAdapter:
        return QStringLiteral("Your PC can't connect because it doesn't have bluetooth.");
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------
// Framing

TBLEReceiveFramer::TBLEReceiveFramer(int productType)
    : m_framing(BleTypeOf(productType).Framing)
{
}

// Takes one decoded notification and returns a frame once one is complete. A product type whose
// framing is None never yields a frame.
std::optional<QString> TBLEReceiveFramer::Feed(const QString &text)
{
    switch (m_framing) {
    case TBleFramingKind::FieldRecord: return TakeFieldFrame(text);
    case TBleFramingKind::EachButFirst: return TakeUnlessFirst(text);
    case TBleFramingKind::UntilCR: return AppendUntil(text, u'\r');
    case TBleFramingKind::UntilLF: return AppendUntil(text, u'\n');
    case TBleFramingKind::None: break;
    }
    return std::nullopt;
}

void TBLEReceiveFramer::Reset()
{
    m_buffer.clear();
    m_firstReceived = false;
}

std::optional<QString> TBLEReceiveFramer::AppendUntil(const QString &text, QChar terminator)
{
    m_buffer += text;
    // The terminator counts only at the end of what has been gathered: "1.2" and then "3\r" give
    // "1.23\r", while "1\r2" keeps waiting. The frame keeps its terminator, and text that arrived
    // with several terminators leaves as one frame.
    if (m_buffer.endsWith(terminator))
        return std::exchange(m_buffer, QString());
    // Checked after the terminator, so a long frame that is complete still goes out; the limit
    // stops only an unfinished one from growing without end.
    if (m_buffer.size() > Capacity) {
        DebugOutput(QStringLiteral("Bluetooth LE: partial frame longer than %1 characters dropped")
                        .arg(Capacity));
        m_buffer.clear();
    }
    return std::nullopt;
}

std::optional<QString> TBLEReceiveFramer::TakeFieldFrame(const QString &text)
{
    std::optional<QString> frame = AppendUntil(text, u'\r');
    // A record of one or two fields is discarded. AppendUntil has already emptied the buffer, so
    // nothing of it runs into the next record.
    if (frame && CountFields(*frame) <= 2)
        return std::nullopt;
    return frame;
}

std::optional<QString> TBLEReceiveFramer::TakeUnlessFirst(const QString &text)
{
    m_buffer.clear();
    // The exchange marks the first text as seen while it is being dropped. From then on each text
    // is a frame by itself, until Reset makes the next one the first again.
    if (!std::exchange(m_firstReceived, true))
        return std::nullopt;
    return text;
}

// ---------------------------------------------------------------------------
// One configured device

TBLEDeviceEntry::TBLEDeviceEntry(TDeviceInfoPtr deviceInfo, ProductInfoPtr productInfo,
                                 std::unique_ptr<TBleClient> client)
    : FiplBLEClient(std::move(client)),
      m_deviceInfo(std::move(deviceInfo)),
      m_productInfo(std::move(productInfo)),
      m_profile(BLEProductProfileOf(m_productInfo->ProductType)),
      m_deviceId(m_deviceInfo->DeviceId),
      m_bleDevAddr(CheckedAddress(*m_deviceInfo)),
      m_framer(m_productInfo->ProductType)
{
    // Device info, product info and client must all be non-null, as they are used here unchecked;
    // UpdateDeviceInfo skips an item that lacks one. The handlers capture this, so the entry must
    // not move, which is why the transport holds it by pointer.
    TBleClient &bleClient = *FiplBLEClient;
    bleClient.SetTimeout(kClientTimeoutSeconds);
    bleClient.OnAdvertisement = [this](const QString &serverId, const QString &name) {
        OnAdvertisement(serverId, name);
    };
    bleClient.OnDiscovered = [this](const TBleGattObject &object) { OnDiscovered(object); };
    bleClient.OnValue = [this](const QString &, const QString &, const QByteArray &value) {
        OnValue(value);
    };
    bleClient.OnDisconnected = [this](int, const QString &description) {
        OnDisconnected(description);
    };
    bleClient.OnStopScan = [this](int errorCode, const QString &description) {
        OnStopScan(errorCode, description);
    };
    bleClient.OnError = [this](int errorCode, const QString &description) {
        OnError(errorCode, description);
    };
}

TBLEDeviceEntry::~TBLEDeviceEntry()
{
    // Nothing reaches this entry while its client winds down.
    FiplBLEClient->OnAdvertisement = nullptr;
    FiplBLEClient->OnDiscovered = nullptr;
    FiplBLEClient->OnValue = nullptr;
    FiplBLEClient->OnDisconnected = nullptr;
    FiplBLEClient->OnStopScan = nullptr;
    FiplBLEClient->OnError = nullptr;
}

// True means only that the scan has started. The connection is made later in OnAdvertisement, and
// the link counts as up after OnCharacteristic has found the receive characteristic.
bool TBLEDeviceEntry::Open()
{
    m_isOpened = false;
    if (m_bleDevAddr.isEmpty()) {
        ShowMessage(NoAddressText(), DlgWarning);
        return false;
    }
    if (const std::optional<TBleError> failure = FiplBLEClient->StartScanning()) {
        // Without an adapter there is no scan to stop; after other failures the client is told to
        // stop, so that no half-started scan remains.
        if (failure->Code != BleErrorNoAdapter)
            FiplBLEClient->StopScanning();
        ShowMessage(StartFailureText(*failure), DlgWarning);
        return false;
    }
    m_isOpened = true;
    return true;
}

void TBLEDeviceEntry::Close()
{
    StopBLEDiscovery();
    DeviceDisconnect();
    m_isOpened = false;
}

void TBLEDeviceEntry::StopBLEDiscovery()
{
    if (FiplBLEClient->Scanning())
        FiplBLEClient->StopScanning();
}

// Reports the link down in either case, even if it never came up, so the owner gets a state after
// each Close.
void TBLEDeviceEntry::DeviceDisconnect()
{
    if (m_connectState) {
        // A mode-switched type keeps its notifications only in real-time mode.
        const bool mayBeSubscribed =
            !BleTypeOf(m_productInfo->ProductType).SwitchesRealTimeMode || RealTimeMode();
        // Unsubscribing needs the live link and the stored ids, so it comes before Disconnect and
        // ForgetLink.
        if (mayBeSubscribed && !TempReceiveID.isEmpty()
            && FiplBLEClient->CanSubscribe(TempServiceID, TempReceiveID)
            && FiplBLEClient->Subscribed(TempServiceID, TempReceiveID))
            FiplBLEClient->Unsubscribe(TempServiceID, TempReceiveID);
        FiplBLEClient->Disconnect();
        ForgetLink();
    } else {
        FiplBLEClient->Disconnect();
    }
    m_linkUp = false;
    NoticeState(kLinkDown);
}

bool TBLEDeviceEntry::SendData(const QString &data)
{
    // Both ids are known only after discovery and are cleared by ForgetLink, so before and after a
    // link the text is logged and not sent.
    if (TempServiceID.isEmpty() || TempSendID.isEmpty()) {
        DebugOutput(QStringLiteral("Bluetooth LE: device %1 is not linked; \"%2\" not sent")
                        .arg(QString::number(m_deviceId), data));
        return false;
    }
    FiplBLEClient->PostValue(TempServiceID, TempSendID, m_codec.Encode(data));
    return true;
}

void TBLEDeviceEntry::RenewSubscription()
{
    if (TempServiceID.isEmpty() || TempReceiveID.isEmpty())
        return;
    // Copies, so that both calls use the same ids even if a callback runs ForgetLink between them.
    const QString serviceId = TempServiceID;
    const QString receiveId = TempReceiveID;
    FiplBLEClient->Unsubscribe(serviceId, receiveId);
    FiplBLEClient->Subscribe(serviceId, receiveId);
}

void TBLEDeviceEntry::OnAdvertisement(const QString &serverId, const QString &name)
{
    // The empty check is needed because every name contains an empty word, so a type without a
    // name word would match any device.
    if (m_profile.NameWord.isEmpty() || !name.contains(m_profile.NameWord))
        return;
    if (!ServerIds.contains(serverId))
        ServerIds.append(serverId);
    if (m_connectState || m_bleDevAddr.isEmpty() || !SameText(serverId, m_bleDevAddr))
        return;
    // Set before the client is called, so that further advertisements of the same device do not
    // start a second connection.
    m_connectState = true;
    FiplBLEClient->Disconnect();
    FiplBLEClient->StopScanning();
    FiplBLEClient->Connect(serverId);
    FiplBLEClient->DiscoverServices(m_profile.ServiceUuid);
}

void TBLEDeviceEntry::OnDiscovered(const TBleGattObject &object)
{
    if (object.Type == BleGattType::Characteristic) {
        OnCharacteristic(object);
        return;
    }
    // Any object that is not a characteristic is taken as the service. Its id is stored first
    // because sending and subscribing both need it.
    TempServiceID = object.ServiceId;
    const QString serviceId = object.ServiceId;
    // The send characteristic first, so that it is known once linked.
    FiplBLEClient->DiscoverCharacteristics(serviceId, m_profile.SendUuid);
    FiplBLEClient->DiscoverCharacteristics(serviceId, m_profile.ReceiveUuid);
}

// The receive characteristic completes the link; the send characteristic is only remembered.
// Others are ignored.
void TBLEDeviceEntry::OnCharacteristic(const TBleGattObject &object)
{
    if (SameText(object.Uuid, m_profile.SendUuid)) {
        TempSendID = object.CharacteristicId;
        return;
    }
    if (!SameText(object.Uuid, m_profile.ReceiveUuid))
        return;
    TempReceiveID = object.CharacteristicId;
    FiplBLEClient->StopScanning();
    RenewSubscription();
    m_linkUp = true;
    NoticeState(kLinkUp);
    // Such a type is told its mode on each new link. SendData needs TempSendID, which is why the
    // send characteristic is asked for first.
    if (BleTypeOf(m_productInfo->ProductType).SwitchesRealTimeMode)
        SendData(RealTimeMode() ? QStringLiteral("REAL") : QStringLiteral("SLEEP"));
}

void TBLEDeviceEntry::OnValue(const QByteArray &value)
{
    // One value may be only part of a frame, in which case nothing is reported until a later value
    // completes it.
    const std::optional<QString> frame = m_framer.Feed(m_codec.Decode(value));
    if (frame && BLEDevReceiveEvent)
        BLEDevReceiveEvent(m_deviceId, *frame);
}

void TBLEDeviceEntry::OnDisconnected(const QString &description)
{
    // Only a lost link is handled here. Disconnects that the entry starts itself are reported by
    // DeviceDisconnect and AbandonLink.
    if (description != BleLinkLostDescription)
        return;
    // The entry stays open; nothing reconnects by itself.
    ForgetLink();
    NoticeState(kLinkDown);
}

void TBLEDeviceEntry::OnStopScan(int errorCode, const QString &description)
{
    // Code 0 is the normal end of a scan, as after StopScanning, and must not drop a link that is
    // just being made.
    if (errorCode == 0)
        return;
    AbandonLink();
    ShowMessage(description, DlgWarning);
}

void TBLEDeviceEntry::OnError(int errorCode, const QString &description)
{
    AbandonLink();
    ShowMessage(ErrorText(errorCode, description), DlgWarning);
}

void TBLEDeviceEntry::AbandonLink()
{
    FiplBLEClient->StopScanning();
    FiplBLEClient->Disconnect();
    // The exchange gives one notice per link: a second failure, or one before the link was up,
    // sends none. The connect state and the ids are left for Close to clear.
    if (std::exchange(m_linkUp, false))
        NoticeState(kLinkDown);
}

void TBLEDeviceEntry::ForgetLink()
{
    m_connectState = false;
    m_linkUp = false;
    ServerIds.clear();
    TempServiceID.clear();
    TempReceiveID.clear();
    TempSendID.clear();
    // A partial frame of the old link must not join the first text of the next one, and a type
    // that drops its first text does so again on the new link.
    m_framer.Reset();
}

bool TBLEDeviceEntry::RealTimeMode() const
{
    // Read from the shared settings at each call, so a change of mode takes effect without
    // rebuilding the entry. Missing settings count as not real-time.
    return m_deviceInfo->Measurement && m_deviceInfo->Measurement->Device
        && m_deviceInfo->Measurement->Device->RealTimeMode;
}

void TBLEDeviceEntry::NoticeState(int state) const
{
    if (BLEDevNoticeState)
        BLEDevNoticeState(m_deviceId, state);
}

void TBLEDeviceEntry::ShowMessage(const QString &text, TMsgDlgType dlgType) const
{
    if (BLEDevMessage)
        BLEDevMessage(text, kCaption, dlgType);
}

// ---------------------------------------------------------------------------
// The transport

TCommunicationBLE::TCommunicationBLE(std::shared_ptr<TBleClientFactory> clientFactory)
    : m_clientFactory(clientFactory ? std::move(clientFactory)
                                    : std::make_shared<TQtBleClientFactory>())
{
}

// The entries go without Close, so no link-down notice comes from them at this point.
TCommunicationBLE::~TCommunicationBLE() = default;

bool TCommunicationBLE::OpenDevice(int deviceId)
{
    if (!CheckAdapter() || isProcessing)
        return false;
    // Refuses an open that arrives while another is running, for instance from inside a message
    // callback. The rollback resets the flag on each way out.
    const QScopedValueRollback processing(isProcessing, true);
    TBLEDeviceEntry *entry = FindEntry(deviceId);
    return entry && entry->Open();
}

bool TCommunicationBLE::CloseDevice(int deviceId)
{
    TBLEDeviceEntry *entry = FindEntry(deviceId);
    if (!entry)
        return false;
    // Both states are tested because a failed reopen clears the opened flag while the earlier
    // connection may still be there.
    if (entry->IsOpened() || entry->ConnectState())
        entry->Close();
    return true;
}

void TCommunicationBLE::CloseDeviceAll()
{
    for (const auto &entry : m_entries) {
        if (entry->IsOpened() || entry->ConnectState())
            entry->Close();
    }
}

int TCommunicationBLE::SendData(int deviceId, const QString &data)
{
    TBLEDeviceEntry *const entry = FindEntry(deviceId);
    return !entry || entry->SendData(data) ? 1 : 0;
}

void TCommunicationBLE::UpdateDeviceInfo(const std::vector<TBLEDeviceInfo> &bleSetList)
{
    // Old links are closed first: none may deliver to an entry that is gone.
    CloseDeviceAll();
    m_entries.clear();

    for (const TBLEDeviceInfo &item : bleSetList) {
        if (!item.DeviceInfo || !item.ProductInfo) {
            DebugOutput(QStringLiteral("Bluetooth LE: device without settings or product skipped"));
            continue;
        }
        std::unique_ptr<TBleClient> client = m_clientFactory->CreateClient();
        // A device without a client gets no entry and no connect notice; later calls do not find
        // its id.
        if (!client) {
            DebugOutput(QStringLiteral("Bluetooth LE: no client for device %1")
                            .arg(item.DeviceInfo->DeviceId));
            continue;
        }
        auto entry = std::make_unique<TBLEDeviceEntry>(item.DeviceInfo, item.ProductInfo,
                                                       std::move(client));
        // The callbacks are read when they fire, so that the owner may fill
        // them at any time.
        entry->BLEDevReceiveEvent = [this](int id, const QString &text) {
            if (ReceiveEvent)
                ReceiveEvent(id, text);
        };
        entry->BLEDevNoticeState = [this](int id, int state) {
            if (NoticeState)
                NoticeState(id, state);
        };
        entry->BLEDevMessage = [this](const QString &text, const QString &caption,
                                      TMsgDlgType dlgType) {
            if (BLEDevMessage)
                BLEDevMessage(text, caption, dlgType);
        };
        // Read before the move, which leaves entry null. The entry is in the list before the
        // notice goes out, so the owner can already open the device from inside it.
        const int deviceId = entry->DeviceId();
        m_entries.push_back(std::move(entry));
        // Every Bluetooth LE device counts as present.
        if (NoticeConnect)
            NoticeConnect(deviceId);
    }
}

void TCommunicationBLE::CheckBLEFunction()
{
    // The result of CheckAdapter is not needed here; the call serves for the message it shows.
    if (!SearchClient())
        return;
    CheckAdapter();
}

void TCommunicationBLE::GetScanBLEDevice(int protype)
{
    if (!CheckAdapter())
        return;
    StartBLEScanFilterDiscovery(protype);
}

void TCommunicationBLE::StopBLEDiscovery()
{
    // Stops only the search. A scan that an entry runs to find its own device uses another client
    // and goes on.
    if (SiplBLEClient && SiplBLEClient->Scanning())
        SiplBLEClient->StopScanning();
}

bool TCommunicationBLE::RequestMeasurement(int deviceId)
{
    TBLEDeviceEntry *entry = FindEntry(deviceId);
    if (!entry || !entry->IsOpened())
        return false;
    // The subscription is renewed before the request, so that it is in place when the answer
    // comes.
    entry->RenewSubscription();
    entry->SendData(QStringLiteral("?\r"));
    return true;
}

void TCommunicationBLE::StartBLEScanFilterDiscovery(int protype)
{
    TBleClient *client = SearchClient();
    if (!client)
        return;
    // Type and list are set before the scan starts, because the advertisement handler filters by
    // both. Clearing the list lets devices found in an earlier search be reported again.
    m_productType = protype;
    ServerIds.clear();
    if (const std::optional<TBleError> failure = client->StartScanning())
        ShowMessage(StartFailureText(*failure), DlgWarning);
}

TBLEDeviceEntry *TCommunicationBLE::FindEntry(int deviceId) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto &entry) {
        return entry->DeviceId() == deviceId;
    });
    return found == m_entries.end() ? nullptr : found->get();
}

bool TCommunicationBLE::IsConfiguredAddress(const QString &serverId) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto &entry) {
        // Entries without a valid address are left out, so an empty address never counts as
        // configured.
        return !entry->BLEDevAddr().isEmpty() && SameText(entry->BLEDevAddr(), serverId);
    });
}

bool TCommunicationBLE::CheckAdapter() const
{
    switch (m_clientFactory->AdapterState()) {
    case BleAdapterState::Ready:
        return true;
    case BleAdapterState::PoweredOff:
        ShowMessage(AdapterFaultText(), DlgWarning);
        return false;
    case BleAdapterState::Missing:
        // A missing adapter leaves the switch for the message below, which is shown as
        // information; one that is switched off gives a warning.
        break;
    }
    ShowMessage(BLEErrorExplanation(BleErrorNoAdapter), DlgInformation);
    return false;
}

TBleClient *TCommunicationBLE::SearchClient()
{
    // One search client is made and then kept. If creation fails nothing is stored, so the next
    // call tries again.
    if (SiplBLEClient)
        return SiplBLEClient.get();
    SiplBLEClient = m_clientFactory->CreateClient();
    if (!SiplBLEClient) {
        DebugOutput(QStringLiteral("Bluetooth LE: no client for the search"));
        return nullptr;
    }
    SiplBLEClient->OnAdvertisement = [this](const QString &serverId, const QString &name) {
        OnSearchAdvertisement(serverId, name);
    };
    SiplBLEClient->OnError = [this](int errorCode, const QString &description) {
        OnSearchError(errorCode, description);
    };
    return SiplBLEClient.get();
}

void TCommunicationBLE::OnSearchAdvertisement(const QString &serverId, const QString &name)
{
    const QString nameWord = BLEProductProfileOf(m_productType).NameWord;
    if (nameWord.isEmpty() || !name.contains(nameWord) || ServerIds.contains(serverId))
        return;
    // Noted before the remaining checks, so each server id is examined and logged once per search,
    // also when it is configured or malformed.
    ServerIds.append(serverId);
    if (IsConfiguredAddress(serverId))
        return;
    const QString address = InsertAddressColons(serverId);
    if (address.isEmpty()) {
        DebugOutput(QStringLiteral("Bluetooth LE: search skipped server id \"%1\"").arg(serverId));
        return;
    }
    // Holds the last address reported, in the form with colons, and is set before the callback so
    // that the owner can already read it there.
    m_bleDevAddr = address;
    if (BLEDevName)
        BLEDevName(address);
}

void TCommunicationBLE::OnSearchError(int errorCode, const QString &description) const
{
    ShowMessage(ErrorText(errorCode, description), DlgWarning);
}

void TCommunicationBLE::ShowMessage(const QString &text, TMsgDlgType dlgType) const
{
    if (BLEDevMessage)
        BLEDevMessage(text, kCaption, dlgType);
}

} // namespace davro
