#pragma once

#include "model/FloatSetting.h"

#include <QString>

#include <optional>

namespace davro {

// Rounds half away from zero at 10^ADigit (ADigit -4 to -1) on scaled 64-bit
// integers with four guard digits: 1.23455 at -4 gives 1.2346, -0.00005
// gives -0.0001. Another digit, a value that is not finite or one too large
// for the scaled integer comes back unchanged.
double Round3(double AValue, int ADigit);

// The typeface a value text is drawn in: the seven-segment face for
// numbers, the fallback face for error texts and other non-numbers.
enum class TValueFace { Segment, Fallback };

struct TValueText {
    QString Text;
    TValueFace Face = TValueFace::Segment;
};

// The main window's value formatting: resolution codes 0, 1 and 2 round to
// 4, 3 and 2 decimals, every other code to 1 decimal, written "0.0000",
// "0.000", "0.00" or "0.0" with the format's decimal separator.
class TMainValueFormat {
public:
    static QString ResolutionChange(double fValue, int resoType, const TNumberFormat &format);
    // The same in the user's number format.
    static QString ResolutionChange(double fValue, int resoType);
};

// The one-axis display's value formatting.
class TOneAxisValueFormat {
public:
    // sValue read with "." as separator; codes 0 to 3 round to 4 to 1
    // decimals ("0.0000" ... "0.0", the format's decimal separator), any
    // other code gives sValue unchanged. Nothing when sValue is no number.
    static std::optional<QString> ResolutionChange(const QString &sValue, int resoType,
                                                   const TNumberFormat &format);
    static std::optional<QString> ResolutionChange(const QString &sValue, int resoType);

    // The text drawn for a received value and its face. A usable value is
    // formatted by resolution with the leading zeros of its integer part
    // dropped and its sign kept (-0.5 stays -0.5); an error text is drawn as
    // received; "----" is drawn as "------". A usable-looking text that is
    // no number ("1.2.3", ".") is drawn as received in the fallback face.
    static TValueText DisplayText(const QString &svalue, int resoType, const TNumberFormat &format);
    static TValueText DisplayText(const QString &svalue, int resoType);
};

// One axis of a two-axis reading split into its sign and its digits.
struct TSignedDigits {
    QString Digits;
    QString Sign; // "+", "-" or empty
};

// The two-axis display's value formatting.
class TTwoAxisValueFormat {
public:
    // "RangeOver" and error texts have no sign; a usable value loses a
    // leading "-" into the sign, any other gets "+".
    static TSignedDigits SplitSign(const QString &svalue);

    // Codes 0, 1 and 2 round to 4, 3 and 2 decimals, every other code to 1;
    // written with two integer digits for "DEG" ("00.000") and three
    // otherwise ("000.000"), with the format's decimal separator.
    static QString ResolutionChange(double fValue, int resoType, const QString &unitsType,
                                    const TNumberFormat &format);
    static QString ResolutionChange(double fValue, int resoType, const QString &unitsType);

    // The text drawn for the digits of one axis and its face: "RangeOver"
    // and error texts as received, a usable value formatted by resolution
    // with the leading zeros dropped, "----" as " -----". A usable-looking
    // text that is no number is drawn as received in the fallback face.
    static TValueText DisplayText(const QString &digits, int resoType, const QString &unitsType,
                                  const TNumberFormat &format);
    static TValueText DisplayText(const QString &digits, int resoType, const QString &unitsType);
};

} // namespace davro
