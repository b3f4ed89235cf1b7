/*
 * Turns each measured value into one or two worksheet cells and keeps a device's write, next and
 * last positions, sheet and range index consistent with what was saved. A write opens the
 * workbook, finds the sheet, settles the range, writes and saves, and only then advances WritePos;
 * a wrap to the first cell leads on to the next range or sheet. Deletion starts from WritePosLast,
 * with its stored sheet and range, and steps back from there. The corners in a device's own Excel
 * settings act as the current range, so loading a listed range overwrites them, and the layout
 * calculations must come after that.
 */
#include "manager/ExcelOutput.h"

#include "manager/ExcelWritePosition.h"
#include "manager/RecordClass.h"
#include "model/AppSettings.h"
#include "model/CallIfSet.h"
#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "model/MsgBox.h"
#include "platform/DebugOutput.h"
#include "platform/XlsxCellAddress.h"
#include "platform/XlsxWorkbook.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace davro {

namespace {

// Qt looks a translation up by context and source text together, so changing either one makes the
// lookup miss and the English text appear.
QString deletedToRangeStartText()
{
    return QCoreApplication::translate("TExcelOutput",
                                       "Deleted to the beginning of the cell range. Do you want to delete more?");
}

QString deletedToTopText()
{
    return QCoreApplication::translate("TExcelOutput", "Deleted to the top of the cell. Cannot delete any more");
}

// Settings, OutPut and Excel must all be set for the entry, since none is checked. The reference
// is mutable even for a const entry, which is how loading a range changes the device's corners.
TExcelSettings &excelOf(const TRecordDeviceInfo &e)
{
    return *e.Settings->OutPut->Excel;
}

bool workbookFileExists(const TExcelSettings &settings)
{
    return QFileInfo(settings.OutputFilePath).isFile();
}

// The number of the worksheet that a stored number and name designate
// among sheets: the number while its sheet still has that name, or while no
// name is known yet; else the sheet of that name. 0 when there is none.
int currentSheetNo(const QStringList &sheets, int number, const QString &name)
{
    const bool onSheet = number >= 1 && number <= sheets.size();
    if (name.isEmpty())
        return onSheet ? number : 0;
    if (onSheet && sheets[number - 1] == name)
        return number;
    // indexOf gives -1 for a missing name, so adding one yields 0 for "none" and a 1-based number
    // otherwise. With sheets A, New, B and a stored 2 named B, the check above fails and this
    // returns 3.
    return static_cast<int>(sheets.indexOf(name)) + 1;
}

// A stored sheet after a sheet was added: found again by its name, which it
// takes from the sheets as they were when none was known yet.
void renumberSheet(int &number, QString &name, const QStringList &before, const QStringList &after)
{
    // An unset or out-of-range number designated no sheet before the change, so it stays as it is.
    if (number < 1 || number > before.size())
        return;
    // The name has to come from the old list, because the number still counts in the old order.
    // With A, B before and A, New, B after, number 2 takes the name B and becomes 3.
    if (name.isEmpty())
        name = before[number - 1];
    number = static_cast<int>(after.indexOf(name)) + 1;
    if (number == 0)
        name.clear();
}

} // namespace

TExcelOutput::TExcelOutput(TMsgBox &msgBox, std::shared_ptr<TExcelSession> session)
    : m_msgBox(msgBox), m_excel(std::move(session))
{
}

// The span views the recorder's own list, so changes made through it are changes to the devices.
// It must not be kept across a change in the list's size.
std::span<TRecordDeviceInfo> TExcelOutput::Entries() const
{
    return m_devices ? std::span<TRecordDeviceInfo>(m_devices->DeviceSettingInfoList) : std::span<TRecordDeviceInfo>();
}

TRecordDeviceInfo *TExcelOutput::GetDeviceInfo(int Id) const
{
    return m_devices ? m_devices->GetDeviceInfo(Id) : nullptr;
}

// The result is never empty: without a usable block it holds the section's own corners, so callers
// may take front(). Null blocks are skipped, which can make it shorter than MultipleInfo. The
// corners are copied by value and stay valid when the section's positions are overwritten later.
std::vector<TExcelOutput::CellRange> TExcelOutput::Ranges(const TExcelSettings &settings)
{
    std::vector<CellRange> ranges;
    if (settings.MultipleInfo) {
        for (const auto &block : *settings.MultipleInfo) {
            if (block)
                ranges.push_back({*block->CellRangeStart, *block->CellRangeEnd});
        }
    }
    if (ranges.empty())
        ranges.push_back({*settings.CellRangeStart, *settings.CellRangeEnd});
    return ranges;
}

