/*
 * Shows the grid with a name header of fixed width and adapts the table view's mouse, wheel and
 * Enter handling to it. Left presses on cells are handed to LeftPressed after Qt has processed
 * them. The open editor is found through the current index, so it has to be committed or closed
 * before that index moves.
 */
#include "dialogs/SettingsGridView.h"

#include "dialogs/SettingsGridModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace davro {

TSettingsNameHeader::TSettingsNameHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultSectionSize(TSettingsGridView::kRowHeight);
    // Keeps the style's own minimum from forcing rows taller than kRowHeight.
    setMinimumSectionSize(1);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
    // A header created by hand is not clickable by default, and without this sectionPressed would
    // not be emitted.
    setSectionsClickable(true);
}

QSize TSettingsNameHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // Only the height comes from Qt; the width does not follow the names.
    size.setWidth(kWidth);
    return size;
}

void TSettingsNameHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!model()
        || !model()->headerData(logicalIndex, Qt::Vertical, TSettingsGridModel::HighlightRole).toBool()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    constexpr int kTextIndent = 4;
    // The painter is also used for the sections that follow, so the pen is restored afterwards.
    painter->save();
    painter->fillRect(rect, palette().highlight());
    painter->setPen(palette().color(QPalette::HighlightedText));
    const QString text = model()->headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole).toString();
    painter->drawText(rect.adjusted(kTextIndent, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

TSettingsGridView::TSettingsGridView(QWidget *parent) : QTableView(parent)
{
    setVerticalHeader(new TSettingsNameHeader(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // CurrentChanged opens an editor as soon as an editable cell becomes current, also when the
    // wheel or the arrow keys move there.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // Scrolling per item makes the scroll bar count rows, which the single steps in wheelEvent
    // rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
}

bool TSettingsGridView::IsEditing() const
{
    return state() == QAbstractItemView::EditingState && indexWidget(currentIndex()) != nullptr;
}

void TSettingsGridView::SetColumnWidthFittingHeading(int column, int width)
{
    QHeaderView *header = horizontalHeader();
    // The style's font has to be applied before the heading is measured. A width of 30 with a
    // heading that needs 52 gives 52.
    header->ensurePolished();
    setColumnWidth(column, std::max(width, header->sectionSizeHint(column)));
}

void TSettingsGridView::CommitOpenEditor()
{
    if (QWidget *editor = indexWidget(currentIndex())) {
        // The text is handed to the model first, because closing discards it. The editor closes
        // even if the model refuses the value, and NoHint keeps Qt from opening another one.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TSettingsGridView::CloseOpenEditor()
{
    if (QWidget *editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TSettingsGridView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key stops it from reaching the dialog, where it would press the default
        // button.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TSettingsGridView::mousePressEvent(QMouseEvent *event)
{
    // Qt goes first, so the pressed cell is already current when LeftPressed runs.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !LeftPressed)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        LeftPressed(index);
}

// Qt delivers the second press of a double click as this event instead of a press, so it is
// forwarded too; two quick clicks on a check cell flip it twice.
void TSettingsGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !LeftPressed)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        LeftPressed(index);
}

void TSettingsGridView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0 || !model()) {
        QTableView::wheelEvent(event);
        return;
    }
    // Commits while the current index still points to the edited cell, so scrolling does not lose
    // typed text.
    CommitOpenEditor();
    const bool up = delta > 0;
    QScrollBar *bar = verticalScrollBar();
    // Each event moves one row whatever its size: deltas of 120 and 240 both give one step. The
    // bar limits the value at its ends.
    bar->setValue(up ? bar->value() - 1 : bar->value() + 1);
    const QModelIndex current = currentIndex();
    const int rows = model()->rowCount();
    // The current cell moves along in its column and stops at the first and last row: with 5 rows,
    // row 4 stays put when scrolling down. LeftPressed is not called, so this step does not report
    // a press.
    if (current.isValid()) {
        if (up && current.row() > 0)
            setCurrentIndex(current.siblingAtRow(current.row() - 1));
        else if (!up && current.row() < rows - 1)
            setCurrentIndex(current.siblingAtRow(current.row() + 1));
    }
    event->accept();
}

} // namespace davro
