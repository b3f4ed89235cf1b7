#pragma once

// The recorder: turns a device's current reading into one record in the
// device's output, its record file type: cells of a spreadsheet workbook, a
// line of a CSV file or keystrokes typed into another application's window.
// Around those three outputs it keeps the recording state of every
// registered device, runs the interval timer that records automatically,
// sends instruments a periodic answer-back as a keep-alive, reports record
// and file counts and the outcome of each write, and holds the flags of a
// batch record of all devices.
//
// The recorder calls no other part: values, device states, commands to
// instruments, notices to the user and updates of the stored settings go
// through the callback fields that the owner fills. Main thread only.

#include "engine/timers/TimerThread.h"
#include "manager/CsvOutput.h"
#include "manager/ExcelControll.h"
#include "manager/RecordOutputs.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/DeviceState.h"
#include "model/MeasuredValue.h"

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace davro {

class TMsgBox;

// Callback types ("Id" is a device id).
using TFunc_RequestData = std::function<MeasuredValuePtr(int Id)>;
using TFunc_RequestDataEx = std::function<MeasuredValuePtr(int Id, int resoType)>;
using TFunc_RequestMeasuredValue = std::function<void(int deviceID)>;
using TFunc_GetDeviceState = std::function<std::shared_ptr<const TDeviceState>(int Id)>;
using TFunc_SetRecordIcon = std::function<void(int Id, int status)>;
using TFunc_SendAnswerBack = std::function<void(int Id)>;
using TFunc_NoticeCellRangeEnd = std::function<void(int Id)>;
using TFunc_NoticeSheetRangeEnd = std::function<void(const QString &strdeviceId)>;
using TFunc_UpdateCellWriteNext = std::function<void(int Id, int x, int y)>;
using TFunc_NoticePrevRecExistFlg = std::function<void(int Id, bool flag)>;
using TFunc_UpdateSheetNoWrite = std::function<void(int Id, int sheetNo)>;
using TFunc_SetRecordFileCount = std::function<void(int Id, int filecnt)>;
using TFunc_SetRecordCount = std::function<void(int Id, int reccnt)>;
using TFunc_NoticeMultiIndexNo = std::function<void(int Id, int indexno)>;
using TFunc_UpdateMultiIndexNo = std::function<void(int Id, int indexno)>;

// The recording state of one device, the spreadsheet output's included:
// the spreadsheet output works on these entries, so that the recorder sees
// a used-up range, waiting earlier records and the batch flags as the
// output left them. Cell positions have X the row and Y the column, from 1;
// (-1, -1) is unset.
struct TRecordDeviceInfo {
    TDeviceInfoPtr Settings;      // the device's live settings record
    TVector WritePos{-1, -1};     // spreadsheet cell of the next write
    TVector WritePosLast{-1, -1}; // cell of the last write: what a deletion clears
    TVector WritePosNext{-1, -1}; // next cell as reported to the settings
    bool PrevRecExistFlg = false; // records of an earlier run wait in the range
    TExcelData ExcelData;         // the device's open workbook and sheet; none until the output opens one
    bool ReverseFlg = false;      // serpentine advance: the current line runs backwards
    bool DelPosFlg = false;       // serpentine step-back state of deletions
    bool RecFlg = false;          // the device's record timer runs
    bool RangeOverFlg = false;    // the last range of the last sheet is full
    int TRecordFileType = RecordToSpreadsheet; // record file type the timer uses
    double Answerbackcount = 0;                // milliseconds counted towards the next keep-alive
    int WriteSheetNo = 0;                      // sheet (from 1) being written; 0 none chosen yet
    bool ExcelRecordFlg = false;               // batch record: the spreadsheet record is still to be written
    bool SheetChangeFlg = false;               // batch record: moved to the next sheet, notice pending
    bool AllRecordRecFlg = false;              // takes part in the batch record under way
    int CsvRecCnt = 0;                         // records written to the current CSV file
    int CsvFileCnt = 0;                        // CSV files begun
    bool CsvFileFlag = false;                  // a new CSV file was set; the next write counts it
    int MultiEXCELIndex = 0;                   // range being written in the multi-range list

    // The name of sheet WriteSheetNo once known: the sheet is found by it
    // after sheets were added or removed before it.
    QString WriteSheetName;
    // Where the last record went, so that deleting it right after the
    // recording moved on to the next range or sheet clears the right cell
    // and recording resumes there.
    int WritePosLastSheetNo = 0;
    QString WritePosLastSheetName;
    int WritePosLastIndex = 0;

    int DeviceId() const { return Settings ? Settings->DeviceId : 0; }
};

// One record handed to an output.
struct TRecordData {
    int DeviceId = 0;
    MeasuredValuePtr Value; // one-axis or two-axis
    QDateTime Date;         // when the record was made
};

// The per-device recording list.
class TRecordSettings {
public:
    // AppSettingInfo := AppSetting, and one new entry per device of its
    // list, in order: positions, sheet, range index and the record file type
    // from the device's settings, every run-time field afresh (timer flags,
    // counts, workbook, batch flags, serpentine state).
    void Rebuild(std::shared_ptr<const TAppSettings> AppSetting);
    // The first entry of that device, or nullptr.
    TRecordDeviceInfo *GetDeviceInfo(int Id);
    const TRecordDeviceInfo *GetDeviceInfo(int Id) const;
    // The list index of that entry, or -1.
    int IndexOfDevice(int Id) const;
    // RecFlg of every entry of that device.
    void SetRecordFlag(int Id);
    void ClearRecordFlag(int Id);
    bool AnyRecording() const;

    std::shared_ptr<const TAppSettings> AppSettingInfo;   // the live settings
    std::vector<TRecordDeviceInfo> DeviceSettingInfoList; // one per device of the settings, in order
};

// What the recorder works with besides its outputs; the defaults are the program's.
struct TRecordEnvironment {
    TTickSourceFactory TickSourceFactory = &MakeTimerThread;
    QString OutputFolder;                   // where the CSV files go; empty: the data folder's output folder
    QLocale UserLocale = QLocale::system(); // its decimal separator chooses the CSV delimiter
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    // CSV records that arrive together (posted notices handled one after the
    // other) are synced to the disk together, after the events queued when
    // the first of them was written; needs a running event loop. Off: each
    // line is synced before its record returns.
    bool GroupSync = false;
};

class TRecord {
public:
    // Every user message the outputs raise goes to msgBox, which must outlive
    // the recorder. No timer runs until a device starts recording.
    TRecord(TMsgBox &msgBox, std::unique_ptr<TSpreadsheetRecordOutput> excel,
            std::unique_ptr<TKeystrokeRecordOutput> paste, TRecordEnvironment environment = {});
    ~TRecord();
    TRecord(const TRecord &) = delete;
    TRecord &operator=(const TRecord &) = delete;

    // Rebuilds every device's recording state from AppSetting: positions and
    // the record file type from its settings, every run-time field afresh
    // (timer flags, counts, workbook, batch flags). A running timer keeps running.
    void UpdateSettingInfo(std::shared_ptr<const TAppSettings> AppSetting);

    // One record ---------------------------------------------------------------

    // Writes Value now with the output of RecordType (0 spreadsheet, 1 CSV,
    // 2 keystrokes), sends the answer-back when that output records on the
    // instrument's SET button, and shows the record icon. Returns the
    // TRecordWriteResult: 3 for an unregistered device, a record file type
    // outside 0..2, a full or blocked spreadsheet range or a keystroke
    // direction outside 0..5. Keystroke records are typed one after the
    // other: one that has to wait, or is being typed, returns 0 (taken) and
    // shows its icon when it ends, from how it ended.
    int WriteOnce(int Id, MeasuredValuePtr Value, int RecordType, bool BatchType, bool Lineflag);

    // Interval timer ------------------------------------------------------------

    // The device records on the timer with record file type FileType; the
    // first recording device starts the timer. Unregistered devices change nothing.
    void RecordTimerStart(int Id, int FileType);
    // The device stops; the last one to stop ends the timer.
    void RecordTimerStop(int Id);
    // The device's interval count back to 0, while the timer runs.
    void RecordTimerReset(int Id);

    // Counters and batch flags: unregistered devices give -1 / false and
    // change nothing ------------------------------------------------------------

    int GetFileCnt(int Id) const;
    int GetRecordCnt(int Id) const;
    void SetRecordFileCnt(int Id);
    void ClearRecordCnt(int Id);
    void SetExcelRecordFlg(int deviceId, bool Recordflag);
    void SetAllRecordRecFlg(int deviceId, bool AllRecordRecFlg);
    bool GetAllRecordFlg(int deviceId) const;
    // ExcelRecordFlg and SheetChangeFlg of the entry at list index index;
    // false, leaving both unchanged, when there is none.
    bool GetExcelRecordFlg(int index, bool &Recordflag, bool &Sheetflag) const;
    // Devices that are open (connection state 2) and record with recordtype.
    int GetConnectDeviceNum(int recordtype) const;
    // The device is open and records with recordtype; false when unregistered.
    bool IsConnectDevice(int Id, int recordtype) const;
    // Every open spreadsheet device has filled its last range: devices in
    // any other state or recording elsewhere count on neither side.
    bool IsAllRangeOver() const;
    // The designated application of every device with that id.
    void UpdateOutputAppName(int Id, const QString &AppName);
    // Ends the spreadsheet link.
    void Close();

    // CSV output ----------------------------------------------------------------

    // Appends the record to the device's own file, or for BatchType to the
    // common file (ended by CR LF when Lineflag, else by ","), then gives the
    // file the name of this record's time: 0 written, 2 failed, 3 device not
    // registered. When the new name is taken the file keeps its name, and so
    // does the recorded path. With GroupSync, a line that was appended waits
    // for the sync of its burst: nothing comes back, and its record icon
    // shows once the line is on the disk (or failed to get there).
    std::optional<int> WriteCsvFile(int Id, const TRecordData &data, bool BatchType, bool Lineflag);
    // Makes every CSV line appended so far durable and shows the icon of each
    // of their records; runs by itself after the events queued when the
    // first of them was written, and before anything reads or rewrites a file.
    void SyncCsvRecords();
    // A new own file for the device: the next write counts a file.
    void SetCsvFilePath(int Id, const QString &filepath);
    // The common file of every device.
    void SetCsvAllFilePath(const QString &filepath);
    QString GetCsvFilePath(int Id) const;
    QString GetCsvAllFilePath(int Id) const;
    // A new common file named after now (Id is not used); false when it
    // cannot be made.
    bool TryMakeCsvFile(int Id);
    // Removes the device's last record from its own file / its line from the
    // common file: 0 done or nothing to remove, 1 failed with nothing changed.
    int DeleteCSVOne(int Id);
    int DeleteCSVOneLine(int Id);

    // For the outputs -----------------------------------------------------------

    TMsgBox &MsgBox() const { return m_msgBox; }
    // The decimal separator of the numbers the user reads in the outputs.
    QChar UserDecimalSeparator() const { return m_userDecimalSeparator; }

    TRecordSettings RecordSetting;
    QStringList SheetList;  // sheet names of the workbook last read by the spreadsheet output
    QObject *frm = nullptr; // the main window, set by the owner; not owned

    // Callbacks, filled by the owner ----------------------------------------------

    TFunc_RequestData RequestMeasureData;            // the device's stored value
    TFunc_RequestDataEx RequestMeasureDataEx;        // a new value rounded to the resolution code
    TFunc_RequestMeasuredValue RequestMeasuredValue; // ask the instrument for a value
    TFunc_GetDeviceState GetDeviceState;             // the live state; nullptr when unregistered
    TFunc_SetRecordIcon RequestSetRecordIcon;        // TRecordIconStatus
    TFunc_SendAnswerBack SendAnswerBack;             // the answer-back command to the instrument
    TFunc_NoticeCellRangeEnd NoticeCellRangeEnd;
    TFunc_NoticeSheetRangeEnd NoticeSheetRangeEnd;
    TFunc_UpdateCellWriteNext UpdateCellWriteNext;
    TFunc_NoticePrevRecExistFlg NoticePrevRecExistFlg;
    TFunc_UpdateSheetNoWrite UpdateSheetNoWrite;
    TFunc_SetRecordFileCount RequestSetFileCount;
    TFunc_SetRecordCount RequestSetRecordCount;
    TFunc_NoticeMultiIndexNo NoticeMulitIndexNo;
    TFunc_UpdateMultiIndexNo UpdateMultiIndexNo;

private:
    void OnRecordTimer(int ms);
    void RecordTimerTick(int ms);
    void TickEntry(std::size_t index, int ms, std::uint64_t generation);
    // The interval record of the entry at index: asks the instrument or
    // writes the current value.
    void FireIntervalRecord(std::size_t index, std::uint64_t generation);
    void KeepAliveStep(TRecordDeviceInfo &e, double add);
    // The entry at index, or nullptr when the list was rebuilt meanwhile.
    TRecordDeviceInfo *EntryAt(std::size_t index, std::uint64_t generation);

    // The output of recordType writes data; exceptions of an output count as
    // failures. Nothing for a keystroke record that ends later.
    std::optional<int> WriteRecord(TRecordDeviceInfo &e, int recordType, const TRecordData &data,
                                   bool BatchType, bool Lineflag);
    void ShowRecordIcon(int Id, int result) const;
    bool IsConnected(const TRecordDeviceInfo &e, int recordtype) const;
    int DeleteLastRecord(TRecordDeviceInfo &e, const QString &path);
    QDateTime Now() const;

    TMsgBox &m_msgBox;
    std::unique_ptr<TSpreadsheetRecordOutput> Excel;
    std::unique_ptr<TKeystrokeRecordOutput> Paste;
    const TTickSourceFactory m_tickSourceFactory;
    const std::function<QDateTime()> m_clock;
    const QChar m_userDecimalSeparator;
    const TCsvRecordFormat m_csvFormat;
    const TCsvFiles m_csvFiles;

    // CSV records appended but not yet synced, in the order written.
    struct TUnsyncedRecord {
        int DeviceId = 0;
        int FileNumber = 0; // the file within m_csvSync
    };
    const bool m_groupSync;
    TCsvSyncGroup m_csvSync;
    std::vector<TUnsyncedRecord> m_unsyncedRecords;
    QObject m_syncContext; // a queued sync dies with the recorder

    std::vector<int> MeasureCountList; // per list index: ms counted since the last interval record
    std::vector<int> ErrorInfo;        // one 0 per device of the settings
    bool RecordFlg = false;            // a device has started its record timer
    std::uint64_t m_generation = 0;    // counts list rebuilds, so a tick notices one made by a callback

    std::unique_ptr<TTickSource> MeasureTimmer; // last: stops before the rest goes
};

} // namespace davro
