// The shortcut keys through the main window's logic: a held record key
// records once, a key released with its modifier first records again on the
// next press, the switch keys (also equal ones, and equal to the record
// key) switch before the command keys act on the device displayed then,
// a bare modifier word switches nothing, and the delete, preset and batch
// keys reach their commands.

#include "CommandsFixture.h"

#include "QtPrinters.h"
#include "TraceCapture.h"

namespace davro {
namespace {

using test::CommandsTest;
using test::kIndicator;

// The settings keep keys as these numbers, while key presses arrive as Qt::Key values with
// separate modifiers. The tests use both forms for the same key, so the translation between them
// is tested as well.
constexpr int kF8 = 0x77;
constexpr int kF9 = 0x78;
constexpr int kF10 = 0x79;
constexpr int kF11 = 0x7A;
constexpr int kCtrl = 0x200;
// A modifier is a bit above the key's own number: 0x200 | 0x51 gives 0x251. The bare Ctrl below is
// a plain key number without that bit.
constexpr int kCtrlQ = kCtrl | 0x51;
constexpr int kBareCtrl = 17;

class ShortcutKeyPresses : public CommandsTest {
protected:
    ShortcutKeyPresses()
    {
        for (int &id : Ids) {
            id = AddDevice(kIndicator, [](TDeviceInfo &d) {
                d.Measurement->Device->RealTimeMode = true;
                // All devices share the same command keys and have no switch key, 0 standing for
                // none; a test changes only what it needs through Keys().
                TShortcutSettings &keys = *d.Display->Shortcut;
                keys.Records = kF9;
                keys.Delete = kF8;
                keys.Preset = kF11;
                keys.BatchRecord = kF10;
                keys.ChangeW = 0;
            });
        }
        // A settings change starts every device's state afresh: connected
        // once all are registered.
        for (const int id : Ids) {
            Connect(id);
            Manager->RecordSetCsvFilePath(id,
                                          QDir(OutputFolder()).filePath(QStringLiteral("%1.csv").arg(id)));
            Store(OneAxis(id, QStringLiteral("1.00")));
        }
    }

    // Showing a device also puts its shortcut keys into force, so the tests call Keys() first. The
    // log is cleared so that later counts hold only what the key presses caused.
    void Show(int id)
    {
        Presenter->UpdateSingleDisplay(id);
        Log.Clear();
    }
    void Keys(int id, const std::function<void(TShortcutSettings &)> &set)
    {
        set(*Device(id).Display->Shortcut);
    }

    // True means that the key was taken, false that it goes on to the focused control. A command
    // can run in both cases, so the tests check the record count besides.
    bool Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return Presenter->ShortcutKeyPress(key, modifiers, false);
    }
    // A repeat of a held key, as X11 sends it: a release and a press, both
    // marked as repeats.
    bool Repeat(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Presenter->ShortcutKeyRelease(key, modifiers, true);
        return Presenter->ShortcutKeyPress(key, modifiers, true);
    }
    void Release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Presenter->ShortcutKeyRelease(key, modifiers, false);
    }
    int Records(int id) const { return Manager->Records().GetRecordCnt(id); }

    int Ids[3] = {};
};

TEST_F(ShortcutKeyPresses, AHeldRecordKeyRecordsOnceAndAgainAfterItsRelease)
{
    const int a = Ids[0];
    Show(a);

    EXPECT_FALSE(Press(Qt::Key_F9)) << "the first press goes on to the focused control";
    // Each repeat brings a release marked as a repeat. If that freed the key, the press after it
    // would record again and the count would reach 6 instead of 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Repeat(Qt::Key_F9)) << "the repeats are taken";
    EXPECT_EQ(Records(a), 1);

    Release(Qt::Key_F9);
    Press(Qt::Key_F9);
    EXPECT_EQ(Records(a), 2);
    EXPECT_EQ(Histories(), QStringLiteral("RECORD | RECORD"));
}

