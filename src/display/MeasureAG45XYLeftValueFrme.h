#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>

namespace davro {

class TPictureIcon;

// The left column of the two-axis display: receive and record icons and
// the battery texts of the sensor unit ("S:") and the display unit ("D:"),
// placed at fixed fractions of the column.
class TMeasureAG45XYLeftValueFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureAG45XYLeftValueFrme(QWidget *parent = nullptr);

    void SetSBattery(const QString &batval);
    void SetDBattery(const QString &batval);
    // 0 hides an icon; a code outside 0..2 leaves it as it is.
    void SetRecordIcon(int status);
    void SetReceiveIcon(int rcvIcon);
    void SetColor(const QColor &bgColor);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TPictureIcon *m_receiveIcon;
    TPictureIcon *m_recordIcon;
    QLabel *m_sbatteryLabel;
    QLabel *m_dbatteryLabel;
};

} // namespace davro
