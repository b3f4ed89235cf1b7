/*
 * Names and writes an export file, reporting the outcome together with the path. The result starts
 * as Failed, so the early returns for an unknown kind or an uncreatable folder need not set it.
 */
#include "dialogs/SettingsFileTransfer.h"

#include "model/PartialSettingsFile.h"
#include "platform/DebugOutput.h"

#include <QDir>

namespace davro {

QString SettingsExportFileName(int kind, const QDateTime &localTime)
{
    if (kind == SettingFileAll)
        return QStringLiteral("Setting.Json") + localTime.toString(QStringLiteral("_yyyy-MMdd-HHmmss"))
               + QStringLiteral(".Json");
    return PartSettingsFileName(kind, localTime);
}

TSettingsExport ExportSettingsFile(const TAppSettings &settings, int kind, const QString &folder,
                                   const QDateTime &localTime)
{
    TSettingsExport done;
    const QString name = SettingsExportFileName(kind, localTime);
    if (name.isEmpty()) {
        DebugOutput(QStringLiteral("[DBG] ExportSettingsFile : unknown file type ") + QString::number(kind));
        return done;
    }
    // Set before the remaining checks, so the caller can name the intended file even when nothing
    // gets written.
    done.Path = QDir(folder).filePath(name);
    // Tested before the folder is made, so that an export with nothing to write leaves no new
    // folder behind.
    if (kind != SettingFileAll && settings.Devices().empty()) {
        DebugOutput(QStringLiteral("[DBG] ExportSettingsFile : no device registered, nothing exported"));
        done.Result = TFileExportResult::NothingToExport;
        return done;
    }
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        DebugOutput(QStringLiteral("[DBG] ExportSettingsFile : folder cannot be created: ") + folder);
        return done;
    }
    done.Result = settings.fileExport(done.Path, kind);
    if (done.Result == TFileExportResult::Failed)
        DebugOutput(QStringLiteral("[DBG] ExportSettingsFile : export failed: ") + done.Path);
    return done;
}

} // namespace davro
