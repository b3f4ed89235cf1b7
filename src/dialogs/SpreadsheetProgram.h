#pragma once

// The desktop's spreadsheet program, in which the user picks cell ranges:
// the settings dialogs open a device's workbook in it, the user selects the
// range there, saves the workbook and closes it, and the dialog reads the
// saved selection back from the file.

#include <QString>

#include <functional>

namespace davro {

// Opens the workbook at path in the program the desktop associates with it;
// false when the desktop could not start one.
using TFunc_OpenInSpreadsheetProgram = std::function<bool(const QString &path)>;

// The desktop's own opener (QDesktopServices).
bool OpenInDesktopSpreadsheetProgram(const QString &path);

} // namespace davro