bool TExcelOutput::TwoAxis(int Id) const
{
    // Without a device list or application settings the device counts as one-axis.
    return m_devices && m_devices->AppSettingInfo && m_devices->AppSettingInfo->CheckVector2(Id);
}

bool TExcelOutput::IsAllRangeOver() const
{
    // Only connected spreadsheet devices count, on both sides.
    const auto full = std::ranges::count_if(Entries(), [this](const TRecordDeviceInfo &entry) {
        // With no IsConnectDevice installed, each full device counts. With three connected devices
        // of which two are full, the comparison is 2 against 3 and recording is not over yet.
        return entry.RangeOverFlg && (!IsConnectDevice || IsConnectDevice(entry.DeviceId(), RecordToSpreadsheet));
    });
    const int connected = GetConnectDeviceNum ? GetConnectDeviceNum(RecordToSpreadsheet) : 0;
    return full == connected;
}

void TExcelOutput::RevertWorkbook(const TRecordDeviceInfo &e)
{
    // An entry without a workbook is passed over, so failure paths can call this even when opening
    // was what failed.
    if (e.ExcelData.WorkBook)
        e.ExcelData.WorkBook->RevertChanges();
}

// ---------------------------------------------------------------------------
// Writing

bool TExcelOutput::OpenWorkbook(TRecordDeviceInfo &e)
{
    // A workbook that another program saved meanwhile is read again, so that
    // the record goes into the file as it is now.
    if (e.ExcelData.WorkBook && !e.ExcelData.WorkBook->ChangedOnDisk())
        return true;
    std::optional<TExcelData> data = m_excel.FileOpen(excelOf(e).OutputFilePath);
    if (!data)
        return false;
    // The entry is replaced only after a successful open; a failed one leaves its former data in
    // place.
    e.ExcelData = std::move(*data);
    return true;
}

bool TExcelOutput::ChooseSheet(TRecordDeviceInfo &e)
{
    const std::optional<QStringList> sheets = m_excel.GetSheetList(e.ExcelData);
    if (!sheets)
        return false;
    // SetWriteSheet and AddOutputSheet take names from this list, so it must be that of the
    // current device's workbook before either runs.
    m_sheetList = *sheets;
    // A sheet number is a position, which a sheet added or removed before it
    // changes: once its name is known, the sheet is found by that.
    int number = currentSheetNo(m_sheetList, e.WriteSheetNo, e.WriteSheetName);
    // Neither the stored number nor the name leads to a sheet, so the configured output sheet is
    // used, and added if it does not exist. Its number is asked for again after adding, since it
    // had none before.
    if (number == 0) {
        const QString &outputSheet = excelOf(e).OutputSheet;
        number = m_excel.GetExistSheetNo(e.ExcelData, outputSheet);
        if (number == 0) {
            if (!AddOutputSheet(e))
                return false;
            number = m_excel.GetExistSheetNo(e.ExcelData, outputSheet);
        }
    }
    SetWriteSheet(e, number);
    return m_excel.ChangeActiveSheetIndex(e.ExcelData, number);
}

bool TExcelOutput::AddOutputSheet(TRecordDeviceInfo &e)
{
    // The old order has to be copied before m_sheetList is replaced below, as the other devices'
    // numbers refer to it.
    const QStringList before = m_sheetList;
    if (!m_excel.AddSheet(e.ExcelData, excelOf(e).OutputSheet))
        return false;
    const std::optional<QStringList> after = m_excel.GetSheetList(e.ExcelData);
    if (!after)
        return false;
    m_sheetList = *after;
    // The sheets behind the new one moved on by one; the other devices
    // writing into this workbook keep theirs.
    const QString &path = e.ExcelData.WorkBook->Path();
    // Comparing canonical paths lets differently spelled paths to one file match. The current
    // device is skipped because ChooseSheet sets its write sheet right after this returns.
    for (TRecordDeviceInfo &other : Entries()) {
        if (&other == &e || QFileInfo(excelOf(other).OutputFilePath).canonicalFilePath() != path)
            continue;
        renumberSheet(other.WriteSheetNo, other.WriteSheetName, before, m_sheetList);
        renumberSheet(other.WritePosLastSheetNo, other.WritePosLastSheetName, before, m_sheetList);
    }
    return true;
}

