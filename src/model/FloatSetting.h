#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace davro {

// The parts of a locale's number format that reading and writing numbers use.
struct TNumberFormat {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
};

// Locale helpers for decimal numbers. Numbers from instruments and settings
// texts are always read with "." as decimal separator; the locale's own
// separator is used only for what the user types, sees or gets in a file.
class TFloatSetting {
public:
    // The user's number format with the decimal separator replaced by ".".
    static TNumberFormat GetDecState();
    static TNumberFormat GetDecState(const QLocale &locale);

    // The user's number format, unchanged.
    static TNumberFormat GetUserFormat();
    static TNumberFormat GetUserFormat(const QLocale &locale);

    // The decimal separator of the user's locale.
    static QChar GetDecJudge();
    static QChar GetDecJudge(const QLocale &locale);

    // Reads a decimal number written with the format's decimal separator:
    // optional blanks, an optional sign, digits with at most one separator,
    // an optional exponent, optional blanks. Thousands separators are not
    // accepted. Anything else, and a result that is not finite, gives nothing.
    static std::optional<double> StrToFloat(QStringView text, const TNumberFormat &format);

    // The same with "." as separator: the form every instrument number has.
    static std::optional<double> StrToFloat(QStringView text);

    // The general number format: the number rounded once to 15 significant
    // digits and written in fixed notation, trailing zeros dropped, with the
    // format's decimal separator and no thousands separators ("0.00005", never
    // "5e-05"). Zero, also a negative one, is "0"; a value that is not finite
    // gives an empty text.
    static QString FloatToStr(double value, const TNumberFormat &format);

    // The same with "." as separator: the form of every calculated value text.
    static QString FloatToStr(double value);
};

} // namespace davro
