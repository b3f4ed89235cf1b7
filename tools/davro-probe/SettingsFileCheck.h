#pragma once

#include <QString>

#include <optional>

namespace davro::probe {

// Why the settings file at path cannot be used: it is missing, cannot be
// read, or fails the checks of the settings reader. Nothing when it loads.
// The file is only read, never changed.
std::optional<QString> SettingsFileProblem(const QString &path);

} // namespace davro::probe
