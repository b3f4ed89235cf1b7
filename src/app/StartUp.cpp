/*
 * Tests by trial whether a folder accepts new files, and makes the data folders, tracing each path
 * that fails.
 */
#include "app/StartUp.h"

#include "platform/DebugOutput.h"

#include <QDir>
#include <QFile>

namespace davro {

bool CheckWriteAccess(const QString &exeFolder)
{
    QFile probe(QDir(exeFolder).filePath(kWriteTestFileName));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        DebugOutput(QStringLiteral("[DBG] CheckWriteAccess : %1 cannot be created").arg(probe.fileName()));
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

bool CreateDataFolders(const QString &exeFolder)
{
    // One failure does not stop the loop, so the remaining folders are still made. mkpath() also
    // succeeds for a folder that already exists.
    bool all = true;
    for (const QString &folder :
         {OutputFolderOf(exeFolder), SettingFolderOf(exeFolder), ProxyLogFolderOf(exeFolder)}) {
        if (!QDir().mkpath(folder)) {
            DebugOutput(QStringLiteral("[DBG] CreateDataFolders : %1 cannot be created").arg(folder));
            all = false;
        }
    }
    return all;
}

} // namespace davro
