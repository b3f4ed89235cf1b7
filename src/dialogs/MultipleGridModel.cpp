/*
 * Keeps the rows of the multi-range grid as plain text and converts them from and to a device's
 * block list. Fill writes the texts, typing arrives through setData and Commit, which store a text
 * only after checking and rewriting it, and WriteTo parses the stored texts again. Grid rows and
 * columns count from 1, so Cell and the Qt model functions shift by one. Between calls m_rows
 * holds at least one row. After Commit takes a text, or areas are placed, KeepBlankLastRow
 * restores the blank row at the end.
 */
#include "dialogs/MultipleGridModel.h"

#include "dialogs/SettingsCellAddress.h"
#include "dialogs/SettingsNumbers.h"
#include "platform/DebugOutput.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace davro {

namespace {

// What an empty or unreadable cell stands for: WriteTo falls back to these values, CommitNumber
// compares with the two limits, and PlaceAreas writes all four. The lower one must stay below the
// upper one, since each serves as the other limit's counterpart.
constexpr double kDefaultUpper = 1.0;
constexpr double kDefaultBaseline = 0.0;
constexpr double kDefaultLower = -1.0;
constexpr double kDefaultPreset = 0.0;

} // namespace

// Starts with one blank row, so the row count is at least 1 even before the first Fill.
TMultipleGridModel::TMultipleGridModel(TNumberFormat format, QObject *parent)
    : QAbstractTableModel(parent), m_format(format), m_rows(1)
{}

// Numbers enter a cell only through here. The parsing in NumberOr and WriteTo uses the same
// m_format, so the two must stay in step.
QString TMultipleGridModel::Fixed3(double value) const
{
    return FixedGridText(value, 3, m_format);
}

void TMultipleGridModel::Fill(const TMultipleSettingsList *blocks, int deviceCount)
{
    // A full reset, because the row count and every text may change at once; single row signals
    // would not describe that.
    beginResetModel();
    m_rows.clear();
    if (blocks) {
        for (const std::shared_ptr<TMultipleSettings> &block : *blocks) {
            // A null entry gets no row, so from there on grid rows no longer match positions in
            // the list.
            if (!block)
                continue;
            TRow row;
            row[ColStartCell - 1] = block->CellRangeStart ? CellPosToA1(*block->CellRangeStart) : QString();
            row[ColEndCell - 1] = block->CellRangeEnd ? CellPosToA1(*block->CellRangeEnd) : QString();
            row[ColUpperLimit - 1] = Fixed3(block->UpperLimit);
            row[ColBaselineValue - 1] = Fixed3(block->BaselineValue);
            row[ColLowerLimit - 1] = Fixed3(block->LowerLimit);
            row[ColPresetValue - 1] = Fixed3(block->PresetValue);
            m_rows.push_back(row);
        }
    }
    // With no block to show, deviceCount gives the number of blank rows, and 0 or less still gives
    // one. Three blocks lead to the other branch and a fourth, blank row.
    if (m_rows.empty())
        m_rows.resize(static_cast<std::size_t>(std::max(deviceCount, 1)));
    else
        m_rows.emplace_back();
    endResetModel();
}

void TMultipleGridModel::SetEditable(bool editable)
{
    m_editable = editable;
    RowsChanged();
}

