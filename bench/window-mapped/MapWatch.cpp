#include "MapWatch.h"

#include <X11/Xutil.h>

#include <utility>

#include <poll.h>
#include <time.h>

namespace davro::bench {

namespace {

// A window may go before its properties are read: such errors are ignored.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// Every toolkit names its windows with WM_CLASS; a window manager's frames
// have none. Empty wanted: any named window.
bool classMatches(Display &display, Window window, const std::string &wanted)
{
    XClassHint hint{};
    if (!XGetClassHint(&display, window, &hint))
        return false;
    const bool match = wanted.empty() || (hint.res_name && wanted == hint.res_name)
                       || (hint.res_class && wanted == hint.res_class);
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return match;
}

} // namespace

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

MapWatch::MapWatch(Display &display, std::string wmClass) : m_display(display), m_wmClass(std::move(wmClass))
{
    XSetErrorHandler(&ignoreErrors);
    XSelectInput(&m_display, DefaultRootWindow(&m_display), SubstructureNotifyMask);
    XSync(&m_display, False);
}

void MapWatch::follow(Window window)
{
    // The map is reported to the window itself also after a window manager
    // has moved it into its frame.
    XSelectInput(&m_display, window, StructureNotifyMask);
    XSync(&m_display, False);
}

bool MapWatch::matches(Window window) const
{
    return classMatches(m_display, window, m_wmClass);
}

std::optional<MappedWindow> MapWatch::handle(const XEvent &event)
{
    const Window root = DefaultRootWindow(&m_display);
    if (event.type == CreateNotify) {
        const XCreateWindowEvent &created = event.xcreatewindow;
        if (created.parent != root || created.override_redirect)
            return std::nullopt;
        follow(created.window);
        // Mapped before the selection took effect: it counts now.
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(&m_display, created.window, &attributes)
            && attributes.map_state != IsUnmapped && matches(created.window))
            return MappedWindow{created.window, monotonicSeconds()};
        return std::nullopt;
    }
    if (event.type == MapNotify) {
        const XMapEvent &mapped = event.xmap;
        // A window still a child of the root is reported twice, to the root
        // and to itself; the report to itself counts.
        if (mapped.override_redirect || mapped.event != mapped.window)
            return std::nullopt;
        if (matches(mapped.window))
            return MappedWindow{mapped.window, monotonicSeconds()};
    }
    return std::nullopt;
}

std::optional<MappedWindow> MapWatch::waitForMap(std::chrono::milliseconds timeout)
{
    const double deadline = monotonicSeconds() + static_cast<double>(timeout.count()) / 1000.0;
    pollfd connection{ConnectionNumber(&m_display), POLLIN, 0};
    for (;;) {
        while (XPending(&m_display) > 0) {
            XEvent event;
            XNextEvent(&m_display, &event);
            if (const std::optional<MappedWindow> found = handle(event))
                return found;
        }
        const double left = deadline - monotonicSeconds();
        if (left <= 0)
            return std::nullopt;
        poll(&connection, 1, static_cast<int>(left * 1000.0) + 1);
    }
}

} // namespace davro::bench
