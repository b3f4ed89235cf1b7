#pragma once

// The tolerance page of the settings dialog: per device whether tolerance
// judgement is on, the upper limit, the nominal value, the lower limit and
// the preset, each typed within -1000..1000 and shown with three decimals.
// The upper limit must stay strictly above the stored lower limit and the
// lower limit strictly below the stored upper limit.

#include "dialogs/SettingsGridColumn.h"

#include <QCoreApplication>

namespace davro {

class TToleranceSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    static constexpr double kLimit = 1000.0;

    // Grid columns, from 1.
    enum TColumn { ColEnable = 1, ColUpperLimit, ColBaselineValue, ColLowerLimit, ColPresetValue };

    static TGridPageDefinition Definition();
    static std::vector<TGridColumn> Columns();
};

} // namespace davro
