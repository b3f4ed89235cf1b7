#pragma once

// The parsers of the one-axis families. Each yields a new TMeasuredValueNormal
// (Units "mm", Value "----", Offset "0" until the parser sets them) and the
// error flag: 0 a usable frame, 1 an instrument error frame. Where a parser
// clears Units, the value store keeps the device's present units.

#include "engine/ValueParsers.h"

#include <QString>

namespace davro {

// Generic (0 to 7, 25, 26, 29 to 31, 33, 34 and unnamed types): the first
// word of the line, without "+"; an error code gives the text and error 1.
TParseResult ParseGenericFrame(const QString &frame, const TFrameContext &context);

// Number and unit (8, 28): the frame up to its NUL; any "ERR" gives the
// first word and error 1.
TParseResult ParseNumberAndUnitFrame(const QString &frame, const TFrameContext &context);

// Level text with unit (9, 14): full-width text, the number from the first
// digit or "-" up to the next space; "mm/M" when the line names "mm", else
// "DEG". An "Error" frame gives "+Error" or "-Error".
TParseResult ParseLevelTextWithUnitFrame(const QString &frame, const TFrameContext &context);

// Level text (15, 36): as above with Units cleared in every case.
TParseResult ParseLevelTextFrame(const QString &frame, const TFrameContext &context);

// Fixed digits, full width (13): five digits read as dd.ddd, a sign
// character and a battery status character.
TParseResult ParseFixedDigitsFrame(const QString &frame, const TFrameContext &context);

// Sign-delimited (11): the number from the first "+" (dropped) or, failing
// that, the first "-" (kept).
TParseResult ParseSignDelimitedFrame(const QString &frame, const TFrameContext &context);

// Wireless receiver (12): "DT" frames of the device's group and channel.
TParseResult ParseWirelessReceiverFrame(const QString &frame, const TFrameContext &context);

// Wireless library (16 to 20): the line without "+"; error codes give error 1.
TParseResult ParseWirelessLibraryFrame(const QString &frame, const TFrameContext &context);

// Bevel angle (22): ";"-separated fields with reference and judgement flags.
// A frame that does not end with a carriage return gives no reading at all.
TParseResult ParseBevelAngleFrame(const QString &frame, const TFrameContext &context);

// Byte frame (27, 32): the hexadecimal text of the binary frame, with the
// sign in byte 5 and the digits dd.dd in bytes 6 and 7.
TParseResult ParseByteFrame(const QString &frame, const TFrameContext &context);

// Display unit (35): characters 2 to 8 of the frame, in degrees.
TParseResult ParseDisplayUnitFrame(const QString &frame, const TFrameContext &context);

} // namespace davro
