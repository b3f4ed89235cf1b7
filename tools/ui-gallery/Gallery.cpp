/*
 * Turns a table of scenes into PNG files, one for each wanted combination of scene, style and
 * language. Planning comes first and yields a flat list of shots that point to the caller's scenes
 * and to the static language list, so the scene table must outlive the shots. Rendering walks that
 * list in order and switches style or language only where a shot differs from the one before it.
 * The language in force is held by a scope object that puts the earlier locale back when it ends.
 * Failures are collected as text, and the run goes on with the next shot.
 */
#include "Gallery.h"

#include "display/StyleSheets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <exception>
#include <memory>

namespace davro::gallery {

namespace {

// "Tablet Dark" becomes "tablet_dark"; characters other than blanks are only lowered.
QString fileKey(const QString &text)
{
    return text.toLower().replace(u' ', u'_');
}

// The translation and default locale of one language, for as long as it lives.
class LanguageScope {
public:
    // The default locale is saved before setDefault replaces it, so the destructor can put it
    // back. A language without a translation changes the locale alone and leaves the translator
    // null.
    explicit LanguageScope(const Language &language) : m_previousLocale(QLocale())
    {
        QLocale::setDefault(QLocale(language.locale));
        if (language.translation.isEmpty())
            return;
        m_translator = std::make_unique<QTranslator>();
        if (m_translator->load(language.translation))
            QCoreApplication::installTranslator(m_translator.get());
        else
            m_missing = language.translation;
    }
    // Only a translator that was really installed is removed: one that failed to load has its path
    // in m_missing. Scopes must end before the next one begins, since each restores the locale it
    // found.
    ~LanguageScope()
    {
        if (m_translator && m_missing.isEmpty())
            QCoreApplication::removeTranslator(m_translator.get());
        QLocale::setDefault(m_previousLocale);
    }
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;

    // The translation that could not be loaded; empty when it loaded.
    const QString &Missing() const { return m_missing; }

private:
    QLocale m_previousLocale;
    std::unique_ptr<QTranslator> m_translator;
    QString m_missing;
};

// The widget lives only for this call; the returned image is independent of it. A builder that
// returns no widget gives a null image, which renderShots reports.
QImage grab(const Scene &scene)
{
    const std::unique_ptr<QWidget> widget = scene.build(scene.size);
    if (!widget)
        return {};
    // Lets pending layout and paint events run, so the grab sees the finished state.
    QCoreApplication::processEvents();
    const QImage image = widget->grab().toImage();
    widget->hide();
    return image;
}

} // namespace

const std::vector<Language> &languages()
{
    // Static, so pointers to the entries stay valid and can be compared by address. The source
    // language must stay first, because planShots uses the front entry for scenes without texts.
    static const std::vector<Language> all{
        {QStringLiteral("en"), QString(), QStringLiteral("en_US")},
        {QStringLiteral("ja"), QStringLiteral(":/i18n/davro_ja.qm"), QStringLiteral("ja_JP")},
        {QStringLiteral("zh"), QStringLiteral(":/i18n/davro_zh_CN.qm"), QStringLiteral("zh_CN")},
    };
    return all;
}

QString fileNameOf(const Scene &scene, const QString &style, const Language &language)
{
    return QStringLiteral("%1-%2-%3-%4.png")
        .arg(fileKey(scene.name), fileKey(scene.state), fileKey(style), language.tag);
}

// With four styles and three languages, a styled scene with texts gives 12 shots, a styled one
// without texts 4, and an unstyled one with texts 3. The nesting keeps shots of one style and
// language together, which spares renderShots needless switches.
std::vector<Shot> planShots(const SceneTable &scenes, const QString &only, bool decimalComma)
{
    std::vector<Shot> shots;
    for (const QString &style : TStyleSheets::Names()) {
        for (const Language &language : languages()) {
            for (const Scene &scene : scenes) {
                if (scene.decimalComma != decimalComma)
                    continue;
                if (!scene.hasTexts && &language != &languages().front())
                    continue;
                if (!scene.styled && style != TStyleSheets::DefaultName())
                    continue;
                const QString name = fileNameOf(scene, style, language);
                // The match is case-sensitive against a name that fileNameOf has lowered, so
                // "Tablet" finds nothing where "tablet" does.
                if (name.contains(only))
                    shots.push_back({&scene, style, &language, name});
            }
        }
    }
    return shots;
}

// A null image counts as blank, and the check ends at the first pixel that differs from the top
// left one.
bool isBlank(const QImage &image)
{
    if (image.isNull())
        return true;
    // Gives every pixel 32 bits, which the cast to QRgb below relies on.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

RenderResult renderShots(QApplication &app, const std::vector<Shot> &shots, const QDir &folder)
{
    RenderResult result;
    QString appliedStyle;
    const Language *installed = nullptr;
    std::unique_ptr<LanguageScope> language;
    for (const Shot &shot : shots) {
        if (shot.style != appliedStyle) {
            // Clearing installed as well makes the next check install the language again, even if
            // it is the same one as before.
            language.reset(); // widgets of the next style are built under a fresh translation
            installed = nullptr;
            appliedStyle = TStyleSheets::Apply(app, shot.style);
        }
        if (shot.language != installed) {
            // The old scope must end first. Assigning directly would build the new scope while the
            // old one still holds: going from ja to zh, the new one would save ja_JP, and the old
            // destructor would then reset the locale under the zh texts.
            language.reset();
            language = std::make_unique<LanguageScope>(*shot.language);
            // Set even if the translation is missing, so the problem is noted once per switch and
            // the shots are still rendered with the source texts.
            installed = shot.language;
            if (!language->Missing().isEmpty())
                result.problems
                    << QStringLiteral("%1: translation %2 not found").arg(shot.fileName, language->Missing());
        }
        QImage image;
        try {
            // An exception from one builder costs only its own shot.
            image = grab(*shot.scene);
        } catch (const std::exception &error) {
            result.problems << QStringLiteral("%1: %2").arg(shot.fileName,
                                                            QString::fromLocal8Bit(error.what()));
            continue;
        }
        const QString path = folder.filePath(shot.fileName);
        if (image.isNull() || !image.save(path, "PNG")) {
            result.problems << QStringLiteral("%1: cannot be written").arg(path);
            continue;
        }
        result.written << shot.fileName;
        // Kept on disk all the same, for a look at what went wrong.
        if (!shot.scene->oneColour && isBlank(image))
            result.problems << QStringLiteral("%1: blank").arg(shot.fileName);
    }
    return result;
}

} // namespace davro::gallery
