/*
 * Holds the registered key words and answers which of them a given key equals. RegisterShortcut
 * must run before the lookups can match, and each call replaces the whole set. Lookups compare
 * entire words, modifiers included, while Release compares the key part alone. An unset shortcut
 * is stored as 0, so the lookups turn a key of 0 away before comparing.
 */
#include "window/ShortcutKeys.h"

#include "platform/DebugOutput.h"
#include "window/VirtualKeys.h"

namespace davro {
namespace {

// The key of a command word, with the trace of a key taken.
int registered(int word)
{
    const int key = TShortcutKeys::ShortcutOf(word);
    if (key != 0)
        DebugOutput(QStringLiteral("[DBG]RegisterShortcut register Shortcut: ") + HotKeyToText(key));
    return key;
}

} // namespace

int TShortcutKeys::ShortcutOf(int word)
{
    // The table is asked about the key part only, but the result keeps the modifier bits that
    // later comparisons need.
    const int key = word & TVirtualKeys::kWordMask;
    return TVirtualKeys::Name(key & TVirtualKeys::kKeyMask).isEmpty() ? 0 : key;
}

int TShortcutKeys::KeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    return TVirtualKeys::WordOf(qtKey, modifiers);
}

void TShortcutKeys::RegisterShortcut(const std::vector<TDeviceInfoPtr> &devices,
                                     const TShortcutSettings &displayed)
{
    // Every device's switch key, whatever the displayed device's own is:
    // the records also hold the displayed device's held key.
    FShortCutChange.clear();
    // Clearing drops the held keys as well, so a key still down across a new registration no
    // longer counts as held.
    FShortCutChange.reserve(devices.size());
    for (const TDeviceInfoPtr &device : devices) {
        // A null entry still gets a record, with id 0 and no switch key, so records and devices
        // stay the same in number.
        TShortCutInfo info(device ? device->DeviceId : 0);
        if (device && device->Display && device->Display->Shortcut)
            info.ChangeWKey = ShortcutOf(device->Display->Shortcut->ChangeW);
        FShortCutChange.push_back(info);
    }
    FShortCutRecord = registered(displayed.Records);
    FShortCutDelete = registered(displayed.Delete);
    FShortCutPreset = registered(displayed.Preset);
    FShortCutBatchRecord = registered(displayed.BatchRecord);
}

void TShortcutKeys::UnRegisterShortcut()
{
    FShortCutChange.clear();
    FShortCutRecord = 0;
    FShortCutDelete = 0;
    FShortCutPreset = 0;
    FShortCutBatchRecord = 0;
}

std::vector<int> TShortcutKeys::SwitchTargets(int key) const
{
    std::vector<int> targets;
    if (key == 0)
        return targets;
    for (const TShortCutInfo &info : FShortCutChange) {
        if (info.ChangeWKey == key)
            targets.push_back(info.DeviceId);
    }
    return targets;
}

TCommandKeyMatch TShortcutKeys::CommandKeysOf(int key) const
{
    if (key == 0)
        return {};
    // The order follows the fields of TCommandKeyMatch; commands sharing one word are all
    // reported.
    return {key == FShortCutRecord, key == FShortCutDelete, key == FShortCutPreset,
            key == FShortCutBatchRecord};
}

bool TShortcutKeys::IsHeld(int deviceID, int key) const
{
    const TShortCutInfo *info = Find(deviceID);
    return info && key != 0 && info->ExecKey == key;
}

void TShortcutKeys::SetExecKey(int deviceID, int key)
{
    if (TShortCutInfo *info = Find(deviceID))
        info->ExecKey = key;
}

void TShortcutKeys::Release(int deviceID, int key)
{
    TShortCutInfo *info = Find(deviceID);
    // If a modifier is let go first, the release word differs from ExecKey in its modifier bits,
    // and comparing whole words would leave the key held.
    const int released = key & TVirtualKeys::kKeyMask;
    if (info && released != 0 && (info->ExecKey & TVirtualKeys::kKeyMask) == released)
        info->ExecKey = 0;
}

TShortCutInfo *TShortcutKeys::Find(int deviceID)
{
    // With duplicate ids the first record wins. The pointer is good only until the list is next
    // registered or cleared.
    for (TShortCutInfo &info : FShortCutChange) {
        if (info.DeviceId == deviceID)
            return &info;
    }
    return nullptr;
}

const TShortCutInfo *TShortcutKeys::Find(int deviceID) const
{
    for (const TShortCutInfo &info : FShortCutChange) {
        if (info.DeviceId == deviceID)
            return &info;
    }
    return nullptr;
}

} // namespace davro