void TMultipleGridModel::SetHeadings(const QStringList &headings)
{
    m_headings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

// Access goes through at(), so a row or column outside the grid throws. Row 0 becomes a huge index
// after the cast and throws too, which is why callers test the range first.
QString &TMultipleGridModel::Cell(int gridRow, int gridCol)
{
    return m_rows.at(static_cast<std::size_t>(gridRow - 1)).at(static_cast<std::size_t>(gridCol - 1));
}

const QString &TMultipleGridModel::Cell(int gridRow, int gridCol) const
{
    return m_rows.at(static_cast<std::size_t>(gridRow - 1)).at(static_cast<std::size_t>(gridCol - 1));
}

QString TMultipleGridModel::Text(int gridRow, int gridCol) const
{
    if (gridRow < 1 || gridRow > DataRowCount() || gridCol < 1 || gridCol > kColumnCount)
        return QString();
    return Cell(gridRow, gridCol);
}

bool TMultipleGridModel::IsBlank(const TRow &row) const
{
    // Spaces alone count as blank.
    return std::all_of(row.begin(), row.end(), [](const QString &text) { return text.trimmed().isEmpty(); });
}

// Also false for a row outside the grid, so false alone does not mean that the row holds
// something.
bool TMultipleGridModel::IsBlank(int gridRow) const
{
    return gridRow >= 1 && gridRow <= DataRowCount()
           && IsBlank(m_rows[static_cast<std::size_t>(gridRow - 1)]);
}

// Adds nothing while the last row is blank, so a repeated call is harmless. The new model row has
// the old row count as its index: with 4 rows, model row 4 is inserted.
void TMultipleGridModel::KeepBlankLastRow()
{
    if (!m_rows.empty() && IsBlank(m_rows.back()))
        return;
    const int row = DataRowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.emplace_back();
    endInsertRows();
}

bool TMultipleGridModel::Commit(int gridRow, int gridCol, const QString &text)
{
    if (gridRow < 1 || gridRow > DataRowCount())
        return false;
    bool taken = false;
    if (gridCol == ColStartCell || gridCol == ColEndCell)
        taken = CommitAddress(gridRow, gridCol, text);
    else if (gridCol >= ColUpperLimit && gridCol <= ColPresetValue)
        taken = CommitNumber(gridRow, gridCol, text);
    // Sent after a refusal as well, so that the view reads the stored text again and drops what
    // was typed.
    RowsChanged();
    if (taken)
        KeepBlankLastRow();
    return taken;
}

bool TMultipleGridModel::CommitAddress(int gridRow, int gridCol, const QString &text)
{
    if (text.trimmed().isEmpty()) {
        Cell(gridRow, gridCol).clear();
        return true;
    }
    const std::optional<TVector> position = A1ToCellPos(text);
    if (!position) {
        DebugOutput(QStringLiteral("[DBG] SetMultiSettingEdit setting error. cell address : %1").arg(text));
        return false;
    }
    // Stored in the form CellPosToA1 writes, not as typed.
    Cell(gridRow, gridCol) = CellPosToA1(*position);
    return true;
}

double TMultipleGridModel::NumberOr(int gridRow, int gridCol, double fallback) const
{
    return ParseGridDecimal(Cell(gridRow, gridCol), m_format).value_or(fallback);
}

bool TMultipleGridModel::CommitNumber(int gridRow, int gridCol, const QString &text)
{
    // flags keeps a view from editing these columns, but Commit can also be called directly,
    // without setData, so the lock is tested here again.
    if (!m_editable)
        return false;
    if (text.isEmpty()) {
        Cell(gridRow, gridCol).clear();
        return true;
    }
    const std::optional<double> value = ParseGridDecimal(text, m_format);
    if (!value) {
        DebugOutput(QStringLiteral("[DBG] SetTolSettingEdit setting error. TryStrToFloat = false. value : %1")
                        .arg(text));
        return false;
    }
    if (!IsCheackValue(*value, kLimit, -kLimit, m_format)) {
        const QString blanks = gridCol == ColUpperLimit ? QStringLiteral("  ") : QStringLiteral(" ");
        DebugOutput(QStringLiteral("[DBG] SetTolSettingEdit setting error.%1Value is out of range : %2")
                        .arg(blanks, text));
        return false;
    }
    // An empty limit counts as the block default it becomes on OK.
    const bool related = gridCol == ColUpperLimit   ? *value > NumberOr(gridRow, ColLowerLimit, kDefaultLower)
                         : gridCol == ColLowerLimit ? *value < NumberOr(gridRow, ColUpperLimit, kDefaultUpper)
                                                    : true;
    // The comparison is strict. Beside an empty lower limit, which counts as -1, an upper limit of
    // -0.5 is taken and -1 is refused. To move the limits from 1 and -1 to 3 and 2, the upper one
    // must be typed first: 2 is not below 1, but it is below 3.
    if (!related) {
        DebugOutput(QStringLiteral("[DBG] SetTolSettingEdit setting error.  Low <  "));
        return false;
    }
    Cell(gridRow, gridCol) = Fixed3(*value);
    return true;
}

// Adds a row even after a blank one, so several blank rows can follow each other; WriteTo skips
// them.
void TMultipleGridModel::AddLine()
{
    const int row = DataRowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.emplace_back();
    endInsertRows();
}

void TMultipleGridModel::DeleteLine(int gridRow)
{
    if (gridRow < 1 || gridRow > DataRowCount())
        return;
    // The only row is cleared in place: the clamp in PlaceAreas needs a count of at least 1.
    if (DataRowCount() == 1) {
        m_rows.front() = TRow();
        RowsChanged();
        return;
    }
    // The blank row for the next entry is not a range: nothing to delete.
    if (gridRow == DataRowCount() && IsBlank(gridRow))
        return;
    beginRemoveRows(QModelIndex(), gridRow - 1, gridRow - 1);
    m_rows.erase(m_rows.begin() + (gridRow - 1));
    endRemoveRows();
    KeepBlankLastRow();
}

void TMultipleGridModel::PlaceAreas(int gridRow, const std::vector<TXlsxArea> &areas)
{
    if (areas.empty())
        return;
    // With 3 rows, gridRow 3 and 2 areas, first is 3 and needed is 3 - 1 + 2 = 4, so one row is
    // inserted as model row 3. KeepBlankLastRow then adds the fifth.
    const int first = std::clamp(gridRow, 1, DataRowCount());
    const int needed = first - 1 + static_cast<int>(areas.size());
    if (needed > DataRowCount()) {
        beginInsertRows(QModelIndex(), DataRowCount(), needed - 1);
        m_rows.resize(static_cast<std::size_t>(needed));
        endInsertRows();
    }
    // All six cells are overwritten, also in filled rows further down that the areas reach.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        TRow &row = m_rows[static_cast<std::size_t>(first - 1) + i];
        row[ColStartCell - 1] = CellPosToA1(areas[i].First.Row, areas[i].First.Column);
        row[ColEndCell - 1] = CellPosToA1(areas[i].Last.Row, areas[i].Last.Column);
        row[ColUpperLimit - 1] = Fixed3(kDefaultUpper);
        row[ColBaselineValue - 1] = Fixed3(kDefaultBaseline);
        row[ColLowerLimit - 1] = Fixed3(kDefaultLower);
        row[ColPresetValue - 1] = Fixed3(kDefaultPreset);
    }
    RowsChanged();
    KeepBlankLastRow();
}

