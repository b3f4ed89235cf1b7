#pragma once

// One connection to the X server named by DISPLAY, closed when it goes.

#include <X11/Xlib.h>

#include <memory>

namespace davro::bench {

struct DisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// nullptr when the server cannot be reached.
inline DisplayConnection openDisplay()
{
    return DisplayConnection(XOpenDisplay(nullptr));
}

} // namespace davro::bench
