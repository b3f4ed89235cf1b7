/*
 * Talks to the X server for tests that need a real desktop. The X helpers each open a short
 * connection of their own to the server named by DISPLAY, apart from Qt's, and report false when
 * there is none. Starting and ending openbox both poll WindowManagerRunning() through WaitUntil(),
 * which keeps Qt's events flowing meanwhile and so needs an application object.
 */
#include "XTestDesktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <memory>

// Xlib's macros clash with Qt's headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace davro::test {

namespace {

struct TDisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using TDisplayPtr = std::unique_ptr<Display, TDisplayCloser>;

TDisplayPtr OpenTestDisplay()
{
    return TDisplayPtr(XOpenDisplay(nullptr));
}

Window CheckWindow(Display *display, Window window)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    Window result = None;
    // Xlib returns format 32 items as unsigned long, 8 bytes each on 64-bit Linux, hence the cast
    // below. A missing property leaves type at None and the result None.
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &remaining, &data)
            == Success
        && type == XA_WINDOW && format == 32 && count == 1)
        result = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return result;
}

// Xlib's default handler ends the process on an error such as BadWindow.
int IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

void PrintTo(TWindowManagerKind kind, std::ostream *os)
{
    *os << WindowManagerName(kind);
}

std::string WindowManagerName(TWindowManagerKind kind)
{
    return kind == TWindowManagerKind::Bare ? "NoWindowManager" : "Openbox";
}

bool TestXServerRunning()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so even a timeout of 0 tests it once.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

bool SetKeyboardLayout(const QString &layout)
{
    QProcess process;
    process.start(QStringLiteral("setxkbmap"),
                  {QStringLiteral("-display"), qEnvironmentVariable("DISPLAY"), layout});
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

bool TapKeySym(unsigned long keysym)
{
    const TDisplayPtr display = OpenTestDisplay();
    if (!display)
        return false;
    // Gives 0 when the current layout has no key for the symbol. Only that key is pressed, without
    // modifiers: the symbol for "A" types "a" unless Shift or Caps Lock is on.
    const KeyCode code = XKeysymToKeycode(display.get(), keysym);
    if (code == 0)
        return false;
    XTestFakeKeyEvent(display.get(), code, True, CurrentTime);
    XTestFakeKeyEvent(display.get(), code, False, CurrentTime);
    // The server has handled both events before the connection closes; the application still has
    // to run its event loop to receive them.
    XSync(display.get(), False);
    return true;
}

bool WindowManagerRunning()
{
    const TDisplayPtr display = OpenTestDisplay();
    if (!display)
        return false;
    const XErrorHandler previous = XSetErrorHandler(&IgnoreErrors);
    const Window check = CheckWindow(display.get(), DefaultRootWindow(display.get()));
    // A window manager that died can leave its property on the root window. The named window must
    // therefore still exist and name itself: if the root names window 5 and 5 is gone, the second
    // lookup gives None and the answer is false.
    const bool running = check != None && CheckWindow(display.get(), check) == check;
    // Collects outstanding errors while IgnoreErrors is still installed.
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return running;
}

TTestWindowManager::~TTestWindowManager()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
        // The next test must not take the leaving window manager for its own.
        WaitUntil([] { return !WindowManagerRunning(); }, 10000);
    }
}

bool TTestWindowManager::Start()
{
    // A configuration folder of its own: the installed defaults apply.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome.path());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // openbox announces itself before it handles windows: windows mapped
    // meanwhile are never managed. The startup command runs once it does.
    const QString ready = m_configHome.filePath(QStringLiteral("ready"));
    m_process.start(QStringLiteral("openbox"),
                    {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    if (!m_process.waitForStarted(10000))
        return false;
    return WaitUntil([&] { return QFileInfo::exists(ready) && WindowManagerRunning(); });
}

} // namespace davro::test
