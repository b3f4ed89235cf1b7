#pragma once

// One help document: a Markdown text laid out on A4 pages in the font of
// its language and written as a PDF file with that font embedded.

#include <QString>

namespace davro::makehelp {

struct HelpLanguage {
    QString Code;   // "en", "ja", "zh"
    QString Family; // the font family of the text
};

// The language of a code; an empty Code when it is not known.
HelpLanguage LanguageOf(const QString &code);

// The text of the document's first heading; empty when it has none.
QString TitleOf(const QString &markdown);

// Writes the PDF file. False, with the reason in error, when the font is
// not installed or the file cannot be written. Needs a QGuiApplication.
bool WriteHelpPdf(const QString &markdown, const HelpLanguage &language, const QString &outputPath,
                  QString *error);

} // namespace davro::makehelp
