/*
 * Presents one page's devices to a Qt view as a table whose behaviour comes from the column
 * table's optional callbacks. Reads resolve an index to its column and device, then ask that
 * column for text, code, check state or style. Edits enter through setData, go to StoreText,
 * StoreKey or StoreValue by column kind, and on to Finish, which updates the typed texts and
 * repaints the table. The device list is a snapshot taken at construction and on each refill, so
 * Refill has to run after devices are added to or removed from the settings.
 */
#include "dialogs/SettingsGridModel.h"

#include "platform/DebugOutput.h"

#include <algorithm>

namespace davro {

TSettingsGridModel::TSettingsGridModel(std::shared_ptr<TAppSettings> settings,
                                       std::vector<TGridColumn> columns, const TSettingsValueLists &lists,
                                       TNumberFormat format, QString noDeviceTrace, QObject *parent)
    : QAbstractTableModel(parent), m_settings(std::move(settings)), m_columns(std::move(columns)),
      m_lists(lists), m_format(format), m_noDeviceTrace(std::move(noDeviceTrace))
{
    m_devices = m_settings->Devices();
}

void TSettingsGridModel::Refill()
{
    beginResetModel();
    m_devices = m_settings->Devices();
    // Typed texts are keyed by row and column, not by device; kept across a refill they could
    // appear beside another device.
    m_typed.clear();
    // The highlight counts rows from 1, so a value equal to the device count is still the last
    // row: with 3 devices, 3 stays and 4 becomes -1. Only the position is checked here; whether
    // the row still shows the same device is for the page to compare.
    if (m_highlightedRow > DeviceCount())
        m_highlightedRow = -1;
    endResetModel();
    if (m_devices.empty() && !m_noDeviceTrace.isEmpty())
        DebugOutput(m_noDeviceTrace);
}

// Pointers and references into the old column table, such as those from Column or ColumnOf, are
// invalid after this call. The highlighted row is left as it was, so the caller sets it again.
void TSettingsGridModel::SetColumns(std::vector<TGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_devices = m_settings->Devices();
    m_typed.clear();
    endResetModel();
}

TDeviceInfoPtr TSettingsGridModel::DeviceAt(int gridRow) const
{
    // With no devices the count is 0, so even row 1, the empty row the view shows, gives nullptr.
    // The editing and click paths rely on this to leave that row alone.
    if (gridRow < 1 || gridRow > DeviceCount())
        return nullptr;
    return m_devices[static_cast<std::size_t>(gridRow - 1)];
}

QString TSettingsGridModel::NameText(int gridRow) const
{
    const TDeviceInfoPtr device = DeviceAt(gridRow);
    if (!device)
        return QString();
    // The two-argument arg() fills both places in one pass, so a device name that itself contains
    // "%1" is kept literally. Id 7 and name "Pump" give "7 Pump".
    return QStringLiteral("%1 %2").arg(QString::number(device->DeviceId), device->Name);
}

const TGridColumn &TSettingsGridModel::Column(int gridCol) const
{
    // Column 0, the name column, has no entry: the subtraction wraps to a huge index and at()
    // throws std::out_of_range, as it does for a column past the end.
    return m_columns.at(static_cast<std::size_t>(gridCol - 1));
}

QModelIndex TSettingsGridModel::IndexOf(int gridRow, int gridCol) const
{
    // Row 0 or column 0 becomes -1 here, for which Qt returns an invalid index.
    return index(gridRow - 1, gridCol - 1);
}

TGridContext TSettingsGridModel::ContextOf(const QModelIndex &index) const
{
    // Column rules receive grid coordinates counted from 1, not the model's own: model cell (0, 2)
    // is passed as row 1, column 3.
    return TGridContext{*m_settings, m_lists, m_format, GridRowOf(index), GridColOf(index)};
}

const TGridColumn *TSettingsGridModel::ColumnOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() < 0 || index.column() >= static_cast<int>(m_columns.size()))
        return nullptr;
    return &m_columns[static_cast<std::size_t>(index.column())];
}

TDeviceInfoPtr TSettingsGridModel::DeviceOf(const QModelIndex &index) const
{
    return index.isValid() ? DeviceAt(GridRowOf(index)) : nullptr;
}

std::vector<TValueList::TEntry> TSettingsGridModel::Choices(const QModelIndex &index) const
{
    const TGridColumn *column = ColumnOf(index);
    const TDeviceInfoPtr device = DeviceOf(index);
    if (!column || !device || column->Kind != TGridColumnKind::Chooser)
        return {};
    // A column's own Choices rule wins over its shared list, because it can depend on the device
    // and the other settings.
    if (column->Choices)
        return column->Choices(*device, ContextOf(index));
    // List is a pointer to member that picks one of the value lists inside m_lists.
    if (column->List)
        return (m_lists.*(column->List)).Entries();
    return {};
}

