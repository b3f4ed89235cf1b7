/*
 * Talks to instruments over serial ports and USB HID adapters and reports their presence, loss and
 * received frames through callbacks. UpdateComPortInfo builds one entry per configured device; a
 * periodic MonitorComPorts tick marks entries present, and OpenComPort refuses an entry until that
 * has happened. Received bytes run from the port or HID callback through the entry's framer to
 * deliver, which turns each frame into text for the owner. Receivers may rebuild the entry list
 * from inside a callback, so an entry that is still delivering is parked and freed later, and a
 * running monitor walk stops when the list generation changes.
 */
#include "engine/transport/CommunicationSerial.h"

#include "engine/transport/UnitHIDConnect.h"
#include "model/ProductTypes.h"
#include "platform/DataFolder.h"
#include "platform/DebugOutput.h"
#include "platform/SerialPortDirectory.h"

#include <QDir>
#include <QMetaObject>

#include <algorithm>
#include <limits>
#include <utility>

namespace davro {

namespace {

// The value request of the binary protocol, written whatever the command text.
constexpr char binaryValueRequest[] = {0x68, 0x04, 0x00, 0x04, 0x08};

// The result codes of OpenComPort and CloseComPort that mean success.
constexpr int kComPortOpened = 2;
constexpr int kComPortClosed = 1;

QString portLabel(int comNumber, int method)
{
    return method == TComPortInfo::MethodHid ? QStringLiteral("HID%1").arg(comNumber)
                                             : ComPortName(comNumber);
}

// The port number of a "COMn" name; 0 when what follows "COM" is no number.
int comNumberOfName(const QString &name)
{
    // "COM12" gives 12. A bare "COM" leaves an empty view, toInt fails and the result is 0, a
    // number MonitorComPorts never accepts as present.
    bool ok = false;
    const int number = QStringView(name).mid(3).toInt(&ok);
    return ok ? number : 0;
}

// Any value other than 5, 6 or 7, including an unset 0, selects 8 data bits.
QSerialPort::DataBits dataBitsOf(int databit)
{
    switch (databit) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
    }
}

QSerialPort::Parity parityOf(int parity)
{
    switch (parity) {
    case 1:
    case 2: return QSerialPort::EvenParity;
    case 3: return QSerialPort::MarkParity;
    case 4: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits stopBitsOf(int stop)
{
    return stop == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop;
}

// The whole range of serial methods shares one way of opening. Other values pass through
// unchanged; one that is neither MethodComPort nor MethodHid is skipped by the monitor and refused
// by OpenComPort.
int entryMethodOf(int productMethod)
{
    if (productMethod >= CommSerial && productMethod <= CommSerialLevelAdapter)
        return TComPortInfo::MethodComPort;
    return productMethod;
}

// The paths of the instrument HID adapters: the first identifier pair, or
// the second when the first finds nothing.
QStringList hidDevicePaths(const THIDCom &hid)
{
    int vendorId = 0;
    int productId = 0;
    THIDCom::GetUSBID(vendorId, productId);
    QStringList paths = hid.GetDeviceList(vendorId, productId);
    // The two lists are never merged. A position in the returned list is the adapter's number, so
    // devices of the second pair have no number while one of the first pair is found.
    if (paths.isEmpty()) {
        THIDCom::GetUSBIDB(vendorId, productId);
        paths = hid.GetDeviceList(vendorId, productId);
    }
    return paths;
}

} // namespace

// ---------------------------------------------------------------------------
// TReceiveFramer

TReceiveFramer::TReceiveFramer(const QString &terminator, qsizetype capacity)
    : m_binary(terminator == TerminatorBinary),
      m_terminator(terminator.isEmpty() || m_binary ? '\0' : terminator.at(0).toLatin1()),
      m_capacity(std::max(capacity, BinaryFrameBytes))
{
}

// Takes a piece of a byte stream with arbitrary boundaries; it may complete no frame, one or
// several.
TReceiveFramer::TFeedResult TReceiveFramer::Feed(QByteArrayView data)
{
    return m_binary ? feedBinary(data) : feedText(data);
}

// In text mode a report yields at most one frame: what follows the first terminator is discarded
// instead of starting the next frame, as Feed would do. With CR as terminator, "1.23", CR and two
// zero bytes give just "1.23" and CR.
TReceiveFramer::TFeedResult TReceiveFramer::FeedReport(QByteArrayView report)
{
    if (m_binary)
        return feedBinary(report);

    TFeedResult result;
    const qsizetype end = report.indexOf(m_terminator);
    // While skipping, the report that holds the terminator is dropped whole, and the next report
    // starts a new frame.
    if (m_skipToTerminator) {
        if (end >= 0)
            m_skipToTerminator = false;
        return result;
    }
    if (end < 0) {
        result.Overflowed = !appendPartial(report);
        return result;
    }
    result.Overflowed = !completeFrame(report.first(end + 1), result.Frames);
    return result;
}

// Also ends skipping, so the first bytes of a new connection count as the start of a frame.
void TReceiveFramer::Reset()
{
    m_buffer.clear();
    m_skipToTerminator = false;
}

// Discards a half-received frame together with the rest of it still to come. If "12." is buffered,
// a later "5" with its terminator is skipped and the next frame is delivered. With an empty buffer
// no skipping starts, since that would swallow a whole frame. Binary mode needs none because it
// looks for the start byte again.
void TReceiveFramer::DropPartialFrame()
{
    if (!m_binary && !m_buffer.isEmpty())
        m_skipToTerminator = true;
    m_buffer.clear();
}

// With CR as terminator, "A", CR, "B", CR, "C" gives two frames, each with its CR, and leaves "C"
// in the buffer for the next call.
TReceiveFramer::TFeedResult TReceiveFramer::feedText(QByteArrayView data)
{
    TFeedResult result;
    qsizetype pos = 0;
    if (m_skipToTerminator) {
        const qsizetype end = data.indexOf(m_terminator);
        if (end < 0)
            return result;
        m_skipToTerminator = false;
        pos = end + 1;
    }
    while (pos < data.size()) {
        const qsizetype end = data.indexOf(m_terminator, pos);
        if (end < 0) {
            if (!appendPartial(data.sliced(pos)))
                result.Overflowed = true;
            break;
        }
        // An oversized frame costs only itself: its terminator is already here, so the loop goes
        // on with the frame behind it.
        if (!completeFrame(data.sliced(pos, end + 1 - pos), result.Frames))
            result.Overflowed = true;
        pos = end + 1;
    }
    return result;
}

// Binary frames have a fixed length and no terminator, so they are found by their start byte.
// Overflowed stays false in this mode.
TReceiveFramer::TFeedResult TReceiveFramer::feedBinary(QByteArrayView data)
{
    TFeedResult result;
    m_buffer.append(data);
    // Starting at the end means that a buffer without a start byte is emptied. If a start byte
    // sits at index 3 with too few bytes behind it, keepFrom becomes 3: the three bytes before it
    // go and the rest waits for more data.
    qsizetype keepFrom = m_buffer.size();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = m_buffer.indexOf(BinaryFrameStart, pos);
        if (start < 0)
            break;
        if (m_buffer.size() - start < BinaryFrameBytes) {
            keepFrom = start;
            break;
        }
        result.Frames.append(m_buffer.sliced(start, BinaryFrameBytes));
        // The search resumes behind the whole frame, so a payload byte equal to the start byte
        // does not begin another one.
        pos = start + BinaryFrameBytes;
        keepFrom = pos;
    }
    m_buffer.remove(0, keepFrom);
    return result;
}

// Adds an unterminated piece. If the total would exceed the capacity, everything held is dropped
// and skipping begins, because the remaining bytes up to the terminator would otherwise look like
// a frame. A total exactly equal to the capacity still fits.
bool TReceiveFramer::appendPartial(QByteArrayView piece)
{
    if (m_buffer.size() + piece.size() > m_capacity) {
        m_buffer.clear();
        m_skipToTerminator = true;
        return false;
    }
    m_buffer.append(piece);
    return true;
}

// The piece ends with the terminator, so the buffer is emptied whether or not the frame fits, and
// no skipping is needed after an overflow.
bool TReceiveFramer::completeFrame(QByteArrayView piece, QList<QByteArray> &frames)
{
    const bool fits = m_buffer.size() + piece.size() <= m_capacity;
    if (fits) {
        m_buffer.append(piece);
        frames.append(m_buffer);
    }
    m_buffer.clear();
    return fits;
}

// ---------------------------------------------------------------------------
// TComPortInfo

TComPortInfo::TComPortInfo(const TDeviceInfo &deviceInfo, const TProductInfo &productInfo,
                           const QString &terminator, QString hidDevicePath,
                           std::shared_ptr<THidBackend> hidBackend)
    : m_receiveDataBuffer(terminator),
      m_deviceId(deviceInfo.DeviceId),
      m_comNumber([&deviceInfo] {
          const int number = deviceInfo.Measurement && deviceInfo.Measurement->Device
                                 ? deviceInfo.Measurement->Device->ComNumber
                                 : 0;
          // Numbers outside 1 to 65535, or a missing measurement or device, become 0, which stands
          // for no port.
          return number > 0 && number <= std::numeric_limits<quint16>::max() ? number : 0;
      }()),
      m_line(productInfo.ComSetting.Setting),
      m_method(entryMethodOf(productInfo.ComSetting.Method)),
      m_terminator(terminator),
      m_hidBackend(std::move(hidBackend)),
      m_hidDevicePath(std::move(hidDevicePath))
{
    // The port is the context object of both connections, so they end when it is destroyed with
    // this entry.
    QObject::connect(&m_comPortObj, &QSerialPort::readyRead, &m_comPortObj,
                     [this] { ComPortTriggerAvail(); });
    QObject::connect(&m_comPortObj, &QSerialPort::errorOccurred, &m_comPortObj,
                     [this](QSerialPort::SerialPortError error) { onPortError(error); });
}

TComPortInfo::~TComPortInfo() = default;

// Returns true on failure and false on success; OpenComPort translates this into its own codes. An
// open port is closed first, so calling this again reconnects.
bool TComPortInfo::ComPortOpen(const QString &portPath)
{
    if (m_comPortObj.isOpen())
        m_comPortObj.close();
    m_receiveDataBuffer.Reset();
    if (portPath.isEmpty()) {
        DebugOutput(QStringLiteral("%1: no such port").arg(ComPortName(m_comNumber)));
        return true;
    }

    m_comPortObj.setPortName(portPath);
    // QSerialPort accepts these settings while closed and applies them as it opens. The modem
    // lines can only be set on an open port, so they follow afterwards.
    applyLineSettings();
    if (!m_comPortObj.open(QIODevice::ReadWrite)) {
        DebugOutput(QStringLiteral("%1: open of %2 failed: %3")
                        .arg(ComPortName(m_comNumber), portPath, m_comPortObj.errorString()));
        m_comPortObj.clearError();
        return true;
    }
    // Both flags hold for one connection: after a reopen a new loss is handled again and a write
    // failure is logged again.
    m_readFailureHandled = false;
    m_writeFailureLogged = false;
    applyModemLines();
    return false;
}

// Always returns false, meaning success, also when the port was not open. The framer is reset so
// that half a frame from this connection is not joined to the next one.
bool TComPortInfo::ComPortClose()
{
    if (m_comPortObj.isOpen())
        m_comPortObj.close();
    m_comPortObj.clearError();
    m_receiveDataBuffer.Reset();
    return false;
}

// Returns 1 once the bytes are accepted for writing and 0 when the port is closed or refuses them.
// OpenComPort never opens this serial port for an HID entry, so such an entry gets 0.
int TComPortInfo::SendData(const QString &data)
{
    if (!m_comPortObj.isOpen())
        return 0;

    // The remainder of an earlier answer must not be taken for part of the answer to this command.
    m_receiveDataBuffer.DropPartialFrame();
    const QByteArray bytes = m_receiveDataBuffer.IsBinary()
                                 ? QByteArray(binaryValueRequest, sizeof binaryValueRequest)
                                 : m_codec.Encode(data);
    // QSerialPort only queues the bytes here; a failure during the actual transfer arrives later
    // in onPortError.
    if (m_comPortObj.write(bytes) != bytes.size()) {
        DebugOutput(QStringLiteral("%1: write failed: %2")
                        .arg(ComPortName(m_comNumber), m_comPortObj.errorString()));
        m_comPortObj.clearError();
        return 0;
    }
    return 1;
}

// The state is kept even while the port is closed and takes effect at the next open.
void TComPortInfo::SetDTR(bool DTRState)
{
    m_dtrState = DTRState;
    if (m_comPortObj.isOpen())
        applyModemLines();
}

void TComPortInfo::applyLineSettings()
{
    m_comPortObj.setBaudRate(m_line.Baudrate);
    m_comPortObj.setDataBits(dataBitsOf(m_line.Databit));
    m_comPortObj.setStopBits(stopBitsOf(m_line.Stop));
    m_comPortObj.setParity(parityOf(m_line.Parity));
    // applyModemLines drives RTS itself, which QSerialPort refuses under hardware flow control.
    m_comPortObj.setFlowControl(QSerialPort::NoFlowControl);
}

void TComPortInfo::applyModemLines()
{
    // Pseudo-terminals and some adapters have no modem lines; that is no
    // reason to refuse the port.
    const bool dtrSet = m_comPortObj.setDataTerminalReady(m_dtrState);
    // Both results are collected before testing, so RTS is raised even when DTR cannot be set.
    const bool rtsSet = m_comPortObj.setRequestToSend(true);
    if (dtrSet && rtsSet)
        return;
    // ComPortOpen does not clear this flag, so an adapter without modem lines is logged once per
    // entry and not at each open.
    if (!m_modemLineFailureLogged) {
        m_modemLineFailureLogged = true;
        DebugOutput(QStringLiteral("%1: DTR/RTS cannot be set: %2")
                        .arg(ComPortName(m_comNumber), m_comPortObj.errorString()));
    }
    m_comPortObj.clearError();
}

void TComPortInfo::ComPortTriggerAvail()
{
    const QByteArray data = m_comPortObj.readAll();
    if (!data.isEmpty())
        deliver(m_receiveDataBuffer.Feed(data));
}

// A read or resource error leads to closing the port, while a write error is only logged, once per
// connection, and leaves it open.
void TComPortInfo::onPortError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
        break;
    case QSerialPort::WriteError:
        if (!m_writeFailureLogged) {
            m_writeFailureLogged = true;
            DebugOutput(QStringLiteral("%1: write failed: %2")
                            .arg(ComPortName(m_comNumber), m_comPortObj.errorString()));
        }
        return;
    default:
        return; // reported by the call that caused it
    }

    // The device is gone or unreadable, and the port keeps signalling until it
    // is closed. Closing happens after the port's own handler has returned.
    if (!m_comPortObj.isOpen() || m_readFailureHandled)
        return;
    // Set before queueing, so that repeated error signals schedule just one close.
    m_readFailureHandled = true;
    DebugOutput(QStringLiteral("%1: port lost, closing it: %2")
                    .arg(ComPortName(m_comNumber), m_comPortObj.errorString()));
    // With the port as context object, Qt discards the queued call if the entry is destroyed
    // first, so the captured pointer is valid whenever it runs.
    QMetaObject::invokeMethod(&m_comPortObj, [this] { closeLostPort(); }, Qt::QueuedConnection);
}

