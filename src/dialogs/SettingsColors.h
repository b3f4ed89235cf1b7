#pragma once

// The fixed colours of the settings dialog.

#include <QColor>

namespace davro {

struct TSettingsColors {
    // Grid background and the inactive category headers: the light blue of
    // an inactive caption's gradient; the first category header takes the
    // active caption's.
    static QColor GridBackground() { return QColor(215, 228, 242); }
    static QColor ActiveHeader() { return QColor(185, 209, 234); }
    static QColor InactiveHeader() { return GridBackground(); }
    // A cell whose value does not apply, or whose setting the product lacks.
    static QColor GreyCell() { return QColor(0x80, 0x80, 0x80); }
    // Choosers laid over a cell.
    static QColor Chooser() { return QColor(0xC0, 0xE0, 0xE0); }
    // The category column and its selected item.
    static QColor CategoryBackground() { return QColor(Qt::white); }
    static QColor SelectedCategory() { return QColor(0xE6, 0xE6, 0xE6); }
};

} // namespace davro