void TExcelOutput::SetWriteSheet(TRecordDeviceInfo &e, int number)
{
    e.WriteSheetNo = number;
    // A number outside the list gets an empty name, and currentSheetNo then judges the sheet by
    // its number alone.
    e.WriteSheetName = number >= 1 && number <= m_sheetList.size() ? m_sheetList[number - 1] : QString();
}

void TExcelOutput::StartOnOutputSheet(TRecordDeviceInfo &e)
{
    const QString &outputSheet = excelOf(e).OutputSheet;
    // The name comes from the settings and not from m_sheetList, which is not read afresh here and
    // may belong to another device's workbook. If the sheet does not exist yet, number 0 with no
    // name makes the next ChooseSheet add it.
    e.WriteSheetNo = m_excel.GetExistSheetNo(e.ExcelData, outputSheet);
    e.WriteSheetName = e.WriteSheetNo > 0 ? outputSheet : QString();
}

void TExcelOutput::ContinueInRangeOfWritePos(TRecordDeviceInfo &e)
{
    // Deleting on from the first cell of range k into range k - 1 leaves the
    // position on that emptied first cell. A record written then goes there,
    // and recording carries on in range k, not in the corners of k - 1.
    const TExcelSettings &x = excelOf(e);
    if (!x.MultipleInfo || x.MultipleInfo->empty())
        return;
    const std::vector<CellRange> ranges = Ranges(x);
    const int next = e.MultiEXCELIndex + 1;
    // Only the exact first cell of the following range counts. After stepping back from range 2 to
    // range 1, the index is 1, next is 2 and WritePos is still the start of range 2.
    if (next < 1 || next >= static_cast<int>(ranges.size()) || e.WritePos != ranges[static_cast<std::size_t>(next)].Start)
        return;
    // Ranges may overlap. If the current one already contains the cell, recording stays there.
    const TXlsxArea current{{x.CellRangeStart->X, x.CellRangeStart->Y}, {x.CellRangeEnd->X, x.CellRangeEnd->Y}};
    if (current.Contains({e.WritePos.X, e.WritePos.Y}))
        return;
    e.MultiEXCELIndex = next;
    // This puts WritePos on the start of that range, where it already is, so only the corners and
    // the reported index change.
    LoadMultipleRange(e, next);
}

// X is the row and Y the column. On false, error holds the text to trace. The value goes only into
// the workbook held, so the caller has to save it, or revert it after a failure.
bool TExcelOutput::WriteValue(TRecordDeviceInfo &e, TVector p, const TMeasuredValue &Value, bool twoAxis,
                              QString &error)
{
    if (!twoAxis) {
        const auto *one = dynamic_cast<const TMeasuredValueNormal *>(&Value);
        if (!one) {
            error = QStringLiteral("[DBG] WriteExcelFile : the value is not a one-axis reading");
            return false;
        }
        if (!m_excel.Write(p.X, p.Y, e.ExcelData, one->Value)) {
            error = m_excel.LastError().TraceText();
            return false;
        }
        return true;
    }
    const auto *two = dynamic_cast<const TMeasuredValueXY *>(&Value);
    if (!two) {
        error = QStringLiteral("[DBG] WriteExcelFile : the value is not a two-axis reading");
        return false;
    }
    // Both cells are checked first, so that a record is never written by half.
    const TVector second = SecondValueCell(p, excelOf(e).NextMatrix);
    if (!IsValidXlsxCell(second.X, second.Y)) {
        error = QStringLiteral("XlsxInvalidCell row %1, column %2 lies outside the sheet")
                    .arg(QString::number(second.X), QString::number(second.Y));
        return false;
    }
    // If the second write fails, the first value is already in the workbook held; the caller's
    // revert takes it out again.
    if (!m_excel.Write(p.X, p.Y, e.ExcelData, two->ValueX) || !m_excel.Write(second.X, second.Y, e.ExcelData, two->ValueY)) {
        error = m_excel.LastError().TraceText();
        return false;
    }
    return true;
}

