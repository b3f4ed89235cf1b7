/*
 * Runs the exchange with the instruments over the serial, ANT and Bluetooth LE links and passes
 * the results to the application through callbacks. A text command goes through SendCommand, which
 * sends it or queues it in send_command behind the one the device still has to answer; ReceiveData
 * gives each frame to the answer handlers, removes the answered entry and sends the next. The
 * response tick expires commands and ends DTR pulses, so it must be started with
 * StartCommandResTimer. Callbacks may call back in and change the lists, hence entries are found
 * again by EntryNo afterwards.
 */
#include "engine/CommandClass.h"

#include "engine/AnswerHandlers.h"
#include "model/AppCommon.h"
#include "model/CallIfSet.h"
#include "model/Command.h"
#include "model/FloatSetting.h"
#include "model/ProductTypes.h"
#include "platform/DebugOutput.h"

#include <QChar>

#include <algorithm>
#include <utility>

namespace davro {

namespace {

constexpr int kSendStateQueued = 0;
constexpr int kSendStateAwaiting = 1;

// Counted from the moment the entry joins the list, so time spent queued behind another command is
// included.
constexpr int kResponseTimeoutMs = 5000;
constexpr int kDtrPulseMs = 200;

// Pulse entries are told from text commands by this string alone. A product whose values are
// requested by the DTR line must name its value request exactly so, or the pulse would age as a
// text command and its line would not be raised after the pulse time.
const QString kDtrCommandString = QStringLiteral("DTR");
const QString kCarriageReturn = QStringLiteral("\r");
const QString kBleSemicolonTerminator = QStringLiteral(";\r\n");

std::unique_ptr<TTransport> OrInactive(std::unique_ptr<TTransport> transport)
{
    // A missing link becomes an inactive one, so the three link members are never null and are
    // used without a test.
    return transport ? std::move(transport) : std::make_unique<TInactiveTransport>();
}

bool IsDtrEntry(const TSendCommand &entry)
{
    return entry.CommandString == kDtrCommandString;
}

int MethodOf(const ProductInfoPtr &product)
{
    return product ? product->ComSetting.Method : CommSerial;
}

const TCommandData *FindCommand(const ProductInfoPtr &product, int commandType)
{
    return product ? product->ComList.FindCommand(commandType) : nullptr;
}

// A parameter is never allowed to carry a line break: it would end the
// command early and send the rest as a command of its own.
bool AcceptsParam(const TCommandData &command, const QString &param)
{
    if (param.contains(u'\r') || param.contains(u'\n'))
        return false;
    return command.AcceptsParam(param);
}

QString ComposeText(const TCommandData &command, const QString &param, const QString &terminator)
{
    // A command whose name is itself a carriage return already ends its line; with a terminator
    // added, a second, empty line would go out.
    if (command.Name == kCarriageReturn)
        return command.Name + param;
    return command.Name + param + terminator;
}

// A number text with its sign: a leading "+" unless it already has one.
QString Signed(const QString &number)
{
    // "1.5" becomes "+1.5" and "-2" stays as it is; an empty text becomes a lone "+", which is
    // left to the command's own parameter test.
    if (number.startsWith(u'+') || number.startsWith(u'-'))
        return number;
    return u'+' + number;
}

// A receiver number in two digits at least.
QString TwoDigits(int number)
{
    QString text = QString::number(number);
    if (text.size() == 1)
        text.prepend(u'0');
    return text;
}

} // namespace

TCommand::TCommand(std::unique_ptr<TTransport> communicationSerial,
                   std::unique_ptr<TTransport> communicationANT,
                   std::unique_ptr<TTransport> communicationBLE,
                   TTickSourceFactory tickSourceFactory, QLocale userLocale)
    : CommunicationSerial(OrInactive(std::move(communicationSerial))),
      CommunicationANT(OrInactive(std::move(communicationANT))),
      CommunicationBLE(OrInactive(std::move(communicationBLE))),
      m_tickSourceFactory(tickSourceFactory ? std::move(tickSourceFactory)
                                            : TTickSourceFactory(&MakeTimerThread)),
      m_userLocale(std::move(userLocale))
{
    // The handlers hold a plain pointer to this object, so it must stay at its address for as long
    // as the links can call; the destructor takes them out again.
    InstallHandlers(*CommunicationSerial);
    InstallHandlers(*CommunicationANT);
    InstallHandlers(*CommunicationBLE);
    if (TBLELinkControl *ble = CommunicationBLE->BLELink())
        ble->BLEDevName = [this](const QString &name) { CallIfSet(NoticeBLEDeviceName, name); };
}

TCommand::~TCommand()
{
    // The tick callback uses the lists and the links, so its source is released before anything
    // else is taken apart.
    res_timer.reset();
    // The links outlive nothing of this object: they are told first.
    for (TTransport *transport :
         {CommunicationSerial.get(), CommunicationANT.get(), CommunicationBLE.get()}) {
        transport->NoticeConnect = nullptr;
        transport->NoticeDisconnect = nullptr;
        transport->NoticeState = nullptr;
        transport->ReceiveEvent = nullptr;
    }
    if (TBLELinkControl *ble = CommunicationBLE->BLELink())
        ble->BLEDevName = nullptr;
}

void TCommand::InstallHandlers(TTransport &transport)
{
    transport.NoticeConnect = [this](int deviceId) { Connect(deviceId); };
    transport.NoticeDisconnect = [this](int deviceId) { Disconnect(deviceId); };
    transport.NoticeState = [this](int deviceId, int state) {
        NoticeConnectState(deviceId, state);
    };
    transport.ReceiveEvent = [this](int deviceId, const QString &text) {
        ReceiveData(deviceId, text);
    };
}

// ---------------------------------------------------------------------------
// The response tick

void TCommand::StartCommandResTimer()
{
    if (res_timer)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// CommandResTimer Start. //////"));
    res_timer = m_tickSourceFactory(TCommandClassThread,
                                    [this](int periodMs) { OnResTimer(periodMs); });
    if (res_timer)
        res_timer->start();
}

void TCommand::StopCommandResTimer()
{
    if (!res_timer)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// CommandResTimer Stop. //////"));
    // Pending entries stay as they are: until the tick runs again no command times out and a
    // lowered DTR line is not raised by it.
    res_timer->stop();
    res_timer.reset();
}

void TCommand::OnResTimer(int periodMs)
{
    // Pulses queued when the previous tick raised the line begin after this
    // tick's ageing, so that they run their full time.
    const std::vector<int> duePulses = std::exchange(m_queuedPulses, {});
    // Entry numbers instead of iterators, because the callbacks run by ExpireEntries may change
    // the list.
    std::vector<std::uint64_t> expired;
    AgeEntries(periodMs, expired);
    AgeDetachedPulses(periodMs);
    ExpireEntries(expired);
    // The member list was emptied above for two reasons: AgeDetachedPulses may have filled it anew
    // for the next tick, and RequestDTRPulse starts nothing for a device that is still listed
    // there.
    StartQueuedPulses(duePulses);
}

void TCommand::AgeEntries(int periodMs, std::vector<std::uint64_t> &expired)
{
    std::vector<int> endedPulses;
    for (auto entry = send_command.begin(); entry != send_command.end();) {
        if (IsDtrEntry(*entry)) {
            // A pulse entry has no response time-out. With a tick of 50 ms it ends on the fourth
            // tick, at 200 ms; a reading that comes later no longer has this entry to answer.
            entry->DTRTimeCount += periodMs;
            if (entry->DTRTimeCount >= kDtrPulseMs) {
                endedPulses.push_back(entry->DeviceId);
                // Erased directly: RemoveEntry would make a detached pulse of it and keep the
                // device's line marked as busy although it is raised just below.
                entry = send_command.erase(entry);
                continue;
            }
        } else {
            entry->ResTimeoutCount += periodMs;
            // Only noted here; ExpireEntries removes the entry, after the callbacks that might
            // change this list.
            if (entry->ResTimeoutCount >= kResponseTimeoutMs)
                expired.push_back(entry->EntryNo);
        }
        ++entry;
    }
    for (const int deviceId : endedPulses)
        EndPulse(deviceId);
}

void TCommand::AgeDetachedPulses(int periodMs)
{
    std::vector<int> ended;
    for (auto pulse = m_detachedPulses.begin(); pulse != m_detachedPulses.end();) {
        pulse->DTRTimeCount += periodMs;
        if (pulse->DTRTimeCount >= kDtrPulseMs) {
            ended.push_back(pulse->DeviceId);
            // The waiting request starts a tick later, so the line stays high between two pulses
            // and the second can be told from the first.
            if (pulse->RequestQueued)
                m_queuedPulses.push_back(pulse->DeviceId);
            pulse = m_detachedPulses.erase(pulse);
        } else {
            ++pulse;
        }
    }
    for (const int deviceId : ended)
        EndPulse(deviceId);
}

void TCommand::StartQueuedPulses(const std::vector<int> &deviceIds)
{
    // A device closed since is refused like any other request.
    for (const int deviceId : deviceIds)
        RequestTMeasuredValue(deviceId);
}

void TCommand::ExpireEntries(const std::vector<std::uint64_t> &expired)
{
    // The callbacks below may change the lists, so every entry is looked up
    // again. The next queued command of a device goes out once all of its
    // expired entries are gone, so that nothing is sent only to expire at once.
    std::vector<int> devicesToResume;
    for (const std::uint64_t entryNo : expired) {
        auto entry = FindEntry(entryNo);
        if (entry == send_command.end())
            continue;
        const int deviceId = entry->DeviceId;
        // Read before the calls below, which may invalidate the iterator. Only an entry that was
        // awaiting holds up the queue, so a queued one that expires gives no cause to send the
        // next.
        const bool wasAwaiting = entry->SendState == kSendStateAwaiting;
        // Asked while the expired entry is still listed: if that entry is itself an answer-back,
        // SendCommand finds it pending and sends nothing, so a silent device is not asked again
        // and again.
        RequestAnswerBack(deviceId);
        ReportConnectState(deviceId, ConnectError);
        entry = FindEntry(entryNo);
        if (entry != send_command.end())
            RemoveEntry(entry);
        if (wasAwaiting && std::ranges::find(devicesToResume, deviceId) == devicesToResume.end())
            devicesToResume.push_back(deviceId);
    }
    for (const int deviceId : devicesToResume)
        SendNextQueued(deviceId);
}

// ---------------------------------------------------------------------------
// Settings

void TCommand::UpdateSettingInfo(const TAppSettings &AppSetting)
{
    std::vector<TAddPortSettings> serialList;
    std::vector<TAddPortSettings> antList;
    std::vector<TBLEDeviceInfo> bleList;
    for (const TDeviceInfoPtr &listed : AppSetting.Devices()) {
        const TDeviceInfoPtr deviceInfo = DeviceOf(listed->DeviceId);
        const ProductInfoPtr productInfo = ProductOf(listed->DeviceId);
        if (!deviceInfo || !productInfo)
            continue;
        switch (productInfo->ComSetting.Method) {
        case CommAnt:
            antList.push_back({deviceInfo, productInfo, TerminatorCR});
            break;
        case CommBle:
            bleList.push_back({deviceInfo, productInfo});
            break;
        default:
            serialList.push_back(
                {deviceInfo, productInfo, ReceiveTerminatorOf(productInfo->ProductType)});
            break;
        }
    }

    // The links close and rebuild their entries: nothing pending can be
    // answered any more, and no queued pulse is wanted.
    for (auto entry = send_command.begin(); entry != send_command.end();)
        entry = RemoveEntry(entry);
    // A pulse that was still running has just become a detached one through RemoveEntry. The
    // pulses are kept, so that the tick still raises their lines after the update; only the
    // requests waiting behind them are dropped.
    for (TDtrPulse &pulse : m_detachedPulses)
        pulse.RequestQueued = false;
    m_queuedPulses.clear();

    if (TSerialLinkControl *serial = CommunicationSerial->SerialLink())
        serial->UpdateComPortInfo(serialList);
    if (TAntLinkControl *ant = CommunicationANT->AntLink())
        ant->UpdateDeviceInfo(antList);
    if (TBLELinkControl *ble = CommunicationBLE->BLELink())
        ble->UpdateDeviceInfo(bleList);
}

// ---------------------------------------------------------------------------
// Link notices

void TCommand::Connect(int deviceID)
{
    // A device that is already listed falls back to ConnectPresent, even from open; commands are
    // refused until ConnectOpen is stored again.
    if (TCmdDeviceConnectInfo *info = FindConnectInfo(deviceID))
        info->ConnectState = ConnectPresent;
    else
        connect_device_list.push_back({deviceID, ConnectPresent, 0});
    ReportConnectState(deviceID, ConnectPresent);
}

void TCommand::Disconnect(int deviceID)
{
    if (const TCmdDeviceConnectInfo *info = FindConnectInfo(deviceID)) {
        // Copied before the callback, and the entry is erased only afterwards, so the application
        // is told of the lost port while the device is still listed.
        const int state = info->ConnectState;
        if (state == ConnectOpen || state == ConnectError)
            CallIfSet(NoticeIregalDisConnectPort, deviceID);
        std::erase_if(connect_device_list, [deviceID](const TCmdDeviceConnectInfo &entry) {
            return entry.DeviceId == deviceID;
        });
        ReportConnectState(deviceID, ConnectAbsent);
    }
    RemovePendingCommands(deviceID);
}

void TCommand::NoticeConnectState(int deviceID, int state)
{
    if (!FindConnectInfo(deviceID))
        return;
    // Unlike the states that answers lead to, a state from the link is stored, so a ConnectError
    // from here makes SendCommand refuse until ConnectOpen is stored again.
    StoreConnectState(deviceID, state);
    ReportConnectState(deviceID, state);
}

void TCommand::ReceiveData(int deviceID, const QString &data)
{
    const ProductInfoPtr product = ProductOf(deviceID);
    if (!product)
        return;
    const TFrameContext context = FrameContextOf(deviceID, *product);

    // May be a pulse entry as well as a text command; when both wait, the older entry takes the
    // frame.
    const auto awaiting = FirstAwaiting(deviceID);
    if (awaiting == send_command.end()) {
        const TParseResult parsed = ParseFrame(data, context);
        ApplyReports(deviceID, parsed.Reports);
        if (parsed.Reading)
            DeliverReading(deviceID, *parsed.Reading);
        return;
    }

    // Kept by value, because the callbacks below may remove the entry and make the iterator
    // invalid.
    const std::uint64_t entryNo = awaiting->EntryNo;
    TAwaitedCommand command;
    command.CommandType = awaiting->CommandType;
    if (const TCommandData *awaitedCommand = FindCommand(product, awaiting->CommandType))
        command.Response = awaitedCommand->Response;

    const TAnswerResult answer = DispatchAnswer(data, command, context);
    ApplyReports(deviceID, answer.Reports);
    if (answer.Reading)
        DeliverReading(deviceID, *answer.Reading);
    if (answer.ConnectState)
        ReportConnectState(deviceID, *answer.ConnectState);
    // The entry keeps its place and its running time-out, so a reading that slips in neither
    // answers the command nor extends its time.
    if (!answer.Consumed)
        return;

    const auto entry = FindEntry(entryNo);
    if (entry != send_command.end())
        RemoveEntry(entry);
    SendNextQueued(deviceID);
}

void TCommand::ApplyReports(int deviceID, const TFrameReports &reports)
{
    for (const TFrameReport &report : reports) {
        switch (report.Kind) {
        case TFrameReportKind::Battery:
            CallIfSet(RequestSetBatteryState, deviceID, report.Code);
            break;
        case TFrameReportKind::Mode:
            CallIfSet(RequestSetModeType, deviceID, report.Code);
            break;
        case TFrameReportKind::Resolution:
            CallIfSet(RequestSetResolutionType, deviceID, report.Code);
            break;
        case TFrameReportKind::Hold:
            CallIfSet(RequestSetHoldType, deviceID, report.Code);
            break;
        case TFrameReportKind::Reference:
            CallIfSet(RequestSetReferenceType, deviceID, report.Code);
            break;
        case TFrameReportKind::Cha:
            CallIfSet(RequestSetChaType, deviceID, report.Code);
            break;
        case TFrameReportKind::Mul:
            CallIfSet(RequestSetMulType, deviceID, report.Text);
            break;
        case TFrameReportKind::Tolerance:
            CallIfSet(RequestSetToleranceInfo, deviceID, report.Text, report.Text2);
            break;
        case TFrameReportKind::Preset:
            CallIfSet(RequestSetPreset, deviceID, report.Text);
            break;
        }
    }
}

void TCommand::DeliverReading(int deviceID, const TCmdMeasurementInfo &reading)
{
    CallIfSet(RequestSetMeasuredValue, deviceID, reading);
    // Only reported: the engine's own state stays open, so that the device
    // keeps taking commands after an error frame.
    ReportConnectState(deviceID, reading.ErrorType != 0 ? ConnectError : ConnectOpen);
}

TFrameContext TCommand::FrameContextOf(int deviceID, const TProductInfo &product) const
{
    TFrameContext context;
    context.ProductType = product.ProductType;
    const TDeviceInfoPtr device = DeviceOf(deviceID);
    if (device && device->Measurement && device->Measurement->Device) {
        context.GroupId = device->Measurement->Device->GroupId;
        context.ChannelId = device->Measurement->Device->ChannelId;
    }
    return context;
}

// ---------------------------------------------------------------------------
// Ports

int TCommand::RequestOpenPort(int deviceID)
{
    const ProductInfoPtr product = ProductOf(deviceID);
    const int method = MethodOf(product);
    // Only a device that a link has announced through Connect can be opened. For any other nothing
    // is reported and the result is 0, though a Bluetooth LE device still makes its link run
    // CheckBLEFunction.
    if (!FindConnectInfo(deviceID)) {
        if (method == CommBle) {
            if (TBLELinkControl *ble = CommunicationBLE->BLELink())
                ble->CheckBLEFunction();
        }
        return 0;
    }

    int state = ConnectAbsent;
    // A serial port counts as open as soon as the link has opened it. ANT and Bluetooth LE devices
    // only reach ConnectPresent here and take commands once ConnectOpen comes in through
    // NoticeConnectState, so for them a result of 1 does not yet mean that a command will be
    // accepted.
    switch (method) {
    case CommAnt:
        state = CommunicationANT->OpenDevice(deviceID) ? ConnectPresent : ConnectAbsent;
        break;
    case CommBle:
        state = CommunicationBLE->OpenDevice(deviceID) ? ConnectPresent : ConnectAbsent;
        break;
    default:
        state = CommunicationSerial->OpenDevice(deviceID) ? ConnectOpen : ConnectAbsent;
        break;
    }
    StoreConnectState(deviceID, state);
    ReportConnectState(deviceID, state);
    return state != ConnectAbsent ? 1 : 0;
}

int TCommand::RequestClosePort(int deviceID)
{
    if (!FindConnectInfo(deviceID))
        return 0;
    bool closed = false;
    switch (MethodOf(ProductOf(deviceID))) {
    case CommAnt:
        closed = CommunicationANT->CloseDevice(deviceID);
        break;
    case CommBle:
        closed = CommunicationBLE->CloseDevice(deviceID);
        break;
    default:
        closed = CommunicationSerial->CloseDevice(deviceID);
        break;
    }
    // A failed close is stored as ConnectAbsent, but the device stays listed. Storing comes first,
    // so that a request made from the state callback is refused instead of being queued and then
    // removed.
    const int state = closed ? ConnectPresent : ConnectAbsent;
    StoreConnectState(deviceID, state);
    ReportConnectState(deviceID, state);
    RemovePendingCommands(deviceID);
    return closed ? 1 : 0;
}

void TCommand::RequestClosePortAll()
{
    CommunicationSerial->CloseDeviceAll();
    CommunicationANT->CloseDeviceAll();
    CommunicationBLE->CloseDeviceAll();
}

int TCommand::GetCnnectStatePort(int deviceID) const
{
    const TCmdDeviceConnectInfo *info = FindConnectInfo(deviceID);
    return info ? info->ConnectState : ConnectAbsent;
}

QStringList TCommand::GetEnableComPort(int connectMethod, int commType) const
{
    if (const TSerialLinkControl *serial = CommunicationSerial->SerialLink())
        return serial->GetEnableComPort(connectMethod, commType);
    return {};
}

void TCommand::GetScanBLEDevice(int protype)
{
    if (TBLELinkControl *ble = CommunicationBLE->BLELink())
        ble->GetScanBLEDevice(protype);
}

void TCommand::ScanStopBLEDevice()
{
    if (TBLELinkControl *ble = CommunicationBLE->BLELink())
        ble->StopBLEDiscovery();
}

bool TCommand::RequestOpenAntLib(const QString &dllFilepath, int stationNo)
{
    TAntLinkControl *ant = CommunicationANT->AntLink();
    return ant && ant->OpenLib(dllFilepath, stationNo);
}

void TCommand::RequestCloseAntLib()
{
    if (TAntLinkControl *ant = CommunicationANT->AntLink())
        ant->CloseLib();
}

// ---------------------------------------------------------------------------
// Command requests

int TCommand::RequestTMeasuredValue(int deviceID)
{
    const ProductInfoPtr product = ProductOf(deviceID);
    switch (MethodOf(product)) {
    case CommAnt:
        // ANT requests are handled by the link and leave no entry here, so neither the time-out
        // nor the queue applies to them.
        return RequestFromAnt(deviceID, &TAntLinkControl::RequestMeasurement);
    case CommBle:
        return SendCommand(deviceID, CmdRequestValue, QString(), TSendPath::BLE);
    default:
        if (product && GetProductTypeInfo(product->ProductType).RequestedByDtr)
            return RequestDTRPulse(deviceID);
        return SendCommand(deviceID, CmdRequestValue, QString(), TSendPath::Serial);
    }
}

int TCommand::RequestBattery(int deviceID)
{
    return SendCommand(deviceID, CmdBattery, QString(), TSendPath::Serial);
}

int TCommand::RequestSettings(int deviceID)
{
    return SendCommand(deviceID, CmdSettings, QString(), TSendPath::Serial);
}

int TCommand::RequestID(int deviceID)
{
    return SendCommand(deviceID, CmdId, QString(), TSendPath::Serial);
}

int TCommand::RequestSetHold(int deviceID, int value)
{
    QString param;
    if (value == HoldOn)
        param = QStringLiteral("1");
    else if (value == HoldOff)
        param = QStringLiteral("0");
    else
        return CommandParamRefused;
    const TSendPath path = PathOf(deviceID);
    const int result = SendCommand(deviceID, CmdSetHold, param, path);
    // Over Bluetooth LE the new state is reported as soon as the command is accepted, without
    // waiting for an answer. CommandSent also covers a command that was only queued or was already
    // pending.
    if (path == TSendPath::BLE && result == CommandSent)
        CallIfSet(RequestSetHoldType, deviceID, value);
    return result;
}

int TCommand::RequestSetMode(int deviceID, int value)
{
    // The position is the mode code: 0 sends MIN and 3 sends NOR. evaluateGeneric() also reports
    // the codes 0 to 3, by position in the response list, so that list must follow the same order.
    static const QStringList modeParams{QStringLiteral("MIN"), QStringLiteral("MAX"),
                                        QStringLiteral("DEL"), QStringLiteral("NOR")};
    if (value < 0 || value >= modeParams.size())
        return CommandParamRefused;
    return SendByMethod(deviceID, CmdSetMode, modeParams.at(value));
}

int TCommand::RequestSetRef(int deviceID, int value)
{
    const TSendPath path = PathOf(deviceID);
    QString param;
    // The two paths number references differently: Bluetooth LE takes RefAbs and RefRel as "0" and
    // "1", while serial takes Ref1 to Ref4 as the code plus one, so that code 2 goes out as "3".
    if (path == TSendPath::BLE) {
        if (value == RefAbs)
            param = QStringLiteral("0");
        else if (value == RefRel)
            param = QStringLiteral("1");
        else
            return CommandParamRefused;
    } else {
        if (value < Ref1 || value > Ref4)
            return CommandParamRefused;
        param = QString::number(value + 1);
    }
    const int result = SendCommand(deviceID, CmdSetRef, param, path);
    if (path == TSendPath::BLE && result == CommandSent)
        CallIfSet(RequestSetReferenceType, deviceID, value);
    return result;
}

int TCommand::RequestSetReso(int deviceID, int value)
{
    const TSendPath path = PathOf(deviceID);
    int result = CommandParamRefused;
    if (value >= Reso0_0001 && value <= Reso0_01)
        result = SendCommand(deviceID, CmdSetReso, QString::number(value + 1), path);
    // A Bluetooth LE instrument does not report its resolution: the chosen
    // one is taken as the device's in every case.
    if (path == TSendPath::BLE)
        CallIfSet(RequestSetResolutionType, deviceID, value);
    return result;
}

int TCommand::RequestSetCha(int deviceID, int value)
{
    QString param;
    if (value == ChaPlus)
        param = QStringLiteral("+");
    else if (value == ChaMinus)
        param = QStringLiteral("-");
    else
        return CommandParamRefused;
    const TSendPath path = PathOf(deviceID);
    const int result = SendCommand(deviceID, CmdSetCha, param, path);
    if (path == TSendPath::BLE && result == CommandSent)
        CallIfSet(RequestSetChaType, deviceID, value);
    return result;
}

int TCommand::RequestSetMul(int deviceID, const QString &value)
{
    // With a decimal comma in the user's locale "1,5" becomes " +1.5"; the leading space parts the
    // number from the command name.
    const QString param = u' ' + Signed(ToInstrumentNumber(value));
    return SendCommand(deviceID, CmdSetMul, param, TSendPath::Serial);
}

int TCommand::RequestSetTolerance(int deviceID, const QString &low, const QString &high)
{
    // Low comes first, in the order in which tolerance() reads the answer: "-0.1" and "0.2" become
    // " -0.1 +0.2".
    const QString param = u' ' + Signed(ToInstrumentNumber(low)) + u' '
                          + Signed(ToInstrumentNumber(high));
    return SendCommand(deviceID, CmdSetTolerance, param, TSendPath::Serial);
}

int TCommand::RequestSetPresetMea(int deviceID)
{
    return SendByMethod(deviceID, CmdSetPresetMea, QString());
}

int TCommand::RequestSetPresetVal(int deviceID, const QString &value)
{
    const QString param = u' ' + Signed(ToInstrumentNumber(value));
    return SendByMethod(deviceID, CmdSetPresetVal, param);
}

int TCommand::RequestClearMode(int deviceID)
{
    return SendByMethod(deviceID, CmdClearMode, QString());
}

int TCommand::RequestZeroReset(int deviceID)
{
    // An ANT device is reset by a request to its link; without this branch PathOf would choose the
    // serial path for it.
    if (MethodOf(ProductOf(deviceID)) == CommAnt)
        return RequestFromAnt(deviceID, &TAntLinkControl::RequestReset);
    return SendByMethod(deviceID, CmdZeroReset, QString());
}

int TCommand::RequestReset(int deviceID)
{
    return SendByMethod(deviceID, CmdReset, QString());
}

int TCommand::RequestGetHold(int deviceID)
{
    // The result of this and the following queries only says whether the command was accepted; the
    // value itself arrives later through ReceiveData and the callback for its kind of report.
    return SendCommand(deviceID, CmdGetHold, QString(), TSendPath::Serial);
}

int TCommand::RequestGetMode(int deviceID)
{
    return SendCommand(deviceID, CmdGetMode, QString(), TSendPath::Serial);
}

int TCommand::RequestGetRef(int deviceID)
{
    return SendCommand(deviceID, CmdGetRef, QString(), TSendPath::Serial);
}

int TCommand::RequestGetReso(int deviceID)
{
    return SendCommand(deviceID, CmdGetReso, QString(), TSendPath::Serial);
}

int TCommand::RequestGetCha(int deviceID)
{
    return SendCommand(deviceID, CmdGetCha, QString(), TSendPath::Serial);
}

int TCommand::RequestGetMul(int deviceID)
{
    return SendCommand(deviceID, CmdGetMul, QString(), TSendPath::Serial);
}

int TCommand::RequestGetTolerance(int deviceID)
{
    return SendCommand(deviceID, CmdGetTolerance, QString(), TSendPath::Serial);
}

int TCommand::RequestGetPreset(int deviceID)
{
    return SendCommand(deviceID, CmdGetPreset, QString(), TSendPath::Serial);
}

int TCommand::RequestEnableTolerance(int deviceID)
{
    return SendCommand(deviceID, CmdEnableTolerance, QString(), TSendPath::Serial);
}

int TCommand::RequestDisableTolerance(int deviceID)
{
    return SendCommand(deviceID, CmdDisableTolerance, QString(), TSendPath::Serial);
}

int TCommand::RequestAnswerBack(int deviceID)
{
    return SendCommand(deviceID, CmdAnswerBack, QString(), TSendPath::Serial);
}

int TCommand::RequestInfoDigiWireless(int deviceID)
{
    int channel = 0;
    int group = 0;
    const TDeviceInfoPtr device = DeviceOf(deviceID);
    if (device && device->Measurement && device->Measurement->Device) {
        channel = device->Measurement->Device->ChannelId;
        group = device->Measurement->Device->GroupId;
    }
    // Channel 3 and group 12 give "1103120": the fixed "11", the channel, the group and a closing
    // "0". Without device settings both numbers are 0 and the text is "1100000".
    const QString param = QStringLiteral("11") + TwoDigits(channel) + TwoDigits(group) + u'0';
    return SendCommand(deviceID, CmdInfoDigiWireless, param, TSendPath::Serial);
}

int TCommand::GetWaitResCmdCnt() const
{
    return static_cast<int>(send_command.size());
}

// ---------------------------------------------------------------------------
// Sending

int TCommand::SendCommand(int deviceID, int commandType, const QString &param, TSendPath path)
{
    // Checks the stored state, not the one last reported, so an error answer does not block
    // further commands.
    if (GetCnnectStatePort(deviceID) != ConnectOpen)
        return CommandPortNotOpen;
    const ProductInfoPtr product = ProductOf(deviceID);
    const TCommandData *command = FindCommand(product, commandType);
    if (!command)
        return CommandNotDefined;

    // A device has at most one entry of a command type. A repeat counts as sent, and its parameter
    // is not used: the pending text stands.
    const auto pending = FindPending(deviceID, commandType);
    if (pending != send_command.end()) {
        // A value request is asked once more only while it is the command
        // awaiting its answer: asked again while queued, the reading would
        // arrive in answer to the command ahead of it.
        if (path == TSendPath::Serial && commandType == CmdRequestValue
            && pending->SendState == kSendStateAwaiting) {
            // Sent again with no new entry and no fresh time-out, so repeated requests cannot keep
            // a silent device waiting for ever.
            SendText(deviceID, pending->CommandString, path);
        }
        return CommandSent;
    }

    if (!AcceptsParam(*command, param))
        return CommandParamRefused;

    const TBleTypeInfo &ble = GetProductTypeInfo(product->ProductType).Ble;
    const QString terminator = path == TSendPath::BLE && ble.CommandsEndWithSemicolon
                                   ? kBleSemicolonTerminator
                                   : kCarriageReturn;
    const QString text = ComposeText(*command, param, terminator);

    // Goes out at once, even while another command awaits its answer, and leaves no entry: with no
    // answer to come, an entry would only run into the time-out.
    if (!command->IsResponse) {
        SendText(deviceID, text, path);
        return CommandSent;
    }
    // One text command at a time for each device, because ReceiveData credits a frame to the first
    // waiting entry and could not tell two of them apart.
    if (HasAwaitingCommand(deviceID)) {
        AddEntry(deviceID, commandType, text, kSendStateQueued);
        return CommandSent;
    }
    // Listed before sending, so that an answer arriving during the send already finds its entry.
    AddEntry(deviceID, commandType, text, kSendStateAwaiting);
    SendText(deviceID, text, path);
    return CommandSent;
}

int TCommand::SendByMethod(int deviceID, int commandType, const QString &param)
{
    return SendCommand(deviceID, commandType, param, PathOf(deviceID));
}

int TCommand::RequestDTRPulse(int deviceID)
{
    if (GetCnnectStatePort(deviceID) != ConnectOpen)
        return CommandPortNotOpen;
    const TCommandData *command = FindCommand(ProductOf(deviceID), CmdRequestValue);
    if (!command)
        return CommandNotDefined;
    // While a pulse runs the line is low: a second one could not be seen.
    if (FindPending(deviceID, CmdRequestValue) != send_command.end() || HasQueuedPulse(deviceID))
        return CommandSent;
    const QString param;
    if (!AcceptsParam(*command, param))
        return CommandParamRefused;
    // A pulse whose answer has come still holds the line low: the request
    // waits until the line is up again and then has a pulse of its own.
    if (TDtrPulse *running = FindDetachedPulse(deviceID)) {
        // AgeDetachedPulses takes this up when the line rises, and the new pulse starts on the
        // tick after. Several requests made meanwhile merge into one.
        running->RequestQueued = true;
        return CommandSent;
    }

    // Awaiting from the start, whatever else the device is doing: lowering the line is the request
    // itself, so no text is sent or queued. The tick raises the line again once 200 ms have been
    // counted.
    AddEntry(deviceID, CmdRequestValue, command->Name + param, kSendStateAwaiting);
    if (TSerialLinkControl *serial = CommunicationSerial->SerialLink())
        serial->SetDTRComPort(deviceID, false);
    return CommandSent;
}

int TCommand::RequestFromAnt(int deviceID, bool (TAntLinkControl::*request)(int))
{
    if (GetCnnectStatePort(deviceID) != ConnectOpen)
        return CommandPortNotOpen;
    TAntLinkControl *ant = CommunicationANT->AntLink();
    return ant && (ant->*request)(deviceID) ? CommandSent : CommandParamRefused;
}

void TCommand::SendText(int deviceID, const QString &text, TSendPath path)
{
    TTransport &transport = path == TSendPath::BLE ? *CommunicationBLE : *CommunicationSerial;
    transport.SendData(deviceID, text);
}

void TCommand::SendNextQueued(int deviceID)
{
    if (HasAwaitingCommand(deviceID))
        return;
    // Entries are appended, so the first queued one is the oldest and commands leave in the order
    // of their requests.
    const auto next = std::ranges::find_if(send_command, [deviceID](const TSendCommand &entry) {
        return entry.DeviceId == deviceID && entry.SendState == kSendStateQueued;
    });
    if (next == send_command.end())
        return;
    // Its time-out keeps running from when it was queued.
    next->SendState = kSendStateAwaiting;
    // Copied out, since the send may change the list that next points into.
    const QString text = next->CommandString;
    SendText(deviceID, text, PathOf(deviceID));
}

TCommand::TSendPath TCommand::PathOf(int deviceID) const
{
    return MethodOf(ProductOf(deviceID)) == CommBle ? TSendPath::BLE : TSendPath::Serial;
}

QString TCommand::ToInstrumentNumber(const QString &userText) const
{
    // Instruments read numbers with "." whatever the user's locale.
    const QChar separator = TFloatSetting::GetDecJudge(m_userLocale);
    QString text = userText;
    if (separator != u'.')
        text.replace(separator, u'.');
    return text;
}

// ---------------------------------------------------------------------------
// The pending list

void TCommand::AddEntry(int deviceID, int commandType, const QString &commandString,
                        int sendState)
{
    TSendCommand entry;
    entry.DeviceId = deviceID;
    entry.CommandType = commandType;
    entry.CommandString = commandString;
    entry.SendState = sendState;
    // Each entry gets a number of its own, so a number kept across a callback finds either its own
    // entry or none.
    entry.EntryNo = m_nextEntryNo++;
    send_command.push_back(std::move(entry));
}

TCommand::TEntryIterator TCommand::FindEntry(std::uint64_t entryNo)
{
    return std::ranges::find(send_command, entryNo, &TSendCommand::EntryNo);
}

TCommand::TEntryIterator TCommand::FindPending(int deviceID, int commandType)
{
    return std::ranges::find_if(send_command, [=](const TSendCommand &entry) {
        return entry.DeviceId == deviceID && entry.CommandType == commandType;
    });
}

TCommand::TEntryIterator TCommand::FirstAwaiting(int deviceID)
{
    // Pulse entries count here, in contrast to HasAwaitingCommand, because a frame can be the
    // answer to a pulse.
    return std::ranges::find_if(send_command, [deviceID](const TSendCommand &entry) {
        return entry.DeviceId == deviceID && entry.SendState == kSendStateAwaiting;
    });
}

bool TCommand::HasAwaitingCommand(int deviceID) const
{
    // A pulse entry is left out, so it neither makes text commands queue nor keeps the next queued
    // one back.
    return std::ranges::any_of(send_command, [deviceID](const TSendCommand &entry) {
        return entry.DeviceId == deviceID && entry.SendState == kSendStateAwaiting
               && !IsDtrEntry(entry);
    });
}

TCommand::TDtrPulse *TCommand::FindDetachedPulse(int deviceID)
{
    const auto pulse = std::ranges::find(m_detachedPulses, deviceID, &TDtrPulse::DeviceId);
    return pulse != m_detachedPulses.end() ? &*pulse : nullptr;
}

bool TCommand::HasQueuedPulse(int deviceID) const
{
    return std::ranges::find(m_queuedPulses, deviceID) != m_queuedPulses.end();
}

void TCommand::DropQueuedPulse(int deviceID)
{
    // A request can wait in two places: with the running pulse, or in the list for the next tick.
    // The pulse itself runs on, so that its line is still raised.
    if (TDtrPulse *pulse = FindDetachedPulse(deviceID))
        pulse->RequestQueued = false;
    std::erase(m_queuedPulses, deviceID);
}

TCommand::TEntryIterator TCommand::RemoveEntry(TEntryIterator entry)
{
    // A pulse removed early still holds the line low. Its elapsed time goes along, so one that has
    // counted 150 ms has 50 ms left before AgeDetachedPulses raises the line.
    if (IsDtrEntry(*entry))
        m_detachedPulses.push_back({entry->DeviceId, entry->DTRTimeCount});
    return send_command.erase(entry);
}

void TCommand::RemovePendingCommands(int deviceID)
{
    for (auto entry = send_command.begin(); entry != send_command.end();) {
        if (entry->DeviceId == deviceID)
            entry = RemoveEntry(entry);
        else
            ++entry;
    }
    DropQueuedPulse(deviceID);
}

void TCommand::EndPulse(int deviceID)
{
    if (TSerialLinkControl *serial = CommunicationSerial->SerialLink())
        serial->SetDTRComPort(deviceID, true);
}

// ---------------------------------------------------------------------------
// Lookups and notices

TCmdDeviceConnectInfo *TCommand::FindConnectInfo(int deviceID)
{
    const auto info = std::ranges::find(connect_device_list, deviceID,
                                        &TCmdDeviceConnectInfo::DeviceId);
    // The pointer is good only until the list next grows or shrinks, so it must not be kept across
    // a callback.
    return info != connect_device_list.end() ? &*info : nullptr;
}

const TCmdDeviceConnectInfo *TCommand::FindConnectInfo(int deviceID) const
{
    const auto info = std::ranges::find(connect_device_list, deviceID,
                                        &TCmdDeviceConnectInfo::DeviceId);
    return info != connect_device_list.end() ? &*info : nullptr;
}

void TCommand::StoreConnectState(int deviceID, int state)
{
    if (TCmdDeviceConnectInfo *info = FindConnectInfo(deviceID))
        info->ConnectState = state;
}

void TCommand::ReportConnectState(int deviceID, int state)
{
    // Tells the application only. Time-outs and answers report ConnectError this way while the
    // stored state stays open, so the device goes on taking commands.
    CallIfSet(RequestSetConnectState, deviceID, state);
}

ProductInfoPtr TCommand::ProductOf(int deviceID) const
{
    // Called through a copy, which stays valid even if the member is replaced during the call.
    // While it is unset every product counts as missing.
    const TFunc_RequestAppSettingsProductInfo lookup = RequestAppSettingsProductInfo;
    return lookup ? lookup(deviceID) : nullptr;
}

TDeviceInfoPtr TCommand::DeviceOf(int deviceID) const
{
    const TFunc_RequestAppSettingsDeviceInfo lookup = RequestAppSettingsDeviceInfo;
    return lookup ? lookup(deviceID) : nullptr;
}

} // namespace davro
