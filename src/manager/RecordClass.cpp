/*
 * Writes device readings to a spreadsheet, a CSV file or another application's keystrokes, on a
 * direct call or when a device's interval has run out. Both ways end in WriteRecord, which gives a
 * result code, or nothing when the outcome is reported later. UpdateSettingInfo has to come first,
 * since it builds the device entries that the other methods look up. A timer tick uses one index
 * for the entry list and for the counters beside it, and a generation number tells it when a
 * callback has replaced both. Under group sync, CSV lines are appended first and their icons
 * follow from SyncCsvRecords.
 */
#include "manager/RecordClass.h"

#include "model/CallIfSet.h"
#include "model/FloatSetting.h"
#include "platform/DataFolder.h"
#include "platform/DebugOutput.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <utility>

namespace davro {

namespace {

// Milliseconds counted towards a keep-alive before the answer-back goes out.
constexpr double kKeepAliveLimitMs = 180000.0;
constexpr double kKeystrokeKeepAliveLimitMs = 1000000.0;
// Milliseconds a device recording on the record button counts per keep-alive step.
constexpr int kKeepAliveStepMs = 1000;
constexpr int kLastDirection = 5; // keystroke directions are 0..5

// Runs one output's write; an exception that escapes it counts as a failed write.
template <typename Write>
auto Guarded(const char *operation, Write &&write) -> decltype(write())
{
    try {
        return write();
    } catch (const std::exception &error) {
        DebugOutput(QStringLiteral("[DBG] %1 : %2")
                        .arg(QLatin1String(operation), QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugOutput(QStringLiteral("[DBG] %1 : unknown error").arg(QLatin1String(operation)));
    }
    return RecordFailed;
}

} // namespace

// ---------------------------------------------------------------------------
// TRecordSettings

void TRecordSettings::Rebuild(std::shared_ptr<const TAppSettings> AppSetting)
{
    // Null settings leave an empty list. Recording flags and counters of the old entries are not
    // carried over, and a pointer or reference to an old entry must not be used after this call.
    AppSettingInfo = std::move(AppSetting);
    std::vector<TRecordDeviceInfo> entries;
    if (AppSettingInfo) {
        for (TDeviceInfoPtr device : AppSettingInfo->Devices()) {
            const TExcelSettings &excel = *device->OutPut->Excel;
            TRecordDeviceInfo e;
            // A cell the settings do not name is held as (-1, -1).
            e.WritePos = excel.CellRangeStart ? *excel.CellRangeStart : TVector(-1, -1);
            e.WritePosNext = excel.CellWriteNext ? *excel.CellWriteNext : TVector(-1, -1);
            e.PrevRecExistFlg = excel.PrevRecExistFlg;
            e.TRecordFileType = device->Measurement->Device->RecordFileType;
            e.WriteSheetNo = excel.WritingSheetIndex;
            e.MultiEXCELIndex = excel.MultipleIndex;
            // Moved last, because the lines above still read through device.
            e.Settings = std::move(device);
            entries.push_back(std::move(e));
        }
    }
    DeviceSettingInfoList = std::move(entries);
}

// The pointer leads into the list itself and is good only until the next Rebuild. An unknown Id
// gives null.
TRecordDeviceInfo *TRecordSettings::GetDeviceInfo(int Id)
{
    const int index = IndexOfDevice(Id);
    return index < 0 ? nullptr : &DeviceSettingInfoList[static_cast<std::size_t>(index)];
}

const TRecordDeviceInfo *TRecordSettings::GetDeviceInfo(int Id) const
{
    const int index = IndexOfDevice(Id);
    return index < 0 ? nullptr : &DeviceSettingInfoList[static_cast<std::size_t>(index)];
}

// Gives the first entry with this Id, or -1. RecordTimerReset uses the same index for
// MeasureCountList, so the two lists have to stay in the same order.
int TRecordSettings::IndexOfDevice(int Id) const
{
    const auto found = std::find_if(DeviceSettingInfoList.begin(), DeviceSettingInfoList.end(),
                                    [Id](const TRecordDeviceInfo &e) { return e.DeviceId() == Id; });
    return found == DeviceSettingInfoList.end() ? -1
                                                : static_cast<int>(found - DeviceSettingInfoList.begin());
}

void TRecordSettings::SetRecordFlag(int Id)
{
    for (TRecordDeviceInfo &e : DeviceSettingInfoList) {
        if (e.DeviceId() == Id)
            e.RecFlg = true;
    }
}

void TRecordSettings::ClearRecordFlag(int Id)
{
    for (TRecordDeviceInfo &e : DeviceSettingInfoList) {
        if (e.DeviceId() == Id)
            e.RecFlg = false;
    }
}

bool TRecordSettings::AnyRecording() const
{
    return std::any_of(DeviceSettingInfoList.begin(), DeviceSettingInfoList.end(),
                       [](const TRecordDeviceInfo &e) { return e.RecFlg; });
}

// ---------------------------------------------------------------------------
// TRecord: construction and settings

TRecord::TRecord(TMsgBox &msgBox, std::unique_ptr<TSpreadsheetRecordOutput> excel,
                 std::unique_ptr<TKeystrokeRecordOutput> paste, TRecordEnvironment environment)
    : m_msgBox(msgBox), Excel(std::move(excel)), Paste(std::move(paste)),
      m_tickSourceFactory(std::move(environment.TickSourceFactory)), m_clock(std::move(environment.Clock)),
      m_userDecimalSeparator(TFloatSetting::GetDecJudge(environment.UserLocale)),
      m_csvFormat(environment.UserLocale),
      m_csvFiles(environment.OutputFolder.isEmpty() ? OutputFolder() : environment.OutputFolder),
      m_groupSync(environment.GroupSync)
{
}

TRecord::~TRecord() = default; // the sync group syncs what is still open

void TRecord::UpdateSettingInfo(std::shared_ptr<const TAppSettings> AppSetting)
{
    SyncCsvRecords(); // their icons belong to the devices as they are now
    // Tells a tick further up the call stack that its index and references belong to the old list.
    ++m_generation;
    RecordSetting.Rebuild(std::move(AppSetting));
    // Sized from DeviceInfoList while the entries come from Devices(), which is why the timer code
    // checks an index against MeasureCountList separately.
    const std::size_t settingsCount =
        RecordSetting.AppSettingInfo ? RecordSetting.AppSettingInfo->DeviceInfoList->size() : 0;
    ErrorInfo.assign(settingsCount, 0);
    MeasureCountList.assign(settingsCount, 0);
}

// ---------------------------------------------------------------------------
// One record

int TRecord::WriteOnce(int Id, MeasuredValuePtr Value, int RecordType, bool BatchType, bool Lineflag)
{
    const TRecordData data{Id, std::move(Value), Now()};
    TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    if (!e) {
        ShowRecordIcon(Id, RecordNotPossible);
        return RecordNotPossible;
    }
    // Kept, because an output's callbacks may rebuild the list meanwhile.
    const TDeviceInfoPtr device = e->Settings;
    const std::optional<int> result = WriteRecord(*e, RecordType, data, BatchType, Lineflag);
    // Sent whether or not the write succeeded. A record type without an output type compares
    // unequal here, so it sends nothing.
    if (device->OutputTypeOf(RecordType) == OutputOnInstrumentSend)
        CallIfSet(SendAnswerBack, Id);
    // A CSV record under group sync comes back empty as well. The caller then gets RecordWritten,
    // although SyncCsvRecords may still show the failed icon and take the record off the count.
    if (!result)
        return RecordWritten; // taken: the keystroke output sets the icon when the record ends
    ShowRecordIcon(Id, *result);
    return *result;
}

// Gives a result code when the outcome is known on return, and an empty optional when it is
// reported later. The caller shows an icon only for a code; showing one for the empty case would
// announce a record that may yet fail.
std::optional<int> TRecord::WriteRecord(TRecordDeviceInfo &e, int recordType, const TRecordData &data,
                                        bool BatchType, bool Lineflag)
{
    if (!data.Value) {
        DebugOutput(QStringLiteral("[DBG] WriteOnce : no value to record for device %1.").arg(data.DeviceId));
        return RecordNotPossible;
    }
    switch (recordType) {
    case RecordToSpreadsheet:
        // Either flag refuses the record before the spreadsheet output is called. TickEntry tests
        // the same two flags, so that an interval does not fire into a refusal.
        if (e.RangeOverFlg || e.PrevRecExistFlg || !Excel)
            return RecordNotPossible;
        return Guarded("WriteExcelFile", [&] { return Excel->WriteExcelFile(*this, e, data); });
    case RecordToCsv: return WriteCsvFile(data.DeviceId, data, BatchType, Lineflag);
    case RecordToKeystrokes: {
        const int direction = e.Settings->OutPut->Other->Direction;
        if (direction < 0 || direction > kLastDirection) {
            DebugOutput(
                QStringLiteral("[DBG] WriteOtherApp : direction %1 is not one of 0..5.").arg(direction));
            return RecordNotPossible;
        }
        if (!Paste)
            return RecordNotPossible;
        return Guarded("WriteOtherApp", [&] { return Paste->WriteOtherApp(*this, e, data); });
    }
    default:
        DebugOutput(
            QStringLiteral("[DBG] WriteOnce : record file type %1 is not one of 0..2.").arg(recordType));
        return RecordNotPossible;
    }
}

void TRecord::ShowRecordIcon(int Id, int result) const
{
    // RecordNotPossible and RecordFailed both end in the failed icon; only the return value of
    // WriteOnce tells them apart.
    CallIfSet(RequestSetRecordIcon, Id, result == RecordWritten ? RecordIconWritten : RecordIconFailed);
}

QDateTime TRecord::Now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// ---------------------------------------------------------------------------
// Interval timer

void TRecord::RecordTimerStart(int Id, int FileType)
{
    TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    if (!e)
        return;
    RecordSetting.SetRecordFlag(Id);
    RecordFlg = true;
    // Replaces the type taken from the settings until the next Rebuild; the tick and the
    // connection tests go by this one.
    e->TRecordFileType = FileType;
    // One tick source serves all devices: the first start creates it and later ones only set their
    // flag. The device's count is not cleared here, so it goes on from where the last stop left
    // it.
    if (MeasureTimmer || !m_tickSourceFactory)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// RecordTimer Start. //////"));
    MeasureTimmer = m_tickSourceFactory(TRecordThread, [this](int ms) { OnRecordTimer(ms); });
    // Without a tick source the recording flag stays set, and the next start tries the factory
    // again.
    if (MeasureTimmer)
        MeasureTimmer->start();
}

void TRecord::RecordTimerStop(int Id)
{
    RecordSetting.ClearRecordFlag(Id);
    // The tick source lives until the last recording device has stopped.
    if (RecordSetting.AnyRecording() || !MeasureTimmer)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// RecordTimer Stop. //////"));
    MeasureTimmer->stop();
    MeasureTimmer.reset();
}

// Lets the interval begin anew for a device that is recording. It does nothing before the timer
// runs or the flag is set, so a fresh start needs RecordTimerStart first and this call after it.
void TRecord::RecordTimerReset(int Id)
{
    if (!MeasureTimmer)
        return;
    DebugOutput(QStringLiteral("[DBG] ////// RecordTimer Reset. //////"));
    const int index = RecordSetting.IndexOfDevice(Id);
    if (index >= 0 && RecordSetting.DeviceSettingInfoList[static_cast<std::size_t>(index)].RecFlg &&
        static_cast<std::size_t>(index) < MeasureCountList.size())
        MeasureCountList[static_cast<std::size_t>(index)] = 0;
}

void TRecord::OnRecordTimer(int ms)
{
    // Whatever goes wrong in one tick, the timer goes on with the next.
    try {
        RecordTimerTick(ms);
    } catch (const std::exception &error) {
        DebugOutput(QStringLiteral("[DBG] RecordTimerTick : %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugOutput(QStringLiteral("[DBG] RecordTimerTick : unknown error"));
    }
}

void TRecord::RecordTimerTick(int ms)
{
    const std::uint64_t generation = m_generation;
    // Walks by index and reads the size on each round, because an output or a callback run by
    // TickEntry can replace the list, and no iterator would survive that.
    for (std::size_t i = 0; i < RecordSetting.DeviceSettingInfoList.size(); ++i) {
        if (m_generation != generation)
            return; // a callback rebuilt the list: the next tick starts on the new one
        if (RecordSetting.DeviceSettingInfoList[i].RecFlg && i < MeasureCountList.size())
            TickEntry(i, ms, generation);
    }
}

// Adds the tick to one device's count and, once the interval has run out, records and advances the
// keep-alive. The references e, output and count lead into storage that a rebuild replaces, so
// they must not be used after FireIntervalRecord.
void TRecord::TickEntry(std::size_t index, int ms, std::uint64_t generation)
{
    TRecordDeviceInfo &e = RecordSetting.DeviceSettingInfoList[index];
    const int t = e.TRecordFileType;
    const std::optional<int> outputType = e.Settings->OutputTypeOf(t);
    if (!outputType)
        return;
    int &count = MeasureCountList[index];

    // Nothing is recorded by time here; the count only feeds the keep-alive, in steps of at least
    // a second. With ticks of 300 ms it reaches 1200 on the fourth tick, and the full 1200 is
    // passed on, so no time is lost.
    if (*outputType == OutputOnRecordButton) {
        count += ms;
        if (count >= kKeepAliveStepMs) {
            const double add = count;
            // Cleared before the step, whose callback may rebuild the list that count refers to.
            count = 0;
            KeepAliveStep(e, add);
        }
        return;
    }
    if (*outputType != OutputOnInterval)
        return;

    const TOutputSettings &output = *e.Settings->OutPut;
    double add = 0;
    bool fire = false;
    switch (t) {
    case RecordToSpreadsheet:
        // While the spreadsheet refuses records the count stands still, and no keep-alive time is
        // added either.
        if (e.RangeOverFlg || e.PrevRecExistFlg)
            return;
        count += ms;
        // The interval is in seconds and has to be exceeded, not just reached: with 5 and ticks of
        // 100 ms, 5000 does not fire and 5100 does.
        fire = count > output.Excel->Interval * 1000.0;
        add = count;
        break;
    case RecordToCsv: {
        const TCsvSettings &csv = *output.Csv;
        // IntervalUnits chooses the field that counts: any value but 0 takes Minutes, so 2 gives
        // 120000 ms, and 0 takes Millisecond as it is.
        const double threshold =
            csv.IntervalUnits != 0 ? csv.Interval.Minutes * 60000.0 : csv.Interval.Millisecond;
        count += ms;
        // Unlike the other two outputs, reaching the threshold is enough. The keep-alive gets the
        // threshold and not the count: 250 ms with ticks of 100 ms fires at 300 and adds 250.
        fire = count >= threshold;
        add = threshold;
        break;
    }
    case RecordToKeystrokes:
        count += ms;
        // This interval is in minutes, so 2 fires on the first tick that takes the count beyond
        // 120000 ms.
        fire = count > output.Other->Interval * 60000.0;
        add = count;
        break;
    default: return;
    }
    if (!fire)
        return;
    // Cleared before the record is made, while the reference still holds. What ran past the
    // interval is dropped, so the next one counts from this tick.
    count = 0;
    FireIntervalRecord(index, generation);
    // The time counts towards the keep-alive even when the record failed or was only requested.
    // After a rebuild there is no entry to credit, and the step is left out.
    if (TRecordDeviceInfo *after = EntryAt(index, generation))
        KeepAliveStep(*after, add);
}

void TRecord::FireIntervalRecord(std::size_t index, std::uint64_t generation)
{
    // This copy of the pointer keeps the device's settings usable when a callback below replaces
    // the list.
    const TDeviceInfoPtr device = RecordSetting.DeviceSettingInfoList[index].Settings;
    const int Id = device->DeviceId;
    // Without a known state the interval passes silently: nothing is written and no icon changes.
    const std::shared_ptr<const TDeviceState> st = GetDeviceState ? GetDeviceState(Id) : nullptr;
    if (!st)
        return;

    const ProductInfoPtr product =
        RecordSetting.AppSettingInfo ? RecordSetting.AppSettingInfo->GetProductInfo(Id) : nullptr;
    // TReceptionRecorder::RecordTypeOnReception makes the same test to write the record on
    // arrival, so change both together. A device without product info falls through and is
    // recorded at once.
    if (!device->Measurement->Device->RealTimeMode && product && product->SendType == 1) {
        // The instrument sends only when asked: the record is written when the value arrives.
        CallIfSet(RequestMeasuredValue, Id);
        return;
    }
    MeasuredValuePtr value = RequestMeasureDataEx ? RequestMeasureDataEx(Id, st->ResoType) : nullptr;
    // Looked up only now, because RequestMeasureDataEx may have rebuilt the list. A value that
    // came back null goes on to WriteRecord, which refuses it, and the failed icon appears.
    TRecordDeviceInfo *e = EntryAt(index, generation);
    if (!e)
        return;
    const TRecordData data{Id, std::move(value), Now()};
    if (const std::optional<int> result = WriteRecord(*e, e->TRecordFileType, data, false, false))
        ShowRecordIcon(Id, *result);
}

void TRecord::KeepAliveStep(TRecordDeviceInfo &e, double add)
{
    const double limit =
        e.TRecordFileType == RecordToKeystrokes ? kKeystrokeKeepAliveLimitMs : kKeepAliveLimitMs;
    // The limit has to be exceeded, and the excess is dropped. Steps of 60000 ms against 180000 do
    // not send at the third step but at the fourth, with 240000, and the count starts from 0
    // again.
    e.Answerbackcount += add;
    if (e.Answerbackcount > limit) {
        // Reset before the callback, after which e may no longer exist.
        e.Answerbackcount = 0;
        CallIfSet(SendAnswerBack, e.DeviceId());
    }
}

// Finds an entry again after a callback may have run, or gives null if the list was rebuilt since
// generation was read. An index check alone would not do, since the new list can hold another
// device at the same place.
TRecordDeviceInfo *TRecord::EntryAt(std::size_t index, std::uint64_t generation)
{
    if (m_generation != generation || index >= RecordSetting.DeviceSettingInfoList.size())
        return nullptr;
    return &RecordSetting.DeviceSettingInfoList[index];
}

// ---------------------------------------------------------------------------
// Counters and batch flags

int TRecord::GetFileCnt(int Id) const
{
    // -1 means an unknown device, as against 0 for one without files yet.
    const TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    return e ? e->CsvFileCnt : -1;
}

int TRecord::GetRecordCnt(int Id) const
{
    const TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    return e ? e->CsvRecCnt : -1;
}

void TRecord::SetRecordFileCnt(int Id)
{
    // Adds one file without calling RequestSetFileCount, so a display of the count is left to the
    // caller.
    if (TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id))
        ++e->CsvFileCnt;
}

void TRecord::ClearRecordCnt(int Id)
{
    // Also done without a callback. DeleteLastRecord goes by this count, so right after the call
    // it finds nothing to remove.
    if (TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id))
        e->CsvRecCnt = 0;
}

void TRecord::SetExcelRecordFlg(int deviceId, bool Recordflag)
{
    if (TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(deviceId))
        e->ExcelRecordFlg = Recordflag;
}

void TRecord::SetAllRecordRecFlg(int deviceId, bool AllRecordRecFlg)
{
    if (TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(deviceId))
        e->AllRecordRecFlg = AllRecordRecFlg;
}

bool TRecord::GetAllRecordFlg(int deviceId) const
{
    const TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(deviceId);
    return e && e->AllRecordRecFlg;
}

// Takes a position in the list, not a device Id. Outside the list it returns false and leaves both
// flags as the caller set them.
bool TRecord::GetExcelRecordFlg(int index, bool &Recordflag, bool &Sheetflag) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= RecordSetting.DeviceSettingInfoList.size())
        return false;
    const TRecordDeviceInfo &e = RecordSetting.DeviceSettingInfoList[static_cast<std::size_t>(index)];
    Recordflag = e.ExcelRecordFlg;
    Sheetflag = e.SheetChangeFlg;
    return true;
}

bool TRecord::IsConnected(const TRecordDeviceInfo &e, int recordtype) const
{
    // Goes by the file type in use, which RecordTimerStart may have changed, and takes a device as
    // not connected while no state callback is set.
    if (e.TRecordFileType != recordtype || !GetDeviceState)
        return false;
    const std::shared_ptr<const TDeviceState> st = GetDeviceState(e.DeviceId());
    return st && st->ConnectState == ConnectOpen;
}

int TRecord::GetConnectDeviceNum(int recordtype) const
{
    const auto &entries = RecordSetting.DeviceSettingInfoList;
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const TRecordDeviceInfo &e) {
        return IsConnected(e, recordtype);
    }));
}

