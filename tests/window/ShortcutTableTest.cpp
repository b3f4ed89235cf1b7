// The rules of the shortcut key page over the devices being edited:
// duplicates in a row refused by word, the batch key in every row, empty
// captures ignored, and every other key left as it was.

#include "window/ShortcutTable.h"

#include "window/VirtualKeys.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <array>

namespace davro {
namespace {

constexpr int kF8 = 119, kF9 = 120, kF10 = 121, kF11 = 122, kCtrlKey = 17;
constexpr int kCtrlB = 0x242, kCtrlR = 0x252, kCtrl1 = 0x231;

// Three devices with the default keys.
class ShortcutTableTest : public ::testing::Test {
protected:
    ShortcutTableTest()
    {
        for (auto &device : devices)
            device = std::make_shared<TDeviceInfo>();
    }

    TShortcutSettings &keys(int row) { return *devices[row]->Display->Shortcut; }

    // Whether a row still holds the defaults, apart from one column.
    void ExpectDefaults(int row, std::optional<TShortcutColumn> except = std::nullopt)
    {
        SCOPED_TRACE(row);
        const auto expect = [&](TShortcutColumn column, int actual, int defaultWord) {
            if (column != except) {
                EXPECT_EQ(actual, defaultWord) << static_cast<int>(column);
            }
        };
        expect(TShortcutColumn::Records, keys(row).Records, kF9);
        expect(TShortcutColumn::Delete, keys(row).Delete, kF8);
        expect(TShortcutColumn::Preset, keys(row).Preset, kF11);
        expect(TShortcutColumn::BatchRecord, keys(row).BatchRecord, kF10);
        expect(TShortcutColumn::ChangeW, keys(row).ChangeW, kCtrlKey);
    }

    std::array<TDeviceInfoPtr, 3> devices;
    std::vector<TDeviceInfoPtr> list() const { return {devices.begin(), devices.end()}; }
};

TEST_F(ShortcutTableTest, ReadsTheDevicesKeysAsWordsAndTexts)
{
    const TShortcutTable table(list());
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Word(1, TShortcutColumn::Records), kF9);
    EXPECT_EQ(table.Text(1, TShortcutColumn::Records), "F9");
    EXPECT_EQ(table.Text(1, TShortcutColumn::Delete), "F8");
    EXPECT_EQ(table.Text(1, TShortcutColumn::Preset), "F11");
    EXPECT_EQ(table.Text(1, TShortcutColumn::BatchRecord), "F10");
    // The default switch key is the Ctrl key alone, which shows no text.
    EXPECT_EQ(table.Word(1, TShortcutColumn::ChangeW), kCtrlKey);
    EXPECT_EQ(table.Text(1, TShortcutColumn::ChangeW), "");
    EXPECT_EQ(table.Word(3, TShortcutColumn::Records), 0);
    EXPECT_EQ(table.Word(-1, TShortcutColumn::Records), 0);
}

TEST_F(ShortcutTableTest, StoresAKeyInItsDeviceOnly)
{
    TShortcutTable table(list());
    EXPECT_EQ(table.SetKey(1, TShortcutColumn::Records, kCtrlR), TShortcutSetResult::Stored);
    EXPECT_EQ(keys(1).Records, kCtrlR);
    EXPECT_EQ(table.Text(1, TShortcutColumn::Records), "Ctrl + R");
    ExpectDefaults(0);
    ExpectDefaults(1, TShortcutColumn::Records);
    ExpectDefaults(2);
}

TEST_F(ShortcutTableTest, RefusesAKeyThatStandsInAnotherColumnOfTheRow)
{
    TShortcutTable table(list());
    // Device 2's record key set to its own delete key.
    EXPECT_EQ(table.SetKey(1, TShortcutColumn::Records, kF8), TShortcutSetResult::Duplicate);
    EXPECT_EQ(table.SetKey(1, TShortcutColumn::ChangeW, kF10), TShortcutSetResult::Duplicate);
    for (int row = 0; row < 3; ++row)
        ExpectDefaults(row);
    // Setting a column to the key it already has is no duplicate.
    EXPECT_EQ(table.SetKey(1, TShortcutColumn::Delete, kF8), TShortcutSetResult::Stored);
    // Another row's keys do not count for an ordinary column.
    ASSERT_EQ(table.SetKey(0, TShortcutColumn::Preset, kCtrlR), TShortcutSetResult::Stored);
    EXPECT_EQ(table.SetKey(1, TShortcutColumn::Records, kCtrlR), TShortcutSetResult::Stored);
}

TEST_F(ShortcutTableTest, ComparesWordsNotTexts)
{
    // A stored word with a bit beyond the modifiers is the same combination.
    keys(2).Preset = 0x800 | kCtrlR;
    TShortcutTable table(list());
    EXPECT_EQ(table.SetKey(2, TShortcutColumn::Records, kCtrlR), TShortcutSetResult::Duplicate);
    // Shift+1 and the numeric pad's 1 are different keys.
    ASSERT_EQ(table.SetKey(2, TShortcutColumn::Delete, 0x131), TShortcutSetResult::Stored);
    EXPECT_EQ(table.SetKey(2, TShortcutColumn::Records, 0x161), TShortcutSetResult::Stored);
    EXPECT_EQ(table.SetKey(2, TShortcutColumn::Records, 0x131), TShortcutSetResult::Duplicate);
    EXPECT_EQ(keys(2).Records, 0x161);
}

TEST_F(ShortcutTableTest, BatchKeyGoesIntoEveryRow)
{
    TShortcutTable table(list());
    EXPECT_EQ(table.SetKey(2, TShortcutColumn::BatchRecord, kCtrlB), TShortcutSetResult::Stored);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(keys(row).BatchRecord, kCtrlB) << row;
        EXPECT_EQ(table.Text(row, TShortcutColumn::BatchRecord), "Ctrl + B") << row;
        ExpectDefaults(row, TShortcutColumn::BatchRecord);
    }
}

