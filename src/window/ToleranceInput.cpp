/*
 * Holds the texts of four edits and turns a finished edit into a command callback. Typed and
 * pasted characters pass one key filter; Enter saves the text to fall back on; Commit normalises
 * the text, then stores and sends it or restores the saved one. Enter has to run before the text
 * changes, since a failed commit and an emptied edit both read what it saved. A callback that is
 * not set is skipped.
 */
#include "window/ToleranceInput.h"

#include <algorithm>

namespace davro {

namespace {

// The enumerators run from 0 to 3 and index both text arrays, so a further edit also needs a
// larger EditCount.
std::size_t IndexOf(TToleranceEdit edit)
{
    return static_cast<std::size_t>(edit);
}

bool IsLimit(TToleranceEdit edit)
{
    return edit == TToleranceEdit::LowerLimit || edit == TToleranceEdit::UpperLimit;
}

} // namespace

bool TToleranceKeyFilter::Accepts(QChar key, const TEditState &edit, QChar decimalSeparator)
{
    if ((key >= u'0' && key <= u'9') || key == Backspace)
        return true;
    if (key == u'-')
        return edit.SelStart == 0;
    if (key == u'.' || key == u',') {
        // A full selection is about to be replaced, so its old separator does not count; with a
        // partial selection it still does.
        const bool wholeTextSelected = edit.SelLength == edit.Text.size();
        return key == decimalSeparator && (wholeTextSelected || !edit.Text.contains(key));
    }
    return false;
}

TToleranceInput::TToleranceInput(const QLocale &locale)
    : FFormat(TFloatSetting::GetUserFormat(locale))
{
}

void TToleranceInput::Initialize()
{
    DeviceId = -1;
}

void TToleranceInput::SetDeviceId(int deviceId)
{
    DeviceId = deviceId;
}

int TToleranceInput::GetDeviceId() const
{
    return DeviceId;
}

void TToleranceInput::SetText(TToleranceEdit edit, const QString &text)
{
    TextOf(edit) = text;
}

QString TToleranceInput::Text(TToleranceEdit edit) const
{
    return TextOf(edit);
}

bool TToleranceInput::AcceptsKey(TToleranceEdit edit, QChar key, qsizetype selStart, qsizetype selLength) const
{
    return TToleranceKeyFilter::Accepts(key, TEditState{TextOf(edit), selStart, selLength},
                                        FFormat.DecimalSeparator);
}

bool TToleranceInput::AcceptsText(TToleranceEdit edit, const QString &text, qsizetype selStart,
                                  qsizetype selLength) const
{
    const QString &current = TextOf(edit);
    // The selection is cut to the current text, so that the replace below stays inside it.
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, current.size());
    TEditState state{current, start, std::clamp<qsizetype>(selLength, 0, current.size() - start)};
    for (const QChar key : text) {
        // A backspace is a key, not a character a text can bring in.
        if (key == TToleranceKeyFilter::Backspace
            || !TToleranceKeyFilter::Accepts(key, state, FFormat.DecimalSeparator))
            return false;
        // Each character goes into a working copy for the next one to be checked against: "1.2.3"
        // pasted into an empty edit fails at its second point.
        state.Text.replace(state.SelStart, state.SelLength, key);
        ++state.SelStart;
        state.SelLength = 0;
    }
    return true;
}

void TToleranceInput::Enter(TToleranceEdit edit)
{
    PreTextOf(edit) = TextOf(edit);
}

void TToleranceInput::Commit(TToleranceEdit edit)
{
    if (DeviceId == -1) {
        // Nothing to send to; only a text that is no number is put back.
        if (!Normalised(edit))
            Restore(edit);
        return;
    }
    if (IsLimit(edit)) {
        CommitLimits(edit);
        return;
    }
    const std::optional<QString> text = Normalised(edit);
    if (!text) {
        Restore(edit);
        return;
    }
    TextOf(edit) = *text;
    if (edit == TToleranceEdit::Preset) {
        if (SendCmdSetPreset)
            SendCmdSetPreset(DeviceId, *text);
    } else if (SendCmdSetTolStandard) {
        SendCmdSetTolStandard(DeviceId, *text);
    }
}

void TToleranceInput::CommitLimits(TToleranceEdit edit)
{
    // One command carries both limits, so either edit's commit needs both texts to be numbers.
    const std::optional<QString> low = Normalised(TToleranceEdit::LowerLimit);
    const std::optional<QString> high = Normalised(TToleranceEdit::UpperLimit);
    if (!low || !high) {
        Restore(edit);
        return;
    }
    // Both texts read as numbers here, so neither parse gives nothing.
    const double lo = TFloatSetting::StrToFloat(*low, FFormat).value_or(0.0);
    const double hi = TFloatSetting::StrToFloat(*high, FFormat).value_or(0.0);
    // Equal limits are refused too: a low of "0.5" with a high of "0.5" restores the edit. The
    // negated test would also refuse a NaN.
    if (!(hi > lo)) {
        Restore(edit);
        return;
    }
    // Only the committed edit takes its normalised text; the other limit is sent normalised but
    // its edit is left alone.
    TextOf(edit) = edit == TToleranceEdit::LowerLimit ? *low : *high;
    if (SendCmdSetTolerance)
        SendCmdSetTolerance(DeviceId, *low, *high);
}

std::optional<QString> TToleranceInput::Normalised(TToleranceEdit edit) const
{
    QString text = TextOf(edit);
    if (text.isEmpty() || text == u"-")
        text = PreTextOf(edit);
    const std::optional<double> value = TFloatSetting::StrToFloat(text, FFormat);
    if (!value)
        return std::nullopt;
    // The bound is written without a separator, so the text suits either decimal separator; "1500"
    // becomes "1000".
    if (*value > Bound)
        return QStringLiteral("1000");
    if (*value < -Bound)
        return QStringLiteral("-1000");
    return text;
}

void TToleranceInput::Restore(TToleranceEdit edit)
{
    TextOf(edit) = PreTextOf(edit);
}

void TToleranceInput::SetFileType(int filetype)
{
    if (filetype >= FileTypeExcel && filetype <= FileTypeKeyboard)
        FFileType = filetype;
}

int TToleranceInput::GetRecordFileType() const
{
    return FFileType == -1 ? FileTypeCsv : FFileType;
}

void TToleranceInput::ChangeFileType(int filetype)
{
    SetFileType(filetype);
    // The resulting selection is reported, not the argument: an unknown position reports the
    // earlier choice, or CSV if there was none.
    if (UpdateRecordFileType)
        UpdateRecordFileType(DeviceId, GetRecordFileType());
}

QString &TToleranceInput::TextOf(TToleranceEdit edit)
{
    return FTexts[IndexOf(edit)];
}

const QString &TToleranceInput::TextOf(TToleranceEdit edit) const
{
    return FTexts[IndexOf(edit)];
}

QString &TToleranceInput::PreTextOf(TToleranceEdit edit)
{
    return FPreTexts[IndexOf(edit)];
}

const QString &TToleranceInput::PreTextOf(TToleranceEdit edit) const
{
    return FPreTexts[IndexOf(edit)];
}

} // namespace davro
