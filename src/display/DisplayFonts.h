#pragma once

#include <QFont>
#include <QString>

namespace davro {

// The face names the displays ask for, and the installed families behind
// them: "7barP" is the seven-segment face embedded in the program,
// "MSゴシック" and "Tahoma" are mapped onto Debian's IPAGothic and DejaVu
// Sans, with WenQuanYi for Chinese texts.
struct TDisplayFonts {
    static inline const QString SegmentFace = QStringLiteral("7barP");
    static inline const QString GothicFace = QStringLiteral("MSゴシック");
    static inline const QString UiFace = QStringLiteral("Tahoma");

    static inline const QString SegmentFamily = QStringLiteral("DSEG7 Classic");
    static inline const QString GothicFamily = QStringLiteral("IPAGothic");
    static inline const QString UiFamily = QStringLiteral("DejaVu Sans");
    static inline const QString ChineseFamily = QStringLiteral("WenQuanYi Micro Hei");

    // Loads the embedded seven-segment face into the application's font
    // database and maps the three face names. Needs a QGuiApplication;
    // safe to call more than once. False, with the reason, when a face
    // cannot be loaded or a mapped family is not installed.
    static bool Install(QString *error = nullptr);

    // The font made factor times larger, whether its size is set in points
    // or in pixels (the styles set the application font in pixels, where
    // the point size reads -1).
    static QFont Scaled(QFont font, qreal factor);
};

} // namespace davro
