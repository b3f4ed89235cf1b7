#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace davro::gallery {

// One picture of the gallery: a frame or dialog built in a fixed state at
// the size the program gives it. The build function makes the widget, sizes
// and shows it (showAt) and puts it into its state; the gallery then grabs it.
struct Scene {
    QString name;  // "one-axis-value"
    QString state; // "ng"
    QSize size;
    std::function<std::unique_ptr<QWidget>(const QSize &size)> build;
    bool hasTexts = true;      // rendered in every language, else in English only
    bool styled = true;        // rendered in every style, else in the default one only
    bool decimalComma = false; // rendered in a decimal-comma locale (de_DE)
    bool oneColour = false;    // shows a single colour by design (an empty strip), not blank
};

using SceneTable = std::vector<Scene>;

// Resizes the widget, shows it off screen and lets its layouts and resize
// handlers run, so that what is set next is laid out as in the program;
// no control keeps the focus.
void showAt(QWidget &widget, const QSize &size);

// The scenes of each area; allScenes() joins them in this order.
SceneTable standardScenes();   // style sample, picture sheets
SceneTable valueScenes();      // one-axis and two-axis value displays
SceneTable toleranceScenes();  // tolerance bars and tolerance input strips
SceneTable commandScenes();    // command strip and operation header
SceneTable deviceListScenes(); // device list panel
SceneTable listScenes();       // list display
SceneTable floatingScenes();   // floating per-device windows
SceneTable settingsScenes();   // settings dialog, page by page
SceneTable dialogScenes();     // the auxiliary dialogs
SceneTable allScenes();

} // namespace davro::gallery
