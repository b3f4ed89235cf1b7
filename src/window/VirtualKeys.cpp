/*
 * Converts between Qt key presses, stored key words and key texts. All directions go through one
 * table, built on first use and constant afterwards, with a second list that only helps to turn
 * presses into virtual keys. WordOf builds a word from a press and StrokeOf goes back, while
 * HotKeyToText and TextToHotKey do the same for names. The value 0 means "no key" throughout,
 * which works because no table entry has virtual key 0.
 */
#include "window/VirtualKeys.h"

#include <array>

namespace davro {
namespace {

// One key of the table.
struct TKeyEntry {
    int VirtualKey;
    int QtKey;
    bool Keypad; // arrives with Qt::KeypadModifier
    QString Name;
};

// A Qt key that also gives a virtual key of the table: a shifted character
// of a US keyboard, or a second Qt key for the same key.
struct TKeyAlias {
    int QtKey;
    int VirtualKey;
};

constexpr int kVkBack = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkReturn = 0x0D;
constexpr int kVkSnapshot = 0x2C;
constexpr int kVkDecimal = 0x6E;

// The table is a function-local static, so it is built once and its entries never move; entryOf
// relies on this when it hands out pointers into it. The searches take the first match and Keys()
// exposes the order, so new entries should keep both in mind.
const std::vector<TKeyEntry> &keyTable()
{
    static const std::vector<TKeyEntry> table = [] {
        std::vector<TKeyEntry> keys;
        // Virtual keys and Qt keys both run consecutively over the letters, so one offset serves
        // both: i = 2 gives 0x43, Qt::Key_C and "C".
        for (int i = 0; i < 26; ++i)
            keys.push_back({0x41 + i, Qt::Key_A + i, false, QString(QChar(u'A' + i))});
        for (int i = 0; i < 10; ++i)
            keys.push_back({0x30 + i, Qt::Key_0 + i, false, QString(QChar(u'0' + i))});
        // The names count from 1 while the offset counts from 0: i = 4 gives 0x74 and "F5".
        for (int i = 0; i < 24; ++i)
            keys.push_back({0x70 + i, Qt::Key_F1 + i, false, QStringLiteral("F%1").arg(i + 1)});
        // These share their Qt keys with the digit row; only the Keypad flag tells Qt::Key_1 as
        // 0x61 from Qt::Key_1 as 0x31.
        for (int i = 0; i < 10; ++i)
            keys.push_back({0x60 + i, Qt::Key_0 + i, true, QStringLiteral("Num %1").arg(i)});
        const std::array<TKeyEntry, 5> keypad = {{
            {0x6A, Qt::Key_Asterisk, true, QStringLiteral("Num *")},
            {0x6B, Qt::Key_Plus, true, QStringLiteral("Num +")},
            {0x6D, Qt::Key_Minus, true, QStringLiteral("Num -")},
            {kVkDecimal, Qt::Key_Period, true, QStringLiteral("Num .")},
            {0x6F, Qt::Key_Slash, true, QStringLiteral("Num /")},
        }};
        keys.insert(keys.end(), keypad.begin(), keypad.end());
        const std::array<TKeyEntry, 17> named = {{
            {0x20, Qt::Key_Space, false, QStringLiteral("Space")},
            {kVkReturn, Qt::Key_Return, false, QStringLiteral("Enter")},
            {0x1B, Qt::Key_Escape, false, QStringLiteral("Esc")},
            {kVkTab, Qt::Key_Tab, false, QStringLiteral("Tab")},
            {kVkBack, Qt::Key_Backspace, false, QStringLiteral("Backspace")},
            {0x2D, Qt::Key_Insert, false, QStringLiteral("Insert")},
            {0x2E, Qt::Key_Delete, false, QStringLiteral("Delete")},
            {0x24, Qt::Key_Home, false, QStringLiteral("Home")},
            {0x23, Qt::Key_End, false, QStringLiteral("End")},
            {0x21, Qt::Key_PageUp, false, QStringLiteral("Page Up")},
            {0x22, Qt::Key_PageDown, false, QStringLiteral("Page Down")},
            {0x25, Qt::Key_Left, false, QStringLiteral("Left")},
            {0x26, Qt::Key_Up, false, QStringLiteral("Up")},
            {0x27, Qt::Key_Right, false, QStringLiteral("Right")},
            {0x28, Qt::Key_Down, false, QStringLiteral("Down")},
            {0x13, Qt::Key_Pause, false, QStringLiteral("Pause")},
            {kVkSnapshot, Qt::Key_Print, false, QStringLiteral("Print")},
        }};
        keys.insert(keys.end(), named.begin(), named.end());
        const std::array<TKeyEntry, 11> punctuation = {{
            {0xBA, Qt::Key_Semicolon, false, QStringLiteral(";")},
            {0xBB, Qt::Key_Equal, false, QStringLiteral("=")},
            {0xBC, Qt::Key_Comma, false, QStringLiteral(",")},
            {0xBD, Qt::Key_Minus, false, QStringLiteral("-")},
            {0xBE, Qt::Key_Period, false, QStringLiteral(".")},
            {0xBF, Qt::Key_Slash, false, QStringLiteral("/")},
            {0xC0, Qt::Key_QuoteLeft, false, QStringLiteral("`")},
            {0xDB, Qt::Key_BracketLeft, false, QStringLiteral("[")},
            {0xDC, Qt::Key_Backslash, false, QStringLiteral("\\")},
            {0xDD, Qt::Key_BracketRight, false, QStringLiteral("]")},
            {0xDE, Qt::Key_Apostrophe, false, QStringLiteral("'")},
        }};
        keys.insert(keys.end(), punctuation.begin(), punctuation.end());
        return keys;
    }();
    return table;
}

// Qt keys that are not the table's own key of a virtual key. The shifted
// characters are those of a US keyboard.
constexpr std::array<TKeyAlias, 24> kAliases = {{
    {Qt::Key_Enter, kVkReturn},    // the numeric pad's Enter
    {Qt::Key_Backtab, kVkTab},     // Shift+Tab
    {Qt::Key_SysReq, kVkSnapshot}, // Alt+Print
    {Qt::Key_ParenRight, 0x30},    {Qt::Key_Exclam, 0x31},     {Qt::Key_At, 0x32},
    {Qt::Key_NumberSign, 0x33},    {Qt::Key_Dollar, 0x34},     {Qt::Key_Percent, 0x35},
    {Qt::Key_AsciiCircum, 0x36},   {Qt::Key_Ampersand, 0x37},  {Qt::Key_Asterisk, 0x38},
    {Qt::Key_ParenLeft, 0x39},     {Qt::Key_Colon, 0xBA},      {Qt::Key_Plus, 0xBB},
    {Qt::Key_Less, 0xBC},          {Qt::Key_Underscore, 0xBD}, {Qt::Key_Greater, 0xBE},
    {Qt::Key_Question, 0xBF},      {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Bar, 0xDC},           {Qt::Key_BraceRight, 0xDD}, {Qt::Key_QuoteDbl, 0xDE},
}};

// The pointer stays valid after the call because the table is static; it is null for a virtual key
// the table does not hold.
const TKeyEntry *entryOf(int virtualKey)
{
    for (const TKeyEntry &entry : keyTable()) {
        if (entry.VirtualKey == virtualKey)
            return &entry;
    }
    return nullptr;
}

// Both the Qt key and the pad flag must match, so a pad key is not found as a main-block key by
// accident; the caller decides whether to try again with the other flag.
int keyOfQtKey(int qtKey, bool keypad)
{
    for (const TKeyEntry &entry : keyTable()) {
        if (entry.QtKey == qtKey && entry.Keypad == keypad)
            return entry.VirtualKey;
    }
    return 0;
}

// A name without blanks and letter case, for the lenient reading of names.
QString looseName(QStringView name)
{
    // "Page Up", "pageup" and "PAGE  UP" all become "pageup".
    QString loose;
    loose.reserve(name.size());
    for (const QChar c : name) {
        if (!c.isSpace())
            loose.append(c.toCaseFolded());
    }
    return loose;
}

QStringView skipBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front().isSpace())
        text = text.mid(1);
    return text;
}

