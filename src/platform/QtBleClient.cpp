/*
 * Drives Qt's Bluetooth LE classes as a central and turns their signals into the events of the
 * client object. TQtBleClient forwards its calls to Impl, which owns the scanning agent, the
 * controller of the one current link and a service object per service id. Connect comes first,
 * then DiscoverServices and DiscoverCharacteristics, whose requests are stored until Qt has the
 * answer; only then can a characteristic be subscribed to or written. One timer covers the counted
 * operations on the device. A handler may destroy the client, so code that goes on after an event
 * first checks what Raise returned.
 */
#include "platform/QtBleClient.h"

#include "platform/DebugOutput.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QMap>
#include <QTimer>
#include <QUuid>

#include <utility>
#include <vector>

namespace davro {

namespace {

// Qt objects may be released from inside one of their own signals: they are
// cut off at once and deleted once control is back in the event loop.
struct DeferredDelete {
    void operator()(QObject *object) const
    {
        // The lambdas connected to these objects hold a pointer to the Impl, and the object lives
        // on until the event loop deletes it. Without the cut a late signal would reach an Impl
        // that is gone.
        object->disconnect();
        object->deleteLater();
    }
};
template <typename T>
using DeferredPtr = std::unique_ptr<T, DeferredDelete>;

// Shown when Bluetooth is switched off or there is no adapter.
const QString kNoUsableAdapter =
    QStringLiteral("Bluetooth is disabled or the device is not powered on.");
const QString kUnknownFailure = QStringLiteral("Unknown Bluetooth error.");

// Qt's errors as the client's codes --------------------------------------

TBleError ErrorOf(QBluetoothDeviceDiscoveryAgent::Error error)
{
    using Agent = QBluetoothDeviceDiscoveryAgent;
    // A switched-off adapter and an unusable one give the same code and text here; AdapterState is
    // the call that tells them apart.
    switch (error) {
    case Agent::PoweredOffError:
    case Agent::InvalidBluetoothAdapterError:
        return {BleErrorNoAdapter, kNoUsableAdapter};
    case Agent::UnsupportedPlatformError:
    case Agent::UnsupportedDiscoveryMethod:
        return {BleErrorUnsupportedVersion,
                QStringLiteral("The adapter cannot scan for Bluetooth LE devices.")};
    case Agent::InputOutputError:
        return {BleErrorAbnormalState,
                QStringLiteral("Reading from or writing to the Bluetooth adapter failed.")};
    case Agent::LocationServiceTurnedOffError:
    case Agent::MissingPermissionsError:
        return {BleErrorAbnormalState, QStringLiteral("Bluetooth access is not permitted.")};
    default:
        return {BleErrorAbnormalState, kUnknownFailure};
    }
}

TBleError ErrorOf(QLowEnergyController::Error error)
{
    using Controller = QLowEnergyController;
    // RemoteHostClosedError does not get this far: OnControllerError treats it as a lost link
    // before it asks for a code.
    switch (error) {
    case Controller::UnknownRemoteDeviceError:
        return {BleErrorDeviceNotFound, QStringLiteral("The device could not be found.")};
    case Controller::ConnectionError:
        return {BleErrorDeviceNotFound, QStringLiteral("The connection to the device failed.")};
    case Controller::NetworkError:
        return {BleErrorNotConnected,
                QStringLiteral("Reading from or writing to the device failed.")};
    case Controller::InvalidBluetoothAdapterError:
        return {BleErrorNoAdapter, kNoUsableAdapter};
    case Controller::AuthorizationError:
    case Controller::MissingPermissionsError:
        return {BleErrorAbnormalState, QStringLiteral("Access to the device was refused.")};
    default:
        return {BleErrorAbnormalState, kUnknownFailure};
    }
}

TBleError ErrorOf(QLowEnergyService::ServiceError error)
{
    using Service = QLowEnergyService;
    // Qt reports OperationError when the service is not in a state that allows the request, hence
    // the not-connected code.
    switch (error) {
    case Service::OperationError:
        return {BleErrorNotConnected,
                QStringLiteral("The device is not ready for this operation.")};
    case Service::CharacteristicWriteError:
        return {BleErrorAbnormalState, QStringLiteral("Writing to the device failed.")};
    case Service::DescriptorWriteError:
        return {BleErrorAbnormalState,
                QStringLiteral("Switching the device's notifications failed.")};
    case Service::CharacteristicReadError:
    case Service::DescriptorReadError:
        return {BleErrorAbnormalState, QStringLiteral("Reading from the device failed.")};
    default:
        return {BleErrorAbnormalState, kUnknownFailure};
    }
}

const TBleError kTimedOut{BleErrorTimeout, QStringLiteral("Timeout.")};
const TBleError kNoLink{BleErrorNotConnected, QStringLiteral("The device is not connected.")};
const TBleError kNoSuchCharacteristic{BleErrorNotConnected,
                                     QStringLiteral("The characteristic is not available.")};

// Ids and UUIDs as texts ---------------------------------------------------

QString UuidText(const QBluetoothUuid &uuid)
{
    // Gives the full 128-bit form even for short Bluetooth UUIDs: 0x180D becomes
    // 0000180D-0000-1000-8000-00805F9B34FB.
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QBluetoothUuid UuidOf(const QString &text)
{
    // A text that is not a full UUID, such as "180D", gives a null UUID.
    return QBluetoothUuid(QUuid::fromString(text));
}

bool SameUuid(const QString &a, const QString &b)
{
    // UuidText produces upper case; ignoring case lets the owner ask in lower case too.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString ServerIdOf(const QBluetoothAddress &address)
{
    // Without the colons the address is twelve upper-case hexadecimal digits, the form AddressOf
    // turns back into an address.
    return address.toString().remove(u':').toUpper();
}

// The address of a server id; a null address when it is not twelve
// hexadecimal digits.
QBluetoothAddress AddressOf(const QString &serverId)
{
    bool ok = false;
    // The number alone is not enough: "1F" parses well, but its length keeps it from being taken
    // as an address. Twelve zeros give a null address, which Connect refuses as well.
    const quint64 value = serverId.toULongLong(&ok, 16);
    return ok && serverId.size() == 12 ? QBluetoothAddress(value) : QBluetoothAddress();
}

bool IsSubscribedValue(const QByteArray &cccd)
{
    // The descriptor is two bytes with the low one first. Bit 0 of that byte stands for
    // notifications and bit 1 for indications, so 01 00 and 02 00 count as subscribed and 00 00
    // does not.
    return !cccd.isEmpty() && (static_cast<unsigned char>(cccd.front()) & 0x03u) != 0;
}

} // namespace

// ---------------------------------------------------------------------------

class TQtBleClient::Impl {
public:
    explicit Impl(TBleClient &events);
    ~Impl();
    Impl(const Impl &) = delete;
    Impl &operator=(const Impl &) = delete;

    std::optional<TBleError> StartScanning();
    void StopScanning();
    // Asks the agent instead of keeping a flag, so a scan that ended by itself counts as over.
    bool Scanning() const { return m_agent && m_agent->isActive(); }

    void Connect(const QString &serverId);
    // A disconnect the owner asks for raises no OnDisconnected; that event comes from LoseLink
    // alone.
    void Disconnect() { ReleaseLink(); }

    void DiscoverServices(const QString &serviceUuid);
    void DiscoverCharacteristics(const QString &serviceId, const QString &characteristicUuid);

    void Subscribe(const QString &serviceId, const QString &characteristicId);
    void Unsubscribe(const QString &serviceId, const QString &characteristicId);
    bool CanSubscribe(const QString &serviceId, const QString &characteristicId) const;
    bool Subscribed(const QString &serviceId, const QString &characteristicId) const;
    void PostValue(const QString &serviceId, const QString &characteristicId,
                   const QByteArray &value);

    // Zero or less switches the limit off. A new value takes effect at the next BeginOperation; a
    // timer already running keeps its old length.
    void SetTimeout(int seconds) { m_timeoutSeconds = seconds > 0 ? seconds : 0; }

private:
    // A question about one service, kept until Qt has discovered that service's details and
    // ReportCharacteristics can answer it.
    struct CharacteristicRequest {
        QString ServiceId;
        QString Uuid;
    };

    // Events: each returns false when this client went away while it ran.
    template <typename Event, typename... Args>
    bool Raise(const Event &event, Args... args);
    bool RaiseError(const TBleError &error);

    // Scanning.
    void OnDeviceSeen(const QBluetoothDeviceInfo &info);
    void OnScanError(QBluetoothDeviceDiscoveryAgent::Error error);

    // The link.
    void OnConnected();
    void OnControllerError(QLowEnergyController::Error error);
    void OnServicesDiscovered();
    void ReportServices();
    void ReleaseLink();
    void LoseLink();

    // Services and characteristics.
    QLowEnergyService *ServiceFor(const QString &serviceId);
    QLowEnergyService *KnownService(const QString &serviceId) const;
    QLowEnergyCharacteristic CharacteristicOf(const QString &serviceId,
                                              const QString &characteristicId) const;
    void OnServiceState(const QString &serviceId, QLowEnergyService::ServiceState state);
    void ReportCharacteristics(const QString &serviceId);

    // The time-out of operations on the device.
    void BeginOperation();
    void EndOperation();
    void EndAllOperations();

    // The client that owns this Impl and holds the handlers. It destroys the Impl before its own
    // base part, so the reference stays valid for the whole life of the Impl.
    TBleClient &m_events;
    // The number is never read. The pointer dies with this Impl, and Raise watches for that
    // through a weak_ptr.
    const std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    DeferredPtr<QBluetoothDeviceDiscoveryAgent> m_agent;
    // Kept from one scan to the next, so Connect can still use a device that an earlier scan
    // found.
    QMap<QString, QBluetoothDeviceInfo> m_seenDevices; // by server id
    bool m_starting = false; // errors of a starting scan are returned, not raised

    // Null when there is no link and none is being made; DiscoverServices, ServiceFor and LoseLink
    // test for that.
    DeferredPtr<QLowEnergyController> m_controller;
    std::optional<QString> m_serviceRequest; // the UUID asked for, not yet reported
    // These objects belong to the current controller, so ReleaseLink empties the map before it
    // gives the controller up.
    std::map<QString, DeferredPtr<QLowEnergyService>> m_services; // by service id
    std::vector<CharacteristicRequest> m_characteristicRequests;  // in the order asked

    DeferredPtr<QTimer> m_timeout;
    int m_timeoutSeconds = 0;
    // Operations may overlap, so they are counted; the timer stops when the count is back at zero.
    int m_runningOperations = 0;
};

TQtBleClient::Impl::Impl(TBleClient &events)
    : m_events(events), m_timeout(new QTimer)
{
    m_timeout->setSingleShot(true);
    QObject::connect(m_timeout.get(), &QTimer::timeout, m_timeout.get(), [this] {
        // The count is cleared before the event, as the handler may start a new operation or
        // destroy the client. A time-out is only reported: the link and any stored requests stay
        // as they are.
        EndAllOperations();
        DebugOutput(QStringLiteral("Bluetooth LE: operation timed out"));
        RaiseError(kTimedOut);
    });
}

TQtBleClient::Impl::~Impl()
{
    ReleaseLink();
    if (m_agent) {
        // Cut off before stopping, so that the end of this scan does not raise OnStopScan on a
        // client that is being destroyed.
        m_agent->disconnect();
        if (m_agent->isActive())
            m_agent->stop();
    }
}

// The arguments are taken by value on purpose: they may come from a service object or a lambda
// that the handler causes to be released, and the copies outlast the call.
template <typename Event, typename... Args>
bool TQtBleClient::Impl::Raise(const Event &event, Args... args)
{
    // Without a handler nothing can have destroyed the client, so the caller may go on.
    if (!event)
        return true;
    // The owner may release this client from inside the event.
    const std::weak_ptr<int> alive = m_alive;
    // Calls a copy, because the handler may replace the original or destroy it together with the
    // client while it is still running. After the call only locals are used.
    const Event handler = event;
    handler(args...);
    return !alive.expired();
}

bool TQtBleClient::Impl::RaiseError(const TBleError &error)
{
    return Raise(m_events.OnError, error.Code, error.Description);
}

// Scanning -------------------------------------------------------------------

std::optional<TBleError> TQtBleClient::Impl::StartScanning()
{
    // A fresh agent each time: an agent that once found no adapter never
    // starts again, even after one has been plugged in.
    if (m_agent) {
        // Cut off first, so that replacing a running scan raises no OnStopScan for the old one.
        m_agent->disconnect();
        if (m_agent->isActive())
            m_agent->stop();
    }
    m_agent.reset(new QBluetoothDeviceDiscoveryAgent);
    QBluetoothDeviceDiscoveryAgent *agent = m_agent.get();
    agent->setLowEnergyDiscoveryTimeout(0); // until stopped
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, agent,
                     [this](const QBluetoothDeviceInfo &info) { OnDeviceSeen(info); });
    // Updates are handled like first sightings, so the owner may get OnAdvertisement many times
    // for the same device, for example once its name is known.
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, agent,
                     [this](const QBluetoothDeviceInfo &info,
                            QBluetoothDeviceInfo::Fields) { OnDeviceSeen(info); });
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, agent,
                     [this](QBluetoothDeviceDiscoveryAgent::Error error) { OnScanError(error); });
    // Both ways a scan can end without an error, running out and being stopped, are reported with
    // code 0. Failures arrive through OnScanError instead.
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, agent,
                     [this] { Raise(m_events.OnStopScan, 0, QString()); });
    QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::canceled, agent,
                     [this] { Raise(m_events.OnStopScan, 0, QString()); });

    // start may signal an error before it returns. OnScanError ignores it while this flag is set,
    // and the error is returned below, so the caller does not hear of it twice. Later errors are
    // raised as events.
    m_starting = true;
    agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    m_starting = false;
    if (agent->error() == QBluetoothDeviceDiscoveryAgent::NoError)
        return std::nullopt;
    DebugOutput(QStringLiteral("Bluetooth LE: scan not started: %1").arg(agent->errorString()));
    return ErrorOf(agent->error());
}

