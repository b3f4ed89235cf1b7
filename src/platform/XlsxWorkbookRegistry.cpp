#include "platform/XlsxWorkbookRegistry.h"

#include "platform/DebugOutput.h"

#include <QFileInfo>

namespace davro {

namespace {

void traceSaveFailure(const XlsxStatus &status)
{
    if (!status)
        DebugOutput(QStringLiteral("[DBG] XlsxWorkbook save : ") + status.TraceText());
}

} // namespace

std::shared_ptr<TXlsxWorkbook> TXlsxWorkbookRegistry::Open(const QString &path, XlsxStatus &status)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (path.isEmpty() || canonical.isEmpty()) {
        status = XlsxStatus::Failure(XlsxError::FileMissing, QStringLiteral("no workbook file at \"%1\"").arg(path));
        return nullptr;
    }
    if (const auto found = m_workbooks.find(canonical); found != m_workbooks.end()) {
        if (!found->second->ChangedOnDisk()) {
            status = {};
            return found->second;
        }
        if (found->second->IsModified())
            DebugOutput(QStringLiteral("[DBG] XlsxWorkbook : \"%1\" changed on disk; its unsaved changes are dropped")
                            .arg(canonical));
        found->second->DiscardChanges();
        m_workbooks.erase(found);
    }
    std::shared_ptr<TXlsxWorkbook> workbook = TXlsxWorkbook::Open(canonical, status);
    if (workbook)
        m_workbooks.emplace(canonical, workbook);
    return workbook;
}

void TXlsxWorkbookRegistry::SaveAll()
{
    for (const auto &[path, workbook] : m_workbooks)
        traceSaveFailure(workbook->Save());
}

void TXlsxWorkbookRegistry::CloseAll()
{
    SaveAll();
    m_workbooks.clear();
}

} // namespace davro
