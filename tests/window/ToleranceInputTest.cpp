// The tolerance input strip's model: which keys its edits keep and how a
// commit turns an edit into a command, in a decimal-point and a
// decimal-comma locale.

#include "window/ToleranceInput.h"
#include "CaseName.h"
#include "LocalisedText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <ostream>
#include <tuple>

namespace davro {
namespace {

using test::Localised;

struct LocaleCase {
    // HostileName appends this to the test name unchanged, so it may hold only letters, digits and
    // underscores, which is what googletest allows in a parameter name.
    const char *name;
    QLocale locale;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocaleCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const LocaleCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// The tables below are written once with "." and go through Localised with one of these two
// locales, so each row is checked with both separators.
const LocaleCase pointLocale{"DecimalPoint", QLocale(QLocale::English, QLocale::UnitedStates)};
const LocaleCase commaLocale{"DecimalComma", QLocale(QLocale::German, QLocale::Germany)};

// ---------------------------------------------------------------------------
// Key filter

struct KeyCase {
    const char *name;
    const char *key;
    const char *text;
    // Selection as an index into text and a length; length 0 is a bare cursor. "12" with 2, 0 puts
    // the cursor behind the last digit, and "12" with 0, 2 selects everything.
    qsizetype selStart;
    qsizetype selLength;
    bool accepted;
};

void PrintTo(const KeyCase &tested, std::ostream *os)
{
    *os << tested.name;
}

// Combine pairs each of the 19 key rows with both locales, which gives 38 tests.
class ToleranceKeyFilterTest : public ::testing::TestWithParam<std::tuple<KeyCase, LocaleCase>> {};

TEST_P(ToleranceKeyFilterTest, KeepsOnlyWhatCanMakeANumber)
{
    const auto &[tested, locale] = GetParam();
    const TEditState edit{Localised(tested.text, locale.locale), tested.selStart, tested.selLength};
    // front() needs a text that is not empty, so each row must name a key; only its first
    // character is tested.
    const QChar key = Localised(tested.key, locale.locale).front();
    // The separator is passed in from the case's locale, so the result does not depend on the
    // locale of the machine that runs the test.
    EXPECT_EQ(TToleranceKeyFilter::Accepts(key, edit, TFloatSetting::GetDecJudge(locale.locale)),
              tested.accepted);
}

// A minus is kept only when the selection starts at 0, whether or not it covers anything. A second
// separator is refused unless the selection covers the whole text: in "1.2" with 1, 1 the
// selection is just the old separator, and the key is refused although the result would hold only
// one.
INSTANTIATE_TEST_SUITE_P(Keys, ToleranceKeyFilterTest, ::testing::Combine(::testing::Values(
    KeyCase{"digit 0", "0", "12", 2, 0, true},
    KeyCase{"digit 9", "9", "", 0, 0, true},
    KeyCase{"backspace", "\b", "12", 2, 0, true},
    KeyCase{"letter", "a", "12", 2, 0, false},
    KeyCase{"exponent", "e", "12", 2, 0, false},
    KeyCase{"blank", " ", "12", 2, 0, false},
    KeyCase{"plus", "+", "", 0, 0, false},
    KeyCase{"control key", "\x03", "12", 0, 2, false},
    KeyCase{"minus at start", "-", "12", 0, 0, true},
    KeyCase{"minus over selection from start", "-", "12", 0, 2, true},
    KeyCase{"minus inside", "-", "12", 1, 0, false},
    KeyCase{"minus at end", "-", "12", 2, 0, false},
    KeyCase{"separator", ".", "12", 2, 0, true},
    KeyCase{"separator into empty", ".", "", 0, 0, true},
    KeyCase{"second separator", ".", "1.2", 3, 0, false},
    KeyCase{"separator over whole text", ".", "1.2", 0, 3, true},
    KeyCase{"separator over old separator only", ".", "1.2", 1, 1, false},
    KeyCase{"other separator", "#", "12", 2, 0, false},
    KeyCase{"other separator over whole text", "#", "1.2", 0, 3, false}),
    ::testing::Values(pointLocale, commaLocale)),
    test::CaseName());

TEST(ToleranceKeyFilterSystem, FollowsTheUserLocale)
{
    // Run once more under a decimal-comma locale: the default model uses
    // the user's separator, not ".".
    const TToleranceInput input;
    const QChar separator = TFloatSetting::GetDecJudge();
    // Falls to "." for a user separator other than ".", so the two characters differ in any locale
    // and one of them must be refused.
    const QChar other = separator == u'.' ? QChar(u',') : QChar(u'.');
    EXPECT_TRUE(input.AcceptsKey(TToleranceEdit::Preset, separator, 0, 0));
    EXPECT_FALSE(input.AcceptsKey(TToleranceEdit::Preset, other, 0, 0));
}

// ---------------------------------------------------------------------------
// Commit

// A strip showing device 3 with limits -0.05 / +0.05, preset 0 and nominal
// 10, each edit entered once so that it has a text to go back to; every
// command sent is recorded as one line.
class ToleranceInputFixture {
protected:
    // None of the calls in here may send a command, because the tests compare the whole of sent
    // with the one line they expect.
    explicit ToleranceInputFixture(const QLocale &shown)
        : locale(shown), input(shown)
    {
        // The callbacks capture this and write to the list of this very object, so a copy of the
        // fixture would still record into the original.
        input.SendCmdSetTolerance = [this](int id, const QString &low, const QString &high) {
            // The arg overload with several strings fills all places in one pass, so a "%1" inside
            // a limit text would not be replaced again. It takes strings only, hence
            // QString::number for the id.
            sent << QStringLiteral("tolerance %1 %2 %3").arg(QString::number(id), low, high);
        };
        input.SendCmdSetPreset = [this](int id, const QString &preset) {
            sent << QStringLiteral("preset %1 %2").arg(QString::number(id), preset);
        };
        input.SendCmdSetTolStandard = [this](int id, const QString &standard) {
            sent << QStringLiteral("standard %1 %2").arg(QString::number(id), standard);
        };
        input.UpdateRecordFileType = [this](int id, int type) {
            sent << QStringLiteral("filetype %1 %2").arg(QString::number(id), QString::number(type));
        };
        // Initialize leaves the strip without a device, which WithoutADeviceNothingIsSent builds
        // on, so the id has to be set after it.
        input.Initialize();
        input.SetDeviceId(3);
        Fill(TToleranceEdit::LowerLimit, "-0.05");
        Fill(TToleranceEdit::UpperLimit, "0.05");
        Fill(TToleranceEdit::Preset, "0");
        Fill(TToleranceEdit::BaselineValue, "10");
    }

