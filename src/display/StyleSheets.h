#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

class QApplication;

namespace davro {

// The program's visual styles, chosen by the names the settings store:
// "Tablet Light" (the default) and "Tablet Dark" are touch-friendly sheets
// over the Fusion style, "Classic" is the platform's own look without a
// sheet, "High Contrast" is black on white with thick focus frames.
//
// A style is a base style, a palette, an application font and a style
// sheet. The sheets only shape the standard controls (buttons, editors,
// lists, group boxes, tabs, scroll bars, menus) and take their colours from
// the palette; they never name the generic widget, frame or label classes,
// so the displays that fix their own colours (value frames, device tiles,
// header name) keep them through their palette or their own sheet whatever
// the style. Nor do they force a size on a control: frames that place
// controls at given pixels keep them there, and only controls a layout
// sizes (dialog buttons, tabs, popup lists) get the full touch height.
//
// Names are matched without regard to case; an unknown name stands for the
// default style (traced), so a damaged settings file still gives a look.
class TStyleSheets {
public:
    static inline const QString TabletLight = QStringLiteral("Tablet Light");
    static inline const QString TabletDark = QStringLiteral("Tablet Dark");
    static inline const QString Classic = QStringLiteral("Classic");
    static inline const QString HighContrast = QStringLiteral("High Contrast");

    // Every style name, in the order the style chooser lists them.
    static QStringList Names();
    static QString DefaultName();

    // Whether a style of that name exists.
    static bool Has(const QString &name);

    // The stored spelling of the style a name stands for: the known name,
    // else the default name.
    static QString Resolve(const QString &name);

    // The sheet text of the style; empty for "Classic".
    static QString Sheet(const QString &name);

    // The palette and application font the style runs with.
    static QPalette Palette(const QString &name);
    static QFont Font(const QString &name);

    // Makes the style the look of the whole application: base style,
    // palette, font and sheet. Returns the name of the style applied.
    // Applying the style already in force (applied last by this call to
    // this application, nothing changed since) leaves everything as it is,
    // so no widget is polished again.
    static QString Apply(QApplication &app, const QString &name);
};

} // namespace davro