bool TRecord::IsConnectDevice(int Id, int recordtype) const
{
    const TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    return e && IsConnected(*e, recordtype);
}

bool TRecord::IsAllRangeOver() const
{
    int connected = 0;
    int full = 0;
    for (const TRecordDeviceInfo &e : RecordSetting.DeviceSettingInfoList) {
        if (!IsConnected(e, RecordToSpreadsheet))
            continue;
        ++connected;
        if (e.RangeOverFlg)
            ++full;
    }
    // With no connected spreadsheet device both counts are 0 and the answer is true; a caller that
    // needs to tell this apart can ask GetConnectDeviceNum.
    return full == connected;
}

void TRecord::UpdateOutputAppName(int Id, const QString &AppName)
{
    if (!RecordSetting.AppSettingInfo)
        return;
    for (const TDeviceInfoPtr &device : RecordSetting.AppSettingInfo->Devices()) {
        if (device->DeviceId == Id)
            device->OutPut->Other->AppName = AppName;
    }
}

void TRecord::Close()
{
    // Comes first, so that pending CSV records are settled even without a spreadsheet output or
    // when its Close throws.
    SyncCsvRecords();
    if (!Excel)
        return;
    try {
        Excel->Close();
    } catch (const std::exception &error) {
        DebugOutput(QStringLiteral("[DBG] Close : %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugOutput(QStringLiteral("[DBG] Close : unknown error"));
    }
}

// ---------------------------------------------------------------------------
// CSV output

std::optional<int> TRecord::WriteCsvFile(int Id, const TRecordData &data, bool BatchType, bool Lineflag)
{
    // Appends the line, then renames the file, then counts. A failed append leaves name and counts
    // as they were. A failed rename is only logged, because the line is already in the file under
    // its old name.
    TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    if (!e)
        return RecordNotPossible;
    if (!data.Value) {
        DebugOutput(QStringLiteral("[DBG] WriteCsvFile : no value to record for device %1.").arg(Id));
        return RecordNotPossible;
    }
    TCsvSettings &csv = *e->Settings->OutPut->Csv;
    const QString path = BatchType ? csv.OutputAllFilePath : csv.OutputFilePath;
    // One reading of the clock serves both the fields and the new file name, so the two agree.
    const QDateTime now = Now();

    QString text =
        m_csvFormat.Join(m_csvFormat.Fields(Id, *data.Value, csv, e->Settings->Display->Screen->Units, BatchType, now));
    // In a batch the devices share one line: calls with Lineflag false, false and true end in a
    // comma, a comma and the line end. A record outside a batch ends its line whatever Lineflag
    // says.
    text += BatchType && !Lineflag ? QStringLiteral(",") : QString(kCsvLineEnd);

    // Filled in by AppendUnsynced and kept with the record, so that SyncCsvRecords can match it
    // against the files that failed.
    int fileNumber = 0;
    const TCsvFileResult appended =
        m_groupSync ? m_csvSync.AppendUnsynced(path, text, &fileNumber) : TCsvFiles::Append(path, text);
    if (!appended.Ok) {
        DebugOutput(QStringLiteral("[DBG] WriteCsvFile : %1 : %2").arg(path, appended.Error));
        return RecordFailed;
    }

    // The file carries the time of its last record.
    const QString newPath = BatchType ? m_csvFiles.CommonFilePath(now) : m_csvFiles.OwnFilePath(Id, now);
    // Compared as QFileInfo and not as text, so that two spellings of one location do not start a
    // move.
    if (QFileInfo(newPath) != QFileInfo(path)) {
        const TCsvFileResult moved = TCsvFiles::MoveWithoutReplacing(path, newPath);
        if (!moved.Ok)
            DebugOutput(QStringLiteral("[DBG] WriteCsvFile : %1 keeps its name, not moved to %2 : %3")
                            .arg(path, newPath, moved.Error));
        else if (BatchType)
            SetCsvAllFilePath(newPath);
        else
            csv.OutputFilePath = newPath;
    }

    // Set by SetCsvFilePath. The file is counted with its first record, so a path that was chosen
    // but never written to does not raise the count.
    if (e->CsvFileFlag) {
        ++e->CsvFileCnt;
        e->CsvFileFlag = false;
        CallIfSet(RequestSetFileCount, Id, e->CsvFileCnt);
    }
    // Under group sync this runs ahead of the disk; SyncCsvRecords takes the record off again if
    // its file failed.
    ++e->CsvRecCnt;
    CallIfSet(RequestSetRecordCount, Id, e->CsvRecCnt);
    if (!m_groupSync)
        return RecordWritten;

    // Reported once the burst is on the disk. A very long burst is synced
    // on the way, so that the unsynced lines stay few.
    constexpr std::size_t kMaxUnsyncedRecords = 4096;
    m_unsyncedRecords.push_back({Id, fileNumber});
    // Only the first record of a burst queues the sync, which runs once control is back in the
    // event loop, after the records written in the same go. If the size limit has already synced
    // them by then, the queued call finds an empty list and returns.
    if (m_unsyncedRecords.size() == 1)
        QMetaObject::invokeMethod(&m_syncContext, [this] { SyncCsvRecords(); }, Qt::QueuedConnection);
    else if (m_unsyncedRecords.size() >= kMaxUnsyncedRecords)
        SyncCsvRecords();
    return std::nullopt;
}

void TRecord::SyncCsvRecords()
{
    if (m_unsyncedRecords.empty())
        return;
    const std::vector<int> failedFiles = m_csvSync.Sync();
    // Emptied before the callbacks below run, so that one which records or syncs again works on a
    // new list and no record is reported twice.
    const std::vector<TUnsyncedRecord> records = std::exchange(m_unsyncedRecords, {});
    for (const TUnsyncedRecord &record : records) {
        const bool failed =
            std::find(failedFiles.begin(), failedFiles.end(), record.FileNumber) != failedFiles.end();
        if (failed) {
            // The file was cut back to before the burst: the record is not in it.
            DebugOutput(QStringLiteral("[DBG] WriteCsvFile : the record of device %1 did not reach the disk.")
                            .arg(record.DeviceId));
            // The count may have been set back to 0 since the record was appended, so it is
            // lowered only while above 0.
            if (TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(record.DeviceId); e && e->CsvRecCnt > 0) {
                --e->CsvRecCnt;
                CallIfSet(RequestSetRecordCount, record.DeviceId, e->CsvRecCnt);
            }
        }
        ShowRecordIcon(record.DeviceId, failed ? RecordFailed : RecordWritten);
    }
}

void TRecord::SetCsvFilePath(int Id, const QString &filepath)
{
    TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    if (!e)
        return;
    e->Settings->OutPut->Csv->OutputFilePath = filepath;
    e->CsvFileFlag = true;
    // Starts again with the file, because DeleteLastRecord takes the position of the last line
    // from this count.
    e->CsvRecCnt = 0;
    CallIfSet(RequestSetRecordCount, Id, 0);
}

void TRecord::SetCsvAllFilePath(const QString &filepath)
{
    // The common file belongs to all devices, so its path is written into the settings of each
    // entry; a device left out would go on appending to the old file.
    for (TRecordDeviceInfo &e : RecordSetting.DeviceSettingInfoList)
        e.Settings->OutPut->Csv->OutputAllFilePath = filepath;
}

QString TRecord::GetCsvFilePath(int Id) const
{
    const TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    return e ? e->Settings->OutPut->Csv->OutputFilePath : QString();
}

QString TRecord::GetCsvAllFilePath(int Id) const
{
    const TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    return e ? e->Settings->OutPut->Csv->OutputAllFilePath : QString();
}

bool TRecord::TryMakeCsvFile(int /*Id*/)
{
    const QString path = m_csvFiles.CommonFilePath(Now());
    const TCsvFileResult made = TCsvFiles::CreateIfMissing(path);
    if (!made.Ok) {
        DebugOutput(QStringLiteral("[DBG] TryMakeCsvFile : %1 : %2").arg(path, made.Error));
        return false;
    }
    // Taken over only after the file could be made; on failure the devices keep their former
    // common path.
    SetCsvAllFilePath(path);
    return true;
}

// Gives 0 on success and 1 on failure. An unknown device counts as a failure, while a device
// without records counts as success.
int TRecord::DeleteCSVOne(int Id)
{
    TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    if (!e)
        return 1;
    return DeleteLastRecord(*e, e->Settings->OutPut->Csv->OutputFilePath);
}

// Works like DeleteCSVOne, but on the common file.
int TRecord::DeleteCSVOneLine(int Id)
{
    TRecordDeviceInfo *e = RecordSetting.GetDeviceInfo(Id);
    if (!e)
        return 1;
    return DeleteLastRecord(*e, e->Settings->OutPut->Csv->OutputAllFilePath);
}

int TRecord::DeleteLastRecord(TRecordDeviceInfo &e, const QString &path)
{
    SyncCsvRecords(); // the rewrite replaces the file the unsynced lines are in
    if (e.CsvRecCnt <= 0)
        return 0;
    // The count locates the line: after three records the index passed is 2.
    const TCsvFileResult removed = TCsvFiles::RemoveLine(path, e.CsvRecCnt - 1);
    if (!removed.Ok) {
        DebugOutput(QStringLiteral("[DBG] DeleteCSV : %1 : %2").arg(path, removed.Error));
        return 1;
    }
    // Lowered only after the line is gone, so that a failed attempt can be repeated on the same
    // line.
    --e.CsvRecCnt;
    CallIfSet(RequestSetRecordCount, e.DeviceId(), e.CsvRecCnt);
    return 0;
}

} // namespace davro
