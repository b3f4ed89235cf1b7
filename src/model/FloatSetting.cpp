/*
 * Converts between decimal texts and doubles, with the decimal separator passed in as a
 * TNumberFormat. Reading checks the text character by character while building a plain spelling,
 * which std::from_chars must then consume completely. Writing lets std::to_chars do the rounding
 * and then lays out the digits by hand. The format comes from a QLocale, from the system locale
 * when none is given, or is the default one with "."; neither conversion uses ThousandSeparator.
 */
#include "model/FloatSetting.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace davro {

namespace {

// QLocale gives its separators as texts, while TNumberFormat holds one QChar each, so only the
// first UTF-16 unit is kept. The fallback covers an empty text, on which front() must not be
// called.
QChar firstCharOf(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

bool isAsciiDigit(QChar c)
{
    // Compares with ASCII only, since StrToFloat narrows accepted characters to char;
    // QChar::isDigit would also let through digits of other scripts, which that cast would garble.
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
    // Counts the digits on both sides of the separator, so ".5" and "5." pass, while "", "-" and
    // "." have none and are refused.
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
    // The scan of "1.2.3" stops at the second point and that of "1 2" at the blank; left-over
    // characters refuse the whole text instead of giving the value of its first part.
    if (i != n)
        return std::nullopt;

    double value = 0;
    const char *const begin = ascii.data();
    const char *const end = begin + ascii.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // "1e999" has a valid shape but exceeds the range of double, which from_chars reports through
    // ec.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> TFloatSetting::StrToFloat(QStringView text)
{
    return StrToFloat(text, TNumberFormat{});
}

QString TFloatSetting::FloatToStr(double value, const TNumberFormat &format)
{
    constexpr int significantDigits = 15;
    if (!std::isfinite(value))
        return QString();
    if (value == 0.0)
        return QStringLiteral("0");

    // Round once to 15 significant digits: "-d.ddddddddddddde-XXX".
    std::array<char, 32> buffer{};
    // One digit before the point and 14 after it make the 15. The longest text, with a sign and a
    // three-digit exponent, has 22 characters and fits the buffer.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::scientific, significantDigits - 1);
    if (ec != std::errc())
        return QString();
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = scientific.find('e');
    if (e == std::string_view::npos)
        return QString();
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string_view exponentText = scientific.substr(e + 1);
    // to_chars writes "e+03", but from_chars accepts no leading '+'; a '-' is read as part of the
    // number.
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    const auto parsed = std::from_chars(exponentText.data(),
                                        exponentText.data() + exponentText.size(), exponent);
    if (digits.empty() || parsed.ec != std::errc())
        return QString();

    // Fixed notation: the digits with the separator after exponent + 1 of
    // them, padded with zeros on the side the point lies beyond.
    std::string integerPart;
    std::string fraction;
    if (exponent >= 0) {
        // 1234.5 has the digits "12345" and exponent 3, so four go before the separator and "5"
        // after it. For 1500 the digits are "15", which resize pads to "1500" with no fraction.
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        integerPart = digits.substr(0, integerDigits);
        integerPart.resize(integerDigits, '0');
        fraction = digits.size() > integerDigits ? digits.substr(integerDigits) : std::string();
    } else {
        integerPart = "0";
        // 0.00005 has the digits "5" and exponent -5, so four zeros precede the digit.
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    QString result = QString::fromLatin1(integerPart.data(), static_cast<qsizetype>(integerPart.size()));
    if (!fraction.empty())
        result += format.DecimalSeparator
                  + QString::fromLatin1(fraction.data(), static_cast<qsizetype>(fraction.size()));
    return value < 0 ? u'-' + result : result;
}

QString TFloatSetting::FloatToStr(double value)
{
    return FloatToStr(value, TNumberFormat{});
}

} // namespace davro
