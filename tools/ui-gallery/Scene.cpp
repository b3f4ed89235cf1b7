#include "Scene.h"

#include <QApplication>

namespace davro::gallery {

void showAt(QWidget &widget, const QSize &size)
{
    widget.resize(size);
    widget.show();
    QCoreApplication::processEvents();
    // A window shown off screen becomes active and its first control takes
    // the focus; a scene shows a focus frame only where it sets one.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

SceneTable allScenes()
{
    SceneTable scenes;
    for (SceneTable part :
         {standardScenes(), valueScenes(), toleranceScenes(), commandScenes(), deviceListScenes(),
          listScenes(), floatingScenes(), settingsScenes(), dialogScenes()})
        scenes.insert(scenes.end(), std::make_move_iterator(part.begin()),
                      std::make_move_iterator(part.end()));
    return scenes;
}

} // namespace davro::gallery
