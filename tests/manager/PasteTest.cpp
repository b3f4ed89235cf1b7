// Keystroke output: the sequence of keys and pastes that arrives in another
// program's window, on an X server of the test's own, and the decisions and
// failures of a record against a fake desktop.
#include "manager/Paste.h"

#include "CaseName.h"
#include "QtPrinters.h"
#include "RecordingMsgBox.h"
#include "TraceCapture.h"
#include "XTestDesktop.h"
#include "model/DeviceInfo.h"
#include "model/MeasuredValue.h"
#include "model/MsgBox.h"

#include <QDateTime>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <X11/keysym.h> // key symbol numbers only

namespace davro {
namespace {

using test::CaseName;
using test::RecordingMsgBox;
using test::WaitUntil;

// A fixed time whose month, day, hour, minute and second all have one digit, so the text below
// also proves the zero padding: 5 March at 07:08:09 becomes "0305-070809" after the year.
const QDateTime kRecordTime(QDate(2024, 3, 5), QTime(7, 8, 9));
const QString kRecordTimeText = QStringLiteral("2024-0305-070809");

// Builds the line the target window prints for Ctrl+V, so the prefix must stay equal to the one in
// its Token function. The text must hold no line feed, because TTargetProcess::Tokens splits the
// output there.
QString Paste(const QString &text)
{
    return QStringLiteral("paste:") + text;
}

// ---------------------------------------------------------------------------
// Doubles

class TFakeMainWindow : public TPasteMainWindow {
public:
    bool IsMinimized() const override { return Minimized; }
    // Counts calls instead of setting a flag, so a test can tell one restore from two. Minimized
    // is left as it was, and a second call would therefore be counted as well.
    void Restore() override { ++Restored; }
    bool Minimized = false;
    int Restored = 0;
};

// A desktop that records what is done to it, in order.
class TFakeDesktop : public TDesktopWindows, public TKeyInjector, public TClipboardText {
public:
    std::vector<TTopLevelWindow> TopLevelWindows() const override { return Windows; }
    TWindowId ActiveWindow() const override { return Active; }
    // The call is logged before the outcome is known, so a refused activation shows in Events too.
    // Active is not changed: after "activate 11", ActiveWindow still reports 22 unless the test
    // sets it.
    bool Activate(TWindowId window) override
    {
        Events << QStringLiteral("activate %1").arg(window);
        return ActivateWorks;
    }
    void Restore(TWindowId window) override { Events << QStringLiteral("restore %1").arg(window); }
    // Events receives only the word "keys", for the order relative to other calls, while the
    // strokes themselves go to Batches. A refused batch is stored as well, which is why the
    // KeysRefused case expects one batch and not zero.
    bool Send(const std::vector<TKeyStroke> &strokes) override
    {
        Batches.push_back(strokes);
        Events << QStringLiteral("keys");
        return KeysWork;
    }
    // Logs the text even when ClipboardWorks is false. A missing "clipboard ..." entry therefore
    // means that the text was never offered, not that it was refused.
    bool SetText(const QString &text) override
    {
        Events << QStringLiteral("clipboard ") + text;
        return ClipboardWorks;
    }

    // A session for TPaste that uses this desktop.
    TDesktopSessionOpener Opener()
    {
        // Each call makes a new session that only points back to this desktop, so Events, Batches
        // and the failure flags carry over from one session to the next. The desktop must outlive
        // the TPaste that holds the opener; the tests declare it first for that reason.
        return [this]() -> std::unique_ptr<TDesktopSession> { return std::make_unique<TSession>(*this); };
    }

    // The listed window has id 11 and the active one id 22, which is not in the list. The number
    // in an "activate" or "restore" event thus tells whether the target was found by its title or
    // taken from the active window.
    std::vector<TTopLevelWindow> Windows{{11, QStringLiteral("Sheet"), true, false, false}};
    TWindowId Active = 22;
    bool ActivateWorks = true;
    bool KeysWork = true;
    bool ClipboardWorks = true;
    QStringList Events;
    std::vector<std::vector<TKeyStroke>> Batches;

private:
    // Hands out the one desktop object through all three interfaces and owns nothing, so what was
    // recorded is still there after the session ends.
    class TSession : public TDesktopSession {
    public:
        explicit TSession(TFakeDesktop &desktop) : m_desktop(desktop) {}
        TDesktopWindows &Windows() override { return m_desktop; }
        TKeyInjector &Keys() override { return m_desktop; }
        TClipboardText &Clipboard() override { return m_desktop; }

