#pragma once

// The top-level windows of the desktop: the enumeration that keystroke output
// searches for its target and that the target-window selection lists, with
// the filter both apply, and activation of a window.

#include <QString>

#include <cstdint>
#include <vector>

namespace davro {

class TX11Display;

using TWindowId = std::uint64_t;
inline constexpr TWindowId kNoWindow = 0;

// One top-level window as the window system describes it.
struct TTopLevelWindow {
    TWindowId Id = kNoWindow;
    QString Title;
    bool Visible = false; // shown or minimised (not withdrawn)
    bool Owned = false;   // a dialog or other window that belongs to another window
    bool Desktop = false; // the desktop background window

    friend bool operator==(const TTopLevelWindow &, const TTopLevelWindow &) = default;
};

// The title as it is listed and compared: cut at its first NUL and to at
// most 259 characters.
QString ListedWindowTitle(const QString &title);

// The windows a user can choose as a target, in the order given: visible,
// not owned, not the desktop, with a listed title that is not empty and not
// "Program Manager" (in any letter case). Titles are the listed ones.
std::vector<TTopLevelWindow> SelectableWindows(const std::vector<TTopLevelWindow> &windows);

// The first selectable window whose listed title equals title exactly;
// kNoWindow when there is none.
TWindowId FindWindowByTitle(const std::vector<TTopLevelWindow> &windows, const QString &title);

// The desktop's windows.
class TDesktopWindows {
public:
    virtual ~TDesktopWindows() = default;

    // Every top-level window, in the order the window system reports them.
    virtual std::vector<TTopLevelWindow> TopLevelWindows() const = 0;
    // The window that has the keyboard focus; kNoWindow when none has.
    virtual TWindowId ActiveWindow() const = 0;
    // Brings the window to the front with the keyboard focus; false when it
    // no longer exists or cannot take the focus.
    virtual bool Activate(TWindowId window) = 0;
    // Brings a minimised window back; other windows are left as they are.
    virtual void Restore(TWindowId window) = 0;
};

// The windows of an X display. With an EWMH window manager they are its
// client list (_NET_CLIENT_LIST), the active one is _NET_ACTIVE_WINDOW and
// activation is a request to it; without one they are the children of the
// root window (the client inside a frame found by WM_STATE), the active one
// is the focus window, and activation raises the window and gives it the
// focus. Titles are _NET_WM_NAME, else WM_NAME.
class TX11WindowList : public TDesktopWindows {
public:
    explicit TX11WindowList(const TX11Display &display);

    std::vector<TTopLevelWindow> TopLevelWindows() const override;
    TWindowId ActiveWindow() const override;
    bool Activate(TWindowId window) override;
    void Restore(TWindowId window) override;

private:
    const TX11Display &m_display;
};

} // namespace davro