TEST_F(ShortcutKeyPresses, ReleasingTheModifierFirstNeverSwallowsTheNextPress)
{
    const int a = Ids[0];
    Keys(a, [](TShortcutSettings &keys) { keys.Records = kCtrl | kF9; });
    Show(a);

    Press(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(Repeat(Qt::Key_F9, Qt::ControlModifier));
    // Ctrl goes up while F9 is still down, so the later repeat and release of F9 come without the
    // modifier. That release must still free the held Ctrl+F9, or the next press would be taken as
    // a repeat and the count would stay at 1.
    Release(Qt::Key_Control);
    EXPECT_FALSE(Repeat(Qt::Key_F9)) << "F9 alone is no shortcut";
    Release(Qt::Key_F9);
    EXPECT_EQ(Records(a), 1);

    EXPECT_FALSE(Press(Qt::Key_F9, Qt::ControlModifier));
    EXPECT_EQ(Records(a), 2);
}

TEST_F(ShortcutKeyPresses, ASwitchKeyEqualToTheRecordKeySwitchesFirstAndRecordsOnTheNewDevice)
{
    const int a = Ids[0];
    const int b = Ids[1];
    // F9 is now the record key of both devices and the switch key to b. A single press must switch
    // before it records, which puts the record on b and none on a.
    Keys(b, [](TShortcutSettings &keys) { keys.ChangeW = kF9; });
    Show(a);

    Press(Qt::Key_F9);

    EXPECT_EQ(Presenter->DisplayedDeviceID, b);
    EXPECT_EQ(Records(b), 1);
    EXPECT_EQ(Records(a), 0);
    EXPECT_TRUE(Repeat(Qt::Key_F9)) << "held on the new device";
    EXPECT_EQ(Records(b), 1);
}

TEST_F(ShortcutKeyPresses, EqualSwitchKeysEndOnTheLaterDevice)
{
    Keys(Ids[1], [](TShortcutSettings &keys) { keys.ChangeW = kCtrlQ; });
    Keys(Ids[2], [](TShortcutSettings &keys) { keys.ChangeW = kCtrlQ; });
    Show(Ids[0]);

    // One press goes through both matching switch keys in device order: the header shows 02, then
    // 03, and the later device stays.
    Press(Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(Log.Of(QStringLiteral("header.SetMeasureNum \"")),
              QStringList({QStringLiteral("header.SetMeasureNum \"02\""),
                           QStringLiteral("header.SetMeasureNum \"03\"")}));
    EXPECT_EQ(Presenter->DisplayedDeviceID, Ids[2]);
}

TEST_F(ShortcutKeyPresses, EverySwitchKeyWorksWhileTheDisplayedDeviceHasNone)
{
    Keys(Ids[0], [](TShortcutSettings &keys) { keys.ChangeW = kBareCtrl; });
    Keys(Ids[2], [](TShortcutSettings &keys) { keys.ChangeW = kCtrlQ; });
    Show(Ids[1]);

    // Pressing Ctrl alone arrives with its own modifier already set. The first device's switch key
    // is just that word and must not match, while Ctrl+Q still works although the displayed device
    // has no switch key.
    Press(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Presenter->DisplayedDeviceID, Ids[1]) << "a bare Ctrl is no key";
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(Presenter->DisplayedDeviceID, Ids[2]);
}

TEST_F(ShortcutKeyPresses, AHeldSwitchKeySwitchesOnce)
{
    Keys(Ids[1], [](TShortcutSettings &keys) { keys.ChangeW = kCtrlQ; });
    Show(Ids[0]);

    Press(Qt::Key_Q, Qt::ControlModifier);
    // Repeats of a switch key are passed on, not taken, because only command keys count as held;
    // even so the header may change only once.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Repeat(Qt::Key_Q, Qt::ControlModifier)) << "no command key is held";
    EXPECT_EQ(Log.Count(QStringLiteral("header.SetMeasureNum \"")), 1);
}

TEST_F(ShortcutKeyPresses, TheDeletePresetAndBatchKeysReachTheirCommands)
{
    test::TraceCapture trace;
    const int a = Ids[0];
    Show(a);
    // A record has to exist first, so that the count falling from 1 to 0 proves the deletion.
    Press(Qt::Key_F9);
    Release(Qt::Key_F9);

    Press(Qt::Key_F8);
    EXPECT_EQ(Records(a), 0) << "the record was deleted";
    Press(Qt::Key_F11);
    Ticks(10);
    Press(Qt::Key_F10);

    // The batch key leaves no history entry; it shows in the log as the call to the devices window
    // instead.
    EXPECT_EQ(Histories(), QStringLiteral("RECORD | ERASE | PRESET"));
    EXPECT_EQ(Commands(a, CmdSetPresetMea).size(), 1);
    EXPECT_EQ(Log.Count(QStringLiteral("devices.Execution_BatchRecord")), 1);
    for (const char *name : {"Record", "Delete", "Preset", "BatchRecord"})
        EXPECT_TRUE(trace.Contains(
            QStringLiteral("[DBG] FormShortCut Shortcut(%1) Pressed.").arg(QLatin1String(name))))
            << name;
}

TEST_F(ShortcutKeyPresses, TheKeysAreThoseOfTheDeviceShown)
{
    // F11 is this device's preset key too, so the press must still record. F9, the record key of
    // the other two devices, must do nothing here.
    Keys(Ids[1], [](TShortcutSettings &keys) { keys.Records = kF11; });
    Show(Ids[1]);
    Press(Qt::Key_F9);
    EXPECT_EQ(Records(Ids[1]), 0);

    Presenter->UnRegisterShortcut();
    Press(Qt::Key_F11);
    EXPECT_EQ(Records(Ids[1]), 0) << "no keys while unregistered";
    // Showing the device again brings its keys back. F11 was pressed while they were out of force
    // and never released, so that press must not have left the key held.
    Show(Ids[1]);
    Press(Qt::Key_F11);
    EXPECT_EQ(Records(Ids[1]), 1);
}

TEST_F(CommandsTest, WithoutDevicesNoKeyIsTaken)
{
    // With no device there are no keys to compare with: a first press and a repeat both go on to
    // the focused control and nothing is logged.
    EXPECT_FALSE(Presenter->ShortcutKeyPress(Qt::Key_F9, Qt::NoModifier, false));
    EXPECT_FALSE(Presenter->ShortcutKeyPress(Qt::Key_F9, Qt::NoModifier, true));
    EXPECT_TRUE(Log.Entries.isEmpty());
}

} // namespace
} // namespace davro
