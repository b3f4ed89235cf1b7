/*
 * Turns a received text frame of a one-axis instrument into a measured value with an error flag
 * and, for two of the families, reports on battery, judgement or reference. Most parsers cut the
 * frame down to its number part and pass it to numberOrNoValue or signedDigitsOrNoValue, so that
 * unreadable text ends as "----" and not as a failure. The parsers share no state, and only the
 * wireless receiver parser reads the context.
 */
#include "engine/OneAxisParsers.h"

#include "engine/FrameText.h"
#include "model/AppCommon.h"

#include <memory>
#include <optional>

namespace davro {

namespace {

// A new object for the frame at hand, so that filling it cannot alter a value handed out for an
// earlier frame.
std::shared_ptr<TMeasuredValueNormal> newValue()
{
    return std::make_shared<TMeasuredValueNormal>();
}

// The number text, or "----" when the text is not a number.
QString numberOrNoValue(const QString &text)
{
    return NumberText(text).value_or(kNoValueText);
}

// Digits that take their sign from a separate sign character, or "----".
QString signedDigitsOrNoValue(const std::optional<QChar> &sign, const QString &digits)
{
    return SignFieldNumber(sign, digits).value_or(kNoValueText);
}

// The line after its error codes are checked: the text itself with error 1,
// or its number with error 0.
TParseResult readingOrErrorCode(const QString &text)
{
    auto value = newValue();
    value->Units.clear();
    // Tested before the number is read: the text of an error code has to stay in Value as it came
    // and must not turn into "----".
    if (ContainsErrorCode(text)) {
        value->Value = text;
        return MakeReading(value, kFrameError);
    }
    value->Value = numberOrNoValue(text);
    return MakeReading(value, kFrameUsable);
}

enum class LevelUnits { FromText, Cleared };

// Common body of the two level text parsers. The text is brought to ASCII first because the
// comparisons below are made with ASCII characters.
TParseResult parseLevelText(const QString &frame, LevelUnits units)
{
    auto value = newValue();
    QString s = FullWidthToAscii(frame);
    // An "Error" frame is reported as usable: its sign and the word become the value itself, and
    // no number is searched for.
    if (s.contains(u"Error")) {
        value->Value = s.contains(u'+') ? QStringLiteral("+Error") : QStringLiteral("-Error");
        if (units == LevelUnits::Cleared)
            value->Units.clear();
        return MakeReading(value, kFrameUsable);
    }

    s = CutAtCR(s);
    // Drops what stands before the first digit or "-", a "+" included: "+12.5 mm/M" becomes "12.5
    // mm/M". A line with neither character stays whole.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if ((c >= u'0' && c <= u'9') || c == u'-') {
            s = s.mid(i);
            break;
        }
    }
    // The number has to be closed by a space; without one an empty text is passed on, not the rest
    // of the line. s itself is not cut here, because the unit is still looked up in it below.
    const qsizetype space = s.indexOf(u' ');
    const QString number = space < 0 ? QString() : s.left(space);
    value->Value = numberOrNoValue(number);
    if (units == LevelUnits::Cleared)
        value->Units.clear();
    else
        value->Units = s.contains(u"mm") ? QStringLiteral("mm/M") : QStringLiteral("DEG");
    return MakeReading(value, kFrameUsable);
}

// An absent or unlisted character gives nullopt, so that the caller leaves the battery report out
// instead of naming a level.
std::optional<int> batteryOfStatus(const std::optional<QChar> &status)
{
    if (status == QChar(u' '))
        return BatteryNormal;
    if (status == QChar(u'!'))
        return BatteryMiddle;
    if (status == QChar(u'#'))
        return BatteryLow;
    return std::nullopt;
}

// Odd flags stand for the lower side and even ones for the upper; from 5 on they give the Ng
// judgements. So "3" gives ChaJudgeLower and "6" gives ChaJudgeUpperNg.
int judgementOfFlag(const std::optional<QChar> &flag)
{
    if (!flag)
        return ChaJudgeNone;
    switch (flag->unicode()) {
    case u'1': case u'3': return ChaJudgeLower;
    case u'5': case u'7': return ChaJudgeLowerNg;
    case u'2': case u'4': return ChaJudgeUpper;
    case u'6': case u'8': return ChaJudgeUpperNg;
    default: return ChaJudgeNone;
    }
}

// The code holds the sign and the leading digit together. With the digits 2345, "00" leads to
// "+23.45" and "01" to "+123.45".
QString byteFrameSign(const QString &signCode)
{
    if (signCode == u"00")
        return QStringLiteral("+");
    if (signCode == u"01")
        return QStringLiteral("+1");
    if (signCode == u"10")
        return QStringLiteral("-");
    return QStringLiteral("-1");
}

} // namespace

TParseResult ParseGenericFrame(const QString &frame, const TFrameContext &)
{
    // Works from the inside out: "+1.25 mm" with its carriage return loses the return, then the
    // "+", then everything from the space on, which leaves "1.25".
    return readingOrErrorCode(CutBeforeSpace(StripPlus(CutAtCR(frame))));
}

TParseResult ParseNumberAndUnitFrame(const QString &received, const TFrameContext &)
{
    // These frames end with a NUL; a HID report is padded with NULs after
    // its text. Neither belongs to the reading.
    const QString frame = CutAtNUL(received);
    auto value = newValue();
    value->Units.clear();
    if (frame.contains(u"ERR")) {
        value->Value = CutBeforeSpace(frame);
        return MakeReading(value, kFrameError);
    }
    value->Value = numberOrNoValue(CutBeforeSpace(StripPlus(CutAtCR(frame))));
    return MakeReading(value, kFrameUsable);
}

