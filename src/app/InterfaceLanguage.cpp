/*
 * Maps the desktop's locale to one of three language codes and each code to its translation files,
 * and keeps the translators of the current language installed in the application. The start-up
 * choice runs from the system's text locale through LanguageForLocale to a code, which a caller
 * then passes to Install. Install loads first and swaps afterwards, so the installed set, the
 * language code and the toolkit flag change together or not at all.
 */
#include "app/InterfaceLanguage.h"

#include "model/AppCommon.h"
#include "platform/DebugOutput.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace davro {

namespace {

// The toolkit's translation of a language, by its file's base name.
QString ToolkitTranslationName(int language)
{
    switch (language) {
    case LanguageEN: return QString();
    case LanguageCH: return QStringLiteral("qtbase_zh_CN");
    default: return QStringLiteral("qtbase_ja");
    }
}

} // namespace

int LanguageForLocale(const QLocale &locale)
{
    if (locale.language() == QLocale::Japanese)
        return LanguageJP;
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript)
        return LanguageCH;
    return LanguageEN;
}

QLocale SystemUiLocale()
{
    const QLocale system = QLocale::system();
    // The system locale also stands for number and date formats, which can be set apart from the
    // language of the texts; the first entry of this list is the language the user reads.
    const QStringList languages = system.uiLanguages();
    return languages.isEmpty() ? system : QLocale(languages.constFirst());
}

int SystemInterfaceLanguage()
{
    return LanguageForLocale(SystemUiLocale());
}

QString TranslationResource(int language)
{
    switch (language) {
    case LanguageEN: return QString();
    case LanguageCH: return QStringLiteral(":/i18n/davro_zh_CN.qm");
    default: return QStringLiteral(":/i18n/davro_ja.qm");
    }
}

TInterfaceTranslators::TInterfaceTranslators() : m_language(LanguageEN) {}

TInterfaceTranslators::~TInterfaceTranslators()
{
    RemoveAll();
}

void TInterfaceTranslators::RemoveAll()
{
    // The application holds plain pointers to the translators, so each is taken out of it before
    // the list destroys them.
    for (const std::unique_ptr<QTranslator> &translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
    m_installed.clear();
    m_toolkitInstalled = false;
}

bool TInterfaceTranslators::Install(int language)
{
    const QString own = TranslationResource(language);
    // Everything is loaded before the old translators go, so that a
    // translation that cannot be loaded leaves the interface as it was.
    std::vector<std::unique_ptr<QTranslator>> loaded;
    bool toolkitLoaded = false;
    // English has no resource, being the language of the source texts: nothing is loaded, and the
    // swap below just removes the old translators.
    if (!own.isEmpty()) {
        auto toolkit = std::make_unique<QTranslator>();
        // A missing toolkit file is no failure; the standard buttons then stay untranslated and
        // HasToolkitTranslation() tells so.
        if (toolkit->load(ToolkitTranslationName(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            loaded.push_back(std::move(toolkit));
            toolkitLoaded = true;
        }
        auto program = std::make_unique<QTranslator>();
        if (!program->load(own)) {
            DebugOutput(QStringLiteral("[DBG] InterfaceLanguage : %1 cannot be loaded").arg(own));
            return false;
        }
        // Installed last, so that the program's texts win where both translate.
        loaded.push_back(std::move(program));
    }

    RemoveAll();
    // Set only once loading has succeeded, so after a failed Install Language() still names the
    // translators in force.
    m_language = language;
    for (std::unique_ptr<QTranslator> &translator : loaded) {
        QCoreApplication::installTranslator(translator.get());
        m_installed.push_back(std::move(translator));
    }
    m_toolkitInstalled = toolkitLoaded;
    return true;
}

} // namespace davro
