/*
 * Collects the application windows of an X11 display with their titles and flags, and can find the
 * active one, activate one or restore one. With an EWMH window manager it relies on the properties
 * and messages of that manager; without one it walks the window tree and acts on windows directly.
 * The filter functions at the top need no display: they take descriptions already collected,
 * shorten the titles and drop windows that are not for selection. A window may vanish between two
 * requests, so server calls run under error traps and a window that cannot be described is left
 * out.
 */
#include "platform/WindowList.h"

#include "platform/X11Display.h"
#include "platform/X11ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace davro {

// ---------------------------------------------------------------------------
// The filter

QString ListedWindowTitle(const QString &title)
{
    constexpr qsizetype kMaxTitleLength = 259;
    QString listed = title;
    // Cut at the NUL first, so that the length limit applies only to the text that stays.
    const qsizetype nul = listed.indexOf(QChar(u'\0'));
    if (nul >= 0)
        listed.truncate(nul);
    if (listed.size() > kMaxTitleLength) {
        listed.truncate(kMaxTitleLength);
        // Lengths count UTF-16 units. If unit 259 is the first half of a surrogate pair, it is
        // removed as well and 258 units remain.
        if (listed.back().isHighSurrogate())
            listed.chop(1); // no half character at the end
    }
    return listed;
}

std::vector<TTopLevelWindow> SelectableWindows(const std::vector<TTopLevelWindow> &windows)
{
    std::vector<TTopLevelWindow> selectable;
    for (const TTopLevelWindow &window : windows) {
        if (!window.Visible || window.Owned || window.Desktop)
            continue;
        TTopLevelWindow listed = window;
        // Shortened before the tests below, so a title that begins with a NUL counts as empty and
        // its window is dropped.
        listed.Title = ListedWindowTitle(window.Title);
        if (listed.Title.isEmpty()
            || listed.Title.compare(QStringLiteral("Program Manager"), Qt::CaseInsensitive) == 0)
            continue;
        selectable.push_back(std::move(listed));
    }
    return selectable;
}

// Compares with the shortened titles, case included, so title must be in the form
// ListedWindowTitle gives; one longer than 259 units never matches. Among windows with equal
// titles the first in the given order wins.
TWindowId FindWindowByTitle(const std::vector<TTopLevelWindow> &windows, const QString &title)
{
    for (const TTopLevelWindow &window : SelectableWindows(windows)) {
        if (window.Title == title)
            return window.Id;
    }
    return kNoWindow;
}

// ---------------------------------------------------------------------------
// X11

