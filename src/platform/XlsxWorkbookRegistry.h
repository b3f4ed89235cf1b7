#pragma once

// The workbooks one user of the layer has open, one document per file:
// every caller that names the same file, by whatever path, shares one
// TXlsxWorkbook, found by the file's canonical path.

#include "platform/XlsxStatus.h"
#include "platform/XlsxWorkbook.h"

#include <QString>

#include <map>
#include <memory>

namespace davro {

class TXlsxWorkbookRegistry {
public:
    TXlsxWorkbookRegistry() = default;
    TXlsxWorkbookRegistry(const TXlsxWorkbookRegistry &) = delete;
    TXlsxWorkbookRegistry &operator=(const TXlsxWorkbookRegistry &) = delete;

    // The open workbook of the file at path, or the file read now. A
    // workbook whose file changed on disk since it was read is read again:
    // its changes not yet saved give way to the other program's (a trace
    // line says so). nullptr, with the reason in status, for a missing or
    // unreadable file.
    std::shared_ptr<TXlsxWorkbook> Open(const QString &path, XlsxStatus &status);

    // Saves every workbook with changes; failures are traced.
    void SaveAll();
    // Saves and forgets every workbook; holders elsewhere keep theirs.
    void CloseAll();

private:
    std::map<QString, std::shared_ptr<TXlsxWorkbook>> m_workbooks; // by canonical path
};

} // namespace davro