    private:
        TFakeDesktop &m_desktop;
    };
};

// Starts a record and waits for its end; the result, immediate or not.
struct TRecordOutcome {
    // Immediate is what WriteRecord returned itself, Finished what its callback reported later.
    // Result prefers the immediate one and gives -1 when neither came, so a record that never
    // ended still yields a number to compare.
    std::optional<int> Immediate;
    std::optional<int> Finished;
    int Result() const { return Immediate ? *Immediate : Finished.value_or(-1); }
};

// The wait is entered only if WriteRecord returned no result. A record decided at once goes
// straight back to the caller with Finished empty, which lets a test check by which of the two
// ways the result came.
TRecordOutcome RunRecord(TPaste &paste, const TOtherSettings &o, const QStringList &items, TMsgBox &box,
                         bool restore = false)
{
    TRecordOutcome outcome;
    outcome.Immediate = paste.WriteRecord(o, items, restore, box, [&outcome](int result) {
        outcome.Finished = result;
    });
    if (!outcome.Immediate) {
        EXPECT_TRUE(WaitUntil([&] { return outcome.Finished.has_value(); })) << "the record never ended";
    }
    return outcome;
}

// Address 1 means the window whose title is appName, address 0 the window in use, for which the
// tests pass no name. Date and Units keep their defaults, which are both on, as
// ValueUnitAndTimeInOrder shows; tests that need them off change the returned object.
std::shared_ptr<TOtherSettings> Settings(int address, const QString &appName, int outputType, int direction,
                                         bool excel)
{
    auto o = std::make_shared<TOtherSettings>();
    o->OutputAddress = address;
    o->AppName = appName;
    o->OutputType = outputType;
    o->Direction = direction;
    o->Excel = excel;
    return o;
}

std::vector<TKeyStroke> Tap(TSyntheticKey key)
{
    return {{key, TKeyAction::Press}, {key, TKeyAction::Release}};
}

// Flattens the parts in order so that an expected batch can be written chord by chord. Alt
// pressed, Tap(Tab), Alt released becomes four strokes: Alt down, Tab down, Tab up, Alt up.
std::vector<TKeyStroke> Join(std::initializer_list<std::vector<TKeyStroke>> parts)
{
    std::vector<TKeyStroke> joined;
    for (const auto &part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// ---------------------------------------------------------------------------
// Against a fake desktop

TEST(PasteItemsTest, ValueUnitAndTimeInOrder)
{
    // Left at its defaults on purpose: unit and time appear in the items below without being
    // switched on, so this also pins both defaults.
    TOtherSettings o;
    TMeasuredValueXY xy;
    xy.ValueX = QStringLiteral("0.51");
    xy.ValueY = QStringLiteral("-0.25");
    EXPECT_EQ(TPaste::RecordItems(xy, o, UnitDeg, kRecordTime, u'.'),
              QStringList({"0.51deg", "-0.25deg", kRecordTimeText}));
    // The separator changes the point inside the numbers only; the unit and the time item stay the
    // same as with a point.
    EXPECT_EQ(TPaste::RecordItems(xy, o, UnitDeg, kRecordTime, u','),
              QStringList({"0,51deg", "-0,25deg", kRecordTimeText}));

    TMeasuredValueNormal one;
    one.Value = QStringLiteral("1.234");
    // With Date off the time item is dropped altogether, not left as an empty string, so the list
    // shrinks to one entry. An empty entry would be typed as an item of its own.
    o.Date = false;
    EXPECT_EQ(TPaste::RecordItems(one, o, UnitMmPerM, kRecordTime, u'.'), QStringList({"1.234mm/M"}));
    o.Units = false;
    EXPECT_EQ(TPaste::RecordItems(one, o, UnitMm, kRecordTime, u'.'), QStringList({"1.234"}));
}

struct TItemTextCase {
    const char *Name;
    QString Value;
    QChar DecimalSeparator;
    QString Expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. Without it a
// struct like this one is printed as raw bytes.
void PrintTo(const TItemTextCase &c, std::ostream *os)
{
    *os << c.Name;
}

class PasteItemTextTest : public ::testing::TestWithParam<TItemTextCase> {};

// A number takes the user's decimal separator; what an instrument sent that
// would move the cursor or end the target's input is never typed.
TEST_P(PasteItemTextTest, TypedAsTheUserReadsIt)
{
    const TItemTextCase &c = GetParam();
    TOtherSettings o;
    o.Date = false;
    TMeasuredValueNormal one;
    one.Value = c.Value;
    // With Date off and one axis the list has a single entry, so each case compares just the
    // cleaned text followed by the unit.
    EXPECT_EQ(TPaste::RecordItems(one, o, UnitMm, kRecordTime, c.DecimalSeparator), QStringList{c.Expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteItemTextTest,
    ::testing::Values(
        TItemTextCase{"NumberWithDecimalComma", QStringLiteral("4.500"), u',', QStringLiteral("4,500mm")},
        TItemTextCase{"NegativeNumberWithDecimalComma", QStringLiteral("-0.004"), u',', QStringLiteral("-0,004mm")},
        TItemTextCase{"WholeNumber", QStringLiteral("12"), u',', QStringLiteral("12mm")},
        TItemTextCase{"NoValueYet", QStringLiteral("----"), u',', QStringLiteral("----mm")},
        TItemTextCase{"ErrorTextKeepsItsPoint", QStringLiteral("ERR.2"), u',', QStringLiteral("ERR.2mm")},
        TItemTextCase{"LineFeedAndBellLeftOut", QStringLiteral("ERR\n05\a"), u'.', QStringLiteral("ERR05mm")},
        TItemTextCase{"ReturnAndTabLeftOutOfANumber", QStringLiteral("\t-1.5\r"), u',', QStringLiteral("-1,5mm")},
        TItemTextCase{"DeleteAndNextLineLeftOut", QStringLiteral("E\x7fR\u0085R"), u'.', QStringLiteral("ERRmm")},
        TItemTextCase{"LineAndParagraphSeparatorsLeftOut", QStringLiteral("ERR\u20281\u2029"), u'.',
                      QStringLiteral("ERR1mm")},
        TItemTextCase{"NulPaddingLeftOut", QStringLiteral("ERR1") + QChar(0) + QChar(0), u'.',
                      QStringLiteral("ERR1mm")}),
    CaseName());

// The record button with the window in front: Alt+Tab goes out on its own
// first, then the paste and the key after the item, modifiers around the keys.
TEST(PasteFakeDesktopTest, RecordButtonSwitchesBackThenPastes)
{
    TFakeDesktop desktop;
    TPaste paste(desktop.Opener());
    RecordingMsgBox box;
    const auto o = Settings(0, {}, OutputOnRecordButton, DirectionEnter, false);

    EXPECT_EQ(RunRecord(paste, *o, {QStringLiteral("1.5mm")}, box).Result(), RecordWritten);

    using K = TSyntheticKey;
    ASSERT_EQ(desktop.Batches.size(), 2u);
    // Alt has to stay down around the whole tap of Tab, since it is the held Alt that makes the
    // window manager see a switch.
    EXPECT_EQ(desktop.Batches[0],
              Join({{{K::Alt, TKeyAction::Press}}, Tap(K::Tab), {{K::Alt, TKeyAction::Release}}}));
    // Eight strokes in one batch: F2 down and up, Control down, V down and up, Control up, Enter
    // down and up. Control is released before Enter, otherwise the target would receive
    // Ctrl+Enter.
    EXPECT_EQ(desktop.Batches[1], Join({Tap(K::F2), {{K::Control, TKeyAction::Press}}, Tap(K::V),
                                        {{K::Control, TKeyAction::Release}}, Tap(K::Enter)}));
    // The clipboard is filled before any key goes out, because the target fetches the text as soon
    // as it handles Ctrl+V. The restore names 22, the active window, as address 0 has no title to
    // look up.
    EXPECT_EQ(desktop.Events, QStringList({"clipboard 1.5mm", "restore 22", "keys", "keys"}));
    EXPECT_FALSE(paste.InProgress());
    EXPECT_EQ(paste.KeyInputCount(), 0);
}

struct TImmediateCase {
    const char *Name;
    int Address;
    const char *AppName;
    int Direction;
    bool HasDisplay;
    int Result;
    const char *Caption; // of the message box shown, or empty
};

void PrintTo(const TImmediateCase &c, std::ostream *os)
{
    *os << c.Name;
}

class PasteImmediateResultTest : public ::testing::TestWithParam<TImmediateCase> {};

TEST_P(PasteImmediateResultTest, DecidedWithoutTyping)
{
    const TImmediateCase &c = GetParam();
    TFakeDesktop desktop;
    // Without a display the opener returns a null session. The fake desktop still exists in that
    // case, so the checks for empty Events hold for both branches.
    TPaste paste(c.HasDisplay ? desktop.Opener() : [] { return std::unique_ptr<TDesktopSession>(); });
    RecordingMsgBox box;
    const auto o = Settings(c.Address, QString::fromUtf8(c.AppName), OutputOnRecordButton, c.Direction, true);

    bool called = false;
    const std::optional<int> result =
        paste.WriteRecord(*o, {QStringLiteral("1.5mm")}, false, box, [&](int) { called = true; });

    // The result must come from the return value itself. The callback sets "called", which has to
    // stay false, so a caller is never told twice about the same record.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.Result);
    EXPECT_FALSE(paste.InProgress());
    EXPECT_TRUE(desktop.Events.isEmpty());
    if (*c.Caption) {
        ASSERT_EQ(box.Calls.size(), 1u);
        EXPECT_EQ(box.Calls[0].Caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(box.Calls[0].Type, DlgWarning);
        EXPECT_EQ(box.Calls[0].Buttons, TMsgDlgButtons{BtnOK});
    } else {
        EXPECT_TRUE(box.Calls.empty());
    }
    WaitUntil([] { return false; }, 400); // a stray step would show here
    // The condition of the wait above is never true, so it runs for its full time; only then do
    // these two checks show that neither the callback nor a desktop call came late.
    EXPECT_FALSE(called);
    EXPECT_TRUE(desktop.Events.isEmpty());
}

// A direction outside the known values, above (7) or below (-1), counts as written although
// nothing is typed and no message appears. A missing application name or a missing display is
// reported as not possible, with a warning. The negative case also names a listed window, so it is
// the direction alone that stops the typing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteImmediateResultTest,
    ::testing::Values(
        TImmediateCase{"DesignatedWithoutName", 1, "", DirectionEnter, true, RecordNotPossible,
                       "Application Not Set"},
        TImmediateCase{"DirectionOutOfRange", 0, "", 7, true, RecordWritten, ""},
        TImmediateCase{"NegativeDirection", 1, "Sheet", -1, true, RecordWritten, ""},
        TImmediateCase{"NoX11Display", 0, "", DirectionEnter, false, RecordNotPossible,
                       "Keystroke Output Not Possible"}),
    CaseName());

TEST(PasteFakeDesktopTest, DesignatedWithoutNameShowsTheWarningText)
{
    TFakeDesktop desktop;
    TPaste paste(desktop.Opener());
    RecordingMsgBox box;
    RunRecord(paste, *Settings(1, {}, OutputOnRecordButton, DirectionEnter, true), {"1"}, box);
    ASSERT_EQ(box.Calls.size(), 1u);
    EXPECT_EQ(box.Calls[0].Text, QStringLiteral("Please set the application to record."));
}

// Records that come while one is typed wait and follow in the order they
// came, also one that a finished record's function starts; each reports
// its own outcome.
TEST(PasteFakeDesktopTest, RecordsThatComeWhileTypingFollowInOrder)
{
    TFakeDesktop desktop;
    TPaste paste(desktop.Opener());
    RecordingMsgBox box;
    const auto sheet = Settings(1, QStringLiteral("Sheet"), OutputOnInterval, DirectionTab, false);
    // No window of the fake desktop has this title, so this record fails, but only when its turn
    // comes: the call below still returns no immediate result.
    const auto missing = Settings(1, QStringLiteral("Not open"), OutputOnInterval, DirectionTab, false);

    std::vector<std::pair<QString, int>> ended;
    // The outcome is stored before "then" runs, so "ended" keeps the order in which records
    // finished even if "then" starts a new one. The items are captured by value because the
    // callback runs after the call has returned.
    const auto record = [&](const TOtherSettings &o, const QStringList &items, std::function<void()> then = {}) {
        return paste.WriteRecord(o, items, false, box, [&ended, items, then](int result) {
            ended.push_back({items.join(u' '), result});
            if (then)
                then();
        });
    };
    // The callback of the first record starts "late" at a time when "3" and "4" are already
    // waiting. It must go behind them, not ahead, which gives the order 1 2, 3, 4, late.
    ASSERT_FALSE(record(*sheet, {"1", "2"}, [&] { record(*sheet, {"late"}); }).has_value());
    EXPECT_FALSE(record(*missing, {"3"}).has_value());
    EXPECT_FALSE(record(*sheet, {"4"}).has_value());
    // Counts "3" and "4" only; the record being typed is in progress and not waiting.
    EXPECT_EQ(paste.WaitingRecords(), 2);
    EXPECT_TRUE(paste.InProgress());
    // A lone item is still refused while records are typed.
    EXPECT_EQ(paste.SendApp("x", 11, true, 1, DirectionTab, false, true, false, [](int) {}), SendAppFailed);
    // What is decided at once stays decided at once.
    EXPECT_EQ(record(*Settings(1, {}, OutputOnInterval, DirectionTab, false), {"5"}),
              std::optional<int>(RecordNotPossible));

    // Four outcomes are expected, not five: "5" was answered by the return value and so never
    // reaches the callback.
    ASSERT_TRUE(WaitUntil([&] { return ended.size() == 4; }, 20000));
    EXPECT_EQ(ended, (std::vector<std::pair<QString, int>>{
                         {"1 2", RecordWritten}, {"3", RecordFailed}, {"4", RecordWritten}, {"late", RecordWritten}}));
    // There is no "clipboard 3", since the window is looked for before the clipboard is touched,
    // and the failure of "3" does not stop the records behind it.
    EXPECT_EQ(desktop.Events.filter(QStringLiteral("clipboard")),
              QStringList({"clipboard 1", "clipboard 2", "clipboard 4", "clipboard late"}));
    EXPECT_FALSE(paste.InProgress());
    EXPECT_EQ(paste.WaitingRecords(), 0);
}

// A record that comes while a lone item is typed follows it.
TEST(PasteFakeDesktopTest, RecordAfterALoneItemFollowsIt)
{
    TFakeDesktop desktop;
    TPaste paste(desktop.Opener());
    RecordingMsgBox box;
    std::optional<int> item;
    // The return value only says that the item was accepted. Its end is reported through the
    // callback, which fills "item" later.
    ASSERT_EQ(paste.SendApp("x", 11, true, 1, DirectionEnter, false, true, false, [&](int r) { item = r; }),
              SendAppSent);
    EXPECT_EQ(RunRecord(paste, *Settings(1, "Sheet", OutputOnInterval, DirectionEnter, false), {"1"}, box).Result(),
              RecordWritten);
    // RunRecord waited for the record alone. That the item has its result by now shows that it
    // ended first.
    EXPECT_EQ(item, std::optional<int>(SendAppSent));
    EXPECT_EQ(desktop.Events.filter(QStringLiteral("clipboard")), QStringList({"clipboard x", "clipboard 1"}));
}

struct TFailureCase {
    const char *Name;
    int Address;
    const char *AppName;
    int OutputType;
    TWindowId Active;
    bool ClipboardWorks;
    bool KeysWork;
    bool ActivateWorks;
    int Result;
    const char *Trace; // expected trace line, or empty
    int Batches;       // key batches sent before the record ended
};

void PrintTo(const TFailureCase &c, std::ostream *os)
{
    *os << c.Name;
}

class PasteFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(PasteFailureTest, EndsTheRecordWithoutTypingTheRest)
{
    const TFailureCase &c = GetParam();
    // Created before the TPaste so that the capture covers the whole record.
    test::TraceCapture trace;
    TFakeDesktop desktop;
    desktop.Active = c.Active;
    desktop.ClipboardWorks = c.ClipboardWorks;
    desktop.KeysWork = c.KeysWork;
    desktop.ActivateWorks = c.ActivateWorks;
    TPaste paste(desktop.Opener());
    RecordingMsgBox box;
    const auto o = Settings(c.Address, QString::fromUtf8(c.AppName), c.OutputType, DirectionEnter, false);

    // Two items are given so that there is a rest to skip: once the first one fails, "second" must
    // not even reach the clipboard.
    EXPECT_EQ(RunRecord(paste, *o, {"first", "second"}, box).Result(), c.Result);
    EXPECT_FALSE(desktop.Events.contains(QStringLiteral("clipboard second")));
    EXPECT_EQ(static_cast<int>(desktop.Batches.size()), c.Batches);
    if (*c.Trace) {
        EXPECT_TRUE(trace.Contains(QString::fromUtf8(c.Trace))) << trace.Lines().join('\n').toStdString();
    }
    EXPECT_FALSE(paste.InProgress());
    // Strokes queued for the failed item must be dropped, as they would otherwise go out with the
    // next record.
    EXPECT_EQ(paste.KeyInputCount(), 0);
}

// A window that is missing or gone gives RecordFailed, while a clipboard or key injection that
// refuses gives RecordNotPossible. ClipboardRefused sends no batch because the clipboard comes
// before the keys. KeysRefused sends one: with address 0 and the record button the first batch is
// Alt+Tab, and the fake stores it although it refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteFailureTest,
    ::testing::Values(
        TFailureCase{"TitleOfNoWindow", 1, "Not open", OutputOnRecordButton, 22, true, true, true, RecordFailed,
                     "", 0},
        TFailureCase{"NoActiveWindow", 0, "", OutputOnRecordButton, kNoWindow, true, true, true, RecordFailed,
                     "", 0},
        TFailureCase{"TargetGoneBeforeActivation", 1, "Sheet", OutputOnRecordButton, 22, true, true, false,
                     RecordFailed, "[DBG] TPaste.SendApp : the target window is gone", 0},
        TFailureCase{"ClipboardRefused", 1, "Sheet", OutputOnInterval, 22, false, true, true,
                     RecordNotPossible, "[DBG] TPaste.SendApp : the clipboard cannot be set", 0},
        TFailureCase{"KeysRefused", 0, "", OutputOnRecordButton, 22, true, false, true, RecordNotPossible,
                     "[DBG] TPaste.SendApp : the key strokes cannot be sent", 1}),
    CaseName());

// A record whose window was not found leaves no Alt+Tab behind for the next one.
TEST(PasteFakeDesktopTest, FailedRecordLeavesNothingQueued)
{
    TFakeDesktop desktop;
    // With address 0 the target is the active window, so having none makes the first record fail
    // at a point where it would otherwise have used Alt+Tab.
    desktop.Active = kNoWindow;
    TPaste paste(desktop.Opener());
    RecordingMsgBox box;
    EXPECT_EQ(RunRecord(paste, *Settings(0, {}, OutputOnRecordButton, DirectionEnter, false), {"1"}, box).Result(),
              RecordFailed);

    EXPECT_EQ(RunRecord(paste, *Settings(1, "Sheet", OutputOnRecordButton, DirectionEnter, false), {"2"}, box)
                  .Result(),
              RecordWritten);
    // The second record names its window and needs no Alt+Tab, so exactly one batch, beginning
    // with F2, is right. A leftover switch would show as an extra batch or as Alt at the front.
    ASSERT_EQ(desktop.Batches.size(), 1u);
    EXPECT_EQ(desktop.Batches[0].front(), (TKeyStroke{TSyntheticKey::F2, TKeyAction::Press}));
}

struct TRestoreCase {
    bool Minimized;
    bool RestoreMode;
    int MainWindowRestores;
    bool TargetRestored;
};

void PrintTo(const TRestoreCase &c, std::ostream *os)
{
    *os << (c.Minimized ? "minimised" : "shown") << (c.RestoreMode ? ", SET button" : "");
}

// GoogleTest allows only letters, digits and underscores in the name of a case, so the wording of
// PrintTo, with its comma and blanks, cannot serve here.
std::string NameOf(const TRestoreCase &c)
{
    return std::string(c.Minimized ? "Minimised" : "Shown") + (c.RestoreMode ? "_SetButton" : "");
}

class PasteRestoreTest : public ::testing::TestWithParam<TRestoreCase> {};

TEST_P(PasteRestoreTest, OwnWindowWhenMinimisedElseTargetUnlessSetButton)
{
    const TRestoreCase &c = GetParam();
    TFakeDesktop desktop;
    TFakeMainWindow main;
    main.Minimized = c.Minimized;
    TPaste paste(desktop.Opener());
    paste.frm = &main;
    RecordingMsgBox box;
    RunRecord(paste, *Settings(1, "Sheet", OutputOnInstrumentSend, DirectionEnter, false), {"1"}, box,
              c.RestoreMode);
    // An exact count, so restoring the own window twice fails as well.
    EXPECT_EQ(main.Restored, c.MainWindowRestores);
    EXPECT_EQ(desktop.Events.contains(QStringLiteral("restore 11")), c.TargetRestored);
    // Checked for all four cases: whichever window is restored, the target still has to be
    // activated before keys are sent.
    EXPECT_TRUE(desktop.Events.contains(QStringLiteral("activate 11")));
}

// The own window is restored once whenever it is minimised, with or without the SET button. The
// target is restored in the first case only, where the own window is shown and the SET button is
// not involved.
INSTANTIATE_TEST_SUITE_P(Cases, PasteRestoreTest,
                         ::testing::Values(TRestoreCase{false, false, 0, true}, TRestoreCase{true, false, 1, false},
                                           TRestoreCase{false, true, 0, false}, TRestoreCase{true, true, 1, false}),
                         CaseName());

// ---------------------------------------------------------------------------
// On the test's X server

// The test's stand-in for the program's main window.
class TWidgetMainWindow : public TPasteMainWindow {
public:
    explicit TWidgetMainWindow(QWidget &widget) : m_widget(widget) {}
    bool IsMinimized() const override { return m_widget.isMinimized(); }
    void Restore() override { m_widget.showNormal(); }

private:
    QWidget &m_widget;
};

// keystroke_target_window, run for one test: it lists every key it receives.
class TTargetProcess {
public:
    explicit TTargetProcess(const QString &title) : m_title(title)
    {
        // Error output of the child goes to the test's own, where it can be read in the log.
        // Standard output stays in the pipe, because Tokens reads the key lines from there.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(DAVRO_KEYSTROKE_TARGET), {title});
    }
    ~TTargetProcess()
    {
        // The target runs until its window is closed, so it is ended by force. Waiting afterwards
        // keeps QProcess from being destroyed while the child still runs, and its window from
        // staying around for the next test.
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    TTargetProcess(const TTargetProcess &) = delete;
    TTargetProcess &operator=(const TTargetProcess &) = delete;

    // Waits until its window is on the screen.
    bool WaitForWindow(const TDesktopWindows &windows)
    {
        // The window list is fetched anew on each try, since the child needs some time to start.
        // The id found last is kept for Id(), which is valid only after this has returned true.
        return WaitUntil([&] {
            m_id = FindWindowByTitle(windows.TopLevelWindows(), m_title);
            return m_id != kNoWindow;
        });
    }

    // Returns all tokens since the start, not just new ones, so it can be polled without losing
    // any. Output arrives in pieces of any size: from "<F2>\npas" it takes "<F2>" and keeps "pas"
    // until the rest of that line comes. Decoding whole lines only also keeps a multi-byte UTF-8
    // character from being cut in two.
    QStringList Tokens()
    {
        m_pending += m_process.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            m_tokens << QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
        }
        return m_tokens;
    }

    TWindowId Id() const { return m_id; }
    const QString &Title() const { return m_title; }

private:
    QString m_title;
    QProcess m_process;
    QByteArray m_pending;
    QStringList m_tokens;
    TWindowId m_id = kNoWindow;
};

using test::TWindowManagerKind;

// The test's desktop: this process's main window, a target program, and the
// desktop session the test looks at them with.
class KeystrokeDesktop {
public:
    // Returns false at the first step that fails. The window manager is started before the
    // program's window is shown, so that it manages that window from the beginning.
    bool SetUp(TWindowManagerKind kind)
    {
        if (!m_windowManager.StartFor(kind))
            return false;
        // Sets a known layout whatever a previous test chose; KeystrokeLayoutTest switches to its
        // own after this.
        if (!test::SetKeyboardLayout(QStringLiteral("us")))
            return false;
        m_session = OpenX11DesktopSession();
        if (!m_session)
            return false;
        m_program.setWindowTitle(QStringLiteral("Keystroke test program"));
        m_program.resize(200, 80);
        m_program.show();
        // show() returns before the X server has the window on the screen, so the tests may only
        // activate it once it appears in the window list.
        return WaitUntil([&] {
            return FindWindowByTitle(Windows().TopLevelWindows(), m_program.windowTitle()) != kNoWindow;
        });
    }

    TDesktopWindows &Windows() { return m_session->Windows(); }
    TWindowId ProgramWindow() const { return m_program.winId(); }
    QWidget &Program() { return m_program; }

    // The process has been running since the constructor of TTargetProcess; this only waits for
    // its window.
    bool StartTarget(TTargetProcess &target) { return target.WaitForWindow(Windows()); }

    // Activation is a request that takes effect later, so success of the call is not enough and
    // the active window is polled. If the request is refused there is no wait.
    bool ActivateAndWait(TWindowId window)
    {
        return Windows().Activate(window) && WaitUntil([&] { return Windows().ActiveWindow() == window; });
    }

    // What the target received: ends with a key only the test sends, so
    // that everything typed before it has arrived.
    QStringList Received(TTargetProcess &target)
    {
        // Brings the target to the front only so that F12 arrives there. Keys are delivered in
        // order, so once F12 is listed, whatever was typed into this window before it is listed
        // too. Use this once per target: Tokens keeps the old marker, so a second call would find
        // it at once and not wait.
        EXPECT_TRUE(ActivateAndWait(target.Id()));
        EXPECT_TRUE(test::TapKeySym(XK_F12));
        const bool ended = WaitUntil([&] { return target.Tokens().contains(QStringLiteral("<F12>")); });
        EXPECT_TRUE(ended) << target.Tokens().join(' ').toStdString();
        QStringList tokens = target.Tokens();
        tokens.removeAll(QStringLiteral("<F12>"));
        return tokens;
    }

private:
    // Members are destroyed in reverse order: the program's window first, then the session, and
    // the window manager last.
    test::TTestWindowManager m_windowManager;
    std::unique_ptr<TDesktopSession> m_session;
    QWidget m_program;
};

struct TSequenceCase {
    const char *Name;
    bool TwoAxis;
    bool Date;
    bool Units;
    int ScreenUnits;
    bool Excel;
    int Direction;
    QStringList Expected;
    QChar DecimalSeparator = u'.';
};

void PrintTo(const TSequenceCase &c, std::ostream *os)
{
    *os << c.Name;
}

class KeystrokeSequenceTest : public ::testing::TestWithParam<TSequenceCase> {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps GoogleTest from running the test body, so the
        // bodies can rely on a desktop that is ready.
        if (!test::TestXServerRunning())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_desktop.SetUp(TWindowManagerKind::Bare));
    }
    KeystrokeDesktop m_desktop;
};

// The designated window receives, for every item, F2, the apostrophe in
// spreadsheet mode and the paste, then the keys after the item.
TEST_P(KeystrokeSequenceTest, ArrivesInTheDesignatedWindow)
{
    const TSequenceCase &c = GetParam();
    // The case name makes the title unique, so the search by title cannot pick the window of
    // another case.
    TTargetProcess target(QStringLiteral("Keystroke target %1").arg(QString::fromUtf8(c.Name)));
    ASSERT_TRUE(m_desktop.StartTarget(target));
    // The program's own window is put in front so that the record has to bring the target forward
    // itself. With the target already active, the keys would arrive even if that step were broken.
    ASSERT_TRUE(m_desktop.ActivateAndWait(m_desktop.ProgramWindow()));

    auto o = Settings(1, target.Title(), OutputOnRecordButton, c.Direction, c.Excel);
    o->Date = c.Date;
    o->Units = c.Units;
    TMeasuredValueNormal one;
    one.Value = QStringLiteral("1.234");
    TMeasuredValueXY two;
    two.ValueX = QStringLiteral("0.51");
    two.ValueY = QStringLiteral("-0.25");
    // The two types share only their base class, so one side is cast to let the conditional yield
    // a reference to it. Nothing is copied, and the actual type is kept for RecordItems.
    const TMeasuredValue &value = c.TwoAxis ? static_cast<const TMeasuredValue &>(two) : one;

    TPaste paste;
    TWidgetMainWindow main(m_desktop.Program());
    paste.frm = &main;
    RecordingMsgBox box;
    EXPECT_EQ(RunRecord(paste, *o, TPaste::RecordItems(value, *o, c.ScreenUnits, kRecordTime, c.DecimalSeparator),
                        box)
                  .Result(),
              RecordWritten);
    EXPECT_EQ(m_desktop.Received(target), c.Expected);
}

const QString kF2 = QStringLiteral("<F2>");
const QString kTab = QStringLiteral("<Tab>");
const QString kEnter = QStringLiteral("<Enter>");
const QString kUp = QStringLiteral("<Up>");
const QString kLeft = QStringLiteral("<Left>");
const QString kRight = QStringLiteral("<Right>");
// Printed without angle brackets, because the target writes a key that has text, with no Ctrl or
// Alt held, as that text.
const QString kApostrophe = QStringLiteral("'");

// Enter, Down and Up put Tab between items and Enter after the last; Up then adds two Ups, which
// in a sheet where Enter moves down ends one row above the start. Tab, Right and Left put Enter
// after each item, then one Up per item and a step sideways: with three items, three Enters and
// three Ups return to the first row, and Right moves on to the next column.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeystrokeSequenceTest,
    ::testing::Values(
        TSequenceCase{"EnterOneAxis", false, false, true, UnitMm, false, DirectionEnter,
                      {kF2, Paste("1.234mm"), kEnter}},
        TSequenceCase{"EnterOneAxisDate", false, true, true, UnitMm, false, DirectionEnter,
                      {kF2, Paste("1.234mm"), kTab, kF2, Paste(kRecordTimeText), kEnter}},
        TSequenceCase{"TabOneAxis", false, false, true, UnitMm, false, DirectionTab,
                      {kF2, Paste("1.234mm"), kEnter, kUp, kRight}},
        TSequenceCase{"TabTwoAxisDate", true, true, true, UnitMm, false, DirectionTab,
                      {kF2, Paste("0.51mm"), kEnter, kF2, Paste("-0.25mm"), kEnter, kF2, Paste(kRecordTimeText),
                       kEnter, kUp, kUp, kUp, kRight}},
        TSequenceCase{"DownTwoAxisDegrees", true, false, true, UnitDeg, false, DirectionDown,
                      {kF2, Paste("0.51deg"), kTab, kF2, Paste("-0.25deg"), kEnter}},
        TSequenceCase{"UpOneAxisDate", false, true, true, UnitMm, false, DirectionUp,
                      {kF2, Paste("1.234mm"), kTab, kF2, Paste(kRecordTimeText), kEnter, kUp, kUp}},
        TSequenceCase{"RightTwoAxisDate", true, true, true, UnitMm, false, DirectionRight,
                      {kF2, Paste("0.51mm"), kEnter, kF2, Paste("-0.25mm"), kEnter, kF2, Paste(kRecordTimeText),
                       kEnter, kUp, kUp, kUp, kRight}},
        TSequenceCase{"RightOneAxisSlope", false, false, true, UnitMmPerM, false, DirectionRight,
                      {kF2, Paste("1.234mm/M"), kEnter, kUp, kRight}},
        TSequenceCase{"LeftOneAxisDate", false, true, true, UnitMm, false, DirectionLeft,
                      {kF2, Paste("1.234mm"), kEnter, kF2, Paste(kRecordTimeText), kEnter, kUp, kUp, kLeft}},
        TSequenceCase{"LeftTwoAxisNoUnits", true, false, false, UnitMm, false, DirectionLeft,
                      {kF2, Paste("0.51"), kEnter, kF2, Paste("-0.25"), kEnter, kUp, kUp, kLeft}},
        TSequenceCase{"SpreadsheetTwoAxis", true, false, true, UnitMm, true, DirectionEnter,
                      {kF2, kApostrophe, Paste("0.51mm"), kTab, kF2, kApostrophe, Paste("-0.25mm"), kEnter}},
        TSequenceCase{"DecimalCommaTwoAxis", true, false, true, UnitMm, false, DirectionDown,
                      {kF2, Paste("0,51mm"), kTab, kF2, Paste("-0,25mm"), kEnter}, u','}),
    CaseName());

// The spreadsheet apostrophe is the apostrophe on every layout: a key with
// Shift (de), without (us), Shift+7 (jp), or none at all (ru, where the V of
// Ctrl+V is missing too).
class KeystrokeLayoutTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        if (!test::TestXServerRunning())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_desktop.SetUp(TWindowManagerKind::Bare));
    }
    KeystrokeDesktop m_desktop;
};

