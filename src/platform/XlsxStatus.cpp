/*
 * Turns an error code into its fixed name, which also begins the trace text of a failure.
 */
#include "platform/XlsxStatus.h"

namespace davro {

QString XlsxStatus::ErrorName() const
{
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // new error that has no name here; the return after the switch covers values that match no
    // case.
    switch (m_error) {
    case XlsxError::None: return QStringLiteral("XlsxNone");
    case XlsxError::FileMissing: return QStringLiteral("XlsxFileMissing");
    case XlsxError::Unreadable: return QStringLiteral("XlsxUnreadable");
    case XlsxError::NoSuchSheet: return QStringLiteral("XlsxNoSuchSheet");
    case XlsxError::InvalidCell: return QStringLiteral("XlsxInvalidCell");
    case XlsxError::InvalidSheetName: return QStringLiteral("XlsxInvalidSheetName");
    case XlsxError::FormulaInTheWay: return QStringLiteral("XlsxFormulaInTheWay");
    case XlsxError::OpenElsewhere: return QStringLiteral("XlsxOpenElsewhere");
    case XlsxError::ChangedOnDisk: return QStringLiteral("XlsxChangedOnDisk");
    case XlsxError::SaveFailed: return QStringLiteral("XlsxSaveFailed");
    }
    return QStringLiteral("XlsxError");
}

} // namespace davro
