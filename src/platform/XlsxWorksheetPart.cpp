#include "platform/XlsxWorksheetPart.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace davro::xlsx {

namespace {

std::optional<TXlsxCell> cellOf(const pugi::xml_node &cell)
{
    return ParseXlsxCell(QString::fromUtf8(Attribute(cell, "r").value()));
}

int rowNumberOf(const pugi::xml_node &row)
{
    return IntAttribute(row, "r", 0);
}

bool isTrue(const pugi::xml_attribute &attribute)
{
    const std::string_view value(attribute.value());
    return value == "1" || value == "true";
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether text[at] starts an escape of the form _xHHHH_.
bool isEscapeAt(QStringView text, qsizetype at)
{
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_')
        return false;
    return std::all_of(text.begin() + at + 2, text.begin() + at + 6, isHexDigit);
}

bool isXmlCharacter(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// Characters that XML cannot carry are written as _xHHHH_; an underscore
// that would read as the start of such an escape is escaped itself.
QString escapedCellString(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!isXmlCharacter(c) || (c == u'_' && isEscapeAt(text, i)))
            out += QStringLiteral("_x") + QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper()
                   + u'_';
        else
            out += text[i];
    }
    return out;
}

QString unescapedCellString(const QString &text)
{
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscapeAt(text, i)) {
            out += QChar(static_cast<char16_t>(QStringView(text).mid(i + 2, 4).toUInt(nullptr, 16)));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The text of a string item (<si> or <is>): its <t>, or its runs' <t>
// joined; phonetic runs are not part of the text.
QString stringItemText(const pugi::xml_node &item)
{
    if (const pugi::xml_node t = Child(item, "t"))
        return unescapedCellString(ElementText(t));
    QString text;
    for (const pugi::xml_node &run : Children(item, "r"))
        text += unescapedCellString(ElementText(Child(run, "t")));
    return text;
}

// The area a formula element covers: its ref, or the cell alone.
TXlsxArea formulaArea(const pugi::xml_node &formula, const TXlsxCell &cell)
{
    if (const auto area = ParseXlsxArea(QString::fromUtf8(Attribute(formula, "ref").value())))
        return *area;
    return {cell, cell};
}

bool intersects(const TXlsxArea &a, const TXlsxArea &b)
{
    return a.First.Row <= b.Last.Row && b.First.Row <= a.Last.Row && a.First.Column <= b.Last.Column
           && b.First.Column <= a.Last.Column;
}

bool inside(const TXlsxArea &inner, const TXlsxArea &outer)
{
    return outer.Contains(inner.First) && outer.Contains(inner.Last);
}

} // namespace

bool LoadSharedStrings(const QByteArray &bytes, SharedStrings &strings, QString &error)
{
    TXmlPart part;
    if (!part.Load(bytes, error))
        return false;
    strings.clear();
    for (const pugi::xml_node &item : Children(part.Root(), "si"))
        strings.push_back(stringItemText(item));
    return true;
}

std::optional<QString> NumberCellValue(QStringView text)
{
    qsizetype i = 0;
    const auto digits = [&text, &i] {
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype mantissaDigits = digits();
    if (i < text.size() && text[i] == u'.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    bool ok = false;
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        value = 0.0; // no negative zero
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray TWorksheetPart::EmptyWorksheet()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><sheetData/></worksheet>");
}

bool TWorksheetPart::Load(const QByteArray &bytes, QString &error)
{
    if (!m_xml.Load(bytes, error))
        return false;
    m_sheetData = Child(m_xml.Root(), "sheetData");
    if (LocalName(m_xml.Root()) != "worksheet" || !m_sheetData) {
        error = QStringLiteral("not a worksheet");
        return false;
    }
    return NumberRowsAndCells(error);
}

bool TWorksheetPart::NumberRowsAndCells(QString &error)
{
    int previousRow = 0;
    for (pugi::xml_node row : Children(m_sheetData, "row")) {
        int rowNumber = rowNumberOf(row);
        if (!Attribute(row, "r")) {
            rowNumber = previousRow + 1;
            SetAttribute(row, "r", rowNumber);
        }
        if (rowNumber <= previousRow || rowNumber > kXlsxMaxRow) {
            error = QStringLiteral("row %1 out of order").arg(rowNumber);
            return false;
        }
        previousRow = rowNumber;

        int previousColumn = 0;
        for (pugi::xml_node cell : Children(row, "c")) {
            if (!Attribute(cell, "r"))
                SetAttribute(cell, "r", XlsxCellName(rowNumber, previousColumn + 1));
            const auto position = cellOf(cell);
            if (!position || position->Row != rowNumber || position->Column <= previousColumn) {
                error = QStringLiteral("cell %1 out of place").arg(QString::fromUtf8(Attribute(cell, "r").value()));
                return false;
            }
            previousColumn = position->Column;
            if (const pugi::xml_node formula = Child(cell, "f")) {
                const std::string_view type(Attribute(formula, "t").value());
                if (type == "array" || type == "dataTable" || type == "shared")
                    m_hasGroupedFormulas = true;
            }
        }
    }
    return true;
}

QString TWorksheetPart::CellValue(const TXlsxCell &cell, const SharedStrings &strings) const
{
    const pugi::xml_node row = FindRow(cell.Row);
    for (const pugi::xml_node &c : Children(row, "c")) {
        const auto position = cellOf(c);
        if (!position || position->Column != cell.Column)
            continue;
        const std::string_view type(Attribute(c, "t").value());
        if (type == "inlineStr")
            return stringItemText(Child(c, "is"));
        const QString value = ElementText(Child(c, "v"));
        if (type == "s") {
            bool ok = false;
            const int index = QLocale::c().toInt(value.trimmed(), &ok);
            return ok && index >= 0 && static_cast<std::size_t>(index) < strings.size()
                       ? strings[static_cast<std::size_t>(index)]
                       : QString();
        }
        return type == "str" ? unescapedCellString(value) : value;
    }
    return {};
}

XlsxStatus TWorksheetPart::CheckChange(const TXlsxArea &area) const
{
    if (!m_hasGroupedFormulas)
        return {};

    struct SharedGroup {
        bool MasterChanged = false;
        bool MemberKept = false;
        QString Master;
    };
    std::map<std::string, SharedGroup> shared;
    for (const pugi::xml_node &row : Children(m_sheetData, "row")) {
        for (const pugi::xml_node &c : Children(row, "c")) {
            const pugi::xml_node formula = Child(c, "f");
            if (!formula)
                continue;
            const auto position = cellOf(c);
            if (!position)
                continue;
            const std::string_view type(Attribute(formula, "t").value());
            const bool changed = area.Contains(*position);
            if (type == "array" || type == "dataTable") {
                const TXlsxArea covered = formulaArea(formula, *position);
                if (intersects(covered, area) && !inside(covered, area))
                    return XlsxStatus::Failure(XlsxError::FormulaInTheWay,
                                               QStringLiteral("the change would alter part of the array formula in %1")
                                                   .arg(XlsxCellName(position->Row, position->Column)));
            } else if (type == "shared") {
                SharedGroup &group = shared[Attribute(formula, "si").value()];
                const bool master = Attribute(formula, "ref") && formula.first_child();
                if (master && changed) {
                    group.MasterChanged = true;
                    group.Master = XlsxCellName(position->Row, position->Column);
                } else if (!changed) {
                    group.MemberKept = true;
                }
            }
        }
    }
    for (const auto &[index, group] : shared) {
        if (group.MasterChanged && group.MemberKept)
            return XlsxStatus::Failure(XlsxError::FormulaInTheWay,
                                       QStringLiteral("%1 holds a formula that other cells share").arg(group.Master));
    }
    return {};
}

pugi::xml_node TWorksheetPart::FindRow(int row) const
{
    for (const pugi::xml_node &r : Children(m_sheetData, "row")) {
        const int number = rowNumberOf(r);
        if (number == row)
            return r;
        if (number > row)
            break;
    }
    return {};
}

pugi::xml_node TWorksheetPart::RowForWriting(int row)
{
    pugi::xml_node following;
    for (const pugi::xml_node &r : Children(m_sheetData, "row")) {
        const int number = rowNumberOf(r);
        if (number == row)
            return r;
        if (number > row) {
            following = r;
            break;
        }
    }
    const std::string name = SiblingName(m_sheetData, "row");
    pugi::xml_node created = following ? m_sheetData.insert_child_before(name.c_str(), following)
                                       : m_sheetData.append_child(name.c_str());
    SetAttribute(created, "r", row);
    return created;
}

pugi::xml_node TWorksheetPart::CellForWriting(pugi::xml_node row, const TXlsxCell &cell)
{
    pugi::xml_node following;
    for (const pugi::xml_node &c : Children(row, "c")) {
        const auto position = cellOf(c);
        if (position && position->Column == cell.Column)
            return c;
        if (position && position->Column > cell.Column) {
            following = c;
            break;
        }
    }
    // The spans hint would no longer cover the row's cells.
    row.remove_attribute("spans");
    const std::string name = SiblingName(row, "c");
    pugi::xml_node created = following ? row.insert_child_before(name.c_str(), following)
                                       : row.append_child(name.c_str());
    SetAttribute(created, "r", XlsxCellName(cell.Row, cell.Column));
    if (const int style = StyleForNewCell(row, cell.Column); style > 0)
        SetAttribute(created, "s", style);
    return created;
}

int TWorksheetPart::StyleForNewCell(const pugi::xml_node &row, int column) const
{
    if (isTrue(Attribute(row, "customFormat")))
        return IntAttribute(row, "s", 0);
    for (const pugi::xml_node &columns : Children(m_xml.Root(), "cols")) {
        for (const pugi::xml_node &col : Children(columns, "col")) {
            if (IntAttribute(col, "min", 0) <= column && column <= IntAttribute(col, "max", 0))
                return IntAttribute(col, "style", 0);
        }
    }
    return 0;
}

void TWorksheetPart::ExtendDimension(const TXlsxCell &cell)
{
    pugi::xml_node dimension = Child(m_xml.Root(), "dimension");
    if (!dimension)
        return;
    TXlsxArea area{cell, cell};
    if (const auto saved = ParseXlsxArea(QString::fromUtf8(Attribute(dimension, "ref").value()))) {
        area.First = {std::min(saved->First.Row, cell.Row), std::min(saved->First.Column, cell.Column)};
        area.Last = {std::max(saved->Last.Row, cell.Row), std::max(saved->Last.Column, cell.Column)};
        if (area == *saved)
            return;
    }
    const QString ref = area.First == area.Last ? XlsxCellName(area.First.Row, area.First.Column)
                                                : XlsxCellName(area.First.Row, area.First.Column) + u':'
                                                      + XlsxCellName(area.Last.Row, area.Last.Column);
    SetAttribute(dimension, "ref", ref);
}

void TWorksheetPart::EmptyCell(pugi::xml_node cell)
{
    while (pugi::xml_node child = cell.first_child())
        cell.remove_child(child);
    for (const char *attribute : {"t", "cm", "vm"})
        cell.remove_attribute(attribute);
}

void TWorksheetPart::SetCellText(const TXlsxCell &cell, const QString &text)
{
    if (text.isEmpty()) {
        ClearArea({cell, cell});
        return;
    }
    pugi::xml_node c = CellForWriting(RowForWriting(cell.Row), cell);
    EmptyCell(c);
    if (const auto number = NumberCellValue(text)) {
        c.append_child(SiblingName(c, "v").c_str())
            .append_child(pugi::node_pcdata)
            .set_value(number->toUtf8().constData());
    } else {
        SetAttribute(c, "t", QStringView(u"inlineStr"));
        pugi::xml_node t = c.append_child(SiblingName(c, "is").c_str()).append_child(SiblingName(c, "t").c_str());
        if (text.front().isSpace() || text.back().isSpace())
            t.append_attribute("xml:space").set_value("preserve");
        t.append_child(pugi::node_pcdata).set_value(EncodedText(escapedCellString(text)).c_str());
    }
    ExtendDimension(cell);
}

void TWorksheetPart::ClearArea(const TXlsxArea &area)
{
    for (pugi::xml_node row : Children(m_sheetData, "row")) {
        const int number = rowNumberOf(row);
        if (number < area.First.Row)
            continue;
        if (number > area.Last.Row)
            break;
        for (pugi::xml_node c : Children(row, "c")) {
            const auto position = cellOf(c);
            if (!position || !area.Contains(*position))
                continue;
            EmptyCell(c);
            // A cell with neither content nor style is no cell at all.
            if (!Attribute(c, "s") && !c.first_attribute().next_attribute())
                row.remove_child(c);
        }
    }
}

void TWorksheetPart::DropFormulaResults()
{
    if (m_formulaResultsDropped)
        return;
    m_formulaResultsDropped = true;
    for (pugi::xml_node row : Children(m_sheetData, "row")) {
        for (pugi::xml_node c : Children(row, "c")) {
            if (!Child(c, "f"))
                continue;
            for (pugi::xml_node value : Children(c, "v"))
                c.remove_child(value);
            // The type and value metadata describe the result that is gone.
            for (const char *attribute : {"t", "vm"})
                c.remove_attribute(attribute);
        }
    }
}

std::vector<TXlsxArea> TWorksheetPart::Selection() const
{
    const pugi::xml_node view = Child(Child(m_xml.Root(), "sheetViews"), "sheetView");
    const pugi::xml_node pane = Child(view, "pane");
    const QString activePane = pane && Attribute(pane, "activePane") ? AttributeText(pane, "activePane")
                                                                     : QStringLiteral("topLeft");
    const std::vector<pugi::xml_node> selections = Children(view, "selection");
    pugi::xml_node chosen;
    for (const pugi::xml_node &selection : selections) {
        const QString selectionPane = Attribute(selection, "pane") ? AttributeText(selection, "pane")
                                                                   : QStringLiteral("topLeft");
        if (selectionPane == activePane) {
            chosen = selection;
            break;
        }
    }
    if (!chosen && !selections.empty())
        chosen = selections.front();

    std::vector<TXlsxArea> areas;
    if (chosen) {
        areas = ParseXlsxAreaList(AttributeText(chosen, "sqref"));
        if (areas.empty()) {
            if (const auto active = ParseXlsxCell(AttributeText(chosen, "activeCell")))
                areas.push_back({*active, *active});
        }
    }
    if (areas.empty())
        areas.push_back({{1, 1}, {1, 1}});
    return areas;
}

} // namespace davro::xlsx