void TQtBleClient::Impl::StopScanning()
{
    // The owner learns of the end through the agent's canceled signal, which raises OnStopScan.
    if (Scanning())
        m_agent->stop();
}

void TQtBleClient::Impl::OnDeviceSeen(const QBluetoothDeviceInfo &info)
{
    // Tests a bit and not for equality, because a device that offers both classic Bluetooth and LE
    // has both bits set.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    const QString serverId = ServerIdOf(info.address());
    // Stored before the event, so the handler can call Connect with this id at once. Newer
    // information replaces the older.
    m_seenDevices.insert(serverId, info);
    Raise(m_events.OnAdvertisement, serverId, info.name());
}

void TQtBleClient::Impl::OnScanError(QBluetoothDeviceDiscoveryAgent::Error error)
{
    if (m_starting)
        return;
    DebugOutput(QStringLiteral("Bluetooth LE: scan stopped: %1").arg(m_agent->errorString()));
    const TBleError failure = ErrorOf(error);
    // A scan that fails is reported as a scan that stopped, with the error's code, and not through
    // OnError.
    Raise(m_events.OnStopScan, failure.Code, failure.Description);
}

// The link -------------------------------------------------------------------

void TQtBleClient::Impl::Connect(const QString &serverId)
{
    // There is one link at a time: an earlier one is dropped without an event, together with its
    // services and waiting requests.
    ReleaseLink();
    QBluetoothDeviceInfo device = m_seenDevices.value(serverId);
    // A device that no scan has seen can still be reached when its id is a valid address.
    if (!device.isValid()) {
        const QBluetoothAddress address = AddressOf(serverId);
        if (address.isNull()) {
            RaiseError(
                {BleErrorDeviceNotFound, QStringLiteral("The device address is not valid.")});
            return;
        }
        device = QBluetoothDeviceInfo(address, QString(), 0);
        // A bare address does not say which kind of Bluetooth the device speaks, so LE is set by
        // hand.
        device.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    }

    m_controller.reset(QLowEnergyController::createCentral(device));
    QLowEnergyController *controller = m_controller.get();
    QObject::connect(controller, &QLowEnergyController::connected, controller,
                     [this] { OnConnected(); });
    QObject::connect(controller, &QLowEnergyController::disconnected, controller,
                     [this] { LoseLink(); });
    QObject::connect(controller, &QLowEnergyController::errorOccurred, controller,
                     [this](QLowEnergyController::Error error) { OnControllerError(error); });
    QObject::connect(controller, &QLowEnergyController::discoveryFinished, controller,
                     [this] { OnServicesDiscovered(); });
    // Counted before the call, so that a signal sent from inside connectToDevice finds the
    // operation already running.
    BeginOperation();
    controller->connectToDevice();
}

