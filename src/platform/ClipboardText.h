#pragma once

// Text put on the desktop's clipboard, from which other programs paste it.

#include <QString>

namespace davro {

class TClipboardText {
public:
    virtual ~TClipboardText() = default;

    // Makes text the clipboard's content; false when the clipboard cannot be taken.
    virtual bool SetText(const QString &text) = 0;
};

// The clipboard of the program's GUI application. On X11 the program owns
// the text afterwards and hands it out from its event loop whenever another
// program pastes.
class TQtClipboardText : public TClipboardText {
public:
    bool SetText(const QString &text) override;
};

} // namespace davro
