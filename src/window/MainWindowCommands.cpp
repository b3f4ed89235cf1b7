// The main window's commands: the seventeen operations of the command
// strips, the pacing of the commands that change an instrument's own
// state, and the shortcut keys.

#include "window/MainWindowPresenter.h"

#include "manager/AppManager.h"
#include "manager/CsvOutput.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/MsgBox.h"
#include "model/ProductInfo.h"
#include "platform/DebugOutput.h"
#include "window/NextValueTables.h"
#include "window/RecordPlan.h"

#include <QDir>
#include <QFileInfo>

namespace davro {

namespace {

QString DeviceText(int deviceID)
{
    return QString::number(deviceID);
}

} // namespace

// ---------------------------------------------------------------------------
// Wiring

void TMainWindowPresenter::FillCommandButtonEvents()
{
    TCommandButtonEvents &events = CommandButtonEvents;
    // Each lambda holds the presenter's this pointer, so no strip may call its events after the
    // presenter has been destroyed.
    events.CommadButton_HOLD = [this](int id) { CmdButtonEvent_HOLD(id); };
    events.CommadButton_MODE = [this](int id) { CmdButtonEvent_MODE(id); };
    events.CommadButton_REC = [this](int id) { CmdButtonEvent_REC(id); };
    events.CommadButton_DEL = [this](int id) { CmdButtonEvent_DEL(id); };
    events.CommadButton_PRE = [this](int id) { CmdButtonEvent_PRE(id); };
    events.CommadButton_ZERO = [this](int id) { CmdButtonEvent_ZERO(id); };
    events.CommadButton_HALF = [this](int id) { CmdButtonEvent_HALF(id); };
    events.CommadButton_REF = [this](int id) { CmdButtonEvent_REF(id); };
    events.CommadButton_DRICT = [this](int id) { CmdButtonEvent_DRICT(id); };
    events.CommadButton_COFF = [this](int id) { CmdButtonEvent_COFF(id); };
    events.CommadButton_UNIT = [this](int id) { CmdButtonEvent_UNIT(id); };
    events.CommadButton_RESO = [this](int id) { CmdButtonEvent_RESO(id); };
    events.CommadButton_MODECL = [this](int id) { CmdButtonEvent_MODECL(id); };
    events.CommadButton_RESET = [this](int id) { CmdButtonEvent_RESET(id); };
    events.CommadButton_ALLDEL = [this](int id) { CmdButtonEvent_ALLDEL(id); };
    events.CommadButton_WPOSRST = [this](int id) { CmdButtonEvent_WPOSRST(id); };
    events.CommadButton_NEWFILE = [this](int id) { CmdButtonEvent_NEWFILE(id); };
}

void TMainWindowPresenter::InstallCommandButtons(TCommandStrip &strip) const
{
    // The table pairs each button with a pointer to the strip member that takes its callback. The
    // strip receives what CommandButtonEvents holds at this moment, so FillCommandButtonEvents has
    // to run first.
    for (const TCommandButtonInfo &button : TCommandStrip::Table())
        strip.*(button.Callback) = CommandButtonEvents.Of(button.Button);
}

// ---------------------------------------------------------------------------
// Paced commands

void TMainWindowPresenter::CmdButtonEvent_HOLD(int deviceID)
{
    // Nothing is sent here. The press is stored with its event type, and CmdButtonEventExec_HOLD
    // runs from a later TickCommandPacing. The other handlers of this section take the same path
    // with their own event type.
    SetCommandListPainButton(deviceID, ButtonHold);
}

void TMainWindowPresenter::CmdButtonEvent_MODE(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonMode);
}

void TMainWindowPresenter::CmdButtonEvent_PRE(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonPre);
}

void TMainWindowPresenter::CmdButtonEvent_REF(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonRef);
}

void TMainWindowPresenter::CmdButtonEvent_DRICT(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonDrict);
}

void TMainWindowPresenter::CmdButtonEvent_COFF(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonCoff);
}

void TMainWindowPresenter::CmdButtonEvent_RESO(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonReso);
}

