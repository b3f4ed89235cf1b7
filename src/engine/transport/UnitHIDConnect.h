#pragma once

// The USB HID link of the caliper adapter box: lists the adapters by vendor
// and product id, opens one by its device path and delivers every input
// report, and the loss of the device, on the main thread. Nothing is ever
// written to the device.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace davro {

class THidBackend;

// One report: 20 bytes, the report's 19 data bytes followed by a 0 byte.
using TFunc_ReceiveData = std::function<void(const QByteArray &report)>;
// The device was lost while open.
using TFunc_DisConnectHidThread = std::function<void()>;

class THIDCom {
public:
    // For enumeration only: no callbacks.
    explicit THIDCom(std::shared_ptr<THidBackend> backend = {});
    THIDCom(TFunc_ReceiveData eventReceiveData, TFunc_DisConnectHidThread eventDisConect,
            std::shared_ptr<THidBackend> backend = {});
    ~THIDCom(); // closes an open connection; no callback runs after it returns
    THIDCom(const THIDCom &) = delete;
    THIDCom &operator=(const THIDCom &) = delete;

    // The paths of all present HID devices with exactly these ids, in
    // enumeration order. 0/0 matches nothing.
    QStringList GetDeviceList(int VendorID, int ProductID) const;

    // Opens the device with these ids whose path equals devicePath and starts
    // delivering reports; true when found and opened.
    bool FindTheHID(int VendorID, int ProductID, const QString &devicePath);

    // Ends an open connection; after it returns no report and no loss arrives.
    void CloseReport();

    bool IsOpen() const;

    // The adapter's identifier pairs; the second is tried where the first
    // finds nothing.
    static void GetUSBID(int &VendorID, int &ProductID);
    static void GetUSBIDB(int &VendorIDB, int &ProductIDB);

private:
    class Connection;

    TFunc_ReceiveData m_eventReceiveData;
    TFunc_DisConnectHidThread m_eventDisConect;
    std::shared_ptr<THidBackend> m_backend;
    std::unique_ptr<Connection> m_connection;
};

} // namespace davro
