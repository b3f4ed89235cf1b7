/*
 * Gives callers access to workbook files through an application, a registry of open workbooks that
 * several links can share by way of their session. Run must come first; FileOpen then hands back a
 * TExcelData that pairs a workbook with a worksheet number, and the sheet and cell operations take
 * that pair. The selection functions work differently: they use the path this link opened last,
 * not a TExcelData. Failures are stored by Fail for LastError. A link ends with DisConnect, which
 * spares the shared application, or Close, which ends the one it holds.
 */
#include "manager/ExcelControll.h"

#include "platform/DebugOutput.h"
#include "platform/XlsxCellAddress.h"
#include "platform/XlsxWorkbook.h"
#include "platform/XlsxWorkbookRegistry.h"

#include <QFileInfo>

#include <algorithm>

namespace davro {

void TExcelData::Clear()
{
    // FilePath is kept, so the holder still knows which workbook to open again.
    WorkBook.reset();
    WorkSheet = 0;
}

ExcelUtils::ExcelUtils(std::shared_ptr<TExcelSession> session) : m_session(std::move(session))
{
    if (!m_session)
        m_session = std::make_shared<TExcelSession>();
    // The flags belong to the session, so other links sharing it also read as not running until
    // the next Run. RunningApplication is left alone, so that Run can still attach to it.
    m_session->Running = false;
    m_session->Attached = false;
}

bool ExcelUtils::Fail(XlsxStatus status)
{
    // The false result lets callers fail in one return statement. Success does not reset the
    // stored status, so it only means something right after a failure.
    m_lastError = std::move(status);
    return false;
}

bool ExcelUtils::Fail(XlsxError error, const QString &message)
{
    return Fail(XlsxStatus::Failure(error, message));
}

void ExcelUtils::Run([[maybe_unused]] bool Visible, bool NewAppRun)
{
    if (!NewAppRun && m_session->RunningApplication) {
        m_application = m_session->RunningApplication;
        m_session->Attached = true;
    } else {
        m_application = std::make_shared<TXlsxWorkbookRegistry>();
        // A new application becomes the shared one only when the session has none. With NewAppRun
        // and one already running, the new one stays private to this link.
        if (!m_session->RunningApplication)
            m_session->RunningApplication = m_application;
    }
    m_session->Running = true;
}

std::optional<TExcelData> ExcelUtils::FileOpen(const QString &filePath)
{
    if (!IsRunning()) {
        Fail(XlsxError::FileMissing, QStringLiteral("the spreadsheet link is not running"));
        return std::nullopt;
    }
    if (!QFileInfo(filePath).isFile()) {
        Fail(XlsxError::FileMissing, QStringLiteral("no workbook file at \"%1\"").arg(filePath));
        return std::nullopt;
    }
    XlsxStatus status;
    std::shared_ptr<TXlsxWorkbook> workbook = m_application->Open(filePath, status);
    if (!workbook) {
        Fail(std::move(status));
        return std::nullopt;
    }
    TExcelData data;
    // The count is read before the pointer is moved into data on the next line.
    data.WorkSheet = workbook->WorksheetCount() > 0 ? 1 : 0;
    data.WorkBook = std::move(workbook);
    data.FilePath = filePath;
    m_lastOpenedPath = filePath;
    return data;
}

// The pointer is borrowed: it stays valid only while data, or another owner, holds the workbook.
TXlsxWorkbook *ExcelUtils::WorkbookOf(const TExcelData &data)
{
    if (!data.WorkBook)
        Fail(XlsxError::FileMissing, QStringLiteral("no workbook is open"));
    return data.WorkBook.get();
}

bool ExcelUtils::Write(int row, int column, TExcelData &data, const QString &writeData)
{
    if (!IsRunning())
        return Fail(XlsxError::FileMissing, QStringLiteral("the spreadsheet link is not running"));
    TXlsxWorkbook *workbook = WorkbookOf(data);
    if (!workbook)
        return false;
    const XlsxStatus status = workbook->SetCellText(data.WorkSheet, row, column, writeData);
    return status ? true : Fail(status);
}

bool ExcelUtils::ChangeActiveSheetIndex(TExcelData &data, int SheetNo)
{
    TXlsxWorkbook *workbook = WorkbookOf(data);
    if (!workbook)
        return false;
    // A refused number leaves the current worksheet as it was. An accepted one changes only this
    // data, not the workbook.
    if (SheetNo < 1 || SheetNo > workbook->WorksheetCount())
        return Fail(XlsxError::NoSuchSheet,
                    QStringLiteral("\"%1\" has no worksheet %2").arg(workbook->Path(), QString::number(SheetNo)));
    data.WorkSheet = SheetNo;
    return true;
}

std::optional<QStringList> ExcelUtils::GetSheetList(const TExcelData &data)
{
    const TXlsxWorkbook *workbook = WorkbookOf(data);
    if (!workbook)
        return std::nullopt;
    // Worksheet numbers start at 1 but list positions at 0, so worksheet 1 is names[0].
    QStringList names;
    for (int number = 1; number <= workbook->WorksheetCount(); ++number)
        names.append(workbook->WorksheetName(number));
    return names;
}

int ExcelUtils::GetExistSheetNo(const TExcelData &data, const QString &SheetName) const
{
    // The result is 0 without a workbook as well, and LastError is not touched.
    return data.WorkBook ? data.WorkBook->WorksheetNumber(SheetName) : 0;
}

std::optional<QString> ExcelUtils::GetExistSheetName(const TExcelData &data, int sheetno)
{
    const TXlsxWorkbook *workbook = WorkbookOf(data);
    if (!workbook)
        return std::nullopt;
    if (sheetno < 1 || sheetno > workbook->WorksheetCount()) {
        Fail(XlsxError::NoSuchSheet, QStringLiteral("\"%1\" has no worksheet %2").arg(workbook->Path(), QString::number(sheetno)));
        return std::nullopt;
    }
    return workbook->WorksheetName(sheetno);
}

bool ExcelUtils::AddSheet(TExcelData &data, const QString &SheetName)
{
    TXlsxWorkbook *workbook = WorkbookOf(data);
    if (!workbook)
        return false;
    // Brings an outdated number into range: 5 in a workbook of three worksheets becomes 3, and the
    // new one is number 4.
    const int after = std::clamp(data.WorkSheet, 0, workbook->WorksheetCount());
    const XlsxStatus status = workbook->AddWorksheetAfter(after, SheetName);
    if (!status)
        return Fail(status);
    // The count is read after the add. With no active worksheet the new one is taken to be the
    // last, so a workbook that had two gives 3.
    data.WorkSheet = after == 0 ? workbook->WorksheetCount() : after + 1;
    return true;
}

bool ExcelUtils::Save(const TExcelData &data)
{
    TXlsxWorkbook *workbook = WorkbookOf(data);
    if (!workbook)
        return false;
    const XlsxStatus status = workbook->Save();
    return status ? true : Fail(status);
}

bool ExcelUtils::SetActiveCellRange(TExcelData &data, int startRow, int startCol, int endRow, int endCol)
{
    TXlsxWorkbook *workbook = WorkbookOf(data);
    if (!workbook)
        return false;
    // The corners may come in any order: (5, 3) and (2, 7) become first cell (2, 3) and last cell
    // (5, 7).
    const TXlsxArea area{{std::min(startRow, endRow), std::min(startCol, endCol)},
                        {std::max(startRow, endRow), std::max(startCol, endCol)}};
    const XlsxStatus status = workbook->ClearRange(data.WorkSheet, area);
    return status ? true : Fail(status);
}

// Returns shared ownership, so the workbook stays alive while the caller reads its selection.
std::shared_ptr<TXlsxWorkbook> ExcelUtils::SelectionWorkbook()
{
    if (!IsRunning() || m_lastOpenedPath.isEmpty()) {
        Fail(XlsxError::FileMissing, QStringLiteral("no workbook is open"));
        return nullptr;
    }
    // Read again when the user saved a new selection meanwhile.
    XlsxStatus status;
    std::shared_ptr<TXlsxWorkbook> workbook = m_application->Open(m_lastOpenedPath, status);
    if (!workbook)
        Fail(std::move(status));
    return workbook;
}

int ExcelUtils::TryGetRange(QList<int> &startRow, QList<int> &startCol, QList<int> &endRow, QList<int> &endCol)
{
    const std::shared_ptr<TXlsxWorkbook> workbook = SelectionWorkbook();
    if (!workbook)
        return 0;
    // The worksheet comes from the workbook itself; one chosen through ChangeActiveSheetIndex
    // plays no part.
    const int sheet = workbook->ActiveWorksheet();
    const std::vector<TXlsxArea> areas = workbook->Selection(sheet);
    if (areas.empty()) {
        Fail(XlsxError::NoSuchSheet, QStringLiteral("\"%1\" was saved with no worksheet in front").arg(workbook->Path()));
        return 0;
    }
    // Reached only on success, so a failure leaves the caller's lists untouched. The four lists
    // stay parallel: the same index in each describes one area.
    startRow.clear();
    startCol.clear();
    endRow.clear();
    endCol.clear();
    for (const TXlsxArea &area : areas) {
        startRow.append(area.First.Row);
        startCol.append(area.First.Column);
        endRow.append(area.Last.Row);
        endCol.append(area.Last.Column);
    }
    return static_cast<int>(areas.size());
}

bool ExcelUtils::TryGetRange(int &startRow, int &startCol, int &endRow, int &endCol)
{
    QList<int> startRows, startCols, endRows, endCols;
    if (TryGetRange(startRows, startCols, endRows, endCols) == 0)
        return false;
    // A result other than 0 means at least one area, so front() is valid on all four lists.
    // Further areas are ignored.
    startRow = startRows.front();
    startCol = startCols.front();
    endRow = endRows.front();
    endCol = endCols.front();
    return true;
}

bool ExcelUtils::TryGetRange(QString &startCellAddr, QString &endCellAddr)
{
    int startRow = 0, startCol = 0, endRow = 0, endCol = 0;
    if (!TryGetRange(startRow, startCol, endRow, endCol))
        return false;
    startCellAddr = GetExcelAddress(startRow, startCol);
    endCellAddr = GetExcelAddress(endRow, endCol);
    return true;
}

QString ExcelUtils::GetExcelAddress(int row, int col)
{
    if (!IsValidXlsxCell(row, col))
        return {};
    // Z comes first because column letters have no zero: a remainder of 0 stands for 26.
    static constexpr char16_t kAlphabet[] = u"ZABCDEFGHIJKLMNOPQRSTUVWXY";
    QString letters;
    int rest = col;
    do {
        const int r = rest % 26;
        letters.prepend(QChar(kAlphabet[r]));
        rest /= 26;
        DebugOutput(QStringLiteral("[DBG] ") + QString::number(rest));
        // A Z has used up a full 26, so one is taken back from the rest. Column 52 gives Z with
        // rest 2, lowered to 1, then A: "AZ". Column 26 gives Z with rest 1, lowered to 0, and
        // stops at "Z".
        if (r == 0)
            rest -= 1;
    } while (rest > 0);
    return letters + QString::number(row);
}

bool ExcelUtils::ToR1C1Value(const QString &A1, int &r1c1x, int &r1c1y)
{
    const std::optional<TXlsxCell> cell = ParseXlsxCell(A1);
    if (!cell)
        return false;
    // Despite the x and y in the names, x takes the row: "B3" gives r1c1x 3 and r1c1y 2.
    r1c1x = cell->Row;
    r1c1y = cell->Column;
    return true;
}

void ExcelUtils::DisConnect()
{
    if (!m_session->Running)
        return;
    m_session->Running = false;
    m_session->Attached = false;
    // Drops only this link's reference; a shared application lives on through the session.
    m_application.reset();
}

void ExcelUtils::Close()
{
    if (!m_session->Running)
        return;
    m_session->Running = false;
    m_session->Attached = false;
    // Running is a shared flag, so it can be set while this link holds no application.
    if (m_application) {
        m_application->CloseAll();
        // Closing a private application must not end the shared one that other links may attach
        // to.
        if (m_session->RunningApplication == m_application)
            m_session->RunningApplication.reset();
    }
    m_application.reset();
}

} // namespace davro
