#pragma once

// Turning one received frame into a reading: the result types shared by the
// parsers and the answer handlers, and the choice of parser by product type.

#include "model/MeasuredValue.h"

#include <QString>

#include <optional>
#include <vector>

namespace davro {

// The error flag of a reading (TCmdMeasurementInfo::ErrorType).
inline constexpr int kFrameUsable = 0; // a usable reading
inline constexpr int kFrameError = 1;  // an instrument error frame

// What a report announces; the engine maps each kind onto one callback.
enum class TFrameReportKind {
    Battery,    // Code: TBatteryStateEnum
    Mode,       // Code: TCmdModeType
    Resolution, // Code: TResolutionTypeEnum
    Hold,       // Code: TCmdHoldType
    Reference,  // Code: TCmdRefType
    Cha,        // Code: TCmdChaType (direction or judgement)
    Mul,        // Text: the coefficient
    Tolerance,  // Text: lower limit, Text2: upper limit
    Preset,     // Text: the preset value
};

// One state change that a frame reports besides its reading.
struct TFrameReport {
    TFrameReportKind Kind = TFrameReportKind::Battery;
    int Code = 0;
    QString Text;
    QString Text2;

    static TFrameReport OfCode(TFrameReportKind kind, int code);
    static TFrameReport OfText(TFrameReportKind kind, QString text, QString text2 = {});

    friend bool operator==(const TFrameReport &, const TFrameReport &) = default;
};

// The reports of one frame, in the order they are made.
using TFrameReports = std::vector<TFrameReport>;

// What a parser or handler needs to know about the device beside the frame.
struct TFrameContext {
    int ProductType = 0; // TProductTypeEnum
    int GroupId = 0;     // wireless receiver (product type 12) only
    int ChannelId = 0;   // wireless receiver (product type 12) only
};

// The outcome of parsing one frame: the reading to deliver (none only for a
// bevel-angle frame without its carriage return) and the reports the parser
// made while reading it.
struct TParseResult {
    std::optional<TCmdMeasurementInfo> Reading;
    TFrameReports Reports;
};

// A value parser: a pure function of the frame and the device context.
using TValueParser = TParseResult (*)(const QString &frame, const TFrameContext &context);

// The parser of a product type; types without a parser of their own get the
// generic one.
TValueParser ValueParserFor(int productType);

// Parses a frame with the parser of context.ProductType.
TParseResult ParseFrame(const QString &frame, const TFrameContext &context);

// Result builders shared by the parsers.
TParseResult MakeReading(MeasuredValuePtr value, int errorType, TFrameReports reports = {});

} // namespace davro
