#include "Families.h"

#include <algorithm>
#include <cmath>

namespace davro::sim {

namespace {

// The X value as text: the number at the present resolution, or the text
// the instrument shows in its place.
QString xText(const FrameInput &in)
{
    const ReadingValue &x = in.reading.x;
    return x.number ? signedFixed(*x.number, in.state.decimals()) : x.text;
}

QString yText(const FrameInput &in) { return signedFixed(in.reading.y, in.state.decimals()); }

QByteArray line(const QString &text, const FrameInput &in)
{
    return text.toLatin1() + in.terminator.toByteArray();
}

// The magnitude with the given decimals, zero-padded on the left to width;
// decimals are given up while the text is too wide.
QString paddedMagnitude(double value, int decimals, int width)
{
    QString text = QString::number(std::abs(value), 'f', decimals);
    while (text.size() > width && decimals > 0)
        text = QString::number(std::abs(value), 'f', --decimals);
    return text.rightJustified(width, u'0');
}

QString fitted(const QString &text, int width) { return text.leftJustified(width, u' ', true); }

// "+12.345\r": the sign and number alone.
QByteArray writeGeneric(const FrameInput &in) { return line(xText(in), in); }

// "+12.345 mm": the number, a space and the unit.
QByteArray writeNumberAndUnit(const FrameInput &in) { return line(xText(in) + QStringLiteral(" mm"), in); }

// "X=+0.123 mm/M": the level's text with its unit.
QByteArray writeLevelText(const FrameInput &in)
{
    return line(QStringLiteral("X=") + xText(in) + u' ' + in.units.toString(), in);
}

// "12345+ ": five digits read as 12.345, the sign, the battery status
// (space: normal, "!": middle, "#": low).
QByteArray writeFixedDigits(const FrameInput &in)
{
    const ReadingValue &x = in.reading.x;
    QString digits;
    QChar sign = u'+';
    if (x.number) {
        const double thousandths = std::min(std::round(std::abs(*x.number) * 1000.0), 99999.0);
        digits = QString::number(static_cast<int>(thousandths)).rightJustified(5, u'0');
        if (*x.number < 0 && thousandths > 0)
            sign = u'-';
    } else {
        digits = fitted(x.text, 5);
    }
    const QChar status = in.state.battery == BatteryNormal   ? u' '
                         : in.state.battery == BatteryMiddle ? u'!'
                                                             : u'#';
    return line(digits + sign + status, in);
}

// "01A+12.345": a record header, then the signed number.
QByteArray writeSignDelimited(const FrameInput &in) { return line(QStringLiteral("01A") + xText(in), in); }

// "DT" frame of the wireless receiver: group, channel, sign, eleven
// characters of number and the unit letter ("M" for mm).
QByteArray writeWirelessReceiver(const FrameInput &in)
{
    const ReadingValue &x = in.reading.x;
    QChar sign = u'+';
    QString number;
    if (x.number) {
        number = paddedMagnitude(*x.number, in.state.decimals(), 11);
        if (signedFixed(*x.number, in.state.decimals()).startsWith(u'-'))
            sign = u'-';
    } else {
        number = fitted(x.text, 11);
    }
    const QString group = QString::number(in.state.group).rightJustified(2, u'0');
    const QString channel = QString::number(in.state.channel).rightJustified(2, u'0');
    return line(QStringLiteral("DT0") + group + channel + sign + number + u'M', in);
}

// "D;10000;+12.3;+2.3": a record tag, the flags (first character "1" for the
// absolute reference, fifth the tolerance judgement, "0" none), the absolute
// and the relative reading.
QByteArray writeBevelAngle(const FrameInput &in)
{
    const ReadingValue &x = in.reading.x;
    const QString flags = QString(in.state.absoluteReference ? u'1' : u'0') + QStringLiteral("0000");
    const QString relative =
        x.number ? signedFixed(*x.number - in.state.relativeOrigin, in.state.decimals()) : x.text;
    return line(QStringLiteral("D;") + flags + u';' + xText(in) + u';' + relative, in);
}

// Two decimal digits as one packed BCD byte.
char bcd(int twoDigits) { return static_cast<char>(((twoDigits / 10) << 4) | (twoDigits % 10)); }

// The 14-byte answer of the byte-frame protocol: 68 and three header bytes
// (0D 00 84), then the sign code (00 "+", 01 "+1", 10 "-", 11 "-1"), the
// integer digits and the hundredths as packed BCD, six spare bytes and the
// sum of the bytes before it. A text value gives digit bytes FF, which the
// program shows as no reading.
QByteArray writeByteFrame(const FrameInput &in)
{
    const ReadingValue &x = in.reading.x;
    QByteArray frame("\x68\x0D\x00\x84", 4);
    if (x.number) {
        const long hundredths = std::lround(std::min(std::abs(*x.number), 199.99) * 100.0);
        const bool negative = *x.number < 0 && hundredths > 0;
        const bool overHundred = hundredths >= 10000;
        frame += static_cast<char>((negative ? 0x10 : 0x00) | (overHundred ? 0x01 : 0x00));
        frame += bcd(static_cast<int>(hundredths / 100 % 100));
        frame += bcd(static_cast<int>(hundredths % 100));
    } else {
        frame += QByteArray("\x00\xFF\xFF", 3);
    }
    frame += QByteArray(6, '\0');
    unsigned sum = 0;
    for (const char byte : frame)
        sum += static_cast<unsigned char>(byte);
    frame += static_cast<char>(sum & 0xFFu);
    return frame;
}

// "D+12.345": a status character, then seven characters of signed number.
QByteArray writeDisplayUnit(const FrameInput &in)
{
    const ReadingValue &x = in.reading.x;
    QString field;
    if (x.number) {
        const QString sign = signedFixed(*x.number, in.state.decimals()).left(1);
        field = sign + paddedMagnitude(*x.number, in.state.decimals(), 6);
    } else {
        field = fitted(x.text, 7);
    }
    return line(u'D' + field, in);
}

// "X=+12.34,Y=-01.50": both axes in one line. Angles keep two integer
// digits and one or two decimals, by which the program tells degrees from
// mm/M (the position of the decimal point).
QByteArray writePairLine(const FrameInput &in)
{
    const int decimals = std::clamp(in.state.decimals(), 1, 2);
    const double limit = 100.0 - std::pow(10.0, -decimals);
    const auto angle = [decimals, limit](double value) {
        return signedFixed(std::clamp(value, -limit, limit), decimals, 2);
    };
    const ReadingValue &x = in.reading.x;
    const QString xAngle = x.number ? angle(*x.number) : x.text;
    return line(QStringLiteral("X=") + xAngle + QStringLiteral(",Y=") + angle(in.reading.y), in);
}

// One line per axis with the given letters: "X:+12.34" then "Y:-1.50".
QByteArray writeAxisLines(const FrameInput &in, QChar first, QChar second)
{
    return line(QString(first) + u':' + xText(in), in) + line(QString(second) + u':' + yText(in), in);
}

QByteArray writeXYLines(const FrameInput &in) { return writeAxisLines(in, u'X', u'Y'); }
QByteArray writeABLines(const FrameInput &in) { return writeAxisLines(in, u'A', u'B'); }

// "AX:+12.345,AY:-6.789,BAT:+3.00": labelled axes and the battery voltage.
QByteArray writeLabelledPair(const FrameInput &in)
{
    const QString axes = QStringLiteral("AX:") + xText(in) + QStringLiteral(",AY:") + yText(in);
    return line(axes + QStringLiteral(",BAT:+3.00"), in);
}

} // namespace

Family familyOfProductType(int productType)
{
    const QByteArray cr = QByteArrayLiteral("\r");
    const QByteArray crLf = QByteArrayLiteral("\r\n");
    const QByteArray nul(1, '\0');
    switch (productType) {
    case 8:
        return {.writeReading = writeNumberAndUnit, .terminator = nul};
    case 28:
        return {.writeReading = writeNumberAndUnit, .terminator = nul,
                .extraValueRequest = QStringLiteral("?")};
    case 9:
        return {.writeReading = writeLevelText, .terminator = cr};
    case 14:
    case 15:
    case 36:
        return {.writeReading = writeLevelText, .terminator = crLf};
    case 10:
        return {.writeReading = writePairLine, .terminator = cr};
    case 11:
        return {.writeReading = writeSignDelimited, .terminator = cr};
    case 12:
        return {.writeReading = writeWirelessReceiver, .terminator = cr};
    case 13:
        return {.writeReading = writeFixedDigits, .terminator = cr};
    case 21:
    case 23:
        return {.writeReading = writeXYLines, .terminator = cr};
    case 22:
        return {.writeReading = writeBevelAngle, .terminator = cr,
                .requests = RequestFraming::SemicolonCrLf, .absoluteRelativeReference = true};
    case 24:
        return {.writeReading = writeABLines, .terminator = cr};
    case 27:
    case 32:
        return {.writeReading = writeByteFrame, .requests = RequestFraming::BinaryRequest};
    case 35:
        return {.writeReading = writeDisplayUnit, .terminator = crLf};
    case 37:
    case 38:
        return {.writeReading = writeLabelledPair, .terminator = crLf};
    default:
        return {.writeReading = writeGeneric, .terminator = cr};
    }
}

QString signedFixed(double value, int decimals, int integerDigits)
{
    QString magnitude = QString::number(std::abs(value), 'f', std::max(decimals, 0));
    const qsizetype point = magnitude.indexOf(u'.');
    const qsizetype integerLength = point < 0 ? magnitude.size() : point;
    if (integerLength < integerDigits)
        magnitude.prepend(QString(integerDigits - integerLength, u'0'));
    const bool isZero = std::all_of(magnitude.cbegin(), magnitude.cend(),
                                    [](QChar c) { return c == u'0' || c == u'.'; });
    return (value < 0 && !isZero ? u'-' : u'+') + magnitude;
}

} // namespace davro::sim