// ComPortOpen clears m_readFailureHandled, so a call queued for an earlier connection finds it
// false and leaves the new connection alone.
void TComPortInfo::closeLostPort()
{
    // Closed or reopened by its owner in the meantime: nothing was lost.
    if (!m_readFailureHandled || !m_comPortObj.isOpen())
        return;
    ComPortClose();
    // The loss is reported like a vanished port, so that the device is
    // reported present again, and can be opened again, as soon as the
    // monitor finds its node; a node replaced within one monitor period is
    // never seen missing. A port the monitor has already missed was reported.
    if (m_comPortState != 1)
        return;
    // Lowered before the event goes out: an open attempted from within the receiver is refused
    // until the monitor has seen the port again.
    m_comPortState = 0;
    // A receiver may rebuild the entries; this one then lives until the
    // call has returned.
    ++m_deliveryDepth;
    // The copy keeps the callable alive even if the receiver replaces PortLostEvent during the
    // call.
    if (const TFunc_PortLostEvent portLostEvent = PortLostEvent)
        portLostEvent(m_deviceId);
    --m_deliveryDepth;
}

// Hands the frames to the receiver in the order they arrived. The depth is a counter and not a
// flag because a receiver that runs its own event loop can bring in more data and re-enter; the
// entry has to stay marked until the outermost call returns.
void TComPortInfo::deliver(const TReceiveFramer::TFeedResult &result)
{
    if (result.Overflowed)
        DebugOutput(QStringLiteral("%1: frame longer than %2 bytes dropped")
                        .arg(portLabel(m_comNumber, m_method), QString::number(m_receiveDataBuffer.Capacity())));

    // A receiver may close or replace this entry; then the rest is dropped.
    ++m_deliveryDepth;
    for (const QByteArray &frame : result.Frames) {
        // Binary frames travel as upper-case hexadecimal text, two digits per byte: 0x68 0x04
        // becomes "6804".
        const QString text = m_receiveDataBuffer.IsBinary()
                                 ? QString::fromLatin1(frame.toHex().toUpper())
                                 : m_codec.Decode(frame);
        if (ReceiveEvent)
            ReceiveEvent(m_deviceId, text);
        if (!isConnected())
            break;
    }
    // A retired entry is not freed here but by a later releaseRetiredEntries, so this member still
    // exists after the receiver has rebuilt the list.
    --m_deliveryDepth;
}

