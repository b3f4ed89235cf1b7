#include "display/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSvgRenderer>
#include <QThread>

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

// Whether the caller runs in the application's GUI thread, the only one the
// caches below are used from.
bool InGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The parsed source of each picture drawn so far, by resource path, so that
// drawing a picture at another size does not read and parse it again. The
// renderers are children of the application object and end with it; an
// entry whose renderer has ended is parsed anew. GUI thread only.
QSvgRenderer &RendererOf(const QString &path)
{
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    QPointer<QSvgRenderer> &renderer = renderers[path];
    if (!renderer)
        renderer = new QSvgRenderer(path, QCoreApplication::instance());
    return *renderer;
}

// The key of a drawn picture in the pixmap cache: the lower-cased name, the
// box and the device pixel ratio.
QString CacheKey(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    return QStringLiteral("davro.picture/%1/%2x%3@%4")
        .arg(name.toLower(), QString::number(size.width()), QString::number(size.height()),
             QString::number(devicePixelRatio, 'g', 6));
}

QPixmap Render(QSvgRenderer &renderer, const QSize &size, qreal devicePixelRatio)
{
    const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    QPixmap pixmap(fitted * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
    return pixmap;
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
    if (!InGuiThread()) {
        // Away from the GUI thread the caches are not touched.
        QSvgRenderer renderer(path);
        return renderer.isValid() ? Render(renderer, size, devicePixelRatio) : QPixmap();
    }
    const QString key = CacheKey(name, size, devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QSvgRenderer &renderer = RendererOf(path);
    if (!renderer.isValid())
        return {};
    pixmap = Render(renderer, size, devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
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
