#pragma once

// Helpers for tests that run on their own X server (XServerTestMain.cpp).

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>

namespace davro::test {

// The two desktops the X tests run on.
enum class TWindowManagerKind { Bare, Openbox }; // Bare: no window manager

void PrintTo(TWindowManagerKind kind, std::ostream *os);
// "NoWindowManager" or "Openbox", for test names.
std::string WindowManagerName(TWindowManagerKind kind);

// True when the tests run on their own X server; false when Xvfb is not
// installed and they run offscreen.
bool TestXServerRunning();

// Processes events until condition holds, at most timeoutMs; returns the
// condition. A guard against a test that would hang, not a timing check.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 20000);

// setxkbmap for the test display; true when it succeeded.
bool SetKeyboardLayout(const QString &layout);

// Presses and releases the key of that X key symbol (core keyboard map) for
// the window that has the focus.
bool TapKeySym(unsigned long keysym);

// An EWMH window manager runs on the test display.
bool WindowManagerRunning();

// openbox on the test display while it lives.
class TTestWindowManager {
public:
    TTestWindowManager() = default;
    ~TTestWindowManager();
    TTestWindowManager(const TTestWindowManager &) = delete;
    TTestWindowManager &operator=(const TTestWindowManager &) = delete;

    // Starts it and waits until it manages the display.
    bool Start();
    // Starts it for TWindowManagerKind::Openbox; true when nothing had to start.
    bool StartFor(TWindowManagerKind kind) { return kind == TWindowManagerKind::Bare || Start(); }

private:
    QTemporaryDir m_configHome;
    QProcess m_process;
};

} // namespace davro::test
