/*
 * Sends trace text to a Qt logging category.
 */
#include "platform/DebugOutput.h"

namespace davro {

Q_LOGGING_CATEGORY(lcDavro, "davro", QtInfoMsg)

void DebugOutput(const QString &text)
{
    // noquote() keeps Qt from adding quotes and escapes.
    qCDebug(lcDavro).noquote() << text;
}

} // namespace davro
