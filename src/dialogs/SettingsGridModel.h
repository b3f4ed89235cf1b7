#pragma once

// The table of one settings grid page over the dialog's working copy: one
// row per device in list order, one column per entry of the page's column
// table. The grid's header row is the view's horizontal header and its name
// column ("id name") the vertical header, so model row r is grid row r + 1
// and model column c is grid column c + 1. With no device the table has one
// empty row that cannot be edited.
//
// Edits go through the column table: a typed text is committed by the
// column's rule (stored, or refused and the stored value shown again), a
// chooser stores a code, a check cell flips its flag. Codes stay codes; the
// texts a chooser shows are never read back.

#include "dialogs/SettingsGridColumn.h"
#include "dialogs/SettingsValueLists.h"
#include "model/AppSettings.h"
#include "model/FloatSetting.h"

#include <QAbstractTableModel>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace davro {

class TSettingsGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        CellStyleRole = Qt::UserRole + 1, // TGridCellStyle of a data cell
        HighlightRole,                    // vertical header: the remembered row
        CellFillRole,                     // a colour cell's stored colour (0x00BBGGRR)
    };

    TSettingsGridModel(std::shared_ptr<TAppSettings> settings, std::vector<TGridColumn> columns,
                       const TSettingsValueLists &lists, TNumberFormat format, QString noDeviceTrace,
                       QObject *parent = nullptr);

    // Rebuilds every row from the working copy; texts kept as typed are
    // dropped. With no device the page's trace line is written.
    void Refill();
    // Takes a new column table (the page built again, e.g. in another
    // language) and refills.
    void SetColumns(std::vector<TGridColumn> columns);

    bool HasDevices() const { return !m_devices.empty(); }
    int DeviceCount() const { return static_cast<int>(m_devices.size()); }
    // The device of a grid row (from 1); nullptr for any other row.
    TDeviceInfoPtr DeviceAt(int gridRow) const;
    // The name column's text of a grid row: id, blank, name; empty without
    // a device.
    QString NameText(int gridRow) const;

    // Grid columns including the name column.
    int GridColumnCount() const { return static_cast<int>(m_columns.size()) + 1; }
    // The column-table entry of a grid column from 1.
    const TGridColumn &Column(int gridCol) const;
    static int GridRowOf(const QModelIndex &index) { return index.row() + 1; }
    static int GridColOf(const QModelIndex &index) { return index.column() + 1; }
    QModelIndex IndexOf(int gridRow, int gridCol) const;

    // The choices a chooser cell offers, in list order.
    std::vector<TValueList::TEntry> Choices(const QModelIndex &index) const;

    // A click on a data cell: a check cell flips its flag and stores it, a
    // dialog cell runs its dialog. True when the device changed.
    bool Click(const QModelIndex &index);

    // The row whose name cell is highlighted; -1 for none.
    void SetHighlightedRow(int gridRow);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Edit role: a text for text columns, a code for choosers, the editor's
    // value for custom columns. True when something was stored.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    TGridContext ContextOf(const QModelIndex &index) const;
    const TGridColumn *ColumnOf(const QModelIndex &index) const;
    TDeviceInfoPtr DeviceOf(const QModelIndex &index) const;
    QString ShownText(const TGridColumn &column, const TDeviceInfo &device,
                      const TGridContext &context) const;
    bool IsEditable(const TGridColumn &column, const TDeviceInfo &device, const TGridContext &context) const;
    TGridCellStyle StyleOf(const TGridColumn &column, const TDeviceInfo &device,
                           const TGridContext &context) const;
    bool StoreText(const QModelIndex &index, const QString &text);
    bool StoreKey(const QModelIndex &index, const QVariant &value);
    bool StoreValue(const QModelIndex &index, const QVariant &value);
    void Finish(const QModelIndex &index, TGridCommitResult result, const QString &typed);
    void AllCellsChanged();

    const std::shared_ptr<TAppSettings> m_settings;
    std::vector<TGridColumn> m_columns;
    const TSettingsValueLists &m_lists;
    const TNumberFormat m_format;
    const QString m_noDeviceTrace;
    std::vector<TDeviceInfoPtr> m_devices;          // as of the last fill
    std::map<std::pair<int, int>, QString> m_typed; // (row, column) -> text kept as typed
    int m_highlightedRow = -1;
};

} // namespace davro