namespace {

// First item of WM_STATE. The withdrawn state, 0, is neither of these two and so counts as not
// visible.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;
constexpr long kActivationFromUser = 2; // _NET_ACTIVE_WINDOW source: a pager, for the user

struct TXFree {
    void operator()(void *data) const
    {
        if (data)
            XFree(data);
    }
};

// One window property as the server returned it (type None: not set).
struct TProperty {
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0;
    std::unique_ptr<unsigned char, TXFree> Data;
};

TProperty ReadProperty(const TX11Display &x, Window window, Atom property, Atom type)
{
    // The length is in 32-bit units, so at most 256 KiB are read and a longer value is cut there.
    constexpr long kMaxLongs = 65536;
    TProperty result;
    unsigned char *data = nullptr;
    unsigned long remaining = 0;
    // When the property has another type than the one asked for, the call still succeeds but
    // returns the actual type and no items. Callers therefore compare Type before they use the
    // content.
    if (XGetWindowProperty(x.Handle(), window, property, 0, kMaxLongs, False, type, &result.Type,
                           &result.Format, &result.Count, &remaining, &data)
        != Success)
        return {};
    result.Data.reset(data);
    return result;
}

// Format-32 items arrive as longs, whatever the size of a long.
std::vector<unsigned long> LongItems(const TProperty &property)
{
    // Items of 8 or 16 bits must not reach the cast below, which would read past the end of their
    // buffer.
    if (property.Format != 32 || !property.Data)
        return {};
    const auto *items = reinterpret_cast<const unsigned long *>(property.Data.get());
    return {items, items + property.Count};
}

std::vector<Window> WindowProperty(const TX11Display &x, Window window, const char *name)
{
    const TProperty property = ReadProperty(x, window, x.Atom(name), XA_WINDOW);
    if (property.Type != XA_WINDOW)
        return {};
    return LongItems(property);
}

std::vector<Atom> AtomProperty(const TX11Display &x, Window window, const char *name)
{
    const TProperty property = ReadProperty(x, window, x.Atom(name), XA_ATOM);
    if (property.Type != XA_ATOM)
        return {};
    return LongItems(property);
}

// No value means the window has no usable WM_STATE, which callers treat differently from a state
// that says withdrawn.
std::optional<long> WmState(const TX11Display &x, Window window)
{
    const Atom wmState = x.Atom("WM_STATE");
    const TProperty property = ReadProperty(x, window, wmState, wmState);
    const std::vector<unsigned long> items = LongItems(property);
    if (property.Type != wmState || items.empty())
        return std::nullopt;
    return static_cast<long>(items.front());
}

// An EWMH window manager runs: the root names a check window that names itself.
bool HasWindowManager(const TX11Display &x)
{
    TX11ErrorTrap trap(x);
    const std::vector<Window> check =
        WindowProperty(x, x.Root(), "_NET_SUPPORTING_WM_CHECK");
    if (check.empty() || check.front() == None)
        return false;
    // The root's property can outlive the manager that set it. Reading the named window shows
    // whether that window still exists; if it is gone, the trap catches the error.
    const std::vector<Window> self = WindowProperty(x, check.front(), "_NET_SUPPORTING_WM_CHECK");
    return trap.Passed() && !self.empty() && self.front() == check.front();
}

bool WindowManagerSupports(const TX11Display &x, const char *name)
{
    const std::vector<Atom> supported = AtomProperty(x, x.Root(), "_NET_SUPPORTED");
    return std::find(supported.begin(), supported.end(), x.Atom(name)) != supported.end();
}

std::vector<Window> ChildWindows(const TX11Display &x, Window window)
{
    Window root = None;
    Window parent = None;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x.Handle(), window, &root, &parent, &children, &count))
        return {};
    const std::unique_ptr<Window, TXFree> owner(children);
    return children ? std::vector<Window>(children, children + count) : std::vector<Window>{};
}

Window ParentWindow(const TX11Display &x, Window window)
{
    Window root = None;
    Window parent = None;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x.Handle(), window, &root, &parent, &children, &count))
        return None;
    // Only the parent is wanted, but the list of children is allocated all the same and has to be
    // freed.
    const std::unique_ptr<Window, TXFree> owner(children);
    return parent;
}