void TQtBleClient::Impl::OnConnected()
{
    EndOperation();
    // No event tells the owner that the link is up. A service request made while connecting was
    // only stored, and its discovery starts here as an operation of its own.
    if (m_serviceRequest) {
        BeginOperation();
        m_controller->discoverServices();
    }
}

void TQtBleClient::Impl::OnControllerError(QLowEnergyController::Error error)
{
    DebugOutput(QStringLiteral("Bluetooth LE: %1").arg(m_controller->errorString()));
    // LoseLink cuts the controller off, so a disconnected signal that follows this error does not
    // raise OnDisconnected a second time.
    if (error == QLowEnergyController::RemoteHostClosedError) {
        LoseLink();
        return;
    }
    // Other errors leave the controller in place; only the running operations are given up.
    EndAllOperations();
    RaiseError(ErrorOf(error));
}

void TQtBleClient::Impl::DiscoverServices(const QString &serviceUuid)
{
    if (!m_controller) {
        RaiseError(kNoLink);
        return;
    }
    // There is room for one request: a second call before the first is answered replaces its UUID.
    m_serviceRequest = serviceUuid;
    switch (m_controller->state()) {
    case QLowEnergyController::ConnectedState:
        BeginOperation();
        m_controller->discoverServices();
        break;
    // The services are already known, so OnDiscovered is raised before this call returns.
    case QLowEnergyController::DiscoveredState:
        ReportServices();
        break;
    default: // connecting or discovering: reported when that is done
        break;
    }
}

