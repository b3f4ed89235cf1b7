#pragma once

// The spreadsheet and keystroke outputs as the recorder calls them. Each one
// writes one record of one device and returns a TRecordWriteResult; around
// the call the recorder chooses the output by the record file type, sends the
// answer-back to the instrument and sets the record icon. An output is handed
// the recorder itself, so that it reaches the device entries, the callbacks,
// the main window and the prompt that every user message goes through.
//
// Outputs report failures by their result and a trace line; an exception
// that escapes one is caught by the recorder and counts as a failed write.

namespace davro {

class TRecord;
struct TRecordDeviceInfo;
struct TRecordData;

// Cells of the device's workbook.
class TSpreadsheetRecordOutput {
public:
    virtual ~TSpreadsheetRecordOutput() = default;

    // Writes data at entry's write position and moves the position on:
    // 0 written, 2 failed. Not called while entry's RangeOverFlg or
    // PrevRecExistFlg is set.
    virtual int WriteExcelFile(TRecord &record, TRecordDeviceInfo &entry, const TRecordData &data) = 0;

    // Ends the link to the spreadsheet application.
    virtual void Close() = 0;
};

// Keystrokes typed into another application's window.
class TKeystrokeRecordOutput {
public:
    virtual ~TKeystrokeRecordOutput() = default;

    // Types data into the target window: 0 sent, 2 the target window was not
    // found, 3 not possible. Not called for a direction outside 0..5.
    virtual int WriteOtherApp(TRecord &record, TRecordDeviceInfo &entry, const TRecordData &data) = 0;
};

} // namespace davro