int TExcelOutput::WriteExcelFile(int Id, const TMeasuredValue &Value)
{
    TRecordDeviceInfo *e = GetDeviceInfo(Id);
    if (!e) {
        DebugOutput(QStringLiteral("[DBG] WriteExcelFile : device %1 is not registered").arg(Id));
        return RecordFailed;
    }
    TExcelSettings &x = excelOf(*e);
    if (!workbookFileExists(x)) {
        DebugOutput(QStringLiteral("[DBG] WriteExcelFile : OutputFile not exist."));
        // The flag marks a device whose record is still due in a batch. Left set, it would keep
        // the batch from counting as complete.
        e->ExcelRecordFlg = false;
        return RecordFailed;
    }
    if (!m_excel.IsRunning())
        m_excel.Run(true, false);

    // Any failure from here: nothing of the record stays in the workbook, and
    // the workbook is let go and opened afresh, through a new link, for the
    // next record.
    const auto failed = [this, e](const QString &trace) {
        DebugOutput(trace);
        RevertWorkbook(*e);
        e->ExcelRecordFlg = false;
        e->ExcelData.Clear();
        m_excel.DisConnect();
        return RecordFailed;
    };

    if (!OpenWorkbook(*e) || !ChooseSheet(*e))
        return failed(m_excel.LastError().TraceText());
    // Has to run before the position is taken and the layout is built, as both depend on the range
    // that is current.
    ContinueInRangeOfWritePos(*e);

    const bool twoAxis = TwoAxis(Id);
    const TVector p = e->WritePos;
    QString error;
    if (!WriteValue(*e, p, Value, twoAxis, error))
        return failed(error);
    // Written is what is in the file.
    if (!m_excel.Save(e->ExcelData))
        return failed(m_excel.LastError().TraceText());

    // Where the record went is noted before RangeEnd can move the device to another range or
    // sheet; a deletion relies on these four values to find the way back.
    e->WritePosLast = p;
    e->WritePosLastSheetNo = e->WriteSheetNo;
    e->WritePosLastSheetName = e->WriteSheetName;
    e->WritePosLastIndex = e->MultiEXCELIndex;
    e->WritePos = NextWritePos(p, TWriteLayout::Of(x, twoAxis), e->ReverseFlg, e->DelPosFlg);
    e->WritePosNext = e->WritePos;
    e->ExcelRecordFlg = false;

    // The range is full when the position wrapped to its first cell.
    if (e->WritePos == *x.CellRangeStart && !RangeEnd(*e))
        return failed(m_excel.LastError().TraceText());
    // Interval recording is left out, since RangeEnd gives it no notice when moving to the next
    // sheet.
    if (x.OutputType != OutputOnInterval && e->AllRecordRecFlg)
        AllRecordRequestSheetRangeEnd();

    // The last record of a batch is saved at once.
    if (e->AllRecordRecFlg
        && std::ranges::none_of(Entries(), [](const TRecordDeviceInfo &entry) { return entry.ExcelRecordFlg; }))
        RequestAllExcelBookSave();
    return RecordWritten;
}

