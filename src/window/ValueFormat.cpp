/*
 * Turns measured values into the texts the displays draw. A number is rounded by Round3 and
 * written out by FormatFixed with its padding and separator. The DisplayText methods then pass it
 * through ReadBackIntegerPart, which drops the padding again, and choose the typeface last, from
 * both the received and the finished text. The two-axis path expects SplitSign to have run first,
 * because its DisplayText does not restore a lost minus. No state is kept between calls.
 */
#include "window/ValueFormat.h"

#include "model/MeasuredValue.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// value with a fixed number of decimals and at least integerDigits digits
// before the separator, no thousands separators; a value that shows as zero
// has no sign.
QString FormatFixed(double value, int decimals, int integerDigits, QChar separator)
{
    // The digits are built from the absolute value, so the padding below counts digits only: -1.5
    // with 3 decimals and 3 integer digits goes "1.500", "001.500", "-001.500".
    QString text = QString::number(std::fabs(value), 'f', decimals);
    qsizetype point = text.indexOf(u'.');
    if (point < 0)
        point = text.size();
    if (point < integerDigits) {
        text.prepend(QString(integerDigits - point, u'0'));
        point = integerDigits;
    }
    if (point < text.size())
        text[point] = separator;
    // Tested on the finished digits, not on the value, because -0.00001 at 4 decimals reads
    // "0.0000" and must not get a minus.
    const bool showsZero = std::all_of(text.cbegin(), text.cend(),
                                       [separator](QChar c) { return c == u'0' || c == separator; });
    if (value < 0 && !showsZero)
        text.prepend(u'-');
    return text;
}

// Rewrites the integer part before the first "." as a 32-bit integer (0 when
// it does not read as one), which drops its leading zeros. keepSign puts a
// lost "-" back, for values between -1 and 0.
QString ReadBackIntegerPart(const QString &formatted, bool keepSign)
{
    // Only "." is looked for, so a text written with a decimal comma passes unchanged and
    // "007,250" keeps its zeros.
    const qsizetype point = formatted.indexOf(u'.');
    if (point < 0)
        return formatted;
    bool ok = false;
    const int integer = formatted.left(point).toInt(&ok);
    QString integerText = QString::number(ok ? integer : 0);
    // The integer 0 has no sign, so "-0.500" would turn into "0.500" here; "-12.500" still has its
    // minus after the conversion and is skipped.
    if (keepSign && formatted.startsWith(u'-') && !integerText.startsWith(u'-'))
        integerText.prepend(u'-');
    return integerText + formatted.mid(point);
}

std::optional<double> ReadValue(const QString &text)
{
    return TFloatSetting::StrToFloat(text, TFloatSetting::GetDecState());
}

} // namespace

double Round3(double AValue, int ADigit)
{
    // Beyond this the scaled value no longer fits a 64-bit integer.
    constexpr double scaledLimit = 9.0e18;
    if (ADigit < -4 || ADigit > -1 || !std::isfinite(AValue))
        return AValue;
    // The factor is a whole number from 1 (digit -4) to 1000 (digit -1); nearbyint removes the
    // error pow can leave.
    const double factor = std::nearbyint(std::pow(10.0, ADigit) * 10000.0);
    // Rounding to the guard digits first absorbs binary error: 1.005 at -2 is stored slightly
    // below 1.005 but becomes exactly 1005000, then 1010000 / 10000 = 101, which gives 1.01.
    const double scaledValue = std::nearbyint(AValue / factor * 100000000.0);
    // Written as a negated "less than" so that a product that overflowed to infinity is rejected
    // too; the cast below would be undefined for it.
    if (!(std::fabs(scaledValue) < scaledLimit))
        return AValue;
    const auto scaled = static_cast<std::int64_t>(scaledValue);
    // Integer division truncates towards zero.
    const std::int64_t rounded = AValue < 0 ? (scaled - 5000) / 10000 : (scaled + 5000) / 10000;
    return static_cast<double>(rounded) * factor / 10000.0;
}

QString TMainValueFormat::ResolutionChange(double fValue, int resoType, const TNumberFormat &format)
{
    const int decimals = resoType == 0 ? 4 : resoType == 1 ? 3 : resoType == 2 ? 2 : 1;
    return FormatFixed(Round3(fValue, -decimals), decimals, 1, format.DecimalSeparator);
}

QString TMainValueFormat::ResolutionChange(double fValue, int resoType)
{
    return ResolutionChange(fValue, resoType, TFloatSetting::GetUserFormat());
}

