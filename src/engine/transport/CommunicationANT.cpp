/*
 * Keeps one entry per configured ANT device and translates between two ids: the device id that
 * callers use and the handle that MwlOpen gives, which the library's notifications carry. Calls
 * going down find the entry by device id and pass its handle to the library's functions.
 * Notifications coming up are matched by handle and leave as notices with the device id. A handle
 * of -1 means no link, so such an entry gets no notifications. OpenLib must have loaded the
 * library before a device can be opened, and CloseLib takes the handles away again.
 */
#include "engine/transport/CommunicationANT.h"

#include "model/CallIfSet.h"
#include "model/ProductTypes.h"
#include "platform/DebugOutput.h"

#include <utility>

namespace davro {

namespace {

constexpr int kNoHandle = -1;
constexpr int kLinkDown = 1;
constexpr int kLinkUp = 2;

// Goes up through ReceiveEvent like a measured value, so a receiver can tell it from one only by
// its text.
const QString kNoAnswerText = QStringLiteral("No Data");

// Clears a flag when the scope ends.
class FlagGuard {
public:
    // The end of the scope sets the flag to false rather than to its earlier value. A guard may
    // therefore be made only while the flag is false; a nested one would clear it too early.
    explicit FlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

// ---------------------------------------------------------------------------
// TAntDeviceInfo

int AntFreqIdOf(int antCh)
{
    // A setting out of range shares index 0 with channel 1: 3 gives 2, while 4 and 0 both give 0.
    return antCh >= 1 && antCh <= 3 ? antCh - 1 : 0;
}

int AntDeviceTypeIdOf(int productType)
{
    return GetProductTypeInfo(productType).AntDeviceTypeId;
}

// Without measurement settings the device number and channel keep what the record held, but the
// instrument kind is still set. The library's handle is not touched here.
void TAntDeviceInfo::SetInfo(const TDeviceInfo &deviceInfo, const TProductInfo &productInfo)
{
    DeviceId = deviceInfo.DeviceId;
    if (deviceInfo.Measurement && deviceInfo.Measurement->Device) {
        const TDeviceSettings &settings = *deviceInfo.Measurement->Device;
        MwlDevice.DeviceNo = settings.AntDevNo;
        MwlDevice.FreqId = AntFreqIdOf(settings.AntCh);
    }
    MwlDevice.DeviceTypeId = AntDeviceTypeIdOf(productInfo.ProductType);
}

// ---------------------------------------------------------------------------
// TCommunicationANT

TCommunicationANT::TCommunicationANT(QString libraryPath) : m_mwlWrapper(std::move(libraryPath))
{
    InstallMessageHandlers();
}

TCommunicationANT::~TCommunicationANT()
{
    // Has to run before the members go: m_antMessage is declared after m_mwlWrapper and is
    // destroyed first, when the library must no longer be able to post to it.
    CloseLib();
}

// The handlers hold a bare this, so the object must stay at its address for as long as
// m_antMessage can deliver. They are set in the constructor, before OpenLib lets the library post.
void TCommunicationANT::InstallMessageHandlers()
{
    m_antMessage.MesUsbStickCountChanged = [this](int count) {
        MWLMessageUsbStickCountChanged(count);
    };
    m_antMessage.MesDeviceOpened = [this](int antDeviceId, bool opened) {
        MWLMessageDeviceOpened(antDeviceId, opened);
    };
    m_antMessage.MesDeviceConnected = [this](int antDeviceId, bool connected) {
        MWLMessageDeviceConnected(antDeviceId, connected);
    };
    m_antMessage.MesNewMeasVal = [this](int antDeviceId, const QByteArray &value) {
        MWLMessageNewMeasVal(antDeviceId, value);
    };
    m_antMessage.MesNoRequestAnswer = [this](int antDeviceId) {
        MWLMessageNoRequestAnswer(antDeviceId);
    };
}

bool TCommunicationANT::OpenLib(const QString &dllFilepath, int stationNo)
{
    if (m_mwlWrapper.OpenLibrary(dllFilepath, m_antMessage.OpenPost(), stationNo))
        return true;
    // OpenPost has already run as an argument of the failed call, so the post is shut again here.
    CloseLib();
    return false;
}

// The entries stay and lose only their handles, so after another OpenLib the same device ids can
// be opened without a new UpdateDeviceInfo.
void TCommunicationANT::CloseLib()
{
    // Shut first: what the library's thread has posted is dropped with it.
    m_antMessage.ShutPost();
    m_mwlWrapper.CloseLibrary();
    // The handles died with the library.
    for (TAntDeviceInfo &entry : m_antDeviceInfoList) {
        entry.MwlDevice.DeviceId = kNoHandle;
        entry.IsOpened = false;
    }
}

void TCommunicationANT::UpdateDeviceInfo(const std::vector<TAddPortSettings> &portInfoList)
{
    // No old entry may keep a link delivering values to a device that is gone.
    CloseDeviceAll();

    m_antDeviceInfoList.clear();
    for (const TAddPortSettings &port : portInfoList) {
        // A carrier needs both parts. One that lacks either gets no entry, and later calls treat
        // its device id as unknown.
        if (!port.DeviceInfo || !port.ProductInfo)
            continue;
        TAntDeviceInfo entry;
        entry.SetInfo(*port.DeviceInfo, *port.ProductInfo);
        m_antDeviceInfoList.push_back(entry);
    }
    // Stick notices come with a change of the count. Without this, a device added while a stick is
    // plugged in would not be reported present until the count next rose from 0.
    if (m_usbNum >= 1) {
        for (const int deviceId : DeviceIds())
            CallIfSet(NoticeConnect, deviceId);
    }
}

bool TCommunicationANT::OpenDevice(int deviceId)
{
    TAntDeviceInfo *entry = FindByDeviceId(deviceId);
    // While one MwlOpen is running, a further open is refused whichever device it names.
    if (!entry || m_isProcessing)
        return false;
    const TMwlFunctions *mwl = m_mwlWrapper.Functions();
    if (!mwl)
        return false;

    const FlagGuard processing(m_isProcessing);
    entry->IsOpened = false;
    // The record as the entry holds it, its handle included (-1 when none).
    TMwlDevice device = entry->MwlDevice;
    // The library fills in a copy, so a failed open cannot leave a half-changed record in the
    // entry; on success only the handle is taken over.
    if (mwl->MwlOpen(&device) == 0) {
        entry->MwlDevice.DeviceId = device.DeviceId;
        entry->IsOpened = true;
    } else {
        // Whatever the entry held is given up: it no longer names a link.
        mwl->MwlClose(entry->MwlDevice.DeviceId);
        entry->MwlDevice.DeviceId = kNoHandle;
    }
    return entry->IsOpened;
}

bool TCommunicationANT::CloseDevice(int deviceId)
{
    TAntDeviceInfo *entry = FindByDeviceId(deviceId);
    if (!entry)
        return false;
    if (!entry->IsOpened)
        return true;
    const TMwlFunctions *mwl = LibraryFor(entry);
    // The entry changes only after MwlClose has returned 0, so after a failed close it still
    // counts as open and the call can be repeated.
    if (!mwl || mwl->MwlClose(entry->MwlDevice.DeviceId) != 0)
        return false;
    entry->MwlDevice.DeviceId = kNoHandle;
    entry->IsOpened = false;
    return true;
}

void TCommunicationANT::CloseDeviceAll()
{
    // A device that fails to close does not stop the loop; the others are still tried.
    for (const int deviceId : DeviceIds())
        CloseDevice(deviceId);
}

int TCommunicationANT::SendData(int, const QString &)
{
    return 0;
}

// True means only that the library took the request. The value arrives later through
// MWLMessageNewMeasVal, or the no-answer text through MWLMessageNoRequestAnswer.
bool TCommunicationANT::RequestMeasurement(int deviceId)
{
    const TAntDeviceInfo *entry = FindByDeviceId(deviceId);
    const TMwlFunctions *mwl = LibraryFor(entry);
    return mwl && mwl->MwlRequestData(entry->MwlDevice.DeviceId) == 0;
}

bool TCommunicationANT::RequestReset(int deviceId)
{
    const TAntDeviceInfo *entry = FindByDeviceId(deviceId);
    // LibraryFor also accepts a null entry, so an unknown device, a missing handle and an unloaded
    // library all end in false.
    const TMwlFunctions *mwl = LibraryFor(entry);
    return mwl && mwl->MwlReset(entry->MwlDevice.DeviceId) == 0;
}

// ---------------------------------------------------------------------------
// Notifications

void TCommunicationANT::MWLMessageUsbStickCountChanged(int usb_count)
{
    // The previous count separates a first stick from a further one: 0 to 2 reports the devices
    // present, 2 to 1 reports nothing, 1 to 0 reports them absent.
    const int previous = m_usbNum;
    // Stored first, so that an entry rebuilt from inside a notice is
    // reported with the new count.
    m_usbNum = usb_count;
    if (usb_count == 0) {
        for (const int deviceId : DeviceIds())
            CallIfSet(NoticeDisconnect, deviceId);
    } else if (previous == 0) {
        // Any rise from no stick makes the devices reachable, also two
        // sticks plugged in at once.
        for (const int deviceId : DeviceIds())
            CallIfSet(NoticeConnect, deviceId);
    }
}

void TCommunicationANT::MWLMessageDeviceOpened(int, bool) {}

void TCommunicationANT::MWLMessageDeviceConnected(int ant_device_id, bool connected)
{
    // A handle that fits no entry, such as that of a link closed in the meantime, is dropped
    // without a notice.
    if (const TAntDeviceInfo *entry = FindByAntDeviceId(ant_device_id))
        CallIfSet(NoticeState, entry->DeviceId, connected ? kLinkUp : kLinkDown);
}

void TCommunicationANT::MWLMessageNewMeasVal(int ant_device_id, const QByteArray &value)
{
    if (const TAntDeviceInfo *entry = FindByAntDeviceId(ant_device_id))
        CallIfSet(ReceiveEvent, entry->DeviceId, m_codec.Decode(value));
}

void TCommunicationANT::MWLMessageNoRequestAnswer(int ant_device_id)
{
    const TAntDeviceInfo *entry = FindByAntDeviceId(ant_device_id);
    if (!entry)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// MWLMessageNoRequestAnswer //////"));
    CallIfSet(ReceiveEvent, entry->DeviceId, kNoAnswerText);
}

// ---------------------------------------------------------------------------
// Lookups

TAntDeviceInfo *TCommunicationANT::FindByDeviceId(int deviceId)
{
    // With a duplicate id the first entry answers. The pointer holds only until UpdateDeviceInfo
    // rebuilds the list.
    for (TAntDeviceInfo &entry : m_antDeviceInfoList) {
        if (entry.DeviceId == deviceId)
            return &entry;
    }
    return nullptr;
}

TAntDeviceInfo *TCommunicationANT::FindByAntDeviceId(int antDeviceId)
{
    // An entry without a handle answers to no notification.
    if (antDeviceId == kNoHandle)
        return nullptr;
    for (TAntDeviceInfo &entry : m_antDeviceInfoList) {
        if (entry.MwlDevice.DeviceId == antDeviceId)
            return &entry;
    }
    return nullptr;
}

const TMwlFunctions *TCommunicationANT::LibraryFor(const TAntDeviceInfo *entry) const
{
    if (!entry || entry->MwlDevice.DeviceId == kNoHandle)
        return nullptr;
    return m_mwlWrapper.Functions();
}

std::vector<int> TCommunicationANT::DeviceIds() const
{
    // A copy: a notice may rebuild the list while the ids are walked.
    std::vector<int> ids;
    ids.reserve(m_antDeviceInfoList.size());
    for (const TAntDeviceInfo &entry : m_antDeviceInfoList)
        ids.push_back(entry.DeviceId);
    return ids;
}

} // namespace davro
