#pragma once

// The shortcut page's key editor: it shows one key combination and, while
// it has the focus, takes the next key pressed with its modifiers as the
// new combination. A key without modifiers is taken as it is (the page's
// default keys F8..F11 are such keys). While modifiers are held the editor
// shows them ("Ctrl + Shift + "); releasing them without a key keeps the
// old combination. Held keys repeating, modifier keys alone, keys that have
// no virtual key and presses with the Meta modifier change nothing.
//
// Every key press reaches the editor while it has the focus, Enter and Esc
// included, so that neither the dialog's buttons nor window shortcuts act
// on them. Tab and Shift+Tab are the exception: they move the focus as in
// any other control. Tab with Ctrl or Alt is captured.

#include <QWidget>

class QKeyEvent;
class QLineEdit;

namespace davro {

class THotKeyEdit : public QWidget {
    Q_OBJECT

public:
    explicit THotKeyEdit(QWidget *parent = nullptr);

    // The combination as a stored key word (0: none).
    int HotKey() const;
    // Shows a combination; it does not emit HotKeyChanged.
    void SetHotKey(int word);

    // Tab or Shift+Tab without Ctrl or Alt: a key that moves the focus
    // instead of being captured.
    static bool IsFocusStep(const QKeyEvent &event);

    // Whether modifiers are held down and the key is still awaited.
    bool IsCapturing() const;
    // What the editor shows.
    QString Text() const;

signals:
    // A captured key press gave a combination other than the one shown.
    void HotKeyChanged(int word);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ShowText();

    int m_hotKey = 0;
    int m_heldModifiers = 0; // word bits of the modifiers held during a capture
    QLineEdit *m_display;    // child: the text shown in an edit's frame
};

} // namespace davro
