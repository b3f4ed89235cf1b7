#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>

namespace davro {

class TPictureIcon;

// The right column of the one-axis display: battery icon, hold, measuring
// direction and unit, placed at fixed fractions of the column.
class TMeasureValueRightFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureValueRightFrme(QWidget *parent = nullptr);

    // An empty name clears the picture; a name without a picture leaves
    // the previous one.
    void SetBatteryIcon(const QString &battIconName);
    void SetHoldDisp(bool onoff);
    // A code the direction table does not know leaves the caption.
    void SetDirectionDisp(int direct);
    void SetUnitDisp(const QString &unitType);
    // The unit takes the judgement colour of the value.
    void SetUnitColor(const QColor &color);
    void SetColor(const QColor &fontColor, const QColor &bgColor);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FrameResize();

    TPictureIcon *m_batteryIcon;
    QLabel *m_holdLabel;
    QLabel *m_directionLabel;
    QLabel *m_unitLabel;
};

} // namespace davro
