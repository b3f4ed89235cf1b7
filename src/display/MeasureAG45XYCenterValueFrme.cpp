/*
 * Stacks two identical axis rows and feeds each one a signed value. FontPaintX and FontPaintY
 * differ in the row and caption they pass to the shared FontPaint, which separates the sign from
 * the digits and has the row draw both. The rows have no layout manager here: resizeEvent places
 * them by hand.
 */
#include "display/MeasureAG45XYCenterValueFrme.h"

#include "display/MeasureAG45XYCenterXValueFrme.h"
#include "window/ValueFormat.h"

#include <QResizeEvent>

namespace davro {

TMeasureAG45XYCenterValueFrme::TMeasureAG45XYCenterValueFrme(QWidget *parent)
    : QFrame(parent), m_image1(new QWidget(this)),
      m_centerXValuePane(new TMeasureAG45XYCenterXValueFrme(this)),
      m_centerYValuePane(new TMeasureAG45XYCenterXValueFrme(this))
{
    setObjectName(QStringLiteral("TMeasureAG45XYCenterValueFrme"));
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_centerXValuePane->setObjectName(QStringLiteral("CenterXValuePane"));
    m_centerYValuePane->setObjectName(QStringLiteral("CenterYValuePane"));
    // Both rows are of the same class, which starts with the X caption, so the second one has to
    // be relabelled.
    m_centerYValuePane->SetAxisCaption(QStringLiteral("Y："));
}

void TMeasureAG45XYCenterValueFrme::FontPaintX(const QString &svalue, int resoType, const QString &unitsType)
{
    FontPaint(*m_centerXValuePane, QStringLiteral("X:"), svalue, resoType, unitsType);
}

void TMeasureAG45XYCenterValueFrme::FontPaintY(const QString &svalue, int resoType, const QString &unitsType)
{
    FontPaint(*m_centerYValuePane, QStringLiteral("Y:"), svalue, resoType, unitsType);
}

QSize TMeasureAG45XYCenterValueFrme::sizeHint() const
{
    return {541, 352};
}

// The X row takes the upper half (truncated), the Y row the rest.
void TMeasureAG45XYCenterValueFrme::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Created before the two rows, this widget lies beneath them and spans the whole area.
    m_image1->setGeometry(0, 0, w, h);
    m_centerXValuePane->setGeometry(0, 0, w, h / 2);
    // Subtracting gives the odd pixel to this row: a height of 353 splits into 176 and 177,
    // leaving no gap.
    m_centerYValuePane->setGeometry(0, h / 2, w, h - h / 2);
}

void TMeasureAG45XYCenterValueFrme::FontPaint(TMeasureAG45XYCenterXValueFrme &row, const QString &caption,
                                              const QString &svalue, int resoType, const QString &unitsType)
{
    row.SetAxisCaption(caption);
    const TSignedDigits split = TTwoAxisValueFormat::SplitSign(svalue);
    // The sign goes first because the row remembers it, and FontPaint then uses it to judge the
    // digits.
    row.PlusMinusPaint(split.Sign, split.Digits);
    row.FontPaint(split.Digits, resoType, unitsType);
}

} // namespace davro
