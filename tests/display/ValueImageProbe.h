#pragma once

// Pixel probes for the value displays' tests: what a widget paints, read
// back from its grabbed image.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace davro::test {

// The widget as painted, with its children.
inline QImage Grab(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels have exactly this colour.
inline int CountColor(const QImage &image, const QColor &color)
{
    const QRgb wanted = color.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] | 0xFF000000u) == (wanted | 0xFF000000u) ? 1 : 0;
    }
    return count;
}

// The smallest rectangle holding every pixel that is not the background;
// empty when there is none.
inline QRect InkBounds(const QImage &image, const QColor &background)
{
    const QRgb paper = background.rgb() | 0xFF000000u;
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000u) != paper)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace davro::test