bool TExcelOutput::RangeEnd(TRecordDeviceInfo &e)
{
    const TExcelSettings &x = excelOf(e);
    const int ranges = x.MultipleInfo ? static_cast<int>(x.MultipleInfo->size()) : 0;
    // Further ranges on the same sheet come first. With three ranges, index 1 gives 2 > 1 and
    // moves to range 2; index 2 gives 2 > 2, which is false, and the sheet is finished. Without a
    // list the count is 0 and the sheet is finished at once.
    if (ranges - 1 > e.MultiEXCELIndex) {
        e.MultiEXCELIndex += 1;
        LoadMultipleRange(e, e.MultiEXCELIndex);
        return true;
    }

    const std::optional<QStringList> sheets = m_excel.GetSheetList(e.ExcelData);
    if (!sheets)
        return false;
    m_sheetList = *sheets;
    const std::optional<QString> name = m_excel.GetExistSheetName(e.ExcelData, e.WriteSheetNo);
    if (!name)
        return false;

    const int Id = e.DeviceId();
    if (*name == x.OutputEndSheet) {
        // Set before the check so that this device counts among the full ones. The device that
        // fills up last triggers the notice, with its own id.
        e.RangeOverFlg = true;
        if (IsAllRangeOver()) {
            CallIfSet(NoticeCellRangeEnd, Id);
            e.MultiEXCELIndex = 0;
            if (ranges > 0)
                CallIfSet(NoticeMulitIndexNo, Id, 0);
        }
    } else if (e.WriteSheetNo == m_sheetList.size()) {
        // The last sheet is full but is not the end sheet, so recording goes round to sheet 1.
        // With four sheets, output sheet 3 and end sheet 2, the order is 3, 4, 1, 2.
        SetWriteSheet(e, 1);
        RecordRequestSheetRangeEnd(e, true);
        LoadMultipleRange(e, 0);
    } else {
        // A single record is announced directly. Interval recording moves on silently, and a batch
        // only marks the device, so that AllRecordRequestSheetRangeEnd can give one notice for all
        // the devices that moved.
        bool dlg = true;
        if (x.OutputType == OutputOnInterval) {
            dlg = false;
        } else if (e.AllRecordRecFlg) {
            e.SheetChangeFlg = true;
            dlg = false;
        }
        RecordRequestSheetRangeEnd(e, dlg);
        LoadMultipleRange(e, 0);
        // The last sheet was handled above, so the next number exists, and its name comes from the
        // list just read.
        SetWriteSheet(e, e.WriteSheetNo + 1);
    }
    return true;
}

void TExcelOutput::LoadMultipleRange(TRecordDeviceInfo &e, int k)
{
    TExcelSettings &x = excelOf(e);
    const bool hasList = x.MultipleInfo && !x.MultipleInfo->empty();
    // With no list there is one range, whose corners are already in place; only the position goes
    // back to its start.
    if (!hasList) {
        e.WritePos = *x.CellRangeStart;
        return;
    }
    const std::vector<CellRange> ranges = Ranges(x);
    // The caller may have counted null blocks that Ranges leaves out, so the index is clamped: k =
    // 2 with two usable ranges loads the second one.
    const CellRange &range = ranges[static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(ranges.size()) - 1))];
    CallIfSet(NoticeMulitIndexNo, e.DeviceId(), k);
    // The corners are copied into the section's own positions; the blocks
    // keep theirs.
    *x.CellRangeStart = range.Start;
    *x.CellRangeEnd = range.End;
    e.WritePos = range.Start;
}

void TExcelOutput::RecordRequestSheetRangeEnd(TRecordDeviceInfo &e, bool dlgflag)
{
    // Only the index is reset here. The caller loads range 0 afterwards, so that the corners and
    // the position match it again.
    e.MultiEXCELIndex = 0;
    CallIfSet(UpdateMultiIndexNo, e.DeviceId(), 0);
    if (dlgflag)
        CallIfSet(NoticeSheetRangeEnd, QString::number(e.DeviceId()));
}

void TExcelOutput::AllRecordRequestSheetRangeEnd()
{
    QString ids;
    bool allDone = true;
    for (const TRecordDeviceInfo &entry : Entries()) {
        // A device holds the notice back while its record is due and it has not moved to a new
        // sheet. If 1 and 3 moved and 2 has finished on its sheet, the notice carries "1,3".
        allDone = allDone && (!entry.ExcelRecordFlg || entry.SheetChangeFlg);
        if (entry.SheetChangeFlg)
            ids += QString::number(entry.DeviceId()) + u',';
    }
    if (ids.isEmpty() || !allDone)
        return;
    ids.chop(1);
    // Cleared before the notice goes out, so that a later call does not report the same sheet
    // change again.
    for (TRecordDeviceInfo &entry : Entries())
        entry.SheetChangeFlg = false;
    CallIfSet(NoticeSheetRangeEnd, ids);
}

void TExcelOutput::RequestAllExcelBookSave()
{
    // A failed save is traced and the loop goes on, so one workbook does not keep the others from
    // being saved.
    for (const TRecordDeviceInfo &entry : Entries()) {
        if (entry.ExcelData.WorkBook && !m_excel.Save(entry.ExcelData))
            DebugOutput(QStringLiteral("[DBG] RequestAllExcelBookSave : ") + m_excel.LastError().TraceText());
    }
}

