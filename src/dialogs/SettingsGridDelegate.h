#pragma once

// Paints the cells of a settings grid and gives them their editors: a line
// editor for typed columns, a chooser over the cell for code columns, and
// for check columns a check box drawn at a fixed place in the cell (20
// pixels in from the left, 5 from the top, the cell's height less 15
// square). Grey and white cells take their colour from the model's cell
// style; colour cells are filled with the model's colour. Custom columns
// get their editor from the page's own delegate.

#include <QRect>
#include <QStyledItemDelegate>

#include <functional>

class QComboBox;

namespace davro {

class TSettingsGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TSettingsGridDelegate(QObject *parent = nullptr);

    // The square of a check cell's box.
    static QRect CheckBoxRect(const QRect &cell);

    // Called when the user changes the text of an open editor.
    std::function<void(const QModelIndex &)> Typed;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    // A chooser laid over a cell, in the choosers' colour: a choice is
    // committed at once and, when closeAfterChoice, closes the chooser.
    QComboBox *NewChooser(QWidget *parent, bool closeAfterChoice) const;
};

} // namespace davro
