#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>

namespace davro {

class TMeasureAG45XYCenterValueFrme;
class TMeasureAG45XYLeftValueFrme;

// The two-axis value display: the X and Y values of a two-axis instrument
// in two rows, each with its axis label, sign, digits and unit in the
// colour of the axis's tolerance judgement; icons and battery texts on
// the left, the last command issued below. A passive view driven through
// the operations below.
class TMeasureAG45XYValueFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureAG45XYValueFrme(QWidget *parent = nullptr);

    // Once after creation, before the first value.
    void Initialize();
    // The empty state: " -----" in both rows, no sign, blank units, no
    // icons, empty battery texts, "X:" and "Y:".
    void SetDefaultDisplay();

    // Paints both rows, then shows the unit. The caller passes "RangeOver"
    // for both values when either axis is over range.
    void SetCenterValue(const QString &Xvalue, const QString &Yvalue, int resoType, const QString &unitsType);
    void SetUnitDisp(const QString &unitType);
    // The axis labels; painting a value resets them to "X:" and "Y:".
    void SetAxisDisp(const QString &AxisX, const QString &AxisY);
    void SetSBattery(const QString &batval);
    void SetDBattery(const QString &batval);
    void SetRecordIcon(int status);
    void SetReceiveIcon(int rcvIcon);
    void SetCommHist(const QString &histry);

    // The colours of the labels and of the next values; nothing is repainted.
    void SetColor(const QColor &FontColor, const QColor &BGColor, const QColor &NgFontColor);
    // The tolerance both axes are judged against; nothing is repainted.
    void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue);

    QSize sizeHint() const override;

private:
    QLabel *m_measuredDispLabel;
    TMeasureAG45XYLeftValueFrme *m_left;
    TMeasureAG45XYCenterValueFrme *m_center;
    QLabel *m_commHistLabel;
};

} // namespace davro
