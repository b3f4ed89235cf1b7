/*
 * Maps status codes and received texts to the captions and picture names of the indicators. The
 * code-driven methods look up constant tables through Entry, which separates an unknown code (no
 * value) from a known code with an empty text. The text-driven ones compare or search
 * case-sensitively. No state is kept between calls.
 */
#include "window/ValueIndicatorTexts.h"

#include <QStringView>

#include <array>
#include <initializer_list>

namespace davro {

namespace {

bool ContainsAny(const QString &text, std::initializer_list<QStringView> parts)
{
    for (const QStringView part : parts) {
        if (text.contains(part))
            return true;
    }
    return false;
}

// Size comes from the table, so adding an entry widens the accepted range by itself. An empty
// entry still returns a value, an empty string that clears the indicator, while nullopt leaves it
// as it is.
template <std::size_t Size>
std::optional<QString> Entry(const std::array<const char16_t *, Size> &table, int code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= Size)
        return std::nullopt;
    return QString::fromUtf16(table[static_cast<std::size_t>(code)]);
}

} // namespace

std::optional<QString> TValueIndicatorTexts::ModeText(int mode)
{
    static constexpr std::array<const char16_t *, 6> modes = {u"MIN", u"MAX", u"DEL", u"NOR", u"BTN", u""};
    return Entry(modes, mode);
}

std::optional<QString> TValueIndicatorTexts::DirectionText(int direct)
{
    static constexpr std::array<const char16_t *, 3> directions = {u"Inc+", u"Dec-", u""};
    static constexpr std::array<const char16_t *, 4> tilts = {u"▲", u"▼", u"▲TiltErr", u"▼TiltErr"};
    // Must come before the next test: 7 - 3 = 4 lies past the end of the tilt table and would give
    // nothing instead of the empty text.
    if (direct == 7)
        return Entry(directions, 2);
    // Code 6 reads tilt entry 3; codes from 8 up, and negative ones through the last line, fail
    // the range check in Entry.
    if (direct >= 3)
        return Entry(tilts, direct - 3);
    return Entry(directions, direct);
}

QString TValueIndicatorTexts::UnitText(const QString &unitType)
{
    if (unitType == QStringLiteral("mm/M"))
        return QStringLiteral("mm/M");
    if (unitType == QStringLiteral("DEG"))
        return QStringLiteral("°   ");
    if (unitType == QStringLiteral("mm"))
        return QStringLiteral("mm  ");
    if (unitType == QStringLiteral("Inch"))
        return QStringLiteral("INCH");
    return QStringLiteral("    ");
}

bool TValueIndicatorTexts::BlanksUnit(const QString &value)
{
    return ContainsAny(value, {u"ERR", u"Error", u"OVER"});
}

QString TValueIndicatorTexts::HoldText(bool onoff)
{
    return onoff ? QStringLiteral("HOLD") : QString();
}

QString TValueIndicatorTexts::BatteryText(const QString &prefix, const QString &batval)
{
    // Without this test an empty reading would show as the bare prefix followed by "V".
    if (batval.isEmpty())
        return {};
    if (batval == QStringLiteral("CHK") || batval == QStringLiteral("NG"))
        return prefix + batval;
    return prefix + batval + u'V';
}

QString TValueIndicatorTexts::CountText(int count)
{
    return count == 0 ? QString() : QString::number(count);
}

std::optional<QString> TValueIndicatorTexts::RecordPicture(int status)
{
    static constexpr std::array<const char16_t *, 3> pictures = {u"", u"PngImage_34_rec", u"PngImage_60"};
    return Entry(pictures, status);
}

std::optional<QString> TValueIndicatorTexts::ReceivePicture(int rcvIcon)
{
    static constexpr std::array<const char16_t *, 3> pictures = {u"", u"PngImage_32_download", u"PngImage_5"};
    return Entry(pictures, rcvIcon);
}

QString TValueIndicatorTexts::AxisFitText(const QString &digits)
{
    if (ContainsAny(digits, {u"ERR", u"Error", u"RangeOver", u"Mismatch", u"OVER"}))
        return digits;
    // The value's own length plays no part: "1.5" and "123.456" both give this text.
    return QStringLiteral("-00.000");
}

} // namespace davro
