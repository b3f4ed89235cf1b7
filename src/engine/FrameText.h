#pragma once

// Text helpers shared by the value parsers and the answer handlers. Every
// helper accepts any text: positions past the end read as absent, reversed
// ranges give an empty text, and nothing throws or asserts.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace davro {

// --- Cutting and stripping ---------------------------------------------------

// The text before the first carriage return; the whole text when it has none.
QString CutAtCR(const QString &text);

// The text before the first NUL character; the whole text when it has none.
QString CutAtNUL(const QString &text);

// The text without one leading "+".
QString StripPlus(const QString &text);

// The text without a leading prefix; unchanged when it does not start with it.
QString RemovePrefix(const QString &text, QStringView prefix);

// The text before its first space; the whole text when it has none.
QString CutBeforeSpace(const QString &text);

// The text with every space (U+0020) removed.
QString RemoveSpaces(const QString &text);

// The text without leading and trailing blanks and control characters
// (every character up to U+0020).
QString TrimBlanks(const QString &text);

// Full-width forms U+FF01..U+FF5E become their ASCII characters, the
// ideographic space U+3000 becomes a space; every other character is kept.
QString FullWidthToAscii(const QString &text);

// --- Positions from 1 ----------------------------------------------------------

// The character at a position counted from 1; nothing when the position lies
// outside the text.
std::optional<QChar> CharAt(QStringView text, qsizetype position);

// True when the character at a position counted from 1 exists and equals c.
bool CharIs(QStringView text, qsizetype position, QChar c);

// Up to count characters from a position counted from 1. A position before
// the text, a count of zero or less, or a position past the end give an empty
// text; a count reaching past the end gives the rest of the text.
QString CopyAt(const QString &text, qsizetype position, qsizetype count);

// The characters from position first to position last (both counted from 1,
// both included); empty when last lies before first.
QString CopyRange(const QString &text, qsizetype first, qsizetype last);

// The position (from 1) of the first occurrence of needle; 0 when absent.
qsizetype PositionOf(const QString &text, QStringView needle);

// --- Numbers ------------------------------------------------------------------

// The longest text the number test accepts, sign excluded.
inline constexpr qsizetype kMaxNumberTextLength = 20;

// The number test: after dropping one leading "+" or "-" and cutting at the
// first carriage return, the text holds at least one digit 0-9, otherwise only
// digits and at most one ".", and at most kMaxNumberTextLength characters.
bool IsNumberText(QStringView text);

// The same test without the sign: the text holds no sign of its own.
bool IsUnsignedNumberText(QStringView text);

// True for a non-empty text of the digits 0-9 only.
bool IsAsciiDigits(QStringView text);

// The text cut at its carriage return when it passes the number test, so
// that nothing after the carriage return becomes part of a reading.
std::optional<QString> NumberText(const QString &text);

// The reading of a frame whose sign stands in a field of its own: the digits
// cut at their carriage return when they pass the number test, with "-" put in
// front when the sign field is "-". Nothing when the digits fail the test, or
// when a "-" sign field stands before digits that carry their own sign, which
// would make "--1.5" or "-+1.5".
std::optional<QString> SignFieldNumber(const std::optional<QChar> &sign, const QString &digits);

// A decimal integer: optional leading spaces, an optional sign, one to nine
// digits and nothing else. Anything else gives nothing.
std::optional<int> DecimalInteger(QStringView text);

// DecimalInteger, or 0 when the text is not one.
int DecimalOrZero(QStringView text);

// --- Error texts ----------------------------------------------------------------

// True when the text holds one of the instrument error codes "ERR0", "ERR1",
// "ERR2", "ERR3", "ERR8" or "ERR9" anywhere.
bool ContainsErrorCode(QStringView text);

// The error text of the two-axis family: "-Error" when the whole frame holds
// a "-", otherwise "+Error".
QString TwoAxisErrorSign(QStringView frame);

// --- Fields -------------------------------------------------------------------

// Splits a text into fields at the delimiter by the non-strict delimited-text
// rule: fields also end at spaces and control characters, blanks around a
// field are skipped, a field may be enclosed in double quotes (inside which
// the delimiter and blanks are kept and "" stands for one quote), and a
// delimiter at the very end adds an empty last field.
QStringList SplitDelimitedFields(const QString &text, QChar delimiter);

} // namespace davro
