// The X11 layer against windows made here with Xlib, on the test's own X
// server, without a window manager and with openbox.
#include "platform/DesktopSession.h"
#include "QtPrinters.h"
#include "XTestDesktop.h"
#include "platform/KeyInjector.h"
#include "platform/WindowList.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

// Xlib's macros clash with Qt's headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace davro {
namespace {

using test::TWindowManagerKind;
using test::WaitUntil;

// Exercises a desktop session against real X windows: tests create windows over their own Xlib
// connection, then compare what the session from OpenX11DesktopSession reports or does with what
// the X server says. Both sides talk to the server separately, so a change made on one shows on
// the other only once the server, and the window manager if one runs, has handled it; hence the
// XSync calls and the polling with WaitUntil. The X11DesktopTest cases run once bare and once
// under openbox. Tests that need the X server are skipped when it is not running.
struct TDisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};

// Windows of a client of the test's own, made and destroyed here.
class TRawWindows {
public:
    // XOpenDisplay reads DISPLAY and gives null on failure, so IsOpen must be true before any
    // method that talks to the server is called.
    TRawWindows() : m_display(XOpenDisplay(nullptr)) {}
    // The windows are destroyed here, before the member m_display closes the connection they are
    // destroyed through.
    ~TRawWindows()
    {
        if (!m_display)
            return;
        for (const Window window : m_windows)
            XDestroyWindow(m_display.get(), window);
        XSync(m_display.get(), False);
    }
    TRawWindows(const TRawWindows &) = delete;
    TRawWindows &operator=(const TRawWindows &) = delete;

    bool IsOpen() const { return m_display != nullptr; }
    Display *Handle() const { return m_display.get(); }

    // The window starts unmapped, so it stays hidden until Map. Its id is valid at once, although
    // the request may still wait in Xlib's buffer.
    Window Create()
    {
        Display *const d = m_display.get();
        const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 160, 90, 0, 0, 0);
        m_windows.push_back(window);
        return window;
    }
    // The length is counted in bytes, as the property format is 8. The request is only buffered;
    // the XSync in a later Map sends it ahead of the mapping, so the title is there when the
    // window appears.
    void SetNetWmName(Window window, const QByteArray &utf8)
    {
        Display *const d = m_display.get();
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(utf8.constData()),
                        static_cast<int>(utf8.size()));
    }
    void SetWmName(Window window, const char *latin1) { XStoreName(m_display.get(), window, latin1); }
    void SetOwner(Window window, Window owner) { XSetTransientForHint(m_display.get(), window, owner); }
    // XSync waits for the server, not for a window manager, which may take over the map request
    // and show the window later. Callers therefore poll for the result.
    void Map(Window window)
    {
        XMapWindow(m_display.get(), window);
        XSync(m_display.get(), False);
    }
    void Destroy(Window window)
    {
        XDestroyWindow(m_display.get(), window);
        XSync(m_display.get(), False);
        // Forgetting the id keeps the destructor from destroying the window again, which would
        // raise a BadWindow error.
        m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    }
    // This only sends a request to the window manager; without one the window stays as it is.
    void Iconify(Window window)
    {
        XIconifyWindow(m_display.get(), window, DefaultScreen(m_display.get()));
        XSync(m_display.get(), False);
    }
    bool IsShown(Window window)
    {
        XWindowAttributes attributes{};
        // A window that is mapped inside an unmapped parent is IsUnviewable and counts as not
        // shown.
        return XGetWindowAttributes(m_display.get(), window, &attributes) && attributes.map_state == IsViewable;
    }
    bool IsKeyDown(unsigned long keysym)
    {
        char keys[32] = {};
        XQueryKeymap(m_display.get(), keys);
        const KeyCode code = XKeysymToKeycode(m_display.get(), keysym);
        // The key map holds one bit per keycode: code 37 is byte 4, bit 5 (mask 32). Code 0 means
        // that no key carries the keysym.
        return code != 0 && (keys[code / 8] & (1 << (code % 8)));
    }
    bool HasKeyFor(unsigned long keysym)
    {
        XSync(m_display.get(), False);
        int minCode = 0;
        int maxCode = 0;
        XDisplayKeycodes(m_display.get(), &minCode, &maxCode);
        int perCode = 0;
        // The table is fetched from the server, since Xlib's own keysym lookup works on a
        // client-side copy. It has perCode entries for each keycode: codes 8 to 255 with 7 each
        // give 248 * 7 = 1736 entries to search.
        KeySym *const map = XGetKeyboardMapping(m_display.get(), static_cast<KeyCode>(minCode),
                                                maxCode - minCode + 1, &perCode);
        bool found = false;
        for (int i = 0; map && i < (maxCode - minCode + 1) * perCode; ++i)
            found = found || map[i] == keysym;
        if (map)
            XFree(map);
        return found;
    }

