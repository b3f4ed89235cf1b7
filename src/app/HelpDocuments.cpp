/*
 * Picks the user guide for a language, copies it from the program's resources to a real file and
 * hands that file to a function that opens it. The copy is needed because another program cannot
 * read a resource path.
 */
#include "app/HelpDocuments.h"

#include "app/PrivateFolder.h"
#include "model/AppCommon.h"
#include "platform/DebugOutput.h"

#include <QDesktopServices>
#include <QFile>

#include <utility>

namespace davro {

QString HelpFileName(int language)
{
    switch (language) {
    case LanguageEN: return QStringLiteral("help_en.pdf");
    case LanguageCH: return QStringLiteral("help_zh.pdf");
    default: return QStringLiteral("help_ja.pdf");
    }
}

QString HelpResource(int language)
{
    return QStringLiteral(":/help/") + HelpFileName(language);
}

THelpOpener::THelpOpener(const TPrivateFolder &folder, TOpenUrl openUrl)
    : m_folder(folder), m_openUrl(std::move(openUrl))
{}

THelpOpener::TOpenUrl THelpOpener::DesktopOpenUrl()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool THelpOpener::ShowHelpFile(int language) const
{
    QFile document(HelpResource(language));
    if (!document.open(QIODevice::ReadOnly)) {
        DebugOutput(QStringLiteral("[DBG] ShowHelpFile : %1 is missing").arg(document.fileName()));
        return false;
    }
    const QString name = HelpFileName(language);
    // The copy is written anew on every call, so a guide left there by an earlier call is not
    // relied on.
    if (!m_folder.WriteFile(name, document.readAll()))
        return false;
    const QUrl url = QUrl::fromLocalFile(m_folder.FilePath(name));
    // An empty open function counts as a refusal, like one that returns false; the copied file
    // stays in the folder in both cases.
    if (!m_openUrl || !m_openUrl(url)) {
        DebugOutput(QStringLiteral("[DBG] ShowHelpFile : %1 cannot be opened").arg(url.toLocalFile()));
        return false;
    }
    return true;
}

} // namespace davro
