#pragma once

// What the grid pages may use of the settings dialog besides the working
// copy: its prompts and the colour dialog. The dialog fills them; a page
// copes with what is missing (no prompt: a trace line; no colour chooser:
// the standard colour dialog).

#include "dialogs/SettingsCallbacks.h"

#include <QColor>

#include <functional>
#include <optional>

namespace davro {

class TMsgBox;

// Shows a colour dialog with initial preselected; the colour confirmed, or
// nothing when the dialog was cancelled.
using TFunc_PickColor = std::function<std::optional<QColor>(const QColor &initial)>;

struct TGridPageServices {
    TMsgBox *MsgBox = nullptr; // stays the dialog's
    TFunc_PickColor PickColor;
    // The usable COM ports (the instrument page's port chooser); none when unset.
    TFunc_GetEnableComPort GetEnableComPort;
};

} // namespace davro