void TQtBleClient::Impl::OnServicesDiscovered()
{
    // Matches the BeginOperation made in OnConnected or DiscoverServices, whichever started the
    // discovery.
    EndOperation();
    ReportServices();
}

void TQtBleClient::Impl::ReportServices()
{
    if (!m_serviceRequest || !m_controller)
        return;
    // The request is cleared before any event, so that a handler calling DiscoverServices again
    // stores a new one that is not wiped out afterwards.
    const QString wanted = *std::exchange(m_serviceRequest, std::nullopt);
    // A copy of the list, since the handler may release the controller while the loop runs.
    const QList<QBluetoothUuid> services = m_controller->services();
    for (const QBluetoothUuid &service : services) {
        const QString uuid = UuidText(service);
        // When the device lacks the wanted service the loop raises nothing, so the owner gets
        // neither a result nor an error.
        if (SameUuid(uuid, wanted)
            && !Raise(m_events.OnDiscovered, TBleGattObject{BleGattType::Service, uuid, {}, uuid}))
            return;
    }
}

void TQtBleClient::Impl::ReleaseLink()
{
    // Can be called without a link, in which case it merely clears the stored requests and stops
    // the timer.
    EndAllOperations();
    m_serviceRequest.reset();
    m_characteristicRequests.clear();
    // Pointers obtained from KnownService or ServiceFor must not be used after this.
    m_services.clear();
    if (m_controller) {
        // Cut off first: asking to disconnect raises no event.
        m_controller->disconnect();
        // The test also covers a connection that is still being made, which is then abandoned.
        if (m_controller->state() != QLowEnergyController::UnconnectedState)
            m_controller->disconnectFromDevice();
        m_controller.reset();
    }
}

