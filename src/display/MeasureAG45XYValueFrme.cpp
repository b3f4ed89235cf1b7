/*
 * Assembles the two-axis display from a title strip, a left column, a centre with the X and Y
 * panes, and a command line at the bottom. Each setter forwards its arguments to the child that
 * shows them; settings that concern both axes go to both panes in turn. Initialize has to run
 * before the first value. Axis captions must be set after a value, because painting a value resets
 * them.
 */
#include "display/MeasureAG45XYValueFrme.h"

#include "display/DisplayFonts.h"
#include "display/MeasureAG45XYCenterValueFrme.h"
#include "display/MeasureAG45XYCenterXValueFrme.h"
#include "display/MeasureAG45XYLeftValueFrme.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "window/ToleranceJudge.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace davro {

namespace {

constexpr int kCommHistPixelSize = 21;

} // namespace

TMeasureAG45XYValueFrme::TMeasureAG45XYValueFrme(QWidget *parent)
    : QFrame(parent), m_measuredDispLabel(AddTitleStrip(this, tr("Measurement Display"))),
      m_left(new TMeasureAG45XYLeftValueFrme(this)), m_center(new TMeasureAG45XYCenterValueFrme(this)),
      m_commHistLabel(AddFrameLabel(this, QStringLiteral("CommHistLabel"),
                                    FaceFont(TDisplayFonts::UiFace, kCommHistPixelSize), Qt::AlignCenter,
                                    LimeColor()))
{
    setObjectName(QStringLiteral("TMeasureAG45XYValueFrme"));
    SetBackgroundColor(*this, Qt::black);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(m_left);
    // The left column has a fixed width, so the centre takes whatever width remains.
    body->addWidget(m_center, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_measuredDispLabel);
    // The stretch gives spare height to the body, while the title strip and the command line keep
    // their own.
    column->addLayout(body, 1);
    column->addWidget(m_commHistLabel);
}

void TMeasureAG45XYValueFrme::Initialize()
{
    m_center->CenterXValuePane().Initialize();
    m_center->CenterYValuePane().Initialize();
}

void TMeasureAG45XYValueFrme::SetDefaultDisplay()
{
    // The order matters at the end: the captions come last, after the values have been painted.
    // The command line below is not part of the empty state and keeps its text.
    SetCenterValue(QStringLiteral("----"), QStringLiteral("----"), 4, QString());
    SetUnitDisp(QString());
    SetRecordIcon(0);
    SetReceiveIcon(0);
    SetSBattery(QString());
    SetDBattery(QString());
    SetAxisDisp(QStringLiteral("X:"), QStringLiteral("Y:"));
}

// Paints X, then Y, then puts the same unit in both panes. A caller that wants captions other than
// "X:" and "Y:" has to call SetAxisDisp again after this.
void TMeasureAG45XYValueFrme::SetCenterValue(const QString &Xvalue, const QString &Yvalue, int resoType,
                                             const QString &unitsType)
{
    m_center->FontPaintX(Xvalue, resoType, unitsType);
    m_center->FontPaintY(Yvalue, resoType, unitsType);
    SetUnitDisp(unitsType);
}

void TMeasureAG45XYValueFrme::SetUnitDisp(const QString &unitType)
{
    m_center->CenterXValuePane().SetUnitDisp(unitType);
    m_center->CenterYValuePane().SetUnitDisp(unitType);
}

void TMeasureAG45XYValueFrme::SetAxisDisp(const QString &AxisX, const QString &AxisY)
{
    m_center->CenterXValuePane().SetAxisCaption(AxisX);
    m_center->CenterYValuePane().SetAxisCaption(AxisY);
}

void TMeasureAG45XYValueFrme::SetSBattery(const QString &batval)
{
    m_left->SetSBattery(batval);
}

void TMeasureAG45XYValueFrme::SetDBattery(const QString &batval)
{
    m_left->SetDBattery(batval);
}

void TMeasureAG45XYValueFrme::SetRecordIcon(int status)
{
    m_left->SetRecordIcon(status);
}

void TMeasureAG45XYValueFrme::SetReceiveIcon(int rcvIcon)
{
    m_left->SetReceiveIcon(rcvIcon);
}

void TMeasureAG45XYValueFrme::SetCommHist(const QString &histry)
{
    m_commHistLabel->setText(histry);
}

// The background reaches the frame itself, the command line, the left column, the centre and both
// panes. The text colour goes to the command line and the panes but not to the left column, and
// the title strip is given neither.
void TMeasureAG45XYValueFrme::SetColor(const QColor &FontColor, const QColor &BGColor,
                                       const QColor &NgFontColor)
{
    SetBackgroundColor(*this, BGColor);
    SetBackgroundColor(*m_commHistLabel, BGColor);
    SetTextColor(*m_commHistLabel, FontColor);
    m_left->SetColor(BGColor);
    SetBackgroundColor(*m_center, BGColor);
    m_center->CenterXValuePane().SetColor(FontColor, BGColor, NgFontColor);
    m_center->CenterYValuePane().SetColor(FontColor, BGColor, NgFontColor);
}

void TMeasureAG45XYValueFrme::SetTolerance(bool tolEnable, double baseValue, double heighValue,
                                           double lowValue)
{
    // The values are matched by position: enable flag, base, high, low. The last three are all
    // doubles, so a swapped pair would still compile and shift the judgement of both axes.
    const TTolerance tolerance{tolEnable, baseValue, heighValue, lowValue};
    m_center->CenterXValuePane().SetTolerance(tolerance);
    m_center->CenterYValuePane().SetTolerance(tolerance);
}

QSize TMeasureAG45XYValueFrme::sizeHint() const
{
    return {640, 400};
}

} // namespace davro
