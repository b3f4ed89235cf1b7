/*
 * Offers the port names given for a cell in a chooser, selects the one the cell shows and writes a
 * choice back to the model.
 */
#include "dialogs/DevicePortDelegate.h"

#include <QComboBox>

#include <utility>

namespace davro {

TDevicePortDelegate::TDevicePortDelegate(TPortNames portNames, QObject *parent)
    : TSettingsGridDelegate(parent), m_portNames(std::move(portNames))
{}

QWidget *TDevicePortDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    QComboBox *combo = NewChooser(parent, true);
    if (m_portNames)
        combo->addItems(m_portNames(index));
    return combo;
}

void TDevicePortDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // findText gives -1 when the shown port is not in the list, which leaves the chooser with
    // nothing selected.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString()));
}

void TDevicePortDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    // With nothing selected no value is written, so the cell keeps its port.
    if (combo && combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}

} // namespace davro
