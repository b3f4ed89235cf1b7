/*
 * Describes the spreadsheet page's table as data: each column carries functions that show or store
 * one field of the device's TExcelSettings. The functions receive the device at each call and
 * capture at most a pointer to a member, so no device state is kept here. Typed text is parsed and
 * checked before it is stored, and a refused entry leaves the setting untouched. Columns builds
 * the list in grid order, and Definition wraps it with the names, texts and buttons of the page.
 */
#include "dialogs/ExcelSettingsPage.h"

#include "dialogs/SettingsCellAddress.h"
#include "dialogs/SettingsColumnFactory.h"
#include "dialogs/SettingsNumbers.h"
#include "dialogs/SettingsPageTable.h"
#include "model/AppCommon.h"
#include "model/DeviceInfo.h"
#include "platform/DebugOutput.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace davro {

namespace {

using TPositionField = std::shared_ptr<TVector> TExcelSettings::*;

// A const device still gives changeable settings, because constness does not pass through the
// pointers; the choosers rely on this to return int & from a const device. OutPut and Excel must
// both be set, as neither is checked.
TExcelSettings &ExcelOf(const TDeviceInfo &device)
{
    return *device.OutPut->Excel;
}

bool AtTimeIntervals(const TDeviceInfo &device)
{
    return ExcelOf(device).OutputType == OutputOnInterval;
}

void TraceRefused(const QString &text)
{
    DebugOutput(QStringLiteral("[DBG] SetExcelSettingEdit setting error. value : %1").arg(text));
}

// A whole number typed within low..high.
std::optional<int> TypedInteger(const QString &text, int low, int high)
{
    // IsCheackValue takes the upper bound before the lower one, the reverse of this function's own
    // parameters. A number outside the range and text that is no number end the same way: traced,
    // with an empty result.
    const std::optional<int> value = ParseGridInteger(text);
    if (!value || !IsCheackValue(*value, high, low)) {
        TraceRefused(text);
        return std::nullopt;
    }
    return value;
}

TGridColumn Fixed(const QString &heading, int width, TGridColumnKind kind)
{
    TGridColumn column;
    column.Heading = heading;
    column.FixedWidth = width;
    column.Kind = kind;
    return column;
}

// The pointer to a member selects the start or the end sheet, so both columns share this code.
// There is no Commit: a value arrives through SetValue and is stored as text without comparing it
// with the workbook's sheets.
TGridColumn SheetColumn(const QString &heading, QString TExcelSettings::*field)
{
    TGridColumn column = Fixed(heading, 100, TGridColumnKind::Custom);
    column.Show = [field](const TDeviceInfo &device, const TGridContext &) { return ExcelOf(device).*field; };
    column.Value = [field](const TDeviceInfo &device) { return QVariant(ExcelOf(device).*field); };
    column.SetValue = [field](TDeviceInfo &device, const QVariant &value, const TGridContext &) {
        ExcelOf(device).*field = value.toString();
        return TGridCommitResult::Stored;
    };
    return column;
}

// A chooser of a fixed width; some stay over the cell after a choice.
TGridColumn FixedChooser(const QString &heading, int width, TValueList TSettingsValueLists::*list,
                         TIntField field, const char *handler, bool closeAfterChoice)
{
    // The fixed width and the closing behaviour are set on top of the column that ChooserColumn
    // builds.
    TGridColumn column = ChooserColumn(heading, 0, list, field, handler);
    column.FixedWidth = width;
    column.CloseAfterChoice = closeAfterChoice;
    return column;
}

TGridColumn RangeColumn(const QString &heading, TPositionField field)
{
    TGridColumn column = Fixed(heading, 75, TGridColumnKind::Text);
    column.Show = [field](const TDeviceInfo &device, const TGridContext &) {
        // The position is a null pointer while the device has no range, and the cell is then
        // empty.
        const std::shared_ptr<TVector> &position = ExcelOf(device).*field;
        return position ? CellPosToA1(*position) : QString();
    };
    column.Commit = [field](TDeviceInfo &device, const QString &text, const TGridContext &) {
        const std::optional<TVector> position = A1ToCellPos(text);
        if (!position) {
            TraceRefused(text);
            return TGridCommitResult::Refused;
        }
        // A new TVector replaces the pointer instead of changing the old object. This also works
        // when no position was set, and any other holder of the old position does not see it
        // change.
        ExcelOf(device).*field = std::make_shared<TVector>(*position);
        return TGridCommitResult::Stored;
    };
    return column;
}

} // namespace

