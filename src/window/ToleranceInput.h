#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

#include "model/FloatSetting.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace davro {

using TFunc_UpdateRecordFileType = std::function<void(int deviceID, int recordFileType)>;
using TFunc_SendCmdSetTolerance = std::function<void(int deviceID, const QString &low, const QString &high)>;
using TFunc_SendCmdSetTolStandard = std::function<void(int deviceID, const QString &standard)>;
using TFunc_SendCmdSetPreset = std::function<void(int deviceID, const QString &preset)>;

// The four edits of the tolerance input strip.
enum class TToleranceEdit { LowerLimit, Preset, UpperLimit, BaselineValue };

// What a key-press sees of its edit: the text and the selection.
struct TEditState {
    QString Text;
    qsizetype SelStart = 0;
    qsizetype SelLength = 0;
};

// The key filter of the tolerance edits: digits, backspace, a minus sign at
// the start and one decimal separator of the user's locale; nothing else.
class TToleranceKeyFilter {
public:
    static constexpr QChar Backspace = QChar(u'\b');

    static bool Accepts(QChar key, const TEditState &edit, QChar decimalSeparator);
};

// The model behind the tolerance input strip: the texts of its four edits,
// the text each had when it received the focus, the device they belong to,
// the record file type selection, and the commit rules that turn an edit
// into a command for the manager. Texts are in the user's locale.
class TToleranceInput {
public:
    static constexpr qsizetype MaxLength = 9; // characters an edit takes
    static constexpr double Bound = 1000.0;   // entries are clamped to +-Bound

    // The record file type selector's positions.
    static constexpr int FileTypeExcel = 0;
    static constexpr int FileTypeCsv = 1;
    static constexpr int FileTypeKeyboard = 2;

    explicit TToleranceInput(const QLocale &locale = QLocale::system());

    // No device: nothing commits until one is set.
    void Initialize();
    void SetDeviceId(int deviceId);
    int GetDeviceId() const;

    // The edit's shown text, as the main window fills it or the user types it.
    void SetText(TToleranceEdit edit, const QString &text);
    QString Text(TToleranceEdit edit) const;

    // Whether a typed key is kept, given the edit's current selection.
    bool AcceptsKey(TToleranceEdit edit, QChar key, qsizetype selStart, qsizetype selLength) const;

    // Whether a text put in at once (pasted, or several characters from one
    // key) is kept: each character must pass the key filter in turn, as if
    // typed one after the other in place of the selection; a backspace in
    // the text is refused.
    bool AcceptsText(TToleranceEdit edit, const QString &text, qsizetype selStart, qsizetype selLength) const;

    // The edit received the focus: its text is what a failed commit restores.
    void Enter(TToleranceEdit edit);

    // Enter in the edit or the focus left it. A text that is no number
    // never stays: the edit gets back its text on entry and nothing is sent.
    // Without a device nothing is sent and a number stays as typed.
    void Commit(TToleranceEdit edit);

    // Selects the entry at that position; other positions leave the selection.
    void SetFileType(int filetype);
    // The selected position; no selection reads as CSV.
    int GetRecordFileType() const;
    // The user chose an entry: selects it and reports it to the manager.
    void ChangeFileType(int filetype);

    TFunc_UpdateRecordFileType UpdateRecordFileType;
    TFunc_SendCmdSetTolerance SendCmdSetTolerance;
    TFunc_SendCmdSetTolStandard SendCmdSetTolStandard;
    TFunc_SendCmdSetPreset SendCmdSetPreset;

private:
    static constexpr std::size_t EditCount = 4;

    QString &TextOf(TToleranceEdit edit);
    const QString &TextOf(TToleranceEdit edit) const;
    QString &PreTextOf(TToleranceEdit edit);
    const QString &PreTextOf(TToleranceEdit edit) const;

    // The edit's text made ready to send: empty or a lone "-" is its text on
    // entry, a number beyond the bounds is the bound; nothing when the
    // result is no number.
    std::optional<QString> Normalised(TToleranceEdit edit) const;
    void CommitLimits(TToleranceEdit edit);
    void Restore(TToleranceEdit edit);

    const TNumberFormat FFormat; // the user's number format
    int DeviceId = -1;           // the device shown; -1 = none
    int FFileType = -1;          // selected position; -1 = none
    std::array<QString, EditCount> FTexts;
    // FPreLowVal, FPrePresetVal, FPreHighVal, FPreStandardVal: each edit's
    // text when it received the focus.
    std::array<QString, EditCount> FPreTexts;
};

} // namespace davro
