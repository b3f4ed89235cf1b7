// A window for the keystroke tests to type into, run as a program of its own
// so that pastes fetch the clipboard from the test process as any other
// program would. Usage: keystroke_target_window <title>
//
// It writes one line to standard output per key it receives:
// - "paste:<text>" for Ctrl+V, with the clipboard text it pasted;
// - "<Name>" for keys without text, with held modifiers ("<Enter>", "<Alt+Tab>");
// - the text of other keys ("'"), or "<Ctrl+text>" with Ctrl or Alt held.
// Modifier keys alone are not written.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

#include <cstdio>

namespace {

QString ModifierPrefix(Qt::KeyboardModifiers modifiers, bool withShift)
{
    QString prefix;
    if (modifiers & Qt::ControlModifier)
        prefix += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        prefix += QStringLiteral("Alt+");
    if (withShift && (modifiers & Qt::ShiftModifier))
        prefix += QStringLiteral("Shift+");
    return prefix;
}

QString KeyName(int key)
{
    switch (key) {
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Backtab: return QStringLiteral("Backtab");
    case Qt::Key_Return: return QStringLiteral("Enter");
    case Qt::Key_Enter: return QStringLiteral("KeypadEnter");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_Right: return QStringLiteral("Right");
    case Qt::Key_F2: return QStringLiteral("F2");
    case Qt::Key_F12: return QStringLiteral("F12");
    default: return QStringLiteral("key:0x%1").arg(key, 0, 16);
    }
}

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QString Token(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (event.key() == Qt::Key_V && modifiers == Qt::ControlModifier)
        return QStringLiteral("paste:") + QGuiApplication::clipboard()->text();
    const QString text = event.text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return text;
    const QString name = printable ? text : KeyName(event.key());
    return QLatin1Char('<') + ModifierPrefix(modifiers, !printable) + name + QLatin1Char('>');
}

class TTargetWindow : public QWidget {
public:
    TTargetWindow() { setFocusPolicy(Qt::StrongFocus); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // every key comes as a key press, Tab too
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            if (!IsModifierKey(key.key())) {
                std::printf("%s\n", Token(key).toUtf8().constData());
                std::fflush(stdout);
            }
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: keystroke_target_window <title>\n");
        return 2;
    }
    TTargetWindow window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.resize(320, 120);
    window.show();
    return app.exec();
}
