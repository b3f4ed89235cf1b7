#pragma once

// Waits for a top-level client window to be mapped and tells when, on the
// monotonic clock (CLOCK_MONOTONIC, the clock of Python's time.monotonic()).
//
// Top-level: a child of the root window when it was created, whether or not
// a window manager reparents it into a frame later; override-redirect windows
// (menus, tooltips, pop-ups) and windows without WM_CLASS (a window
// manager's frames) never count.

#include "DisplayConnection.h"

#include <chrono>
#include <optional>
#include <string>

namespace davro::bench {

struct MappedWindow {
    Window window = None;
    double mappedAt = 0; // seconds on the monotonic clock
};

class MapWatch {
public:
    // Starts watching the root window: windows created from now on are seen.
    // The caller starts the program after the constructor returns. Only
    // windows with wmClass as WM_CLASS instance or class name count; empty:
    // any.
    MapWatch(Display &display, std::string wmClass);

    // The first matching window mapped; nothing when none within timeout.
    std::optional<MappedWindow> waitForMap(std::chrono::milliseconds timeout);

private:
    void follow(Window window);
    bool matches(Window window) const;
    std::optional<MappedWindow> handle(const XEvent &event);

    Display &m_display;
    const std::string m_wmClass;
};

// The monotonic clock now, in seconds.
double monotonicSeconds();

} // namespace davro::bench
