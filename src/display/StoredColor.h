#pragma once

#include <QColor>

#include <cstdint>

namespace davro {

// Colours are stored as 0x00BBGGRR integers (red in the lowest byte), the
// form the settings file keeps; the widgets paint QColor.
QColor ColorFromStored(std::int32_t stored);
std::int32_t StoredFromColor(const QColor &color);

// The fixed label green of the displays, whatever the colour settings say.
inline QColor LimeColor()
{
    return QColor(0, 255, 0);
}

} // namespace davro
