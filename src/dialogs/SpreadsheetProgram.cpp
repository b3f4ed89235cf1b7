/*
 * Turns a local path into a file URL for the desktop to open.
 */
#include "dialogs/SpreadsheetProgram.h"

#include <QDesktopServices>
#include <QUrl>

namespace davro {

bool OpenInDesktopSpreadsheetProgram(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace davro
