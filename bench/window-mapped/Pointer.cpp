/*
 * Finds a window's place on the screen and sends a left click to a screen position; both work in
 * root coordinates, so a point computed from the geometry can be clicked directly.
 */
#include "Pointer.h"

#include <X11/extensions/XTest.h>

namespace davro::bench {

std::optional<WindowGeometry> windowGeometry(Display &display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(&display, window, &attributes))
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own (0, 0) is translated to the root instead.
    if (!XTranslateCoordinates(&display, window, DefaultRootWindow(&display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return WindowGeometry{x, y, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height)};
}

bool clickAt(Display &display, int x, int y)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(&display, &eventBase, &errorBase, &major, &minor))
        return false;
    constexpr unsigned kLeftButton = 1;
    XTestFakeMotionEvent(&display, DefaultScreen(&display), x, y, CurrentTime);
    XTestFakeButtonEvent(&display, kLeftButton, True, CurrentTime);
    XTestFakeButtonEvent(&display, kLeftButton, False, CurrentTime);
    // Xlib buffers the requests; this sends them and waits until the server has handled them, so
    // the caller may close the connection right afterwards.
    XSync(&display, False);
    return true;
}

} // namespace davro::bench
