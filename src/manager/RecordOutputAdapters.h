#pragma once

// The recorder's spreadsheet and keystroke outputs on top of the real ones:
// the workbook writer (which works on the recorder's device entries) and
// the keystroke typist (which finishes a record later, on its own timer).

#include "manager/RecordOutputs.h"

namespace davro {

class TExcelOutput;
class TPaste;

// Writes records with the workbook writer, which moves the recorder's entry
// of the device on itself: the recorder sees a used-up range or waiting
// earlier records as the writer left them.
class TSpreadsheetOutputAdapter final : public TSpreadsheetRecordOutput {
public:
    // excel must outlive the adapter.
    explicit TSpreadsheetOutputAdapter(TExcelOutput &excel);

    int WriteExcelFile(TRecord &record, TRecordDeviceInfo &entry, const TRecordData &data) override;
    void Close() override;

    // Ties the writer to the recorder: it works on the recorder's device
    // list, raises its notices through the recorder's callback fields (so
    // that the recorder's owner receives them whichever part raised them)
    // and asks the recorder which devices are open. record must outlive
    // the writer's use of it.
    static void Connect(TExcelOutput &excel, TRecord &record);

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
