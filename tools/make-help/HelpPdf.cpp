/*
 * Lays out Markdown as A4 pages in a language's font and writes them as a PDF that takes the place
 * of the old output. LanguageOf maps a code to a font family, which WriteHelpPdf checks together
 * with the code font before it builds the document. The Markdown import comes first, then
 * applyFamilies sets the families fragment by fragment, and then the document is printed to a
 * temporary file beside the output. That file is renamed over the output once it is known to have
 * content.
 */
#include "HelpPdf.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <utility>
#include <vector>

namespace davro::makehelp {

namespace {

const QString kCodeFamily = QStringLiteral("DejaVu Sans Mono");
constexpr qreal kBodyPointSize = 10.5;
constexpr qreal kMarginMm = 20.0;

// The second test looks at the font that the format resolves to, so text set in a fixed-pitch
// family counts as code even where the flag is not set.
bool isCode(const QTextCharFormat &format)
{
    return format.fontFixedPitch() || QFontInfo(format.font()).fixedPitch();
}

// Every fragment in the language's family; code in the fixed-pitch family
// first, then the language's for the characters it lacks.
void applyFamilies(QTextDocument &document, const QString &family)
{
    // Collected first and changed afterwards, because merging a format can split or join fragments
    // while the block iterators still walk them. Cursors stay valid across such edits, and the
    // code test is made before any family has changed.
    std::vector<std::pair<QTextCursor, bool>> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCursor cursor(&document);
            // The first call moves anchor and position to the start; the second moves the position
            // alone and so selects the fragment.
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            fragments.emplace_back(cursor, isCode(fragment.charFormat()));
        }
    }
    for (auto &[cursor, code] : fragments) {
        // Holds nothing but the families, so the merge leaves size, weight and links of the text
        // as they were.
        QTextCharFormat format;
        format.setFontFamilies(code ? QStringList{kCodeFamily, family} : QStringList{family});
        cursor.mergeCharFormat(format);
    }
}

} // namespace

// Codes match exactly and in lower case: "EN" gives the empty result.
HelpLanguage LanguageOf(const QString &code)
{
    if (code == u"en")
        return {code, QStringLiteral("DejaVu Sans")};
    if (code == u"ja")
        return {code, QStringLiteral("IPAGothic")};
    if (code == u"zh")
        return {code, QStringLiteral("WenQuanYi Micro Hei")};
    return {};
}

QString TitleOf(const QString &markdown)
{
    // Multiline mode lets the pattern match at any line start. Whitespace must follow the first #,
    // so "## Setup" is passed over and "# Setup" gives "Setup".
    static const QRegularExpression heading(QStringLiteral("^#\\s+(.+)$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = heading.match(markdown);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

bool WriteHelpPdf(const QString &markdown, const HelpLanguage &language, const QString &outputPath,
                  QString *error)
{
    // Checked up front because Qt replaces a missing family with another one without reporting it.
    for (const QString &family : {language.Family, kCodeFamily}) {
        if (!QFontDatabase::hasFamily(family)) {
            *error = QStringLiteral("the font family %1 is not installed").arg(family);
            return false;
        }
    }

    QTextDocument document;
    QFont body(language.Family);
    body.setPointSizeF(kBodyPointSize);
    document.setDefaultFont(body);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    applyFamilies(document, language.Family);

    const QString partial = outputPath + QStringLiteral(".part");
    // A file left by an earlier run would pass the size test below even if this run wrote nothing.
    QFile::remove(partial);
    {
        // The inner block destroys the writer, which closes the file, before its size is read and
        // it is renamed.
        QPdfWriter writer(partial);
        writer.setTitle(TitleOf(markdown));
        writer.setCreator(QStringLiteral("DAVRO"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        document.print(&writer);
    }
    // A missing file also has size 0 here, so this catches a file that could not be created as
    // well as an empty one.
    if (QFileInfo(partial).size() <= 0) {
        *error = QStringLiteral("%1 cannot be written").arg(outputPath);
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so the old output has to go first.
    QFile::remove(outputPath);
    if (!QFile::rename(partial, outputPath)) {
        *error = QStringLiteral("%1 cannot be replaced").arg(outputPath);
        return false;
    }
    return true;
}

} // namespace davro::makehelp