private:
    std::unique_ptr<Display, TDisplayCloser> m_display;
    std::vector<Window> m_windows;
};

// Searches the unfiltered list, so a hidden or owned window can be found too; nullopt means the
// session does not list the id at all.
std::optional<TTopLevelWindow> Described(const TDesktopWindows &windows, Window id)
{
    for (const TTopLevelWindow &window : windows.TopLevelWindows()) {
        if (window.Id == id)
            return window;
    }
    return std::nullopt;
}

class X11DesktopTest : public ::testing::TestWithParam<TWindowManagerKind> {
protected:
    void SetUp() override
    {
        if (!test::TestXServerRunning())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_windowManager.StartFor(GetParam()));
        ASSERT_TRUE(m_raw.IsOpen());
        m_session = OpenX11DesktopSession();
        ASSERT_NE(m_session, nullptr);
    }
    TDesktopWindows &Windows() { return m_session->Windows(); }
    // Fetches the list anew on each poll. The title must match exactly, and a hidden window does
    // not count.
    bool WaitForTitle(const QString &title)
    {
        return WaitUntil([&] { return FindWindowByTitle(Windows().TopLevelWindows(), title) != kNoWindow; });
    }

    test::TTestWindowManager m_windowManager;
    // Connects while the fixture is constructed, before SetUp runs; without a server it merely
    // holds null and the skip still works.
    TRawWindows m_raw;
    std::unique_ptr<TDesktopSession> m_session;
};

TEST_P(X11DesktopTest, DescribesTitlesOwnersAndHiddenWindows)
{
    const QString utf8Title = QString::fromUtf8("Messwerte \xE2\x80\x93 \xE6\xB8\xAC\xE5\xAE\x9A");
    const Window modern = m_raw.Create();
    m_raw.SetNetWmName(modern, utf8Title.toUtf8());
    // Both names are set on purpose: the final comparison expects the UTF-8 one to win.
    m_raw.SetWmName(modern, "Old name");
    const Window legacy = m_raw.Create();
    m_raw.SetWmName(legacy, "Legacy caf\xE9"); // Latin-1
    const Window hidden = m_raw.Create();
    m_raw.SetWmName(hidden, "Hidden window");
    const Window dialog = m_raw.Create();
    m_raw.SetWmName(dialog, "Owned dialog");
    m_raw.SetOwner(dialog, modern);
    const Window untitled = m_raw.Create();
    // The hidden window is left out, so it is never mapped.
    for (const Window window : {modern, legacy, dialog, untitled})
        m_raw.Map(window);
    ASSERT_TRUE(WaitForTitle(utf8Title));
    ASSERT_TRUE(WaitForTitle(QString::fromUtf8("Legacy caf\xC3\xA9")));
    // The dialog is awaited by id because owned windows are filtered out of the title search.
    ASSERT_TRUE(WaitUntil([&] { return Described(Windows(), dialog).has_value(); }));

    const std::optional<TTopLevelWindow> owned = Described(Windows(), dialog);
    EXPECT_TRUE(owned->Owned);
    EXPECT_TRUE(owned->Visible);
    const std::optional<TTopLevelWindow> hiddenWindow = Described(Windows(), hidden);
    EXPECT_TRUE(!hiddenWindow || !hiddenWindow->Visible); // a window manager does not list it at all

    QStringList titles;
    for (const TTopLevelWindow &window : SelectableWindows(Windows().TopLevelWindows())) {
        // Other clients may have windows on the same server, so only those made here are compared.
        // Of the five, the hidden, owned and untitled ones must drop out.
        if (window.Id == modern || window.Id == legacy || window.Id == hidden || window.Id == dialog
            || window.Id == untitled)
            titles << window.Title;
    }
    titles.sort();
    EXPECT_EQ(titles, QStringList({QString::fromUtf8("Legacy caf\xC3\xA9"), utf8Title}));
}

