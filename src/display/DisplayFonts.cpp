/*
 * Registers the seven-segment font files with Qt, maps the face names onto installed families and
 * scales fonts by a factor. Install stops at the first failure, and its helpers write the reason
 * into the caller's string if one was passed.
 */
#include "display/DisplayFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace davro {

namespace {

bool LoadEmbeddedFace(const QString &resource, QString *error)
{
    if (QFontDatabase::addApplicationFont(resource) >= 0)
        return true;
    if (error)
        *error = QStringLiteral("The font %1 cannot be loaded").arg(resource);
    return false;
}

bool IsInstalled(const QString &family, QString *error)
{
    if (QFontDatabase::hasFamily(family))
        return true;
    if (error)
        *error = QStringLiteral("The font family %1 is not installed").arg(family);
    return false;
}

} // namespace

bool TDisplayFonts::Install(QString *error)
{
    static bool loaded = false;
    if (!loaded) {
        if (!LoadEmbeddedFace(QStringLiteral(":/fonts/DSEG7Classic-Regular.ttf"), error)
            || !LoadEmbeddedFace(QStringLiteral(":/fonts/DSEG7Classic-Bold.ttf"), error))
            return false;
        // Set only once both files are loaded: after a failure the next call tries both again, and
        // after a success no call registers them twice.
        loaded = true;
    }
    QFont::insertSubstitution(SegmentFace, SegmentFamily);
    QFont::insertSubstitutions(GothicFace, {GothicFamily, ChineseFamily});
    QFont::insertSubstitutions(UiFace, {UiFamily, ChineseFamily});
    for (const QString &family : {SegmentFamily, GothicFamily, UiFamily, ChineseFamily}) {
        if (!IsInstalled(family, error))
            return false;
    }
    return true;
}

QFont TDisplayFonts::Scaled(QFont font, qreal factor)
{
    // A font set in points has pixelSize() -1 and falls to the second branch. Pixels are rounded
    // and kept at 1 or more: 15 times 1.5 is 22.5, so 23.
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

} // namespace davro
