// The tolerance input strip driven as a user drives it: keys typed into the
// edits, Enter, Tab, pastes and the record file type selector, in the
// user's locale.

#include "display/StyleSheets.h"
#include "display/ToleranceSettingFrme.h"
#include "CaseName.h"
#include "LocalisedText.h"
#include "QtPrinters.h"

#include "model/FloatSetting.h"

#include <QAction>
#include <QApplication>
#include <QByteArrayView>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace davro {
namespace {

using test::Localised;

// The strip in an active window, showing device 3 with limits -0.05 / +0.05,
// preset 0 and nominal 10; every call back to the owner is one line.
class ToleranceSettingFrmeTest : public ::testing::Test {
protected:
    // The callbacks are attached before the device id and the texts are set, so a report made
    // during this setup would land in sent. Tests compare the whole list, which holds them to a
    // setup that reports nothing.
    ToleranceSettingFrmeTest()
    {
        auto *layout = new QVBoxLayout(&window);
        strip = new TToleranceSettingFrme(&window);
        layout->addWidget(strip);
        window.resize(600, 80);
        // The id in the recorded line is the one the strip passes, so the 3 in an expected line
        // such as "tolerance 3 -0.05 1000" also proves that the device id reached the callback.
        strip->SendCmdSetTolerance = [this](int id, const QString &low, const QString &high) {
            sent << QStringLiteral("tolerance %1 %2 %3").arg(QString::number(id), low, high);
        };
        strip->SendCmdSetPreset = [this](int id, const QString &preset) {
            sent << QStringLiteral("preset %1 %2").arg(QString::number(id), preset);
        };
        strip->SendCmdSetTolStandard = [this](int id, const QString &standard) {
            sent << QStringLiteral("standard %1 %2").arg(QString::number(id), standard);
        };
        strip->UpdateRecordFileType = [this](int id, int type) {
            sent << QStringLiteral("filetype %1 %2").arg(QString::number(id), QString::number(type));
        };
        strip->SetDeviceId(3);
        // The order is lower limit, preset, upper limit, nominal. The preset stands between the
        // two limits, which is easy to get wrong because all four are plain strings.
        strip->SetToleranceTexts(Localised("-0.05"), Localised("0"), Localised("0.05"), Localised("10"));
        window.show();
        window.activateWindow();
        // Keyboard focus exists only in an active window. Without this wait the focus changes that
        // commit an edit might not arrive, and tests that leave an edit would fail at random.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Looks the edit up by its object name, so the names used in the tests are a contract with the
    // strip. An unknown name gives nullptr, which the callers use without a check.
    QLineEdit *Edit(const char *name) const { return strip->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    // The user clicks into the edit, selects its whole text and types.
    void TypeInto(QLineEdit *edit, const QString &text)
    {
        // Focus by mouse does not select the text of a line edit as focus by Tab does, hence the
        // explicit Ctrl+A. The first typed key then replaces the old text. With an empty text the
        // helper only focuses and selects, and the old text stays.
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    // Owns the strip as its Qt parent, so strip is a plain pointer that must not be deleted by a
    // test.
    QWidget window;
    TToleranceSettingFrme *strip = nullptr;
    // One line per callback in the order of the calls. Comparing the whole list therefore also
    // catches a commit that is reported twice.
    QStringList sent;
};

// One row of the key filter table. Both texts go through Localised before use, so the rows are
// written with a point whatever separator the user's locale has.
struct TypingCase {
    const char *name;
    const char *typed;
    const char *shown; // the edit's text after typing, before any commit
};

// GoogleTest finds this overload through the namespace of the argument and uses it in failure
// messages, in place of a dump of the struct's bytes.
void PrintTo(const TypingCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ToleranceTypingTest : public ToleranceSettingFrmeTest, public ::testing::WithParamInterface<TypingCase> {};

// The keys arrive one by one, so a refused key leaves what was typed before it and does not stop
// the keys after it. The empty sent list shows that typing alone commits nothing.
TEST_P(ToleranceTypingTest, KeepsOnlyTheKeysTheFilterAccepts)
{
    const TypingCase &tested = GetParam();
    QLineEdit *preset = Edit("PresetValueEdit");
    TypeInto(preset, Localised(tested.typed));
    EXPECT_EQ(preset->text(), Localised(tested.shown));
    EXPECT_TRUE(sent.isEmpty());
}

// The filter looks at the text a key would produce, not just at the key. In "-1-2" the first minus
// stands at the start and is taken, the second would follow a digit and is dropped, which leaves
// "-12". In "12345678901" the tenth and eleventh keys are dropped.
INSTANTIATE_TEST_SUITE_P(Keys, ToleranceTypingTest, ::testing::Values(
    TypingCase{"Digits", "1234", "1234"},
    TypingCase{"LettersRefused", "1a2B", "12"},
    TypingCase{"UserSeparatorAccepted", "0.5", "0.5"},
    TypingCase{"OtherSeparatorRefused", "0#5", "05"},
    TypingCase{"OneSeparatorOnly", "0.5.2", "0.52"},
    TypingCase{"MinusOnlyAtTheStart", "-1-2", "-12"},
    TypingCase{"BlanksAndSignsRefused", "+1 e2", "12"},
    TypingCase{"NineCharactersAtMost", "12345678901", "123456789"}),
    test::CaseName());

// Keys that carry no accepted character must still pass the filter. The text goes from "12" to
// "-12" after Home and the minus, to "-1" after End and Backspace, and to "-" after Left and
// Delete. A swallowed key anywhere in the chain gives another result.
TEST_F(ToleranceSettingFrmeTest, NavigationKeysReachTheEdit)
{
    QLineEdit *preset = Edit("PresetValueEdit");
    TypeInto(preset, QStringLiteral("12"));
    QTest::keyClick(preset, Qt::Key_Home);
    QTest::keyClicks(preset, QStringLiteral("-"));
    QTest::keyClick(preset, Qt::Key_End);
    QTest::keyClick(preset, Qt::Key_Backspace);
    QTest::keyClick(preset, Qt::Key_Left);
    QTest::keyClick(preset, Qt::Key_Delete);
    EXPECT_EQ(preset->text(), QStringLiteral("-"));
}

// One row for a commit by Enter. The edit is given by object name, and sent is a full recorded
// line including the callback's own word.
struct CommitCase {
    const char *name;
    const char *edit;
    const char *typed;
    const char *shown; // the edit's text after Enter
    const char *sent;  // what reached the owner, empty when nothing
};

void PrintTo(const CommitCase &tested, std::ostream *os)
{
    *os << tested.name;
}

class ToleranceEnterTest : public ToleranceSettingFrmeTest, public ::testing::WithParamInterface<CommitCase> {};

// Checks both sides of a commit: the text the edit is left with and what the owner was told. A
// clamped value must be the same in both.
TEST_P(ToleranceEnterTest, EnterCommitsAndShowsTheModelsText)
{
    const CommitCase &tested = GetParam();
    QLineEdit *edit = Edit(tested.edit);
    TypeInto(edit, Localised(tested.typed));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), Localised(tested.shown));
    const QString expected = Localised(tested.sent);
    // An empty expectation has to become an empty list. A list holding one empty string has size 1
    // and would never equal a list to which nothing was added.
    EXPECT_EQ(sent, expected.isEmpty() ? QStringList() : QStringList{expected});
}

// A limit commit reports both limits, the changed one and the one that stayed: 1234 typed as upper
// limit becomes 1000 and is sent with the lower limit -0.05. Preset and nominal are reported
// alone, through their own callbacks. A refused value restores the old text and sends nothing.
INSTANTIATE_TEST_SUITE_P(Edits, ToleranceEnterTest, ::testing::Values(
    CommitCase{"UpperClampedTo1000", "UpperLimitEdit", "1234", "1000", "tolerance 3 -0.05 1000"},
    CommitCase{"LowerClampedToMinus1000", "LowerLimitEdit", "-5000", "-1000", "tolerance 3 -1000 0.05"},
    CommitCase{"UpperWithinBounds", "UpperLimitEdit", "0.08", "0.08", "tolerance 3 -0.05 0.08"},
    // Equal limits are refused: the text on entry comes back.
    CommitCase{"UpperEqualToLower", "UpperLimitEdit", "-0.05", "0.05", ""},
    CommitCase{"UpperBelowLower", "UpperLimitEdit", "-1", "0.05", ""},
    CommitCase{"Preset", "PresetValueEdit", "0.01", "0.01", "preset 3 0.01"},
    CommitCase{"Nominal", "BaselineValueEdit", "12.5", "12.5", "standard 3 12.5"},
    // A lone separator is no number: the text on entry comes back.
    CommitCase{"LoneSeparator", "PresetValueEdit", ".", "0", ""}),
    test::CaseName());

// An emptied limit is treated differently from a refused one. The old text comes back in both
// cases, but here the restored pair is still sent to the owner.
TEST_F(ToleranceSettingFrmeTest, ClearingALimitAndTabbingAwayRestoresIt)
{
    QLineEdit *lower = Edit("LowerLimitEdit");
    TypeInto(lower, QString());
    // TypeInto was given no keys and so only selected the text; this Backspace removes it all. The
    // assertion after it makes sure that the edit is really empty before Tab is tried.
    QTest::keyClick(lower, Qt::Key_Backspace);
    ASSERT_TRUE(lower->text().isEmpty());
    QTest::keyClick(lower, Qt::Key_Tab);
    EXPECT_FALSE(lower->hasFocus());
    EXPECT_EQ(lower->text(), Localised("-0.05"));
    EXPECT_EQ(sent, QStringList{Localised("tolerance 3 -0.05 0.05")});
}

// Moving the focus is enough to commit, without Enter or Tab. The list holds exactly one line, so
// entering the preset edit must not report anything itself.
TEST_F(ToleranceSettingFrmeTest, LeavingAnEditCommitsIt)
{
    QLineEdit *upper = Edit("UpperLimitEdit");
    TypeInto(upper, Localised("0.2"));
    Edit("PresetValueEdit")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(sent, QStringList{Localised("tolerance 3 -0.05 0.2")});
}

// Initialize puts the strip back to no device, shown by the id -1. Enter and Tab are both tried,
// since each is a commit route of its own. The lower and upper limits both end at 0.5, a pair that
// is refused when a device is set, yet here the typed text stays.
TEST_F(ToleranceSettingFrmeTest, WithoutADeviceNothingIsSent)
{
    strip->Initialize();
    EXPECT_EQ(strip->GetDeviceId(), -1);
    for (const char *name : {"LowerLimitEdit", "UpperLimitEdit", "PresetValueEdit", "BaselineValueEdit"}) {
        QLineEdit *edit = Edit(name);
        TypeInto(edit, Localised("0.5"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->text(), Localised("0.5")) << name;
    }
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'|').toStdString();
}

// A paste is accepted or refused as a whole, unlike typing. Typing "1a" would keep the 1, but
// pasting it after "7" leaves "7" and not "71".
TEST_F(ToleranceSettingFrmeTest, PasteGoesThroughTheKeyFilter)
{
    QLineEdit *preset = Edit("PresetValueEdit");
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);

    clipboard->setText(QStringLiteral("1a"));
    TypeInto(preset, QStringLiteral("7"));
    QTest::keyClick(preset, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(preset->text(), QStringLiteral("7"));

    // The refused character now comes first and a digit follows. The digit must not slip through
    // alone, so the text is still "7" and not "75".
    clipboard->setText(Localised("#5"));
    QTest::keyClick(preset, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(preset->text(), QStringLiteral("7"));

    // Blanks around a copied number do not count.
    clipboard->setText(Localised(" 0.25\n"));
    // Selecting everything first makes the paste replace the "7". The text to be checked is then
    // just the trimmed number.
    QTest::keyClick(preset, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(preset, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(preset->text(), Localised("0.25"));

    // Pasting after the text is checked where it lands: no second separator.
    clipboard->setText(Localised("1.5"));
    // End drops the selection and puts the cursor behind "0.25". The clipboard's number is valid
    // by itself, but inserted here it would give "0.251.5" with two separators.
    QTest::keyClick(preset, Qt::Key_End);
    QTest::keyClick(preset, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(preset->text(), Localised("0.25"));
    EXPECT_TRUE(sent.isEmpty());
}

// Opens the edit's context menu, triggers its paste entry as the user would
// and tells whether there was one to trigger.
bool PasteFromContextMenu(QLineEdit *edit)
{
    bool triggered = false;
    // The timer must be set before the event is sent. The result is read as soon as sendEvent
    // returns, so the menu has to run its own event loop inside that call, and this lambda does
    // its work there. That is also why it can hold a reference to the local flag.
    QTimer::singleShot(0, edit, [&triggered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without an open menu the flag stays false, and the caller's assertion reports that
        // instead of a puzzling text comparison.
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            // Only the start of the label is compared, because a menu entry may carry its shortcut
            // behind the label. The ampersand marks the mnemonic and is part of the text.
            if (action->text().startsWith(QStringLiteral("&Paste"))) {
                action->trigger();
                triggered = true;
            }
        }
        // Closing the menu ends its event loop, so that sendEvent can return.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    return triggered;
}

// The menu is a second way to the clipboard beside Ctrl+V and must not bypass the check. "x1" is
// refused whole and leaves "7"; "25" is inserted behind it and gives "725".
TEST_F(ToleranceSettingFrmeTest, TheContextMenuPastesThroughTheSameCheck)
{
    QLineEdit *preset = Edit("PresetValueEdit");
    TypeInto(preset, QStringLiteral("7"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x1"));
    ASSERT_TRUE(PasteFromContextMenu(preset));
    EXPECT_EQ(preset->text(), QStringLiteral("7"));

    QGuiApplication::clipboard()->setText(QStringLiteral("25"));
    ASSERT_TRUE(PasteFromContextMenu(preset));
    EXPECT_EQ(preset->text(), QStringLiteral("725"));
    // The menu took the focus for a while; the edit was not left.
    EXPECT_TRUE(sent.isEmpty());
}

// The text has 12 characters, three more than the nine that can be typed. The length limit belongs
// to the key filter and must not cut what the owner sets.
TEST_F(ToleranceSettingFrmeTest, TextsSetByTheOwnerAreShownWhole)
{
    strip->SetToleranceTexts(Localised("-0.000012345"), Localised("0"), Localised("0.05"), Localised("10"));
    EXPECT_EQ(Edit("LowerLimitEdit")->text(), Localised("-0.000012345"));
}

// Separates changes made by the user, which are reported, from those made through SetFileType,
// which are not. The types are the positions in the selector: 0 is Excel, 1 is CSV.
TEST_F(ToleranceSettingFrmeTest, SelectorChangeReportsThePosition)
{
    auto *selector = strip->findChild<QComboBox *>(QStringLiteral("FileTypeComboBox"));
    EXPECT_EQ(selector->currentIndex(), -1);
    EXPECT_EQ(strip->GetRecordFileType(), 1); // no selection reads as CSV

    strip->SetFileType(0);
    EXPECT_EQ(selector->currentText(), QStringLiteral("Excel"));
    EXPECT_TRUE(sent.isEmpty()); // the owner's selection is not reported back

    selector->setFocus();
    // Down moves from position 0 to 1 as a user's change would, which gives the line "filetype 3
    // 1" for device 3.
    QTest::keyClick(selector, Qt::Key_Down);
    EXPECT_EQ(selector->currentText(), QStringLiteral("CSV"));
    EXPECT_EQ(strip->GetRecordFileType(), 1);
    EXPECT_EQ(sent, QStringList{QStringLiteral("filetype 3 1")});

    // A position the selector cannot show is ignored: CSV stays selected, where passing 7 straight
    // to a combo box would clear the selection.
    strip->SetFileType(7);
    EXPECT_EQ(selector->currentIndex(), 1);
    EXPECT_EQ(strip->GetRecordFileType(), 1);
}

// Japanese texts for the strip, as a loaded translation gives them.
class JapaneseStrip : public QTranslator {
public:
    // Qt asks with the context and the source text; the context is the class name with its
    // namespace. An empty result means that this translator has no text, so Qt goes on to the
    // source text. The views compare contents, not the addresses of the C strings.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArrayView(context) != "davro::TToleranceSettingFrme")
            return {};
        const QByteArrayView source(sourceText);
        if (source == "Keyboard")
            return QStringLiteral("キーボード");
        if (source == "Nominal")
            return QStringLiteral("基準値");
        if (source == "Preset")
            return QStringLiteral("プリセット");
        return {};
    }
    // A translator that has loaded no file counts as empty, and Qt then does not announce a
    // language change when it is installed. Answering false makes the installation succeed and the
    // event go out.
    bool isEmpty() const override { return false; }
};

// Runs the strip through a change to Japanese and back while it is shown. The source texts are
// checked first, so that a later difference can only come from the translator.
TEST_F(ToleranceSettingFrmeTest, ALanguageChangeRetranslatesAndKeepsTheSelection)
{
    auto *selector = strip->findChild<QComboBox *>(QStringLiteral("FileTypeComboBox"));
    EXPECT_EQ(strip->findChild<QGroupBox *>(QStringLiteral("ToleranceSettingGroup"))->title(),
              QStringLiteral("Tolerance Setting Group"));
    EXPECT_EQ(strip->findChild<QGroupBox *>(QStringLiteral("GroupBox2"))->title(),
              QStringLiteral("Recording Form"));
    EXPECT_EQ(selector->itemText(2), QStringLiteral("Keyboard"));
    // Selects the very entry whose text will change. A strip that refilled the selector on a
    // language change without restoring the position would fail on it.
    strip->SetFileType(2);

    JapaneseStrip japanese;
    ASSERT_TRUE(QCoreApplication::installTranslator(&japanese));
    // The language change reaches the windows as a posted event, so the texts are still the old
    // ones until the events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(selector->itemText(2), QStringLiteral("キーボード"));
    EXPECT_EQ(selector->currentIndex(), 2);
    EXPECT_EQ(strip->GetRecordFileType(), 2);
    EXPECT_EQ(strip->findChild<QLabel *>(QStringLiteral("BaselineValueLabel"))->text(), QStringLiteral("基準値"));
    EXPECT_EQ(strip->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("プリセット"));

    // Removing the translator is a language change too, and the source text must return. It also
    // ends the use of the local object before it goes out of scope.
    QCoreApplication::removeTranslator(&japanese);
    QCoreApplication::processEvents();
    EXPECT_EQ(selector->itemText(2), QStringLiteral("Keyboard"));
}

// Pins the layout at 700 x 70. The expected values keep the separate integer divisions, since
// merging them can shift a result by a pixel. The tolerance group is 140 + 350 = 490 wide and 70 -
// 3 = 67 high. The record box starts at 490 + 11 = 501 and is 23 + 175 = 198 wide, so it ends
// within the 700.
TEST_F(ToleranceSettingFrmeTest, ControlsStandWhereTheLayoutPutsThem)
{
    // The strip is visible, so the resize is delivered at once and the controls are placed before
    // the next line reads them.
    strip->resize(700, 70);
    const auto *group = strip->findChild<QGroupBox *>(QStringLiteral("ToleranceSettingGroup"));
    const auto *box = strip->findChild<QGroupBox *>(QStringLiteral("GroupBox2"));
    EXPECT_EQ(group->size(), QSize(700 / 5 + 700 / 2, 70 - 70 / 20));
    EXPECT_EQ(box->geometry().left(), 700 / 5 + 700 / 2 + 700 / 60);
    EXPECT_EQ(box->size(), QSize(700 / 30 + 700 / 4, 70 - 70 / 20));

    // All four edits share one size taken from the group, here 490 / 6 = 81 by 67 / 3 = 22.
    const QSize editSize(group->width() / 6, group->height() / 3);
    const auto *label1 = strip->findChild<QLabel *>(QStringLiteral("Label1"));
    const QLineEdit *lower = Edit("LowerLimitEdit");
    const QLineEdit *preset = Edit("PresetValueEdit");
    const QLineEdit *nominal = Edit("BaselineValueEdit");
    const QLineEdit *upper = Edit("UpperLimitEdit");
    for (const QLineEdit *edit : {lower, preset, nominal, upper})
        EXPECT_EQ(edit->size(), editSize) << edit->objectName().toStdString();
    EXPECT_EQ(lower->x(), 700 / 70 + label1->x() + label1->width());
    // Nominal and preset share a column. The following checks keep the three columns in order from
    // left to right without overlap and inside the group.
    EXPECT_EQ(nominal->x(), preset->x());
    EXPECT_LT(lower->x() + lower->width(), preset->x());
    EXPECT_LT(preset->x() + preset->width(), upper->x());
    EXPECT_LE(upper->x() + upper->width(), group->width());

    const auto *selector = strip->findChild<QComboBox *>(QStringLiteral("FileTypeComboBox"));
    EXPECT_EQ(selector->width(), box->width() / 2);
    // One pixel is allowed because the halves and the centre of a rectangle are rounded to whole
    // pixels.
    EXPECT_LE(std::abs(selector->geometry().center().x() - box->width() / 2), 1);
}

// The strip at the main window's 640 x 110 under each of the program's
// styles, whose application fonts (14 and 16 px in the tablet styles) and
// paddings are larger than the strip's proportions were made for.
struct StyleCase {
    QString style;
    const char *language; // a translation of the strip's texts; nullptr: the source texts
};

// The language is added to the name because a style can appear in two rows, once with source texts
// and once translated. GoogleTest needs different names for them.
std::string NameOf(const StyleCase &tested)
{
    return test::NameFromText(tested.style) + (tested.language ? std::string("_") + tested.language : "");
}

// The longest texts the strip shows in Japanese.
class LongTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArrayView(context) != "davro::TToleranceSettingFrme")
            return {};
        const QByteArrayView source(sourceText);
        if (source == "Preset")
            return QStringLiteral("プリセット");
        if (source == "Nominal")
            return QStringLiteral("基準値");
        if (source == "Keyboard")
            return QStringLiteral("キーボード");
        return {};
    }
};

class ToleranceStripStyleTest : public ::testing::TestWithParam<StyleCase> {
protected:
    // The application's font, palette and sheet are saved in the initialiser list, which runs
    // before the body applies the style. Reading them later would save the values of the tested
    // style.
    ToleranceStripStyleTest()
        : m_font(QApplication::font()), m_palette(QApplication::palette()), m_sheet(qApp->styleSheet())
    {
        TStyleSheets::Apply(*qApp, GetParam().style);
        if (GetParam().language)
            QCoreApplication::installTranslator(&m_texts);
    }
    // Style, palette, font and translator belong to the whole application, so anything left behind
    // would change the tests that run afterwards. Removing a translator that was never installed
    // does nothing, so no check of the language is needed.
    ~ToleranceStripStyleTest() override
    {
        QCoreApplication::removeTranslator(&m_texts);
        qApp->setStyleSheet(m_sheet);
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }

    // The strip as the main window shows it, with the widest texts it holds.
    static void Fill(TToleranceSettingFrme &strip)
    {
        // Showing the strip and then processing the events lets the style's fonts and paddings
        // take effect and the layout settle before a test measures anything. File type 2 is the
        // keyboard entry, whose text is among the translated ones.
        strip.resize(640, 110);
        strip.show();
        strip.SetDeviceId(1);
        strip.SetToleranceTexts(Localised("-0.050"), Localised("0.000"), Localised("0.050"),
                                Localised("10.000"));
        strip.SetFileType(2);
        QCoreApplication::processEvents();
    }

private:
    const QFont m_font;
    const QPalette m_palette;
    const QString m_sheet;
    LongTexts m_texts;
};

TEST_P(ToleranceStripStyleTest, EveryControlAndTextStaysWithinItsGroup)
{
    TToleranceSettingFrme strip;
    Fill(strip);
    for (const char *groupName : {"ToleranceSettingGroup", "GroupBox2"}) {
        const auto *group = strip.findChild<QGroupBox *>(QString::fromLatin1(groupName));
        ASSERT_NE(group, nullptr) << groupName;
        // right() of a QRect is left + width - 1, so the last pixel column inside the strip is
        // width - 1.
        EXPECT_LE(group->geometry().right(), strip.width() - 1) << groupName;
        // Only direct children are compared, because a widget's geometry is given in the
        // coordinates of its parent. A deeper child's rectangle would be measured against the
        // wrong origin.
        for (const QWidget *control : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(&strip))
                continue;
            EXPECT_TRUE(group->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " leaves " << groupName;
        }
    }
    for (const auto *label : strip.findChildren<QLabel *>()) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->objectName().toStdString();
    }
    for (const auto *edit : strip.findChildren<QLineEdit *>()) {
        // Strictly less, so that some width is left beside the text. For the height the text may
        // take about half of the edit: an edit 35 pixels high allows 35 / 2 + 1 = 18.
        EXPECT_LT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width())
            << edit->objectName().toStdString();
        // The text sits inside the edit's frame and padding.
        EXPECT_LE(edit->fontMetrics().height(), edit->height() / 2 + 1) << edit->objectName().toStdString();
    }
    auto *selector = strip.findChild<QComboBox *>(QStringLiteral("FileTypeComboBox"));
    QStyleOptionComboBox option;
    option.initFrom(selector);
    // Asks the style for the part of the selector that holds the text, without the arrow and the
    // frame. The full width would let a text pass that runs under the arrow.
    const int field =
        selector->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, selector)
            .width();
    // All entries are measured, not just the selected one, since the user can select any of them.
    for (int index = 0; index < selector->count(); ++index) {
        EXPECT_LE(selector->fontMetrics().horizontalAdvance(selector->itemText(index)), field)
            << selector->itemText(index).toStdString();
    }
}

// The strip must keep its own text size when the application font changes at run time. A pixel
// size above 0 shows that the font is set in pixels; one set in points would return -1.
TEST_P(ToleranceStripStyleTest, TheApplicationFontDoesNotSizeTheTexts)
{
    TToleranceSettingFrme strip;
    Fill(strip);
    const auto *lower = strip.findChild<QLineEdit *>(QStringLiteral("LowerLimitEdit"));
    const int shown = lower->font().pixelSize();
    EXPECT_GT(shown, 0);

    QFont larger = QApplication::font();
    // 30 pixels is well above the 14 and 16 of the tablet styles, so an edit that took over the
    // application font would show it. The fixture's destructor puts the old font back.
    larger.setPixelSize(30);
    QApplication::setFont(larger);
    QCoreApplication::processEvents();
    EXPECT_EQ(lower->font().pixelSize(), shown);
    EXPECT_TRUE(strip.findChild<QGroupBox *>(QStringLiteral("ToleranceSettingGroup"))
                    ->rect()
                    .contains(strip.findChild<QLineEdit *>(QStringLiteral("UpperLimitEdit"))->geometry()));
}

// All four styles run with the source texts, and two of them again with the Japanese ones. The
// language serves only as a switch and a name here: any value but nullptr installs LongTexts.
INSTANTIATE_TEST_SUITE_P(Styles, ToleranceStripStyleTest, ::testing::Values(
    StyleCase{TStyleSheets::TabletLight, nullptr},
    StyleCase{TStyleSheets::TabletDark, nullptr},
    StyleCase{TStyleSheets::Classic, nullptr},
    StyleCase{TStyleSheets::HighContrast, nullptr},
    StyleCase{TStyleSheets::TabletLight, "ja"},
    StyleCase{TStyleSheets::HighContrast, "ja"}),
    test::CaseName());

} // namespace
} // namespace davro
