// Costs on the path of every reading (the value gate and number parsing) and
// of building the catalogue, which happens again on every language switch.
#include "model/FloatSetting.h"
#include "model/MeasuredValue.h"
#include "model/ProductInfo.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace davro;

static void BM_ErrorCheckMeasValue(benchmark::State &state)
{
    // The text is made once before the timed loop, so only the check itself is measured.
    const QString text = QStringLiteral("-0012.345");
    for (auto _ : state)
        benchmark::DoNotOptimize(TMeasuredValue::ErrorCheckMeasValue(text));
}
BENCHMARK(BM_ErrorCheckMeasValue);

static void BM_StrToFloat(benchmark::State &state)
{
    const QString text = QStringLiteral("-0012.345");
    // The number format is fetched once too, so its cost stays out of the figure; the loop
    // measures the conversion alone.
    const TNumberFormat format = TFloatSetting::GetDecState();
    for (auto _ : state)
        benchmark::DoNotOptimize(TFloatSetting::StrToFloat(text, format));
}
BENCHMARK(BM_StrToFloat);

static void BM_JudgeRangeOver(benchmark::State &state)
{
    const QString value = QStringLiteral("45.123");
    const QString offset = QStringLiteral("-1.5");
    const QString units = QStringLiteral("DEG");
    for (auto _ : state)
        benchmark::DoNotOptimize(TMeasuredValueXY::JudgeRangeOver(value, offset, units));
}
BENCHMARK(BM_JudgeRangeOver);

static void BM_BuildCatalogue(benchmark::State &state)
{
    for (auto _ : state) {
        // A new list is built in each pass and destroyed at the end of it, so the figure covers
        // both. Handing the data pointer to DoNotOptimize keeps the compiler from dropping the
        // list as unused.
        const TProductInfoList catalogue;
        benchmark::DoNotOptimize(catalogue.ComList.data());
    }
}
BENCHMARK(BM_BuildCatalogue);

BENCHMARK_MAIN();
