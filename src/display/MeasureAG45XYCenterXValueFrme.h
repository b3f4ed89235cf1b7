#pragma once

#include "window/ToleranceJudge.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>

namespace davro {

class TValueImage;

// One axis row of the two-axis display: axis label, sign, digits and
// unit. The digits of every value share one font height; the sign, the
// digits, the axis label and the unit take the judgement colour of the
// signed value. The last sign and digits are painted again on resize.
class TMeasureAG45XYCenterXValueFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureAG45XYCenterXValueFrme(QWidget *parent = nullptr);

    // Takes the painting areas from the images and sets the axis label's
    // font to its display size.
    void Initialize();

    // Paints the sign ("+", "-" or empty) of the digits svalue.
    void PlusMinusPaint(const QString &sign, const QString &svalue);
    // Paints the digits, after their sign: see
    // TTwoAxisValueFormat::DisplayText for what is drawn in which face.
    void FontPaint(const QString &svalue, int resoType, const QString &unitsType);

    // The colour of a signed axis value: the NG colour when the tolerance
    // is on and the value lies outside it, else the text colour.
    QColor GetFontColor(const QString &signedValue) const;

    void SetAxisCaption(const QString &caption);
    void SetUnitDisp(const QString &unitType);
    // Stored for the next value; the labels take fontColor now.
    void SetColor(const QColor &fontColor, const QColor &bgColor, const QColor &ngFontColor);
    void SetTolerance(const TTolerance &tolerance);

    QSize sizeHint() const override;

private:
    void DigitsResize();
    void SignResize();

    QLabel *m_coordinateLabel;
    TValueImage *m_plusMinusImage;
    TValueImage *m_valueImage;
    QLabel *m_valueUnit;

    QColor Font_Color;
    QColor BG_Color;
    QColor Ng_Font_Color;
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    QString mesValue = QStringLiteral("----");
    int ResoType = 4;
    QString UnitsType;
    TTolerance m_tolerance;
    int SignCanvasWidth = 0;
    int SignCanvasHeight = 0;
    QString SignValue;
};

} // namespace davro
