#pragma once

// The spreadsheet link: the program's access to the workbooks that devices
// record into, used by the recorder and by the settings dialogs that pick
// sheets and cell ranges. Workbooks are .xlsx / .xlsm files read and
// written through the workbook layer; the "application" of a link is the
// set of workbooks it holds open, one document per file.
//
// No operation raises: each reports failure by its result, and LastError()
// tells what went wrong for the caller's trace line.

#include "platform/XlsxStatus.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace davro {

class TXlsxWorkbook;
class TXlsxWorkbookRegistry;

// State shared by every link of the process: whether a link holds an
// application (running), and whether it took over one that was already
// running (attached). Creating a link clears both.
class TExcelSession {
public:
    bool Running = false;
    bool Attached = false;

private:
    friend class ExcelUtils;
    // The application that links without a new one of their own take over.
    // It keeps running when a link disconnects, so that its workbooks stay
    // open, one document per file; closing a link that holds it ends it.
    std::shared_ptr<TXlsxWorkbookRegistry> RunningApplication;
};

// One workbook of one device and the worksheet it writes.
class TExcelData {
public:
    std::shared_ptr<TXlsxWorkbook> WorkBook; // none when not opened
    int WorkSheet = 0;                      // worksheet number (from 1); 0 none
    QString FilePath;                       // the workbook's path as the settings give it

    // Drops the references; the workbook stays open in the application.
    void Clear();
};

class ExcelUtils {
public:
    // A link without an application; clears the session's flags.
    explicit ExcelUtils(std::shared_ptr<TExcelSession> session = std::make_shared<TExcelSession>());

    ExcelUtils(const ExcelUtils &) = delete;
    ExcelUtils &operator=(const ExcelUtils &) = delete;

    // Takes an application: a new one when NewAppRun, else the running one
    // (attached) when there is one, else a new one. Visible has no effect on
    // workbook files; it is kept for the callers that pass it.
    void Run(bool Visible, bool NewAppRun);
    bool IsRunning() const { return m_session->Running && m_application != nullptr; }
    bool IsAttached() const { return m_session->Attached; }

    // The workbook at filePath, its first worksheet active. Nothing when the
    // link is not running, the file does not exist or is not a workbook.
    // A workbook already open is found by its full path, so that files of
    // the same name in different folders stay apart.
    std::optional<TExcelData> FileOpen(const QString &filePath);

    // Sets the cell of the data's active worksheet to writeData: a number
    // when it reads as one, else text; empty text empties the cell.
    bool Write(int row, int column, TExcelData &data, const QString &writeData);
    // Makes worksheet SheetNo the active one.
    bool ChangeActiveSheetIndex(TExcelData &data, int SheetNo);
    // The names of the worksheets, in tab order.
    std::optional<QStringList> GetSheetList(const TExcelData &data);
    // The number of the first worksheet named SheetName; 0 when none. Only
    // worksheets are counted, as in every other sheet number of the link.
    int GetExistSheetNo(const TExcelData &data, const QString &SheetName) const;
    // The name of worksheet sheetno.
    std::optional<QString> GetExistSheetName(const TExcelData &data, int sheetno);
    // Adds a worksheet named SheetName after the active one and makes it active.
    bool AddSheet(TExcelData &data, const QString &SheetName);
    bool Save(const TExcelData &data);
    // Empties the range of the active worksheet; cell styles stay.
    bool SetActiveCellRange(TExcelData &data, int startRow, int startCol, int endRow, int endCol);

    // The selection saved in the workbook last opened by this link, on the
    // worksheet that was in front when it was saved: the A1 addresses of its
    // first and last cell; the corners of its first area; the corners of
    // every area (the result is the number of areas, 0 on failure).
    bool TryGetRange(QString &startCellAddr, QString &endCellAddr);
    bool TryGetRange(int &startRow, int &startCol, int &endRow, int &endCol);
    int TryGetRange(QList<int> &startRow, QList<int> &startCol, QList<int> &endRow, QList<int> &endCol);

    // The A1 address of a cell; empty outside A1..XFD1048576. Each step of
    // the column conversion writes a trace line "[DBG] " and the rest.
    static QString GetExcelAddress(int row, int col);
    // Reads an A1 address (one to three letters of either case, then the
    // row): r1c1x the row, r1c1y the column. False for a malformed address
    // or one beyond XFD1048576; the outputs are then left alone.
    static bool ToR1C1Value(const QString &A1, int &r1c1x, int &r1c1y);

    // Leaves the application running; its workbooks stay open.
    void DisConnect();
    // Saves and closes every workbook of the application and ends it.
    void Close();

    // What the last failed operation reported.
    const XlsxStatus &LastError() const { return m_lastError; }

private:
    bool Fail(XlsxStatus status);
    bool Fail(XlsxError error, const QString &message);
    TXlsxWorkbook *WorkbookOf(const TExcelData &data);
    std::shared_ptr<TXlsxWorkbook> SelectionWorkbook();

    std::shared_ptr<TExcelSession> m_session;
    std::shared_ptr<TXlsxWorkbookRegistry> m_application; // none when not running
    QString m_lastOpenedPath;
    XlsxStatus m_lastError;
};

} // namespace davro