std::vector<TGridColumn> TExcelSettingsPage::Columns()
{
    // The order of the push_back calls must match TColumn, which counts from 1: the first column
    // is ColFileName and the eleventh ColMemo. TExcelPageActions finds its columns by these
    // numbers, so a column moved here alone would get the wrong delegate or click action. The
    // headings are also the keys for translation, so a changed heading loses its translation until
    // that is updated too.
    std::vector<TGridColumn> columns;

    // This column has only a Show function; the path changes through
    // TExcelPageActions::ChooseWorkbookFor.
    TGridColumn file = Fixed(tr("File Name"), 150, TGridColumnKind::Dialog);
    file.Show = [](const TDeviceInfo &device, const TGridContext &) {
        // Only the last part of the path is shown: data/log.xlsx appears as log.xlsx.
        return QFileInfo(ExcelOf(device).OutputFilePath).fileName();
    };
    columns.push_back(std::move(file));

    columns.push_back(SheetColumn(tr("Start sheet name"), &TExcelSettings::OutputSheet));
    // The heading ends in a full-width letter.
    columns.push_back(SheetColumn(tr("End Sheeｔ"), &TExcelSettings::OutputEndSheet));
    // The method chosen here also decides whether the interval cell next to it can be edited and
    // how it is styled.
    columns.push_back(FixedChooser(
        tr("Output method"), 130, &TSettingsValueLists::OutPutTypeDict,
        [](const TDeviceInfo &d) -> int & { return ExcelOf(d).OutputType; }, "ExcelOutputTypeComboBoxChange",
        true));

    // The interval applies only to output at time intervals.
    TGridColumn interval = Fixed(tr("Interval(sec)"), 75, TGridColumnKind::Text);
    interval.Show = [](const TDeviceInfo &device, const TGridContext &context) {
        return GeneralGridText(ExcelOf(device).Interval, context.Format);
    };
    interval.Editable = [](const TDeviceInfo &device, const TGridContext &) {
        return AtTimeIntervals(device);
    };
    interval.Style = [](const TDeviceInfo &device, const TGridContext &) {
        return IntervalCellStyle(ExcelOf(device).OutputType);
    };
    interval.Commit = [](TDeviceInfo &device, const QString &text, const TGridContext &) {
        // With the limits 1 and 3600, typing 3600 is stored, while 0 or 3601 is refused and the
        // old interval stays.
        const std::optional<int> seconds = TypedInteger(text, kMinInterval, kMaxInterval);
        if (!seconds)
            return TGridCommitResult::Refused;
        ExcelOf(device).Interval = *seconds;
        return TGridCommitResult::Stored;
    };
    columns.push_back(std::move(interval));

    // Each end is stored by itself, and nothing here compares the two, so the start may lie after
    // the end.
    columns.push_back(RangeColumn(tr("Start Cell Range"), &TExcelSettings::CellRangeStart));
    columns.push_back(RangeColumn(tr("End Cell Range"), &TExcelSettings::CellRangeEnd));
    columns.push_back(FixedChooser(
        tr("Matrix"), 40, &TSettingsValueLists::OutPutNextCellDict,
        [](const TDeviceInfo &d) -> int & { return ExcelOf(d).NextMatrix; }, "ExcelMatrixComboBoxChange",
        false));
    columns.push_back(FixedChooser(
        tr("Repeat Direct"), 75, &TSettingsValueLists::OutPutRepeatDirectionDict,
        [](const TDeviceInfo &d) -> int & { return ExcelOf(d).RepeatDirection; },
        "ExcelRepeatDirectComboBoxChange", false));

    TGridColumn spacing = Fixed(tr("Cell Spacing"), 75, TGridColumnKind::Text);
    spacing.Show = [](const TDeviceInfo &device, const TGridContext &) {
        // The spacing is written as plain digits, whereas the interval goes through the format of
        // the grid's context.
        return QString::number(ExcelOf(device).CellInterval);
    };
    spacing.Commit = [](TDeviceInfo &device, const QString &text, const TGridContext &) {
        // The smallest spacing is 1, so a typed 0 is refused.
        const std::optional<int> cells = TypedInteger(text, kMinCellSpacing, kMaxCellSpacing);
        if (!cells)
            return TGridCommitResult::Refused;
        ExcelOf(device).CellInterval = *cells;
        return TGridCommitResult::Stored;
    };
    columns.push_back(std::move(spacing));

    TGridColumn memo = Fixed(tr("Memo"), 120, TGridColumnKind::Text);
    memo.MaxLength = kMemoLength;
    // An empty text is a valid memo, which is how a memo gets cleared.
    memo.AcceptsEmpty = true;
    memo.Show = [](const TDeviceInfo &device, const TGridContext &) { return ExcelOf(device).Memo; };
    memo.Commit = [](TDeviceInfo &device, const QString &text, const TGridContext &) {
        // The cut holds the limit whatever length arrives: of 300 characters the first 255 are
        // kept.
        ExcelOf(device).Memo = text.left(kMemoLength);
        return TGridCommitResult::Stored;
    };
    columns.push_back(std::move(memo));
    return columns;
}

TGridPageDefinition TExcelSettingsPage::Definition()
{
    TGridPageDefinition definition;
    definition.GridId = GridExcel;
    definition.SectionKind = SettingFileSpreadsheet;
    definition.PageName = QStringLiteral("TabSheetExcel");
    definition.GridName = QStringLiteral("ExcelStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarExcelH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarExcelV");
    definition.DefaultButtonName = QStringLiteral("ExcelSetDefaultBtn");
    definition.ImportButtonName = QStringLiteral("ExcelImportBtn");
    definition.ExportButtonName = QStringLiteral("ExcelExportBtn");
    definition.Title = tr("EXCEL");
    definition.Description = tr("Set EXCEL file");
    definition.Band = tr("List of instrument settings");
    definition.IconName = QStringLiteral("TabSheetExcel");
    definition.NoDeviceTrace = QStringLiteral("[DBG] ExcelStringGridDrawCell : device no entry. ");
    // The columns are built anew for each definition, with their headings translated at that
    // moment.
    definition.Columns = Columns();
    // These are the names by which TExcelPageActions looks up its buttons, so each one it asks for
    // must be listed here.
    definition.Buttons = {
        {QString::fromLatin1(kStartCellRangeButton), tr("Start select cell range")},
        {QString::fromLatin1(kGetCellRangeButton), tr("Get cell range")},
        {QString::fromLatin1(kMultipleButton), tr("Cell range setting")},
    };
    return definition;
}

} // namespace davro