QString TSettingsGridModel::ShownText(const TGridColumn &column, const TDeviceInfo &device,
                                      const TGridContext &context) const
{
    // A check cell has no text; its state is delivered through Qt::CheckStateRole.
    if (column.Kind == TGridColumnKind::Check)
        return QString();
    if (column.Show)
        return column.Show(device, context);
    // Without a Show rule, a chooser translates the device's code into the list's display text.
    // This needs both List and Key; with either one absent the cell is blank.
    if (column.Kind == TGridColumnKind::Chooser && column.List && column.Key)
        return ConvertIntToStringForDisplay(m_lists.*(column.List), column.Key(device));
    return QString();
}

bool TSettingsGridModel::IsEditable(const TGridColumn &column, const TDeviceInfo &device,
                                    const TGridContext &context) const
{
    switch (column.Kind) {
    case TGridColumnKind::Text:
    case TGridColumnKind::Chooser:
    // A column without an Editable rule can be edited on each device row. Check and dialog cells
    // are never editable in Qt's sense, since they react to Click and need no editor.
    case TGridColumnKind::Custom: return !column.Editable || column.Editable(device, context);
    case TGridColumnKind::Check:
    case TGridColumnKind::Dialog:
    case TGridColumnKind::Display: break;
    }
    return false;
}

TGridCellStyle TSettingsGridModel::StyleOf(const TGridColumn &column, const TDeviceInfo &device,
                                           const TGridContext &context) const
{
    return column.Style ? column.Style(device, context) : TGridCellStyle::Normal;
}

bool TSettingsGridModel::Click(const QModelIndex &index)
{
    const TGridColumn *column = ColumnOf(index);
    const TDeviceInfoPtr device = DeviceOf(index);
    if (!column || !device)
        return false;
    bool changed = false;
    // flags() never reports ItemIsUserCheckable, so the view does not toggle the box by itself;
    // this is where the flag flips.
    if (column->Kind == TGridColumnKind::Check && column->Checked && column->SetChecked) {
        column->SetChecked(*device, !column->Checked(*device));
        changed = true;
    } else if (column->Kind == TGridColumnKind::Dialog && column->Click) {
        // The rule's return value decides whether the table is repainted, so a dialog that changed
        // something has to return true.
        changed = column->Click(*device, ContextOf(index));
    }
    if (changed)
        AllCellsChanged();
    return changed;
}

void TSettingsGridModel::SetHighlightedRow(int gridRow)
{
    // Any row without a device becomes -1, so callers may pass a remembered row unchecked.
    const int row = gridRow >= 1 && gridRow <= DeviceCount() ? gridRow : -1;
    if (row == m_highlightedRow)
        return;
    m_highlightedRow = row;
    // Both the old and the new row look different now, so the whole header is announced.
    // rowCount() is at least 1 here, which keeps the last section from being negative.
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

int TSettingsGridModel::rowCount(const QModelIndex &parent) const
{
    // One row remains even without devices. A valid parent gives 0 because a table's cells have no
    // children.
    return parent.isValid() ? 0 : std::max(DeviceCount(), 1);
}

int TSettingsGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TSettingsGridModel::data(const QModelIndex &index, int role) const
{
    const TGridColumn *column = ColumnOf(index);
    const TDeviceInfoPtr device = DeviceOf(index);
    if (!column || !device)
        return QVariant();
    // A view asks for many roles per painted cell: the column's rules run
    // only for the roles that need them.
    switch (role) {
    case Qt::DisplayRole: {
        const TGridContext context = ContextOf(index);
        // This test comes first so that a greyed-out cell stays blank even when a typed text is
        // still held for it.
        if (StyleOf(*column, *device, context) == TGridCellStyle::GreyBlank)
            return QString();
        // A text kept as typed covers the column's own text until Finish erases it or a refill
        // clears the map.
        const auto typed = m_typed.find({index.row(), index.column()});
        return typed != m_typed.end() ? typed->second : ShownText(*column, *device, context);
    }
    case Qt::EditRole:
        switch (column->Kind) {
        // The chooser's editor works with the code, while the display role gives the text; setData
        // expects the same code back.
        case TGridColumnKind::Chooser: return column->Key ? QVariant(column->Key(*device)) : QVariant();
        case TGridColumnKind::Custom: return column->Value ? column->Value(*device) : QVariant();
        case TGridColumnKind::Check: return QVariant();
        case TGridColumnKind::Text:
        case TGridColumnKind::Dialog:
        case TGridColumnKind::Display: break;
        }
        // Text columns start editing from what the cell shows, including a text kept as typed.
        return data(index, Qt::DisplayRole);
    case Qt::CheckStateRole:
        if (column->Kind == TGridColumnKind::Check && column->Checked)
            return column->Checked(*device) ? Qt::Checked : Qt::Unchecked;
        // An invalid value, unlike Qt::Unchecked, makes the view draw no check box at all.
        return QVariant();
    case CellStyleRole: return static_cast<int>(StyleOf(*column, *device, ContextOf(index)));
    case CellFillRole: return column->Fill ? QVariant(column->Fill(*device)) : QVariant();
    default: break;
    }
    return QVariant();
}

QVariant TSettingsGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < static_cast<int>(m_columns.size()))
            return m_columns[static_cast<std::size_t>(section)].Heading;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole: return NameText(section + 1);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // Sections count from 0 and the highlight from 1; with no highlight it is -1, which no section
    // matches.
    case HighlightRole: return section + 1 == m_highlightedRow;
    default: break;
    }
    return QVariant();
}