void TMainWindowPresenter::CmdButtonEvent_MODECL(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonModeCl);
}

void TMainWindowPresenter::CmdButtonEvent_RESET(int deviceID)
{
    SetCommandListPainButton(deviceID, ButtonReset);
}

int TMainWindowPresenter::FindClpInfoIndex(int deviceID) const
{
    return m_pacing.FindClpInfoIndex(deviceID);
}

// Rebuilds the pacing records only when the device list differs from the one they were made for,
// so a command under way keeps its record while the list is unchanged. Both the press and the tick
// call this before they touch the records.
void TMainWindowPresenter::SyncCommandPacing(const std::vector<int> &ids)
{
    // Settings taken over without this window (a rebuild of the manager's
    // parts) leave the monitoring unpaused: the records start idle too.
    if (!m_pacing.IsFor(ids))
        m_pacing.Rebuild(ids);
}

void TMainWindowPresenter::SetCommandListPainButton(int deviceID, int eventType)
{
    SyncCommandPacing(DeviceIds());
    // A press while the device's command is under way is dropped.
    if (!m_pacing.SetCommandListPainButton(deviceID, eventType))
        return;
    // Reached only for an accepted press. Pausing before that test would pause the device again
    // for a press that is then dropped.
    m_manager.PauseDeviceMonitoring(deviceID, true);
    m_manager.PauseRealTimeDisplay(deviceID, true);
    // The command is still unsent here. Sending it and ending the pause are both left to
    // TickCommandPacing, so the tick has to be armed for either to happen.
    ArmUiTick();
}

// Carries out what has fallen due by the given time. A command passes through here twice: a Send
// entry issues it while the device stays paused, and a later entry of the other kind ends the
// pause.
void TMainWindowPresenter::TickCommandPacing(int time, const std::vector<int> &ids)
{
    SyncCommandPacing(ids);
    for (const TCommandPacing::TDue &due : m_pacing.Tick(time)) {
        if (due.Kind == TCommandPacing::TDue::TKind::Send) {
            ExecuteCommandListPainButton(due.DeviceId);
            // Skips the resume steps below, so monitoring remains paused after the command has
            // gone out until the second entry falls due.
            continue;
        }
        m_manager.PauseDeviceMonitoring(due.DeviceId, false);
        // Looks the device up by its position in the list, not by its id. The position fits
        // because the records were matched against ids at the top of this call. The result can
        // still be null and is tested before use.
        const TDeviceInfoPtr device = m_manager.GetDeviceInfo(due.Index);
        // The press paused the real-time display whatever the mode, but only a device in real-time
        // mode gets it back. For the others the display pause stays set, while monitoring resumes
        // for every device.
        if (device && device->Measurement->Device->RealTimeMode)
            m_manager.PauseRealTimeDisplay(due.DeviceId, false);
    }
}

