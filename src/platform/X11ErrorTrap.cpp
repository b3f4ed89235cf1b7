// The Qt headers of the display go first: Xlib's macros would clash with them.
#include "platform/X11Display.h"

#include "platform/X11ErrorTrap.h"

namespace davro {

namespace {
// Xlib has one error handler per process; it finds the trap set last on the
// calling thread here. Traps nest: each one restores the one it replaced.
thread_local TX11ErrorTrap *t_activeTrap = nullptr;
} // namespace

TX11ErrorTrap::TX11ErrorTrap(const TX11Display &display)
    : m_display(display.Handle()), m_outer(t_activeTrap)
{
    XSync(m_display, False); // errors of earlier requests are not this trap's
    m_previousHandler = XSetErrorHandler(&TX11ErrorTrap::Handler);
    t_activeTrap = this;
}

TX11ErrorTrap::~TX11ErrorTrap()
{
    XSync(m_display, False);
    XSetErrorHandler(m_previousHandler);
    t_activeTrap = m_outer;
}

bool TX11ErrorTrap::Passed()
{
    XSync(m_display, False);
    return m_errors == 0;
}

int TX11ErrorTrap::Handler(Display *display, XErrorEvent *event)
{
    for (TX11ErrorTrap *trap = t_activeTrap; trap; trap = trap->m_outer) {
        if (trap->m_display == display) {
            ++trap->m_errors;
            return 0;
        }
    }
    // An error of another connection (the toolkit's): the handler that was
    // in place before the first trap decides.
    TX11ErrorTrap *outermost = t_activeTrap;
    while (outermost && outermost->m_outer)
        outermost = outermost->m_outer;
    if (outermost && outermost->m_previousHandler)
        return outermost->m_previousHandler(display, event);
    return 0;
}

} // namespace davro
