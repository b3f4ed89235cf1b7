/*
 * Assembles the one-axis display and forwards each call to the part that shows it. Top, centre and
 * bottom share a column that takes the width left over by the fixed right panel, with the title
 * strip above both. The parts meet in SetCenterValue, where the judgement made for the centre also
 * colours the unit in the right column. Colours and tolerance therefore have to be set before the
 * value they should apply to. Qt parents own the child frames, so nothing is deleted here.
 */
#include "display/MeasureValueFrme.h"

#include "display/MeasureValueBottomFrme.h"
#include "display/MeasureValueCenterFrme.h"
#include "display/MeasureValueRightFrme.h"
#include "display/MeasureValueTopFrme.h"
#include "display/ValueFrameStyle.h"
#include "window/ToleranceJudge.h"
#include "window/ValueIndicatorTexts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace davro {

namespace {

// 28 pixels more than the 157 of the right column; the stretch in front of the column takes them
// up and holds it at the right edge.
constexpr int kRightPanelWidth = 185;

// Passing parent to the constructor installs the layout on it. Without margins and spacing the
// frames meet with no background showing between them.
QVBoxLayout *TightColumn(QWidget *parent)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

TMeasureValueFrme::TMeasureValueFrme(QWidget *parent)
    : QFrame(parent), m_measuredDispLabel(AddTitleStrip(this, tr("Measurement Display")))
{
    setObjectName(QStringLiteral("TMeasureValueFrme"));
    SetBackgroundColor(*this, Qt::black);

    auto *panelCenter = new QWidget(this);
    panelCenter->setObjectName(QStringLiteral("Panel_Center"));
    m_top = new TMeasureValueTopFrme(panelCenter);
    m_center = new TMeasureValueCenterFrme(panelCenter);
    m_bottom = new TMeasureValueBottomFrme(panelCenter);
    QVBoxLayout *centerColumn = TightColumn(panelCenter);
    centerColumn->addWidget(m_top);
    // Top and bottom have fixed heights, so all extra height goes to the number.
    centerColumn->addWidget(m_center, 1);
    centerColumn->addWidget(m_bottom);

    auto *panelRight = new QWidget(this);
    panelRight->setObjectName(QStringLiteral("Panel_Right"));
    panelRight->setFixedWidth(kRightPanelWidth);
    m_right = new TMeasureValueRightFrme(panelRight);
    auto *rightRow = new QHBoxLayout(panelRight);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->setSpacing(0);
    rightRow->addStretch(1);
    rightRow->addWidget(m_right);

    // Created without a parent; addLayout below gives it to the outer column, which then owns it.
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(panelCenter, 1);
    body->addWidget(panelRight);
    QVBoxLayout *column = TightColumn(this);
    column->addWidget(m_measuredDispLabel);
    column->addLayout(body, 1);
}

void TMeasureValueFrme::Initialize()
{
    // Reads the image's size as it is at this moment; later resizes reach the centre through its
    // own signal.
    m_center->Initialize();
}

// Record counts, colours and tolerance are not reset and keep their last setting.
void TMeasureValueFrme::SetDefaultDisplay()
{
    // The dashes take the normal value path, so they also become the text that a later resize
    // repaints.
    SetCenterValue(QStringLiteral("----"), 4, QString());
    SetReference(QString());
    SetRecordIcon(0);
    SetReceiveIcon(0);
    // 5 is the last code the mode table takes; one beyond it would leave the old caption standing.
    SetModeDisp(5);
    SetCoefficientDisp(QString());
    SetBatteryIcon(QString());
    SetHoldDisp(false);
    SetDirectionDisp(2);
    SetUnitDisp(QString());
    SetCommHist(QString());
}

void TMeasureValueFrme::SetCenterValue(const QString &Value, int resoType, const QString &unitsType)
{
    m_center->FontPaint(Value, resoType);
    // The colour is worked out a second time from the same text, so number and unit agree because
    // no colour or tolerance change comes in between.
    m_right->SetUnitColor(m_center->GetFontColor(Value));
    // With "ERR" and a unit of "mm" an empty unit is passed on, although its colour has just been
    // set.
    SetUnitDisp(TValueIndicatorTexts::BlanksUnit(Value) ? QString() : unitsType);
}

void TMeasureValueFrme::SetReference(const QString &refStr)
{
    m_top->SetReference(refStr);
}

void TMeasureValueFrme::SetModeDisp(int mode)
{
    m_top->SetModeDisp(mode);
}

void TMeasureValueFrme::SetCoefficientDisp(const QString &coffStr)
{
    m_top->SetCoefficientDisp(coffStr);
}

void TMeasureValueFrme::SetRecordIcon(int status)
{
    m_bottom->SetRecordIcon(status);
}

void TMeasureValueFrme::SetReceiveIcon(int rcvIcon)
{
    m_top->SetReceiveIcon(rcvIcon);
}

void TMeasureValueFrme::SetBatteryIcon(const QString &battIconName)
{
    m_right->SetBatteryIcon(battIconName);
}

void TMeasureValueFrme::SetHoldDisp(bool onoff)
{
    m_right->SetHoldDisp(onoff);
}

void TMeasureValueFrme::SetDirectionDisp(int direct)
{
    m_right->SetDirectionDisp(direct);
}

void TMeasureValueFrme::SetUnitDisp(const QString &unitType)
{
    m_right->SetUnitDisp(unitType);
}

void TMeasureValueFrme::SetCommHist(const QString &histry)
{
    m_bottom->SetCmdHistText(histry);
}

void TMeasureValueFrme::SetRecordFileValue(int reccnt)
{
    m_bottom->SetRecordFileValue(reccnt);
}

void TMeasureValueFrme::SetRecordCountValue(int reccnt)
{
    m_bottom->SetRecordCountValue(reccnt);
}

void TMeasureValueFrme::SetColor(const QColor &FontColor, const QColor &BGColor, const QColor &NgFontColor)
{
    SetBackgroundColor(*this, BGColor);
    m_top->SetColor(FontColor, BGColor);
    // This also returns the unit to the plain text colour, even after an NG value, until the next
    // SetCenterValue judges again.
    m_right->SetColor(FontColor, BGColor);
    m_bottom->SetColor(FontColor, BGColor);
    m_center->SetColor(FontColor, BGColor, NgFontColor);
}

void TMeasureValueFrme::SetTolerance(bool tolEnable, double baseValue, double heighValue, double lowValue)
{
    // The fields are filled by position, so this order must match the declaration of TTolerance.
    m_center->SetTolerance(TTolerance{tolEnable, baseValue, heighValue, lowValue});
}

QSize TMeasureValueFrme::sizeHint() const
{
    return {640, 400};
}

} // namespace davro
