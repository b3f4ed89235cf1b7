// Every window and dialog built in Japanese and in Chinese with the real
// translators installed; every text a user can see is collected and none
// may be left in English: neither the English source of a message that has
// a translation, nor any other run of Latin letters outside a short list of
// names, units and instrument texts that stay the same in every language.

#include "MainFormFixture.h"

#include "app/InterfaceLanguage.h"
#include "dialogs/AppSelectFrm.h"
#include "dialogs/BLESelectFrm.h"
#include "dialogs/ConnectHelp.h"
#include "dialogs/MultipleFrm.h"
#include "dialogs/NetworkFrm.h"
#include "dialogs/ProductSelectFrm.h"
#include "dialogs/SettingFrm.h"
#include "dialogs/SoftUpdateFrm.h"
#include "dialogs/UpdateFrm.h"
#include "display/StyleSheets.h"
#include "manager/SoftwareUpdateClass.h"
#include "model/AppSettings.h"
#include "model/DeviceInfo.h"
#include "model/ProductInfo.h"
#include "window/VirtualKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace davro::test {
namespace {

// Collects the texts of a window and judges each one. ReadTs loads the translation source; its
// messages, the product catalogue, the key names and kAllowed feed TUntranslatedCheck.
// VisibleTexts gathers what a window shows, Offences passes each text to Problem, and Walk turns
// each offence into a test failure. SetUp installs the translators before a test builds its
// windows. Two tests guard the method itself: one feeds the check known texts, the other walks an
// English dialog and must find offences.
struct WalkLanguage {
    int Language; // TLanguageEnum
    // The translation source, not the compiled form, because only the source still tells which
    // messages are unfinished.
    const char *TsFile;
    // Becomes the ending of the test's name and opens each report line.
    const char *Name;
};

const WalkLanguage kLanguages[] = {
    {LanguageJP, "davro_ja.ts", "Japanese"},
    {LanguageCH, "davro_zh_CN.ts", "Chinese"},
};

const int kSeries[] = {SeriesCaliper,       SeriesMicrometer, SeriesThreePointMicrometer, SeriesIndicator,
                       SeriesTestIndicator, SeriesLevel,      SeriesAngleMeter};

// More than any walk of the connection help has.
constexpr int kMostHelpSteps = 10;

// Texts that stay as they are in every language, each with its reason.
// Product names, key names and the messages the translations leave equal
// to their source are added from the catalogue, the key table and the
// translation file.
struct AllowedText {
    const char *Text;
    const char *Reason;
    // Compared with the class name from the meta object, so it has to include the namespace. Such
    // a row excuses only a text equal to it as a whole.
    const char *Window = nullptr; // the window's class where it is allowed; none: everywhere
};

// Matching is case-sensitive and by whole word, which is why Excel and EXCEL, or INC and Inc+,
// need rows of their own.
const AllowedText kAllowed[] = {
    {"mm", "length unit"},
    {"mm/M", "unit of a level's slope"},
    {"DEG", "angle unit"},
    {"INCH", "length unit"},
    {"REF1", "reference point of an instrument"},
    {"REF2", "reference point of an instrument"},
    {"REF3", "reference point of an instrument"},
    {"REF4", "reference point of an instrument"},
    {"ABS", "absolute measuring mode of an instrument"},
    {"INC", "incremental measuring mode of an instrument"},
    {"HOLD", "instrument hold, as its key cap reads"},
    {"MIN", "minimum hold of an instrument"},
    {"MAX", "maximum hold of an instrument"},
    {"Inc+", "count direction of an instrument"},
    {"Dec-", "count direction of an instrument"},
    {"OK", "confirm button; checked against its translation below"},
    {"CSV", "file format name"},
    {"Excel", "spreadsheet program name"},
    {"DAVRO", "this program's name"},
    {"ANT", "wireless link name"},
    {"BLE", "wireless link name (Bluetooth LE)"},
    {"COM", "serial port name"},
    {"EXCEL", "spreadsheet program name, as the spreadsheet page writes it"},
    {"ANT Ch", "the ANT channel column, named as the instrument's menu names it"},
    {"No", "number sign before a device number, as Japanese writes it"},
    {"ENGLISH", "a language is listed in its own language, for its readers to find it"},
    {"Next", "wizard button, fixed in every interface language", "davro::TConnectHelp"},
    {"Close", "wizard button, fixed in every interface language", "davro::TConnectHelp"},
};

// A message of a translation file.
struct TsMessage {
    QString Context;
    QString Source;
    // Equal to Source when the message is unfinished or empty, so comparing the two is enough to
    // find an untranslated message.
    QString Translation;
};

// Reads the messages in the order of the file. The name of a context stands once before its
// messages and applies until the next one; a message is stored when its translation element is
// reached, so the source has to come before it. A file that can't be opened gives an empty list,
// which SetUp reports.
std::vector<TsMessage> ReadTs(const QString &path)
{
    std::vector<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        // Text and end tags need no handling here, because readElementText consumes them together
        // with their element.
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"name")
            context = xml.readElementText();
        else if (name == u"message")
            message = TsMessage{context, {}, {}};
        else if (name == u"source")
            message.Source = xml.readElementText();
        else if (name == u"translation") {
            // Has to be read before the element's text, since readElementText moves the reader on
            // to the end tag, where the attributes are gone.
            const bool unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
            message.Translation = xml.readElementText();
            if (unfinished || message.Translation.isEmpty())
                message.Translation = message.Source;
            messages.push_back(message);
        }
    }
    // A malformed file ends the loop early, just as the end of the file does; without this check
    // the messages after the error would drop out unnoticed.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// Removes the ampersands that mark shortcut letters and keeps the escaped ones. The doubled ones
