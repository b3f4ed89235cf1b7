/*
 * Keeps the last known state of each device in the settings and decides when an instrument is to
 * be asked for it again. UpdateSettingInfo builds two lists of equal length, one of states and one
 * of monitor entries, which the monitor timer walks by index to raise RequestDeviceState or
 * RequestDeviceStateAll. PollQueries lists the queries that suit a product type, and the setters
 * store incoming values. Apart from SetAllToleranceInfo, they raise notices only when a stored
 * value changes. Until UpdateSettingInfo has filled the lists, the timer finds nothing to poll and
 * the setters find no device.
 */
#include "engine/StateManagerClass.h"

#include "model/FloatSetting.h"
#include "model/ProductTypes.h"
#include "platform/DebugOutput.h"

#include <utility>

namespace davro {

namespace {

// Upper bound for the time between two full requests of a polled device, reached by adding up
// timer periods.
constexpr int kFullQueryIntervalMs = 10000;

// The general number format with the user's decimal separator.
QString FormatGeneral(double value, const QLocale &locale)
{
    return TFloatSetting::FloatToStr(value, TFloatSetting::GetUserFormat(locale));
}

// The CSV output's interval decides whether a CSV device is polled: at 1000 ms
// or less (or no number) the instrument is kept busy with values.
bool CsvKeepsInstrumentBusy(const TDeviceInfo &device)
{
    if (device.Measurement->Device->RecordFileType != RecordToCsv)
        return false;
    const double intervalMs = device.OutPut->Csv->Interval.Millisecond;
    // Written as a negation so that NaN counts as busy, because every comparison with NaN is
    // false. 1000 gives true and 1001 gives false.
    return !(intervalMs > 1000.0);
}

// The tolerance that applies to the device: the multi-range block being
// written when it records into a spreadsheet with blocks, else its own.
struct TToleranceValues {
    double UpperLimit = 0;
    double PresetValue = 0;
    double LowerLimit = 0;
    double BaselineValue = 0;
};

// Needs a device that passed HasSettingsTree, since the settings pointers are followed without a
// test. Only the block list is checked here, as it may be null or empty.
TToleranceValues ToleranceOf(const TDeviceInfo &device)
{
    const TToleranceSettings &tol = *device.Measurement->Tol;
    TToleranceValues values{tol.UpperLimit, tol.PresetValue, tol.LowerLimit, tol.BaselineValue};
    if (device.Measurement->Device->RecordFileType != RecordToSpreadsheet)
        return values;
    const TExcelSettings &excel = *device.OutPut->Excel;
    if (!excel.MultipleInfo || excel.MultipleInfo->empty())
        return values;
    const int index = excel.MultipleIndex;
    // The negative test comes before the cast, which would turn -1 into a huge index. With two
    // blocks, index 2 is out of range; that case and a null block both fall back to the device's
    // own limits.
    if (index < 0 || static_cast<std::size_t>(index) >= excel.MultipleInfo->size()
        || !(*excel.MultipleInfo)[static_cast<std::size_t>(index)]) {
        DebugOutput(QStringLiteral("[DBG] StateManager multiple index out of range. device id: ")
                    + QString::number(device.DeviceId));
        return values;
    }
    const TMultipleSettings &block = *(*excel.MultipleInfo)[static_cast<std::size_t>(index)];
    return {block.UpperLimit, block.PresetValue, block.LowerLimit, block.BaselineValue};
}

// Guards ToleranceOf and CsvKeepsInstrumentBusy, which follow these pointers unchecked. The order
// matters: each outer pointer is tested before its members are read. A pointer newly used in those
// two functions has to be added here.
bool HasSettingsTree(const TDeviceInfo &device)
{
    return device.Measurement && device.Measurement->Device && device.Measurement->Tol
        && device.OutPut && device.OutPut->Csv && device.OutPut->Excel;
}

// Returns whether the item was really altered, which the setters use to stay silent on repeated
// reports. Texts are compared as texts, so "1.0" followed by "1.00" counts as a change.
template <typename Value>
bool StoreIfChanged(Value &item, const Value &value)
{
    if (item == value)
        return false;
    item = value;
    return true;
}

} // namespace

TStateManager::TStateManager(TTickSourceFactory tickSourceFactory, QLocale userLocale)
    : m_tickSourceFactory(std::move(tickSourceFactory)), m_userLocale(std::move(userLocale))
{
}

TStateManager::~TStateManager() = default;

// Replaces both lists with new entries. Connect state, battery state, pause flags and poll
// counters of the old entries are not carried over, so a paused device has to be paused again
// afterwards.
void TStateManager::UpdateSettingInfo(const TAppSettings &AppSetting)
{
    // Filled aside and moved in at the end, so that both lists are exchanged together once they
    // are complete.
    std::vector<std::shared_ptr<TStateMonitorInfo>> monitors;
    std::vector<std::shared_ptr<TDeviceState>> states;
    for (const TDeviceInfoPtr &device : AppSetting.Devices()) {
        const ProductInfoPtr product = AppSetting.ProductInfoList
            ? AppSetting.ProductInfoList->GetProductInfo(device->ProductId)
            : nullptr;

        // A device without a complete settings tree still gets both entries. Skipping one would
        // shift the indexes that OnMonitorTimer uses to pair the lists.
        auto state = std::make_shared<TDeviceState>(device->DeviceId);
        auto monitor = std::make_shared<TStateMonitorInfo>();
        monitor->DeviceId = device->DeviceId;
        if (HasSettingsTree(*device)) {
            const TToleranceValues tol = ToleranceOf(*device);
            state->tolerance.UpperLimit = FormatGeneral(tol.UpperLimit, m_userLocale);
            state->tolerance.Preset = FormatGeneral(tol.PresetValue, m_userLocale);
            state->tolerance.LowerLimit = FormatGeneral(tol.LowerLimit, m_userLocale);
            state->tolerance.BaseLineVal = FormatGeneral(tol.BaselineValue, m_userLocale);
            state->ResoType = device->Measurement->Device->Digits;
            // MntrInterval is taken over only for a known product whose CSV output does not
            // already keep the instrument busy; OnMonitorTimer skips a device whose interval is 0.
            if (product && !CsvKeepsInstrumentBusy(*device))
                monitor->MntrInterval = product->MntrInterval;
        }
        states.push_back(std::move(state));
        monitors.push_back(std::move(monitor));
    }
    monitor_info = std::move(monitors);
    device_state = std::move(states);
}

// Hands out the live entry, not a copy: the caller sees later changes until UpdateSettingInfo
// replaces the entry, and from then on holds the old one.
std::shared_ptr<const TDeviceState> TStateManager::GetDeviceState(int deviceID) const
{
    return FindState(deviceID);
}

// Only sets the flag. The counters stand still during the pause and go on from the same values
// afterwards.
void TStateManager::PauseDeviceMonitoring(int deviceID, bool pause)
{
    if (const auto monitor = FindMonitorInfo(deviceID))
        monitor->pause_flg = pause;
}

// A second call while the timer exists does nothing, so there is one tick source at a time. The
// poll counters are not reset, so after a stop and a new start they continue where they were.
void TStateManager::StartDeviceMonitoring()
{
    if (monitor_timer || !m_tickSourceFactory)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// StateManagerTimer Start. //////"));
    monitor_timer = m_tickSourceFactory(TStateManagerThread, [this](int periodMs) {
        OnMonitorTimer(periodMs);
    });
    // The factory may return no tick source; monitor_timer then stays empty and a later call can
    // try again.
    if (monitor_timer)
        monitor_timer->start();
}

void TStateManager::StopDeviceMonitoring()
{
    if (!monitor_timer)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// StateManagerTimer Stop. //////"));
    monitor_timer->stop();
    monitor_timer.reset();
}

// Returns the queries in the order in which they are listed here. An absent or merely present
// device gets its connect state stored, which can raise a notice, and no queries; only ConnectOpen
// leads to any, and that state is not stored here.
std::vector<TStateQuery> TStateManager::PollQueries(int deviceID, int engineConnectState,
                                                    int productType, bool withBattery)
{
    if (engineConnectState == ConnectAbsent || engineConnectState == ConnectPresent) {
        SetConnectState(deviceID, engineConnectState);
        return {};
    }
    if (engineConnectState != ConnectOpen)
        return {};
    const TStateQuerySet querySet = GetProductTypeInfo(productType).StateQueries;
    switch (querySet) {
    case TStateQuerySet::None: return {};
    case TStateQuerySet::WirelessReceiverInfo: return {TStateQuery::DigiWirelessInfo};
    case TStateQuerySet::Full:
    // Both full sets leave the switch and share the list below, where they differ only in the
    // resolution query.
    case TStateQuerySet::FullSetsResolution: break;
    }

    std::vector<TStateQuery> queries;
    // withBattery matters for the full sets only; the wireless receiver query has already returned
    // above.
    if (withBattery)
        queries.push_back(TStateQuery::Battery);
    queries.push_back(TStateQuery::Hold);
    queries.push_back(TStateQuery::Mode);
    queries.push_back(TStateQuery::Reference);
    queries.push_back(querySet == TStateQuerySet::FullSetsResolution
                          ? TStateQuery::SetResolutionToDigits
                          : TStateQuery::Resolution);
    queries.push_back(TStateQuery::Direction);
    queries.push_back(TStateQuery::Coefficient);
    return queries;
}

// Adds the period to both counters and raises at most one request per device and tick. With an
// interval of 3000 and ticks of 1000 ms, RequestDeviceState comes at 3, 6 and 9 s and
// RequestDeviceStateAll at 10 s, after which both counters start again from 0.
void TStateManager::OnMonitorTimer(int periodMs)
{
    // Copies, so that a callback that rebuilds the lists cannot pull them
    // away under the loop.
    const auto monitors = monitor_info;
    // The copies hold pointers to the same entries, so a pause set from a callback still takes
    // effect for the devices later in this loop.
    const auto states = device_state;
    // Entry i of one list belongs to entry i of the other; the double bound keeps the access in
    // range if their lengths ever differ.
    for (std::size_t i = 0; i < monitors.size() && i < states.size(); ++i) {
        TStateMonitorInfo &monitor = *monitors[i];
        if (monitor.MntrInterval == 0 || monitor.pause_flg)
            continue;
        const int deviceID = states[i]->DeviceId;
        monitor.bat_time_cnt += periodMs;
        monitor.mntr_time_cnt += periodMs;
        // Tested first because the full request replaces the plain one. An interval of 10000 or
        // more therefore never reaches the second branch: the full request resets its counter each
        // time.
        if (monitor.bat_time_cnt >= kFullQueryIntervalMs) {
            monitor.bat_time_cnt = 0;
            monitor.mntr_time_cnt = 0;
            if (RequestDeviceStateAll)
                RequestDeviceStateAll(deviceID);
        } else if (monitor.mntr_time_cnt >= monitor.MntrInterval) {
            // The excess over the interval is dropped: with an interval of 250 and ticks of 100 ms
            // a request comes every 300 ms.
            monitor.mntr_time_cnt = 0;
            if (RequestDeviceState)
                RequestDeviceState(deviceID);
        }
    }
}

// ---------------------------------------------------------------------------
// Setters

void TStateManager::SetBatteryState(int deviceID, int batteryState)
{
    SetStateItem(deviceID, &TDeviceState::BatState, batteryState,
                 TChangeNotice::UpdateUIAndReceived);
}

// Has its own body instead of SetStateItem because the battery state must be reset before the
// notice goes out; a listener then reads both new values together. A repeated ConnectPresent
// returns early and leaves the battery state alone.
void TStateManager::SetConnectState(int deviceID, int connectState)
{
    const auto state = FindState(deviceID);
    if (!state || !StoreIfChanged(state->ConnectState, connectState))
        return;
    // A device that is merely present again has no battery report.
    if (connectState == ConnectPresent)
        state->BatState = BatteryNotReported;
    RaiseNotices(deviceID, TChangeNotice::UpdateUI);
}

void TStateManager::SetModeType(int deviceID, int modeType)
{
    SetStateItem(deviceID, &TDeviceState::ModeType, modeType, TChangeNotice::UpdateUIAndReceived);
}

void TStateManager::SetResolutionType(int deviceID, int resolutionType)
{
    SetStateItem(deviceID, &TDeviceState::ResoType, resolutionType,
                 TChangeNotice::UpdateUIAndReceived);
}

void TStateManager::SetHoldType(int deviceID, int holdType)
{
    SetStateItem(deviceID, &TDeviceState::HoldType, holdType, TChangeNotice::UpdateUIAndReceived);
}

void TStateManager::SetReferenceType(int deviceID, int referenceType)
{
    SetStateItem(deviceID, &TDeviceState::RefType, referenceType,
                 TChangeNotice::UpdateUIAndReceived);
}

void TStateManager::SetChaType(int deviceID, int chaType)
{
    SetStateItem(deviceID, &TDeviceState::ChaType, chaType, TChangeNotice::UpdateUIAndReceived);
}

void TStateManager::SetMulType(int deviceID, const QString &mul)
{
    SetStateItem(deviceID, &TDeviceState::MulType, mul, TChangeNotice::UpdateUIAndReceived);
}

// Takes the lower limit first, whereas SetAllToleranceInfo takes the upper one first. All are
// texts, so the compiler does not notice a swap.
void TStateManager::SetToleranceInfo(int deviceID, const QString &low, const QString &high)
{
    const auto state = FindState(deviceID);
    if (!state)
        return;
    // Both limits are stored before the test, so that a change of both raises one round of notices
    // and a listener does not see a half-updated pair.
    const bool lowChanged = StoreIfChanged(state->tolerance.LowerLimit, low);
    const bool highChanged = StoreIfChanged(state->tolerance.UpperLimit, high);
    if (lowChanged || highChanged)
        RaiseNotices(deviceID, TChangeNotice::UpdateUIAndReceived);
}

void TStateManager::SetTolStandard(int deviceID, const QString &standard)
{
    SetToleranceText(deviceID, &TToleranceInfo::BaseLineVal, standard, TChangeNotice::UpdateUI);
}

void TStateManager::SetPreset(int deviceID, const QString &preset)
{
    SetToleranceText(deviceID, &TToleranceInfo::Preset, preset,
                     TChangeNotice::UpdateUIAndReceived);
}

void TStateManager::SetRecordFileType(int deviceID, int recordFileType)
{
    const auto state = FindState(deviceID);
    if (state && StoreIfChanged(state->tolerance.FileType, recordFileType))
        RaiseNotices(deviceID, TChangeNotice::UpdateUI);
}

// Stores the four texts without comparing them and raises the update notice even when nothing
// differs, but not NoticeRecieved.
void TStateManager::SetAllToleranceInfo(int deviceID, const QString &high, const QString &low,
                                        const QString &base, const QString &preset)
{
    const auto state = FindState(deviceID);
    if (!state)
        return;
    state->tolerance.UpperLimit = high;
    state->tolerance.LowerLimit = low;
    state->tolerance.BaseLineVal = base;
    state->tolerance.Preset = preset;
    RaiseNotices(deviceID, TChangeNotice::UpdateUI);
}

// Takes over a whole state report with a single update notice and no NoticeRecieved, unlike the
// setters of the single items. Connect state and tolerance are left as they are.
void TStateManager::SetDeviceState(int deviceID, const TCmdDeviceState &deviceState)
{
    const auto state = FindState(deviceID);
    if (!state)
        return;
    // Every item is stored; no short cut once one has changed.
    bool changed = StoreIfChanged(state->ModeType, deviceState.ModeType);
    // The call stands to the left of ||, so it is still made when changed is already true.
    changed = StoreIfChanged(state->ResoType, deviceState.ResoType) || changed;
    changed = StoreIfChanged(state->HoldType, deviceState.HoldType) || changed;
    changed = StoreIfChanged(state->RefType, deviceState.RefType) || changed;
    changed = StoreIfChanged(state->ChaType, deviceState.ChaType) || changed;
    changed = StoreIfChanged(state->MulType, deviceState.MulType) || changed;
    changed = StoreIfChanged(state->BatState, deviceState.BatState) || changed;
    if (changed)
        RaiseNotices(deviceID, TChangeNotice::UpdateUI);
}

// ---------------------------------------------------------------------------
// Helpers

std::shared_ptr<TDeviceState> TStateManager::FindState(int deviceID) const
{
    for (const auto &state : device_state) {
        if (state->DeviceId == deviceID)
            return state;
    }
    return nullptr;
}

std::shared_ptr<TStateMonitorInfo> TStateManager::FindMonitorInfo(int deviceID) const
{
    for (const auto &monitor : monitor_info) {
        if (monitor->DeviceId == deviceID)
            return monitor;
    }
    return nullptr;
}

// The update notice goes first, and a callback that is not set is skipped. Callers store their
// values beforehand, since a callback may read the state at once.
void TStateManager::RaiseNotices(int deviceID, TChangeNotice notice) const
{
    if (RequestUpdateUI)
        RequestUpdateUI(deviceID);
    if (notice == TChangeNotice::UpdateUIAndReceived && NoticeRecieved)
        NoticeRecieved(deviceID);
}

// Common path of the setters for one item: the member pointer names the field to write. Value is
// deduced from the field and from the argument, so both must have the same type. An unknown device
// or an equal value ends without a notice.
template <typename Value>
void TStateManager::SetStateItem(int deviceID, Value TDeviceState::*member, const Value &value,
                                 TChangeNotice notice)
{
    const auto state = FindState(deviceID);
    if (state && StoreIfChanged((*state).*member, value))
        RaiseNotices(deviceID, notice);
}

// Counterpart of SetStateItem for the texts inside tolerance, which a pointer to a member of
// TDeviceState cannot reach.
void TStateManager::SetToleranceText(int deviceID, QString TToleranceInfo::*member,
                                     const QString &text, TChangeNotice notice)
{
    const auto state = FindState(deviceID);
    if (state && StoreIfChanged(state->tolerance.*member, text))
        RaiseNotices(deviceID, notice);
}

} // namespace davro