// For HID the mere existence of m_hidCom counts as connected, which is why each failure path of
// HID_Open ends in HID_Close.
bool TComPortInfo::isConnected() const
{
    return m_method == MethodHid ? m_hidCom != nullptr : m_comPortObj.isOpen();
}

// Returns true on failure, like ComPortOpen.
bool TComPortInfo::HID_Open()
{
    if (!m_hidCom)
        m_hidCom = std::make_unique<THIDCom>(
            [this](const QByteArray &report) { HID_ReceiveData(report); },
            [this] { HID_DetectedDisConnect(); }, m_hidBackend);

    // The path is empty when the adapter was not found while the entries were built, so it is
    // looked up again now. Number 2 takes paths.at(1), and a path found here is kept for later
    // opens.
    if (m_hidDevicePath.isEmpty()) {
        const QStringList paths = hidDevicePaths(*m_hidCom);
        if (m_comNumber >= 1 && m_comNumber <= paths.size())
            m_hidDevicePath = paths.at(m_comNumber - 1);
    }
    if (m_hidDevicePath.isEmpty()) {
        DebugOutput(QStringLiteral("%1: no such HID device").arg(portLabel(m_comNumber, m_method)));
        HID_Close();
        return true;
    }

    int vendorId = 0;
    int productId = 0;
    THIDCom::GetUSBID(vendorId, productId);
    // The stored path does not tell which identifier pair it belongs to, so both are tried, in the
    // same order as in hidDevicePaths.
    bool opened = m_hidCom->FindTheHID(vendorId, productId, m_hidDevicePath);
    if (!opened) {
        THIDCom::GetUSBIDB(vendorId, productId);
        opened = m_hidCom->FindTheHID(vendorId, productId, m_hidDevicePath);
    }
    if (!opened) {
        DebugOutput(QStringLiteral("%1: open of %2 failed")
                        .arg(portLabel(m_comNumber, m_method), m_hidDevicePath));
        HID_Close();
        return true;
    }
    m_receiveDataBuffer.Reset();
    return false;
}

