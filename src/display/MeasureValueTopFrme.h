#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>

namespace davro {

class TPictureIcon;

// The top row of the one-axis display: the receive icon, then the
// reference, the measuring mode and the calculation coefficient, packed
// from left to right with 50-pixel gaps as their texts change.
class TMeasureValueTopFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureValueTopFrme(QWidget *parent = nullptr);

    void SetReference(const QString &refStr);
    // A code outside 0..5 leaves the caption as it is.
    void SetModeDisp(int mode);
    void SetCoefficientDisp(const QString &coffStr);
    // 0 hides the icon; a code outside 0..2 leaves it as it is.
    void SetReceiveIcon(int rcvIcon);
    void SetColor(const QColor &fontColor, const QColor &bgColor);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Positioning();

    TPictureIcon *m_receiveIcon;
    QLabel *m_referenceVal;
    QLabel *m_modeLabel;
    QLabel *m_coefficient;
};

} // namespace davro
