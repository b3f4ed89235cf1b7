#include "engine/TwoAxisParsers.h"

#include "engine/FrameText.h"

#include <memory>
#include <optional>

namespace davro {

namespace {

const QString kAxisLabelX = QStringLiteral("X:");
const QString kAxisLabelY = QStringLiteral("Y:");

std::shared_ptr<TMeasuredValueXY> newValue()
{
    return std::make_shared<TMeasuredValueXY>();
}

bool hasCR(const QString &frame)
{
    return frame.contains(u'\r');
}

// The text after the first "=", or nothing when there is no "=".
std::optional<QString> textAfterEquals(const QString &part)
{
    const qsizetype equals = part.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return part.mid(equals + 1);
}

// Leading spaces dropped, but never the last character.
QString dropLeadingSpaces(const QString &text)
{
    qsizetype start = 0;
    while (text.size() - start > 1 && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

// The axis text of a one-axis line: after the axis letter and the one
// character that follows it, spaces removed, trimmed.
QString axisText(const QString &line, qsizetype letterIndex)
{
    return TrimBlanks(RemoveSpaces(line.mid(letterIndex + 2)));
}

// The degree form of the pair frame has its point at the sixth place of
// "X=sdd.dd,..." with two or three places before the ",".
QString pairUnits(const QString &rebuilt)
{
    const qsizetype point = PositionOf(rebuilt, u".");
    const qsizetype placesToComma = PositionOf(rebuilt, u",") - point;
    return point == 6 && (placesToComma == 2 || placesToComma == 3) ? QStringLiteral("DEG")
                                                                     : QStringLiteral("mm/M");
}

// One axis reading of a line frame: the error sign when the frame reports an
// error, else the number (the axis keeps "----" when it is none).
void readAxisLine(const QString &frame, const QString &line, qsizetype letterIndex,
                  QString &target)
{
    if (frame.contains(u"Error")) {
        target = TwoAxisErrorSign(frame);
        return;
    }
    if (const std::optional<QString> number = NumberText(StripPlus(axisText(line, letterIndex))))
        target = *number;
}

// A battery text: the rest after the letter and one more character, spaces
// removed, trimmed; "-" when nothing is left.
QString batteryTextAfter(QString &w, qsizetype letterIndex)
{
    w = TrimBlanks(RemoveSpaces(w.mid(letterIndex + 2)));
    return w.isEmpty() ? QStringLiteral("-") : w;
}

// The reading of a labelled axis from its sign character and digits.
QString labelledAxisValue(const std::optional<QChar> &sign, const QString &digits)
{
    QString result = kNoValueText;
    if (sign == QChar(u'O'))
        result = QStringLiteral("OVER");
    if (const std::optional<QString> number = SignFieldNumber(sign, digits))
        result = *number;
    return result;
}

} // namespace

TParseResult ParsePairFrame(const QString &frame, const TFrameContext &)
{
    auto value = newValue();
    const QString s = CutAtCR(frame);
    const qsizetype comma = s.indexOf(u',');
    if (comma < 0)
        return MakeReading(value, kFrameError);

    const std::optional<QString> xText = textAfterEquals(s.left(comma));
    const std::optional<QString> yText = textAfterEquals(s.mid(comma + 1));
    const std::optional<QString> x = NumberText(StripPlus(dropLeadingSpaces(xText.value_or(QString()))));
    const std::optional<QString> y = NumberText(StripPlus(dropLeadingSpaces(yText.value_or(QString()))));
    value->ValueX = x.value_or(kNoValueText);
    value->ValueY = y.value_or(kNoValueText);

    const QString rebuilt = QStringLiteral("X=") + xText.value_or(QString()) + QStringLiteral(",Y=")
                          + (yText ? *yText + u'\r' : QString());
    value->Units = pairUnits(rebuilt);
    value->AxisX = kAxisLabelX;
    value->AxisY = kAxisLabelY;
    return MakeReading(value, x && y ? kFrameUsable : kFrameError);
}

TParseResult ParseAngleAxisLineFrame(const QString &frame, const TFrameContext &)
{
    auto value = newValue();
    if (!hasCR(frame))
        return MakeReading(value, kFrameError);

    const QString line = CutAtCR(frame);
    if (const qsizetype x = line.indexOf(u'X'); x >= 0)
        readAxisLine(frame, line, x, value->ValueX);
    else if (const qsizetype y = line.indexOf(u'Y'); y >= 0)
        readAxisLine(frame, line, y, value->ValueY);
    value->Units = QStringLiteral("DEG");
    value->AxisX = kAxisLabelX;
    value->AxisY = kAxisLabelY;
    return MakeReading(value, kFrameUsable);
}

TParseResult ParseLevelAxisLineFrame(const QString &frame, const TFrameContext &)
{
    auto value = newValue();
    if (!hasCR(frame))
        return MakeReading(value, kFrameError);

    const QString line = CutAtCR(frame);
    const bool reportsError = frame.contains(u"Error");
    int errorType = kFrameUsable;
    QString w = line; // the text the battery letters are looked for in
    if (const qsizetype x = line.indexOf(u'X'); x >= 0) {
        if (reportsError) {
            value->ValueX = TwoAxisErrorSign(frame);
        } else {
            w = StripPlus(axisText(line, x));
            if (const std::optional<QString> number = NumberText(w))
                value->ValueX = *number;
            else
                errorType = kFrameError;
        }
    } else if (const qsizetype y = line.indexOf(u'Y'); y >= 0) {
        if (reportsError) {
            value->ValueY = TwoAxisErrorSign(frame);
        } else {
            w = axisText(line, y);
            value->ValueY = NumberText(StripPlus(w)).value_or(kNoValueText);
        }
    }

    qsizetype sensorLetter = w.indexOf(u'S');
    if (sensorLetter < 0)
        sensorLetter = w.indexOf(u'B');
    if (sensorLetter >= 0)
        value->Sbatval = batteryTextAfter(w, sensorLetter);
    if (const qsizetype displayLetter = w.indexOf(u'D'); displayLetter >= 0)
        value->Dbatval = batteryTextAfter(w, displayLetter);

    value->Units = QStringLiteral("mm/M");
    value->AxisX = kAxisLabelX;
    value->AxisY = kAxisLabelY;
    return MakeReading(value, errorType);
}

TParseResult ParseTwoChannelFrame(const QString &frame, const TFrameContext &)
{
    auto value = newValue();
    if (!hasCR(frame))
        return MakeReading(value, kFrameError);

    const QString line = CutAtCR(frame);
    const auto readChannel = [&](qsizetype letterIndex, QString &target) {
        if (frame.contains(u"Mismatch"))
            target = QStringLiteral("Mismatch");
        else
            readAxisLine(frame, line, letterIndex, target);
    };
    if (const qsizetype a = line.indexOf(u'A'); a >= 0) {
        readChannel(a, value->ValueX);
        value->AxisX = QStringLiteral("A:");
    } else if (const qsizetype b = line.indexOf(u'B'); b >= 0) {
        readChannel(b, value->ValueY);
        value->AxisY = QStringLiteral("B:");
    }
    value->Units = QStringLiteral("mm/M");
    return MakeReading(value, kFrameUsable);
}

TParseResult ParseLabelledPairFrame(const QString &frame, const TFrameContext &)
{
    const qsizetype ax = PositionOf(frame, u"AX");
    const qsizetype mx = PositionOf(frame, u"MX");
    const qsizetype ay = PositionOf(frame, u"AY");
    const qsizetype my = PositionOf(frame, u"MY");
    const qsizetype bat = PositionOf(frame, u"BAT");

    std::optional<QChar> signX;
    std::optional<QChar> signY;
    QString digitsX;
    QString digitsY;
    QString battery;
    // Each label is followed by a separator and the sign; the digits end one
    // separator before the next label.
    const auto readPair = [&](qsizetype xAt, qsizetype yAt) {
        signX = CharAt(frame, xAt + 3);
        digitsX = CopyRange(frame, xAt + 4, yAt - 2);
        signY = CharAt(frame, yAt + 3);
        digitsY = bat > 0 ? CopyRange(frame, yAt + 4, bat - 2) : QString();
        if (bat > 0)
            battery = CopyAt(frame, bat + 5, 4);
    };
    if (ax > 0 && ay > 0)
        readPair(ax, ay);
    if (mx > 0 && my > 0)
        readPair(mx, my);

    auto value = newValue();
    value->ValueX = labelledAxisValue(signX, digitsX);
    value->ValueY = labelledAxisValue(signY, digitsY);
    if (const std::optional<QString> level = NumberText(battery))
        value->Dbatval = *level;
    value->Units.clear();
    value->AxisX = kAxisLabelX;
    value->AxisY = kAxisLabelY;
    return MakeReading(value, kFrameUsable);
}

} // namespace davro