TEST_P(X11DesktopTest, ActivationMovesTheFocus)
{
    const Window first = m_raw.Create();
    m_raw.SetWmName(first, "First window");
    const Window second = m_raw.Create();
    m_raw.SetWmName(second, "Second window");
    m_raw.Map(first);
    m_raw.Map(second);
    ASSERT_TRUE(WaitForTitle(QStringLiteral("First window")));
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Second window")));

    // Whichever window has the focus at first, this sequence forces it to move at least twice.
    for (const Window window : {first, second, first}) {
        ASSERT_TRUE(Windows().Activate(window));
        EXPECT_TRUE(WaitUntil([&] { return Windows().ActiveWindow() == window; }))
            << "active: " << Windows().ActiveWindow() << ", wanted " << window;
    }
}

TEST_P(X11DesktopTest, VanishedWindowIsReportedNotFatal)
{
    const Window window = m_raw.Create();
    m_raw.SetWmName(window, "Short-lived window");
    m_raw.Map(window);
    ASSERT_TRUE(WaitForTitle(QStringLiteral("Short-lived window")));
    m_raw.Destroy(window);

    EXPECT_FALSE(Windows().Activate(window));
    // There is no result to check: Xlib's default error handler ends the process, so getting past
    // this call is the test.
    Windows().Restore(window);
    EXPECT_FALSE(Described(Windows(), window).has_value());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11DesktopTest,
                         ::testing::Values(TWindowManagerKind::Bare, TWindowManagerKind::Openbox),
                         [](const auto &testCase) { return test::WindowManagerName(testCase.param); });

TEST(X11DesktopWindowManagerTest, MinimisedWindowIsRestored)
{
    if (!test::TestXServerRunning())
        GTEST_SKIP() << "Xvfb is not installed";
    test::TTestWindowManager windowManager;
    ASSERT_TRUE(windowManager.Start());
    TRawWindows raw;
    const std::unique_ptr<TDesktopSession> session = OpenX11DesktopSession();
    ASSERT_NE(session, nullptr);
    const Window window = raw.Create();
    raw.SetWmName(window, "Minimised window");
    raw.Map(window);
    // Without this wait, the check after Iconify could pass merely because the window had not been
    // shown yet.
    ASSERT_TRUE(WaitUntil([&] { return raw.IsShown(window); }));
    raw.Iconify(window);
    ASSERT_TRUE(WaitUntil([&] { return !raw.IsShown(window); }));
    // Still offered as a target while minimised.
    EXPECT_EQ(FindWindowByTitle(session->Windows().TopLevelWindows(), QStringLiteral("Minimised window")), window);

    session->Windows().Restore(window);
    EXPECT_TRUE(WaitUntil([&] { return raw.IsShown(window); }));
}

// Without an X server to talk to (Wayland without XWayland) there is no session.
TEST(X11DesktopSessionTest, NoSessionWithoutDisplay)
{
    // The environment belongs to the whole process, so later tests need the old value back. The
    // loop uses EXPECT, not ASSERT, so that a failure still reaches the restore.
    const QByteArray display = qgetenv("DISPLAY");
    for (const char *name : {"", ":987"}) {
        qputenv("DISPLAY", name);
        EXPECT_EQ(OpenX11DesktopSession(), nullptr) << "DISPLAY=" << name;
    }
    qputenv("DISPLAY", display);
}

// Keys typed where the layout lacks them leave neither a changed keyboard map
// nor a held key behind.
TEST(X11KeyInjectorTest, LeavesTheKeyboardAsItWas)
{
    if (!test::TestXServerRunning())
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(test::SetKeyboardLayout(QStringLiteral("ru")));
    TRawWindows raw;
    const std::unique_ptr<TDesktopSession> session = OpenX11DesktopSession();
    ASSERT_NE(session, nullptr);
    // The layout must lack the apostrophe beforehand, or finding it after Send would prove
    // nothing.
    ASSERT_FALSE(raw.HasKeyFor(XK_apostrophe));

    using K = TSyntheticKey;
    EXPECT_TRUE(session->Keys().Send({{K::Apostrophe, TKeyAction::Press},
                                      {K::Apostrophe, TKeyAction::Release},
                                      {K::Control, TKeyAction::Press}})); // never released by the caller
    EXPECT_TRUE(raw.HasKeyFor(XK_apostrophe)); // bound for the receiving program to read
    // Checked without polling: Control must already be up when Send returns, whereas the borrowed
    // apostrophe binding may go later.
    EXPECT_FALSE(raw.IsKeyDown(XK_Control_L));
    EXPECT_TRUE(WaitUntil([&] { return !raw.HasKeyFor(XK_apostrophe); }));
    EXPECT_TRUE(test::SetKeyboardLayout(QStringLiteral("us")));
}

} // namespace
} // namespace davro