// are parked as a control character meanwhile: "&Save && Exit" becomes "Save & Exit", where a
// plain removal would lose both kinds.
QString WithoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Decides whether a visible text is left in English.
class TUntranslatedCheck {
public:
    TUntranslatedCheck(const std::vector<TsMessage> &messages, const TProductInfoList &catalogue)
    {
        for (const TsMessage &message : messages) {
            if (message.Translation != message.Source) {
                // Stored without the mnemonic because Problem strips it from the shown text too;
                // "&Cancel" is thus found as "Cancel".
                m_translatedSources.insert(WithoutMnemonic(message.Source));
                // The translator's own text, Latin letters and all.
                const QString translation = WithoutMnemonic(message.Translation);
                // Kept whole and line by line, since a window may show a message alone or join it
                // with others.
                m_translations.insert(translation.trimmed());
                for (const QString &line : translation.split(u'\n'))
                    m_translations.insert(line.trimmed());
            }
            else if (message.Context == u"davro::TForm1" || message.Source == u"OK")
                m_phrases << message.Source; // deliberately the same in every language
        }
        // Rows bound to a window stay out of the phrases, which hold everywhere; Problem looks
        // them up itself.
        for (const AllowedText &allowed : kAllowed) {
            // "OK" only where the translation says so.
            if (QLatin1StringView(allowed.Text) != u"OK" && !allowed.Window)
                m_phrases << QString::fromUtf8(allowed.Text);
        }
        // The style names are names.
        m_phrases << TStyleSheets::Names();
        for (const ProductInfoPtr &product : catalogue.ComList)
            m_phrases << product->Name;
        for (const int key : TVirtualKeys::Keys())
            m_phrases << TVirtualKeys::Name(key);
        // An empty phrase would match between any two characters that are not letters, so names
        // that came back empty are dropped.
        m_phrases.removeAll(QString());
        m_phrases.removeDuplicates();
        // The longest first, so that a name is removed before a part of it.
        std::sort(m_phrases.begin(), m_phrases.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
    }

    // Empty when the text is fine; else why not.
    QString Problem(const QString &shown, const QString &windowClass = QString()) const
    {
        // Takes out rich-text tags with their attributes, so a link around a translated word is
        // judged by that word alone.
        static const QRegularExpression kTag(QStringLiteral("<[^>]*>"));
        const QString text = WithoutMnemonic(shown).remove(kTag).trimmed();
        if (text.isEmpty())
            return {};
        // Comes before the search among the translated sources, so that the wizard's fixed "Next"
        // passes even if the same word is translated elsewhere.
        for (const AllowedText &allowed : kAllowed) {
            if (allowed.Window && windowClass == QLatin1StringView(allowed.Window)
                && text == QLatin1StringView(allowed.Text))
                return {};
        }
        // Comes before the allowances below: an English source that has a translation is an
        // offence even if it is made up of allowed words.
        if (m_translatedSources.contains(text))
            return QStringLiteral("English source of a translated message");
        // A text put together from messages line by line: each line on its own.
        if (text.contains(u'\n') && !m_translations.contains(text)) {
            // The pieces hold no line break, so the recursion goes one level deep. The first bad
            // line gives the reason for the whole text.
            for (const QString &line : text.split(u'\n')) {
                if (QString problem = Problem(line, windowClass); !problem.isEmpty())
                    return problem;
            }
            return {};
        }
        // A text equal to a translation passes with whatever Latin letters the translator kept in
        // it; only the rest is searched for letters.
        if (m_translations.contains(text) || !HasLatinOutsideAllowed(text))
            return {};
        return QStringLiteral("Latin letters outside the allowed texts");
    }

    // Whether a run of two Latin letters is left once numbers, addresses,
    // paths, command lines and the allowed texts are taken out.
    bool HasLatinOutsideAllowed(const QString &text) const
    {
        if (IsNumberAddressOrPath(text) || IsCommandLine(text))
            return false;
        QString rest = text;
        // Goes from the longest phrase to the shortest. If "ANT" were taken out of "ANT Ch" first,
        // the "Ch" left over would be reported.
        for (const QString &phrase : m_phrases) {
            // The phrase must not touch another letter, so "mm" is not cut out of "comment".
            // Escaping is needed for names such as "Inc+", whose plus sign has a meaning in a
            // pattern.
            const QRegularExpression whole(QStringLiteral("(?<![A-Za-z])%1(?![A-Za-z])")
                                               .arg(QRegularExpression::escape(phrase)));
            rest.replace(whole, QStringLiteral(" "));
        }
        // Single letters pass. "0.05 mm/M" leaves only the number once its unit is gone, while "设置
        // Setting" leaves "Setting" and is reported.
        static const QRegularExpression kLatinRun(QStringLiteral("[A-Za-z]{2,}"));
        return kLatinRun.match(rest).hasMatch();
    }

private:
    // A command line the connection help gives to be typed into a terminal.
    static bool IsCommandLine(const QString &text)
    {
        // Only the start of the text counts, and the word boundary keeps a longer word such as
        // "sudoers" from passing as a command.
        static const QRegularExpression kCommand(QStringLiteral("^(sudo|lsusb|bluetoothctl)\\b"));
        return kCommand.match(text).hasMatch();
    }

    // The pattern covers the text from end to end, so a sentence that merely contains a path or a
    // number is not excused. "-12,345" fits the first form and "C0:1E:27:4A:10:B0" the second,
    // with five pairs followed by a colon and a sixth without.
    static bool IsNumberAddressOrPath(const QString &text)
    {
        // Numbers, hexadecimal device addresses, URLs, file names and paths.
        static const QRegularExpression kPattern(
            QStringLiteral("^([-+0-9.,:/ %]+|([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}|[a-z]+://\\S+"
                           "|\\S*[/\\\\]\\S*|[^\\s/]+\\.(xlsx|xlsm|xls|csv|json|pdf|txt))$"));
        return kPattern.match(text).hasMatch();
    }

    // English sources that have a different translation, without mnemonics; a shown text found
    // here is an offence.
    std::set<QString> m_translatedSources;
    // Translations that differ from their source, trimmed, both whole and as single lines.
    std::set<QString> m_translations;
    // Sorted from the longest to the shortest, which HasLatinOutsideAllowed depends on.
    QStringList m_phrases;
};

// Where a widget sits in its window: the object names (class names where
// unnamed) from the window down.
QString ObjectPath(const QWidget *widget, const QWidget *window)
{
    QStringList parts;
    // Climbs from the widget to the window and puts each name in front, so the path reads
    // downwards. If the window is not among the parents, the climb ends at the topmost object.
    for (const QObject *object = widget; object; object = object->parent()) {
        const QString name = object->objectName();
        parts.prepend(name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name);
        if (object == window)
            break;
    }
    return parts.join(u'/');
}

struct ShownText {
    // Ends with the part of the widget the text came from, such as ".toolTip" or ".item[2]".
    QString Path;
    QString Text;
};

// Every text the window shows now: labels, buttons and their tooltips,
// group titles, window titles, list entries of combo boxes, tabs and the
// column headers of tables.
std::vector<ShownText> VisibleTexts(const QWidget &window)
{
    std::vector<ShownText> texts;
    // Empty texts are recorded as well; Problem lets them pass, and Offences doesn't count them as
    // text seen.
    const auto add = [&](const QWidget *widget, const QString &what, const QString &text) {
        texts.push_back({ObjectPath(widget, &window) + u'.' + what, text});
    };
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    // findChildren returns the descendants without the window itself, whose title matters too. The
    // cast only fits the list's type; nothing is changed through it.
    widgets.prepend(const_cast<QWidget *>(&window));
    for (const QWidget *widget : widgets) {
        // Leaves out what is hidden inside the window, such as the pages behind the active one, so
        // each state has to be walked separately.
        if (widget != &window && !widget->isVisibleTo(&window))
            continue;
        if (widget->isWindow())
            add(widget, QStringLiteral("windowTitle"), widget->windowTitle());
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            add(widget, QStringLiteral("text"), label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            add(widget, QStringLiteral("text"), button->text());
            add(widget, QStringLiteral("toolTip"), button->toolTip());
        }
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            add(widget, QStringLiteral("title"), group->title());
        // All entries are read, not just the current one, because the user sees the others on
        // opening the list.
        if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(widget, QStringLiteral("item[%1]").arg(i), combo->itemText(i));
        }
        if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(widget, QStringLiteral("tab[%1]").arg(i), tabs->tabText(i));
        }
        // A table's header views show the table's own model: read once.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget);
            view && view->model() && !qobject_cast<const QHeaderView *>(widget)) {
            const QAbstractItemModel &model = *view->model();
            // Columns without a header of their own get their number from Qt's default model, and
            // a number passes the check.
            for (int column = 0; column < model.columnCount(); ++column)
                add(widget, QStringLiteral("header[%1]").arg(column),
                    model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    }
    return texts;
}