// The application's window in a child of the root: the window itself or,
// inside a window manager's frame, the nearest descendant with WM_STATE; the
// window itself when none has it (no window manager).
Window ClientWindow(const TX11Display &x, Window topLevel)
{
    // Searches level by level, so the nearest match wins. Four levels are examined: the window
    // itself and three generations below it.
    std::vector<Window> level{topLevel};
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (const Window window : level) {
            if (WmState(x, window))
                return window;
            const std::vector<Window> children = ChildWindows(x, window);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return topLevel;
}

// The child of the root that holds window (its frame under a window manager).
Window TopLevelAncestor(const TX11Display &x, Window window)
{
    // For a client inside a frame, the first step moves to the frame, and the second finds the
    // root as its parent and returns the frame. Starting from the root or None gives None, as does
    // a chain deeper than 32 steps.
    const Window root = x.Root();
    for (int depth = 0; depth < 32 && window != None && window != root; ++depth) {
        const Window parent = ParentWindow(x, window);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
    return None;
}

QString WindowTitle(const TX11Display &x, Window window)
{
    const Atom utf8 = x.Atom("UTF8_STRING");
    // Preferred because its encoding is fixed as UTF-8. The older WM_NAME, read below, comes in
    // several encodings and must be decoded by its type.
    const TProperty netName = ReadProperty(x, window, x.Atom("_NET_WM_NAME"), utf8);
    if (netName.Type == utf8 && netName.Format == 8 && netName.Data)
        return QString::fromUtf8(reinterpret_cast<const char *>(netName.Data.get()),
                                 static_cast<qsizetype>(netName.Count));

    XTextProperty text{};
    if (!XGetWMName(x.Handle(), window, &text) || !text.value)
        return {};
    const std::unique_ptr<unsigned char, TXFree> owner(text.value);
    const auto *bytes = reinterpret_cast<const char *>(text.value);
    const auto length = static_cast<qsizetype>(text.nitems);
    if (text.encoding == XA_STRING)
        return QString::fromLatin1(bytes, length);
    if (text.encoding == utf8)
        return QString::fromUtf8(bytes, length);
    char **list = nullptr;
    int count = 0;
    // Negative results are errors, while a positive one counts characters that could not be
    // converted; such a list is still usable, hence the comparison with Success, which is 0.
    if (Xutf8TextPropertyToTextList(x.Handle(), &text, &list, &count) >= Success && list) {
        const QString title = count > 0 ? QString::fromUtf8(list[0]) : QString();
        XFreeStringList(list);
        return title;
    }
    return QString::fromLatin1(bytes, length);
}

std::optional<TTopLevelWindow> DescribeWindow(const TX11Display &x, Window window)
{
    TX11ErrorTrap trap(x);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.Handle(), window, &attributes) || !trap.Passed())
        return std::nullopt;

    TTopLevelWindow description;
    description.Id = window;
    description.Title = WindowTitle(x, window);
    const std::optional<long> state = WmState(x, window);
    // WM_STATE takes precedence, because a minimised window is normally unmapped and would
    // otherwise be missed. Without it, only a window that is mapped along with its ancestors
    // counts.
    description.Visible = state ? (*state == kNormalState || *state == kIconicState)
                                : attributes.map_state == IsViewable;
    Window owner = None;
    // A hint that names None or the root ties the window to no other application window, so it is
    // not counted as owned.
    description.Owned = XGetTransientForHint(x.Handle(), window, &owner) && owner != None
                        && owner != x.Root();
    const std::vector<Atom> types = AtomProperty(x, window, "_NET_WM_WINDOW_TYPE");
    description.Desktop = std::find(types.begin(), types.end(),
                                    x.Atom("_NET_WM_WINDOW_TYPE_DESKTOP"))
                          != types.end();
    // Checked again at the end, since an error in any of the reads above would leave the
    // description incomplete.
    if (!trap.Passed())
        return std::nullopt; // vanished meanwhile
    return description;
}

// The application windows among the children of the root, bottom to top.
std::vector<Window> TreeClientWindows(const TX11Display &x)
{
    std::vector<Window> clients;
    TX11ErrorTrap trap(x);
    for (const Window child : ChildWindows(x, x.Root())) {
        XWindowAttributes attributes{};
        // A child that has vanished fails only its own request, so the walk goes on with the
        // others.
        if (!XGetWindowAttributes(x.Handle(), child, &attributes))
            continue;
        if (attributes.override_redirect || attributes.c_class == InputOnly)
            continue; // menus, tooltips and helper windows
        clients.push_back(ClientWindow(x, child));
    }
    return clients;
}

} // namespace

TX11WindowList::TX11WindowList(const TX11Display &display) : m_display(display) {}

