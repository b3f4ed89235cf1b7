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

// The same test without the sign: for digits that take their sign from a
// separate sign field of the frame, so that "--1.5" cannot arise.
bool IsUnsignedNumberText(QStringView text);

// True for a non-empty text of the digits 0-9 only.
bool IsAsciiDigits(QStringView text);

// The text cut at its carriage return when it passes the number test, so
// that nothing after the carriage return becomes part of a reading.
std::optional<QString> NumberText(const QString &text);

// The same for the unsigned test.
std::optional<QString> UnsignedNumberText(const QString &text);

// A decimal integer: optional leading spaces, an optional sign, one to nine
// digits and nothing else. Anything else gives nothing.
std::optional<int> DecimalInteger(QStringView text);

// DecimalInteger, or 0 when the text is not one.
int DecimalOrZero(QStringView text);

// The number in the general format of the given decimal separator: at most
// 15 significant digits, trailing zeros dropped, no group separators. Fixed
// notation while the value has at most 15 integer digits and is at least
// 0.00001 in magnitude; otherwise d.dddE-n notation (for example 1E-6 or
// 1,5E20), the exponent without "+" and without leading zeros. Zero is "0".
QString FormatGeneralNumber(double value, QChar decimalSeparator);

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