void TMainWindowPresenter::ExecuteCommandListPainButton(int deviceID)
{
    // Fetches the event type stored by the press and runs the matching Exec method. A type without
    // a case sends nothing and writes no history.
    switch (m_pacing.TakeEventType(deviceID)) {
    case ButtonHold: CmdButtonEventExec_HOLD(deviceID); break;
    case ButtonMode: CmdButtonEventExec_MODE(deviceID); break;
    case ButtonPre: CmdButtonEventExec_PRE(deviceID); break;
    case ButtonZero: CmdButtonEventExec_ZERO(deviceID); break;
    case ButtonHalf: CmdButtonEventExec_HALF(deviceID); break;
    case ButtonRef: CmdButtonEventExec_REF(deviceID); break;
    case ButtonDrict: CmdButtonEventExec_DRICT(deviceID); break;
    case ButtonCoff: CmdButtonEventExec_COFF(deviceID); break;
    case ButtonReso: CmdButtonEventExec_RESO(deviceID); break;
    case ButtonModeCl: CmdButtonEventExec_MODECL(deviceID); break;
    case ButtonReset: CmdButtonEventExec_RESET(deviceID); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// What the commands send

void TMainWindowPresenter::CmdButtonEventExec_HOLD(int deviceID)
{
    // The state is read when the command is sent, not when the button was pressed, so a hold
    // change that arrived in between is the one NextHold steps from. The same holds for the other
    // commands that step to a next value.
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    if (!state)
        return;
    m_manager.SendCmdHold(deviceID, TNextValueTables::NextHold(state->HoldType));
    SetCommHist(deviceID, tr("HOLD"));
}

void TMainWindowPresenter::CmdButtonEventExec_MODE(int deviceID)
{
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    if (!state)
        return;
    m_manager.SendCmdMode(deviceID, TNextValueTables::NextMode(state->ModeType));
    SetCommHist(deviceID, tr("MODE"));
}

void TMainWindowPresenter::CmdButtonEventExec_PRE(int deviceID)
{
    // The lookup serves only as an existence test. For an unknown device neither the command nor a
    // history entry is produced.
    if (!m_manager.RequestAppSettingsDeviceInfo(deviceID))
        return;
    m_manager.SendCmdPreset(deviceID);
    SetCommHist(deviceID, tr("PRESET"));
}

void TMainWindowPresenter::CmdButtonEventExec_ZERO(int deviceID)
{
    if (!m_manager.RequestAppSettingsDeviceInfo(deviceID))
        return;
    // Goes through a SetMesValue call of the manager rather than a SendCmd one, and is reached
    // straight from the button without a pause of the monitoring.
    m_manager.SetMesValueZero(deviceID);
    SetCommHist(deviceID, tr("ZERO"));
}

void TMainWindowPresenter::CmdButtonEventExec_HALF(int deviceID)
{
    if (!m_manager.RequestAppSettingsDeviceInfo(deviceID))
        return;
    m_manager.SetMesValueHalf(deviceID);
    SetCommHist(deviceID, tr("HALF"));
}

void TMainWindowPresenter::CmdButtonEventExec_REF(int deviceID)
{
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    // Both are needed: the state gives the present reference and the product type decides which
    // one follows it.
    if (!state || !product)
        return;
    const TNextReference next = TNextValueTables::NextReference(product->ProductType, state->RefType);
    m_manager.SendCmdReference(deviceID, next.Value);
    // The command goes out in either case; the table only decides whether this step leaves a trace
    // in the history.
    if (next.WritesHistory)
        SetCommHist(deviceID, tr("REFERENCE"));
}

void TMainWindowPresenter::CmdButtonEventExec_DRICT(int deviceID)
{
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    if (!state)
        return;
    m_manager.SendCmdCha(deviceID, TNextValueTables::NextDirection(state->ChaType));
    SetCommHist(deviceID, tr("DIRECTION"));
}

void TMainWindowPresenter::CmdButtonEventExec_COFF(int deviceID)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    // The manager takes the coefficient as the user would type it.
    m_manager.SendCmdSetMul(
        deviceID, TFloatSetting::FloatToStr(device->Measurement->Device->Coefficient, m_userFormat));
    SetCommHist(deviceID, tr("OPERATE"));
}

void TMainWindowPresenter::CmdButtonEventExec_RESO(int deviceID)
{
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    if (!state || !product)
        return;
    // As with the reference, the sequence depends on the product type, but here the history is
    // written for every step.
    m_manager.SendCmdResolution(deviceID,
                                TNextValueTables::NextResolution(product->ProductType, state->ResoType));
    SetCommHist(deviceID, tr("RESOLUTION"));
}

void TMainWindowPresenter::CmdButtonEventExec_MODECL(int deviceID)
{
    if (!m_manager.RequestAppSettingsDeviceInfo(deviceID))
        return;
    m_manager.SendCmdModeReset(deviceID);
    SetCommHist(deviceID, tr("CLEAR"));
}

void TMainWindowPresenter::CmdButtonEventExec_RESET(int deviceID)
{
    if (!m_manager.RequestAppSettingsDeviceInfo(deviceID))
        return;
    m_manager.SendCmdReset(deviceID);
    SetCommHist(deviceID, tr("RESET"));
}

// ---------------------------------------------------------------------------
// Commands that act at once

void TMainWindowPresenter::CmdButtonEvent_ZERO(int deviceID)
{
    // Runs at once without the pacing records, so a press is not dropped while another command of
    // the device is under way, and monitoring and real-time display keep running.
    CmdButtonEventExec_ZERO(deviceID);
}

void TMainWindowPresenter::CmdButtonEvent_HALF(int deviceID)
{
    CmdButtonEventExec_HALF(deviceID);
}

void TMainWindowPresenter::CmdButtonEvent_UNIT(int deviceID)
{
    // The present unit is known only from the current measured value, so without one there is
    // nothing to switch from and the press has no effect.
    const MeasuredValuePtr current = m_manager.RequestMeasureData(deviceID);
    if (!current)
        return;
    // Only an exact "mm/M" leads to "DEG". Every other unit text, "DEG" included, leads to "mm/M",
    // so repeated switching settles into these two.
    const bool perMetre = current->Units == QLatin1String("mm/M");
    m_manager.UnitSwitching(deviceID, perMetre ? QStringLiteral("DEG") : QStringLiteral("mm/M"));
    SetCommHist(deviceID, tr("UNIT"));
}

void TMainWindowPresenter::CmdButtonEvent_REC(int deviceID)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    if (!device || !state) {
        DebugOutput(QStringLiteral("[DBG] CmdButtonEvent_REC device not found. device id : ")
                    + DeviceText(deviceID));
        return;
    }
    // An instrument that is not open is refused here, before the plan is consulted, and leaves
    // only a debug line, not a history entry.
    if (state->ConnectState != ConnectOpen) {
        DebugOutput(QStringLiteral("[DBG] CmdButtonEvent_REC device not connected. device id : ")
                    + DeviceText(deviceID));
        return;
    }
    // The device's own record file type: the tolerance input shows only the
    // last displayed device of a kind.
    const int f = device->Measurement->Device->RecordFileType;
    const ProductInfoPtr product = m_manager.RequestAppSettingsProductInfo(deviceID);
    TRecordCandidate candidate;
    candidate.DeviceId = deviceID;
    candidate.ConnectState = state->ConnectState;
    // A record file type for which the device has no output type is treated as recording when the
    // instrument sends.
    candidate.OutputType = device->OutputTypeOf(f).value_or(OutputOnInstrumentSend);
    candidate.RealTimeMode = device->Measurement->Device->RealTimeMode;
    // A missing product does not stop the recording; the plan then decides with a send type of 0.
    candidate.SendType = product ? product->SendType : 0;
    // The plan picks one of three ways: None leaves without a history entry, Ask requests a value
    // from the instrument, and Write records the value already at hand.
    switch (TRecordPlan::Single(candidate)) {
    case TRecordAction::None:
        DebugOutput(QStringLiteral("[DBG] CmdButtonEvent_REC interval recording in real time. device id : ")
                    + DeviceText(deviceID));
        return;
    case TRecordAction::Ask: m_manager.RequestMeasuredValue(deviceID); break;
    case TRecordAction::Write: WriteCurrentValue(deviceID, f, false, false); break;
    }
    // Written for Ask as well as for Write, so after Ask it tells of the request and not of a
    // finished record.
    SetCommHist(deviceID, tr("RECORD"));
}