struct TModifierName {
    QLatin1StringView Name;
    int Bit;
};

// In the order the texts write them.
constexpr std::array<TModifierName, 3> kModifierNames = {{
    {QLatin1StringView("Alt"), TVirtualKeys::kAlt},
    {QLatin1StringView("Ctrl"), TVirtualKeys::kCtrl},
    {QLatin1StringView("Shift"), TVirtualKeys::kShift},
}};

} // namespace

std::vector<int> TVirtualKeys::Keys()
{
    std::vector<int> keys;
    keys.reserve(keyTable().size());
    for (const TKeyEntry &entry : keyTable())
        keys.push_back(entry.VirtualKey);
    return keys;
}

// Tries three sources in turn: pad entries, main entries, then aliases. With the keypad modifier
// "*" is 0x6A; without it no main entry has that Qt key, and the alias gives 0x38, the 8 key. The
// pad's Enter fails the first two lookups and reaches 0x0D through its alias.
int TVirtualKeys::VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const int key = keyOfQtKey(qtKey, true))
            return key;
        // A decimal-comma pad; other pad keys without NumLock arrive as the
        // navigation keys they carry and are looked up as those.
        if (qtKey == Qt::Key_Comma)
            return kVkDecimal;
    }
    if (const int key = keyOfQtKey(qtKey, false))
        return key;
    for (const TKeyAlias &alias : kAliases) {
        if (alias.QtKey == qtKey)
            return alias.VirtualKey;
    }
    return 0;
}

int TVirtualKeys::QtKeyOf(int virtualKey)
{
    const TKeyEntry *entry = entryOf(virtualKey);
    return entry ? entry->QtKey : 0;
}

bool TVirtualKeys::IsKeypad(int virtualKey)
{
    const TKeyEntry *entry = entryOf(virtualKey);
    return entry && entry->Keypad;
}

