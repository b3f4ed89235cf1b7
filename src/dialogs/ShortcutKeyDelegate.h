#pragma once

// The editor of the shortcut page's key cells: a key editor (THotKeyEdit)
// laid over the cell with the cell's key, handing the captured key word to
// the grid when the cell is left. While it is open every key goes to the
// editor, Enter and Esc included; only Tab and Shift+Tab leave the cell.
// The cells are painted as on every other grid.

#include "dialogs/SettingsGridDelegate.h"

namespace davro {

class TShortcutKeyDelegate : public TSettingsGridDelegate {
    Q_OBJECT

public:
    explicit TShortcutKeyDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

} // namespace davro
