#pragma once

// The transport of every instrument that reaches the PC through a COM port
// (cables, USB virtual COM ports, Bluetooth serial ports of paired adapter
// boxes) or through the USB HID adapter. One entry per device, keyed by
// device id: ports are opened, closed and written here, the received bytes are
// cut into frames by the product's terminator and handed upward, a 500 ms
// monitor reports configured ports that appear and vanish (an open port that
// fails is closed and reported gone the same way), and the port lists of the
// settings dialog are built here. Everything runs on the main thread.

#include "engine/timers/TimerThread.h"
#include "engine/transport/AnsiCodec.h"
#include "engine/transport/Transport.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace davro {

class THidBackend;
class TSerialPortDirectory;
class THIDCom;

// A HID device was lost while open.
using TFunc_HidDisConnectEvent = std::function<void(int deviceId)>;
// An open COM port failed and was closed; its entry counts as absent again.
using TFunc_PortLostEvent = std::function<void(int deviceId)>;

// ---------------------------------------------------------------------------
// Framing

// Cuts received bytes into frames. Text mode: a frame is everything up to and
// including the terminator byte, cut before any decoding. Binary mode: a frame
// is the 14 bytes starting at a 0x68 byte. The buffer never holds more than
// Capacity() bytes: a text frame that outgrows it is dropped together with the
// input up to its terminator, and only new bytes are scanned; in binary mode
// only the tail that can still start a frame is kept.
class TReceiveFramer {
public:
    static constexpr qsizetype DefaultCapacity = 4096;
    static constexpr qsizetype BinaryFrameBytes = 14;
    static constexpr char BinaryFrameStart = 0x68;

    explicit TReceiveFramer(const QString &terminator, qsizetype capacity = DefaultCapacity);

    struct TFeedResult {
        QList<QByteArray> Frames; // oldest first
        bool Overflowed = false;  // a frame outgrew the buffer and was dropped
    };

    // A stream chunk of a serial port.
    TFeedResult Feed(QByteArrayView data);
    // One HID input report: the buffer plus the report up to and including
    // its first terminator is one frame; the rest of the report is dropped.
    TFeedResult FeedReport(QByteArrayView report);

    // Forgets everything (the port was opened or closed).
    void Reset();
    // Drops a partial frame before a command is sent. In text mode the input
    // up to and including the next terminator is the rest of that frame and is
    // dropped too.
    void DropPartialFrame();

    bool IsBinary() const { return m_binary; }
    qsizetype BufferedSize() const { return m_buffer.size(); }
    qsizetype Capacity() const { return m_capacity; }

private:
    TFeedResult feedText(QByteArrayView data);
    TFeedResult feedBinary(QByteArrayView data);
    // Appends a piece without terminator; false when it overflowed.
    bool appendPartial(QByteArrayView piece);
    // Completes the buffered frame with a piece ending in the terminator;
    // false when the frame is too long.
    bool completeFrame(QByteArrayView piece, QList<QByteArray> &frames);

    const bool m_binary;
    const char m_terminator;
    const qsizetype m_capacity;
    QByteArray m_buffer;
    bool m_skipToTerminator = false; // the rest of a dropped frame is still coming
};

// ---------------------------------------------------------------------------
// One configured serial or HID device

class TComPortInfo {
public:
    // Method of an entry.
    static constexpr int MethodComPort = 0;
    static constexpr int MethodHid = 3;

    // Takes the device id, port number, line settings and connection method
    // from the device and its product; neither is kept.
    TComPortInfo(const TDeviceInfo &deviceInfo, const TProductInfo &productInfo,
                 const QString &terminator, QString hidDevicePath,
                 std::shared_ptr<THidBackend> hidBackend);
    ~TComPortInfo();
    TComPortInfo(const TComPortInfo &) = delete;
    TComPortInfo &operator=(const TComPortInfo &) = delete;

    // COM-port side; true = failed. Opening (re)opens portPath with the
    // entry's line settings and empties the buffer.
    bool ComPortOpen(const QString &portPath);
    bool ComPortClose();
    // 1 = handed to the port, 0 = not open or the write failed.
    int SendData(const QString &data);
    // DTR as given, RTS on; kept for the next open when the port is closed.
    void SetDTR(bool DTRState);

    // HID side; HID_Open returns true when it failed.
    bool HID_Open();
    bool HID_Close();
    void HID_ReceiveData(const QByteArray &dataStr);
    void HID_DetectedDisConnect();

    int DeviceId() const { return m_deviceId; }
    int ComNumber() const { return m_comNumber; }
    int Method() const { return m_method; }
    const QString &Terminator() const { return m_terminator; }
    const QString &HidDevicePath() const { return m_hidDevicePath; }
    int ComPortState() const { return m_comPortState; }
    void SetComPortState(int state) { m_comPortState = state; }
    const TReceiveFramer &ReceiveDataBuffer() const { return m_receiveDataBuffer; }
    const QSerialPort &ComPortObj() const { return m_comPortObj; }
    const THIDCom *HIDCom() const { return m_hidCom.get(); }
    // True while frames are being handed upward: the entry must outlive the
    // port's or the HID connection's signal that is running.
    bool IsDelivering() const { return m_deliveryDepth > 0; }

