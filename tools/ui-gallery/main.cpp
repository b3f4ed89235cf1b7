// ui-gallery: renders every frame and dialog of the program in fixed states,
// styles and languages to PNG files, so that the look can be reviewed
// without starting the program.

#include "Gallery.h"
#include "GalleryOptions.h"
#include "Scene.h"

#include "display/DisplayFonts.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kExitWrongUse = 1;
constexpr int kExitFailed = 2;

void printLine(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int fail(int status, const QString &message)
{
    printLine(stderr, QStringLiteral("ui-gallery: ") + message);
    return status;
}

// Qt's messages, without the one the offscreen platform gives for every
// window shown.
void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    printLine(stderr, qFormatLogMessage(type, context, message));
}

// Runs the decimal-comma pass: this program again, in a process of its own
// whose locale is fixed to de_DE before it starts.
bool runDecimalCommaPass(const davro::gallery::GalleryOptions &options)
{
    QProcess pass;
    pass.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{options.outFolder, QString::fromLatin1(davro::gallery::kDecimalCommaOption)};
    if (!options.only.isEmpty())
        arguments << QStringLiteral("--only") << options.only;
    pass.start(QCoreApplication::applicationFilePath(), arguments);
    if (!pass.waitForStarted() || !pass.waitForFinished(-1))
        return false;
    return pass.exitStatus() == QProcess::NormalExit && pass.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace davro::gallery;

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's locale is read once, when the application starts: the
    // pictures must not depend on who renders them, and the decimal-comma
    // states need a locale of their own.
    const bool decimalCommaPass = std::any_of(argv + 1, argv + argc, [](const char *argument) {
        return std::strcmp(argument, kDecimalCommaOption) == 0;
    });
    qputenv("LC_ALL", decimalCommaPass ? "de_DE.UTF-8" : "C.UTF-8");
    qInstallMessageHandler(writeMessage);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ui-gallery"));

    const ParsedGalleryCommandLine commandLine = parseGalleryCommandLine(QCoreApplication::arguments());
    if (commandLine.helpRequested) {
        printLine(stdout, commandLine.helpText);
        return 0;
    }
    if (!commandLine.options)
        return fail(kExitWrongUse, commandLine.error + QStringLiteral(" (see --help)"));
    const GalleryOptions &options = *commandLine.options;

    QString fontError;
    if (!davro::TDisplayFonts::Install(&fontError))
        return fail(kExitFailed, fontError);

    const SceneTable scenes = allScenes();
    if (options.list) {
        for (const bool comma : {false, true}) {
            for (const Shot &shot : planShots(scenes, options.only, comma))
                printLine(stdout, shot.fileName);
        }
        return 0;
    }

    const QDir folder(options.outFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        return fail(kExitWrongUse, QStringLiteral("cannot create the folder ") + options.outFolder);
    if (options.decimalComma && QLocale::system().decimalPoint() != QStringLiteral(","))
        return fail(
            kExitFailed,
            QStringLiteral("the decimal-comma pass does not run in a decimal-comma locale (de_DE.UTF-8)"));

    const RenderResult result =
        renderShots(app, planShots(scenes, options.only, options.decimalComma), folder);
    for (const QString &problem : result.problems)
        printLine(stderr, QStringLiteral("ui-gallery: ") + problem);
    printLine(stdout, QStringLiteral("%1 files written to %2%3")
                          .arg(QString::number(result.written.size()), folder.absolutePath(),
                               options.decimalComma ? QStringLiteral(" (decimal comma)") : QString()));
    bool ok = result.problems.isEmpty();
    if (!options.decimalComma && !planShots(scenes, options.only, true).empty())
        ok = runDecimalCommaPass(options) && ok;
    return ok ? 0 : kExitFailed;
}