void TQtBleClient::Impl::LoseLink()
{
    // Makes sure the loss of one link is raised once at most.
    if (!m_controller)
        return;
    ReleaseLink();
    // Raised last, when the old link is fully cleared away, so the handler may call Connect again
    // from inside the event.
    Raise(m_events.OnDisconnected, 0, BleLinkLostDescription);
}

// Services and characteristics ---------------------------------------------

QLowEnergyService *TQtBleClient::Impl::KnownService(const QString &serviceId) const
{
    // Ids are matched as exact text, including case, so callers should pass a service id just as
    // OnDiscovered reported it.
    const auto found = m_services.find(serviceId);
    return found == m_services.end() ? nullptr : found->second.get();
}

QLowEnergyService *TQtBleClient::Impl::ServiceFor(const QString &serviceId)
{
    // Each id has one service object, made on first use and kept with its connections until the
    // link is released.
    if (QLowEnergyService *service = KnownService(serviceId))
        return service;
    if (!m_controller)
        return nullptr;
    DeferredPtr<QLowEnergyService> created(m_controller->createServiceObject(UuidOf(serviceId)));
    // Qt gives no object for a service its discovery has not found, so DiscoverServices must have
    // finished before this can succeed.
    if (!created)
        return nullptr;
    QLowEnergyService *service = created.get();
    QObject::connect(service, &QLowEnergyService::stateChanged, service,
                     [this, serviceId](QLowEnergyService::ServiceState state) {
                         OnServiceState(serviceId, state);
                     });
    // Carries the values the device sends by itself as notifications or indications, which is what
    // Subscribe switches on.
    QObject::connect(service, &QLowEnergyService::characteristicChanged, service,
                     [this, serviceId](const QLowEnergyCharacteristic &characteristic,
                                       const QByteArray &value) {
                         Raise(m_events.OnValue, serviceId, UuidText(characteristic.uuid()), value);
                     });
    // Ends the writes PostValue makes with a response; descriptorWritten below does the same for
    // Subscribe and Unsubscribe.
    QObject::connect(service, &QLowEnergyService::characteristicWritten, service,
                     [this] { EndOperation(); });
    QObject::connect(service, &QLowEnergyService::descriptorWritten, service,
                     [this] { EndOperation(); });
    QObject::connect(service, &QLowEnergyService::errorOccurred, service,
                     [this](QLowEnergyService::ServiceError error) {
                         DebugOutput(QStringLiteral("Bluetooth LE: service error %1")
                                         .arg(static_cast<int>(error)));
                         // The error does not say which of several operations it belongs to, so
                         // all of them are counted as over.
                         EndAllOperations();
                         RaiseError(ErrorOf(error));
                     });
    m_services.emplace(serviceId, std::move(created));
    return service;
}