bool TComPortInfo::HID_Close()
{
    // Also safe inside one of the connection's own callbacks.
    m_hidCom.reset();
    m_receiveDataBuffer.Reset();
    return false;
}

void TComPortInfo::HID_ReceiveData(const QByteArray &dataStr)
{
    // A report that still arrives after HID_Close is dropped.
    if (!m_hidCom)
        return;
    deliver(m_receiveDataBuffer.FeedReport(dataStr));
}

void TComPortInfo::HID_DetectedDisConnect()
{
    if (!m_hidCom)
        return;
    DebugOutput(QStringLiteral("%1: HID device lost").arg(portLabel(m_comNumber, m_method)));
    HID_Close();
    // The event and the id are copied because the receiver may rebuild the list and destroy this
    // entry; no member is touched after the call.
    const TFunc_HidDisConnectEvent hidDisconnectEvent = HidDisconnectEvent;
    const int deviceId = m_deviceId;
    if (hidDisconnectEvent)
        hidDisconnectEvent(deviceId);
}

// ---------------------------------------------------------------------------
// TCommunicationSerial

TCommunicationSerial::TCommunicationSerial(std::shared_ptr<TSerialPortDirectory> portDirectory,
                                           TTickSourceFactory tickSourceFactory,
                                           std::shared_ptr<THidBackend> hidBackend)
    : m_portDirectory(portDirectory
                          ? std::move(portDirectory)
                          : std::shared_ptr<TSerialPortDirectory>(MakeSerialPortDirectory(
                                QDir(SettingFolder()).filePath(QStringLiteral("PortTable.json"))))),
      m_tickSourceFactory(tickSourceFactory ? std::move(tickSourceFactory)
                                            : TTickSourceFactory(&MakeTimerThread)),
      m_hidBackend(std::move(hidBackend))
{
    // The list is still empty at this point, so ticks report nothing until UpdateComPortInfo has
    // added entries.
    StartComPortMonitoring();
}