std::vector<TTopLevelWindow> TX11WindowList::TopLevelWindows() const
{
    std::vector<Window> ids;
    // Kept apart from ids because an empty list from the window manager is a valid answer and must
    // not lead to the tree walk.
    bool fromClientList = false;
    if (HasWindowManager(m_display)) {
        TX11ErrorTrap trap(m_display);
        const TProperty clientList =
            ReadProperty(m_display, m_display.Root(), m_display.Atom("_NET_CLIENT_LIST"), XA_WINDOW);
        if (clientList.Type == XA_WINDOW) {
            ids = LongItems(clientList);
            fromClientList = true;
        }
    }
    if (!fromClientList)
        ids = TreeClientWindows(m_display);

    // Keeps the order of the source: oldest window first from the client list, bottom to top from
    // the tree. FindWindowByTitle depends on this order when titles are equal.
    std::vector<TTopLevelWindow> windows;
    for (const Window id : ids) {
        if (std::optional<TTopLevelWindow> window = DescribeWindow(m_display, id))
            windows.push_back(std::move(*window));
    }
    return windows;
}

TWindowId TX11WindowList::ActiveWindow() const
{
    TX11ErrorTrap trap(m_display);
    if (HasWindowManager(m_display)) {
        const TProperty active = ReadProperty(m_display, m_display.Root(),
                                              m_display.Atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
        // A property that is set but holds no item means that no window is active; only when it is
        // missing or of another type does the input focus decide.
        if (active.Type == XA_WINDOW) {
            const std::vector<unsigned long> items = LongItems(active);
            return items.empty() ? kNoWindow : items.front();
        }
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display.Handle(), &focus, &revertTo);
    // None and PointerRoot are special focus values and not windows, so they must not be passed to
    // the tree walk.
    if (focus == None || focus == PointerRoot || focus == m_display.Root())
        return kNoWindow;
    const Window topLevel = TopLevelAncestor(m_display, focus);
    if (topLevel == None || !trap.Passed())
        return kNoWindow;
    // The focus is often on an inner window. Going up to the root's child and down again to the
    // client gives the kind of id that TopLevelWindows lists.
    return ClientWindow(m_display, topLevel);
}

bool TX11WindowList::Activate(TWindowId window)
{
    if (window == kNoWindow)
        return false;
    TX11ErrorTrap trap(m_display);
    XWindowAttributes attributes{};
    // Proves that the window still exists before anything is sent, and supplies the map state
    // needed further down.
    if (!XGetWindowAttributes(m_display.Handle(), window, &attributes) || !trap.Passed())
        return false;

    if (HasWindowManager(m_display) && WindowManagerSupports(m_display, "_NET_ACTIVE_WINDOW")) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_display.Atom("_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        // The items are the source of the request, its time and the requester's own active window,
        // here none.
        event.xclient.data.l[0] = kActivationFromUser;
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = None;
        // The request goes to the root with these two masks because that is where the window
        // manager listens for it.
        XSendEvent(m_display.Handle(), m_display.Root(), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        // True says that the request raised no error, not that the window manager has acted on it.
        return trap.Passed();
    }

    // Setting the focus to a window that is not viewable is an X error, so this path refuses a
    // minimised or hidden window.
    if (attributes.map_state != IsViewable)
        return false;
    // The frame is what has to be raised among the root's children, while the focus goes to the
    // window itself.
    const Window topLevel = TopLevelAncestor(m_display, window);
    if (topLevel != None)
        XRaiseWindow(m_display.Handle(), topLevel);
    XSetInputFocus(m_display.Handle(), window, RevertToParent, CurrentTime);
    return trap.Passed();
}

// Maps the window only when WM_STATE says iconic. A window without that property compares unequal
// and is left alone, as is one already shown. Errors stay inside the trap and are not reported, so
// a window that has vanished is passed over.
void TX11WindowList::Restore(TWindowId window)
{
    if (window == kNoWindow)
        return;
    TX11ErrorTrap trap(m_display);
    // Mapping an iconic window asks the window manager to show it again.
    if (WmState(m_display, window) == kIconicState)
        XMapWindow(m_display.Handle(), window);
    trap.Passed();
}

} // namespace davro