QLowEnergyCharacteristic TQtBleClient::Impl::CharacteristicOf(const QString &serviceId,
                                                              const QString &characteristicId) const
{
    // Unlike ServiceFor this creates nothing, so the result is invalid until
    // DiscoverCharacteristics has done its work. A valid result also proves that KnownService
    // finds the service, and Subscribe, Unsubscribe and PostValue rely on that when they use its
    // pointer unchecked.
    const QLowEnergyService *service = KnownService(serviceId);
    return service ? service->characteristic(UuidOf(characteristicId)) : QLowEnergyCharacteristic();
}

void TQtBleClient::Impl::DiscoverCharacteristics(const QString &serviceId,
                                                const QString &characteristicUuid)
{
    QLowEnergyService *service = ServiceFor(serviceId);
    if (!service) {
        RaiseError(kNoLink);
        return;
    }
    // Stored before the state is looked at, because ReportCharacteristics answers only from this
    // list.
    m_characteristicRequests.push_back({serviceId, characteristicUuid});
    switch (service->state()) {
    case QLowEnergyService::RemoteService:
        BeginOperation();
        service->discoverDetails();
        break;
    // The details are already there, so the events come before this call returns.
    case QLowEnergyService::RemoteServiceDiscovered:
        ReportCharacteristics(serviceId);
        break;
    default: // details being discovered: reported when that is done
        break;
    }
}

void TQtBleClient::Impl::OnServiceState(const QString &serviceId,
                                       QLowEnergyService::ServiceState state)
{
    // The signal also comes for other changes, such as the start of the discovery, which must not
    // end the operation.
    if (state != QLowEnergyService::RemoteServiceDiscovered)
        return;
    EndOperation();
    ReportCharacteristics(serviceId);
}

