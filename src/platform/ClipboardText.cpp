#include "platform/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace davro {

bool TQtClipboardText::SetText(const QString &text)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QClipboard *const clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // A platform without a shared clipboard (offscreen) does not own it.
    return clipboard->ownsClipboard();
}

} // namespace davro
