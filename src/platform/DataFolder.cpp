#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace davro {

QString DataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DAVRO.data"));
}

QString SettingFolder()
{
    return QDir(DataFolder()).filePath(QStringLiteral("setting"));
}

QString OutputFolder()
{
    return QDir(DataFolder()).filePath(QStringLiteral("output"));
}

QString ProxyLogFolder()
{
    return QDir(DataFolder()).filePath(QStringLiteral("ProxyLog"));
}

} // namespace davro