void TQtBleClient::Impl::ReportCharacteristics(const QString &serviceId)
{
    std::vector<CharacteristicRequest> requests;
    // Takes this service's requests out before any event, as a handler may add new ones and upset
    // a loop over the member. From requests for A, B and A, a report on A takes the first and
    // third in that order and leaves B waiting.
    std::erase_if(m_characteristicRequests, [&](const CharacteristicRequest &request) {
        if (request.ServiceId != serviceId)
            return false;
        requests.push_back(request);
        return true;
    });
    for (const CharacteristicRequest &request : requests) {
        // The previous event may have dropped the link.
        const QLowEnergyService *service = KnownService(serviceId);
        if (!service)
            return;
        // A copy, so the loop does not depend on the service object, which the handler may
        // release.
        const QList<QLowEnergyCharacteristic> characteristics = service->characteristics();
        for (const QLowEnergyCharacteristic &characteristic : characteristics) {
            const QString uuid = UuidText(characteristic.uuid());
            // Each characteristic with this UUID is reported, should the service have several;
            // without a match there is no event.
            if (SameUuid(uuid, request.Uuid)
                && !Raise(m_events.OnDiscovered,
                          TBleGattObject{BleGattType::Characteristic, serviceId, uuid, uuid}))
                return;
        }
    }
}

void TQtBleClient::Impl::Subscribe(const QString &serviceId, const QString &characteristicId)
{
    const QLowEnergyCharacteristic characteristic = CharacteristicOf(serviceId, characteristicId);
    if (!characteristic.isValid()) {
        RaiseError(kNoSuchCharacteristic);
        return;
    }
    // Subscribing means writing to this descriptor on the device, so a characteristic without it
    // cannot be switched on.
    const QLowEnergyDescriptor cccd = characteristic.clientCharacteristicConfiguration();
    if (!cccd.isValid()) {
        RaiseError({BleErrorAbnormalState, QStringLiteral("The characteristic cannot notify.")});
        return;
    }
    // Notifications win when both are offered. Indications are the choice for a characteristic
    // that lacks the Notify property.
    const bool notifies = characteristic.properties().testFlag(QLowEnergyCharacteristic::Notify);
    const QByteArray enable = notifies ? QLowEnergyCharacteristic::CCCDEnableNotification
                                       : QLowEnergyCharacteristic::CCCDEnableIndication;
    // Ends with the descriptorWritten signal, or with an error or the time-out.
    BeginOperation();
    KnownService(serviceId)->writeDescriptor(cccd, enable);
}

void TQtBleClient::Impl::Unsubscribe(const QString &serviceId, const QString &characteristicId)
{
    const QLowEnergyDescriptor cccd =
        CharacteristicOf(serviceId, characteristicId).clientCharacteristicConfiguration();
    // An unknown characteristic is passed over silently here, whereas Subscribe raises an error
    // for it. An invalid characteristic yields an invalid descriptor, so one test covers both.
    if (!cccd.isValid())
        return;
    BeginOperation();
    KnownService(serviceId)->writeDescriptor(cccd, QLowEnergyCharacteristic::CCCDDisable);
}

bool TQtBleClient::Impl::CanSubscribe(const QString &serviceId,
                                     const QString &characteristicId) const
{
    const QLowEnergyCharacteristic characteristic = CharacteristicOf(serviceId, characteristicId);
    const auto properties = characteristic.properties();
    // False also for a characteristic whose service details have not been discovered yet, even if
    // the device would support it.
    return characteristic.isValid()
        && (properties.testFlag(QLowEnergyCharacteristic::Notify)
            || properties.testFlag(QLowEnergyCharacteristic::Indicate))
        && characteristic.clientCharacteristicConfiguration().isValid();
}

bool TQtBleClient::Impl::Subscribed(const QString &serviceId,
                                   const QString &characteristicId) const
{
    const QLowEnergyDescriptor cccd =
        CharacteristicOf(serviceId, characteristicId).clientCharacteristicConfiguration();
    // Looks at the descriptor value Qt holds for this link and sends nothing to the device.
    return cccd.isValid() && IsSubscribedValue(cccd.value());
}

void TQtBleClient::Impl::PostValue(const QString &serviceId, const QString &characteristicId,
                                  const QByteArray &value)
{
    const QLowEnergyCharacteristic characteristic = CharacteristicOf(serviceId, characteristicId);
    if (!characteristic.isValid()) {
        RaiseError(kNoSuchCharacteristic);
        return;
    }
    const auto properties = characteristic.properties();
    // A write with response is preferred, since only that one is confirmed. The other kind is used
    // when the characteristic offers nothing else; one that offers neither goes out with response.
    const bool withoutResponse = !properties.testFlag(QLowEnergyCharacteristic::Write)
        && properties.testFlag(QLowEnergyCharacteristic::WriteNoResponse);
    // Qt sends no written signal for a write without response, so counting it would leave an
    // operation that could end only by time-out.
    if (!withoutResponse)
        BeginOperation(); // ends with the written signal
    KnownService(serviceId)->writeCharacteristic(characteristic, value,
                                                 withoutResponse
                                                     ? QLowEnergyService::WriteWithoutResponse
                                                     : QLowEnergyService::WriteWithResponse);
}

