#pragma once

// The display page of the settings dialog: per device the unit its values
// are shown in, chosen among the units of the device's own product (a
// caliper offers "mm", a level that shows only mm/M offers only "mm/M"),
// and beside the grid the parts every small floating window shows, which
// belong to the application, not to a device.

#include "dialogs/SettingsGridColumn.h"

#include <QCoreApplication>

#include <cstdint>
#include <vector>

namespace davro {

class TScreenSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    // Grid columns, from 1.
    enum TColumn { ColUnits = 1 };

    static TGridPageDefinition Definition();
    static std::vector<TGridColumn> Columns();
    // The unit codes offered for a product's unit set (TSettingInfo::Units),
    // in the order of the unit list.
    static std::vector<TValueList::TEntry> UnitChoices(const TValueList &units, std::uint8_t productUnits);
};

} // namespace davro
