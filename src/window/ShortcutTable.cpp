/*
 * Presents the shortcut settings of the devices as a grid, one row per device and one column per
 * shortcut. Rows point at the devices' own settings objects, so SetKey changes those directly.
 * Four columns belong to their row alone, while the batch record key is written to every row that
 * has settings.
 */
#include "window/ShortcutTable.h"

#include "window/VirtualKeys.h"

#include <array>

namespace davro {
namespace {

constexpr std::array<TShortcutColumn, 5> kColumns = {
    TShortcutColumn::Records,     TShortcutColumn::Delete,  TShortcutColumn::Preset,
    TShortcutColumn::BatchRecord, TShortcutColumn::ChangeW,
};

// The record's field of a column; const or not as the record is.
template <typename Keys>
auto &fieldOf(Keys &keys, TShortcutColumn column)
{
    // ChangeW leaves the switch and shares the final return, so every path returns a field.
    switch (column) {
    case TShortcutColumn::Records: return keys.Records;
    case TShortcutColumn::Delete: return keys.Delete;
    case TShortcutColumn::Preset: return keys.Preset;
    case TShortcutColumn::BatchRecord: return keys.BatchRecord;
    case TShortcutColumn::ChangeW: break;
    }
    return keys.ChangeW;
}

// Whether the word stands in a column other than `column` of the record.
bool isUsedElsewhere(const TShortcutSettings &keys, TShortcutColumn column, int word)
{
    for (const TShortcutColumn other : kColumns) {
        // Stored words may carry unused bits, so they are masked here; the caller must pass word
        // already masked.
        if (other != column && (fieldOf(keys, other) & TVirtualKeys::kWordMask) == word)
            return true;
    }
    return false;
}

} // namespace

TShortcutTable::TShortcutTable(const std::vector<TDeviceInfoPtr> &devices)
{
    m_rows.reserve(devices.size());
    // Devices without settings keep an empty row, so row numbers stay equal to positions in the
    // device list.
    for (const TDeviceInfoPtr &device : devices)
        m_rows.push_back(device && device->Display ? device->Display->Shortcut : nullptr);
}

std::optional<TShortcutColumn> TShortcutTable::ColumnOf(int gridColumn)
{
    for (const TShortcutColumn column : kColumns) {
        if (static_cast<int>(column) == gridColumn)
            return column;
    }
    return std::nullopt;
}

int TShortcutTable::RowCount() const
{
    return static_cast<int>(m_rows.size());
}

int TShortcutTable::Word(int row, TShortcutColumn column) const
{
    if (row < 0 || row >= RowCount() || !m_rows[row])
        return 0;
    return fieldOf(*m_rows[row], column);
}

QString TShortcutTable::Text(int row, TShortcutColumn column) const
{
    return HotKeyToText(Word(row, column));
}

TShortcutSetResult TShortcutTable::SetKey(int row, TShortcutColumn column, int word)
{
    if (row < 0 || row >= RowCount() || !m_rows[row])
        return TShortcutSetResult::NoCell;
    word &= TVirtualKeys::kWordMask;
    if (TVirtualKeys::Name(word & TVirtualKeys::kKeyMask).isEmpty())
        return TShortcutSetResult::NoKey;

    // Only this row is checked: two devices may share a key, and storing a cell's present word
    // again succeeds.
    if (column != TShortcutColumn::BatchRecord) {
        if (isUsedElsewhere(*m_rows[row], column, word))
            return TShortcutSetResult::Duplicate;
        fieldOf(*m_rows[row], column) = word;
        return TShortcutSetResult::Stored;
    }
    // All rows are checked before any is written, so a clash in the third of three rows leaves the
    // first two unchanged.
    for (const auto &keys : m_rows) {
        if (keys && isUsedElsewhere(*keys, column, word))
            return TShortcutSetResult::Duplicate;
    }
    for (const auto &keys : m_rows) {
        if (keys)
            keys->BatchRecord = word;
    }
    return TShortcutSetResult::Stored;
}

} // namespace davro
