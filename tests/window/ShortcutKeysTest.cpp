// The shortcut keys on their own: stored words that name no key, every
// device's switch key whatever the displayed device has, the command keys
// of the displayed device, and the hold of a command key.

#include "window/ShortcutKeys.h"

#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace davro {
namespace {

// A shortcut word holds the key code in its low byte and the modifiers above it, so Ctrl + F9 is
// 0x200 | 0x78 = 0x278.
constexpr int kF8 = 0x77;
constexpr int kF9 = 0x78;
constexpr int kF10 = 0x79;
constexpr int kF11 = 0x7A;
constexpr int kCtrl = 0x200;
constexpr int kShift = 0x100;
constexpr int kBareCtrl = 17; // the default switch word: the Ctrl key itself

// Every device gets the same four command keys, and only the switch key varies. Tests that need
// other command keys overwrite them before registering.
TDeviceInfoPtr DeviceWith(int id, int changeW)
{
    auto device = std::make_shared<TDeviceInfo>();
    device->DeviceId = id;
    device->Display->Shortcut->ChangeW = changeW;
    device->Display->Shortcut->Records = kF9;
    device->Display->Shortcut->Delete = kF8;
    device->Display->Shortcut->Preset = kF11;
    device->Display->Shortcut->BatchRecord = kF10;
    return device;
}

TEST(ShortcutKeyWord, AWordThatNamesNoKeyIsNoKey)
{
    EXPECT_EQ(TShortcutKeys::ShortcutOf(0), 0);
    EXPECT_EQ(TShortcutKeys::ShortcutOf(kBareCtrl), 0);
    // The Ctrl key together with its own modifier, 0x211, still names no real key.
    EXPECT_EQ(TShortcutKeys::ShortcutOf(kCtrl | kBareCtrl), 0);
    EXPECT_EQ(TShortcutKeys::ShortcutOf(kCtrl), 0) << "modifiers without a key";
    // 0x51 is the Q key, so the word 0x251 is valid and comes back unchanged.
    EXPECT_EQ(TShortcutKeys::ShortcutOf(kCtrl | 0x51), kCtrl | 0x51);
    EXPECT_EQ(TShortcutKeys::ShortcutOf(0x8000 | kF9), kF9) << "bits above the modifiers are dropped";
}

TEST(ShortcutKeyWord, AKeyPressGivesItsWord)
{
    EXPECT_EQ(TShortcutKeys::KeyOf(Qt::Key_F9, Qt::ControlModifier), kCtrl | kF9);
    EXPECT_EQ(TShortcutKeys::KeyOf(Qt::Key_Control, Qt::ControlModifier), 0);
    // Qt reports Shift + 1 as the exclamation mark on such layouts. The word must hold the digit
    // key 0x31, giving 0x131, to match a stored shortcut.
    EXPECT_EQ(TShortcutKeys::KeyOf(Qt::Key_Exclam, Qt::ShiftModifier), kShift | 0x31);
}

class ShortcutKeyRecords : public ::testing::Test {
protected:
    TShortcutKeys Shortcuts;
};

TEST_F(ShortcutKeyRecords, EverySwitchKeyIsRegisteredWhenTheDisplayedDeviceHasNone)
{
    const std::vector<TDeviceInfoPtr> devices{DeviceWith(1, 0), DeviceWith(2, kCtrl | 0x51),
                                              DeviceWith(3, kBareCtrl)};
    Shortcuts.RegisterShortcut(devices, *devices[0]->Display->Shortcut);

    // Stops the test here if entries are missing, because index 2 is read below.
    ASSERT_EQ(Shortcuts.ShortCutChange().size(), 3u);
    EXPECT_EQ(Shortcuts.SwitchTargets(kCtrl | 0x51), std::vector<int>{2});
    // Devices 1 and 3 are both registered with key 0, so a press that names no key would switch to
    // them if 0 were looked up like any other word.
    EXPECT_TRUE(Shortcuts.SwitchTargets(0).empty()) << "no key switches to the devices without one";
    EXPECT_EQ(Shortcuts.ShortCutChange()[2].ChangeWKey, 0) << "a bare Ctrl is no key";
    EXPECT_EQ(Shortcuts.ShortCutRecord(), kF9);
}

TEST_F(ShortcutKeyRecords, EqualSwitchKeysSwitchInListOrder)
{
    const std::vector<TDeviceInfoPtr> devices{DeviceWith(4, kF8), DeviceWith(2, kF8), DeviceWith(7, kF10)};
    Shortcuts.RegisterShortcut(devices, *devices[0]->Display->Shortcut);

    // Device 4 comes before device 2 because the list has them so; the ids are not sorted.
    EXPECT_EQ(Shortcuts.SwitchTargets(kF8), (std::vector<int>{4, 2}));
}

TEST_F(ShortcutKeyRecords, TheCommandKeysAreThoseOfTheDisplayedDevice)
{
    // Must exist before RegisterShortcut, whose trace line is checked at the end.
    test::TraceCapture trace;
    auto displayed = DeviceWith(1, 0);
    // F8 is also the delete key that DeviceWith sets, so one key now stands for two commands.
    displayed->Display->Shortcut->Records = kF8;
    displayed->Display->Shortcut->Preset = kBareCtrl;
    Shortcuts.RegisterShortcut({displayed}, *displayed->Display->Shortcut);

    const TCommandKeyMatch f8 = Shortcuts.CommandKeysOf(kF8);
    EXPECT_TRUE(f8.Record);
    EXPECT_TRUE(f8.Delete) << "one key may be two commands";
    EXPECT_FALSE(f8.Preset);
    EXPECT_EQ(Shortcuts.ShortCutPreset(), 0);
    // The preset key was stored as a bare Ctrl and registered as 0, so this also shows that 0 does
    // not match a command without a key.
    EXPECT_FALSE(Shortcuts.CommandKeysOf(0).Any());
    EXPECT_TRUE(trace.Contains(QStringLiteral("[DBG]RegisterShortcut register Shortcut: F10")));
}

TEST_F(ShortcutKeyRecords, AReleaseOfTheKeyEndsTheHoldWhicheverModifiersAreStillDown)
{
    const std::vector<TDeviceInfoPtr> devices{DeviceWith(1, 0)};
    Shortcuts.RegisterShortcut(devices, *devices[0]->Display->Shortcut);
    Shortcuts.SetExecKey(1, kCtrl | kF9);
    ASSERT_TRUE(Shortcuts.IsHeld(1, kCtrl | kF9));

    // Releasing Ctrl arrives as 0, the word KeyOf gives for a modifier alone, and must not end the
    // hold.
    Shortcuts.Release(1, 0); // Ctrl released first
    EXPECT_TRUE(Shortcuts.IsHeld(1, kCtrl | kF9));
    Shortcuts.Release(1, kF8);
    EXPECT_TRUE(Shortcuts.IsHeld(1, kCtrl | kF9));
    // The hold was set with 0x278 and ends on 0x78: only the key part is compared. Otherwise
    // letting go of Ctrl first would leave the key held.
    Shortcuts.Release(1, kF9);
    EXPECT_FALSE(Shortcuts.IsHeld(1, kCtrl | kF9));
}

TEST_F(ShortcutKeyRecords, UnregisteringClearsEverything)
{
    const std::vector<TDeviceInfoPtr> devices{DeviceWith(1, kF8)};
    Shortcuts.RegisterShortcut(devices, *devices[0]->Display->Shortcut);
    Shortcuts.SetExecKey(1, kF9);
    // Has to clear three things, each checked below: the switch keys, the command keys and the
    // hold.
    Shortcuts.UnRegisterShortcut();

    EXPECT_TRUE(Shortcuts.SwitchTargets(kF8).empty());
    EXPECT_FALSE(Shortcuts.CommandKeysOf(kF9).Any());
    EXPECT_FALSE(Shortcuts.IsHeld(1, kF9));
}

} // namespace
} // namespace davro
