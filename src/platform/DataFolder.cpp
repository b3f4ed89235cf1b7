/*
 * Builds the paths of the data folder and its sub-folders without touching the disk; the functions
 * without a parameter pass the running executable's folder to their counterparts.
 */
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace davro {

QString DataFolderOf(const QString &exeFolder)
{
    return QDir(exeFolder).filePath(QStringLiteral("DAVRO.data"));
}

QString SettingFolderOf(const QString &exeFolder)
{
    return QDir(DataFolderOf(exeFolder)).filePath(QStringLiteral("setting"));
}

QString OutputFolderOf(const QString &exeFolder)
{
    return QDir(DataFolderOf(exeFolder)).filePath(QStringLiteral("output"));
}

QString ProxyLogFolderOf(const QString &exeFolder)
{
    return QDir(DataFolderOf(exeFolder)).filePath(QStringLiteral("ProxyLog"));
}

QString DataFolder()
{
    // applicationDirPath() needs an existing QCoreApplication, so this and the functions below can
    // be used only after it is created.
    return DataFolderOf(QCoreApplication::applicationDirPath());
}

QString SettingFolder()
{
    return SettingFolderOf(QCoreApplication::applicationDirPath());
}

QString OutputFolder()
{
    return OutputFolderOf(QCoreApplication::applicationDirPath());
}

QString ProxyLogFolder()
{
    return ProxyLogFolderOf(QCoreApplication::applicationDirPath());
}

} // namespace davro
