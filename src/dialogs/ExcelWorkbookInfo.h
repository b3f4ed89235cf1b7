#pragma once

// What the settings dialogs read from a device's workbook file: the names of
// its worksheets for the sheet choosers, and the cell selection saved in it,
// which is how a range picked in the desktop's spreadsheet program comes
// back. Both read the file through the spreadsheet link and keep nothing
// open.

#include "platform/XlsxCellAddress.h"
#include "platform/XlsxStatus.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace davro {

// GetExcelSheetNames: the worksheet names of the workbook at path, in tab
// order, into names. No file gives an empty list and success; a file that
// cannot be read gives the failure (names stay empty).
XlsxStatus GetExcelSheetNames(const QString &path, QStringList &names);

// Worksheet names by workbook path, each file read once: on the first
// request for its path, and again only when the file is chosen anew
// (Reload). Nothing here reads a file while a cell is drawn; the sheet
// choosers ask when they open.
class TExcelSheetNames {
public:
    using TReader = std::function<XlsxStatus(const QString &path, QStringList &names)>;

    explicit TExcelSheetNames(TReader reader = GetExcelSheetNames);
    // The reader of the files read from now on.
    void SetReader(TReader reader) { m_reader = std::move(reader); }

    // The names of the workbook at path; read now when the path is new.
    const QStringList &Names(const QString &path);
    // Reads the workbook at path again (it was just chosen) and keeps the
    // new names.
    const QStringList &Reload(const QString &path);

    // Called once per failed read, with the path and what went wrong.
    std::function<void(const QString &path, const XlsxStatus &status)> ReadFailed;

private:
    const QStringList &Read(const QString &path);

    TReader m_reader;
    std::map<QString, QStringList> m_names; // by path as the settings give it
};

// The selection saved in a workbook: the areas of the sheet that was in
// front when it was saved, in selection order.
struct TSavedSelection {
    std::vector<TXlsxArea> Areas; // empty on failure
    XlsxStatus Status;
    // The workbook is still open in a spreadsheet program: the selection is
    // not read, since records cannot be written into it until it is closed.
    bool OpenElsewhere = false;
};

TSavedSelection ReadSavedSelection(const QString &path);

} // namespace davro