TEST_P(KeystrokeLayoutTest, ApostropheAndPasteArrive)
{
    // Set after SetUp, which chose "us", and before the target starts, so the target comes up with
    // the layout under test.
    ASSERT_TRUE(test::SetKeyboardLayout(QString::fromUtf8(GetParam())));
    TTargetProcess target(QStringLiteral("Keystroke target layout %1").arg(QString::fromUtf8(GetParam())));
    ASSERT_TRUE(m_desktop.StartTarget(target));
    ASSERT_TRUE(m_desktop.ActivateAndWait(m_desktop.ProgramWindow()));

    TPaste paste;
    RecordingMsgBox box;
    const auto o = Settings(1, target.Title(), OutputOnRecordButton, DirectionEnter, true);
    EXPECT_EQ(RunRecord(paste, *o, {QStringLiteral("12.5mm")}, box).Result(), RecordWritten);
    // The expected list is the same for all layouts. Helper keys such as Shift do not show, since
    // the target leaves out modifier keys pressed alone.
    EXPECT_EQ(m_desktop.Received(target), QStringList({kF2, kApostrophe, Paste("12.5mm"), kEnter}));
}

// The layout doubles as the name of the case, so it may hold only characters that GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Layouts, KeystrokeLayoutTest, ::testing::Values("us", "de", "jp", "ru"),
                         [](const auto &testCase) { return std::string(testCase.param); });

