/*
 * Turns a left-button press and release into one clicked signal and leaves the other buttons to
 * QLabel.
 */
#include "display/ClickableLabel.h"

#include <QMouseEvent>

namespace davro {

TClickableLabel::TClickableLabel(QWidget *parent) : QLabel(parent) {}

void TClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this label receive the matching release.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void TClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Dragging off the label before releasing cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace davro
