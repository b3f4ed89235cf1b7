/*
 * Reads sheet names and saved selections through a short-lived ExcelUtils: run, open, query, clear
 * the data, close. TExcelSheetNames keeps the names by path in front of a replaceable reader.
 */
#include "dialogs/ExcelWorkbookInfo.h"

#include "manager/ExcelControll.h"
#include "platform/XlsxWorkbook.h"

#include <QFileInfo>
#include <QList>

#include <optional>
#include <utility>

namespace davro {

XlsxStatus GetExcelSheetNames(const QString &path, QStringList &names)
{
    names.clear();
    if (!QFileInfo(path).isFile())
        return {};
    ExcelUtils excel;
    excel.Run(false, true);
    std::optional<TExcelData> data = excel.FileOpen(path);
    std::optional<QStringList> sheets;
    if (data)
        sheets = excel.GetSheetList(*data);
    // The error is fetched before Clear and Close, so neither can replace it.
    const XlsxStatus status = sheets ? XlsxStatus() : excel.LastError();
    if (data)
        data->Clear();
    excel.Close();
    if (sheets)
        names = std::move(*sheets);
    return status;
}

TExcelSheetNames::TExcelSheetNames(TReader reader) : m_reader(std::move(reader)) {}

const QStringList &TExcelSheetNames::Names(const QString &path)
{
    const auto found = m_names.find(path);
    return found != m_names.end() ? found->second : Read(path);
}

const QStringList &TExcelSheetNames::Reload(const QString &path)
{
    return Read(path);
}

const QStringList &TExcelSheetNames::Read(const QString &path)
{
    QStringList names;
    const XlsxStatus status = m_reader ? m_reader(path, names) : XlsxStatus();
    if (!status) {
        names.clear();
        if (ReadFailed)
            ReadFailed(path, status);
    }
    // A failed read is kept as an empty list, so Names does not retry it; only Reload does. The
    // returned reference survives later insertions into the map, but another read of the same path
    // changes its content.
    QStringList &kept = m_names[path];
    kept = std::move(names);
    return kept;
}

TSavedSelection ReadSavedSelection(const QString &path)
{
    TSavedSelection result;
    ExcelUtils excel;
    excel.Run(false, true);
    std::optional<TExcelData> data = excel.FileOpen(path);
    if (!data) {
        result.Status = excel.LastError();
        excel.Close();
        return result;
    }
    const XlsxStatus writable = data->WorkBook->CheckWritable();
    // Only a workbook open elsewhere stops the reading; other obstacles to writing do not matter
    // here.
    if (writable.Error() == XlsxError::OpenElsewhere) {
        result.OpenElsewhere = true;
        result.Status = writable;
    } else {
        QList<int> startRows, startCols, endRows, endCols;
        // The four lists run in parallel: entry i of each describes area i.
        const int count = excel.TryGetRange(startRows, startCols, endRows, endCols);
        if (count == 0)
            result.Status = excel.LastError();
        for (int i = 0; i < count; ++i)
            result.Areas.push_back({{startRows[i], startCols[i]}, {endRows[i], endCols[i]}});
    }
    data->Clear();
    excel.Close();
    return result;
}

} // namespace davro
