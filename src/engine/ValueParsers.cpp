/*
 * Picks the parser for a received frame and builds the objects in which parsers return their
 * outcome. The product type in the context selects a row of the product table, the row's parser
 * kind becomes a function pointer, and that function gets the frame with the same context. Nothing
 * is kept here between calls.
 */
#include "engine/ValueParsers.h"

#include "engine/OneAxisParsers.h"
#include "engine/TwoAxisParsers.h"
#include "model/ProductTypes.h"

#include <utility>

namespace davro {

namespace {

// The function of each parser that a product type's row can name.
TValueParser parserOf(TValueParserKind kind)
{
    switch (kind) {
    case TValueParserKind::Generic: return &ParseGenericFrame;
    case TValueParserKind::NumberAndUnit: return &ParseNumberAndUnitFrame;
    case TValueParserKind::LevelTextWithUnit: return &ParseLevelTextWithUnitFrame;
    case TValueParserKind::LevelText: return &ParseLevelTextFrame;
    case TValueParserKind::FixedDigits: return &ParseFixedDigitsFrame;
    case TValueParserKind::SignDelimited: return &ParseSignDelimitedFrame;
    case TValueParserKind::WirelessReceiver: return &ParseWirelessReceiverFrame;
    case TValueParserKind::WirelessLibrary: return &ParseWirelessLibraryFrame;
    case TValueParserKind::BevelAngle: return &ParseBevelAngleFrame;
    case TValueParserKind::Byte: return &ParseByteFrame;
    case TValueParserKind::DisplayUnit: return &ParseDisplayUnitFrame;
    case TValueParserKind::Pair: return &ParsePairFrame;
    case TValueParserKind::AngleAxisLine: return &ParseAngleAxisLineFrame;
    case TValueParserKind::LevelAxisLine: return &ParseLevelAxisLineFrame;
    case TValueParserKind::TwoChannel: return &ParseTwoChannelFrame;
    case TValueParserKind::LabelledPair: return &ParseLabelledPairFrame;
    }
    // Reached only when kind matches no case above. The switch has no default, so a compiler that
    // checks enum switches can warn about a kind added without a case; until it gets one, its
    // frames go to the generic parser.
    return &ParseGenericFrame;
}

} // namespace

TFrameReport TFrameReport::OfCode(TFrameReportKind kind, int code)
{
    TFrameReport report;
    report.Kind = kind;
    report.Code = code;
    return report;
}

// Code stays 0. Reports compare equal by all four fields, so a kind with one text must leave text2
// empty to match its like.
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
    return parserOf(GetProductTypeInfo(productType).Parser);
}

TParseResult ParseFrame(const QString &frame, const TFrameContext &context)
{
    return ValueParserFor(context.ProductType)(frame, context);
}

// Reading is filled for error frames too: a pair frame without a comma arrives here with both
// values "----" and errorType 1. Callers therefore have to test ErrorType, not just whether a
// reading exists.
TParseResult MakeReading(MeasuredValuePtr value, int errorType, TFrameReports reports)
{
    TParseResult result;
    result.Reading = TCmdMeasurementInfo{std::move(value), errorType};
    result.Reports = std::move(reports);
    return result;
}

} // namespace davro