std::optional<QString> TOneAxisValueFormat::ResolutionChange(const QString &sValue, int resoType,
                                                             const TNumberFormat &format)
{
    const std::optional<double> value = ReadValue(sValue);
    if (!value)
        return std::nullopt;
    if (resoType < 0 || resoType > 3)
        return sValue;
    // Codes 0 to 3 map to 4 to 1 decimals, and the negated count always lies in the range Round3
    // accepts.
    const int decimals = 4 - resoType;
    return FormatFixed(Round3(*value, -decimals), decimals, 1, format.DecimalSeparator);
}

std::optional<QString> TOneAxisValueFormat::ResolutionChange(const QString &sValue, int resoType)
{
    return ResolutionChange(sValue, resoType, TFloatSetting::GetUserFormat());
}

// Formats first, then lets the dash text override the result, then picks the face. With code 1 and
// a "." separator, "0012.34567" becomes "12.346". A code outside 0 to 3 leaves the decimals alone,
// but the integer part is still rewritten, so "007.5" shows as "7.5".
TValueText TOneAxisValueFormat::DisplayText(const QString &svalue, int resoType, const TNumberFormat &format)
{
    TValueText shown{svalue, TValueFace::Segment};
    bool noNumber = false;
    if (TMeasuredValue::ErrorCheckMeasValue(svalue)) {
        const std::optional<QString> formatted = ResolutionChange(svalue, resoType, format);
        if (formatted)
            shown.Text = ReadBackIntegerPart(*formatted, true);
        else
            noNumber = true;
    }
    if (svalue.contains(QStringLiteral("----")))
        shown.Text = QStringLiteral("------");
    // The error words are searched in the received text, the comma in the finished one, so a value
    // formatted with a decimal comma also takes the fallback face.
    const bool errorText = ContainsAny(svalue, {u"ERR", u"Error", u"OVER"}) || svalue.isEmpty();
    if (noNumber || errorText || shown.Text.contains(u','))
        shown.Face = TValueFace::Fallback;
    return shown;
}

TValueText TOneAxisValueFormat::DisplayText(const QString &svalue, int resoType)
{
    return DisplayText(svalue, resoType, TFloatSetting::GetUserFormat());
}

// The checks see the whole text before the sign is cut off. "-1.5" gives "1.5" and "-", and a
// plain zero gets "+".
TSignedDigits TTwoAxisValueFormat::SplitSign(const QString &svalue)
{
    if (svalue.contains(QStringLiteral("RangeOver")) || !TMeasuredValue::ErrorCheckMeasValue(svalue))
        return {svalue, QString()};
    if (svalue.startsWith(u'-'))
        return {svalue.mid(1), QStringLiteral("-")};
    return {svalue, QStringLiteral("+")};
}

QString TTwoAxisValueFormat::ResolutionChange(double fValue, int resoType, const QString &unitsType,
                                              const TNumberFormat &format)
{
    const int decimals = resoType == 0 ? 4 : resoType == 1 ? 3 : resoType == 2 ? 2 : 1;
    // The width counts integer digits without the sign: 7.25 at code 1 is "07.250" for "DEG" and
    // "007.250" otherwise.
    const int integerDigits = unitsType == QStringLiteral("DEG") ? 2 : 3;
    return FormatFixed(Round3(fValue, -decimals), decimals, integerDigits, format.DecimalSeparator);
}

QString TTwoAxisValueFormat::ResolutionChange(double fValue, int resoType, const QString &unitsType)
{
    return ResolutionChange(fValue, resoType, unitsType, TFloatSetting::GetUserFormat());
}

// Expects digits already parted from their sign by SplitSign: the integer part is read back
// without keeping the sign, so a "-0.5" passed in directly would lose its minus.
TValueText TTwoAxisValueFormat::DisplayText(const QString &digits, int resoType, const QString &unitsType,
                                            const TNumberFormat &format)
{
    TValueText shown{digits, TValueFace::Segment};
    bool noNumber = false;
    if (!digits.contains(QStringLiteral("RangeOver")) && TMeasuredValue::ErrorCheckMeasValue(digits)) {
        const std::optional<double> value = ReadValue(digits);
        if (value)
            shown.Text = ReadBackIntegerPart(ResolutionChange(*value, resoType, unitsType, format), false);
        else
            noNumber = true;
    }
    if (digits.contains(QStringLiteral("----")))
        shown.Text = QStringLiteral(" -----");
    // The search is case-sensitive, so "OVER" does not cover "RangeOver", which needs its own
    // entry.
    const bool errorText = ContainsAny(digits, {u"ERR", u"Error", u"RangeOver", u"Mismatch", u"OVER"})
        || digits.isEmpty();
    if (noNumber || errorText || shown.Text.contains(u','))
        shown.Face = TValueFace::Fallback;
    return shown;
}

TValueText TTwoAxisValueFormat::DisplayText(const QString &digits, int resoType, const QString &unitsType)
{
    return DisplayText(digits, resoType, unitsType, TFloatSetting::GetUserFormat());
}

} // namespace davro
