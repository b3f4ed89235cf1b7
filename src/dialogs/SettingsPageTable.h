#pragma once

// The nine grid pages of the settings dialog in grid-id order (the index in
// the list is the grid id), each with its names, header texts, buttons and
// column table. A page whose columns are not built yet has only the name
// column.

#include "dialogs/SettingsGridColumn.h"
#include "dialogs/SettingsPageServices.h"

#include <QCoreApplication>

#include <vector>

namespace davro {

// Grid ids.
enum TSettingsGridId : int {
    GridExcel = 0,
    GridCsv = 1,
    GridOther = 2,
    GridDisplay = 3,
    GridColor = 4,
    GridShortcut = 5,
    GridSound = 6,
    GridTolerance = 7,
    GridDevice = 8,
    kSettingsGridCount = 9,
};

class TSettingsPageTable {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    // The definitions in the current interface language; the pages' own parts use
    // the services given.
    static std::vector<TGridPageDefinition> GridPages(const TGridPageServices &services = {});
};

} // namespace davro