// Answers every question with Cancel and opens no window, so a dialog that wants to show a message
// can't hold up the walk.
class SilentMsgBox final : public TMsgBox {
public:
    int Show(const QString &, const QString &, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn) override
    {
        return ResultCancel;
    }
};

class LanguageWalkTest : public MainFormTest, public ::testing::WithParamInterface<WalkLanguage> {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture first, then the translators, so that windows built
        // in the test body take up translated texts. The check comes last because its constructor
        // reads the messages and the catalogue.
        MainFormTest::SetUp();
        ASSERT_TRUE(m_translators.Install(GetParam().Language));
        m_messages = ReadTs(QStringLiteral(DAVRO_TRANSLATIONS_SOURCE_DIR "/%1").arg(QLatin1StringView(GetParam().TsFile)));
        // With no messages the check would know neither sources nor translations, so an unreadable
        // file ends the test here.
        ASSERT_FALSE(m_messages.empty());
        m_catalogue = std::make_unique<TProductInfoList>();
        m_check = std::make_unique<TUntranslatedCheck>(m_messages, *m_catalogue);
    }

    // The texts the window shows now that are left in English, each with
    // the language, the state, the widget's path and why.
    std::vector<std::string> Offences(const QWidget &window, const QString &scene) const
    {
        // Delivers only the pending layout requests, so the layout is up to date without timers or
        // other events changing the state being walked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        std::vector<std::string> offences;
        const std::vector<ShownText> texts = VisibleTexts(window);
        // Guards against an empty pass: a window that shows nothing would otherwise have no
        // offences.
        const bool anyText = std::any_of(texts.begin(), texts.end(),
                                         [](const ShownText &shown) { return !shown.Text.trimmed().isEmpty(); });
        EXPECT_TRUE(anyText) << scene.toStdString() << ": the walk saw no text at all";
        for (const ShownText &shown : texts) {
            // The class is that of the walked window, not of the widget holding the text, because
            // the window is what the rows of kAllowed name.
            const QString problem =
                m_check->Problem(shown.Text, QString::fromLatin1(window.metaObject()->className()));
            if (!problem.isEmpty()) {
                offences.push_back(QStringLiteral("%1, %2, %3: \"%4\" (%5)")
                                       .arg(QLatin1StringView(GetParam().Name), scene, shown.Path, shown.Text, problem)
                                       .toStdString());
            }
        }
        // Returned and not reported here, so that a test can also expect offences.
        return offences;
    }

    // Walks the window as it shows now; scene names the state in the report.
    void Walk(const QWidget &window, const QString &scene) const
    {
        // These failures don't stop the test, so one run lists every offence of every scene.
        for (const std::string &offence : Offences(window, scene))
            ADD_FAILURE() << offence;
    }

    // Live settings with a serial and a self-sending instrument.
    static std::shared_ptr<TAppSettings> TwoDevices()
    {
        auto settings = std::make_shared<TAppSettings>();
        for (const int productId : {kIndicator, kSelfSendingCaliper}) {
            // The result of GetProductInfo is dereferenced at once, so both ids must exist in the
            // product list.
            const TDeviceInfoPtr device =
                settings->CreateDeviceInfo(*settings->ProductInfoList->GetProductInfo(productId));
            device->Measurement->Device->ComNumber = 1;
        }
        return settings;
    }

    // Lives as long as the test object; its end takes the language out again before the next test
    // starts.
    TInterfaceTranslators m_translators;
    std::vector<TsMessage> m_messages;
    std::unique_ptr<TProductInfoList> m_catalogue;
    std::unique_ptr<TUntranslatedCheck> m_check;
    SilentMsgBox m_msgBox;
};

