#pragma once

// Case texts in a number format: "." is written as the format's decimal
// separator and "#" as the other one of "." and ",", which it does not use.

#include "model/FloatSetting.h"

#include <QLocale>
#include <QString>

namespace davro::test {

inline QString WithDecimalSeparator(const char *text, QChar separator)
{
    const QChar other = separator == u'.' ? QChar(u',') : QChar(u'.');
    QString result = QString::fromUtf8(text);
    result.replace(u'.', separator);
    result.replace(u'#', other);
    return result;
}

// In the user's number format.
inline QString Localised(const char *text)
{
    return WithDecimalSeparator(text, TFloatSetting::GetDecJudge());
}

// In the number format of locale.
inline QString Localised(const char *text, const QLocale &locale)
{
    return WithDecimalSeparator(text, TFloatSetting::GetDecJudge(locale));
}

} // namespace davro::test