void TMainWindowPresenter::WriteCurrentValue(int deviceID, int f, bool batch, bool lineFlag)
{
    // The state supplies the resolution in which the value is fetched. Without a state nothing is
    // handed to the recorder, not even a failed record.
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    if (!state)
        return;
    // No current value: the recorder reports the record as failed.
    m_manager.RecordWriteOnce(deviceID, m_manager.RequestMeasureDataEx(deviceID, state->ResoType), f, batch,
                              lineFlag);
}

void TMainWindowPresenter::CmdButtonEvent_DEL(int deviceID)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    // The record file type in the settings selects where the last record is removed. A type other
    // than spreadsheet or CSV does nothing and leaves no history entry.
    switch (device->Measurement->Device->RecordFileType) {
    case RecordToSpreadsheet:
        m_manager.RecordDelete(deviceID);
        SetCommHist(deviceID, tr("ERASE"));
        break;
    case RecordToCsv:
        // The deletion runs while the argument is worked out, so its result decides the text: any
        // code other than 0 is reported as a file error.
        SetCommHist(deviceID,
                    m_manager.RecordCSVOneDelete(deviceID) != 0 ? tr("ERASE FileError") : tr("ERASE"));
        break;
    default: break;
    }
}

void TMainWindowPresenter::CmdButtonEvent_ALLDEL(int deviceID)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    switch (device->Measurement->Device->RecordFileType) {
    case RecordToSpreadsheet:
        // The question comes before any change, and every answer but OK leaves both the cells and
        // the history untouched.
        if (m_msgBox.ShowDlgOKCancel(
                tr("Is it okay to delete all the values in the cell range of the measuring instrument?"),
                tr("Confirm"))
            != ResultOK)
            return;
        m_manager.RecordAllDelete(deviceID);
        SetCommHist(deviceID, tr("ALL ERASE"));
        break;
    case RecordToCsv:
        // For CSV this command removes one line and not the whole file, and it does so without a
        // question. A code other than 0 is again shown as a file error.
        SetCommHist(deviceID, m_manager.RecordCSVOneLineDelete(deviceID) != 0 ? tr("ERASE FileError")
                                                                              : tr("One Line ERASE"));
        break;
    default: break;
    }
}

