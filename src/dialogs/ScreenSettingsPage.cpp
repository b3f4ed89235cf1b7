/*
 * Describes the display page as data for a generic settings grid: one chooser column for the unit,
 * the page's names and texts, and a hook that adds the side panel. The column's callbacks read and
 * write the device's screen settings and look up its product to decide which units are offered.
 * Definition() is the entry point and calls Columns().
 */
#include "dialogs/ScreenSettingsPage.h"

#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsPageTable.h"
#include "dialogs/SmallWindowPanel.h"
#include "model/AppCommon.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"

namespace davro {

namespace {

constexpr int kMargin = 50; // added to the heading's text width

// Display and Screen must both be set, as they are dereferenced directly. A const device still
// yields a writable record because constness does not pass through the pointers, which lets Key
// and SetKey share this helper.
TScreenSettings &ScreenOf(const TDeviceInfo &device)
{
    return *device.Display->Screen;
}

} // namespace

std::vector<TValueList::TEntry> TScreenSettingsPage::UnitChoices(const TValueList &units,
                                                                 std::uint8_t productUnits)
{
    std::vector<TValueList::TEntry> offered;
    // Walking the list and testing the set, not the other way round, is what keeps the list's
    // order; a unit in the set without a list entry is left out.
    for (const TValueList::TEntry &entry : units.Entries()) {
        if (TSettingInfo::contains(productUnits, entry.Key))
            offered.push_back(entry);
    }
    return offered;
}

std::vector<TGridColumn> TScreenSettingsPage::Columns()
{
    TGridColumn units;
    units.Heading = tr("Unit");
    units.WidthMargin = kMargin;
    units.Kind = TGridColumnKind::Chooser;
    units.List = &TSettingsValueLists::UnitTypeDict;
    units.Key = [](const TDeviceInfo &device) { return ScreenOf(device).Units; };
    units.SetKey = [](TDeviceInfo &device, int key) { ScreenOf(device).Units = key; };
    units.UnknownTrace = QStringLiteral("[DBG] DisplayUnitsComboBoxChange setting error. unknown value : ");
    // The units of the device's own product; a device whose product is not
    // in the catalogue is offered none and cannot be edited.
    units.Choices = [](const TDeviceInfo &device, const TGridContext &context) {
        // The product is looked up at each call, so the choices follow the device passed in and
        // nothing is cached here.
        const ProductInfoPtr product = context.Settings.GetProductInfo(device.DeviceId);
        return product ? UnitChoices(context.Lists.UnitTypeDict, product->ProductSetting.Units)
                       : std::vector<TValueList::TEntry>{};
    };
    // Uses the same lookup as Choices, so a device without a catalogue product is both locked and
    // without units; the two conditions need to change together.
    units.Editable = [](const TDeviceInfo &device, const TGridContext &context) {
        return context.Settings.GetProductInfo(device.DeviceId) != nullptr;
    };

    // Position matters: the unit column comes first to match ColUnits = 1, so a column added here
    // needs its number in TColumn.
    std::vector<TGridColumn> columns;
    columns.push_back(std::move(units));
    return columns;
}

TGridPageDefinition TScreenSettingsPage::Definition()
{
    TGridPageDefinition definition;
    definition.GridId = GridDisplay;
    definition.SectionKind = SettingFileDisplay;
    definition.PageName = QStringLiteral("TabSheetDisplay");
    definition.GridName = QStringLiteral("DisplayStringGrid");
    definition.ScrollBarHName = QStringLiteral("ScrollBarDisplayH");
    definition.ScrollBarVName = QStringLiteral("ScrollBarDisplayV");
    definition.DefaultButtonName = QStringLiteral("SetDisplayDefaultButton");
    definition.ImportButtonName = QStringLiteral("DisplayImportButton");
    definition.ExportButtonName = QStringLiteral("DisplayExportButton");
    // Texts the user reads go through tr() and are translated when this function runs, so a
    // definition built earlier keeps its former language. The names around them are fixed literals
    // and do not vary with the language.
    definition.Title = tr("Screen");
    definition.Description = tr("Configure screen display");
    definition.Band = tr("List of Instrument settings");
    definition.IconName = QStringLiteral("TabSheetDisplay");
    definition.NoDeviceTrace = QStringLiteral("[DBG] DisplayStringGridDrawCell : device no entry. ");
    definition.Columns = Columns();
    // The panel needs the page's model, so its creation waits until a page exists. The lambda
    // captures nothing and gets both page and settings as arguments, so the definition holds on to
    // neither.
    definition.BuildOwnParts = [](TSettingsGridPage &page, const std::shared_ptr<TAppSettings> &settings) {
        page.SetSidePanel(new TSmallWindowPanel(settings, page.Model(), &page));
    };
    return definition;
}

} // namespace davro
