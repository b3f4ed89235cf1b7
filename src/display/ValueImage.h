#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

namespace davro {

// How a value text sits in its image and how large its font is.
enum class TValuePlacement {
    // Right-aligned, vertically centred in a canvas-sized rectangle centred
    // on the image and moved one pixel left and 48 pixels down; font height
    // 35 % of the canvas height, truncated, and lower for a text that would
    // not fit the width: no digit of a reading is ever cut off.
    Lowered,
    // Right-aligned, vertically centred in the canvas; the largest font
    // height up to the canvas height at which FitText is no wider than it.
    FittedRight,
    // Centred both ways in the canvas, sized like FittedRight.
    FittedCentre,
};

// What a value image shows: one line of text in a face and colour on a
// background, placed by a rule.
struct TValueDrawing {
    QString Text;
    QString Face; // a face name of TDisplayFonts
    QColor TextColor = Qt::green;
    QColor Background = Qt::black;
    TValuePlacement Placement = TValuePlacement::Lowered;
    QString FitText; // sizes the fitted placements
    QSize Canvas;    // the painting area the sizes are taken from

    friend bool operator==(const TValueDrawing &, const TValueDrawing &) = default;
};

// A custom-painted image of one value text. It paints what it is given and
// nothing else; its owner repaints the value on Resized().
class TValueImage : public QWidget {
    Q_OBJECT
public:
    explicit TValueImage(QWidget *parent = nullptr);

    void SetDrawing(const TValueDrawing &drawing);
    const TValueDrawing &Drawing() const { return m_drawing; }

    // The font height the drawing is painted at; 0 when nothing fits.
    static int PixelSizeFor(const TValueDrawing &drawing);
    // The font the drawing is painted in.
    static QFont FontFor(const TValueDrawing &drawing);

    // The text as painted: the seven-segment face draws a blank as its
    // digit-wide blank "!", so that blanks hold a digit's place.
    static QString PaintedText(const TValueDrawing &drawing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Whether the font fitted for the current drawing also serves drawing.
    bool KeepsFont(const TValueDrawing &drawing) const;

    TValueDrawing m_drawing;
    // The drawing's font; fitted again only when what sizes it changes.
    QFont m_font;
    int m_pixelSize = 0;
};

} // namespace davro