// The ways of finding the target, without a window manager and with one.
class KeystrokeTargetTest : public ::testing::TestWithParam<TWindowManagerKind> {
protected:
    void SetUp() override
    {
        if (!test::TestXServerRunning())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_desktop.SetUp(GetParam()));
        ASSERT_TRUE(m_desktop.StartTarget(m_target));
    }
    bool WithWindowManager() const { return GetParam() == TWindowManagerKind::Openbox; }

    KeystrokeDesktop m_desktop;
    TTargetProcess m_target{QStringLiteral("Keystroke target window")};
    TPaste m_paste;
    RecordingMsgBox m_box;
};

TEST_P(KeystrokeTargetTest, TitleOfNoWindowTypesNothing)
{
    ASSERT_TRUE(m_desktop.ActivateAndWait(m_target.Id())); // stray keys would arrive here
    const auto o = Settings(1, QStringLiteral("No window has this title"), OutputOnRecordButton,
                            DirectionEnter, true);
    const TRecordOutcome outcome = RunRecord(m_paste, *o, {QStringLiteral("1.5mm")}, m_box);
    // The search for the window is part of the typing, so the failure has to come through the
    // callback and not from the call itself.
    EXPECT_FALSE(outcome.Immediate.has_value());
    EXPECT_EQ(outcome.Finished, std::optional<int>(RecordFailed));
    EXPECT_TRUE(m_desktop.Received(m_target).isEmpty());
}