TParseResult ParseLevelTextWithUnitFrame(const QString &frame, const TFrameContext &)
{
    return parseLevelText(frame, LevelUnits::FromText);
}

TParseResult ParseLevelTextFrame(const QString &frame, const TFrameContext &)
{
    return parseLevelText(frame, LevelUnits::Cleared);
}

TParseResult ParseFixedDigitsFrame(const QString &frame, const TFrameContext &)
{
    constexpr qsizetype digitCount = 5;
    const QString s = FullWidthToAscii(frame);
    // Positions count from 1: the digits take 1 to 5, the sign 6 and the battery status 7.
    const QString digits = CopyAt(s, 1, digitCount);
    const std::optional<QChar> sign = CharAt(s, 6);
    const std::optional<QChar> status = CharAt(s, 7);

    auto value = newValue();
    value->Units.clear();
    // A frame too short for five digits keeps the "----" of the new value. Otherwise "12345"
    // becomes "12.345" before the sign is applied.
    if (digits.size() == digitCount)
        value->Value = signedDigitsOrNoValue(sign, digits.left(2) + u'.' + digits.mid(2));

    TFrameReports reports;
    if (const std::optional<int> battery = batteryOfStatus(status))
        reports.push_back(TFrameReport::OfCode(TFrameReportKind::Battery, *battery));
    return MakeReading(value, kFrameUsable, std::move(reports));
}

TParseResult ParseSignDelimitedFrame(const QString &frame, const TFrameContext &)
{
    const QString s = CutAtCR(frame);
    QString number;
    // A "+" anywhere in the line is preferred to a "-". "A+1.5" gives "1.5" and "A-1.5" gives
    // "-1.5", since only the minus sign is kept with the number.
    if (const qsizetype plus = s.indexOf(u'+'); plus >= 0)
        number = s.mid(plus + 1);
    else if (const qsizetype minus = s.indexOf(u'-'); minus >= 0)
        number = s.mid(minus);

    auto value = newValue();
    value->Units.clear();
    value->Value = numberOrNoValue(number);
    return MakeReading(value, kFrameUsable);
}

TParseResult ParseWirelessReceiverFrame(const QString &frame, const TFrameContext &context)
{
    auto value = newValue();
    if (!frame.startsWith(u"DT"))
        return MakeReading(value, kFrameError);

    // Both numbers must match the device's own settings; a frame for another group or channel is
    // returned as an error with the value still "----".
    const int group = DecimalOrZero(CopyAt(frame, 4, 2));
    const int channel = DecimalOrZero(CopyAt(frame, 6, 2));
    if (group != context.GroupId || channel != context.ChannelId)
        return MakeReading(value, kFrameError);

    value->Value = signedDigitsOrNoValue(CharAt(frame, 8), CopyAt(frame, 9, 11));
    // Any other character, or a frame that ends before position 20, leaves the "mm" of the new
    // value in place.
    if (const std::optional<QChar> unit = CharAt(frame, 20)) {
        if (*unit == u'M')
            value->Units = QStringLiteral("mm");
        else if (*unit == u'I')
            value->Units = QStringLiteral("Inch");
        else if (*unit == u'0')
            value->Units.clear();
    }
    return MakeReading(value, kFrameUsable);
}

TParseResult ParseWirelessLibraryFrame(const QString &frame, const TFrameContext &)
{
    // There is no cut at a space here, unlike in ParseGenericFrame: the whole line up to the
    // carriage return is checked and read.
    return readingOrErrorCode(StripPlus(CutAtCR(frame)));
}

TParseResult ParseBevelAngleFrame(const QString &frame, const TFrameContext &)
{
    if (!frame.endsWith(u'\r'))
        return {};

    const QStringList fields = SplitDelimitedFields(frame, u';');
    // value() of a Qt list returns an empty text for a missing field, so a frame with too few
    // fields does not read past the end of the list.
    const QString flags = fields.value(1);
    const bool absolute = CharIs(flags, 1, u'1');
    const int judgement = judgementOfFlag(CharAt(flags, 5));

    // The reference flag selects the field that is read: index 2 when absolute, else index 3. The
    // judgement and reference reports are added even when that field holds an error code.
    TParseResult result = readingOrErrorCode(CutBeforeSpace(fields.value(absolute ? 2 : 3)));
    result.Reports.push_back(TFrameReport::OfCode(TFrameReportKind::Cha, judgement));
    result.Reports.push_back(
        TFrameReport::OfCode(TFrameReportKind::Reference, absolute ? RefAbs : RefRel));
    return result;
}

TParseResult ParseByteFrame(const QString &frame, const TFrameContext &)
{
    auto value = newValue();
    value->Units = QStringLiteral("DEG");
    // Bytes 6 and 7 hold the digits; a byte that is not two decimal digits
    // makes the frame unreadable.
    const QString digits = CopyAt(frame, 11, 4);
    // Each byte takes two characters, so byte n starts at position 2n - 1: byte 5 at 9 and byte 6
    // at 11. A hexadecimal letter among the digits leaves the value at "----".
    if (digits.size() == 4 && IsAsciiDigits(digits))
        value->Value = byteFrameSign(CopyAt(frame, 9, 2)) + digits.left(2) + u'.' + digits.mid(2);
    return MakeReading(value, kFrameUsable);
}

TParseResult ParseDisplayUnitFrame(const QString &frame, const TFrameContext &)
{
    auto value = newValue();
    value->Units = QStringLiteral("DEG");
    value->Value = numberOrNoValue(CopyAt(frame, 2, 7));
    return MakeReading(value, kFrameUsable);
}

} // namespace davro
