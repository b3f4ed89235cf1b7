#pragma once

// Spreadsheet output of the recorder: writes one record per call into the
// cells of the workbook each device names, moves the device's write
// position on, handles the end of a cell range, of a device's list of
// ranges and of the sheets, and deletes records again. It keeps no state
// of the devices itself: it works on the recorder's device list, whose
// entries hold each device's workbook, positions, sheet and batch flags,
// so that the recorder reads them as the output left them. The notices to
// the user and the updates of the stored settings leave through the
// callback fields, which the owner installs, and questions go through the
// message dialog interface.
//
// Every record and every deletion is saved into the workbook file before its
// result is given: a record reported written is in the file, and one that
// could not be written or saved is reported failed and leaves nothing of
// itself behind, in the file or in the workbook held.

#include "manager/ExcelControll.h"
#include "model/AppCommon.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace davro {

class TExcelSettings;
class TMeasuredValue;
class TMsgBox;
class TRecordSettings;
struct TRecordDeviceInfo;

class TExcelOutput {
public:
    // session: the link state shared with the other spreadsheet links of
    // the process.
    explicit TExcelOutput(TMsgBox &msgBox, std::shared_ptr<TExcelSession> session = std::make_shared<TExcelSession>());

    TExcelOutput(const TExcelOutput &) = delete;
    TExcelOutput &operator=(const TExcelOutput &) = delete;

    // The device list to work on: the recorder's, which must outlive the
    // output's use of it. Each operation looks its device up there afresh;
    // before a list is given the output knows no device.
    void WorkOn(TRecordSettings &devices) { m_devices = &devices; }
    // The first entry of device Id; nullptr when none.
    TRecordDeviceInfo *GetDeviceInfo(int Id) const;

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

    bool OpenWorkbook(TRecordDeviceInfo &e);
    bool ChooseSheet(TRecordDeviceInfo &e);
    bool AddOutputSheet(TRecordDeviceInfo &e);
    void SetWriteSheet(TRecordDeviceInfo &e, int number);
    void StartOnOutputSheet(TRecordDeviceInfo &e);
    void ContinueInRangeOfWritePos(TRecordDeviceInfo &e);
    bool WriteValue(TRecordDeviceInfo &e, TVector p, const TMeasuredValue &Value, bool twoAxis, QString &error);
    bool RangeEnd(TRecordDeviceInfo &e);
    void LoadMultipleRange(TRecordDeviceInfo &e, int k);
    void RecordRequestSheetRangeEnd(TRecordDeviceInfo &e, bool dlgflag);
    void LoadRangeZero(TRecordDeviceInfo &e);

    // Steps of deleting the last record.
    // Back to the sheet and the range of the last record; the sheet step is
    // false when that sheet is gone.
    bool ReturnToSheetOfLastRecord(TRecordDeviceInfo &e, const QStringList &sheets);
    void ReturnToRangeOfLastRecord(TRecordDeviceInfo &e);
    // Empties the cells of the last record and saves the workbook.
    bool ClearLastRecord(TRecordDeviceInfo &e, bool twoAxis);
    // After the first cell of a range was emptied: the previous range is the
    // current one, and its last cell the next to delete.
    void StepBackToPreviousRange(TRecordDeviceInfo &e, bool twoAxis);
    // The emptied cell is the next to write, the one before it the next to delete.
    void StepBackInRange(TRecordDeviceInfo &e, bool twoAxis);
    static void RevertWorkbook(const TRecordDeviceInfo &e);

    // The entries of the device list; none before one is given.
    std::span<TRecordDeviceInfo> Entries() const;

    TMsgBox &m_msgBox;
    ExcelUtils m_excel;
    TRecordSettings *m_devices = nullptr; // not owned
    QStringList m_sheetList;
};

} // namespace davro
