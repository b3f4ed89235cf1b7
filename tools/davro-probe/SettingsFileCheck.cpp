#include "SettingsFileCheck.h"

#include "model/AppSettings.h"
#include "model/SettingsFile.h"

#include <QFileInfo>

namespace davro::probe {

std::optional<QString> SettingsFileProblem(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("no settings file %1").arg(path);
    // No key is needed: a proxy password that does not decipher is kept as
    // it is and does not fail the load.
    TAppSettings scratch;
    if (!ReadSettingsFile(scratch, path, std::nullopt))
        return QStringLiteral("the settings file %1 is broken: it cannot be read or fails a check "
                              "(QT_LOGGING_RULES=davro.debug=true shows why)")
            .arg(path);
    return std::nullopt;
}

} // namespace davro::probe
