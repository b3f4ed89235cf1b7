#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace davro {

// The program's pictures (SVG sources of our own embedded under :/pictures),
// looked up by the names the program uses, without regard to case.
//
// Drawn pictures are kept: a picture asked for again at the same size and
// device pixel ratio (the command buttons of every list row, the device
// tiles) comes from Qt's pixmap cache, and a picture's parsed source is kept
// for drawing it at other sizes. Both caches belong to the GUI thread; a
// call from another thread draws afresh and leaves them alone.
class TPictures {
public:
    // Whether a picture of that name exists.
    static bool Has(const QString &name);

    // The picture rendered to fit within size, keeping its proportions, on a
    // transparent background; a null pixmap for an unknown name. Rendered
    // for the screen's device pixel ratio. The pixmap may be shared with the
    // cache; painting on it detaches the caller's copy.
    static QPixmap Pixmap(const QString &name, const QSize &size, qreal devicePixelRatio = 1.0);

    // The picture as an icon that renders sharply at any size.
    static QIcon Icon(const QString &name);

    // Every picture name, as stored.
    static QStringList Names();
};

} // namespace davro