void TMainWindowPresenter::CmdButtonEvent_WPOSRST(int deviceID)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    // All of these must hold: spreadsheet recording, an existing output file, a known state and an
    // open connection. isFile is false for a folder or a missing path, and state is tested before
    // it is read.
    if (device->Measurement->Device->RecordFileType == RecordToSpreadsheet
        && QFileInfo(device->OutPut->Excel->OutputFilePath).isFile() && state
        && state->ConnectState == ConnectOpen) {
        m_manager.RequestReRecordingFromStartCell(deviceID);
        m_manager.NoticePrevRecExistFlg(deviceID, false);
        m_manager.WritePosReset(deviceID);
        SetCommHist(deviceID, tr("WRITE POS RESET"));
        return;
    }
    // Reached when any one of the conditions fails, so a disconnected device or a missing workbook
    // gives this text too, even with spreadsheet recording selected.
    SetCommHist(deviceID, tr("NOT AN EXCEL REC"));
}

void TMainWindowPresenter::CmdButtonEvent_NEWFILE(int deviceID)
{
    const TDeviceInfoPtr device = m_manager.RequestAppSettingsDeviceInfo(deviceID);
    if (!device)
        return;
    const std::shared_ptr<const TDeviceState> state = m_manager.GetDeviceState(deviceID);
    // Needs CSV recording and an open connection. The null test of state has to stay in front of
    // the access to ConnectState.
    if (device->Measurement->Device->RecordFileType == RecordToCsv && state
        && state->ConnectState == ConnectOpen) {
        // One time for both names; the recorder creates the files when it
        // next writes.
        const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
        m_manager.RecordSetCsvFilePath(deviceID, NewCsvFilePath(deviceID, now));
        // Takes no device id, unlike the call before it: the common path is set for the recorder
        // as a whole, though its name begins with the id of the device that asked.
        m_manager.RecordSetCsvAllFilePath(NewCsvAllFilePath(deviceID, now));
        SetCommHist(deviceID, tr("NEW FILE CREATE"));
        return;
    }
    // Also the outcome for a device set to CSV that is not connected.
    SetCommHist(deviceID, tr("NOT AN CSV REC"));
}

QString TMainWindowPresenter::NewCsvFilePath(int deviceID, const QDateTime &time) const
{
    return TCsvFiles(m_outputFolder).OwnFilePath(deviceID, time);
}

QString TMainWindowPresenter::NewCsvAllFilePath(int deviceID, const QDateTime &time) const
{
    // The common file's name with the device id in front.
    const QString common = QFileInfo(TCsvFiles(m_outputFolder).CommonFilePath(time)).fileName();
    // The id is joined without a separator: device 3 and a common name of "all.csv" would give
    // "3all.csv". Only the file name is taken from the common path, so the result lies directly in
    // the output folder.
    return QDir(m_outputFolder).filePath(DeviceText(deviceID) + common);
}

