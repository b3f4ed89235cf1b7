#pragma once

#include "window/ToleranceJudge.h"

#include <QColor>
#include <QFrame>
#include <QString>

namespace davro {

class TValueImage;

// The centre of the one-axis display: the received value painted large,
// right-aligned and 48 pixels below the middle, in the colour of its
// tolerance judgement. The last value is kept and painted again whenever
// the image is resized.
class TMeasureValueCenterFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureValueCenterFrme(QWidget *parent = nullptr);

    // Takes the painting area from the image's size.
    void Initialize();

    // Paints a received value text at a resolution code (see
    // TOneAxisValueFormat::DisplayText for what is drawn in which face).
    void FontPaint(const QString &svalue, int resoType);

    // The colour a received value text is drawn in: the NG colour when the
    // tolerance is on and the value lies outside it, else the text colour.
    QColor GetFontColor(const QString &sValue) const;

    // Stored for the next value; nothing is repainted.
    void SetColor(const QColor &fontColor, const QColor &bgColor, const QColor &ngFontColor);
    void SetTolerance(const TTolerance &tolerance);

    QSize sizeHint() const override;

private:
    void FrameResize();

    TValueImage *m_measureValueImage;
    QColor Font_Color;
    QColor BG_Color;
    QColor Ng_Font_Color;
    QString mesValue = QStringLiteral("----");
    int ResoType = 4;
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    TTolerance m_tolerance;
};

} // namespace davro
