#pragma once

// A label that reports a click of the left mouse button released over it;
// used for pictures and captions that act like buttons.

#include <QLabel>

class QMouseEvent;

namespace davro {

class TClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit TClickableLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace davro
