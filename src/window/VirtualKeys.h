#pragma once

// Shortcut keys as the settings store them: 16-bit key words with the
// virtual-key code of the key in the low byte and the modifiers above it
// (0x100 Shift, 0x200 Ctrl, 0x400 Alt). Linux has no virtual keys, so this
// unit holds the one table that ties each virtual key the program knows to
// its Qt key and to its name, and converts key presses, words and key texts
// into one another.
//
// The punctuation keys take their US-layout virtual-key codes. A key press
// that arrives as a shifted character (Shift+1 as "!", Shift+; as ":") is
// taken back to the key that carries it on a US keyboard, so that capturing
// a key and pressing it again give the same word on any one keyboard.

#include <QString>
#include <QStringView>
#include <Qt>

#include <vector>

namespace davro {

// A key word as a Qt key press: the Qt key (0 when the virtual key has no
// Qt key) and the modifiers, with Qt::KeypadModifier for the numeric pad.
struct TKeyCombination {
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;

    friend bool operator==(const TKeyCombination &, const TKeyCombination &) = default;
};

class TVirtualKeys {
public:
    static constexpr int kShift = 0x100;
    static constexpr int kCtrl = 0x200;
    static constexpr int kAlt = 0x400;
    static constexpr int kKeyMask = 0xFF;
    // The part of a stored word that names a key combination; other bits are
    // ignored wherever a word is read.
    static constexpr int kWordMask = kAlt | kCtrl | kShift | kKeyMask;

    // Every virtual key of the table, in table order (letters, digits,
    // function keys, numeric pad, named keys, punctuation).
    static std::vector<int> Keys();

    // The virtual key of a Qt key press, or 0 when the key has none. The
    // numeric pad is told apart by Qt::KeypadModifier; shifted characters
    // give their unshifted key. Modifier keys have no virtual key here.
    static int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
    // The Qt key of a virtual key, or 0 when the table does not hold it.
    static int QtKeyOf(int virtualKey);
    // Whether the virtual key is one of the numeric pad.
    static bool IsKeypad(int virtualKey);

    // The key's name, as a keyboard's key cap shows it ("A", "F5", "Num 1",
    // "Page Up", ";"); empty for a key the table does not hold.
    static QString Name(int virtualKey);
    // The virtual key of a name (letter case and blanks disregarded), or 0.
    static int VirtualKeyOfName(QStringView name);

    // Whether the Qt key is a modifier key (Shift, Ctrl, Alt, Meta, AltGr).
    static bool IsModifierKey(int qtKey);
    // The word's modifier bits for the Shift, Ctrl and Alt modifiers.
    static int ModifierBits(Qt::KeyboardModifiers modifiers);

    // The key word of a key press, or 0 when the press gives no storable
    // combination: a modifier key alone, a key without virtual key, or a
    // press with the Meta modifier, which a word cannot hold.
    static int WordOf(int qtKey, Qt::KeyboardModifiers modifiers);
    // The Qt key press of a key word; a word without a known key gives key 0
    // with the word's modifiers.
    static TKeyCombination StrokeOf(int word);

    // Whether a key press (auto-repeat is the caller's business) is the
    // stored combination. Word 0 and modifier-only presses match nothing.
    static bool Matches(int word, int qtKey, Qt::KeyboardModifiers modifiers);
};

// The text of a key word: "Alt + ", "Ctrl + ", "Shift + " (in this order,
// each when set), then the key's name. A key the table does not hold (a
// modifier key among them) has no name, so only the prefixes remain; word 0
// gives "".
QString HotKeyToText(int word);

// The word of a key text as HotKeyToText writes it, also with the blanks
// around "+" left out and the modifiers in any order. A text that names no
// known key gives 0.
int TextToHotKey(const QString &text);

} // namespace davro
