#include "engine/transport/UnitHIDConnect.h"

#include "engine/transport/UnitHIDThread.h"
#include "platform/HidBackend.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace davro {

namespace {

constexpr int kAdapterVendorId = 0x04D8;
constexpr int kAdapterProductId = 0xF06B;

} // namespace

// One open device and its reader. The reader posts every report and the loss
// to an object on the opening thread; the callbacks run there, and only while
// the connection lives, so nothing arrives once it is destroyed, even what
// was already queued.
class THIDCom::Connection {
public:
    Connection(QString path, std::unique_ptr<THidDevice> device, TFunc_ReceiveData eventReceiveData,
               TFunc_DisConnectHidThread eventDisConect)
        : m_path(std::move(path)),
          m_delivery(std::make_shared<Delivery>(std::move(eventReceiveData), std::move(eventDisConect))),
          m_reader(std::make_unique<THidThread>(std::move(device), MakeSink()))
    {
    }

    ~Connection()
    {
        m_delivery->Alive = false;
        m_reader.reset(); // joins the reader, so nothing more is posted
        // m_receiver goes next and takes the reports still queued with it.
    }

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &Path() const { return m_path; }
    // False once the loss of the device has been delivered.
    bool Alive() const { return m_delivery->Alive; }

private:
    // Touched on the opening thread only. A delivery in progress holds it,
    // so a callback may close or destroy the THIDCom it came from.
    struct Delivery {
        Delivery(TFunc_ReceiveData receive, TFunc_DisConnectHidThread lost)
            : Receive(std::move(receive)), Lost(std::move(lost))
        {
        }
        const TFunc_ReceiveData Receive;
        const TFunc_DisConnectHidThread Lost;
        bool Alive = true;
    };

    THidThread::Sink MakeSink()
    {
        QObject *const receiver = &m_receiver;
        const std::weak_ptr<Delivery> delivery = m_delivery;
        return THidThread::Sink{
            [receiver, delivery](const QByteArray &report) {
                QMetaObject::invokeMethod(
                    receiver, [delivery, report] { DeliverReport(delivery.lock(), report); },
                    Qt::QueuedConnection);
            },
            [receiver, delivery] {
                QMetaObject::invokeMethod(
                    receiver, [delivery] { DeliverLoss(delivery.lock()); }, Qt::QueuedConnection);
            },
        };
    }

    static void DeliverReport(const std::shared_ptr<Delivery> &delivery, const QByteArray &report)
    {
        if (delivery && delivery->Alive && delivery->Receive)
            delivery->Receive(report);
    }

    static void DeliverLoss(const std::shared_ptr<Delivery> &delivery)
    {
        if (!delivery || !delivery->Alive)
            return;
        delivery->Alive = false;
        if (delivery->Lost)
            delivery->Lost();
    }

    const QString m_path;
    const std::shared_ptr<Delivery> m_delivery;
    QObject m_receiver; // lives on the opening thread; before the reader, which posts to it
    std::unique_ptr<THidThread> m_reader;
};

THIDCom::THIDCom(std::shared_ptr<THidBackend> backend) : THIDCom({}, {}, std::move(backend)) {}

THIDCom::THIDCom(TFunc_ReceiveData eventReceiveData, TFunc_DisConnectHidThread eventDisConect,
                 std::shared_ptr<THidBackend> backend)
    : m_eventReceiveData(std::move(eventReceiveData)),
      m_eventDisConect(std::move(eventDisConect)),
      m_backend(backend ? std::move(backend) : MakeHidBackend())
{
}

THIDCom::~THIDCom() = default;

QStringList THIDCom::GetDeviceList(int VendorID, int ProductID) const
{
    // A zero id would match every device of the other id, or every device.
    if (VendorID <= 0 || ProductID <= 0)
        return {};
    return m_backend->Enumerate(VendorID, ProductID);
}

bool THIDCom::FindTheHID(int VendorID, int ProductID, const QString &devicePath)
{
    if (devicePath.isEmpty() || !GetDeviceList(VendorID, ProductID).contains(devicePath))
        return false;
    if (IsOpen() && m_connection->Path() == devicePath)
        return true; // already reading it
    CloseReport();
    std::unique_ptr<THidDevice> device = m_backend->Open(devicePath);
    if (!device)
        return false;
    m_connection = std::make_unique<Connection>(devicePath, std::move(device), m_eventReceiveData,
                                                m_eventDisConect);
    return true;
}

void THIDCom::CloseReport()
{
    m_connection.reset();
}

bool THIDCom::IsOpen() const
{
    return m_connection && m_connection->Alive();
}

void THIDCom::GetUSBID(int &VendorID, int &ProductID)
{
    VendorID = kAdapterVendorId;
    ProductID = kAdapterProductId;
}

void THIDCom::GetUSBIDB(int &VendorIDB, int &ProductIDB)
{
    VendorIDB = 0;
    ProductIDB = 0;
}

} // namespace davro
