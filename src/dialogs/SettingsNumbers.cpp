/*
 * Turns numbers into grid text and back, and checks typed numbers against their limits. Decimals
 * are parsed and formatted by TFloatSetting, apart from the form with fixed decimals, which is
 * built here; integers are parsed here and take no format. A text that cannot be parsed gives an
 * empty optional, while a failed range check returns false and leaves a trace line.
 */
#include "dialogs/SettingsNumbers.h"

#include "platform/DebugOutput.h"

#include <charconv>
#include <cmath>
#include <string>

namespace davro {

namespace {

void TraceOverMax(const QString &high, const QString &value)
{
    DebugOutput(QStringLiteral("[DBG] IsCheackValue : over max value. max: %1 val:%2").arg(high, value));
}

void TraceUnderMin(const QString &low, const QString &value)
{
    DebugOutput(QStringLiteral("[DBG] IsCheackValue : lower min value. : %1 val:%2").arg(low, value));
}

} // namespace

bool IsCheackValue(int Value, int HighLimit, int LowLimit)
{
    if (Value > HighLimit) {
        TraceOverMax(QString::number(HighLimit), QString::number(Value));
        return false;
    }
    if (Value < LowLimit) {
        TraceUnderMin(QString::number(LowLimit), QString::number(Value));
        return false;
    }
    return true;
}

bool IsCheackValue(double Value, double HighLimit, double LowLimit, const TNumberFormat &format)
{
    const auto text = [&format](double number) { return TFloatSetting::FloatToStr(number, format); };
    // NaN compares false with both limits, so without this test it would pass as in range.
    if (std::isnan(Value)) {
        DebugOutput(QStringLiteral("[DBG] IsCheackValue : not a number."));
        return false;
    }
    if (Value > HighLimit) {
        TraceOverMax(text(HighLimit), text(Value));
        return false;
    }
    if (Value < LowLimit) {
        TraceUnderMin(text(LowLimit), text(Value));
        return false;
    }
    return true;
}

std::optional<double> ParseGridDecimal(QStringView text, const TNumberFormat &format)
{
    return TFloatSetting::StrToFloat(text, format);
}

std::optional<int> ParseGridInteger(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(trimmed.size()));
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        // A sign counts only in first place, so "+-5" and "5-" are refused. Only the digits 0 to 9
        // pass, so the cast to char below loses nothing.
        const bool sign = i == 0 && (c == u'-' || c == u'+');
        if (!sign && !(c >= u'0' && c <= u'9'))
            return std::nullopt;
        // std::from_chars takes a minus but no plus, so the plus is dropped: "+12" is parsed as
        // "12".
        if (c != u'+')
            ascii.push_back(static_cast<char>(c.unicode()));
    }
    int value = 0;
    const char *const end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
    // A lone "+" leaves ascii empty, a lone "-" gives an error, and so does 2147483648, one more
    // than a 32-bit int holds.
    if (ascii.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

QString FixedGridText(double value, int decimals, const TNumberFormat &format)
{
    if (!std::isfinite(value))
        return QString();
    QString text = QString::number(value, 'f', decimals);
    // -0.0004 with 3 decimals gives "-0.000": 6 characters with 4 zeros, and 6 - 2 (minus and
    // point) is 4, so the minus goes. Without decimals there is no point, so "-0" is tested
    // against 2 - 1.
    if (text.startsWith(u'-') && text.count(u'0') == text.size() - (decimals > 0 ? 2 : 1))
        text.remove(0, 1);
    text.replace(u'.', format.DecimalSeparator);
    return text;
}

QString GeneralGridText(double value, const TNumberFormat &format)
{
    return TFloatSetting::FloatToStr(value, format);
}

} // namespace davro
