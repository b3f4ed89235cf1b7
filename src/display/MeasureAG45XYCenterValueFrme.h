#pragma once

#include <QFrame>
#include <QString>

namespace davro {

class TMeasureAG45XYCenterXValueFrme;

// The centre of the two-axis display: the X row above the Y row, sharing
// the height equally.
class TMeasureAG45XYCenterValueFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureAG45XYCenterValueFrme(QWidget *parent = nullptr);

    // Each sets its row's axis label to "X:" or "Y:", splits the sign off
    // svalue and paints sign and digits.
    void FontPaintX(const QString &svalue, int resoType, const QString &unitsType);
    void FontPaintY(const QString &svalue, int resoType, const QString &unitsType);

    TMeasureAG45XYCenterXValueFrme &CenterXValuePane() { return *m_centerXValuePane; }
    TMeasureAG45XYCenterXValueFrme &CenterYValuePane() { return *m_centerYValuePane; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static void FontPaint(TMeasureAG45XYCenterXValueFrme &row, const QString &caption, const QString &svalue,
                          int resoType, const QString &unitsType);

    QWidget *m_image1;
    TMeasureAG45XYCenterXValueFrme *m_centerXValuePane;
    TMeasureAG45XYCenterXValueFrme *m_centerYValuePane;
};

} // namespace davro
