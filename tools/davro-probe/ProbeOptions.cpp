/*
 * Turns the argument list into exactly one of three outcomes: options to run with, a request for
 * help, or an error text. The checks run in a fixed order and the first one that fails ends the
 * parsing. Nothing is printed and the process is not ended here; the caller acts on the result.
 * The folder is checked only for being given, not for existing.
 */
#include "ProbeOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>

#include <algorithm>

namespace davro::probe {

namespace {

// Both limits are themselves allowed ids.
constexpr int kLowestDeviceId = 1;
constexpr int kHighestDeviceId = 99;
// About 23 days: the end timer counts milliseconds in an int.
constexpr int kLongestRunSeconds = 2'000'000;

// "all" or a comma-separated list of device ids; nothing when the text is
// neither.
std::optional<DeviceSelection> parseSelection(const QString &text)
{
    DeviceSelection selection;
    if (text == QLatin1String("all")) {
        selection.all = true;
        return selection;
    }
    // An empty part is not a number, so "", "1,,2" and "1," are refused as a whole. Blanks around
    // an id are allowed.
    for (const QString &part : text.split(u',')) {
        bool ok = false;
        const int id = QLocale::c().toInt(part.trimmed(), &ok);
        if (!ok || id < kLowestDeviceId || id > kHighestDeviceId)
            return std::nullopt;
        // Keeps the first of repeated ids and the order given: "3, 5,3" gives 3 and 5.
        if (std::find(selection.ids.begin(), selection.ids.end(), id) == selection.ids.end())
            selection.ids.push_back(id);
    }
    return selection;
}

} // namespace

ParsedProbeCommandLine parseProbeCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the application manager without a window on a data folder: loads its settings and "
        "port table, opens the chosen devices as soon as they are present (again after they were "
        "unplugged and come back), starts the program's timers and prints one JSON object per "
        "line on standard output for every notice. Events: value (a value was received), display "
        "(the stored value changed), answer (an answer changed a state item), state (the state "
        "record changed), record (result 1 written, 2 failed), files and records (CSV counts), "
        "lost (an open device vanished), cellRangeEnd, sheetRangeEnd, range. It ends after "
        "--seconds or on SIGINT or SIGTERM, closing the devices and saving the workbooks; exit "
        "status 2 when the settings file is missing or broken."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("The data folder: setting/ with Setting.json, the port "
                                                 "table and the cipher key file; output/."),
                                  QStringLiteral("folder"));
    const QCommandLineOption open(QStringLiteral("open"),
                                  QStringLiteral("Devices to open: all, or device ids separated by "
                                                 "commas. Default: none."),
                                  QStringLiteral("all|ids"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Ends after this many seconds."),
                                     QStringLiteral("n"));
    const QCommandLineOption recordOnSend(
        QStringLiteral("record-on-send"),
        QStringLiteral("Records every value received from a device whose output method is the "
                       "instrument's send button, as the main window does."));
    parser.addOptions({help, data, open, seconds, recordOnSend});

    ParsedProbeCommandLine result;
    // Filled before any check, so the caller has it with an error too.
    result.helpText = parser.helpText();
    // parse() only reports a failure, whereas process() would print and end the program by itself.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // Asked before --data is required, so that -h works alone. An unknown option beside it is
    // still an error, as parse() has failed by then.
    if (parser.isSet(help)) {
        result.helpRequested = true;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().constFirst();
        return result;
    }

    ProbeOptions options;
    // A missing option also gives an empty value, so leaving out --data and passing an empty
    // folder end in the same error.
    options.dataFolder = parser.value(data);
    if (options.dataFolder.isEmpty()) {
        result.error = QStringLiteral("--data needs the data folder");
        return result;
    }
    // Without --open the default selection stays: not all and no ids, so no device is opened.
    if (parser.isSet(open)) {
        const std::optional<DeviceSelection> selection = parseSelection(parser.value(open));
        if (!selection) {
            result.error = QStringLiteral("--open needs \"all\" or device ids 1 to 99 separated by commas");
            return result;
        }
        options.open = *selection;
    }
    if (parser.isSet(seconds)) {
        bool ok = false;
        const int n = QLocale::c().toInt(parser.value(seconds), &ok);
        // The upper limit is 2,000,000,000 milliseconds, just below the 2,147,483,647 an int can
        // hold.
        if (!ok || n < 0 || n > kLongestRunSeconds) {
            result.error = QStringLiteral("--seconds needs a whole number of seconds from 0 to %1")
                               .arg(kLongestRunSeconds);
            return result;
        }
        // 0 is a set value and differs from an empty one, which means no time limit.
        options.seconds = n;
    }
    options.recordOnSend = parser.isSet(recordOnSend);
    // Set only after all checks have passed, so options that are present are complete.
    result.options = options;
    return result;
}

} // namespace davro::probe
