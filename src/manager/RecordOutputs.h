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
// Every output that the user reads gives numbers in the user's form.

#include "model/FloatSetting.h"

#include <QChar>
#include <QString>

#include <optional>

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
    // found, 3 not possible. Nothing while the record waits for the ones
    // before it or is being typed: its result then sets the record icon
    // through the recorder's callback when it ends. Not called for a
    // direction outside 0..5.
    virtual std::optional<int> WriteOtherApp(TRecord &record, TRecordDeviceInfo &entry,
                                             const TRecordData &data) = 0;
};

// A reading's value text as the user reads it in a file or typed text: a
// number, which the measurement engine writes with ".", gets the user's
// decimal separator; any other text (error texts, "----") stays as it is.
inline QString UserNumberText(const QString &valueText, QChar decimalSeparator)
{
    if (decimalSeparator == u'.' || !valueText.contains(u'.') || !TFloatSetting::StrToFloat(valueText))
        return valueText;
    QString text = valueText;
    text.replace(u'.', decimalSeparator);
    return text;
}

} // namespace davro
