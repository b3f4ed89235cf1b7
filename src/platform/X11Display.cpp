/*
 * Opens and closes the connection to the X server and looks up its root window and atoms, keeping
 * the atoms in a cache that lasts as long as the connection.
 */
#include "platform/X11Display.h"

#include <X11/Xlib.h>

namespace davro {

std::unique_ptr<TX11Display> TX11Display::Open()
{
    if (qgetenv("DISPLAY").isEmpty())
        return nullptr;
    Display *const display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<TX11Display>(new TX11Display(display));
}

TX11Display::TX11Display(_XDisplay *display) : m_display(display) {}

TX11Display::~TX11Display()
{
    XCloseDisplay(m_display);
}

unsigned long TX11Display::Root() const
{
    return DefaultRootWindow(m_display);
}

unsigned long TX11Display::Atom(const char *name) const
{
    const QByteArray key(name);
    const auto known = m_atoms.constFind(key);
    // A name asked for before is answered from the cache, without another round trip to the
    // server.
    if (known != m_atoms.constEnd())
        return *known;
    const unsigned long atom = XInternAtom(m_display, name, False);
    m_atoms.insert(key, atom);
    return atom;
}

} // namespace davro