Qt::ItemFlags TSettingsGridModel::flags(const QModelIndex &index) const
{
    const TGridColumn *column = ColumnOf(index);
    if (!column)
        return Qt::NoItemFlags;
    // The empty row shown without devices can still be selected, but with no device it never gets
    // the editable flag.
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TDeviceInfoPtr device = DeviceOf(index);
    if (device && IsEditable(*column, *device, ContextOf(index)))
        result |= Qt::ItemIsEditable;
    return result;
}

bool TSettingsGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const TGridColumn *column = ColumnOf(index);
    const TDeviceInfoPtr device = DeviceOf(index);
    // Editability is checked again here because setData can be called without an editor. Past this
    // point column and device exist, which is why the Store methods dereference them without a
    // test.
    if (role != Qt::EditRole || !column || !device || !(flags(index) & Qt::ItemIsEditable))
        return false;
    switch (column->Kind) {
    case TGridColumnKind::Text: return StoreText(index, value.toString());
    case TGridColumnKind::Chooser: return StoreKey(index, value);
    case TGridColumnKind::Custom: return StoreValue(index, value);
    case TGridColumnKind::Check:
    case TGridColumnKind::Dialog:
    case TGridColumnKind::Display: break;
    }
    return false;
}

bool TSettingsGridModel::StoreText(const QModelIndex &index, const QString &text)
{
    const TGridColumn &column = *ColumnOf(index);
    TGridCommitResult result = TGridCommitResult::Skipped;
    // An empty text in a column without AcceptsEmpty never reaches Commit. The result stays
    // Skipped, so the device keeps its value while Finish leaves the cell showing the blank.
    if (column.Commit && (!text.isEmpty() || column.AcceptsEmpty))
        result = column.Commit(*DeviceOf(index), text, ContextOf(index));
    Finish(index, result, text);
    return result == TGridCommitResult::Stored || result == TGridCommitResult::StoredAsTyped;
}

bool TSettingsGridModel::StoreKey(const QModelIndex &index, const QVariant &value)
{
    const TGridColumn &column = *ColumnOf(index);
    bool isNumber = false;
    const int key = value.toInt(&isNumber);
    const std::vector<TValueList::TEntry> offered = Choices(index);
    // Only a code currently on offer is accepted. The isNumber test matters because a failed
    // conversion yields 0, which could itself be a valid code.
    const bool known = isNumber
                       && std::any_of(offered.begin(), offered.end(),
                                      [key](const TValueList::TEntry &e) { return e.Key == key; });
    if (!known || !column.SetKey) {
        // A rejected code returns before Finish, so neither the device nor the typed texts change
        // and nothing is repainted.
        DebugOutput(column.UnknownTrace + value.toString());
        return false;
    }
    column.SetKey(*DeviceOf(index), key);
    Finish(index, TGridCommitResult::Stored, QString());
    return true;
}

bool TSettingsGridModel::StoreValue(const QModelIndex &index, const QVariant &value)
{
    const TGridColumn &column = *ColumnOf(index);
    if (!column.SetValue)
        return false;
    const TGridCommitResult result = column.SetValue(*DeviceOf(index), value, ContextOf(index));
    // The kept text is the value's string form, which is empty for types that QVariant cannot
    // convert to a string.
    Finish(index, result, value.toString());
    return result == TGridCommitResult::Stored || result == TGridCommitResult::StoredAsTyped;
}

// Settles what the cell shows after an edit. Stored and Refused both drop the typed text, so the
// cell falls back to the device's value; StoredAsTyped and Skipped both keep it. The callers'
// return value, not the display, tells whether the device changed.
void TSettingsGridModel::Finish(const QModelIndex &index, TGridCommitResult result, const QString &typed)
{
    const std::pair<int, int> cell{index.row(), index.column()};
    switch (result) {
    case TGridCommitResult::StoredAsTyped:
    case TGridCommitResult::Skipped: m_typed[cell] = typed; break;
    case TGridCommitResult::Stored:
    case TGridCommitResult::Refused: m_typed.erase(cell); break;
    }
    // Other cells may follow the stored value (a rule, a shared setting).
    AllCellsChanged();
}

void TSettingsGridModel::AllCellsChanged()
{
    // A page without columns has no valid corner cells to report.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace davro