TEST_P(LanguageWalkTest, TranslationFileHasNoMessageLeftOpen)
{
    for (const TsMessage &message : m_messages) {
        // The catalogue's product and picture names stay as they are.
        if (message.Translation == message.Source && message.Context != u"davro::TForm1"
            && message.Context != u"TProductInfoList") {
            // Being equal to the source is no fault for a message made only of units, numbers or
            // names, so the same letter search decides here as in the walk.
            EXPECT_FALSE(m_check->HasLatinOutsideAllowed(message.Source.trimmed()))
                << message.Context.toStdString() << ": \"" << message.Source.toStdString()
                << "\" has no translation";
        }
    }
}

// The check itself: what it lets pass and what it reports.
TEST_P(LanguageWalkTest, TheCheckTellsNamesAndUnitsFromEnglish)
{
    struct Case {
        QString Text;
        const char *Window;
        bool Passes;
    };
    // The two "Next" rows show that the allowance is bound to the wizard, and "&Cancel" shows that
    // a mnemonic doesn't hide an English source.
    const Case cases[] = {
        {QStringLiteral("REF1"), "", true},
        {QStringLiteral("0.05 mm/M"), "", true},
        {QStringLiteral("-12,345"), "", true},
        {QStringLiteral("C0:1E:27:4A:10:B0"), "", true},
        {QStringLiteral("/home/inspector/Book1.xlsx"), "", true},
        {QStringLiteral("Book1.xlsx"), "", true},
        {m_catalogue->ComList.front()->Name, "", true},
        {QStringLiteral("<a href=\"#\">%1</a>").arg(QString::fromUtf8("更新")), "", true},
        {QStringLiteral("Next"), "davro::TConnectHelp", true},
        {QStringLiteral("Next"), "davro::TProductSelectFrm", false},
        {QStringLiteral("Setting"), "", false},
        {QString::fromUtf8("设置 Setting"), "", false},
        {QStringLiteral("&Cancel"), "", false},
    };
    for (const Case &c : cases) {
        // Problem returns a reason, so an empty result means that the text passes.
        EXPECT_EQ(m_check->Problem(c.Text, QString::fromLatin1(c.Window)).isEmpty(), c.Passes)
            << c.Text.toStdString() << " in " << c.Window;
    }
}

