/*
 * Packs and unpacks colour bytes by shifting: 0x000080FF becomes red 255, green 128, blue 0, and
 * the reverse.
 */
#include "display/StoredColor.h"

namespace davro {

QColor ColorFromStored(std::int32_t stored)
{
    // The top byte is ignored, so a negative number still yields a colour.
    const auto bits = static_cast<std::uint32_t>(stored);
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

std::int32_t StoredFromColor(const QColor &color)
{
    // Colours held in another model, such as HSV, are converted first; alpha is dropped.
    const QColor rgb = color.toRgb();
    const auto bits = static_cast<std::uint32_t>(rgb.red())
                      | (static_cast<std::uint32_t>(rgb.green()) << 8)
                      | (static_cast<std::uint32_t>(rgb.blue()) << 16);
    return static_cast<std::int32_t>(bits);
}

} // namespace davro
