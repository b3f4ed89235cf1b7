#pragma once

// Spreadsheet output of the recorder: writes one record per call into the
// cells of the workbook each device names, moves the device's write
// position on, handles the end of a cell range, of a device's list of
// ranges and of the sheets, and deletes records again. The recorder owns
// one instance, feeds it every new settings object and forwards its
// spreadsheet operations to it; the notices to the user and the updates of
// the stored settings leave through the callback fields, which the owner
// installs, and questions go through the message dialog interface.
//
// Every record and every deletion is saved into the workbook file before its
// result is given: a record reported written is in the file, and one that
// could not be written or saved is reported failed and leaves nothing of
// itself behind, in the file or in the workbook held.

#include "AppCommon.h"
#include "ExcelControll.h"
#include "ExcelWritePosition.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace davro {

class TAppSettings;
class TDeviceInfo;
class TExcelSettings;
class TMeasuredValue;
class TMsgBox;

// The spreadsheet recording state of one device.
struct TExcelRecordDeviceInfo {
    std::shared_ptr<TDeviceInfo> Settings; // the device's live settings record
    TVector WritePos = kUnsetCell;         // cell of the next write
    TVector WritePosLast = kUnsetCell;     // cell of the last write: what a deletion clears
    TVector WritePosNext = kUnsetCell;     // next cell as reported to the settings
    bool PrevRecExistFlg = false;          // records of an earlier run wait in the range
    TExcelData ExcelData;                  // the device's open workbook and sheet
    bool ReverseFlg = false;               // serpentine: the current line runs backwards
    bool DelPosFlg = false;                // serpentine: the last record's line runs backwards
    bool RangeOverFlg = false;             // the last range of the last sheet is full
    int WriteSheetNo = 0;                  // worksheet being written (from 1); 0 none chosen yet
    QString WriteSheetName;                // its name once known: the sheet is found by it after
                                           // sheets were added or removed before it
    bool ExcelRecordFlg = false;           // batch record: the record is still to be written
    bool SheetChangeFlg = false;           // batch record: moved to the next sheet, notice pending
    bool AllRecordRecFlg = false;          // takes part in the batch record under way
    int MultiEXCELIndex = 0;               // range being written in the list of ranges

    // Where the last record went, so that deleting it right after the
    // recording moved on to the next range or sheet clears the right cell
    // and recording resumes there.
    int WritePosLastSheetNo = 0;
    QString WritePosLastSheetName;
    int WritePosLastIndex = 0;

    int DeviceId() const;
    TExcelSettings &Excel() const;
};

class TExcelOutput {
public:
    // session: the link state shared with the other spreadsheet links of
    // the process.
    explicit TExcelOutput(TMsgBox &msgBox, std::shared_ptr<TExcelSession> session = std::make_shared<TExcelSession>());

    TExcelOutput(const TExcelOutput &) = delete;
    TExcelOutput &operator=(const TExcelOutput &) = delete;

    // Rebuilds the state of every device from the settings: one entry per
    // device of the list, in order, positions as stored.
    void UpdateSettingInfo(std::shared_ptr<TAppSettings> AppSetting);
    // The first entry of device Id; nullptr when none.
    TExcelRecordDeviceInfo *GetDeviceInfo(int Id) const;
    const std::vector<std::unique_ptr<TExcelRecordDeviceInfo>> &DeviceSettingInfoList() const { return m_devices; }

    // Writing -------------------------------------------------------------

    // Writes one record of device Id: RecordWritten, or RecordFailed when
    // the workbook file is missing or cannot be written (the failure is
    // traced and the workbook will be opened again for the next record).
    int WriteExcelFile(int Id, const TMeasuredValue &Value);
    // Saves every device workbook held.
    void RequestAllExcelBookSave();
    // Drops every device's workbook reference.
    void RequestFreeExcel();
    // The one sheet notice of a batch record once every device is done:
    // the ids of the devices that moved to their next sheet, joined by ",".
    void AllRecordRequestSheetRangeEnd();
    // Saves and closes the workbooks of the link.
    void Close();

    // Write positions -----------------------------------------------------

