#pragma once

// A spreadsheet workbook file (.xlsx, .xlsm) read into memory and edited in
// place: its worksheets, cells, cleared areas, added worksheets and saved
// selections. Everything the workbook does not edit is written back
// byte for byte (styles, formulas of other cells, charts, other sheets,
// macros). The first edit drops the calculation chain and asks spreadsheet
// programs for a full recalculation on load; the first edit of a worksheet
// drops the stored results of its formulas, for the programs that do not
// recalculate when asked.
//
// The workbook refuses to edit or save while a spreadsheet program holds
// the file open (its lock file lies beside it) or once the file changed on
// disk since it was read, so that the other program's work is never
// overwritten. Saving writes a complete, synced temporary file in the same
// folder and renames it over the workbook; a save that fails leaves the file
// as it was.
//
// Worksheets are numbered from 1 in tab order; chart sheets and other kinds
// of sheet are not counted.

#include "platform/XlsxCellAddress.h"
#include "platform/XlsxFileStamp.h"
#include "platform/XlsxStatus.h"

#include <QString>
#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace davro {

namespace xlsx {
class TPackage;
class TWorksheetPart;
class TXmlPart;
} // namespace xlsx

class TXlsxWorkbook {
public:
    // How long a requested save waits for further edits.
    static constexpr std::chrono::milliseconds kSaveDelay{1000};

    // Reads the workbook at path; nullptr, with the reason in status, when
    // there is no such file or it is not a workbook.
    static std::unique_ptr<TXlsxWorkbook> Open(const QString &path, XlsxStatus &status);
    // Saves changes still waiting for a save.
    ~TXlsxWorkbook();

    TXlsxWorkbook(const TXlsxWorkbook &) = delete;
    TXlsxWorkbook &operator=(const TXlsxWorkbook &) = delete;

    // The canonical path of the file.
    const QString &Path() const { return m_path; }

    // Worksheets ---------------------------------------------------------

    int WorksheetCount() const;
    // Empty for a number outside 1..WorksheetCount().
    QString WorksheetName(int number) const;
    // The first worksheet whose name equals name exactly; 0 when none.
    int WorksheetNumber(const QString &name) const;
    // The worksheet that was in front when the file was saved; 0 when that
    // was a sheet of another kind.
    int ActiveWorksheet() const;

    // Whether name may name a new sheet: 1 to 31 characters, none of
    // : \ / ? * [ ], no apostrophe at either end, and not the name of any
    // sheet of the workbook, compared without regard to case.
    XlsxStatus CheckNewSheetName(const QString &name) const;
    // Adds an empty worksheet right after worksheet number (after every
    // sheet when number is 0); it becomes worksheet number + 1.
    XlsxStatus AddWorksheetAfter(int number, const QString &name);

    // Cells --------------------------------------------------------------

    // The cell's value as text (see the worksheet part); empty for an empty
    // cell, a cell outside the sheet or a worksheet that cannot be read.
    QString CellText(int sheet, int row, int column) const;
    // A number cell when text is a decimal number written with ".", else an
    // inline string; empty text empties the cell. The cell keeps its style.
    XlsxStatus SetCellText(int sheet, int row, int column, const QString &text);
    // Empties the cells of area, keeping their styles.
    XlsxStatus ClearRange(int sheet, const TXlsxArea &area);
    // The saved selection of the sheet: one area or several.
    std::vector<TXlsxArea> Selection(int sheet) const;

    // Saving -------------------------------------------------------------

    bool IsModified() const { return m_modified; }
    // Whether the file may be written now: it is not open in a spreadsheet
    // program and has not changed since it was read or saved.
    XlsxStatus CheckWritable() const;
    // Whether the file's content differs from what was read or saved; always
    // once the changes were discarded.
    bool ChangedOnDisk() const;
    // Writes the changes now (nothing to do without changes).
    XlsxStatus Save();
    // Saves after kSaveDelay, once for all edits made meanwhile.
    void RequestSave();
    // Forgets the changes not yet saved: the workbook is again as it was
    // last read or saved, and takes further edits.
    void RevertChanges();
    // Forgets the changes not yet saved; the workbook takes no further edits.
    void DiscardChanges();

private:
    struct Sheet {
        QString Name;
        QString PartName;      // stored name of the sheet's part in the package
        bool IsWorksheet = false;
    };

    TXlsxWorkbook();

    XlsxStatus Load(const QString &path);
    XlsxStatus ReadStructure();
    void ReadSheets();
    std::vector<const Sheet *> Worksheets() const;
    const Sheet *WorksheetAt(int number) const;
    xlsx::TWorksheetPart *WorksheetPartOf(const Sheet &sheet, XlsxStatus &status) const;
    xlsx::TXmlPart *XmlPartOf(const QString &partName, XlsxStatus &status) const;
    const std::vector<QString> &SharedStrings() const;
    QString RelatedPart(const QString &typeSuffix) const;
    void PrepareRecalculation();
    void MarkEdited(const QString &partName);
    XlsxStatus EditableWorksheet(int sheet, xlsx::TWorksheetPart *&part, QString &partName);

    // Steps of AddWorksheetAfter.
    // A worksheet part name that no part of the package or of the workbook uses.
    QString UnusedWorksheetPartName() const;
    // Relates the workbook part to the new worksheet part; the relationship's id.
    QString AddWorksheetRelationship(const QString &partName);
    // Gives the new worksheet part its content type.
    void AddWorksheetContentType(const QString &partName);
    // Lists the new sheet at position among all sheets, under a new sheet id.
    void AddSheetEntry(int position, const QString &name, const QString &relationId);
    // Moves the sheet positions held in the workbook part (names local to a
    // sheet, the front and first tab) that are from or above on by one.
    void ShiftSheetPositions(int from);

    QString m_path;
    TXlsxFileStamp m_stamp;
    std::unique_ptr<xlsx::TPackage> m_package;
    QString m_workbookPart;      // xl/workbook.xml
    QString m_workbookRelsPart;  // xl/_rels/workbook.xml.rels
    QString m_contentTypesPart;  // [Content_Types].xml
    std::vector<Sheet> m_sheets; // every sheet, in tab order

    // Parsed parts, by stored name; parts edited since the last save are
    // written anew, every other one is carried over as stored.
    mutable std::map<QString, std::unique_ptr<xlsx::TXmlPart>> m_xmlParts;
    mutable std::map<QString, std::unique_ptr<xlsx::TWorksheetPart>> m_worksheetParts;
    mutable std::optional<std::vector<QString>> m_sharedStrings;
    std::set<QString> m_editedParts;
    std::set<QString> m_removedParts;
    bool m_recalculationPrepared = false;
    bool m_modified = false;
    bool m_discarded = false;

    QTimer m_saveTimer;
};

} // namespace davro
