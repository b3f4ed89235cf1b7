/*
 * Builds grid column records whose behaviour lives in closures over a field accessor. The caller
 * gets a plain TGridColumn, and its functions run later with whatever device the grid passes in. A
 * typed decimal goes through parsing, the limits and the optional relation before it reaches the
 * device, so a refused text leaves the stored value alone.
 */
#include "dialogs/SettingsColumnFactory.h"

#include "dialogs/SettingsNumbers.h"
#include "model/AppCommon.h"
#include "platform/DebugOutput.h"

#include <optional>
#include <utility>

namespace davro {

TGridColumn CheckColumn(const QString &heading, int widthMargin, TBoolField field)
{
    TGridColumn column;
    column.Heading = heading;
    column.WidthMargin = widthMargin;
    column.Kind = TGridColumnKind::Check;
    // The accessor takes a const device yet returns a writable reference, so the same function
    // serves both reading here and storing below.
    column.Checked = [field](const TDeviceInfo &device) { return field(device); };
    column.SetChecked = [field](TDeviceInfo &device, bool checked) { field(device) = checked; };
    return column;
}

TGridColumn ChooserColumn(const QString &heading, int widthMargin, TValueList TSettingsValueLists::*list,
                          TIntField field, const char *handler)
{
    TGridColumn column;
    column.Heading = heading;
    column.WidthMargin = widthMargin;
    column.Kind = TGridColumnKind::Chooser;
    column.List = list;
    column.Key = [field](const TDeviceInfo &device) { return field(device); };
    column.SetKey = [field](TDeviceInfo &device, int key) { field(device) = key; };
    // Only the front part of the trace line is built here; it ends in a colon so that the unknown
    // code can follow it.
    column.UnknownTrace =
        QStringLiteral("[DBG] %1 setting error. unknown value : ").arg(QString::fromLatin1(handler));
    return column;
}

TGridCellStyle IntervalCellStyle(int outputType)
{
    return outputType == OutputOnRecordButton || outputType == OutputOnInstrumentSend
               ? TGridCellStyle::Grey
               : TGridCellStyle::Normal;
}

namespace {

// Checks run from cheapest to most dependent, and the field is assigned only after the last one.
// With limits 0 to 10, "12" parses but stops at the range check, so the relation is not asked and
// the field keeps its old value.
TGridCommitResult CommitDecimal(const TDecimalRule &rule, TDoubleField field, TDeviceInfo &device,
                                const QString &text, const TNumberFormat &format)
{
    const std::optional<double> value = ParseGridDecimal(text, format);
    if (!value) {
        DebugOutput(QStringLiteral("[DBG] %1 setting error. TryStrToFloat = false. value : %2")
                        .arg(rule.TraceName, text));
        return TGridCommitResult::Refused;
    }
    // The upper limit is passed before the lower one, the reverse of their order in TDecimalRule.
    if (!IsCheackValue(*value, rule.High, rule.Low, format)) {
        DebugOutput(
            QStringLiteral("[DBG] %1 setting error. Value is out of range : %2").arg(rule.TraceName, text));
        return TGridCommitResult::Refused;
    }
    // The device still holds the old value of this field here, so a relation must judge the new
    // number from its second argument.
    if (rule.Relation && !rule.Relation(device, *value)) {
        DebugOutput(rule.RelationTrace);
        return TGridCommitResult::Refused;
    }
    field(device) = *value;
    return rule.KeepTyped ? TGridCommitResult::StoredAsTyped : TGridCommitResult::Stored;
}

} // namespace

TGridColumn DecimalColumn(const QString &heading, int widthMargin, TDoubleField field, TDecimalShow show,
                          TDecimalRule rule)
{
    TGridColumn column;
    column.Heading = heading;
    column.WidthMargin = widthMargin;
    column.Kind = TGridColumnKind::Text;
    column.Show = [field, show](const TDeviceInfo &device, const TGridContext &context) {
        return show == TDecimalShow::Fixed3 ? FixedGridText(field(device), 3, context.Format)
                                            : GeneralGridText(field(device), context.Format);
    };
    // The rule is moved into the closure, so the column owns its limits, relation and trace texts.
    column.Commit = [field, rule = std::move(rule)](TDeviceInfo &device, const QString &text,
                                                    const TGridContext &context) {
        const TGridCommitResult result = CommitDecimal(rule, field, device, text, context.Format);
        // Written for refused texts too, after any trace line of the refusal itself.
        if (!rule.ColumnTrace.isEmpty())
            DebugOutput(rule.ColumnTrace + QString::number(context.Col));
        return result;
    };
    return column;
}

} // namespace davro
