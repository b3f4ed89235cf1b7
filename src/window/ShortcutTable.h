#pragma once

// The rules of the shortcut key page: one row per device of the settings
// being edited, one column per key of the device's shortcut record. A key
// is refused when the same key word already stands in another column of its
// row; the batch-record key is one key for all devices and goes into every
// row. Keys are compared as words, not as texts: two different words can
// read alike when a key has no name.

#include "model/DeviceInfo.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace davro {

// The key columns, numbered as the page's grid numbers them (column 0 is
// the device).
enum class TShortcutColumn { Records = 1, Delete = 2, Preset = 3, BatchRecord = 4, ChangeW = 5 };

enum class TShortcutSetResult {
    Stored,    // the key stands in the cell (for the batch key: in every row)
    NoKey,     // the word names no key (an empty capture): nothing changes
    Duplicate, // the key already stands in another column: nothing changes
    NoCell,    // no such row
};

class TShortcutTable {
public:
    // The shortcut records of the devices, in list order; edits go straight
    // into these records.
    explicit TShortcutTable(const std::vector<TDeviceInfoPtr> &devices);

    // The key column of a grid column, nothing for column 0 and beyond 5.
    static std::optional<TShortcutColumn> ColumnOf(int gridColumn);

    int RowCount() const;
    // The stored word, 0 outside the table.
    int Word(int row, TShortcutColumn column) const;
    // The word as the cell shows it (HotKeyToText).
    QString Text(int row, TShortcutColumn column) const;

    // Sets the key of a cell. A word without a known key changes nothing; a
    // word already standing in another column of the row is refused, and for
    // the batch key, which goes into every row, in another column of any row.
    TShortcutSetResult SetKey(int row, TShortcutColumn column, int word);

private:
    std::vector<std::shared_ptr<TShortcutSettings>> m_rows;
};

} // namespace davro
