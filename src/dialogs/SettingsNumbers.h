#pragma once

// Numbers as the settings grids show, read and check them: in the user's
// number format (decimal separator of the locale, no thousands
// separators), with the range check every typed number passes.

#include "model/FloatSetting.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace davro {

// True when LowLimit <= Value <= HighLimit. A value above or below writes a
// trace line naming the limit and the value.
bool IsCheackValue(int Value, int HighLimit, int LowLimit);
// The same for decimals, traced in the given format; a value that is not a
// number fails.
bool IsCheackValue(double Value, double HighLimit, double LowLimit, const TNumberFormat &format);

// A typed decimal number in the format (see TFloatSetting::StrToFloat).
std::optional<double> ParseGridDecimal(QStringView text, const TNumberFormat &format);
// A typed integer: optional blanks, an optional sign, decimal digits,
// optional blanks; nothing for anything else or a number beyond int.
std::optional<int> ParseGridInteger(QStringView text);

// The value with exactly `decimals` decimals and the format's separator
// ("%.3f"); a value that rounds to zero has no sign.
QString FixedGridText(double value, int decimals, const TNumberFormat &format);
// The general number format: shortest form, no exponent
// (TFloatSetting::FloatToStr).
QString GeneralGridText(double value, const TNumberFormat &format);

} // namespace davro
