#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <limits>

namespace davro {

// The fixed colours and faces of the value frames. The frames paint the
// colours they are given, whatever the style says.

// Fills the widget's background with color.
void SetBackgroundColor(QWidget &widget, const QColor &color);

// Draws the widget's text in color.
void SetTextColor(QWidget &widget, const QColor &color);

// A display face (a face name of TDisplayFonts) at a pixel height.
QFont FaceFont(const QString &face, int pixelSize, bool bold = false);

// The largest pixel size from largest down at which text in the face is
// no wider than maxWidth and no taller than maxHeight; 0 when not even one
// pixel fits. Text grows with its pixel size: the size a measurement at a
// reference size predicts is tried first and corrected a step at a time.
int FittingPixelSize(const QString &face, const QString &text, int largest, int maxWidth,
                     int maxHeight = std::numeric_limits<int>::max());

// A label of a frame: named, in its font, alignment and text colour, on
// the frame's background.
QLabel *AddFrameLabel(QWidget *parent, const QString &objectName, const QFont &font, Qt::Alignment alignment,
                      const QColor &textColor);

// The 23-pixel title strip "MeasuredDispLabel" above a display, in the
// colours of an inactive window title with bold 13-pixel text.
QLabel *AddTitleStrip(QWidget *parent, const QString &caption);

} // namespace davro