// ---------------------------------------------------------------------------
// Shortcut keys

void TMainWindowPresenter::RegisterShortcut(const TDeviceInfo &dev)
{
    // A device without display or shortcut settings changes nothing, so keys registered earlier
    // stay in force.
    if (!dev.Display || !dev.Display->Shortcut)
        return;
    // Passes the whole device list along with this device's own keys: the list is what lets a key
    // switch to a device other than the displayed one.
    m_shortcuts.RegisterShortcut(m_manager.AppSettings().Devices(), *dev.Display->Shortcut);
}

void TMainWindowPresenter::UnRegisterShortcut()
{
    m_shortcuts.UnRegisterShortcut();
}

// True is returned only for the repeat of a held command key. A first press returns false even
// when it has run a shortcut, so the caller cannot read from the result whether a command was
// executed.
bool TMainWindowPresenter::ShortcutKeyPress(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (m_manager.GetDeviceNum() <= 0)
        return false;
    const int key = TShortcutKeys::KeyOf(qtKey, modifiers);
    // Zero stands for a key press that forms no shortcut key; it must not reach the matching
    // below.
    if (key == 0)
        return false;
    // A key held down runs its shortcut once; the repeats of a held command
    // key reach no control either.
    if (autoRepeat)
        return m_shortcuts.IsHeld(DisplayedDeviceID, key);
    FormShortCut(key);
    return false;
}

void TMainWindowPresenter::FormShortCut(int key)
{
    // Every device whose switch key this is, in list order: the last one stays.
    for (const int deviceId : m_shortcuts.SwitchTargets(key))
        UpdateSingleDisplay(deviceId);

    // The command keys of the device displayed now.
    const TCommandKeyMatch match = m_shortcuts.CommandKeysOf(key);
    // The four tests are independent, so a key assigned to several commands runs each of them, in
    // the order record, delete, preset, batch record. A key that also switched the display above
    // acts on the device just switched to.
    if (match.Record) {
        DebugOutput(QStringLiteral("[DBG] FormShortCut Shortcut(Record) Pressed."));
        CmdButtonEvent_REC(DisplayedDeviceID);
    }
    if (match.Delete) {
        DebugOutput(QStringLiteral("[DBG] FormShortCut Shortcut(Delete) Pressed."));
        CmdButtonEvent_DEL(DisplayedDeviceID);
    }
    if (match.Preset) {
        DebugOutput(QStringLiteral("[DBG] FormShortCut Shortcut(Preset) Pressed."));
        // Preset goes through the pacing like its button: it is sent from a later tick, or dropped
        // while a command of this device is under way. Record and delete act within this call.
        CmdButtonEvent_PRE(DisplayedDeviceID);
    }
    if (match.BatchRecord) {
        DebugOutput(QStringLiteral("[DBG] FormShortCut Shortcut(BatchRecord) Pressed."));
        CommunicationListFrmeBatchRecordButtonShortcutKeyPush();
    }
    // Marks the key as held so that ShortcutKeyPress can recognise its repeats. A key that only
    // switched the display is not marked.
    if (match.Any())
        m_shortcuts.SetExecKey(DisplayedDeviceID, key);
}

void TMainWindowPresenter::ShortcutKeyRelease(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // The releases between the repeats of a held key do not end the hold.
    if (autoRepeat)
        return;
    // The key is formed by the same KeyOf as on the press, so that it can be compared with the one
    // stored by SetExecKey.
    m_shortcuts.Release(DisplayedDeviceID, TShortcutKeys::KeyOf(qtKey, modifiers));
}

void TMainWindowPresenter::CommunicationListFrmeBatchRecordButtonShortcutKeyPush()
{
    // Works on the device list as a whole, so unlike the other command keys it takes no displayed
    // device.
    m_views.DeviceList.Execution_BatchRecord();
}

} // namespace davro
