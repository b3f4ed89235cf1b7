#pragma once

// What the dialog scenes share: a message box that never shows, dialogs
// built together with the objects they refer to, and showing a dialog
// without running it modally.

#include "model/MsgBox.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <utility>

namespace davro::gallery {

// Answers every question with its default button and shows nothing: a scene
// must never wait for a click.
class SilentMsgBox final : public TMsgBox {
public:
    int Show(const QString &Text, const QString &Caption, TMsgDlgType DlgType, TMsgDlgButtons DlgButtons,
             TMsgDlgBtn DlgButtonDef) override;
};

// Holds the parts a dialog refers to but does not own; a base of
// WithParts, so that the parts are made before the dialog and outlive it.
template <typename Parts>
struct PartsHolder {
    Parts parts;
};

// A dialog together with its parts (a message box, a desktop, an update
// form), as the program keeps them: bind hands the dialog's constructor
// what it needs of the parts.
template <typename Parts, typename Dialog>
class WithParts : private PartsHolder<Parts>, public Dialog {
public:
    template <typename Bind>
    explicit WithParts(Bind bind) : PartsHolder<Parts>{}, Dialog(bind(PartsHolder<Parts>::parts))
    {}

    Parts &parts() { return PartsHolder<Parts>::parts; }
};

// Shows a dialog off screen at size, or at the size it gives itself when
// size is empty (a dialog laid out to a fixed size), without running it
// modally; no control keeps the focus.
void showDialog(QWidget &dialog, const QSize &size);

// The name of the style the gallery renders in now.
QString renderedStyleName();

} // namespace davro::gallery
