/*
 * Turns the argument list into one of three outcomes: options to run with, a help text, or an
 * error message. Nothing is printed here and the process is not ended; the caller acts on
 * whichever field is set.
 */
#include "GalleryOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace davro::gallery {

// The checks run in a fixed order. Arguments the parser rejects win over a help request, and help
// wins over a missing or surplus folder, so "--help" works without a folder.
ParsedGalleryCommandLine parseGalleryCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders every frame and dialog of the program in fixed states to PNG files named "
        "<scene>-<state>-<style>-<lang>.png (blanks as \"_\"), in each of the four styles and, where "
        "the scene has texts, in English, Japanese and Chinese; scenes without texts are rendered "
        "once, as \"en\", and the picture sheets only in the default style. States that show a "
        "decimal comma are rendered by a second run of the gallery in the de_DE locale. Runs on the "
        "offscreen platform unless QT_QPA_PLATFORM says otherwise. Exit status 1 for wrong "
        "arguments, 2 when a scene could not be written or rendered blank."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Renders only the files whose name contains this text "
                                                 "(\"one-axis\", \"tablet_dark\", \"-ja\")."),
                                  QStringLiteral("substring"));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Prints the names of the files it would write and ends."));
    // The option's name is the command-line text without its leading "--".
    QCommandLineOption decimalComma(QString::fromLatin1(kDecimalCommaOption).mid(2));
    // The option is still parsed, but the help text does not list it.
    decimalComma.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, only, list, decimalComma});
    parser.addPositionalArgument(QStringLiteral("out-folder"), QStringLiteral("Folder for the PNG files."));

    ParsedGalleryCommandLine result;
    // parse only reports failure, whereas process would print the message and end the program
    // itself.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.helpRequested = true;
        result.helpText = parser.helpText();
        return result;
    }
    GalleryOptions options;
    // Empty when the option is not given, which planShots takes as no filter.
    options.only = parser.value(only);
    options.list = parser.isSet(list);
    options.decimalComma = parser.isSet(decimalComma);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.error = QStringLiteral("one output folder only");
        return result;
    }
    // Listing writes no files, so only a rendering run needs the folder.
    if (positional.isEmpty() && !options.list) {
        result.error = QStringLiteral("the output folder is missing");
        return result;
    }
    // value(0) gives an empty text for an empty list, where at(0) would be out of range.
    options.outFolder = positional.value(0);
    result.options = options;
    return result;
}

} // namespace davro::gallery
