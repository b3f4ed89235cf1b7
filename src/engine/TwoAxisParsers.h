#pragma once

// The parsers of the two-axis families. Each yields a new TMeasuredValueXY
// (Units "mm", both values "----", offsets "0", empty battery texts and axis
// labels until the parser sets them) and the error flag. An axis that the
// frame does not carry stays "----"; the value store then keeps that axis's
// stored reading, so that frames of one axis each build one pair.

#include "engine/ValueParsers.h"

#include <QString>

namespace davro {

// Pair frame (10): "X=...,Y=..." in one line; degrees or mm/M by the place of
// the decimal point. A line without "," or with an axis that is not a number
// gives error 1.
TParseResult ParsePairFrame(const QString &frame, const TFrameContext &context);

// One axis per line, angle display (21): a line with "X" or "Y". A frame
// without a carriage return gives no axis and error 1.
TParseResult ParseAngleAxisLineFrame(const QString &frame, const TFrameContext &context);

// One axis per line with battery texts, level (23). Error 1 without a
// carriage return or when the X reading is not a number.
TParseResult ParseLevelAxisLineFrame(const QString &frame, const TFrameContext &context);

// Two channels "A" and "B", level transmitter set (24); "Mismatch" and
// "Error" frames give those texts to the channel of the line.
TParseResult ParseTwoChannelFrame(const QString &frame, const TFrameContext &context);

// Labelled pair with battery (37, 38): "AX"/"AY" or "MX"/"MY" fields, each
// with a sign character, and a "BAT" field. The frame is read as received.
TParseResult ParseLabelledPairFrame(const QString &frame, const TFrameContext &context);

} // namespace davro