    // Starts over at range 0 of the output sheet.
    void InitializeRecordCellPos(int deviceId);
    // Continues at the stored next cell, when one is stored.
    void SetRecordCellPos(int deviceId);
    // Starts again at range 0 of the output sheet after the ranges were
    // used up or cleared.
    void ReRecordingFromStartCell(int deviceId);
    // The next write goes to the range's first cell; nothing is left to delete.
    int WritePosReset(int Id);
    // Reports the next cell, sheet and range index to the settings.
    void SendNoticeWriteCellNext(int deviceId);
    bool GetPrevRecExistFlg(int deviceId) const;
    void SendNoticePrevRecExistFlg(int deviceId, bool devCellPosFlg);

    // Deletes the last record: RecordWritten when done or when there was
    // nothing to delete, RecordFailed when the workbook could not be written.
    int DelateExcelLastWrite(int Id);
    // Clears every range of the device and starts again at range 0:
    // RecordWritten when done or when nothing was written, RecordFailed when
    // no workbook could be held or written.
    int DeleteExcelAllRangeWrite(int Id);

    ExcelUtils &Excel() { return m_excel; }
    // The sheet names of the workbook last read by the writer.
    const QStringList &SheetList() const { return m_sheetList; }

    // Callbacks, installed by the owner ------------------------------------

    std::function<void(int Id)> NoticeCellRangeEnd;                  // every connected device is full
    std::function<void(const QString &strdeviceId)> NoticeSheetRangeEnd; // sheet full, the next one follows
    std::function<void(int Id, int x, int y)> UpdateCellWriteNext;   // store the next cell
    std::function<void(int Id, bool flag)> NoticePrevRecExistFlg;    // store the flag
    std::function<void(int Id, int sheetNo)> UpdateSheetNoWrite;     // store the sheet being written
    std::function<void(int Id, int indexno)> NoticeMulitIndexNo;     // moved to range indexno
    std::function<void(int Id, int indexno)> UpdateMultiIndexNo;     // store the range index
    std::function<int(int recordtype)> GetConnectDeviceNum;          // connected devices of a record type
    std::function<bool(int Id, int recordtype)> IsConnectDevice;     // the device is connected with that record type

private:
    struct CellRange {
        TVector Start;
        TVector End;
    };

    static std::vector<CellRange> Ranges(const TExcelSettings &settings);
    bool TwoAxis(int Id) const;
    bool IsAllRangeOver() const;

    bool OpenWorkbook(TExcelRecordDeviceInfo &e);
    bool ChooseSheet(TExcelRecordDeviceInfo &e);
    bool AddOutputSheet(TExcelRecordDeviceInfo &e);
    void SetWriteSheet(TExcelRecordDeviceInfo &e, int number);
    void StartOnOutputSheet(TExcelRecordDeviceInfo &e);
    void ContinueInRangeOfWritePos(TExcelRecordDeviceInfo &e);
    bool WriteValue(TExcelRecordDeviceInfo &e, TVector p, const TMeasuredValue &Value, bool twoAxis, QString &error);
    bool RangeEnd(TExcelRecordDeviceInfo &e);
    void LoadMultipleRange(TExcelRecordDeviceInfo &e, int k);
    void RecordRequestSheetRangeEnd(TExcelRecordDeviceInfo &e, bool dlgflag);
    void LoadRangeZero(TExcelRecordDeviceInfo &e);

    // Steps of deleting the last record.
    // Back to the sheet and the range of the last record; the sheet step is
    // false when that sheet is gone.
    bool ReturnToSheetOfLastRecord(TExcelRecordDeviceInfo &e, const QStringList &sheets);
    void ReturnToRangeOfLastRecord(TExcelRecordDeviceInfo &e);
    // Empties the cells of the last record and saves the workbook.
    bool ClearLastRecord(TExcelRecordDeviceInfo &e, bool twoAxis);
    // After the first cell of a range was emptied: the previous range is the
    // current one, and its last cell the next to delete.
    void StepBackToPreviousRange(TExcelRecordDeviceInfo &e, bool twoAxis);
    // The emptied cell is the next to write, the one before it the next to delete.
    void StepBackInRange(TExcelRecordDeviceInfo &e, bool twoAxis);
    static void RevertWorkbook(const TExcelRecordDeviceInfo &e);

    TMsgBox &m_msgBox;
    ExcelUtils m_excel;
    std::shared_ptr<TAppSettings> m_settings;
    std::vector<std::unique_ptr<TExcelRecordDeviceInfo>> m_devices;
    QStringList m_sheetList;
};

} // namespace davro
