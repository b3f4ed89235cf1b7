/*
 * Arranges items in rows that wrap at the available width. Flow does the work for two callers:
 * heightForWidth only measures with it, and setGeometry also places the items, so the announced
 * height and the real arrangement follow the same rules. Empty items, such as hidden widgets, take
 * neither room nor gap.
 */
#include "display/ButtonFlowLayout.h"

#include <QLayoutItem>
#include <QMargins>
#include <QWidget>

#include <algorithm>

namespace davro {

TButtonFlowLayout::TButtonFlowLayout(QWidget *parent) : QLayout(parent) {}

TButtonFlowLayout::~TButtonFlowLayout()
{
    // takeAt(0) returns null once the list is empty, which ends the loop. Only the layout items
    // are deleted here, not the widgets they hold.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TButtonFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int TButtonFlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem *TButtonFlowLayout::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index out of range must be
    // answered and not asserted.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *TButtonFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations TButtonFlowLayout::expandingDirections() const
{
    return {};
}

bool TButtonFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TButtonFlowLayout::heightForWidth(int width) const
{
    return Flow(QRect(0, 0, width, 0), false);
}

QSize TButtonFlowLayout::minimumSize() const
{
    // As narrow as the widest item: one item a row.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TButtonFlowLayout::sizeHint() const
{
    // Everything in one row.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The gap goes before each item but the first: widths 40 and 30 with spacing 5 give 75.
        width += (width > 0 ? spacing() : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TButtonFlowLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() returns, so it has to be called as well.
    QLayout::setGeometry(rect);
    Flow(rect, true);
}

int TButtonFlowLayout::Flow(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // spacing() can be -1 when no value is available; without the limit the items would overlap by
    // a pixel.
    const int gap = std::max(spacing(), 0);
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // QRect::right() is the last pixel inside, hence the + 1. In an area 100 wide from x = 0
        // with gap 5, items 47 wide start at 0 and 52; the second ends at 99 and fits, and the
        // third would start at 104 and wraps.
        const QSize hint = item->sizeHint();
        // A row always takes at least one item, however narrow the area.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // y already contains the top margin, so only the bottom one is added. Margins of 4 and two
    // rows of 20 with gap 5 give 29 + 20 + 4 = 53; without items just the margins remain.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

} // namespace davro