void TExcelOutput::RequestFreeExcel()
{
    // Positions and sheets stay as they are; the next write or deletion opens the workbook again
    // through OpenWorkbook.
    for (TRecordDeviceInfo &entry : Entries())
        entry.ExcelData.Clear();
}

void TExcelOutput::Close()
{
    m_excel.Close();
}

// ---------------------------------------------------------------------------
// Write positions

void TExcelOutput::LoadRangeZero(TRecordDeviceInfo &e)
{
    TExcelSettings &x = excelOf(e);
    // A copy is needed here, as the section's corners are overwritten below.
    const CellRange range = Ranges(x).front();
    e.WritePos = range.Start;
    *x.CellRangeStart = range.Start;
    *x.CellRangeEnd = range.End;
    e.MultiEXCELIndex = 0;
    CallIfSet(UpdateMultiIndexNo, e.DeviceId(), 0);
}

void TExcelOutput::InitializeRecordCellPos(int deviceId)
{
    TRecordDeviceInfo *e = GetDeviceInfo(deviceId);
    if (!e)
        return;
    if (!m_excel.IsRunning())
        m_excel.Run(true, false);
    // A workbook already held is kept. A failed open is traced only if the file exists, and the
    // position is reset either way.
    if (!e->ExcelData.WorkBook) {
        if (std::optional<TExcelData> data = m_excel.FileOpen(excelOf(*e).OutputFilePath))
            e->ExcelData = std::move(*data);
        else if (workbookFileExists(excelOf(*e)))
            DebugOutput(QStringLiteral("[DBG] InitializeRecordCellPos : ") + m_excel.LastError().TraceText());
    }
    StartOnOutputSheet(*e);
    // With no next cell stored, a following SetRecordCellPos leaves WritePos on the start of range
    // 0.
    e->WritePosNext = kUnsetCell;
    LoadRangeZero(*e);
}

void TExcelOutput::SetRecordCellPos(int deviceId)
{
    TRecordDeviceInfo *e = GetDeviceInfo(deviceId);
    if (e && e->WritePosNext != kUnsetCell)
        e->WritePos = e->WritePosNext;
}

void TExcelOutput::ReRecordingFromStartCell(int deviceId)
{
    TRecordDeviceInfo *e = GetDeviceInfo(deviceId);
    if (!e)
        return;
    // The device no longer counts as full in IsAllRangeOver. Unlike InitializeRecordCellPos, this
    // opens no workbook and keeps the stored next cell.
    e->RangeOverFlg = false;
    StartOnOutputSheet(*e);
    LoadRangeZero(*e);
}

int TExcelOutput::WritePosReset(int Id)
{
    if (TRecordDeviceInfo *e = GetDeviceInfo(Id)) {
        // This is the start of the current range; sheet and range index stay. An unset
        // WritePosLast makes both deletions return without touching the file.
        e->WritePos = *excelOf(*e).CellRangeStart;
        e->WritePosLast = kUnsetCell;
        e->WritePosNext = kUnsetCell;
    }
    return RecordWritten;
}

void TExcelOutput::SendNoticeWriteCellNext(int deviceId)
{
    const TRecordDeviceInfo *e = GetDeviceInfo(deviceId);
    if (!e)
        return;
    // The stored next cell is reported, not WritePos, and it is passed on as it is even when
    // unset.
    CallIfSet(UpdateCellWriteNext, deviceId, e->WritePosNext.X, e->WritePosNext.Y);
    CallIfSet(UpdateSheetNoWrite, deviceId, e->WriteSheetNo);
    CallIfSet(UpdateMultiIndexNo, deviceId, e->MultiEXCELIndex);
}

bool TExcelOutput::GetPrevRecExistFlg(int deviceId) const
{
    const TRecordDeviceInfo *e = GetDeviceInfo(deviceId);
    return e && e->PrevRecExistFlg;
}

void TExcelOutput::SendNoticePrevRecExistFlg(int deviceId, bool devCellPosFlg)
{
    TRecordDeviceInfo *e = GetDeviceInfo(deviceId);
    if (!e)
        return;
    // The entry keeps the flag even if no callback is installed, so GetPrevRecExistFlg answers
    // with it.
    e->PrevRecExistFlg = devCellPosFlg;
    CallIfSet(NoticePrevRecExistFlg, deviceId, devCellPosFlg);
}

