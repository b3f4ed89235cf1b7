#pragma once

// The editor of the instrument page's COM port cells: a chooser laid over
// the cell with the port names usable for the row's device, asked for once
// each time the chooser opens. The item whose name the cell shows is
// selected; a choice hands the chosen name to the grid and closes the
// chooser. Cells are painted as on every other grid.

#include "dialogs/SettingsGridDelegate.h"

#include <QStringList>

#include <functional>

namespace davro {

class TDevicePortDelegate : public TSettingsGridDelegate {
    Q_OBJECT

public:
    // The port names for the device of a grid cell.
    using TPortNames = std::function<QStringList(const QModelIndex &)>;

    explicit TDevicePortDelegate(TPortNames portNames, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const TPortNames m_portNames;
};

} // namespace davro