TEST_P(KeystrokeTargetTest, DesignatedWindowIsBroughtToTheFront)
{
    ASSERT_TRUE(m_desktop.ActivateAndWait(m_desktop.ProgramWindow()));
    const auto o = Settings(1, m_target.Title(), OutputOnInterval, DirectionDown, false);
    EXPECT_EQ(RunRecord(m_paste, *o, {QStringLiteral("1.5mm"), kRecordTimeText}, m_box).Result(), RecordWritten);
    // Checked before Received, which activates the target itself and would hide a record that had
    // left it in the background.
    EXPECT_EQ(m_desktop.Windows().ActiveWindow(), m_target.Id());
    EXPECT_EQ(m_desktop.Received(m_target),
              QStringList({kF2, Paste("1.5mm"), kTab, kF2, Paste(kRecordTimeText), kEnter}));
}

TEST_P(KeystrokeTargetTest, IntervalTypesIntoTheActiveWindow)
{
    // Interval output with address 0 types into whatever window is active and sends no Alt+Tab, so
    // the target has to be in front before the record starts.
    ASSERT_TRUE(m_desktop.ActivateAndWait(m_target.Id()));
    const auto o = Settings(0, {}, OutputOnInterval, DirectionEnter, false);
    EXPECT_EQ(RunRecord(m_paste, *o, {QStringLiteral("1.5mm")}, m_box).Result(), RecordWritten);
    EXPECT_EQ(m_desktop.Received(m_target), QStringList({kF2, Paste("1.5mm"), kEnter}));
}

