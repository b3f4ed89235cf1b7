#pragma once

// A layout that places its items left to right in their order and starts a
// new row when the next item no longer fits the width; every item keeps its
// size hint. The height therefore depends on the width.

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

class QLayoutItem;
class QWidget;

namespace davro {

class TButtonFlowLayout : public QLayout {
public:
    explicit TButtonFlowLayout(QWidget *parent = nullptr);
    ~TButtonFlowLayout() override;

    TButtonFlowLayout(const TButtonFlowLayout &) = delete;
    TButtonFlowLayout &operator=(const TButtonFlowLayout &) = delete;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items within rect (only measures when place is false) and
    // returns the height used, margins included.
    int Flow(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items; // owned
};

} // namespace davro
