#include "dialogs/ShortcutKeyDelegate.h"

#include "dialogs/HotKeyEdit.h"
#include "dialogs/SettingsGridModel.h"
#include "platform/DebugOutput.h"

#include <QKeyEvent>

namespace davro {

TShortcutKeyDelegate::TShortcutKeyDelegate(QObject *parent) : TSettingsGridDelegate(parent) {}

QWidget *TShortcutKeyDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &index) const
{
    DebugOutput(QStringLiteral("[DBG] RealignHotKey col:%1 row:%2")
                    .arg(QString::number(TSettingsGridModel::GridColOf(index)),
                         QString::number(TSettingsGridModel::GridRowOf(index))));
    return new THotKeyEdit(parent);
}

void TShortcutKeyDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *keys = qobject_cast<THotKeyEdit *>(editor))
        keys->SetHotKey(index.data(Qt::EditRole).toInt());
}

void TShortcutKeyDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    if (auto *keys = qobject_cast<THotKeyEdit *>(editor))
        model->setData(index, keys->HotKey(), Qt::EditRole);
}

bool TShortcutKeyDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Keys are the editor's to capture; the item view's handling of Enter
    // and Esc (commit, revert) would take them away. Tab and Shift+Tab keep
    // the common handling: the key is stored and the next cell edited.
    if (qobject_cast<THotKeyEdit *>(object)
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        if (!THotKeyEdit::IsFocusStep(*static_cast<const QKeyEvent *>(event)))
            return false;
    }
    return TSettingsGridDelegate::eventFilter(object, event);
}

} // namespace davro
