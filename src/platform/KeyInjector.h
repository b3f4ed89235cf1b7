#pragma once

// Synthetic key strokes sent to the window that has the keyboard focus, as if
// typed on the keyboard.

#include <QTimer>

#include <optional>
#include <vector>

namespace davro {

class TX11Display;

// The keys keystroke output types. Each stands for a key symbol, not for a
// key position, so that it arrives the same on every keyboard layout.
enum class TSyntheticKey {
    Tab,
    Enter,
    Shift,
    Control,
    Alt,
    Left,
    Up,
    Right,
    F2,
    Apostrophe,
    V,
};

enum class TKeyAction {
    Press,
    Release,
};

struct TKeyStroke {
    TSyntheticKey Key = TSyntheticKey::Enter;
    TKeyAction Action = TKeyAction::Press;

    friend bool operator==(const TKeyStroke &, const TKeyStroke &) = default;
};

class TKeyInjector {
public:
    virtual ~TKeyInjector() = default;

    // Sends the strokes in order; false when they could not be sent.
    virtual bool Send(const std::vector<TKeyStroke> &strokes) = 0;
};

// Key strokes through the XTEST extension. Each key symbol is looked up in
// the keyboard map and group in use when the strokes are sent:
// - a key that has the symbol is pressed together with the modifiers its
//   shift level needs (Shift, the level-3 shift AltGr, or both), which are
//   released again right after the press;
// - when no key has the symbol in that group, a spare key code (one without
//   symbols) is bound to it for the moment. Programs read the changed map
//   only when they handle the key, so the binding is undone a second after
//   the last strokes, or when the injector is destroyed.
// Keys still held at the end of a batch are released. Within a Ctrl or Alt
// chord each release comes 25 ms after the event before it, so that a window
// manager has taken the keyboard for a combination it handles (Alt+Tab).
// Send returns once the server has played the events.
class TX11KeyInjector : public TKeyInjector {
public:
    explicit TX11KeyInjector(const TX11Display &display);
    ~TX11KeyInjector() override;
    TX11KeyInjector(const TX11KeyInjector &) = delete;
    TX11KeyInjector &operator=(const TX11KeyInjector &) = delete;

    bool Send(const std::vector<TKeyStroke> &strokes) override;

private:
    struct TKeyEvent {
        unsigned char Code = 0;
        bool Press = false;
        unsigned long DelayMs = 0; // the server waits this long before it
    };
    class TEventPlan; // the events of one batch as they are planned

    // The key events that type the strokes with the current keyboard map,
    // binding spare key codes where needed; nothing when that fails.
    std::optional<std::vector<TKeyEvent>> PlanEvents(const std::vector<TKeyStroke> &strokes);
    void UndoBindings();

    const TX11Display &m_display;
    std::vector<unsigned char> m_boundKeycodes;
    QTimer m_undoTimer;
};

} // namespace davro
