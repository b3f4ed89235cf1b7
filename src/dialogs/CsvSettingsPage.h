#pragma once

// The CSV output page of the settings dialog: per device the output method,
// the unit of the interval (milliseconds or minutes), the interval in that
// unit (typed 200..3600000 ms or 0.1..60 minutes, only for output at time
// intervals), and whether the date and time and the unit are written.

#include "dialogs/SettingsGridColumn.h"

#include <QCoreApplication>

namespace davro {

class TCsvSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    static constexpr double kMinMilliseconds = 200;
    static constexpr double kMaxMilliseconds = 3600000;
    static constexpr double kMinMinutes = 0.1;
    static constexpr double kMaxMinutes = 60;

    // Interval units (IntervalUnits).
    static constexpr int kMilliseconds = 0;
    static constexpr int kMinutes = 1;

    // Grid columns, from 1.
    enum TColumn { ColOutputType = 1, ColIntervalUnit, ColInterval, ColDate, ColUnits };

    static TGridPageDefinition Definition();
    static std::vector<TGridColumn> Columns();
};

} // namespace davro
