#pragma once

// Collects the X errors of the requests made while it lives. Xlib's default
// handler would end the process on the first error, and windows of other
// programs may vanish between two requests at any time. For the X11 layer's
// own sources only: it brings in the Xlib header, whose macros clash with Qt's
// headers, so it is included after them.

#include <X11/Xlib.h>

namespace davro {

class TX11Display;

class TX11ErrorTrap {
public:
    explicit TX11ErrorTrap(const TX11Display &display);
    ~TX11ErrorTrap();
    TX11ErrorTrap(const TX11ErrorTrap &) = delete;
    TX11ErrorTrap &operator=(const TX11ErrorTrap &) = delete;

    // Waits until the server has handled every request made so far; true
    // when none of those since the trap was set failed.
    bool Passed();

private:
    static int Handler(Display *display, XErrorEvent *event);

    Display *const m_display;
    TX11ErrorTrap *const m_outer;
    XErrorHandler m_previousHandler = nullptr;
    int m_errors = 0;
};

} // namespace davro
