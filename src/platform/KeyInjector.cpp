#include "platform/KeyInjector.h"

#include "platform/DebugOutput.h"
#include "platform/X11Display.h"
#include "platform/X11ErrorTrap.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <bit>
#include <map>
#include <optional>

namespace davro {

namespace {

constexpr int kBindingLifetimeMs = 1000;
// The server holds back each release within a Ctrl or Alt chord this long: a
// window manager that grabs the combination (Alt+Tab) takes the whole keyboard
// only when it handles the press, and releases that came before would not
// reach it.
constexpr unsigned long kChordReleaseDelayMs = 25;
constexpr int kModifierCount = 8; // Shift, Lock, Control, Mod1..Mod5

KeySym KeySymOf(TSyntheticKey key)
{
    switch (key) {
    case TSyntheticKey::Tab: return XK_Tab;
    case TSyntheticKey::Enter: return XK_Return;
    case TSyntheticKey::Shift: return XK_Shift_L;
    case TSyntheticKey::Control: return XK_Control_L;
    case TSyntheticKey::Alt: return XK_Alt_L;
    case TSyntheticKey::Left: return XK_Left;
    case TSyntheticKey::Up: return XK_Up;
    case TSyntheticKey::Right: return XK_Right;
    case TSyntheticKey::F2: return XK_F2;
    case TSyntheticKey::Apostrophe: return XK_apostrophe;
    case TSyntheticKey::V: return XK_v;
    }
    return NoSymbol;
}

// Where a key symbol is: the key code and the real modifiers that select its level.
struct TKeyPlacement {
    KeyCode Code = 0;
    unsigned Modifiers = 0;
};

// The keyboard map and group in use, read once per batch of strokes.
class TKeyboardMap {
public:
    explicit TKeyboardMap(Display *display)
        : m_map(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd)),
          m_modifiers(XGetModifierMapping(display))
    {
        XkbStateRec state{};
        if (XkbGetState(display, XkbUseCoreKbd, &state) == Success)
            m_group = state.group;
    }
    ~TKeyboardMap()
    {
        if (m_map)
            XkbFreeKeyboard(m_map, 0, True);
        if (m_modifiers)
            XFreeModifiermap(m_modifiers);
    }
    TKeyboardMap(const TKeyboardMap &) = delete;
    TKeyboardMap &operator=(const TKeyboardMap &) = delete;

    bool IsValid() const { return m_map && m_map->map && m_modifiers; }

    // The key with the symbol in the current group that needs the fewest
    // modifiers; nothing when no key has it.
    std::optional<TKeyPlacement> Find(KeySym symbol) const
    {
        std::optional<TKeyPlacement> best;
        for (int code = m_map->min_key_code; code <= m_map->max_key_code; ++code) {
            const auto keycode = static_cast<KeyCode>(code);
            const int group = EffectiveGroup(keycode);
            if (group < 0)
                continue;
            const XkbKeyTypePtr type = XkbKeyKeyType(m_map, keycode, group);
            for (int level = 0; level < type->num_levels; ++level) {
                if (XkbKeySymEntry(m_map, keycode, level, group) != symbol)
                    continue;
                const std::optional<unsigned> modifiers = ModifiersForLevel(*type, level);
                if (modifiers && (!best || std::popcount(*modifiers) < std::popcount(best->Modifiers)))
                    best = TKeyPlacement{keycode, *modifiers};
            }
        }
        return best;
    }

    // A key that sets the real modifier of that index.
    std::optional<KeyCode> ModifierKey(int index) const
    {
        const int width = m_modifiers->max_keypermod;
        for (int i = 0; i < width; ++i) {
            const KeyCode code = m_modifiers->modifiermap[index * width + i];
            if (code != 0)
                return code;
        }
        return std::nullopt;
    }

