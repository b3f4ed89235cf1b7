#pragma once

#include <QString>

namespace davro {

// The data folder "DAVRO.data" beside the executable, and its sub-folders.
// Paths only: the program start-up creates the folders.
QString DataFolder();
QString SettingFolder();  // DAVRO.data/setting
QString OutputFolder();   // DAVRO.data/output
QString ProxyLogFolder(); // DAVRO.data/ProxyLog

// The same folders for an executable in exeFolder.
QString DataFolderOf(const QString &exeFolder);
QString SettingFolderOf(const QString &exeFolder);
QString OutputFolderOf(const QString &exeFolder);
QString ProxyLogFolderOf(const QString &exeFolder);

} // namespace davro
