#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace davro {

// The program's pictures (SVG sources of our own embedded under :/pictures),
// looked up by the names the program uses, without regard to case.
class TPictures {
public:
    // Whether a picture of that name exists.
    static bool Has(const QString &name);

    // The picture rendered to fit within size, keeping its proportions, on a
    // transparent background; a null pixmap for an unknown name. Rendered
    // for the screen's device pixel ratio.
    static QPixmap Pixmap(const QString &name, const QSize &size, qreal devicePixelRatio = 1.0);

    // The picture as an icon that renders sharply at any size.
    static QIcon Icon(const QString &name);

    // Every picture name, as stored.
    static QStringList Names();
};

} // namespace davro
