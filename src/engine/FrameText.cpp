/*
 * Stateless helpers that cut, check and convert short pieces of text. Positions passed in or
 * returned count from 1, and 0 stands for "not found", so a failed search can be passed on and
 * yields an empty result. The number checks share one digit rule and look only at the text before
 * the first carriage return. A bad number comes back as an empty optional, while the cutting
 * helpers return their input unchanged when there is nothing to cut.
 */
#include "engine/FrameText.h"

#include <array>

namespace davro {

namespace {

constexpr char16_t kCR = u'\r';

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

QStringView cutAtCR(QStringView text)
{
    const qsizetype cr = text.indexOf(kCR);
    return cr < 0 ? text : text.left(cr);
}

// Digits with at most one "." and at least one digit, within the length bound.
bool isDigitsWithOptionalPoint(QStringView text)
{
    // The length bound covers digits and point only, because the callers have already taken off a
    // sign and everything from the CR on.
    if (text.isEmpty() || text.size() > kMaxNumberTextLength)
        return false;
    int digits = 0;
    int points = 0;
    for (const QChar c : text) {
        if (isAsciiDigit(c))
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return false;
    }
    // "5." and ".5" pass; a lone "." has no digit and fails, as does "1.2.3".
    return digits > 0 && points <= 1;
}

} // namespace

QString CutAtCR(const QString &text)
{
    const qsizetype cr = text.indexOf(kCR);
    return cr < 0 ? text : text.left(cr);
}

QString CutAtNUL(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString StripPlus(const QString &text)
{
    return RemovePrefix(text, u"+");
}

QString RemovePrefix(const QString &text, QStringView prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

QString CutBeforeSpace(const QString &text)
{
    const qsizetype space = text.indexOf(u' ');
    return space < 0 ? text : text.left(space);
}

QString RemoveSpaces(const QString &text)
{
    QString result = text;
    result.remove(u' ');
    return result;
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Everything up to 0x20 goes, so CR and NUL are trimmed along with spaces, while a
    // non-breaking space (0xA0) stays.
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString FullWidthToAscii(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t code = c.unicode();
        // The full-width forms lie in ASCII order, 0xFEE0 higher: 0xFF11 becomes 0x31, the digit
        // 1. The ideographic space 0x3000 is outside that run and needs its own case.
        if (code >= 0xFF01 && code <= 0xFF5E)
            c = QChar(static_cast<char16_t>(code - 0xFEE0));
        else if (code == 0x3000)
            c = QChar(u' ');
    }
    return result;
}

std::optional<QChar> CharAt(QStringView text, qsizetype position)
{
    if (position < 1 || position > text.size())
        return std::nullopt;
    return text.at(position - 1);
}

bool CharIs(QStringView text, qsizetype position, QChar c)
{
    const std::optional<QChar> found = CharAt(text, position);
    return found && *found == c;
}

QString CopyAt(const QString &text, qsizetype position, qsizetype count)
{
    if (position < 1 || count <= 0 || position > text.size())
        return QString();
    // Clips the count to what is left: position 4, count 10 in "ABCDE" leaves 5 - 3 = 2
    // characters, "DE".
    const qsizetype available = text.size() - (position - 1);
    return text.mid(position - 1, count < available ? count : available);
}

QString CopyRange(const QString &text, qsizetype first, qsizetype last)
{
    if (last < first)
        return QString();
    // Both ends are included, so 3 to 5 copies three characters.
    return CopyAt(text, first, last - first + 1);
}

qsizetype PositionOf(const QString &text, QStringView needle)
{
    return text.indexOf(needle) + 1;
}

bool IsNumberText(QStringView text)
{
    // Only one sign is taken off; "+-5" still holds a "-" and fails the digit check.
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.mid(1);
    return isDigitsWithOptionalPoint(cutAtCR(text));
}

bool IsUnsignedNumberText(QStringView text)
{
    return isDigitsWithOptionalPoint(cutAtCR(text));
}

bool IsAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

std::optional<QString> NumberText(const QString &text)
{
    if (!IsNumberText(text))
        return std::nullopt;
    return CutAtCR(text);
}

std::optional<QString> SignFieldNumber(const std::optional<QChar> &sign, const QString &digits)
{
    const std::optional<QString> number = NumberText(digits);
    if (!number)
        return std::nullopt;
    // A missing sign, or one other than "-", leaves the number as it is, including a sign of its
    // own.
    if (sign != QChar(u'-'))
        return number;
    // With a minus from the sign field the digits must carry no sign, otherwise "-" and "-5" would
    // join to "--5". "-" and "012.5" give "-012.5", leading zeros kept.
    if (!IsUnsignedNumberText(*number))
        return std::nullopt;
    return u'-' + *number;
}

std::optional<int> DecimalInteger(QStringView text)
{
    constexpr qsizetype maxDigits = 9; // always fits an int
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    int value = 0;
    while (i < n && isAsciiDigit(text.at(i)) && i - firstDigit < maxDigits) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        ++i;
    }
    // Rejects text without digits and any leftover, such as a trailing space or a tenth digit, so
    // a long number fails instead of being cut short. " -042" gives -42.
    if (i == firstDigit || i != n)
        return std::nullopt;
    return negative ? -value : value;
}

int DecimalOrZero(QStringView text)
{
    // The caller can't tell unreadable text from a real 0 here; DecimalInteger keeps the two
    // apart.
    return DecimalInteger(text).value_or(0);
}

bool ContainsErrorCode(QStringView text)
{
    static constexpr std::array<QStringView, 6> errorCodes = {
        u"ERR0", u"ERR1", u"ERR2", u"ERR3", u"ERR8", u"ERR9",
    };
    for (const QStringView code : errorCodes) {
        if (text.contains(code))
            return true;
    }
    return false;
}

QString TwoAxisErrorSign(QStringView frame)
{
    // A minus anywhere in the frame decides the sign, not just one in front of a value.
    return frame.contains(u'-') ? QStringLiteral("-Error") : QStringLiteral("+Error");
}

// Blanks and control characters outside quotes end a field just as the delimiter does: "a b,c"
// gives three fields. Two delimiters in a row give an empty field between them, and blank text
// gives an empty list.
QStringList SplitDelimitedFields(const QString &text, QChar delimiter)
{
    constexpr QChar quote = u'"';
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlankOrControl(text.at(i)))
            ++i;
    };

    skipBlanks();
    while (i < n) {
        QString field;
        if (text.at(i) == quote) {
            // A quoted field runs to the closing quote; "" is one quote.
            ++i;
            // Blanks and delimiters inside quotes are kept as text. Without a closing quote the
            // field takes the rest of the text.
            while (i < n) {
                if (text.at(i) == quote) {
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        field.append(quote);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(text.at(i));
                ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlankOrControl(text.at(i)) && text.at(i) != delimiter)
                ++i;
            field = text.mid(start, i - start);
        }
        fields.append(field);
        skipBlanks();
        if (i < n && text.at(i) == delimiter) {
            // The loop stops at the end of the text, so the empty field after a final delimiter is
            // added here: "a," gives "a" and an empty field.
            if (i + 1 == n)
                fields.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return fields;
}

} // namespace davro