// The batch key lands in every row, so it is refused when it stands in
// another column of any row, not only of the edited one.
TEST_F(ShortcutTableTest, BatchKeyIsRefusedWhenAnyRowUsesIt)
{
    TShortcutTable table(list());
    ASSERT_EQ(table.SetKey(0, TShortcutColumn::Preset, kCtrlB), TShortcutSetResult::Stored);
    EXPECT_EQ(table.SetKey(2, TShortcutColumn::BatchRecord, kCtrlB), TShortcutSetResult::Duplicate);
    EXPECT_EQ(table.SetKey(2, TShortcutColumn::BatchRecord, kF9), TShortcutSetResult::Duplicate);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(keys(row).BatchRecord, kF10) << row;
}

TEST_F(ShortcutTableTest, SwitchKeysMayRepeatAcrossRows)
{
    TShortcutTable table(list());
    EXPECT_EQ(table.SetKey(0, TShortcutColumn::ChangeW, kCtrl1), TShortcutSetResult::Stored);
    EXPECT_EQ(table.SetKey(1, TShortcutColumn::ChangeW, kCtrl1), TShortcutSetResult::Stored);
    EXPECT_EQ(keys(0).ChangeW, kCtrl1);
    EXPECT_EQ(keys(1).ChangeW, kCtrl1);
}

TEST_F(ShortcutTableTest, AnEmptyCaptureKeepsTheOldKey)
{
    TShortcutTable table(list());
    EXPECT_EQ(table.SetKey(0, TShortcutColumn::Records, 0), TShortcutSetResult::NoKey);
    // Modifiers without a key, and a key without a name.
    EXPECT_EQ(table.SetKey(0, TShortcutColumn::Records, 0x200), TShortcutSetResult::NoKey);
    EXPECT_EQ(table.SetKey(0, TShortcutColumn::Records, 0x211), TShortcutSetResult::NoKey);
    EXPECT_EQ(table.SetKey(0, TShortcutColumn::BatchRecord, 0x207), TShortcutSetResult::NoKey);
    for (int row = 0; row < 3; ++row)
        ExpectDefaults(row);
}

TEST_F(ShortcutTableTest, RowsOutsideTheTableChangeNothing)
{
    TShortcutTable table(list());
    EXPECT_EQ(table.SetKey(3, TShortcutColumn::Records, kCtrlR), TShortcutSetResult::NoCell);
    EXPECT_EQ(table.SetKey(-1, TShortcutColumn::BatchRecord, kCtrlR), TShortcutSetResult::NoCell);
    for (int row = 0; row < 3; ++row)
        ExpectDefaults(row);
    TShortcutTable empty({});
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_EQ(empty.SetKey(0, TShortcutColumn::BatchRecord, kCtrlR), TShortcutSetResult::NoCell);
}

TEST(ShortcutColumns, GridColumnsOneToFiveAreTheKeys)
{
    EXPECT_EQ(TShortcutTable::ColumnOf(0), std::nullopt);
    EXPECT_EQ(TShortcutTable::ColumnOf(1), TShortcutColumn::Records);
    EXPECT_EQ(TShortcutTable::ColumnOf(2), TShortcutColumn::Delete);
    EXPECT_EQ(TShortcutTable::ColumnOf(3), TShortcutColumn::Preset);
    EXPECT_EQ(TShortcutTable::ColumnOf(4), TShortcutColumn::BatchRecord);
    EXPECT_EQ(TShortcutTable::ColumnOf(5), TShortcutColumn::ChangeW);
    EXPECT_EQ(TShortcutTable::ColumnOf(6), std::nullopt);
}

} // namespace
} // namespace davro
