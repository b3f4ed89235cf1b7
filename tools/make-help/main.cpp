// make-help --language en|ja|zh INPUT.md OUTPUT.pdf
//
// Lays out one help text and writes it as a PDF file. The build runs it on
// the offscreen platform for each language.

#include "HelpPdf.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

using namespace davro::makehelp;

int main(int argc, char **argv)
{
    // Must come before the QGuiApplication, whose constructor loads the platform plugin. The
    // offscreen plugin needs no display; a platform already set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Makes a help document from its Markdown text."));
    options.addHelpOption();
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("Language of the text: en, ja or zh."),
                                            QStringLiteral("code"));
    options.addOption(languageOption);
    options.addPositionalArgument(QStringLiteral("input"), QStringLiteral("The Markdown text."));
    options.addPositionalArgument(QStringLiteral("output"), QStringLiteral("The PDF file to write."));
    // Prints the help or an option error and exits by itself, so the code below sees a command
    // line that was parsed.
    options.process(app);

    const QStringList files = options.positionalArguments();
    const HelpLanguage language = LanguageOf(options.value(languageOption));
    // A missing --language gives an empty value, which LanguageOf answers with an empty Code, so
    // one test covers both a missing and an unknown language. Wrong use returns 2, failed work on
    // the files returns 1.
    if (files.size() != 2 || language.Code.isEmpty()) {
        err << "make-help: give --language en|ja|zh, the input and the output file\n";
        return 2;
    }

    QFile input(files.at(0));
    // Text mode turns CRLF line ends into plain newlines before the Markdown is parsed.
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "make-help: " << files.at(0) << ": " << input.errorString() << '\n';
        return 1;
    }
    QString error;
    if (!WriteHelpPdf(QString::fromUtf8(input.readAll()), language, files.at(1), &error)) {
        err << "make-help: " << error << '\n';
        return 1;
    }
    return 0;
}
