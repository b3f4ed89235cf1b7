/*
 * Converts between cell positions counted from 1 and their A1 names. Column letters form a base-26
 * number whose digits run from 1 to 26, with no zero. The area parser builds on the cell parser
 * and the list parser on the area parser, so the worksheet limits checked for one cell hold for
 * every parsed corner.
 */
#include "platform/XlsxCellAddress.h"

#include <QList>

#include <algorithm>

namespace davro {

namespace {

constexpr int kAlphabetSize = 26;
constexpr int kMaxColumnLetters = 3;

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString XlsxColumnName(int column)
{
    if (column < 1 || column > kXlsxMaxColumn)
        return {};
    QString letters;
    while (column > 0) {
        // The 1 is taken off first because there is no zero digit: 28 leaves rest 1, "B", then 27
        // / 26 = 1 gives "A" in front, so "AB"; 26 leaves rest 25, "Z", and ends.
        const int rest = (column - 1) % kAlphabetSize;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / kAlphabetSize;
    }
    return letters;
}

QString XlsxCellName(int row, int column)
{
    if (!IsValidXlsxCell(row, column))
        return {};
    return XlsxColumnName(column) + QString::number(row);
}

std::optional<TXlsxCell> ParseXlsxCell(QStringView text)
{
    qsizetype i = 0;
    int column = 0;
    for (; i < text.size() && isAsciiLetter(text[i]); ++i) {
        // Stopping at a fourth letter keeps column at 18278 (ZZZ) or less; the check after the
        // loop then rejects what lies beyond XFD.
        if (i == kMaxColumnLetters)
            return std::nullopt;
        column = column * kAlphabetSize + (text[i].toUpper().unicode() - u'A' + 1);
    }
    if (i == 0 || i == text.size() || column > kXlsxMaxColumn)
        return std::nullopt;

    int row = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
        row = row * 10 + (text[i].unicode() - u'0');
        // Checked after each digit, so that a long run of digits cannot overflow row.
        if (row > kXlsxMaxRow)
            return std::nullopt;
    }
    if (row < 1)
        return std::nullopt;
    return TXlsxCell{row, column};
}

std::optional<TXlsxArea> ParseXlsxArea(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        const auto cell = ParseXlsxCell(text);
        if (!cell)
            return std::nullopt;
        return TXlsxArea{*cell, *cell};
    }
    const auto first = ParseXlsxCell(text.left(colon));
    const auto last = ParseXlsxCell(text.mid(colon + 1));
    if (!first || !last)
        return std::nullopt;
    // Rows and columns are ordered separately, so "B7:D3" also becomes B3:D7.
    return TXlsxArea{{std::min(first->Row, last->Row), std::min(first->Column, last->Column)},
                    {std::max(first->Row, last->Row), std::max(first->Column, last->Column)}};
}

std::vector<TXlsxArea> ParseXlsxAreaList(QStringView text)
{
    std::vector<TXlsxArea> areas;
    for (const QStringView part : text.split(u' ', Qt::SkipEmptyParts)) {
        if (const auto area = ParseXlsxArea(part))
            areas.push_back(*area);
    }
    return areas;
}

} // namespace davro
