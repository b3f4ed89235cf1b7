#pragma once

// The main window's shortcut keys wherever the focus is in the window: an
// application-wide event filter, installed while it lives, that hands every
// key press and release reaching a widget of the window to the window's
// logic, once per key event (a key event also visits the focused widget's
// parents), and swallows a press the logic takes. Keys typed into another
// window, a dialog among them, are left alone.

#include <QObject>
#include <QPointer>
#include <Qt>

#include <functional>

class QEvent;
class QWidget;

namespace davro {

class TShortcutKeyFilter final : public QObject {
    Q_OBJECT

public:
    // True when the press is taken: no widget sees it.
    using TKeyPressed = std::function<bool(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)>;
    using TKeyReleased = std::function<void(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)>;

    // window must be a top-level widget; the filter does nothing once it is gone.
    TShortcutKeyFilter(QWidget &window, TKeyPressed keyPressed, TKeyReleased keyReleased,
                       QObject *parent = nullptr);
    ~TShortcutKeyFilter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether watched is the first widget of the window that the key event
    // is delivered to: the focused widget, or the window without one.
    bool IsFirstReceiver(const QObject *watched) const;

    QPointer<QWidget> m_window;
    const TKeyPressed m_keyPressed;
    const TKeyReleased m_keyReleased;
};

} // namespace davro