bool TMultipleGridModel::WriteTo(TDeviceInfo &device) const
{
    // The device must come with OutPut, its Excel settings, Measurement and its Tol; they are used
    // without a null test.
    TExcelSettings &excel = *device.OutPut->Excel;
    // Points into m_rows, which stays unchanged while this const function runs.
    std::vector<const TRow *> ranges;
    for (const TRow &row : m_rows) {
        if (!IsBlank(row))
            ranges.push_back(&row);
    }
    const auto position = [](const QString &text) { return A1ToCellPos(text); };
    const auto number = [this](const QString &text) { return ParseGridDecimal(text, m_format); };

    if (ranges.empty()) {
        // The ranges were deleted; a device without blocks stays as it was.
        if (excel.MultipleInfo && !excel.MultipleInfo->empty()) {
            excel.MultipleInfo->clear();
            excel.MultipleIndex = 0;
        }
        return false;
    }
    if (!excel.MultipleInfo)
        excel.MultipleInfo = std::make_shared<TMultipleSettingsList>();
    TMultipleSettingsList &blocks = *excel.MultipleInfo;
    blocks.clear();

    const TRow &main = *ranges.front();
    // A new TVector replaces the old one instead of being copied into it, so another holder of the
    // old pointer keeps its position.
    if (const std::optional<TVector> start = position(main[ColStartCell - 1]))
        excel.CellRangeStart = std::make_shared<TVector>(*start);
    if (const std::optional<TVector> end = position(main[ColEndCell - 1]))
        excel.CellRangeEnd = std::make_shared<TVector>(*end);
    TToleranceSettings &tolerance = *device.Measurement->Tol;
    // Leaves the field alone when the text gives no number. An empty upper limit in the first row
    // thus keeps the device's tolerance limit, while the block made from that same row below gets
    // 1.
    const auto take = [&number](const QString &text, double &field) {
        if (const std::optional<double> value = number(text))
            field = *value;
    };
    take(main[ColUpperLimit - 1], tolerance.UpperLimit);
    take(main[ColBaselineValue - 1], tolerance.BaselineValue);
    take(main[ColLowerLimit - 1], tolerance.LowerLimit);
    take(main[ColPresetValue - 1], tolerance.PresetValue);

    for (const TRow *row : ranges) {
        auto block = std::make_shared<TMultipleSettings>();
        block->DeviceId = device.DeviceId;
        *block->CellRangeStart = position((*row)[ColStartCell - 1]).value_or(TVector(1, 1));
        *block->CellRangeEnd = position((*row)[ColEndCell - 1]).value_or(TVector(1, 1));
        block->UpperLimit = number((*row)[ColUpperLimit - 1]).value_or(kDefaultUpper);
        block->BaselineValue = number((*row)[ColBaselineValue - 1]).value_or(kDefaultBaseline);
        block->LowerLimit = number((*row)[ColLowerLimit - 1]).value_or(kDefaultLower);
        block->PresetValue = number((*row)[ColPresetValue - 1]).value_or(kDefaultPreset);
        blocks.push_back(std::move(block));
    }
    // The block being written must still be one of the list.
    excel.MultipleIndex = std::clamp(excel.MultipleIndex, 0, static_cast<int>(blocks.size()) - 1);
    return true;
}

void TMultipleGridModel::RowsChanged()
{
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(DataRowCount() - 1, kColumnCount - 1));
}

int TMultipleGridModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows under a cell, so a valid parent must give 0.
    return parent.isValid() ? 0 : DataRowCount();
}

int TMultipleGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TMultipleGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return Text(index.row() + 1, index.column() + 1);
}

QVariant TMultipleGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // An empty text keeps the row header unlabelled; the base class would number the rows.
    if (orientation == Qt::Vertical)
        return QString();
    return section >= 0 && section < m_headings.size() ? m_headings[section] : QString();
}

Qt::ItemFlags TMultipleGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int gridCol = index.column() + 1;
    // The two address columns take typing at all times, the number columns only while m_editable
    // is set.
    if (gridCol <= ColEndCell || m_editable)
        result |= Qt::ItemIsEditable;
    return result;
}

bool TMultipleGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return Commit(index.row() + 1, index.column() + 1, value.toString());
}

} // namespace davro
