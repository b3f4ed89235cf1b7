#pragma once

#include <cstdint>

namespace davro {

// A colour as the main window's logic hands it to a view: a stored colour
// (0x00BBGGRR, the form the settings keep) or one of the two system colours
// of the current style that an empty display takes. The widget side turns
// it into what it paints with.
struct TViewColor {
    enum class TKind { Stored, ButtonFace, WindowText };

    TKind Kind = TKind::Stored;
    std::int32_t Stored = 0; // for TKind::Stored

    static constexpr TViewColor FromStored(std::int32_t stored) { return {TKind::Stored, stored}; }
    static constexpr TViewColor ButtonFace() { return {TKind::ButtonFace, 0}; }
    static constexpr TViewColor WindowText() { return {TKind::WindowText, 0}; }

    friend bool operator==(const TViewColor &, const TViewColor &) = default;
};

// Stored colours the empty display uses.
inline constexpr std::int32_t kStoredLime = 0x0000FF00;
inline constexpr std::int32_t kStoredRed = 0x000000FF;
inline constexpr std::int32_t kStoredBlack = 0x00000000;

} // namespace davro
