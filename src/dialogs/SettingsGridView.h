#pragma once

// The table view of a settings grid: the page's column headings above, the
// fixed name column ("id name") at the left, which stays in place when the
// grid scrolls sideways and shows the remembered row highlighted. Rows are
// 30 pixels high and columns 200 wide unless the page sets them; both can
// be resized with the mouse. The wheel moves the current row by one and
// scrolls by one row.

#include <QHeaderView>
#include <QTableView>

#include <functional>

namespace davro {

// The name column.
class TSettingsNameHeader : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int kWidth = 200;

    explicit TSettingsNameHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

class TSettingsGridView : public QTableView {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 30;
    static constexpr int kColumnWidth = 200;

    explicit TSettingsGridView(QWidget *parent = nullptr);

    // An editor open on the current cell is committed and closed.
    void CommitOpenEditor();
    // An editor open on the current cell is closed without a commit.
    void CloseOpenEditor();
    bool IsEditing() const;

    // Sets a column's width, widened where the header needs more for the
    // column's heading: the header may paint with another font than its
    // own (a style sheet can make it bold), so its own size hint counts.
    void SetColumnWidthFittingHeading(int column, int width);

    // A left button press on a data cell, after the view has made it current.
    std::function<void(const QModelIndex &)> LeftPressed;

protected:
    // Enter stays in the grid: it commits an open editor (the editor's own
    // handling does) and never reaches the dialog's default button.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The second press of a double click counts as a press of its own.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace davro