    // A key code without symbols that is not in taken.
    std::optional<KeyCode> SpareKeycode(const std::vector<KeyCode> &taken) const
    {
        for (int code = m_map->max_key_code; code >= m_map->min_key_code; --code) {
            const auto keycode = static_cast<KeyCode>(code);
            if (XkbKeyNumSyms(m_map, keycode) == 0
                && std::find(taken.begin(), taken.end(), keycode) == taken.end())
                return keycode;
        }
        return std::nullopt;
    }

private:
    // The group of the key that the current group selects, following the
    // key's rule for groups it does not have; -1 for a key without symbols.
    int EffectiveGroup(KeyCode code) const
    {
        const int groups = XkbKeyNumGroups(m_map, code);
        if (groups == 0)
            return -1;
        if (m_group < groups)
            return m_group;
        const unsigned char info = XkbKeyGroupInfo(m_map, code);
        switch (XkbOutOfRangeGroupAction(info)) {
        case XkbRedirectIntoRange: {
            const int redirected = XkbOutOfRangeGroupNumber(info);
            return redirected < groups ? redirected : 0;
        }
        case XkbClampIntoRange:
            return groups - 1;
        default:
            return m_group % groups;
        }
    }

    // The real modifiers that select level in a key type: the entry with the
    // fewest, never one that needs Caps Lock.
    static std::optional<unsigned> ModifiersForLevel(const XkbKeyTypeRec &type, int level)
    {
        if (level == 0)
            return 0u;
        std::optional<unsigned> best;
        for (int i = 0; i < type.map_count; ++i) {
            const XkbKTMapEntryRec &entry = type.map[i];
            if (!entry.active || entry.level != level)
                continue;
            const unsigned mask = entry.mods.mask;
            if (mask == 0 || (mask & LockMask))
                continue;
            if (!best || std::popcount(mask) < std::popcount(*best))
                best = mask;
        }
        return best;
    }

    XkbDescPtr m_map;
    XModifierKeymap *m_modifiers;
    int m_group = 0;
};

// Where the key of the symbol is. When no key has it in the current group, a
// spare key code is bound to it for the moment and noted in bound; nothing
// when no key code is spare.
std::optional<TKeyPlacement> placeSymbol(Display *display, const TKeyboardMap &map, KeySym symbol,
                                         std::vector<KeyCode> &bound)
{
    if (const std::optional<TKeyPlacement> found = map.Find(symbol))
        return found;
    const std::optional<KeyCode> spare = map.SpareKeycode(bound);
    if (!spare) {
        DebugOutput(QStringLiteral("[DBG] TX11KeyInjector : no key for the symbol 0x%1").arg(symbol, 0, 16));
        return std::nullopt;
    }
    KeySym symbols[2] = {symbol, symbol};
    XChangeKeyboardMapping(display, *spare, 2, symbols, 1);
    bound.push_back(*spare);
    return TKeyPlacement{*spare, 0};
}

} // namespace

// The key events of one batch as they are planned, and the keys they leave
// pressed so far.
class TX11KeyInjector::TEventPlan {
public:
    // The events of one stroke of the key. False when no key sets a modifier
    // that the key's level needs.
    bool Add(const TKeyStroke &stroke, const TKeyPlacement &key, const TKeyboardMap &map)
    {
        const bool chordModifier = stroke.Key == TSyntheticKey::Control || stroke.Key == TSyntheticKey::Alt;
        if (stroke.Action == TKeyAction::Release) {
            // Keys of a chord and the chord's modifier itself are released late.
            Release(key.Code, m_chordModifiersHeld > 0 ? kChordReleaseDelayMs : CurrentTime);
            if (chordModifier)
                --m_chordModifiersHeld;
            return true;
        }
        if (chordModifier)
            ++m_chordModifiersHeld;
        return PressAtLevel(key, map);
    }

