#pragma once

// One worksheet part of a workbook package (xl/worksheets/sheetN.xml): its
// cells, the clearing of an area and the saved selection. What is not
// edited is written back as read; a written cell keeps its style.
//
// Used inside the workbook layer only.

#include "platform/XlsxCellAddress.h"
#include "platform/XlsxStatus.h"
#include "platform/XlsxXml.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace davro::xlsx {

// The texts of the shared string table, by index.
using SharedStrings = std::vector<QString>;

// Reads xl/sharedStrings.xml: each item's text, its runs joined, phonetic
// guides left out.
bool LoadSharedStrings(const QByteArray &bytes, SharedStrings &strings, QString &error);

// The form a cell text takes in a worksheet: a number cell when the text is
// a decimal number written with "." (optional sign and exponent, nothing
// else), with the number as it is stored; nothing for any other text.
std::optional<QString> NumberCellValue(QStringView text);

class TWorksheetPart {
public:
    // The XML of a worksheet without cells, for a new sheet.
    static QByteArray EmptyWorksheet();

    bool Load(const QByteArray &bytes, QString &error);
    QByteArray Save() const { return m_xml.Save(); }

    // The cell's value as text: the string of a text cell, the stored value
    // of a number, Boolean or error cell; empty for an empty or missing cell.
    QString CellValue(const TXlsxCell &cell, const SharedStrings &strings) const;

    // Whether the cells of area may be changed: not when that would change
    // part of an array formula or remove the cell that holds a formula
    // shared with cells outside the area.
    XlsxStatus CheckChange(const TXlsxArea &area) const;

    // Sets the cell to a number or an inline string (see NumberCellValue);
    // empty text empties the cell. The cell keeps its style; a new cell takes
    // the style of its row or column. Call CheckChange first.
    void SetCellText(const TXlsxCell &cell, const QString &text);

    // Empties the cells of area, keeping their styles. Call CheckChange first.
    void ClearArea(const TXlsxArea &area);

    // Removes the stored result of every formula of the sheet, so that a
    // program that shows stored results as they are (whatever the workbook
    // asks) computes them instead. Only the first call does anything.
    void DropFormulaResults();

    // The saved selection of the sheet's first view, in its active pane;
    // A1 when none is saved.
    std::vector<TXlsxArea> Selection() const;

private:
    // Gives every row and cell an explicit r attribute, so that inserting
    // one does not renumber those that follow.
    bool NumberRowsAndCells(QString &error);
    pugi::xml_node FindRow(int row) const;
    pugi::xml_node RowForWriting(int row);
    pugi::xml_node CellForWriting(pugi::xml_node row, const TXlsxCell &cell);
    int StyleForNewCell(const pugi::xml_node &row, int column) const;
    void ExtendDimension(const TXlsxCell &cell);
    static void EmptyCell(pugi::xml_node cell);

    TXmlPart m_xml;
    pugi::xml_node m_sheetData;
    bool m_hasGroupedFormulas = false; // array, data-table or shared formulas
    bool m_formulaResultsDropped = false;
};

} // namespace davro::xlsx
