#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>

namespace davro {

class TMeasureValueBottomFrme;
class TMeasureValueCenterFrme;
class TMeasureValueRightFrme;
class TMeasureValueTopFrme;

// The one-axis value display: the current reading of one instrument as a
// large seven-segment number in the colour of its tolerance judgement,
// with the instrument's status around it. A passive view: every indicator
// is set through the operations below.
class TMeasureValueFrme : public QFrame {
    Q_OBJECT
public:
    explicit TMeasureValueFrme(QWidget *parent = nullptr);

    // Once after creation, before the first value.
    void Initialize();
    // The empty state: "------", no icons, blank labels.
    void SetDefaultDisplay();

    // Paints Value, colours the unit like it and shows unitsType; an error
    // text ("ERR", "Error", "OVER") blanks the unit instead.
    void SetCenterValue(const QString &Value, int resoType, const QString &unitsType);
    void SetReference(const QString &refStr);
    void SetModeDisp(int mode);
    void SetCoefficientDisp(const QString &coffStr);
    void SetRecordIcon(int status);
    void SetReceiveIcon(int rcvIcon);
    void SetBatteryIcon(const QString &battIconName);
    void SetHoldDisp(bool onoff);
    void SetDirectionDisp(int direct);
    void SetUnitDisp(const QString &unitType);
    void SetCommHist(const QString &histry);
    void SetRecordFileValue(int reccnt);
    void SetRecordCountValue(int reccnt);

    // The colours of the labels and of the next value; nothing is repainted.
    void SetColor(const QColor &FontColor, const QColor &BGColor, const QColor &NgFontColor);
    // The tolerance the next value is judged against; nothing is repainted.
    void SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue);

    QSize sizeHint() const override;

private:
    QLabel *m_measuredDispLabel;
    TMeasureValueTopFrme *m_top;
    TMeasureValueCenterFrme *m_center;
    TMeasureValueBottomFrme *m_bottom;
    TMeasureValueRightFrme *m_right;
};

} // namespace davro
