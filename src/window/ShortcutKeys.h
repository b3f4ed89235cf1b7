#pragma once

// The main window's shortcut keys: one switch key per registered device
// (shows that device in the single display), and the four command keys of
// the displayed device (record, delete, preset, batch record). Keys are the
// stored 16-bit key words (TVirtualKeys); a word that names no key of the
// table, such as a bare modifier key, is no key and matches nothing.
//
// Holding a key down repeats it; the press that ran a command key is
// remembered as the held key (ExecKey) of the displayed device, so that its
// repeats are taken without running anything again.

#include "model/DeviceInfo.h"

#include <Qt>

#include <vector>

namespace davro {

// The switch key and the held key of one registered device.
struct TShortCutInfo {
    explicit TShortCutInfo(int deviceID = 0) : DeviceId(deviceID) {}

    int DeviceId = 0;
    int ChangeWKey = 0; // shows this device; 0 none
    int ExecKey = 0;    // the command key held down while this device is displayed; 0 none
};

// Which command keys a key is.
struct TCommandKeyMatch {
    bool Record = false;
    bool Delete = false;
    bool Preset = false;
    bool BatchRecord = false;

    bool Any() const { return Record || Delete || Preset || BatchRecord; }
};

class TShortcutKeys {
public:
    // The key of a stored word: the word without its unused bits, or 0 when
    // it names no key of the table.
    static int ShortcutOf(int word);
    // The key word of a Qt key press; 0 when it gives none (a modifier key
    // alone, a key the table does not hold).
    static int KeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

    // The switch keys of every device, in list order, and the command keys
    // of the displayed device's settings; a word that is no key leaves its
    // key cleared.
    void RegisterShortcut(const std::vector<TDeviceInfoPtr> &devices, const TShortcutSettings &displayed);
    // No switch, command or held keys.
    void UnRegisterShortcut();

    // The devices whose switch key is key, in list order.
    std::vector<int> SwitchTargets(int key) const;
    TCommandKeyMatch CommandKeysOf(int key) const;

    // Whether key is the command key held down while the device is displayed.
    bool IsHeld(int deviceID, int key) const;
    // The device's held key (the first record of the device).
    void SetExecKey(int deviceID, int key);
    // A key was released: the device's hold ends when it is the held key's
    // key, whichever modifiers are still down.
    void Release(int deviceID, int key);

    int ShortCutRecord() const { return FShortCutRecord; }
    int ShortCutDelete() const { return FShortCutDelete; }
    int ShortCutPreset() const { return FShortCutPreset; }
    int ShortCutBatchRecord() const { return FShortCutBatchRecord; }
    const std::vector<TShortCutInfo> &ShortCutChange() const { return FShortCutChange; }

private:
    TShortCutInfo *Find(int deviceID);
    const TShortCutInfo *Find(int deviceID) const;

    std::vector<TShortCutInfo> FShortCutChange;
    int FShortCutRecord = 0;
    int FShortCutDelete = 0;
    int FShortCutPreset = 0;
    int FShortCutBatchRecord = 0;
};

} // namespace davro
