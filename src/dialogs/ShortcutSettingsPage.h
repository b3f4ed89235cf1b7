#pragma once

// The shortcut key page of the settings dialog: per device its keys for
// record, delete, preset, batch record and for switching the main window to
// the device. A key is edited with the key editor laid over the cell and
// stored when the cell is left. A key already standing in another column of
// the row is refused with a message; the batch-record key is one key for
// all devices and goes into every row; an editor left without a key keeps
// the old one.

#include "dialogs/SettingsGridColumn.h"

#include <QCoreApplication>

#include <vector>

namespace davro {

class TMsgBox;

class TShortcutSettingsPage {
    Q_DECLARE_TR_FUNCTIONS(davro::TSettingFrm)

public:
    // Grid columns, from 1 (the key columns of TShortcutTable).
    enum TColumn { ColRecords = 1, ColDelete, ColPreset, ColBatchRecord, ColChangeW };

    // Refusals are shown with msgBox (it stays the caller's); without one
    // they are only traced.
    static TGridPageDefinition Definition(TMsgBox *msgBox = nullptr);
    static std::vector<TGridColumn> Columns(TMsgBox *msgBox = nullptr);
};

} // namespace davro
