#pragma once

// The keystroke output page of the settings dialog: per device whether
// values are typed into the window in front or into a designated
// application (its window title set with "Select App", never typed),
// whether that target is the spreadsheet program, the output method, the
// key sent after each value, the interval in minutes (typed 0.1..60, only
// for output at time intervals), and whether the time and the unit are
// typed. The button is the page's action (TKeyboardPageActions).

#include "dialogs/SettingsGridColumn.h"

#include <QCoreApplication>

namespace davro {

class TDeviceInfo;

class TKeyboardSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    static constexpr double kMinInterval = 0.1; // minutes
    static constexpr double kMaxInterval = 60.0;

    // Output targets (OutputAddress).
    static constexpr int kDirect = 0;
    static constexpr int kDesignatedApp = 1;

    // Grid columns, from 1.
    enum TColumn {
        ColOutputAddress = 1,
        ColAppName,
        ColExcel,
        ColOutputType,
        ColDirection,
        ColInterval,
        ColDate,
        ColUnits,
    };

    // Object name of the "Select App" button.
    static inline const char *const kSelectAppButton = "OtherFileSelectBtn";

    // Whether the device types into a designated application, whose name the
    // "Select App" button sets.
    static bool TypesIntoDesignatedApp(const TDeviceInfo &device);

    static TGridPageDefinition Definition();
    static std::vector<TGridColumn> Columns();
};

} // namespace davro
