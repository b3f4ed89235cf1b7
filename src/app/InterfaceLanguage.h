#pragma once

// The interface language: chosen at start from the locale the desktop shows
// its texts in, and made effective by the translators of that language.
// Languages are the settings' codes (TLanguageEnum: 0 Japanese, 1 English,
// 2 Chinese); the program's source texts are English.

#include <QLocale>
#include <QString>

#include <memory>
#include <vector>

class QTranslator;

namespace davro {

// Japanese for a Japanese locale; Chinese for Chinese written in simplified
// characters (China, Singapore, or the script named: zh_CN, zh_SG,
// zh_Hans); English for every other, traditional Chinese included.
int LanguageForLocale(const QLocale &locale);

// The locale of the desktop's texts: the first of LANGUAGE, else LC_ALL,
// LC_MESSAGES or LANG.
QLocale SystemUiLocale();

// The language to start in.
int SystemInterfaceLanguage();

// The resource of the program's translations for a language: none for
// English, the Chinese one for Chinese, the Japanese one for any other
// value, as the settings read an unknown language.
QString TranslationResource(int language);

// The translators of one language, installed into the application while
// this object lives: the program's own and, when the system has them, the
// toolkit's (standard buttons and dialogs).
class TInterfaceTranslators {
public:
    TInterfaceTranslators();
    ~TInterfaceTranslators();
    TInterfaceTranslators(const TInterfaceTranslators &) = delete;
    TInterfaceTranslators &operator=(const TInterfaceTranslators &) = delete;

    // Replaces the installed translators with those of language. False,
    // with a trace line, when the program's own translation cannot be
    // loaded: the translators installed before then stay in force.
    bool Install(int language);

    int Language() const { return m_language; }
    // The toolkit's translation was found and installed too.
    bool HasToolkitTranslation() const { return m_toolkitInstalled; }

private:
    void RemoveAll();

    int m_language;
    bool m_toolkitInstalled = false;
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

} // namespace davro
