/*
 * Connects the recorder's spreadsheet and keystroke output interfaces to the workbook writer and
 * the typist, which the adapters hold by reference and do not own. A record comes in with its
 * recorder, is checked for what that output needs, and is passed on. Spreadsheet results return
 * directly, while a keystroke record can end later and then reports through a callback. Connect
 * must run before the first spreadsheet record, since it gives the writer the recorder's device
 * list.
 */
#include "manager/RecordOutputAdapters.h"

#include "manager/ExcelOutput.h"
#include "manager/Paste.h"
#include "manager/RecordClass.h"
#include "model/CallIfSet.h"
#include "platform/DebugOutput.h"

namespace davro {

// ---------------------------------------------------------------------------
// Spreadsheet

TSpreadsheetOutputAdapter::TSpreadsheetOutputAdapter(TExcelOutput &excel) : m_excel(excel) {}

int TSpreadsheetOutputAdapter::WriteExcelFile(TRecord &record, TRecordDeviceInfo & /*entry*/,
                                              const TRecordData &data)
{
    if (!data.Value) {
        DebugOutput(QStringLiteral("[DBG] WriteExcelFile : no value to record for device %1").arg(data.DeviceId));
        return RecordFailed;
    }
    // The writer moves the device's entry on itself: it works on the recorder's list.
    const int result = m_excel.WriteExcelFile(data.DeviceId, *data.Value);
    // Copied before the result is looked at, so a failed write refreshes the sheet names too; a
    // record without a value returns earlier and leaves the old list.
    record.SheetList = m_excel.SheetList();
    return result;
}

void TSpreadsheetOutputAdapter::Close()
{
    m_excel.Close();
}

void TSpreadsheetOutputAdapter::Connect(TExcelOutput &excel, TRecord &record)
{
    excel.WorkOn(record.RecordSetting);
    // The lambdas keep this pointer and read the recorder's fields at each call, so the owner may
    // fill or replace its callbacks after Connect. The recorder must still exist whenever the
    // writer calls one.
    TRecord *const r = &record;
    excel.NoticeCellRangeEnd = [r](int id) { CallIfSet(r->NoticeCellRangeEnd, id); };
    excel.NoticeSheetRangeEnd = [r](const QString &ids) { CallIfSet(r->NoticeSheetRangeEnd, ids); };
    excel.UpdateCellWriteNext = [r](int id, int x, int y) { CallIfSet(r->UpdateCellWriteNext, id, x, y); };
    excel.NoticePrevRecExistFlg = [r](int id, bool flag) { CallIfSet(r->NoticePrevRecExistFlg, id, flag); };
    excel.UpdateSheetNoWrite = [r](int id, int sheetNo) { CallIfSet(r->UpdateSheetNoWrite, id, sheetNo); };
    excel.NoticeMulitIndexNo = [r](int id, int indexno) { CallIfSet(r->NoticeMulitIndexNo, id, indexno); };
    excel.UpdateMultiIndexNo = [r](int id, int indexno) { CallIfSet(r->UpdateMultiIndexNo, id, indexno); };
    excel.GetConnectDeviceNum = [r](int recordtype) { return r->GetConnectDeviceNum(recordtype); };
    excel.IsConnectDevice = [r](int id, int recordtype) { return r->IsConnectDevice(id, recordtype); };
}

// ---------------------------------------------------------------------------
// Keystrokes

TKeystrokeOutputAdapter::TKeystrokeOutputAdapter(TPaste &paste) : m_paste(paste) {}

std::optional<int> TKeystrokeOutputAdapter::WriteOtherApp(TRecord &record, TRecordDeviceInfo &entry,
                                                          const TRecordData &data)
{
    if (!record.frm || !entry.Settings || !data.Value)
        return RecordNotPossible;
    const TDeviceInfo &device = *entry.Settings;
    const TOtherSettings &o = *device.OutPut->Other;
    const QStringList items = TPaste::RecordItems(*data.Value, o, device.Display->Screen->Units, data.Date,
                                                  record.UserDecimalSeparator());
    const bool restore = device.OutputTypeOf(entry.TRecordFileType) == OutputOnInstrumentSend;

    // Set again for each record because the owner can change the window; the cast gives nullptr
    // when the window does not implement TPasteMainWindow.
    m_paste.frm = dynamic_cast<TPasteMainWindow *>(record.frm);
    // The id is copied because data and entry are references that may be gone when a waiting
    // record ends.
    const int id = data.DeviceId;
    // The recorder outlives every sequence of the typist: the typist is
    // destroyed after it and drops the records under way or waiting without
    // calling back.
    TRecord *const r = &record;
    return m_paste.WriteRecord(o, items, restore, record.MsgBox(), [r, id](int result) {
        if (result != RecordWritten)
            DebugOutput(QStringLiteral("[DBG] WriteOtherApp : device %1 ended with %2")
                            .arg(QString::number(id), QString::number(result)));
        CallIfSet(r->RequestSetRecordIcon, id, result == RecordWritten ? RecordIconWritten : RecordIconFailed);
    });
}

} // namespace davro
