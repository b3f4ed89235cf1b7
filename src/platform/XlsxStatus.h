#pragma once

// The outcome of a workbook operation: success, or what went wrong and a
// message for the trace. The workbook layer reports every failure this way.

#include <QString>

#include <utility>

namespace davro {

enum class XlsxError {
    None,
    FileMissing,      // no file at the path
    Unreadable,       // not a workbook package, or a part that does not parse
    NoSuchSheet,      // a worksheet number outside the workbook
    InvalidCell,      // a cell or area outside A1..XFD1048576
    InvalidSheetName, // empty, too long, a forbidden character, or taken
    FormulaInTheWay,  // the change would break an array or shared formula
    OpenElsewhere,    // a spreadsheet program holds the workbook open
    ChangedOnDisk,    // the file changed since it was read
    SaveFailed,       // the new file could not be written
};

class [[nodiscard]] XlsxStatus {
public:
    XlsxStatus() = default; // success

    static XlsxStatus Failure(XlsxError error, QString message)
    {
        XlsxStatus status;
        status.m_error = error;
        status.m_message = std::move(message);
        return status;
    }

    bool Ok() const { return m_error == XlsxError::None; }
    explicit operator bool() const { return Ok(); }

    XlsxError Error() const { return m_error; }
    const QString &Message() const { return m_message; }

    // The name of the error, such as "XlsxOpenElsewhere"; "XlsxNone" on success.
    QString ErrorName() const;
    // The error's name, a blank and the message: the form of a failure trace.
    QString TraceText() const { return ErrorName() + u' ' + m_message; }

private:
    XlsxError m_error = XlsxError::None;
    QString m_message;
};

} // namespace davro
