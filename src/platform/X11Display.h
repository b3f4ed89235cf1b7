#pragma once

// A connection to the X server named by DISPLAY (an X server or XWayland).

#include <QByteArray>
#include <QHash>

#include <memory>

struct _XDisplay;

namespace davro {

class TX11Display {
public:
    // Connects to DISPLAY; nullptr when it is not set or no server answers.
    static std::unique_ptr<TX11Display> Open();

    ~TX11Display();
    TX11Display(const TX11Display &) = delete;
    TX11Display &operator=(const TX11Display &) = delete;

    _XDisplay *Handle() const { return m_display; }
    unsigned long Root() const;

    // The atom of that name, created when the server does not know it yet.
    unsigned long Atom(const char *name) const;

private:
    explicit TX11Display(_XDisplay *display);

    _XDisplay *const m_display;
    mutable QHash<QByteArray, unsigned long> m_atoms;
};

} // namespace davro