int TExcelOutput::DelateExcelLastWrite(int Id)
{
    TRecordDeviceInfo *e = GetDeviceInfo(Id);
    if (!e)
        return RecordWritten;
    const TExcelSettings &x = excelOf(*e);
    if (!workbookFileExists(x) || e->WritePosLast == kUnsetCell)
        return RecordWritten;

    // A failure leaves nothing of the deletion in the workbook; the device
    // keeps its workbook.
    const auto failed = [this, e] {
        DebugOutput(m_excel.LastError().TraceText());
        RevertWorkbook(*e);
        return RecordFailed;
    };
    if (!m_excel.IsRunning())
        m_excel.Run(true, false);
    // The file can vanish between the check above and this open. That counts as nothing to delete,
    // not as a failure.
    if (!OpenWorkbook(*e))
        return m_excel.LastError().Error() == XlsxError::FileMissing ? RecordWritten : failed();
    const std::optional<QStringList> sheets = m_excel.GetSheetList(e->ExcelData);
    if (!sheets)
        return failed();

    // Recording may have moved on to the next sheet or range since the last
    // record; the deletion goes back to where that record went.
    if (!ReturnToSheetOfLastRecord(*e, *sheets))
        return RecordWritten;
    // ChooseSheet activates the sheet named in the entry, so it has to follow the return to the
    // last record's sheet; otherwise the cell would be cleared on the wrong one.
    if (!ChooseSheet(*e))
        return failed();
    ReturnToRangeOfLastRecord(*e);

    const bool twoAxis = TwoAxis(Id);
    if (!ClearLastRecord(*e, twoAxis))
        return failed();
    // The emptied cell is the next to be written. This also replaces the range start that loading
    // the range may have put into WritePos.
    e->WritePos = e->WritePosLast;

    if (e->WritePos == *x.CellRangeStart) {
        // In range 0 there is no earlier range to step back to, so the user is told and
        // WritePosLast stays on this first cell.
        if (e->MultiEXCELIndex <= 0) {
            m_msgBox.Show(deletedToTopText(), QString(), DlgConfirmation, BtnYes, BtnYes);
            return RecordWritten;
        }
        if (m_msgBox.ShowDlgYesNo(deletedToRangeStartText(), QString()) == ResultYes) {
            StepBackToPreviousRange(*e, twoAxis); // at once, not with the next deletion
            return RecordWritten;
        }
    }
    StepBackInRange(*e, twoAxis);
    return RecordWritten;
}

bool TExcelOutput::ReturnToSheetOfLastRecord(TRecordDeviceInfo &e, const QStringList &sheets)
{
    // No sheet was noted with the last record, so the deletion works on the current write sheet.
    if (e.WritePosLastSheetNo < 1)
        return true;
    const int lastSheet = currentSheetNo(sheets, e.WritePosLastSheetNo, e.WritePosLastSheetName);
    if (lastSheet == 0) {
        DebugOutput(QStringLiteral("[DBG] DelateExcelLastWrite : the sheet of the last record is gone"));
        return false;
    }
    e.WriteSheetNo = lastSheet;
    e.WriteSheetName = sheets[lastSheet - 1];
    return true;
}

void TExcelOutput::ReturnToRangeOfLastRecord(TRecordDeviceInfo &e)
{
    // The corners already belong to that range, so neither a reload nor a notice is needed.
    if (e.WritePosLastIndex == e.MultiEXCELIndex)
        return;
    e.MultiEXCELIndex = e.WritePosLastIndex;
    LoadMultipleRange(e, e.MultiEXCELIndex);
}

bool TExcelOutput::ClearLastRecord(TRecordDeviceInfo &e, bool twoAxis)
{
    const TVector last = e.WritePosLast;
    if (!m_excel.Write(last.X, last.Y, e.ExcelData, QString()))
        return false;
    // A second cell outside the sheet is skipped and the first is still cleared. WriteValue
    // refuses to write such a pair, so nothing of a record can be there.
    if (const TVector second = SecondValueCell(last, excelOf(e).NextMatrix);
        twoAxis && IsValidXlsxCell(second.X, second.Y) && !m_excel.Write(second.X, second.Y, e.ExcelData, QString()))
        return false;
    // Deleted is what is gone from the file.
    return m_excel.Save(e.ExcelData);
}

