#include "ValueParsers.h"

#include "OneAxisParsers.h"
#include "TwoAxisParsers.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace davro {

namespace {

// Product types 0..38 have an entry; every other type reads as generic.
constexpr int kProductTypeCount = 39;

using ParserTable = std::array<TValueParser, kProductTypeCount>;

constexpr ParserTable makeParserTable()
{
    ParserTable table{};
    table.fill(&ParseGenericFrame);
    const auto set = [&table](std::initializer_list<int> types, TValueParser parser) {
        for (const int type : types)
            table[static_cast<std::size_t>(type)] = parser;
    };
    set({8, 28}, &ParseNumberAndUnitFrame);
    set({9, 14}, &ParseLevelTextWithUnitFrame);
    set({10}, &ParsePairFrame);
    set({11}, &ParseSignDelimitedFrame);
    set({12}, &ParseWirelessReceiverFrame);
    set({13}, &ParseFixedDigitsFrame);
    set({15, 36}, &ParseLevelTextFrame);
    set({16, 17, 18, 19, 20}, &ParseWirelessLibraryFrame);
    set({21}, &ParseAngleAxisLineFrame);
    set({22}, &ParseBevelAngleFrame);
    set({23}, &ParseLevelAxisLineFrame);
    set({24}, &ParseTwoChannelFrame);
    set({27, 32}, &ParseByteFrame);
    set({35}, &ParseDisplayUnitFrame);
    set({37, 38}, &ParseLabelledPairFrame);
    return table;
}

constexpr ParserTable kParserTable = makeParserTable();

} // namespace

TFrameReport TFrameReport::OfCode(TFrameReportKind kind, int code)
{
    TFrameReport report;
    report.Kind = kind;
    report.Code = code;
    return report;
}

TFrameReport TFrameReport::OfText(TFrameReportKind kind, QString text, QString text2)
{
    TFrameReport report;
    report.Kind = kind;
    report.Text = std::move(text);
    report.Text2 = std::move(text2);
    return report;
}

TValueParser ValueParserFor(int productType)
{
    if (productType < 0 || productType >= kProductTypeCount)
        return &ParseGenericFrame;
    return kParserTable[static_cast<std::size_t>(productType)];
}

TParseResult ParseFrame(const QString &frame, const TFrameContext &context)
{
    return ValueParserFor(context.ProductType)(frame, context);
}

TParseResult MakeReading(MeasuredValuePtr value, int errorType, TFrameReports reports)
{
    TParseResult result;
    result.Reading = TCmdMeasurementInfo{std::move(value), errorType};
    result.Reports = std::move(reports);
    return result;
}

} // namespace davro
