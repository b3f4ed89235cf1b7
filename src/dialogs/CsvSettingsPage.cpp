/*
 * Describes the CSV page of the settings as a grid definition: names, titles and columns whose
 * callbacks read and write the CSV settings of the device in a row. The interval column is the
 * special one. Its single cell stands for two stored numbers, one in milliseconds and one in
 * minutes, and the row's unit decides which is shown, checked and stored.
 */
#include "dialogs/CsvSettingsPage.h"

#include "dialogs/SettingsColumnFactory.h"
#include "dialogs/SettingsNumbers.h"
#include "dialogs/SettingsPageTable.h"
#include "model/AppCommon.h"
#include "model/DeviceInfo.h"
#include "platform/DebugOutput.h"

#include <optional>

namespace davro {

namespace {

// Gives write access even from a const device, because const does not reach through the pointers;
// the column callbacks depend on this. OutPut and Csv must both be set, as neither is checked.
TCsvSettings &CsvOf(const TDeviceInfo &device)
{
    return *device.OutPut->Csv;
}

// The stored interval in the row's unit; nothing for an unknown unit.
double *IntervalOf(TCsvSettings &csv)
{
    // Nothing is converted between the units. With 5 stored under minutes, switching the row to
    // milliseconds shows the separate millisecond number, and the 5 is kept.
    switch (csv.IntervalUnits) {
    case TCsvSettingsPage::kMilliseconds: return &csv.Interval.Millisecond;
    case TCsvSettingsPage::kMinutes: return &csv.Interval.Minutes;
    default: return nullptr;
    }
}

// Stores only after the text has parsed and passed the range check, so a refused entry leaves the
// old number in place.
TGridCommitResult CommitInterval(TCsvSettings &csv, const QString &text, const TNumberFormat &format)
{
    double *const interval = IntervalOf(csv);
    // Skipped, not Refused: without a known unit there is no number to write to, whatever was
    // typed.
    if (!interval)
        return TGridCommitResult::Skipped;
    const std::optional<double> value = ParseGridDecimal(text, format);
    if (!value) {
        DebugOutput(QStringLiteral("[DBG] SetCsvSettingEdit setting error. TryStrToFloat = false. value : %1")
                        .arg(text));
        return TGridCommitResult::Refused;
    }
    // The limits follow the unit in the same way as the target does, so a new unit has to be added
    // here and in IntervalOf.
    const bool minutes = csv.IntervalUnits == TCsvSettingsPage::kMinutes;
    const double low = minutes ? TCsvSettingsPage::kMinMinutes : TCsvSettingsPage::kMinMilliseconds;
    const double high = minutes ? TCsvSettingsPage::kMaxMinutes : TCsvSettingsPage::kMaxMilliseconds;
    // The upper limit is passed before the lower one.
    if (!IsCheackValue(*value, high, low, format)) {
        DebugOutput(
            QStringLiteral("[DBG] SetCsvSettingEdit setting error. Value is out of ragne : %1").arg(text));
        return TGridCommitResult::Refused;
    }
    *interval = *value;
    return TGridCommitResult::Stored;
}

} // namespace

std::vector<TGridColumn> TCsvSettingsPage::Columns()
{
    std::vector<TGridColumn> columns;
    // The lambda names int & as its result because a lambda would otherwise return a copy, and the
    // chooser could not write the choice back.
    columns.push_back(ChooserColumn(
        tr("Output Method"), 80, &TSettingsValueLists::OutPutTypeDict,
        [](const TDeviceInfo &d) -> int & { return CsvOf(d).OutputType; }, "CsvOutputTypeComboBoxChange"));
    columns.push_back(ChooserColumn(
        tr("Interval (unit)"), 35, &TSettingsValueLists::OutputInterValTypeDict,
        [](const TDeviceInfo &d) -> int & { return CsvOf(d).IntervalUnits; },
        "CsvIntervalTypeComboBoxChange"));

    // The interval applies only to output at time intervals.
    TGridColumn interval;
    interval.Heading = tr("Interval (num)");
    interval.WidthMargin = 10;
    interval.Kind = TGridColumnKind::Text;
    // Looks at the unit only, so the number stays visible when the output type makes the cell
    // read-only. An unknown unit shows an empty cell.
    interval.Show = [](const TDeviceInfo &device, const TGridContext &context) {
        TCsvSettings &csv = CsvOf(device);
        const double *const value = IntervalOf(csv);
        return value ? GeneralGridText(*value, context.Format) : QString();
    };
    interval.Editable = [](const TDeviceInfo &device, const TGridContext &) {
        return CsvOf(device).OutputType == OutputOnInterval;
    };
    interval.Style = [](const TDeviceInfo &device, const TGridContext &) {
        return IntervalCellStyle(CsvOf(device).OutputType);
    };
    interval.Commit = [](TDeviceInfo &device, const QString &text, const TGridContext &context) {
        const TGridCommitResult result = CommitInterval(CsvOf(device), text, context.Format);
        DebugOutput(QStringLiteral("[DBG] SetCsvSettingEdit setting error. col : %1").arg(context.Col));
        return result;
    };
    // Pushed between the unit and the check boxes, since the vector's order is the order of the
    // columns. The column is not used after the move.
    columns.push_back(std::move(interval));

    columns.push_back(
        CheckColumn(tr("Date and Time"), 10, [](const TDeviceInfo &d) -> bool & { return CsvOf(d).Date; }));
    columns.push_back(
        CheckColumn(tr("Unit"), 30, [](const TDeviceInfo &d) -> bool & { return CsvOf(d).Units; }));
    return columns;
}

// Titles and column headings are translated during this call, so a definition built before a
// language change keeps the old texts. The QStringLiteral names are fixed identifiers and stay the
// same in each language.
TGridPageDefinition TCsvSettingsPage::Definition()
{
    TGridPageDefinition definition;
    definition.GridId = GridCsv;
    definition.SectionKind = SettingFileCsv;
    definition.PageName = QStringLiteral("TabSheetCsv");
    definition.GridName = QStringLiteral("CsvStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarCsvH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarCsvV");
    definition.DefaultButtonName = QStringLiteral("CsvDefaultBtn");
    definition.ImportButtonName = QStringLiteral("CsvImportBtn");
    definition.ExportButtonName = QStringLiteral("CsvExportBtn");
    definition.Title = tr("CSV");
    definition.Band = tr("List of instrument settings");
    definition.IconName = QStringLiteral("TabSheetCsv");
    definition.NoDeviceTrace = QStringLiteral("[DBG] CsvStringGridDrawCell : device no entry. ");
    definition.Columns = Columns();
    return definition;
}

} // namespace davro
