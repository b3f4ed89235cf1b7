#pragma once

// The recorder's spreadsheet and keystroke outputs on top of the real ones:
// the workbook writer (which keeps its own spreadsheet state per device) and
// the keystroke typist (which finishes a record later, on its own timer).

#include "RecordOutputs.h"

namespace davro {

class TExcelOutput;
class TPaste;
struct TExcelRecordDeviceInfo;

// Writes records with the workbook writer and copies the writer's state of
// the device back into the recorder's entry, so that the recorder sees a
// used-up range or waiting earlier records as the writer does.
class TSpreadsheetOutputAdapter final : public TSpreadsheetRecordOutput {
public:
    // excel must outlive the adapter.
    explicit TSpreadsheetOutputAdapter(TExcelOutput &excel);

    int WriteExcelFile(TRecord &record, TRecordDeviceInfo &entry, const TRecordData &data) override;
    void Close() override;

    // The writer's notices go to the recorder's callback fields, so that the
    // recorder's owner receives them whichever part raised them; the writer
    // asks the recorder which devices are open.
    static void ForwardNotices(TExcelOutput &excel, TRecord &record);
    // Copies the writer's state of the device into the recorder's entry.
    static void CopyState(const TExcelRecordDeviceInfo &from, TRecordDeviceInfo &to);

private:
    TExcelOutput &m_excel;
};

// Types records with the keystroke typist, which types them one after the
// other in the order they came. A record that the typist finishes later
// sets the record icon through the recorder when it ends, from how it ended.
class TKeystrokeOutputAdapter final : public TKeystrokeRecordOutput {
public:
    // paste must outlive the adapter.
    explicit TKeystrokeOutputAdapter(TPaste &paste);

    std::optional<int> WriteOtherApp(TRecord &record, TRecordDeviceInfo &entry, const TRecordData &data) override;

private:
    TPaste &m_paste;
};

} // namespace davro
