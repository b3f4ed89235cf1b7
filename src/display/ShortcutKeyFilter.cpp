/*
 * Watches the application object, so each key event is seen here before its target gets it. An
 * event has to pass two gates, its type and IsFirstReceiver, before a callback runs. The press
 * callback's answer decides whether the event travels on; a release travels on whatever its
 * callback does.
 */
#include "display/ShortcutKeyFilter.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace davro {

TShortcutKeyFilter::TShortcutKeyFilter(QWidget &window, TKeyPressed keyPressed, TKeyReleased keyReleased,
                                       QObject *parent)
    : QObject(parent), m_window(&window), m_keyPressed(std::move(keyPressed)),
      m_keyReleased(std::move(keyReleased))
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

TShortcutKeyFilter::~TShortcutKeyFilter()
{
    // A filter that outlives the application object finds no instance here and has nothing to
    // remove.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool TShortcutKeyFilter::IsFirstReceiver(const QObject *watched) const
{
    if (!m_window || !watched || !watched->isWidgetType())
        return false;
    const QWidget *focus = QApplication::focusWidget();
    // An ignored key event climbs to the parent widgets; they differ from first, so the callbacks
    // do not run again. A dialog fails the window() test, being a window of its own.
    const QWidget *first = focus ? focus : QApplication::activeWindow();
    return first && watched == first && first->window() == m_window;
}

bool TShortcutKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !IsFirstReceiver(watched))
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (type == QEvent::KeyRelease) {
        if (m_keyReleased)
            m_keyReleased(key->key(), key->modifiers(), key->isAutoRepeat());
        return QObject::eventFilter(watched, event);
    }
    if (m_keyPressed && m_keyPressed(key->key(), key->modifiers(), key->isAutoRepeat()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace davro