// Without the translators the same walk finds the English texts.
TEST_P(LanguageWalkTest, AWalkInEnglishFindsTheEnglishTexts)
{
    // Replaces the language SetUp installed, while the check still holds the Japanese or Chinese
    // messages. If nothing were found here, the clean walks of the other tests would prove
    // nothing.
    ASSERT_TRUE(m_translators.Install(LanguageEN));
    TNetworkFrm dialog(m_msgBox);
    dialog.show();
    EXPECT_FALSE(Offences(dialog, QStringLiteral("proxy in English")).empty());
}

TEST_P(LanguageWalkTest, MainWindowWithTwoInstruments)
{
    MakeForm(GetParam().Language);
    Form->resize(1280, 800);
    Show();
    // Walked before a device is added, because the empty window is a state of its own.
    Walk(*Form, QStringLiteral("main window, no instrument"));
    Connect(AddDevice(kIndicator));
    Connect(AddDevice(kSelfSendingCaliper));
    Settle();
    Walk(*Form, QStringLiteral("main window, two instruments"));

    Presenter().ChangeListDisp();
    Settle();
    Walk(*Form, QStringLiteral("main window, list display"));

    Presenter().ShowOutSideForm(true);
    Settle();
    int floating = 0;
    // The floating windows are top-level widgets, so they are searched for in the application.
    // That list also holds the main form and hidden windows, which the condition leaves out.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window != Form.get() && window->isVisible()) {
            ++floating;
            Walk(*window, QStringLiteral("floating window"));
        }
    }
    // If no floating window came up, the loop above would have checked nothing and still passed.
    EXPECT_GT(floating, 0) << "no floating window shown";
    Presenter().ShowOutSideForm(false);
}

