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

std::vector<TGridPageSpec> TSettingsPageTable::GridPages(const TGridPageServices &services)
{
    std::vector<TGridPageSpec> pages;
    pages.reserve(kSettingsGridCount);

    pages.push_back(TExcelSettingsPage::Spec());
    pages.push_back(TCsvSettingsPage::Spec());
    pages.push_back(TKeyboardSettingsPage::Spec());

    pages.push_back(TScreenSettingsPage::Spec());
    pages.push_back(TColorSettingsPage::Spec(services.PickColor));
    pages.push_back(TShortcutSettingsPage::Spec(services.MsgBox));

    pages.push_back(TSoundSettingsPage::Spec());
    pages.push_back(TToleranceSettingsPage::Spec());

    pages.push_back(TInstrumentSettingsPage::Spec(services));
    return pages;
}

} // namespace davro