// With a window manager, Alt+Tab switches from this program back to the
// window used before; without one it reaches the window that has the focus.
TEST_P(KeystrokeTargetTest, RecordButtonSwitchesBackWithAltTab)
{
    ASSERT_TRUE(m_desktop.ActivateAndWait(m_target.Id()));
    if (WithWindowManager()) {
        // The order of the two activations matters: the target first, then the program, makes the
        // target the window used before, which is where Alt+Tab leads.
        ASSERT_TRUE(m_desktop.ActivateAndWait(m_desktop.ProgramWindow()));
    }
    const auto o = Settings(0, {}, OutputOnRecordButton, DirectionEnter, false);
    EXPECT_EQ(RunRecord(m_paste, *o, {QStringLiteral("1.5mm")}, m_box).Result(), RecordWritten);
    QStringList expected{kF2, Paste("1.5mm"), kEnter};
    // A window manager takes Alt+Tab for itself and the target sees nothing of it. Without one the
    // target keeps the focus and lists the chord as its first key.
    if (!WithWindowManager())
        expected.prepend(QStringLiteral("<Alt+Tab>"));
    EXPECT_EQ(m_desktop.Received(m_target), expected);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeystrokeTargetTest,
                         ::testing::Values(TWindowManagerKind::Bare, TWindowManagerKind::Openbox),
                         [](const auto &testCase) { return test::WindowManagerName(testCase.param); });

} // namespace
} // namespace davro
