#pragma once

// What the main window's logic drives in a tolerance input strip
// (TToleranceSettingFrme; one under each value display): the operations of
// the same names, one to one.

#include <QString>

namespace davro {

class TToleranceInputView {
public:
    virtual ~TToleranceInputView() = default;

    // -1: no device, nothing commits.
    virtual void SetDeviceId(int deviceId) = 0;
    // The four edits, in the user's number format.
    virtual void SetToleranceTexts(const QString &low, const QString &preset, const QString &high,
                                   const QString &nominal) = 0;
    // 0 spreadsheet, 1 CSV, 2 keystrokes.
    virtual void SetFileType(int filetype) = 0;
    virtual int GetRecordFileType() const = 0;
};

} // namespace davro
