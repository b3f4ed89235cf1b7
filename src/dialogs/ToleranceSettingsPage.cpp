/*
 * Describes the tolerance page as data: Columns() builds one check column and four number columns,
 * and Definition() wraps them with names, texts and ids. The number columns start from the same
 * rule, to which the two limit columns add a comparison with each other's stored value. The
 * accessors return references into the device's settings, so a column reads and writes the same
 * field through one function.
 */
#include "dialogs/ToleranceSettingsPage.h"

#include "dialogs/SettingsColumnFactory.h"
#include "dialogs/SettingsPageTable.h"
#include "model/AppCommon.h"
#include "model/DeviceInfo.h"

namespace davro {

namespace {

constexpr int kMargin = 40; // added to each heading's text width

// Measurement and Tol must be set before a column is used on the device, since both are
// dereferenced unchecked.
TToleranceSettings &TolOf(const TDeviceInfo &device)
{
    return *device.Measurement->Tol;
}

// Returns a new rule on each call, so that a column can add its own Relation or take the rule by
// move without touching the others.
TDecimalRule ToleranceRule()
{
    TDecimalRule rule;
    rule.Low = -TToleranceSettingsPage::kLimit;
    rule.High = TToleranceSettingsPage::kLimit;
    rule.TraceName = QStringLiteral("SetTolSettingEdit");
    rule.RelationTrace = QStringLiteral("[DBG] SetTolSettingEdit setting error.  Low <  ");
    rule.ColumnTrace = QStringLiteral("[DBG] SetTolSettingEdit col : ");
    return rule;
}

} // namespace

std::vector<TGridColumn> TToleranceSettingsPage::Columns()
{
    TDecimalRule upper = ToleranceRule();
    // The opposite limit is read when the relation is called, not when the column is built, so it
    // is the value stored at that moment. Equality fails: with LowerLimit 2, an upper limit of 2
    // is refused and 2.001 passes.
    upper.Relation = [](const TDeviceInfo &device, double value) { return value > TolOf(device).LowerLimit; };
    TDecimalRule lower = ToleranceRule();
    // The order of entry matters when both limits move. From 1..2 to 5..6, a lower limit of 5
    // fails first because 5 < 2 is false; an upper limit of 6 passes against 1, and then 5 passes
    // against 6.
    lower.Relation = [](const TDeviceInfo &device, double value) { return value < TolOf(device).UpperLimit; };

    // Added in the order of TColumn, from ColEnable = 1 to ColPresetValue = 5.
    std::vector<TGridColumn> columns;
    columns.push_back(
        CheckColumn(tr("Enable"), kMargin, [](const TDeviceInfo &d) -> bool & { return TolOf(d).Enable; }));
    columns.push_back(DecimalColumn(
        tr("ULS"), kMargin, [](const TDeviceInfo &d) -> double & { return TolOf(d).UpperLimit; },
        TDecimalShow::Fixed3, std::move(upper)));
    // The nominal value and the preset get no Relation: the rule does not tie them to the limits,
    // so a nominal value above the upper limit is not caught here.
    columns.push_back(DecimalColumn(
        tr("NominalValue"), kMargin, [](const TDeviceInfo &d) -> double & { return TolOf(d).BaselineValue; },
        TDecimalShow::Fixed3, ToleranceRule()));
    columns.push_back(DecimalColumn(
        tr("LLS"), kMargin, [](const TDeviceInfo &d) -> double & { return TolOf(d).LowerLimit; },
        TDecimalShow::Fixed3, std::move(lower)));
    columns.push_back(DecimalColumn(
        tr("Preset"), kMargin, [](const TDeviceInfo &d) -> double & { return TolOf(d).PresetValue; },
        TDecimalShow::Fixed3, ToleranceRule()));
    return columns;
}

TGridPageDefinition TToleranceSettingsPage::Definition()
{
    TGridPageDefinition definition;
    definition.GridId = GridTolerance;
    definition.SectionKind = SettingFileTolerance;
    definition.PageName = QStringLiteral("TabSheetTolerance");
    definition.GridName = QStringLiteral("TolStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarTolH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarTolV");
    definition.DefaultButtonName = QStringLiteral("TolDefaultBtn");
    definition.ImportButtonName = QStringLiteral("TolImportBtn");
    definition.ExportButtonName = QStringLiteral("TolExportBtn");
    definition.Title = tr("Tolerance");
    definition.Description = tr("Set tolerance");
    definition.Band = tr("List of instrument settings");
    definition.IconName = QStringLiteral("TabSheetTolerance");
    definition.NoDeviceTrace = QStringLiteral("[DBG] TolStringGridDrawCell : device no entry. ");
    definition.Columns = Columns();
    definition.Buttons = {{QStringLiteral("MultipleBtn"), tr("Multi-cell tol setting")}};
    return definition;
}

} // namespace davro
