#pragma once

// The sound page of the settings dialog: per device which events sound (a
// value outside the tolerance, a value received, a record written), whether
// values are read aloud, and the read-out interval in minutes, typed within
// 0.1..60 and kept as typed once accepted.

#include "dialogs/SettingsGridColumn.h"

#include <QCoreApplication>

namespace davro {

class TSoundSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    static constexpr double kMinInterval = 0.1; // minutes
    static constexpr double kMaxInterval = 60.0;

    // Grid columns, from 1.
    enum TColumn { ColTolerance = 1, ColReceive, ColRecordOK, ColVoice, ColVoiceInterval };

    static TGridPageDefinition Definition();
    static std::vector<TGridColumn> Columns();
};

} // namespace davro