    TFunc_ReceiveEvent ReceiveEvent;
    TFunc_HidDisConnectEvent HidDisconnectEvent;
    TFunc_PortLostEvent PortLostEvent;

private:
    void ComPortTriggerAvail();
    void onPortError(QSerialPort::SerialPortError error);
    void closeLostPort();
    void applyLineSettings();
    void applyModemLines();
    void deliver(const TReceiveFramer::TFeedResult &result);
    bool isConnected() const;

    TReceiveFramer m_receiveDataBuffer;
    TAnsiCodec m_codec;
    const int m_deviceId;
    const int m_comNumber; // 0 when none or out of the 16-bit range
    const TCommSettings m_line;
    const int m_method;
    const QString m_terminator;
    const std::shared_ptr<THidBackend> m_hidBackend;
    QString m_hidDevicePath;
    int m_comPortState = 0; // 0 absent from the machine, 1 present
    bool m_dtrState = true;
    bool m_modemLineFailureLogged = false;
    bool m_readFailureHandled = false; // per open: a read failure closes the port once
    bool m_writeFailureLogged = false; // per open
    int m_deliveryDepth = 0;
    std::unique_ptr<THIDCom> m_hidCom;
    QSerialPort m_comPortObj; // last, so that no signal reaches a half-destroyed entry
};

// ---------------------------------------------------------------------------
// The transport

// The notices of the TTransport base are this link's: NoticeConnect and
// NoticeDisconnect report configured ports that appear and vanish,
// ReceiveEvent every frame; NoticeState is never called. The link's result
// codes (opened = 2, closed = 1) are the interface's Booleans.
class TCommunicationSerial final : public TTransport, public TSerialLinkControl {
public:
    // Empty arguments take the program's own: the port table in the setting
    // folder, the timer thread and the hidapi backend. The presence monitor
    // starts at once.
    explicit TCommunicationSerial(std::shared_ptr<TSerialPortDirectory> portDirectory = {},
                                  TTickSourceFactory tickSourceFactory = {},
                                  std::shared_ptr<THidBackend> hidBackend = {});
    ~TCommunicationSerial() override;

    // The link ------------------------------------------------------------------

    // True when OpenComPort gives 2 (opened).
    bool OpenDevice(int deviceId) override;
    // True when CloseComPort gives 1 (closed, also when it was not open).
    bool CloseDevice(int deviceId) override;
    // The same as CloseComPortAll.
    void CloseDeviceAll() override;
    TSerialLinkControl *SerialLink() override { return this; }

    // The transport -------------------------------------------------------------

    void StartComPortMonitoring();
    void StopComPortMonitoring();

    // Closes every entry and builds them anew from the carriers, in order.
    // All entries start absent; the next monitor tick reports them.
    void UpdateComPortInfo(const std::vector<TAddPortSettings> &comPortInfoList) override;

    // 2 = opened; 0 = no entry, port absent, method neither 0 nor 3, or the
    // open failed.
    int OpenComPort(int deviceID);
    // 1 = closed (also when it was not open); 0 = no entry, port absent,
    // method neither 0 nor 3, or the close failed.
    int CloseComPort(int deviceID);
    // Closes the COM port of every present entry and ends HID connections.
    void CloseComPortAll();
    // 1 = handed to the port, or no entry; 0 = not open or the write failed.
    int SendData(int deviceID, const QString &data) override;
    // COM-port entries only: DTR as given, RTS on.
    void SetDTRComPort(int deviceID, bool DTRState) override;

    // The port names offered for a device: commType is the product's
    // connection method, connectMethod the COM selection method.
    QStringList GetEnableComPort(int connectMethod, int commType) const override;

    // The first entry with the device id; nullptr when none.
    const TComPortInfo *ComPortInfo(int deviceId) const;

private:
    TComPortInfo *findEntry(int deviceId) const;
    void MonitorComPorts();
    QStringList GetHidDevicePaths() const;

    const std::shared_ptr<TSerialPortDirectory> m_portDirectory;
    const TTickSourceFactory m_tickSourceFactory;
    const std::shared_ptr<THidBackend> m_hidBackend;
    void releaseRetiredEntries();

    std::vector<std::unique_ptr<TComPortInfo>> m_comPortInfoList;
    // Replaced entries that were handing a frame upward; freed once they return.
    std::vector<std::unique_ptr<TComPortInfo>> m_retiredEntries;
    unsigned m_listGeneration = 0; // changes with every rebuild of the list
    std::unique_ptr<TTickSource> m_comPortMonitor; // destroyed first
};

} // namespace davro