TCommunicationSerial::~TCommunicationSerial()
{
    // The monitor stops first, since its tick walks the entries and calls the notices cleared
    // below.
    StopComPortMonitoring();
    // Nothing reaches the owner while the entries wind down.
    NoticeConnect = nullptr;
    NoticeDisconnect = nullptr;
    ReceiveEvent = nullptr;
}

// False covers an unknown device, one not marked present and a port that failed to open.
bool TCommunicationSerial::OpenDevice(int deviceId)
{
    return OpenComPort(deviceId) == kComPortOpened;
}

bool TCommunicationSerial::CloseDevice(int deviceId)
{
    return CloseComPort(deviceId) == kComPortClosed;
}

void TCommunicationSerial::CloseDeviceAll()
{
    CloseComPortAll();
}

void TCommunicationSerial::StartComPortMonitoring()
{
    if (m_comPortMonitor)
        return;
    m_comPortMonitor = m_tickSourceFactory(TCommunicationThread, [this](int) { MonitorComPorts(); });
    // If the factory returns null there is no monitoring, and then nothing sets an entry's state
    // to 1, which OpenComPort requires.
    if (m_comPortMonitor)
        m_comPortMonitor->start();
}

void TCommunicationSerial::StopComPortMonitoring()
{
    if (!m_comPortMonitor)
        return;
    m_comPortMonitor->stop();
    m_comPortMonitor.reset();
}

