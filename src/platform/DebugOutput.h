#pragma once

#include <QLoggingCategory>
#include <QString>

namespace davro {

// Trace lines of the system. They go to the "davro" logging category, whose
// debug output is off unless enabled (QT_LOGGING_RULES="davro.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcDavro)

// Writes one trace line, exactly as given.
void DebugOutput(const QString &text);

} // namespace davro
