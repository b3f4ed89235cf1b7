/*
 * Describes the keystroke page as data for a settings grid: a list of columns, and around it the
 * names, titles and button of the page. The columns hold small functions that are handed a device
 * later and reach its keystroke settings through OtherOf, so no device is read while the page is
 * being described. Definition() calls Columns() and stores its list next to the page's own texts.
 */
#include "dialogs/KeyboardSettingsPage.h"

#include "dialogs/SettingsColumnFactory.h"
#include "dialogs/SettingsPageTable.h"
#include "model/AppCommon.h"
#include "model/DeviceInfo.h"

namespace davro {

namespace {

// The device is const but its settings stay writable: constness ends at the pointers OutPut and
// Other. The columns rely on this to return references that can be assigned to. Neither pointer is
// tested, so both must be set.
TOtherSettings &OtherOf(const TDeviceInfo &device)
{
    return *device.OutPut->Other;
}

} // namespace

bool TKeyboardSettingsPage::TypesIntoDesignatedApp(const TDeviceInfo &device)
{
    return OtherOf(device).OutputAddress == kDesignatedApp;
}

std::vector<TGridColumn> TKeyboardSettingsPage::Columns()
{
    // The order of the push_back calls must match TColumn, where the output target is 1 and the
    // unit is 8.
    std::vector<TGridColumn> columns;
    columns.push_back(ChooserColumn(
        tr("Output App"), 60, &TSettingsValueLists::OutPutAddressDictForOther,
        [](const TDeviceInfo &d) -> int & { return OtherOf(d).OutputAddress; },
        "OtherOutputAddressComboBoxChange"));

    // Set by the "Select App" button; grey while values go to the window in
    // front (the stored name stays).
    TGridColumn appName;
    appName.Heading = tr("App Name");
    appName.WidthMargin = 120;
    appName.Kind = TGridColumnKind::Dialog;
    appName.Show = [](const TDeviceInfo &device, const TGridContext &) { return OtherOf(device).AppName; };
    appName.Style = [](const TDeviceInfo &device, const TGridContext &) {
        // A target other than kDesignatedApp gives grey, kDirect included.
        return TypesIntoDesignatedApp(device) ? TGridCellStyle::White : TGridCellStyle::Grey;
    };
    columns.push_back(std::move(appName));

    columns.push_back(
        CheckColumn(tr("EXCEL"), 20, [](const TDeviceInfo &d) -> bool & { return OtherOf(d).Excel; }));
    columns.push_back(ChooserColumn(
        tr("Output Method"), 80, &TSettingsValueLists::OutPutTypeDict,
        [](const TDeviceInfo &d) -> int & { return OtherOf(d).OutputType; },
        "OtherOutputTypeComboBoxChange"));
    columns.push_back(ChooserColumn(
        tr("Direction"), 30, &TSettingsValueLists::OutPutNextDirectionDictForOther,
        [](const TDeviceInfo &d) -> int & { return OtherOf(d).Direction; }, "OtherDirectComboBoxChange"));

    TDecimalRule rule;
    rule.Low = kMinInterval;
    rule.High = kMaxInterval;
    rule.TraceName = QStringLiteral("SetOtherSettingEdit");
    rule.ColumnTrace = QStringLiteral("[DBG] SetOtherSettingEdit setting error. col : ");
    // The rule is moved into the column, so its limits and trace texts have to be set before this
    // call.
    TGridColumn interval = DecimalColumn(
        tr("Interval(min)"), 10, [](const TDeviceInfo &d) -> double & { return OtherOf(d).Interval; },
        TDecimalShow::General, std::move(rule));
    // Editable and Style both depend on OutputType. Change them together, or a cell may look open
    // while it refuses input.
    interval.Editable = [](const TDeviceInfo &device, const TGridContext &) {
        return OtherOf(device).OutputType == OutputOnInterval;
    };
    interval.Style = [](const TDeviceInfo &device, const TGridContext &) {
        return IntervalCellStyle(OtherOf(device).OutputType);
    };
    columns.push_back(std::move(interval));

    columns.push_back(
        CheckColumn(tr("Rectime"), 10, [](const TDeviceInfo &d) -> bool & { return OtherOf(d).Date; }));
    columns.push_back(
        CheckColumn(tr("Unit"), 30, [](const TDeviceInfo &d) -> bool & { return OtherOf(d).Units; }));
    return columns;
}

TGridPageDefinition TKeyboardSettingsPage::Definition()
{
    TGridPageDefinition definition;
    definition.GridId = GridOther;
    definition.SectionKind = SettingFileKeystroke;
    definition.PageName = QStringLiteral("TabSheetOther");
    definition.GridName = QStringLiteral("OtherStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarOtherH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarOtherV");
    definition.DefaultButtonName = QStringLiteral("OtherDefaultBtn");
    definition.ImportButtonName = QStringLiteral("OtherImportBtn");
    definition.ExportButtonName = QStringLiteral("OtherExportBtn");
    definition.Title = tr("Keyboard");
    definition.Band = tr("List of instrument settings");
    definition.IconName = QStringLiteral("TabSheetOther");
    definition.NoDeviceTrace = QStringLiteral("[DBG] OtherStringGridDrawCell : device no entry. ");
    definition.Columns = Columns();
    // TKeyboardPageActions finds the button by this name and asserts that it exists.
    definition.Buttons = {{QString::fromLatin1(kSelectAppButton), tr("Select App")}};
    return definition;
}

} // namespace davro
