// The interface language at start comes from the desktop's text locale:
// Japanese, simplified Chinese, or English for every other; the translators
// of a language replace those of the last one and leave with their object.

#include "app/InterfaceLanguage.h"

#include "model/AppCommon.h"

#include "CaseName.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace davro;

namespace {

// Tests the choice of language in three steps, from the plain rule to the visible text.
// LanguageForLocale is called directly with a QLocale; the reading of the environment is tested in
// a helper process started with its own variables; and the translators are installed in this
// process and probed through one known message. Installed translators belong to the whole
// application, so each test keeps its translators object in a scope and relies on its destructor
// to restore the English source texts for the next.
struct LocaleCase {
    const char *name;
    const char *locale;
    int language;
};

class LocaleLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, ChoosesTheInterfaceLanguage)
{
    // QLocale fills in what the name leaves out, so plain zh arrives as simplified Chinese and
    // zh_TW as traditional.
    EXPECT_EQ(LanguageForLocale(QLocale(QString::fromLatin1(GetParam().locale))), GetParam().language);
}

// The script decides, not the country: zh_Hans_HK gives Chinese although zh_HK gives English, and
// zh_Hant_CN gives English although zh_CN gives Chinese.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguageTest,
    ::testing::Values(LocaleCase{"ja_JP", "ja_JP", LanguageJP}, LocaleCase{"ja", "ja", LanguageJP},
                      LocaleCase{"zh_CN", "zh_CN", LanguageCH}, LocaleCase{"zh", "zh", LanguageCH},
                      LocaleCase{"zh_SG", "zh_SG", LanguageCH},
                      LocaleCase{"zh_Hans_HK", "zh_Hans_HK", LanguageCH},
                      LocaleCase{"zh_TW", "zh_TW", LanguageEN}, LocaleCase{"zh_HK", "zh_HK", LanguageEN},
                      LocaleCase{"zh_Hant_CN", "zh_Hant_CN", LanguageEN},
                      LocaleCase{"en_US", "en_US", LanguageEN}, LocaleCase{"de_DE", "de_DE", LanguageEN},
                      LocaleCase{"ko_KR", "ko_KR", LanguageEN}, LocaleCase{"C", "C", LanguageEN}),
    test::CaseName());

// The language a program started in an environment comes up in.
struct EnvironmentCase {
    const char *name;
    // The only locale variables the helper sees; an empty list means that none is set.
    std::vector<std::pair<const char *, const char *>> variables;
    int language;
};

class SystemLanguageTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(SystemLanguageTest, FollowsTheDesktopsTextLocale)
{
    // Starts from the real environment so that the helper still finds its libraries and whatever
    // else it needs to run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The settings of the machine running the test would otherwise leak in; a LANGUAGE left over,
    // for one, would override the LANG of a case.
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(variable));
    for (const auto &[variable, value] : GetParam().variables)
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));

    // A program takes its locale from the environment it starts in, so every case needs a process
    // of its own.
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(DAVRO_APP_TEST_HELPER), {QStringLiteral("language")});
    // Also false when the helper could not be started at all.
    ASSERT_TRUE(helper.waitForFinished(10000));
    ASSERT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    // The helper prints the language as a number followed by a line end, which trimmed removes.
    EXPECT_EQ(helper.readAllStandardOutput().trimmed().toInt(), GetParam().language);
}

// The last three rows fix the precedence: LC_ALL and LC_MESSAGES each win over LANG, and LANGUAGE
// wins over LANG with the first entry of its list, so ja:en gives Japanese.
INSTANTIATE_TEST_SUITE_P(
    Environments, SystemLanguageTest,
    ::testing::Values(
        EnvironmentCase{"Japanese", {{"LANG", "ja_JP.UTF-8"}}, LanguageJP},
        EnvironmentCase{"ChinesePRC", {{"LANG", "zh_CN.UTF-8"}}, LanguageCH},
        EnvironmentCase{"ChineseTaiwan", {{"LANG", "zh_TW.UTF-8"}}, LanguageEN},
        EnvironmentCase{"German", {{"LANG", "de_DE.UTF-8"}}, LanguageEN},
        EnvironmentCase{"Nothing", {}, LanguageEN},
        EnvironmentCase{"LcAllOverLang", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, LanguageJP},
        EnvironmentCase{
            "MessagesOverLang", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, LanguageCH},
        EnvironmentCase{"LanguageListFirst", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, LanguageJP}),
    test::CaseName());

struct TranslationCase {
    const char *name;
    int language;
    const char *yes; // what the message dialog's "Yes" reads
};

class TranslatorsTest : public ::testing::TestWithParam<TranslationCase> {};

// Qt returns the source text when no translator knows the message, so "Yes" is the answer both in
// English and with nothing installed.
QString yesText()
{
    return QCoreApplication::translate("TMsgBoxDialog", "Yes");
}

TEST_P(TranslatorsTest, InstallTheLanguageAndLeaveWithTheirObject)
{
    {
        // The inner block ends the object's life before the last check, which needs its destructor
        // to have run.
        TInterfaceTranslators translators;
        ASSERT_TRUE(translators.Install(GetParam().language));
        // An unknown value is kept as given: the last row expects 7 back here while the text reads
        // Japanese.
        EXPECT_EQ(translators.Language(), GetParam().language);
        EXPECT_EQ(yesText(), QString::fromUtf8(GetParam().yes));
    }
    EXPECT_EQ(yesText(), "Yes");
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatorsTest,
                         ::testing::Values(TranslationCase{"Japanese", LanguageJP, "はい"},
                                           TranslationCase{"English", LanguageEN, "Yes"},
                                           TranslationCase{"Chinese", LanguageCH, "是"},
                                           // An unknown value reads as Japanese, as the settings do.
                                           TranslationCase{"Unknown", 7, "はい"}),
                         test::CaseName());

TEST(TranslatorsSwitchTest, ANewLanguageReplacesTheLastOne)
{
    // One object goes through all three languages. Qt asks the newest translator first, so one
    // left behind could hide under the next language; ending with English gives it the chance to
    // show.
    TInterfaceTranslators translators;
    ASSERT_TRUE(translators.Install(LanguageJP));
    ASSERT_EQ(yesText(), "はい");
    ASSERT_TRUE(translators.Install(LanguageCH));
    EXPECT_EQ(yesText(), "是");
    ASSERT_TRUE(translators.Install(LanguageEN));
    EXPECT_EQ(yesText(), "Yes");
    EXPECT_FALSE(translators.HasToolkitTranslation());
}

TEST(TranslatorsSwitchTest, TheToolkitsOwnTranslationComesAlongWhenInstalled)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The toolkit's translations come in a package of their own, so the test is skipped where they
    // are absent.
    if (!QFile::exists(folder + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "the toolkit's translations are not installed (qt6-translations-l10n)";
    TInterfaceTranslators translators;
    ASSERT_TRUE(translators.Install(LanguageJP));
    EXPECT_TRUE(translators.HasToolkitTranslation());
    // The context is one of Qt's own, so the program's messages don't answer for it. Only a
    // difference from English is asked, which leaves the wording to Qt.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

} // namespace
