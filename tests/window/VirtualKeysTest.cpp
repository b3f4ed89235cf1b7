// Key words, key texts and key presses: the texts the shortcut page shows
// and reads back, and the presses the main window matches against the
// stored words.

#include "window/VirtualKeys.h"

#include "model/DeviceInfo.h"

#include "CaseName.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace davro {
namespace {

// Checks three conversions against each other: word to text and back, word to Qt stroke and back,
// and press against word. In a word the low byte is the key code, and 0x100, 0x200 and 0x400 stand
// for Shift, Ctrl and Alt, so 0x374 is Ctrl + Shift + F5. Tables of named cases feed the
// parameterized tests with fixed examples, while loops over TVirtualKeys::Keys() check that no key
// is lost on the way out and back. The value 0 means "no combination" throughout: unreadable texts
// and unusable presses give it, and it must match nothing.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// ---------------------------------------------------------------------------
// Word -> text

struct TextCase {
    const char *name;
    int word;
    const char *text;
    // Differs from word where the text cannot carry everything: 0xA2E is written as "Ctrl +
    // Delete" and comes back as 0x22E, and 0x11 gives an empty text that comes back as 0.
    int readBack; // what TextToHotKey makes of the text
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// namespace of TextCase. Without it a failure message would show the raw bytes of the struct.
void PrintTo(const TextCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class HotKeyTextTest : public ::testing::TestWithParam<TextCase> {};

// The expected text, not the one just produced, is read back, so a wrong result of HotKeyToText
// cannot spoil the second check.
TEST_P(HotKeyTextTest, WritesModifiersInOrderThenTheKeyName)
{
    const TextCase &tested = GetParam();
    EXPECT_EQ(HotKeyToText(tested.word), QString::fromUtf8(tested.text));
    EXPECT_EQ(TextToHotKey(QString::fromUtf8(tested.text)), tested.readBack);
}

// The modifiers are written as Alt, Ctrl, Shift, from the highest bit to the lowest: 0x741 is
// 0x400 + 0x200 + 0x100 + 0x41. F1 is 0x70, which makes the decimal 120 (0x78) F9. A key without a
// name still leaves its modifiers in the text, and such a text reads back as 0.
INSTANTIATE_TEST_SUITE_P(Words, HotKeyTextTest, ::testing::Values(
    TextCase{"letter", 0x41, "A", 0x41},
    TextCase{"shift letter", 0x141, "Shift + A", 0x141},
    TextCase{"all modifiers", 0x741, "Alt + Ctrl + Shift + A", 0x741},
    TextCase{"alt shift digit", 0x531, "Alt + Shift + 1", 0x531},
    TextCase{"ctrl F1", 0x270, "Ctrl + F1", 0x270},
    TextCase{"F24", 0x87, "F24", 0x87},
    TextCase{"record default F9", 120, "F9", 120},
    TextCase{"semicolon", 0xBA, ";", 0xBA},
    TextCase{"keypad plus", 0x6B, "Num +", 0x6B},
    TextCase{"ctrl keypad plus", 0x26B, "Ctrl + Num +", 0x26B},
    TextCase{"ctrl minus", 0x2BD, "Ctrl + -", 0x2BD},
    TextCase{"ctrl keypad minus", 0x26D, "Ctrl + Num -", 0x26D},
    TextCase{"keypad 0", 0x60, "Num 0", 0x60},
    TextCase{"backslash", 0xDC, "\\", 0xDC},
    TextCase{"page down", 0x22, "Page Down", 0x22},
    // The Delete key, not the numeric pad's decimal key.
    TextCase{"ctrl delete", 0x22E, "Ctrl + Delete", 0x22E},
    TextCase{"keypad decimal", 0x6E, "Num .", 0x6E},
    // Bits beyond the three modifiers are not part of the combination.
    TextCase{"stray high bit", 0xA2E, "Ctrl + Delete", 0x22E},
    TextCase{"none", 0, "", 0},
    // The Ctrl key itself (the switch key's default) has no name.
    TextCase{"ctrl key alone", 0x11, "", 0},
    TextCase{"ctrl with ctrl key", 0x211, "Ctrl + ", 0},
    TextCase{"modifier bits only", 0x300, "Ctrl + Shift + ", 0},
    TextCase{"key without name", 0x207, "Ctrl + ", 0}),
    test::CaseName());

// The table holds the keys the stored settings use, at their codes.
TEST(VirtualKeyTable, HoldsTheKeysAtTheirCodes)
{
    // The set makes the lookups independent of the order of Keys(). Additional keys in the table
    // do not fail the test, except the three modifier codes checked below.
    const std::vector<int> keys = TVirtualKeys::Keys();
    const std::set<int> table(keys.begin(), keys.end());
    std::vector<int> expected = {0x6A, 0x6B, 0x6D, 0x6E, 0x6F, 0x20, 0x0D, 0x1B, 0x09, 0x08, 0x2D, 0x2E,
                                 0x24, 0x23, 0x21, 0x22, 0x25, 0x26, 0x27, 0x28, 0x13, 0x2C, 0xBA, 0xBB,
                                 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
    // Both ends belong to the range: 26 letters, 10 digits, F1 to F24 and the 10 keypad digits.
    // The first pair sets the element type for the bare braces after it.
    for (const auto &[first, last] : {std::pair{0x41, 0x5A}, {0x30, 0x39}, {0x70, 0x87}, {0x60, 0x69}}) {
        for (int key = first; key <= last; ++key)
            expected.push_back(key);
    }
    for (const int key : expected)
        EXPECT_TRUE(table.count(key)) << std::hex << key;
    // Modifier keys are no keys of their own.
    for (const int modifierKey : {0x10, 0x11, 0x12})
        EXPECT_FALSE(table.count(modifierKey)) << std::hex << modifierKey;
    // A code outside the table has an empty name, which is how callers can tell that it is not a
    // key.
    EXPECT_EQ(TVirtualKeys::Name(0x11), "");
    EXPECT_EQ(TVirtualKeys::Name(0x2E), "Delete");
    EXPECT_EQ(TVirtualKeys::Name(0x6E), "Num .");
    EXPECT_EQ(TVirtualKeys::Name(0x1B), "Esc");
    EXPECT_EQ(TVirtualKeys::Name(0x21), "Page Up");
}

// Every key of the table, with every set of modifiers, reads back as
// written and also without the blanks around "+".
TEST(HotKeyTextRoundTrip, EveryKeyReadsBackAsWritten)
{
    // Names must be unique, because a text carries nothing but the name: two keys sharing one
    // could not both read back as their own code.
    std::set<QString> names;
    for (const int key : TVirtualKeys::Keys()) {
        const QString name = TVirtualKeys::Name(key);
        EXPECT_FALSE(name.isEmpty()) << key;
        EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name.toStdString();
        // The numbers 0 to 7 run through all sets of the three modifier bits. Moved up by 8 they
        // become 0x000 to 0x700, so bits 3 with key 0x74 gives 0x374.
        for (int bits = 0; bits <= 7; ++bits) {
            const int word = (bits << 8) | key;
            const QString text = HotKeyToText(word);
            EXPECT_EQ(TextToHotKey(text), word) << text.toStdString();
            // A key name that itself ends in "+" keeps its blank, as no blank follows the sign:
            // "Ctrl + Num +" becomes "Ctrl+Num +". The reader has to tell that last "+" from a
            // separator.
            QString tight = text;
            tight.replace(QStringLiteral(" + "), QStringLiteral("+"));
            EXPECT_EQ(TextToHotKey(tight), word) << tight.toStdString();
        }
    }
}

// The keys a device is given when it is added (Ctrl, Ctrl+Shift or
// Ctrl+Alt with a digit, a letter or ; , . /) all show a name and read back.
TEST(HotKeyTextRoundTrip, GeneratedDeviceKeysHaveNames)
{
    for (int id = 1; id <= 99; ++id) {
        TShortcutSettings keys;
        keys.DefaultSetDeviceShortCutKey(id);
        const QString text = HotKeyToText(keys.ChangeW);
        // Alt is written before Ctrl, so the Ctrl+Alt group needs a start of its own; "Ctrl +
        // Shift + " is covered by the first test.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Ctrl + ")) || text.startsWith(QStringLiteral("Alt + Ctrl + ")))
            << id << ": " << text.toStdString();
        // A text ending in "+ " has modifiers but no key name, as 0x211 gives "Ctrl + ".
        EXPECT_FALSE(text.endsWith(QStringLiteral("+ "))) << id << ": " << text.toStdString();
        EXPECT_EQ(TextToHotKey(text), keys.ChangeW) << id;
    }
    // Builds fresh settings for each id, so no key of an earlier id can show through.
    const auto textOf = [](int id) {
        TShortcutSettings keys;
        keys.DefaultSetDeviceShortCutKey(id);
        return HotKeyToText(keys.ChangeW);
    };
    // The samples fit runs of 40 keys per modifier set: id 40 still has Ctrl alone, id 41 starts
    // again at the digit 1 with Shift added, and 99 - 80 = 19 is the place of O, eight after Q at
    // 11.
    EXPECT_EQ(textOf(11), "Ctrl + Q");
    EXPECT_EQ(textOf(30), "Ctrl + ;");
    EXPECT_EQ(textOf(40), "Ctrl + /");
    EXPECT_EQ(textOf(41), "Ctrl + Shift + 1");
    EXPECT_EQ(textOf(99), "Alt + Ctrl + O");
}

struct ReadCase {
    const char *name;
    const char *text;
    // The word expected from the reader; 0 marks a text it must refuse.
    int word;
};

void PrintTo(const ReadCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class TextToHotKeyTest : public ::testing::TestWithParam<ReadCase> {};

// An empty text and a refused one both give 0, so the result alone does not tell them apart.
TEST_P(TextToHotKeyTest, ReadsTheTextOrGivesZero)
{
    const ReadCase &tested = GetParam();
    EXPECT_EQ(TextToHotKey(QString::fromUtf8(tested.text)), tested.word);
}

// Reading is looser than writing: modifier order, letter case and blanks do not matter, so "Shift
// + Alt + A" is 0x100 + 0x400 + 0x41 = 0x541. The key must still be a single one and come last,
// and a modifier without a key is refused as a whole instead of giving its bit alone.
INSTANTIATE_TEST_SUITE_P(Texts, TextToHotKeyTest, ::testing::Values(
    ReadCase{"no blanks", "Ctrl+Shift+F5", 0x374},
    ReadCase{"modifiers in another order", "Shift + Alt + A", 0x541},
    ReadCase{"letter case", "ctrl + page down", 0x222},
    ReadCase{"name without blank", "Ctrl+PageUp", 0x221},
    ReadCase{"keypad plus without blanks", "Ctrl+Num+", 0x26B},
    ReadCase{"minus key", "Alt+-", 0x4BD},
    ReadCase{"surrounding blanks", "  Esc ", 0x1B},
    ReadCase{"empty", "", 0},
    ReadCase{"modifier only", "Ctrl + ", 0},
    ReadCase{"modifier name alone", "Shift", 0},
    ReadCase{"unknown key", "Ctrl + Foo", 0},
    ReadCase{"beyond F24", "F25", 0},
    ReadCase{"keypad 10", "Num 10", 0},
    ReadCase{"unknown modifier", "Win + A", 0},
    ReadCase{"modifier after the key", "A + Ctrl", 0},
    ReadCase{"two keys", "Ctrl + A + B", 0},
    ReadCase{"Japanese text", "なし", 0}),
    test::CaseName());

// ---------------------------------------------------------------------------
// Key press -> word

struct PressCase {
    const char *name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // 0 for a press that must not give a word.
    int word;
};

void PrintTo(const PressCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class KeyPressWordTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyPressWordTest, GivesTheStoredWord)
{
    const PressCase &tested = GetParam();
    EXPECT_EQ(TVirtualKeys::WordOf(tested.qtKey, tested.modifiers), tested.word);
    // Matches is asked only for real words, because the word 0 must match nothing, even a press
    // for which WordOf gives 0.
    if (tested.word != 0) {
        EXPECT_TRUE(TVirtualKeys::Matches(tested.word, tested.qtKey, tested.modifiers));
    }
}

// Qt reports the character a press produces, so Shift with the 1 key arrives as Key_Exclam and has
// to become 0x31 + 0x100 = 0x131. The keypad modifier chooses the key code but sets no bit of its
// own: Ctrl with the keypad slash is 0x200 + 0x6F = 0x26F. Keys that have no keypad code, such as
// Home, keep their usual one.
INSTANTIATE_TEST_SUITE_P(Presses, KeyPressWordTest, ::testing::Values(
    PressCase{"letter", Qt::Key_Q, kNone, 0x51},
    PressCase{"ctrl shift F5", Qt::Key_F5, kCtrl | kShift, 0x374},
    PressCase{"alt F24", Qt::Key_F24, kAlt, 0x487},
    // Shifted characters go back to the key that carries them.
    PressCase{"shift 1 as exclam", Qt::Key_Exclam, kShift, 0x131},
    PressCase{"shift 0 as paren", Qt::Key_ParenRight, kShift, 0x130},
    PressCase{"ctrl shift 8 as asterisk", Qt::Key_Asterisk, kCtrl | kShift, 0x338},
    PressCase{"shift semicolon as colon", Qt::Key_Colon, kShift, 0x1BA},
    PressCase{"shift equal as plus", Qt::Key_Plus, kShift, 0x1BB},
    PressCase{"shift slash as question", Qt::Key_Question, kShift, 0x1BF},
    PressCase{"shift bracket as brace", Qt::Key_BraceLeft, kShift, 0x1DB},
    PressCase{"shift apostrophe as quote", Qt::Key_QuoteDbl, kShift, 0x1DE},
    PressCase{"shift tab as backtab", Qt::Key_Backtab, kShift, 0x109},
    PressCase{"alt print as sysreq", Qt::Key_SysReq, kAlt, 0x42C},
    // The numeric pad is told apart by its modifier.
    PressCase{"digit 1", Qt::Key_1, kNone, 0x31},
    PressCase{"keypad 1", Qt::Key_1, kPad, 0x61},
    PressCase{"minus", Qt::Key_Minus, kNone, 0xBD},
    PressCase{"keypad minus", Qt::Key_Minus, kPad, 0x6D},
    PressCase{"keypad asterisk", Qt::Key_Asterisk, kPad, 0x6A},
    PressCase{"ctrl keypad slash", Qt::Key_Slash, kCtrl | kPad, 0x26F},
    PressCase{"keypad decimal comma", Qt::Key_Comma, kPad, 0x6E},
    PressCase{"return", Qt::Key_Return, kNone, 0x0D},
    PressCase{"keypad enter", Qt::Key_Enter, kPad, 0x0D},
    PressCase{"keypad home without numlock", Qt::Key_Home, kPad, 0x24},
    PressCase{"escape", Qt::Key_Escape, kNone, 0x1B},
    // Presses that give no word.
    PressCase{"ctrl alone", Qt::Key_Control, kCtrl, 0},
    PressCase{"shift alone", Qt::Key_Shift, kShift, 0},
    PressCase{"alt alone", Qt::Key_Alt, kAlt, 0},
    PressCase{"meta with letter", Qt::Key_A, Qt::MetaModifier, 0},
    PressCase{"key without virtual key", Qt::Key_VolumeUp, kNone, 0},
    PressCase{"unknown", Qt::Key_unknown, kCtrl, 0}),
    test::CaseName());

// StrokeOf is the way back from WordOf, but not for every press: Return and the keypad's Enter
// share 0x0D, and the stroke for it is Key_Return.
TEST(KeyStroke, WordGivesQtKeyAndModifiers)
{
    EXPECT_EQ(TVirtualKeys::StrokeOf(0x374), (TKeyCombination{Qt::Key_F5, kCtrl | kShift}));
    // Qt has one key value for both 1 keys, so the keypad modifier must be part of the stroke;
    // without it 0x461 would come back as 0x431.
    EXPECT_EQ(TVirtualKeys::StrokeOf(0x461), (TKeyCombination{Qt::Key_1, kAlt | kPad}));
    EXPECT_EQ(TVirtualKeys::StrokeOf(0xBA), (TKeyCombination{Qt::Key_Semicolon, kNone}));
    EXPECT_EQ(TVirtualKeys::StrokeOf(0x0D), (TKeyCombination{Qt::Key_Return, kNone}));
    // An unknown key code gives key 0 but keeps the modifiers.
    EXPECT_EQ(TVirtualKeys::StrokeOf(0x207), (TKeyCombination{0, kCtrl}));
    EXPECT_EQ(TVirtualKeys::StrokeOf(0), (TKeyCombination{0, kNone}));
}

// Pressing the combination a word describes gives the word back, for every
// key of the table.
TEST(KeyStroke, EveryKeyPressesToItsWord)
{
    for (const int key : TVirtualKeys::Keys()) {
        // Covers no modifier, each one alone and all three together.
        for (const int bits : {0, 0x100, 0x200, 0x400, 0x700}) {
            const int word = bits | key;
            const TKeyCombination stroke = TVirtualKeys::StrokeOf(word);
            EXPECT_EQ(TVirtualKeys::WordOf(stroke.Key, stroke.Modifiers), word) << word;
        }
    }
}

// ---------------------------------------------------------------------------
// Matcher

TEST(KeyMatcher, MatchesOnlyTheSameKeyWithTheSameModifiers)
{
    // 120 is 0x78, F9 without modifiers, and 0x278 is the same key with Ctrl. A modifier too many
    // must block the match just as one too few does, or F9 and Ctrl + F9 could not be two
    // shortcuts.
    EXPECT_TRUE(TVirtualKeys::Matches(120, Qt::Key_F9, kNone));
    EXPECT_FALSE(TVirtualKeys::Matches(120, Qt::Key_F9, kShift));
    EXPECT_FALSE(TVirtualKeys::Matches(0x278, Qt::Key_F9, kNone));
    EXPECT_FALSE(TVirtualKeys::Matches(0x278, Qt::Key_F9, kCtrl | kAlt));
    EXPECT_TRUE(TVirtualKeys::Matches(0x278, Qt::Key_F9, kCtrl));
    EXPECT_FALSE(TVirtualKeys::Matches(120, Qt::Key_F10, kNone));
    // The digit row and the numeric pad are different keys.
    EXPECT_FALSE(TVirtualKeys::Matches(0x61, Qt::Key_1, kNone));
    EXPECT_FALSE(TVirtualKeys::Matches(0x31, Qt::Key_1, kPad));
    // Meta is not part of any word.
    EXPECT_FALSE(TVirtualKeys::Matches(0x241, Qt::Key_A, kCtrl | Qt::MetaModifier));
    // Bits beyond the modifiers do not stop a match.
    EXPECT_TRUE(TVirtualKeys::Matches(0xA2E, Qt::Key_Delete, kCtrl));
}

// WordOf gives 0 for a press without a word, so comparing words for equality alone would let an
// unset shortcut fire on such presses.
TEST(KeyMatcher, ModifierPressesAndEmptyWordsMatchNothing)
{
    // The switch key's default is the Ctrl key itself: never a match.
    EXPECT_FALSE(TVirtualKeys::Matches(0x11, Qt::Key_Control, kCtrl));
    EXPECT_FALSE(TVirtualKeys::Matches(0x11, Qt::Key_Control, kNone));
    EXPECT_FALSE(TVirtualKeys::Matches(0x211, Qt::Key_Control, kCtrl));
    // A word with modifier bits but no key must not fire when that modifier is pressed.
    EXPECT_FALSE(TVirtualKeys::Matches(0x200, Qt::Key_Control, kCtrl));
    EXPECT_FALSE(TVirtualKeys::Matches(0, Qt::Key_unknown, kNone));
    EXPECT_FALSE(TVirtualKeys::Matches(0, 0, kNone));
}

} // namespace
} // namespace davro