    // Sets the text first and enters second, so that the new text becomes the one a refused commit
    // goes back to. Type uses the opposite order.
    void Fill(TToleranceEdit edit, const char *text)
    {
        input.SetText(edit, Localised(text, locale));
        input.Enter(edit);
    }

    // The user focuses the edit, replaces its text and presses Enter.
    void Type(TToleranceEdit edit, const QString &text)
    {
        // Enter has to come before SetText: it remembers the old text. Entered afterwards, the
        // edit would go back to the typed text and no refusal could be seen.
        input.Enter(edit);
        input.SetText(edit, text);
        input.Commit(edit);
    }

    const QLocale locale;
    TToleranceInput input;
    QStringList sent;
};

struct CommitCase {
    const char *name;
    TToleranceEdit edit;
    const char *typed;
    const char *shown; // the committed edit's text afterwards
    const char *sent;  // the command sent, nullptr when none
};

void PrintTo(const CommitCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ToleranceCommitTest : public ToleranceInputFixture,
                            public ::testing::TestWithParam<std::tuple<CommitCase, LocaleCase>> {
protected:
    // GetParam is static and googletest sets the parameter before it creates the test object, so
    // it can be read here although the fixture base is constructed before TestWithParam.
    ToleranceCommitTest() : ToleranceInputFixture(std::get<1>(GetParam()).locale) {}
};

TEST_P(ToleranceCommitTest, RewritesTheEditAndSends)
{
    const CommitCase &tested = std::get<0>(GetParam());
    Type(tested.edit, Localised(tested.typed, locale));
    EXPECT_EQ(input.Text(tested.edit), Localised(tested.shown, locale));
    // The whole command line is localised, so "tolerance 3 -0.05 1000" is expected as "tolerance 3
    // -0,05 1000" in the comma locale. A null sent means that the list must stay empty.
    const QStringList expected = tested.sent ? QStringList{Localised(tested.sent, locale)} : QStringList{};
    EXPECT_EQ(sent, expected);
}

constexpr TToleranceEdit lower = TToleranceEdit::LowerLimit;
constexpr TToleranceEdit upper = TToleranceEdit::UpperLimit;
constexpr TToleranceEdit preset = TToleranceEdit::Preset;
constexpr TToleranceEdit nominal = TToleranceEdit::BaselineValue;

INSTANTIATE_TEST_SUITE_P(Edits, ToleranceCommitTest, ::testing::Combine(::testing::Values(
    CommitCase{"upper 1234 clamped", upper, "1234", "1000", "tolerance 3 -0.05 1000"},
    CommitCase{"upper just above bound", upper, "1000.5", "1000", "tolerance 3 -0.05 1000"},
    CommitCase{"upper at bound", upper, "1000", "1000", "tolerance 3 -0.05 1000"},
    CommitCase{"upper widened", upper, "0.1", "0.1", "tolerance 3 -0.05 0.1"},
    CommitCase{"lower clamped", lower, "-1234", "-1000", "tolerance 3 -1000 0.05"},
    CommitCase{"lower cleared", lower, "", "-0.05", "tolerance 3 -0.05 0.05"},
    CommitCase{"lower lone minus", lower, "-", "-0.05", "tolerance 3 -0.05 0.05"},
    CommitCase{"upper equal to lower", upper, "-0.05", "0.05", nullptr},
    CommitCase{"upper below lower", upper, "-0.06", "0.05", nullptr},
    CommitCase{"lower equal to upper", lower, "0.05", "-0.05", nullptr},
    CommitCase{"lower clamped above upper", lower, "1200", "-0.05", nullptr},
    CommitCase{"preset clamped", preset, "1234", "1000", "preset 3 1000"},
    CommitCase{"preset cleared", preset, "", "0", "preset 3 0"},
    CommitCase{"preset sent as typed", preset, "007.50", "007.50", "preset 3 007.50"},
    CommitCase{"nominal", nominal, "12.5", "12.5", "standard 3 12.5"},
    CommitCase{"nominal lone minus", nominal, "-", "10", "standard 3 10"},
    CommitCase{"nominal clamped", nominal, "-1000.1", "-1000", "standard 3 -1000"},
    // A text that is no number goes back to the text on entry, unsent.
    CommitCase{"upper separator only", upper, ".", "0.05", nullptr},
    CommitCase{"lower minus separator", lower, "-.", "-0.05", nullptr},
    CommitCase{"lower other separator", lower, "-0#5", "-0.05", nullptr},
    CommitCase{"preset separator only", preset, ".", "0", nullptr},
    CommitCase{"nominal minus separator", nominal, "-.", "10", nullptr}),
    ::testing::Values(pointLocale, commaLocale)),
    test::CaseName());

// Hostile texts, as a paste could bring them, committed to every edit.
class ToleranceHostileTest : public ToleranceInputFixture,
                             public ::testing::TestWithParam<std::tuple<const char *, LocaleCase>> {
protected:
    ToleranceHostileTest() : ToleranceInputFixture(std::get<1>(GetParam()).locale) {}
};

TEST_P(ToleranceHostileTest, NoNumberNeverStaysAndNothingThrows)
{
    const QString text = Localised(std::get<0>(GetParam()), locale);
    for (const TToleranceEdit edit : {lower, upper, preset, nominal}) {
        // Still the text from the fixture's setup, as each edit is visited once and the others are
        // not touched by a commit.
        const QString before = input.Text(edit);
        EXPECT_NO_THROW(Type(edit, text));
        // The loop runs on after a failure, so the message names the edit it belongs to.
        EXPECT_EQ(input.Text(edit), before) << "edit " << static_cast<int>(edit);
    }
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'\n').toStdString();
}

// The texts carry no name of their own, so the test name is built from the text and the locale.
// Googletest demands unique names, so a new text must not give the same name as an existing one.
struct HostileName {
    std::string operator()(const ::testing::TestParamInfo<std::tuple<const char *, LocaleCase>> &tested) const
    {
        return test::NameFromText(std::get<0>(tested.param)) + "_" + std::get<1>(tested.param).name;
    }
};

// Each text is a case where a lenient parser could go wrong: 1e999 lies beyond the range of a
// double, nan and inf are words that number parsers often take, and the last one starts with
// digits but ends in a letter.
INSTANTIATE_TEST_SUITE_P(Texts, ToleranceHostileTest, ::testing::Combine(::testing::Values(
    ".", "-.", "--", "1.2.3", "1#5", "abc", "1e999", "-1e999", "nan", "inf", "0x10", "1e",
    "\xd9\xa1\xd9\xa2", "12345678901234567890x"),
    ::testing::Values(pointLocale, commaLocale)),
    HostileName());

class ToleranceInputTest : public ToleranceInputFixture, public ::testing::Test {
protected:
    // Runs in the system locale because the tests below also take the separator from GetDecJudge()
    // without an argument, and both have to agree.
    ToleranceInputTest() : ToleranceInputFixture(QLocale::system()) {}
};

TEST_F(ToleranceInputTest, WithoutADeviceNothingIsSent)
{
    // The second Initialize drops device 3, which the fixture had set.
    input.Initialize();
    for (const TToleranceEdit edit : {lower, upper, preset, nominal})
        Type(edit, QStringLiteral("1234"));
    EXPECT_TRUE(sent.isEmpty());
    // Not clamped to 1000 either: without a device the number stays as typed. It is also the text
    // on entry for the next Type, which is why the lone separator below gives way to 1234 and not
    // to 0.05.
    EXPECT_EQ(input.Text(upper), u"1234");

    // Even then a text that is no number does not stay.
    Type(upper, QString(TFloatSetting::GetDecJudge()));
    EXPECT_EQ(input.Text(upper), u"1234");
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ToleranceInputTest, AnOtherLimitThatIsNoNumberRefusesTheCommit)
{
    // Filled from outside with a text that never was a number.
    input.SetText(lower, QStringLiteral("abc"));
    // Makes "abc" the text on entry as well, so the lower edit has no number left to go back to.
    // The 1 typed next is within range and would pass on its own.
    input.Enter(lower);
    Type(upper, QStringLiteral("1"));
    EXPECT_EQ(input.Text(upper), Localised("0.05", locale));
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ToleranceInputTest, OnlyTheCommittedEditIsRewritten)
{
    // The lower edit was cleared but not left; committing the upper one
    // sends the lower one's text on entry and leaves its edit alone.
    input.SetText(lower, QString());
    // The lower edit is not entered again after being cleared, so its text on entry is still -0.05
    // from the fixture. The 1234 is clamped to 1000 as usual.
    Type(upper, QStringLiteral("1234"));
    EXPECT_EQ(sent, QStringList{Localised("tolerance 3 -0.05 1000", locale)});
    EXPECT_EQ(input.Text(lower), QString());
}

TEST_F(ToleranceInputTest, RecordFileTypeByPosition)
{
    EXPECT_EQ(input.GetRecordFileType(), TToleranceInput::FileTypeCsv); // nothing selected
    for (const int type : {0, 1, 2}) {
        input.SetFileType(type);
        EXPECT_EQ(input.GetRecordFileType(), type);
    }
    // Positions outside 0 .. 2 are ignored, so the 2 from the last pass of the loop is still
    // selected afterwards.
    input.SetFileType(3);
    input.SetFileType(-1);
    EXPECT_EQ(input.GetRecordFileType(), TToleranceInput::FileTypeKeyboard);
    EXPECT_TRUE(sent.isEmpty()); // setting the selection reports nothing

    // Unlike SetFileType this reports the change: the 3 in the expected line is the device id, the
    // 1 the new type.
    input.ChangeFileType(1);
    EXPECT_EQ(sent, QStringList{QStringLiteral("filetype 3 1")});
}

} // namespace
} // namespace davro
