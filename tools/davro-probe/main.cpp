// davro-probe: runs the application manager without a window on a data
// folder and prints every notice as one JSON object per line, for diagnosis
// and for the end-to-end tests.

#include "HeadlessMsgBox.h"
#include "NoticeWriter.h"
#include "ProbeOptions.h"
#include "ProbeSession.h"
#include "SettingsFileCheck.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

constexpr int kExitWrongUse = 1;
constexpr int kExitNoSettings = 2;

void printLine(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int fail(int status, const QString &message)
{
    printLine(stderr, QStringLiteral("davro-probe: ") + message);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace davro::probe;

    davro::tools::TerminationSignals::block();
    // A reader that went away must not end the probe before the shut-down
    // has saved the workbooks.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("davro-probe"));

    const ParsedProbeCommandLine commandLine = parseProbeCommandLine(QCoreApplication::arguments());
    if (commandLine.helpRequested) {
        printLine(stdout, commandLine.helpText);
        return 0;
    }
    if (!commandLine.options)
        return fail(kExitWrongUse, commandLine.error + QStringLiteral(" (see --help)"));
    const ProbeOptions &options = *commandLine.options;

    const QDir data(options.dataFolder);
    if (const auto problem = SettingsFileProblem(data.filePath(QStringLiteral("setting/Setting.json"))))
        return fail(kExitNoSettings, *problem);
    // The program creates its output folder at start when it is missing.
    if (!data.mkpath(QStringLiteral("output")))
        return fail(kExitWrongUse, QStringLiteral("cannot create the output folder in ") + data.path());
    const QTemporaryDir tempFolder;
    if (!tempFolder.isValid())
        return fail(kExitWrongUse, QStringLiteral("cannot create a temporary folder"));

    HeadlessMsgBox msgBox(stderr);
    NoticeWriter writer(stdout);
    ProbeSession session(options, writer, msgBox, tempFolder.path());
    const davro::tools::TerminationSignals terminationWatch([] { QCoreApplication::quit(); });
    if (options.seconds)
        QTimer::singleShot(std::chrono::seconds(*options.seconds), &app, &QCoreApplication::quit);

    session.Start();
    QCoreApplication::exec();
    session.Stop();
    return 0;
}
