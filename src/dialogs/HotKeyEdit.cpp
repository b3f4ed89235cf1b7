#include "dialogs/HotKeyEdit.h"

#include "window/VirtualKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace davro {
namespace {

// The word bit of a modifier key itself (0 for other keys and for Meta).
int modifierBitOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift: return TVirtualKeys::kShift;
    case Qt::Key_Control: return TVirtualKeys::kCtrl;
    case Qt::Key_Alt: return TVirtualKeys::kAlt;
    default: return 0;
    }
}

} // namespace

THotKeyEdit::THotKeyEdit(QWidget *parent) : QWidget(parent), m_display(new QLineEdit(this))
{
    m_display->setReadOnly(true);
    m_display->setContextMenuPolicy(Qt::NoContextMenu);
    m_display->setFocusProxy(this);
    m_display->setAttribute(Qt::WA_MacShowFocusRect, false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_display);

    setFocusPolicy(Qt::StrongFocus);
    // Keys go to the editor as they are, not through an input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setSizePolicy(m_display->sizePolicy());
}

bool THotKeyEdit::IsFocusStep(const QKeyEvent &event)
{
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    return tab && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

int THotKeyEdit::HotKey() const
{
    return m_hotKey;
}

void THotKeyEdit::SetHotKey(int word)
{
    m_hotKey = word;
    m_heldModifiers = 0;
    ShowText();
}

bool THotKeyEdit::IsCapturing() const
{
    return m_heldModifiers != 0;
}

QString THotKeyEdit::Text() const
{
    return m_display->text();
}

bool THotKeyEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Claim the key before any shortcut of the window sees it.
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsFocusStep(*key))
            break;
        key->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsFocusStep(*key))
            break; // the base class moves the focus
        keyPressEvent(key);
        return true;
    }
    default: break;
    }
    return QWidget::event(event);
}

void THotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    if (IsFocusStep(*event)) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (TVirtualKeys::IsModifierKey(event->key())) {
        // Whether a modifier key's own event carries its modifier depends on
        // the window system: the pressed key counts as held.
        m_heldModifiers = TVirtualKeys::ModifierBits(event->modifiers()) | modifierBitOf(event->key());
        ShowText();
        return;
    }
    const int word = TVirtualKeys::WordOf(event->key(), event->modifiers());
    if (word == 0)
        return;
    m_heldModifiers = 0;
    const bool changed = word != m_hotKey;
    m_hotKey = word;
    ShowText();
    if (changed)
        emit HotKeyChanged(word);
}

void THotKeyEdit::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    // Once a key is taken, letting go of its modifiers shows nothing new.
    if (event->isAutoRepeat() || !IsCapturing() || !TVirtualKeys::IsModifierKey(event->key()))
        return;
    // The released key counts as no longer held (see keyPressEvent).
    m_heldModifiers &= TVirtualKeys::ModifierBits(event->modifiers()) & ~modifierBitOf(event->key());
    ShowText();
}

void THotKeyEdit::focusInEvent(QFocusEvent *event)
{
    m_display->update(); // its frame shows the focus it gets through this editor
    QWidget::focusInEvent(event);
}

void THotKeyEdit::focusOutEvent(QFocusEvent *event)
{
    // A capture left unfinished keeps the old combination.
    m_heldModifiers = 0;
    ShowText();
    m_display->update();
    QWidget::focusOutEvent(event);
}

void THotKeyEdit::ShowText()
{
    m_display->setText(HotKeyToText(m_heldModifiers != 0 ? m_heldModifiers : m_hotKey));
}

} // namespace davro