// Replaces the whole list: every old connection is closed, and pointers obtained from ComPortInfo
// must not be used afterwards. New entries have to be noticed by the monitor before they can be
// opened.
void TCommunicationSerial::UpdateComPortInfo(const std::vector<TAddPortSettings> &comPortInfoList)
{
    releaseRetiredEntries();
    for (auto &entry : m_comPortInfoList) {
        if (entry->Method() == TComPortInfo::MethodHid)
            entry->HID_Close();
        else
            entry->ComPortClose();
        // This entry has a deliver or closeLostPort call on the stack, so destroying it now would
        // pull the object from under that call.
        if (entry->IsDelivering())
            m_retiredEntries.push_back(std::move(entry));
    }
    m_comPortInfoList.clear();
    // Tells a MonitorComPorts walk that may be running further up the stack to stop before it
    // touches the new list.
    ++m_listGeneration;

    const bool anyHid = std::any_of(comPortInfoList.begin(), comPortInfoList.end(),
                                    [](const TAddPortSettings &settings) {
                                        return settings.ProductInfo
                                               && settings.ProductInfo->ComSetting.Method == CommUsbHid;
                                    });
    // Enumerated once for the whole list, and only when some product uses HID, so that all entries
    // are numbered against the same snapshot.
    const QStringList hidPaths = anyHid ? GetHidDevicePaths() : QStringList();

    for (const TAddPortSettings &settings : comPortInfoList) {
        if (!settings.DeviceInfo || !settings.ProductInfo) {
            DebugOutput(QStringLiteral("Port entry without device or product skipped"));
            continue;
        }
        QString hidPath;
        if (settings.ProductInfo->ComSetting.Method == CommUsbHid) {
            const auto &device = settings.DeviceInfo->Measurement;
            const int number = device && device->Device ? device->Device->ComNumber : 0;
            // Number 1 is the first path. A number beyond the list leaves the path empty, and
            // HID_Open looks for it again.
            if (number >= 1 && number <= hidPaths.size())
                hidPath = hidPaths.at(number - 1);
        }
        auto entry = std::make_unique<TComPortInfo>(*settings.DeviceInfo, *settings.ProductInfo,
                                                    settings.Terminator, hidPath, m_hidBackend);
        // The owner's callback is read at call time, so it may be set or changed after the entries
        // were built; the local copy survives a change during the call.
        entry->ReceiveEvent = [this](int deviceId, const QString &text) {
            if (const TFunc_ReceiveEvent receiveEvent = ReceiveEvent)
                receiveEvent(deviceId, text);
        };
        entry->PortLostEvent = [this](int deviceId) {
            if (const TFunc_NoticeDisconnect noticeDisconnect = NoticeDisconnect)
                noticeDisconnect(deviceId);
        };
        // The connect notice follows at once because the monitor always counts HID entries as
        // present: their state stays 1, so no later tick would announce them again.
        entry->HidDisconnectEvent = [this](int deviceId) {
            if (const TFunc_NoticeDisconnect noticeDisconnect = NoticeDisconnect)
                noticeDisconnect(deviceId);
            if (const TFunc_NoticeConnect noticeConnect = NoticeConnect)
                noticeConnect(deviceId);
        };
        m_comPortInfoList.push_back(std::move(entry));
    }
}

