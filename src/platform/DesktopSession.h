#pragma once

// What typing into other programs needs of the desktop: its windows, key
// strokes and the clipboard.

#include "platform/ClipboardText.h"
#include "platform/KeyInjector.h"
#include "platform/WindowList.h"

#include <memory>

namespace davro {

class TDesktopSession {
public:
    virtual ~TDesktopSession() = default;

    virtual TDesktopWindows &Windows() = 0;
    virtual TKeyInjector &Keys() = 0;
    virtual TClipboardText &Clipboard() = 0;
};

// The session of the X display named by DISPLAY (an X server or XWayland),
// which needs the XTEST and XKEYBOARD extensions. nullptr, with a trace line,
// when there is none: a Wayland desktop without XWayland offers no way to
// type into another program.
std::unique_ptr<TDesktopSession> OpenX11DesktopSession();

} // namespace davro
