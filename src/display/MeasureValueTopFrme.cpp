/*
 * Keeps a receive icon at a fixed spot and chains three text labels behind it. Positioning is the
 * last step of the text setters, the constructor and the resize event: a label begins where the
 * one before it ends, so one changed text moves those that follow. SetReceiveIcon leaves that step
 * out, because showing or hiding the icon does not change its box.
 */
#include "display/MeasureValueTopFrme.h"

#include "display/DisplayFonts.h"
#include "display/PictureIcon.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "window/ValueIndicatorTexts.h"

#include <QResizeEvent>

#include <optional>

namespace davro {

namespace {

constexpr int kHeight = 60;
constexpr int kGap = 50;
// Centred in the row's height: (60 - 50) / 2 = 5 pixels above and below.
const QRect kReceiveIconBox(8, 5, 50, 50);

} // namespace

TMeasureValueTopFrme::TMeasureValueTopFrme(QWidget *parent)
    : QFrame(parent), m_receiveIcon(new TPictureIcon(this)),
      m_referenceVal(AddFrameLabel(this, QStringLiteral("ReferenceVal"), FaceFont(TDisplayFonts::UiFace, 29),
                                   Qt::AlignLeft | Qt::AlignTop, LimeColor())),
      m_modeLabel(AddFrameLabel(this, QStringLiteral("ModeLabel"), FaceFont(TDisplayFonts::UiFace, 25),
                                Qt::AlignLeft | Qt::AlignTop, LimeColor())),
      m_coefficient(AddFrameLabel(this, QStringLiteral("Coefficient"), FaceFont(TDisplayFonts::UiFace, 21),
                                  Qt::AlignLeft | Qt::AlignTop, LimeColor()))
{
    setObjectName(QStringLiteral("TMeasureValueTopFrme"));
    setFixedHeight(kHeight);
    m_receiveIcon->setObjectName(QStringLiteral("ReceiveIcon"));
    m_receiveIcon->setGeometry(kReceiveIconBox);
    m_receiveIcon->hide();
    // Comes last because it reads the icon's geometry and the fixed height set above.
    Positioning();
}

void TMeasureValueTopFrme::SetReference(const QString &refStr)
{
    m_referenceVal->setText(refStr);
    Positioning();
}

void TMeasureValueTopFrme::SetModeDisp(int mode)
{
    // An unknown mode yields an empty optional, which must not be dereferenced.
    if (const std::optional<QString> text = TValueIndicatorTexts::ModeText(mode))
        m_modeLabel->setText(*text);
    Positioning();
}

void TMeasureValueTopFrme::SetCoefficientDisp(const QString &coffStr)
{
    m_coefficient->setText(coffStr);
    Positioning();
}

void TMeasureValueTopFrme::SetReceiveIcon(int rcvIcon)
{
    m_receiveIcon->ShowIndicator(TValueIndicatorTexts::ReceivePicture(rcvIcon));
}

void TMeasureValueTopFrme::SetColor(const QColor &fontColor, const QColor &bgColor)
{
    SetBackgroundColor(*this, bgColor);
    for (QLabel *label : {m_referenceVal, m_coefficient, m_modeLabel})
        SetTextColor(*label, fontColor);
}

QSize TMeasureValueTopFrme::sizeHint() const
{
    return {455, kHeight};
}

void TMeasureValueTopFrme::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    Positioning();
}

// Each label as wide as its text, the full height of the row.
void TMeasureValueTopFrme::Positioning()
{
    const int h = height();
    // Starts at 8 + 50 + 50 = 108, also while the icon is hidden, since a hidden widget keeps its
    // geometry.
    int left = m_receiveIcon->x() + m_receiveIcon->width() + kGap;
    for (QLabel *label : {m_referenceVal, m_modeLabel, m_coefficient}) {
        label->setGeometry(left, h / 30, label->sizeHint().width(), h);
        // With a reference 80 wide the mode starts at 108 + 80 + 50 = 238. An empty label still
        // adds its gap.
        left = label->x() + label->width() + kGap;
    }
}

} // namespace davro