// Returns 2 when opened and 0 otherwise. The entry's open methods return true on failure, hence
// the inverted look of the conditionals.
int TCommunicationSerial::OpenComPort(int deviceID)
{
    TComPortInfo *const entry = findEntry(deviceID);
    if (!entry || entry->ComPortState() != 1)
        return 0;
    switch (entry->Method()) {
    case TComPortInfo::MethodComPort:
        return entry->ComPortOpen(m_portDirectory->PathOf(entry->ComNumber())) ? 0 : 2;
    case TComPortInfo::MethodHid:
        return entry->HID_Open() ? 0 : 2;
    default:
        return 0;
    }
}

// Returns 1 also for a present device that was not open, and 0 for an unknown or absent one.
int TCommunicationSerial::CloseComPort(int deviceID)
{
    TComPortInfo *const entry = findEntry(deviceID);
    if (!entry || entry->ComPortState() != 1)
        return 0;
    switch (entry->Method()) {
    case TComPortInfo::MethodComPort:
        return entry->ComPortClose() ? 0 : 1;
    case TComPortInfo::MethodHid:
        return entry->HID_Close() ? 0 : 1;
    default:
        return 0;
    }
}

void TCommunicationSerial::CloseComPortAll()
{
    for (const auto &entry : m_comPortInfoList) {
        if (entry->Method() == TComPortInfo::MethodHid)
            entry->HID_Close();
        else if (entry->ComPortState() == 1)
            entry->ComPortClose();
    }
}

// An unknown device yields 1, the same as an accepted write; 0 is left for a listed device whose
// entry could not write.
int TCommunicationSerial::SendData(int deviceID, const QString &data)
{
    TComPortInfo *const entry = findEntry(deviceID);
    return entry ? entry->SendData(data) : 1;
}