QString TVirtualKeys::Name(int virtualKey)
{
    const TKeyEntry *entry = entryOf(virtualKey);
    return entry ? entry->Name : QString();
}

int TVirtualKeys::VirtualKeyOfName(QStringView name)
{
    if (name.isEmpty())
        return 0;
    // The exact pass comes first and needs no folded copies, so names written by HotKeyToText are
    // settled here; only other spellings reach the loose pass.
    for (const TKeyEntry &entry : keyTable()) {
        if (entry.Name == name)
            return entry.VirtualKey;
    }
    // A name of blanks alone becomes empty here and matches no entry, so it gives 0.
    const QString loose = looseName(name);
    for (const TKeyEntry &entry : keyTable()) {
        if (looseName(entry.Name) == loose)
            return entry.VirtualKey;
    }
    return 0;
}

bool TVirtualKeys::IsModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return true;
    default: return false;
    }
}

int TVirtualKeys::ModifierBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        bits |= kShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        bits |= kCtrl;
    if (modifiers.testFlag(Qt::AltModifier))
        bits |= kAlt;
    return bits;
}

int TVirtualKeys::WordOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // A press with Meta is refused rather than stored without it; otherwise Meta+A would become
    // 0x41, the word of a plain A.
    if (IsModifierKey(qtKey) || modifiers.testFlag(Qt::MetaModifier))
        return 0;
    const int virtualKey = VirtualKeyOf(qtKey, modifiers);
    if (virtualKey == 0)
        return 0;
    // The key fills the low byte and the modifiers lie above it, so the two never overlap:
    // Ctrl+Shift+F5 is 0x200 | 0x100 | 0x74 = 0x374. The keypad modifier needs no bit because the
    // virtual key already implies it.
    return ModifierBits(modifiers) | virtualKey;
}

// Gives the table's own Qt key, not the shifted character a press may arrive as: 0x131 becomes
// Qt::Key_1 with Shift, not Qt::Key_Exclam. 0x461 becomes Qt::Key_1 with Alt and the keypad
// modifier.
TKeyCombination TVirtualKeys::StrokeOf(int word)
{
    const int virtualKey = word & kKeyMask;
    TKeyCombination stroke;
    stroke.Key = QtKeyOf(virtualKey);
    if (word & kShift)
        stroke.Modifiers |= Qt::ShiftModifier;
    if (word & kCtrl)
        stroke.Modifiers |= Qt::ControlModifier;
    if (word & kAlt)
        stroke.Modifiers |= Qt::AltModifier;
    if (IsKeypad(virtualKey))
        stroke.Modifiers |= Qt::KeypadModifier;
    return stroke;
}

bool TVirtualKeys::Matches(int word, int qtKey, Qt::KeyboardModifiers modifiers)
{
    const int stored = word & kWordMask;
    // WordOf returns 0 for a press it cannot store, so without this test an unset shortcut would
    // match every such press.
    if ((stored & kKeyMask) == 0)
        return false;
    // The modifiers must agree exactly: stored Ctrl+A (0x241) does not match Ctrl+Shift+A (0x341).
    return WordOf(qtKey, modifiers) == stored;
}

QString HotKeyToText(int word)
{
    // Masking first makes a word that has only unrelated higher bits read as 0 and give an empty
    // text.
    word &= TVirtualKeys::kWordMask;
    if (word == 0)
        return {};
    QString text;
    for (const TModifierName &modifier : kModifierNames) {
        if (word & modifier.Bit) {
            text += modifier.Name;
            text += QLatin1StringView(" + ");
        }
    }
    return text + TVirtualKeys::Name(word & TVirtualKeys::kKeyMask);
}

int TextToHotKey(const QString &text)
{
    QStringView rest = QStringView(text).trimmed();
    int bits = 0;
    bool stripped = true;
    // Each pass strips one modifier and then starts over at the first name, which allows any
    // order. "shift+ctrl + page up" loses "shift+", then "ctrl + ", and "page up" gives 0x21, so
    // the word is 0x321. The loop ends because every successful pass shortens the rest.
    while (stripped) {
        stripped = false;
        for (const TModifierName &modifier : kModifierNames) {
            if (!rest.startsWith(modifier.Name, Qt::CaseInsensitive))
                continue;
            const QStringView after = skipBlanks(rest.mid(modifier.Name.size()));
            // A modifier name counts only when a "+" follows; otherwise the text is left whole for
            // the name lookup.
            if (!after.startsWith(u'+'))
                continue;
            // Only the "+" right after a modifier is consumed, so the one in "Alt + Num +" stays
            // part of the key name and the word is 0x46B.
            rest = skipBlanks(after.mid(1));
            bits |= modifier.Bit;
            stripped = true;
            break;
        }
    }
    const int virtualKey = TVirtualKeys::VirtualKeyOfName(rest);
    // Modifiers without a known key are dropped altogether, so "Ctrl + " gives 0 and not 0x200.
    return virtualKey == 0 ? 0 : bits | virtualKey;
}

} // namespace davro
