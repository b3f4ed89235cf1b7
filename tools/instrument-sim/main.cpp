// instrument-sim: plays one measuring instrument on a pseudo-terminal, for
// tests and for trying the program without an instrument.

#include "Instrument.h"
#include "PacedWriter.h"
#include "PtyPort.h"
#include "Reading.h"
#include "ShutdownWatch.h"
#include "SimOptions.h"
#include "Simulator.h"

#include "model/ProductInfo.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace {

// Used by fail for a bad command line, an unknown product id and a port that will not open alike;
// a run ended through quit() returns 0 from exec() instead.
constexpr int exitWrongUse = 2;

void printLine(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    // Flushed per line because stdout is block-buffered on a pipe: a test waiting there for the
    // port's path would otherwise get it when the program ends.
    std::fflush(stream);
}

int fail(const QString &message)
{
    printLine(stderr, QStringLiteral("instrument-sim: ") + message);
    return exitWrongUse;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace davro;
    using namespace davro::sim;

    // Stays ahead of the QCoreApplication: a POSIX thread inherits the signal mask of the thread
    // that starts it, so a mask set here also holds in threads started later.
    ShutdownWatch::blockTerminationSignals();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("instrument-sim"));

    const ParsedCommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
    const TProductInfoList catalogue;
    if (commandLine.helpRequested) {
        printLine(stdout, commandLine.helpText + productOverview(catalogue));
        return 0;
    }
    if (!commandLine.options)
        return fail(commandLine.error + QStringLiteral(" (see --help)"));
    const SimOptions &options = *commandLine.options;

    const ProductInfoPtr product = catalogue.GetProductInfo(options.productId);
    if (!product)
        return fail(QStringLiteral("unknown product id %1 (see --help)").arg(options.productId));

    const TCommSettings &line = product->ComSetting.Setting;
    // Both ways of opening report failure through an empty port with the reason in error.
    PtyPort::Opened opened = options.path.isEmpty() ? PtyPort::openPseudoTerminal()
                                                    : PtyPort::openDevice(options.path, line);
    if (!opened.port)
        return fail(opened.error);
    // The first line on stdout tells a script which path to open; failures go to stderr and cannot
    // be mistaken for it.
    printLine(stdout, opened.port->path());

    Simulator::Timing timing;
    timing.flood = options.flood;
    if (options.pace)
        timing.characterTime =
            PacedWriter::characterTime(line.Baudrate, line.Databit, line.Parity != 0, line.Stop);
    // Flooding takes the place of the periodic readings. Otherwise a given rate wins over the
    // product's own interval, and a period of 0 leaves the simulator's timer off.
    if (Instrument::sendsReadingsBySelf(*product) && !options.flood)
        timing.selfSendPeriodMs = options.rateMs.value_or(product->CmdInterval);

    const ShutdownWatch shutdown([] { QCoreApplication::quit(); });
    const Simulator simulator(std::move(opened.port),
                              Instrument(product, ReadingSource(options.value, options.axisY, options.noise,
                                                               options.step)),
                              timing);
    return QCoreApplication::exec();
}