void TCommunicationSerial::SetDTRComPort(int deviceID, bool DTRState)
{
    TComPortInfo *const entry = findEntry(deviceID);
    if (entry && entry->Method() == TComPortInfo::MethodComPort)
        entry->SetDTR(DTRState);
}

// Automatic selection narrows the choice to Bluetooth adapter ports for the level adapter and to
// USB serial bridges for other serial types; any other selection lists all present ports. HID
// ignores the selection.
QStringList TCommunicationSerial::GetEnableComPort(int connectMethod, int commType) const
{
    const auto comNames = [this](bool bridgesOnly) {
        QStringList names;
        for (const TSerialPortEntry &port : m_portDirectory->PresentPorts()) {
            if (!bridgesOnly || port.UsbSerialBridge)
                names.append(ComPortName(port.ComNumber));
        }
        return names;
    };

    if (commType == CommSerialLevelAdapter)
        return connectMethod == ComSelectAutomatic ? m_portDirectory->BluetoothAdapterPorts()
                                                   : comNames(false);
    if (commType == CommUsbHid) {
        QStringList names;
        const qsizetype count = GetHidDevicePaths().size();
        // Names count from 1 to match the lookup by number: with two adapters, "HID2" leads to the
        // second path.
        for (qsizetype n = 1; n <= count; ++n)
            names.append(QStringLiteral("HID%1").arg(n));
        return names;
    }
    return comNames(connectMethod == ComSelectAutomatic);
}

const TComPortInfo *TCommunicationSerial::ComPortInfo(int deviceId) const
{
    return findEntry(deviceId);
}

// If two entries share an id, the first one is found. The pointer is valid until the next
// UpdateComPortInfo.
TComPortInfo *TCommunicationSerial::findEntry(int deviceId) const
{
    const auto found = std::find_if(m_comPortInfoList.begin(), m_comPortInfoList.end(),
                                    [deviceId](const auto &entry) { return entry->DeviceId() == deviceId; });
    return found == m_comPortInfoList.end() ? nullptr : found->get();
}

// Called at the start of each list update and each monitor tick; entries still inside a callback
// wait for a later round.
void TCommunicationSerial::releaseRetiredEntries()
{
    std::erase_if(m_retiredEntries, [](const auto &entry) { return !entry->IsDelivering(); });
}

void TCommunicationSerial::MonitorComPorts()
{
    releaseRetiredEntries();
    QList<int> present;
    // Manual selection lists every present port, so entries on ports that are not USB bridges can
    // be noticed too.
    for (const QString &name : GetEnableComPort(ComSelectManual, CommSerial))
        present.append(comNumberOfName(name));

    // A notice receiver may rebuild the list; the walk ends with the old list.
    const unsigned generation = m_listGeneration;
    for (std::size_t i = 0; i < m_comPortInfoList.size() && generation == m_listGeneration; ++i) {
        TComPortInfo &entry = *m_comPortInfoList[i];
        const int deviceId = entry.DeviceId();
        bool isPresent = false;
        // HID adapters are not polled: the entry is announced once, and a loss arrives through
        // HidDisconnectEvent.
        if (entry.Method() == TComPortInfo::MethodHid)
            isPresent = true;
        else if (entry.Method() == TComPortInfo::MethodComPort)
            isPresent = entry.ComNumber() != 0 && present.contains(entry.ComNumber());
        else
            continue;

        // Only changes are reported. An appearance that occurs while NoticeConnect is empty still
        // sets the state and is not repeated later.
        if (isPresent && entry.ComPortState() == 0) {
            // Set before the notice, so that the receiver can open the device from within it.
            entry.SetComPortState(1);
            if (const TFunc_NoticeConnect noticeConnect = NoticeConnect)
                noticeConnect(deviceId);
        } else if (!isPresent && entry.ComPortState() == 1) {
            entry.SetComPortState(0);
            if (const TFunc_NoticeDisconnect noticeDisconnect = NoticeDisconnect)
                noticeDisconnect(deviceId);
        }
    }
}

QStringList TCommunicationSerial::GetHidDevicePaths() const
{
    const THIDCom enumeration(m_hidBackend);
    return hidDevicePaths(enumeration);
}

} // namespace davro