// The time-out ---------------------------------------------------------------

void TQtBleClient::Impl::BeginOperation()
{
    ++m_runningOperations;
    // Each new operation restarts the one timer at full length. With a limit of 10 seconds and
    // operations begun at 0 and 4 seconds, it fires at 14 unless both have ended. Without a limit
    // the operations are only counted.
    if (m_timeoutSeconds > 0)
        m_timeout->start(m_timeoutSeconds * 1000);
}

void TQtBleClient::Impl::EndOperation()
{
    // Of two running operations the first to end leaves the timer going, and the second stops it.
    // The test for zero ignores a signal that arrives after EndAllOperations, which would
    // otherwise make the count negative.
    if (m_runningOperations > 0 && --m_runningOperations == 0)
        m_timeout->stop();
}

void TQtBleClient::Impl::EndAllOperations()
{
    m_runningOperations = 0;
    m_timeout->stop();
}

// ---------------------------------------------------------------------------

TQtBleClient::TQtBleClient() : m_impl(std::make_unique<Impl>(*this)) {}

// Defaulted here, where Impl is a complete type, as its owning pointer needs in order to delete
// it.
TQtBleClient::~TQtBleClient() = default;

std::optional<TBleError> TQtBleClient::StartScanning()
{
    return m_impl->StartScanning();
}

void TQtBleClient::StopScanning()
{
    m_impl->StopScanning();
}

bool TQtBleClient::Scanning() const
{
    return m_impl->Scanning();
}

void TQtBleClient::Connect(const QString &serverId)
{
    m_impl->Connect(serverId);
}

void TQtBleClient::Disconnect()
{
    m_impl->Disconnect();
}

void TQtBleClient::DiscoverServices(const QString &serviceUuid)
{
    m_impl->DiscoverServices(serviceUuid);
}

void TQtBleClient::DiscoverCharacteristics(const QString &serviceId,
                                          const QString &characteristicUuid)
{
    m_impl->DiscoverCharacteristics(serviceId, characteristicUuid);
}

void TQtBleClient::Subscribe(const QString &serviceId, const QString &characteristicId)
{
    m_impl->Subscribe(serviceId, characteristicId);
}

void TQtBleClient::Unsubscribe(const QString &serviceId, const QString &characteristicId)
{
    m_impl->Unsubscribe(serviceId, characteristicId);
}

bool TQtBleClient::CanSubscribe(const QString &serviceId, const QString &characteristicId) const
{
    return m_impl->CanSubscribe(serviceId, characteristicId);
}

bool TQtBleClient::Subscribed(const QString &serviceId, const QString &characteristicId) const
{
    return m_impl->Subscribed(serviceId, characteristicId);
}

void TQtBleClient::PostValue(const QString &serviceId, const QString &characteristicId,
                            const QByteArray &value)
{
    m_impl->PostValue(serviceId, characteristicId, value);
}

void TQtBleClient::SetTimeout(int seconds)
{
    m_impl->SetTimeout(seconds);
}

// ---------------------------------------------------------------------------

std::unique_ptr<TBleClient> TQtBleClientFactory::CreateClient()
{
    return std::make_unique<TQtBleClient>();
}

BleAdapterState TQtBleClientFactory::AdapterState() const
{
    // Asked first because the default adapter below can be examined only if there is one.
    if (QBluetoothLocalDevice::allDevices().isEmpty())
        return BleAdapterState::Missing;
    const QBluetoothLocalDevice adapter;
    if (!adapter.isValid())
        return BleAdapterState::Missing;
    // Any mode other than powered off counts as ready, whether or not other devices can discover
    // this adapter.
    return adapter.hostMode() == QBluetoothLocalDevice::HostPoweredOff
        ? BleAdapterState::PoweredOff
        : BleAdapterState::Ready;
}

} // namespace davro
