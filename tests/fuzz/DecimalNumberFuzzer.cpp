// Any text from an instrument must be judged without a crash, and a number
// that parses must be finite.
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto value = davro::TFloatSetting::StrToFloat(text);
    if (value && !std::isfinite(*value))
        std::abort();
    davro::TMeasuredValue::ErrorCheckMeasValue(text);
    davro::TMeasuredValueXY::JudgeRangeOver(text, text, QStringLiteral("DEG"));
    return 0;
}
