#pragma once

// Where a window lies on the screen, and mouse clicks sent through the XTest
// extension as if the user had clicked.

#include "DisplayConnection.h"

#include <optional>

namespace davro::bench {

struct WindowGeometry {
    int x = 0; // top left of the window's own area (no frame), root coordinates
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// Nothing when the window does not exist.
std::optional<WindowGeometry> windowGeometry(Display &display, Window window);

// Moves the pointer to (x, y) in root coordinates and clicks the left
// button there; false when the server has no XTest extension.
bool clickAt(Display &display, int x, int y);

} // namespace davro::bench