void TExcelOutput::StepBackToPreviousRange(TRecordDeviceInfo &e, bool twoAxis)
{
    // The next deletion clears the last record of that range.
    TExcelSettings &x = excelOf(e);
    const std::vector<CellRange> ranges = Ranges(x);
    // The caller has ruled out index 0 and Ranges is never empty, so the result is at least 0.
    // Index 2 of three ranges gives 1; an index of 5, beyond the list, gives 2, the last range.
    const int previous = std::min(e.MultiEXCELIndex, static_cast<int>(ranges.size())) - 1;
    const CellRange &range = ranges[static_cast<std::size_t>(previous)];
    e.MultiEXCELIndex = previous;
    CallIfSet(NoticeMulitIndexNo, e.DeviceId(), previous);
    *x.CellRangeStart = range.Start;
    *x.CellRangeEnd = range.End;
    // WritePos stays on the emptied first cell of the range just left. If a record comes next,
    // ContinueInRangeOfWritePos recognises that cell and returns to its range.
    e.WritePosNext = e.WritePos;
    // The layout is built from the section's corners, so this must follow their replacement above;
    // otherwise it would give the last cell of the range just left.
    e.WritePosLast = LastWritePos(TWriteLayout::Of(x, twoAxis));
    e.WritePosLastIndex = previous;
    e.WritePosLastSheetNo = e.WriteSheetNo;
    e.WritePosLastSheetName = e.WriteSheetName;
}

void TExcelOutput::StepBackInRange(TRecordDeviceInfo &e, bool twoAxis)
{
    e.WritePosNext = e.WritePos;
    CallIfSet(UpdateCellWriteNext, e.DeviceId(), e.WritePosNext.X, e.WritePosNext.Y);
    // Sheet and index are stored along with the cell, since the next deletion goes back to all
    // three together.
    e.WritePosLast = PreviousWritePos(e.WritePos, TWriteLayout::Of(excelOf(e), twoAxis), e.DelPosFlg);
    e.WritePosLastSheetNo = e.WriteSheetNo;
    e.WritePosLastSheetName = e.WriteSheetName;
    e.WritePosLastIndex = e.MultiEXCELIndex;
}

int TExcelOutput::DeleteExcelAllRangeWrite(int Id)
{
    TRecordDeviceInfo *e = GetDeviceInfo(Id);
    if (!e)
        return RecordWritten;
    const TExcelSettings &x = excelOf(*e);
    if (!workbookFileExists(x) || e->WritePosLast == kUnsetCell)
        return RecordWritten;

    // The workbook stays with the device after a failure here, whereas a failed write lets it go.
    const auto failed = [e](const QString &trace) {
        DebugOutput(trace);
        RevertWorkbook(*e);
        return RecordFailed;
    };
    if (!m_excel.IsRunning())
        m_excel.Run(true, false);
    if (!OpenWorkbook(*e))
        return failed(QStringLiteral("[DBG] DeleteExcelAllRangeWrite : no workbook could be held: ")
                      + m_excel.LastError().TraceText());
    // The ranges are cleared on the device's current write sheet only; sheets filled earlier keep
    // their values.
    if (!ChooseSheet(*e))
        return failed(m_excel.LastError().TraceText());

    const bool twoAxis = TwoAxis(Id);
    for (const CellRange &range : Ranges(x)) {
        TVector end = range.End;
        // The second value of a two-axis record lies outside the configured corner, so the area is
        // extended to include it, then limited to the largest row and column a sheet has.
        if (twoAxis)
            end = SecondValueCell(end, x.NextMatrix);
        end = {std::min(end.X, kXlsxMaxRow), std::min(end.Y, kXlsxMaxColumn)};
        if (!m_excel.SetActiveCellRange(e->ExcelData, range.Start.X, range.Start.Y, end.X, end.Y))
            return failed(m_excel.LastError().TraceText());
    }
    if (!m_excel.Save(e->ExcelData))
        return failed(m_excel.LastError().TraceText());
    // Comes after the save, so that a failed deletion leaves the write position, sheet and range
    // index for recording to continue with.
    ReRecordingFromStartCell(Id);
    return RecordWritten;
}

} // namespace davro
