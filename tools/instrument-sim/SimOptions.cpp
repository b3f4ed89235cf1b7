/*
 * Turns the command line into SimOptions and lists the catalogue as text. parseCommandLine stops
 * at the first problem with an error, or at a help request, and fills in the options only when
 * every check has passed, so a caller can take their presence as the sign to run. Options left out
 * keep the defaults of SimOptions. The checks run in a fixed order, because the later ones look at
 * values that the earlier ones have stored.
 */
#include "SimOptions.h"

#include "Instrument.h"

#include "model/AppCommon.h"
#include "model/FloatSetting.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>

namespace davro::sim {

namespace {

constexpr qsizetype maxValueTextLength = 32;

// A text that the instrument can show in place of a number: printable
// Latin-1, no line breaks that would cut the frame.
bool isShowableText(const QString &text)
{
    // Counts UTF-16 units, which equal the bytes sent for text that also passes the Latin-1 check
    // below. An empty text passes both checks.
    if (text.size() > maxValueTextLength)
        return false;
    for (const QChar c : text) {
        // CR and LF fall under the lower bound, and a character above 0xFF has no Latin-1 byte to
        // be sent as.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QString lineSettings(const TCommSettings &line)
{
    // A product without a baud rate has no line settings worth listing, so a dash fills the
    // column.
    if (line.Baudrate <= 0)
        return QStringLiteral("-");
    // Gives "4800 7E2" for 4800 baud, 7 data bits, nonzero parity and 2 stop bits. Every nonzero
    // parity shows as E, in step with PtyPort, which sets even parity for it.
    return QString::number(line.Baudrate) + u' ' + QString::number(line.Databit)
           + (line.Parity == 0 ? u'N' : u'E') + QString::number(line.Stop);
}

// Why the program cannot drive the product over a serial line as-is; empty
// when it can.
QString notOverSerialLine(const TProductInfo &product)
{
    // Tested before the connection method, so for these two types the DTR note wins even when the
    // method has a note of its own.
    if (product.ProductType == 25 || product.ProductType == 26)
        return QStringLiteral("asked by the DTR line; here by the text \"DTR\"");
    switch (product.ComSetting.Method) {
    case CommUsbHid:
        return QStringLiteral("USB HID; text format only");
    case CommAnt:
        return QStringLiteral("ANT wireless; text format only");
    case CommBle:
        return QStringLiteral("Bluetooth LE; text format only");
    default:
        return {};
    }
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays one measuring instrument on a pseudo-terminal (or on the terminal device given by "
        "--path) and prints the path to open on the first line of its output. It answers the "
        "commands of the product's family, sends readings when asked or by itself, and paces its "
        "bytes at the product's baud rate. It ends when its standard input closes or on SIGTERM "
        "or SIGINT."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and the products."));
    const QCommandLineOption product(QStringLiteral("product"),
                                     QStringLiteral("Catalogue id of the product to play."),
                                     QStringLiteral("id"));
    const QCommandLineOption path(QStringLiteral("path"),
                                  QStringLiteral("Terminal device to use instead of a new pseudo-terminal."),
                                  QStringLiteral("tty"));
    const QCommandLineOption value(QStringLiteral("value"),
                                   QStringLiteral("Reading (X axis): a number, or a text sent in its "
                                                  "place such as an error code. Default 12.345."),
                                   QStringLiteral("text or number"));
    const QCommandLineOption rate(QStringLiteral("rate"),
                                  QStringLiteral("Period of the readings of a self-sending instrument "
                                                 "in milliseconds. Default: the product's request period."),
                                  QStringLiteral("ms"));
    const QCommandLineOption noise(QStringLiteral("noise"),
                                   QStringLiteral("Amplitude of uniform noise added to the readings. "
                                                  "Default 0."),
                                   QStringLiteral("amplitude"));
    const QCommandLineOption axisY(QStringLiteral("axis-y"),
                                   QStringLiteral("Y reading of two-axis instruments. Default -6.789."),
                                   QStringLiteral("number"));
    const QCommandLineOption noPace(QStringLiteral("no-pace"),
                                    QStringLiteral("Sends at once instead of at the baud rate."));
    const QCommandLineOption flood(
        QStringLiteral("flood"),
        QStringLiteral("Sends readings back to back as fast as the program reads them, whatever the "
                       "product: no period and no pacing; while the terminal is full the simulator "
                       "waits, so no reading is lost. Not with --rate."));
    const QCommandLineOption step(QStringLiteral("step"),
                                  QStringLiteral("Adds this to the reading (X axis) after every reading, "
                                                 "so that the readings count up from --value, e.g. "
                                                 "0.001. Needs a number as --value. Default 0."),
                                  QStringLiteral("number"));
    parser.addOptions({help, product, path, value, rate, noise, axisY, noPace, flood, step});

    ParsedCommandLine result;
    // Filled in before parsing, so that the help text is there on every return, errors included.
    result.helpText = parser.helpText();
    // parse only reports a failure, whereas process would print the message and end the program
    // itself; here that is left to the caller.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // Comes before the remaining checks, so that help works without a product id. An unknown
    // option has already failed in parse, even next to --help.
    if (parser.isSet(help)) {
        result.helpRequested = true;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("unexpected argument: ")
                       + parser.positionalArguments().constFirst();
        return result;
    }

    SimOptions options;
    bool ok = false;
    // The C locale keeps the accepted number format independent of the user's settings. Text that
    // is no number, or one outside the range of int, leaves ok false.
    options.productId = QLocale::c().toInt(parser.value(product), &ok);
    // Checks only that an id was given and is a number; whether the catalogue has such a product
    // is not looked up here.
    if (!parser.isSet(product) || !ok) {
        result.error = QStringLiteral("--product needs a catalogue id");
        return result;
    }
    options.path = parser.value(path);
    if (parser.isSet(value)) {
        const QString text = parser.value(value);
        // The number is tried first, so a text is sent as text only when StrToFloat does not
        // accept it.
        const std::optional<double> number = TFloatSetting::StrToFloat(text);
        if (!number && !isShowableText(text)) {
            result.error = QStringLiteral("--value must be a number or a short printable text");
            return result;
        }
        // Sets either the number or the text, not both, since a ReadingValue uses its text only
        // when it has no number.
        options.value = number ? ReadingValue{number, {}} : ReadingValue{std::nullopt, text};
    }
    if (parser.isSet(rate)) {
        const int ms = QLocale::c().toInt(parser.value(rate), &ok);
        // Zero is refused along with negative numbers, as a period must have some length. Without
        // --rate the field stays empty, which is different from zero.
        if (!ok || ms <= 0) {
            result.error = QStringLiteral("--rate needs a positive number of milliseconds");
            return result;
        }
        options.rateMs = ms;
    }
    if (parser.isSet(noise)) {
        const std::optional<double> amplitude = TFloatSetting::StrToFloat(parser.value(noise));
        // Zero is allowed and means no noise: ReadingSource then returns the plain values without
        // drawing a random number.
        if (!amplitude || *amplitude < 0.0) {
            result.error = QStringLiteral("--noise needs a number of zero or more");
            return result;
        }
        options.noise = *amplitude;
    }
    if (parser.isSet(axisY)) {
        const std::optional<double> y = TFloatSetting::StrToFloat(parser.value(axisY));
        if (!y) {
            result.error = QStringLiteral("--axis-y needs a number");
            return result;
        }
        options.axisY = *y;
    }
    if (parser.isSet(step)) {
        // A negative step is accepted and makes the readings count down.
        const std::optional<double> amount = TFloatSetting::StrToFloat(parser.value(step));
        if (!amount) {
            result.error = QStringLiteral("--step needs a number");
            return result;
        }
        // Must follow the handling of --value, whose result it tests. With a text on X the step
        // would have no effect, as ReadingSource adds it to a number only. Without --value the
        // default 12.345 is a number, so --step alone is fine.
        if (!options.value.number) {
            result.error = QStringLiteral("--step needs a number as --value");
            return result;
        }
        options.step = *amount;
    }
    options.flood = parser.isSet(flood);
    // Relies on rateMs having been set above. It is empty unless --rate was given, so the default
    // period does not clash with --flood.
    if (options.flood && options.rateMs) {
        result.error = QStringLiteral("--flood sends without a period; leave out --rate");
        return result;
    }
    // Flooding switches pacing off by itself, so --no-pace next to --flood is accepted and changes
    // nothing.
    options.pace = !parser.isSet(noPace) && !options.flood;
    // Stored last, so that no return with an error carries options.
    result.options = options;
    return result;
}

QString productOverview(const TProductInfoList &catalogue)
{
    QString text = QStringLiteral(
        "\nProducts (id, type, line, readings, how the program reaches it, name):\n");
    for (const ProductInfoPtr &product : catalogue.ComList) {
        const QString reach = notOverSerialLine(*product);
        // A positive width aligns right and a negative one left: "9600 8N1" is followed by four
        // spaces to fill its 12 columns. The name is inserted last, so a percent sign in it cannot
        // be taken for a place marker.
        text += QStringLiteral("  %1  type %2  %3  %4  %5  %6\n")
                    .arg(product->ProductId, 2)
                    .arg(product->ProductType, 2)
                    .arg(lineSettings(product->ComSetting.Setting), -12)
                    .arg(Instrument::sendsReadingsBySelf(*product) ? QStringLiteral("sends by itself")
                                                                   : QStringLiteral("asked"),
                         -15)
                    .arg(reach.isEmpty() ? QStringLiteral("serial line as-is") : reach, -46)
                    .arg(product->Name);
    }
    return text;
}

} // namespace davro::sim