    // The events planned, followed by the releases of the keys still
    // pressed, the last pressed first: nothing stays pressed.
    std::vector<TKeyEvent> Finish()
    {
        while (!m_held.empty())
            Release(m_held.back(), CurrentTime);
        return std::move(m_events);
    }

private:
    // Presses the key together with the modifiers of its level that are not
    // held yet; those are released again right after the press.
    bool PressAtLevel(const TKeyPlacement &key, const TKeyboardMap &map)
    {
        std::vector<KeyCode> levelModifiers;
        for (int index = 0; index < kModifierCount; ++index) {
            if (!(key.Modifiers & (1u << index)))
                continue;
            const std::optional<KeyCode> modifier = map.ModifierKey(index);
            if (!modifier) {
                DebugOutput(QStringLiteral("[DBG] TX11KeyInjector : no key sets modifier %1").arg(index));
                return false;
            }
            if (!IsHeld(*modifier)) {
                Press(*modifier);
                levelModifiers.push_back(*modifier);
            }
        }
        Press(key.Code);
        for (auto modifier = levelModifiers.rbegin(); modifier != levelModifiers.rend(); ++modifier)
            Release(*modifier, CurrentTime);
        return true;
    }

    void Press(KeyCode code)
    {
        m_events.push_back({code, true, CurrentTime});
        m_held.push_back(code);
    }

    void Release(KeyCode code, unsigned long delayMs)
    {
        m_events.push_back({code, false, delayMs});
        const auto found = std::find(m_held.begin(), m_held.end(), code);
        if (found != m_held.end())
            m_held.erase(found);
    }

    bool IsHeld(KeyCode code) const { return std::find(m_held.begin(), m_held.end(), code) != m_held.end(); }

    std::vector<TKeyEvent> m_events;
    std::vector<KeyCode> m_held;
    int m_chordModifiersHeld = 0; // Ctrl or Alt pressed by the strokes and not released yet
};

TX11KeyInjector::TX11KeyInjector(const TX11Display &display) : m_display(display)
{
    m_undoTimer.setSingleShot(true);
    m_undoTimer.setInterval(kBindingLifetimeMs);
    QObject::connect(&m_undoTimer, &QTimer::timeout, [this] { UndoBindings(); });
}

TX11KeyInjector::~TX11KeyInjector()
{
    UndoBindings();
}

bool TX11KeyInjector::Send(const std::vector<TKeyStroke> &strokes)
{
    if (strokes.empty())
        return true;
    TX11ErrorTrap trap(m_display);
    const std::optional<std::vector<TKeyEvent>> events = PlanEvents(strokes);
    if (!m_boundKeycodes.empty())
        m_undoTimer.start();
    if (!events)
        return false;
    for (const TKeyEvent &event : *events)
        XTestFakeKeyEvent(m_display.Handle(), event.Code, event.Press ? True : False, event.DelayMs);
    if (!trap.Passed()) { // also waits until the server has played them
        DebugOutput(QStringLiteral("[DBG] TX11KeyInjector : the X server refused the key strokes"));
        return false;
    }
    return true;
}

std::optional<std::vector<TX11KeyInjector::TKeyEvent>>
TX11KeyInjector::PlanEvents(const std::vector<TKeyStroke> &strokes)
{
    Display *const display = m_display.Handle();
    const TKeyboardMap map(display);
    if (!map.IsValid()) {
        DebugOutput(QStringLiteral("[DBG] TX11KeyInjector : the keyboard map cannot be read"));
        return std::nullopt;
    }

    TEventPlan plan;
    std::map<KeySym, TKeyPlacement> placements; // each symbol is placed once per batch
    for (const TKeyStroke &stroke : strokes) {
        const KeySym symbol = KeySymOf(stroke.Key);
        auto placement = placements.find(symbol);
        if (placement == placements.end()) {
            const std::optional<TKeyPlacement> found = placeSymbol(display, map, symbol, m_boundKeycodes);
            if (!found)
                return std::nullopt;
            placement = placements.emplace(symbol, *found).first;
        }
        if (!plan.Add(stroke, placement->second, map))
            return std::nullopt;
    }
    return plan.Finish();
}

void TX11KeyInjector::UndoBindings()
{
    if (m_boundKeycodes.empty())
        return;
    TX11ErrorTrap trap(m_display);
    KeySym none = NoSymbol;
    for (const unsigned char code : m_boundKeycodes)
        XChangeKeyboardMapping(m_display.Handle(), code, 1, &none, 1);
    m_boundKeycodes.clear();
    trap.Passed();
}

} // namespace davro
