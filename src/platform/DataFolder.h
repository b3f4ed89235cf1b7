#pragma once

#include <QString>

namespace davro {

// The data folder "DAVRO.data" beside the executable, and its sub-folders.
// Paths only: the program start-up creates the folders.
QString DataFolder();
QString SettingFolder();  // DAVRO.data/setting
QString OutputFolder();   // DAVRO.data/output
QString ProxyLogFolder(); // DAVRO.data/ProxyLog

} // namespace davro
