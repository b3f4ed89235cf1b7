#pragma once

// Export of the settings dialog's working copy: the whole settings (kind 0)
// or one section of every device (kinds 1..9, TSettingFileTypeEnum), into a
// file named after the kind and the local time. The folder is created when
// it is missing, and the result tells a written file from one that could
// not be written and from a section export with no device to take it from.

#include "model/AppSettings.h"

#include <QDateTime>
#include <QString>

namespace davro {

// The export file name of a kind: "Setting.Json_2024-0315-093005.Json" for
// the whole settings at 09:30:05 on 15 March 2024, "TolSetting_2024-0315-
// 093005.Json" for the tolerance section; empty for an unknown kind.
QString SettingsExportFileName(int kind, const QDateTime &localTime);

struct TSettingsExport {
    TFileExportResult Result = TFileExportResult::Failed;
    // The file written or meant to be written; empty for an unknown kind.
    QString Path;
};

// Writes the kind's file of settings into folder (created when missing).
// Failed, with a trace line, when the folder cannot be made or the file
// cannot be written; a file of that name that was there stays as it was.
// NothingToExport, with nothing created, for a section with no device.
TSettingsExport ExportSettingsFile(const TAppSettings &settings, int kind, const QString &folder,
                                   const QDateTime &localTime);

} // namespace davro
