#include "FloatSetting.h"

#include <charconv>
#include <cmath>
#include <string>

namespace davro {

namespace {

QChar firstCharOf(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

TNumberFormat TFloatSetting::GetUserFormat(const QLocale &locale)
{
    TNumberFormat format;
    format.DecimalSeparator = firstCharOf(locale.decimalPoint(), u'.');
    format.ThousandSeparator = firstCharOf(locale.groupSeparator(), u',');
    return format;
}

TNumberFormat TFloatSetting::GetUserFormat()
{
    return GetUserFormat(QLocale::system());
}

TNumberFormat TFloatSetting::GetDecState(const QLocale &locale)
{
    TNumberFormat format = GetUserFormat(locale);
    format.DecimalSeparator = u'.';
    return format;
}

TNumberFormat TFloatSetting::GetDecState()
{
    return GetDecState(QLocale::system());
}

QChar TFloatSetting::GetDecJudge(const QLocale &locale)
{
    return GetUserFormat(locale).DecimalSeparator;
}

QChar TFloatSetting::GetDecJudge()
{
    return GetDecJudge(QLocale::system());
}

std::optional<double> TFloatSetting::StrToFloat(QStringView text, const TNumberFormat &format)
{
    const QStringView trimmed = text.trimmed();

    // Validate the shape and build the C-locale spelling for from_chars,
    // which accepts neither a leading '+' nor another decimal separator.
    std::string ascii;
    ascii.reserve(static_cast<size_t>(trimmed.size()));
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        if (trimmed[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < n; ++i) {
        const QChar c = trimmed[i];
        if (isAsciiDigit(c)) {
            ascii.push_back(static_cast<char>(c.unicode()));
            ++mantissaDigits;
        } else if (c == format.DecimalSeparator && !seenSeparator) {
            ascii.push_back('.');
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
            ascii.push_back(static_cast<char>(trimmed[i].unicode()));
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && isAsciiDigit(trimmed[i]); ++i) {
            ascii.push_back(static_cast<char>(trimmed[i].unicode()));
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    double value = 0;
    const char *const begin = ascii.data();
    const char *const end = begin + ascii.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> TFloatSetting::StrToFloat(QStringView text)
{
    return StrToFloat(text, TNumberFormat{});
}

} // namespace davro
