/*
 * Collects the definitions of the grid pages into one list and hands the colour, shortcut and
 * instrument pages the services they use.
 */
#include "dialogs/SettingsPageTable.h"

#include "dialogs/ColorSettingsPage.h"
#include "dialogs/CsvSettingsPage.h"
#include "dialogs/ExcelSettingsPage.h"
#include "dialogs/InstrumentSettingsPage.h"
#include "dialogs/KeyboardSettingsPage.h"
#include "dialogs/ScreenSettingsPage.h"
#include "dialogs/ShortcutSettingsPage.h"
#include "dialogs/SoundSettingsPage.h"
#include "dialogs/ToleranceSettingsPage.h"
#include "model/AppCommon.h"

namespace davro {

std::vector<TGridPageDefinition> TSettingsPageTable::GridPages(const TGridPageServices &services)
{
    std::vector<TGridPageDefinition> pages;
    pages.reserve(kSettingsGridCount);

    // The calls must keep the order of TSettingsGridId: the keyboard page comes third and so is
    // GridOther (2), the instrument page comes last and is GridDevice (8).
    pages.push_back(TExcelSettingsPage::Definition());
    pages.push_back(TCsvSettingsPage::Definition());
    pages.push_back(TKeyboardSettingsPage::Definition());

    pages.push_back(TScreenSettingsPage::Definition());
    pages.push_back(TColorSettingsPage::Definition(services.PickColor));
    // The shortcut page keeps this pointer in its columns, so the message box must outlive the
    // definitions.
    pages.push_back(TShortcutSettingsPage::Definition(services.MsgBox));

    pages.push_back(TSoundSettingsPage::Definition());
    pages.push_back(TToleranceSettingsPage::Definition());

    pages.push_back(TInstrumentSettingsPage::Definition(services));
    return pages;
}

} // namespace davro
