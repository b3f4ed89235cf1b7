#pragma once

// What the application page of the settings dialog asks of its owner
// besides the callbacks every show installs: the interface language, the
// new-version notice, the proxy dialog, the choice of a file to import and
// the clock that names exported files. The dialog has a default for each
// but the language, which only the owner of the translators can switch.

#include "model/ProxyAppSettings.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace davro {

// Installs the translators of a language (TLanguageEnum) into the
// application; true when the interface now runs in that language.
using TFunc_InstallAppLanguage = std::function<bool(int language)>;
// Shows the notice of a newer version modally; true when the user accepted.
using TFunc_ShowUpdateNotice = std::function<bool()>;
// Shows the proxy dialog modally over a copy of record; the record the
// dialog hands back on OK, nullptr on Cancel.
using TFunc_ShowNetworkFrm = std::function<ProxyAppSettingsPtr(const TProxyAppSettings &record)>;
// Asks for a file to import; the empty text when the user cancelled.
using TFunc_SelectImportFile = std::function<QString()>;
// The local time now.
using TFunc_LocalNow = std::function<QDateTime()>;

} // namespace davro
