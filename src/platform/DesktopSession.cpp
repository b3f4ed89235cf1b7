/*
 * Opens the X11 display and bundles the window list, key injector and clipboard that work on it
 * into one session. OpenX11DesktopSession() checks the environment, the connection and the server
 * extensions in turn, and builds the session only when all three hold. Each refusal has its own
 * trace line.
 */
#include "platform/DesktopSession.h"

#include "platform/DebugOutput.h"
#include "platform/X11Display.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

namespace davro {

namespace {

class TX11DesktopSession : public TDesktopSession {
public:
    explicit TX11DesktopSession(std::unique_ptr<TX11Display> display)
        : m_display(std::move(display)), m_windows(*m_display), m_keys(*m_display)
    {
    }

    TDesktopWindows &Windows() override { return m_windows; }
    TKeyInjector &Keys() override { return m_keys; }
    TClipboardText &Clipboard() override { return m_clipboard; }

private:
    // Members are built in this order and destroyed in reverse: the key injector's destructor may
    // still send requests, so the display must close last.
    const std::unique_ptr<TX11Display> m_display; // outlives the parts below
    TX11WindowList m_windows;
    TX11KeyInjector m_keys;
    TQtClipboardText m_clipboard;
};

bool HasExtensions(const TX11Display &display)
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display.Handle(), &event, &error, &major, &minor)) {
        DebugOutput(QStringLiteral("[DBG] Keystroke output : the X server has no XTEST extension"));
        return false;
    }
    int opcode = 0;
    // XkbQueryExtension() reads these two as the version the program was built with and overwrites
    // them with the server's, so the XTEST values must be replaced first.
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    if (!XkbQueryExtension(display.Handle(), &opcode, &event, &error, &major, &minor)) {
        DebugOutput(QStringLiteral("[DBG] Keystroke output : the X server has no XKEYBOARD extension"));
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<TDesktopSession> OpenX11DesktopSession()
{
    const QString name = qEnvironmentVariable("DISPLAY");
    if (name.isEmpty()) {
        DebugOutput(QStringLiteral("[DBG] Keystroke output : DISPLAY is not set, no X11 display to type into"));
        return nullptr;
    }
    std::unique_ptr<TX11Display> display = TX11Display::Open();
    if (!display) {
        DebugOutput(QStringLiteral("[DBG] Keystroke output : the X11 display %1 cannot be opened").arg(name));
        return nullptr;
    }
    // On failure the local display pointer closes the connection on return.
    if (!HasExtensions(*display))
        return nullptr;
    return std::make_unique<TX11DesktopSession>(std::move(display));
}

} // namespace davro
