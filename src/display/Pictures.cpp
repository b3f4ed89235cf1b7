#include "display/Pictures.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace davro {

namespace {

const QString kFolder = QStringLiteral(":/pictures");

// Lower-cased name -> resource path, built once from the embedded folder.
const QHash<QString, QString> &PictureIndex()
{
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> paths;
        const QDir folder(kFolder);
        for (const QString &file : folder.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
            const QString name = file.chopped(4);
            paths.insert(name.toLower(), folder.filePath(file));
        }
        return paths;
    }();
    return index;
}

QString PathOf(const QString &name)
{
    return PictureIndex().value(name.toLower());
}

} // namespace

bool TPictures::Has(const QString &name)
{
    return !name.isEmpty() && !PathOf(name).isEmpty();
}

QPixmap TPictures::Pixmap(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    const QString path = PathOf(name);
    if (path.isEmpty() || size.isEmpty())
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    QPixmap pixmap(fitted * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
    return pixmap;
}

QIcon TPictures::Icon(const QString &name)
{
    const QString path = PathOf(name);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QStringList TPictures::Names()
{
    QStringList names;
    for (const QString &file : QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files))
        names << file.chopped(4);
    return names;
}

} // namespace davro