TEST_P(LanguageWalkTest, SettingsDialogEveryPage)
{
    TSettingFrm dialog(m_msgBox);
    const std::shared_ptr<TAppSettings> live = TwoDevices();
    live->Language = GetParam().Language;
    // Bound before the dialog is shown. The callback shares ownership of the settings and hands
    // over a clone, so the dialog is not given the live object itself.
    dialog.GetAppSettingsFromMain = [live](TAppSettings &target) { target.Assign(*live->Clone()); };
    dialog.resize(TSettingFrm::kClientWidth, TSettingFrm::kClientHeight);
    dialog.show();
    // Runs from the application page to the page of the last grid, whose index is one less than
    // the number of grids.
    for (int page = TSettingFrm::kApplicationPage; page <= TSettingFrm::PageOfGrid(kSettingsGridCount - 1);
         ++page) {
        dialog.SetActivePage(page);
        Walk(dialog, QStringLiteral("settings page %1").arg(page));
    }
}

TEST_P(LanguageWalkTest, SmallDialogs)
{
    {
        // Every dialog here has a block of its own and is destroyed before the next one is built.
        TProductSelectFrm dialog;
        dialog.show();
        for (const int series : kSeries) {
            dialog.ButtonClick(series);
            Walk(dialog, QStringLiteral("product selection, series %1").arg(series));
        }
    }
    // Every card of the wizard, for every series over both wireless links,
    // until Next closes it.
    for (const int comType : {int(CommAnt), int(CommBle)}) {
        for (const int series : kSeries) {
            // A new wizard for each of the 14 pairs of link and series, since the previous one has
            // been closed by its last Next.
            TConnectHelp help;
            help.SetProductInfo(series, comType);
            help.show();
            // Ends when the wizard closes itself; the limit keeps the test from running forever if
            // Next should stop closing it.
            for (int step = 0; step < kMostHelpSteps && help.isVisible(); ++step) {
                Walk(help, QStringLiteral("connection help, link %1, series %2, step %3")
                               .arg(QString::number(comType), QString::number(series), QString::number(step)));
                // Pressed after the walk, so the first card is checked too.
                help.ButtonNextClick();
            }
        }
    }
    {
        // A day is far longer than the test, so the dialog's timing doesn't interfere; the found
        // device is entered by hand below.
        TBLESelectFrm dialog(nullptr, std::chrono::hours(24));
        // These callbacks stand in for the Bluetooth adapter: it is ready, finds nothing and needs
        // no stopping, so no hardware is touched.
        dialog.Search().GetAdapterState = [] { return BleAdapterState::Ready; };
        dialog.Search().GetScanBLEDevice = [](int) { return QString(); };
        dialog.Search().ScanStopBLEDevice = [] {};
        dialog.show();
        Walk(dialog, QStringLiteral("Bluetooth LE search, before"));
        dialog.SearchButtonClick();
        dialog.AddDeviceName(QStringLiteral("C0:1E:27:4A:10:B0"));
        Walk(dialog, QStringLiteral("Bluetooth LE search, searching"));
    }
    {
        TAppSelectFrm dialog(&Desktop);
        dialog.show();
        Walk(dialog, QStringLiteral("target window"));
    }
    {
        TNetworkFrm dialog(m_msgBox);
        TProxyAppSettings record;
        // An explicit proxy with authentication fills in more of the dialog than the defaults
        // would; the address and the port pass the check as numbers.
        record.Method = ProxyExplicit;
        record.IpAddr = QStringLiteral("192.168.10.1");
        record.PortNum = 3128;
        record.AuthEnable = true;
        dialog.SetProxySetting(record);
        dialog.show();
        Walk(dialog, QStringLiteral("proxy"));
    }
    {
        const std::shared_ptr<TAppSettings> settings = TwoDevices();
        TMultipleFrm dialog(m_msgBox);
        dialog.GetAppSettingsFromSettingForm = [settings](TAppSettings &target) { target.Assign(*settings); };
        dialog.GetDeviceIDAndName = [settings](QString &id, QString &name) {
            // Dereferenced without a check, which relies on TwoDevices having put a device there.
            const TDeviceInfoPtr device = settings->GetDeviceInfo(1);
            id = QString::number(device->DeviceId);
            name = device->Name;
        };
        dialog.RequestSeriesIcon = [settings](int deviceId) { return settings->GetSeriesIconName(deviceId); };
        // Reports failure without starting a program, so the walk doesn't depend on an installed
        // spreadsheet.
        dialog.OpenInSpreadsheetProgram = [](const QString &) { return false; };
        dialog.show();
        Walk(dialog, QStringLiteral("cell ranges"));
    }
    {
        // The opener only claims success, so no browser is started.
        TUpdateFrm dialog(nullptr, QUrl(), [](const QUrl &) { return true; });
        dialog.show();
        Walk(dialog, QStringLiteral("update notice"));
    }
    {
        // Declared before the dialog that is built on it, so that it is destroyed after it.
        TForm_SoftUpdate form{m_msgBox, TUpdateSite{}};
        TSoftUpdateFrm dialog(form);
        dialog.show();
        Walk(dialog, QStringLiteral("update progress"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalkTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<WalkLanguage> &language) {
                             // Gives names such as SmallDialogs/Japanese. GoogleTest accepts only
                             // letters, digits and underscores here, which a new language's Name
                             // has to respect.
                             return std::string(language.param.Name);
                         });

} // namespace
} // namespace davro::test
