/*
 * Fills a narrow fixed-width column with two picture indicators and two battery texts. The setters
 * hand the raw codes and battery strings to TValueIndicatorTexts and pass the result straight to
 * the icon or label, so the column stores no values itself. No layout is used: resizeEvent places
 * the children, and until it has run they have no useful positions.
 */
#include "display/MeasureAG45XYLeftValueFrme.h"

#include "display/DisplayFonts.h"
#include "display/PictureIcon.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "window/ValueIndicatorTexts.h"

#include <QResizeEvent>

namespace davro {

namespace {

constexpr int kWidth = 99;
constexpr int kBatteryPixelSize = 21;

} // namespace

TMeasureAG45XYLeftValueFrme::TMeasureAG45XYLeftValueFrme(QWidget *parent)
    : QFrame(parent), m_receiveIcon(new TPictureIcon(this)), m_recordIcon(new TPictureIcon(this)),
      m_sbatteryLabel(AddFrameLabel(this, QStringLiteral("SbatteryLabel"),
                                    FaceFont(TDisplayFonts::UiFace, kBatteryPixelSize),
                                    Qt::AlignLeft | Qt::AlignVCenter, LimeColor())),
      m_dbatteryLabel(AddFrameLabel(this, QStringLiteral("DbatteryLabel"),
                                    FaceFont(TDisplayFonts::UiFace, kBatteryPixelSize),
                                    Qt::AlignLeft | Qt::AlignVCenter, LimeColor()))
{
    setObjectName(QStringLiteral("TMeasureAG45XYLeftValueFrme"));
    setFixedWidth(kWidth);
    m_receiveIcon->setObjectName(QStringLiteral("ReceiveIcon"));
    m_recordIcon->setObjectName(QStringLiteral("RecordIcon"));
    // Hidden explicitly, because children created before their parent is shown would otherwise
    // appear together with it.
    m_receiveIcon->hide();
    m_recordIcon->hide();
}

void TMeasureAG45XYLeftValueFrme::SetSBattery(const QString &batval)
{
    m_sbatteryLabel->setText(TValueIndicatorTexts::BatteryText(QStringLiteral("S:"), batval));
}

void TMeasureAG45XYLeftValueFrme::SetDBattery(const QString &batval)
{
    m_dbatteryLabel->setText(TValueIndicatorTexts::BatteryText(QStringLiteral("D:"), batval));
}

void TMeasureAG45XYLeftValueFrme::SetRecordIcon(int status)
{
    m_recordIcon->ShowIndicator(TValueIndicatorTexts::RecordPicture(status));
}

void TMeasureAG45XYLeftValueFrme::SetReceiveIcon(int rcvIcon)
{
    m_receiveIcon->ShowIndicator(TValueIndicatorTexts::ReceivePicture(rcvIcon));
}

// The battery labels stay lime whatever the colour settings say.
void TMeasureAG45XYLeftValueFrme::SetColor(const QColor &bgColor)
{
    SetBackgroundColor(*this, bgColor);
    SetTextColor(*m_sbatteryLabel, LimeColor());
    SetTextColor(*m_dbatteryLabel, LimeColor());
}

QSize TMeasureAG45XYLeftValueFrme::sizeHint() const
{
    // The width is fixed in the constructor, so the hint matters for the height.
    return {kWidth, 352};
}

// The record icon's box reaches below the column; its picture sits at the
// box's top and shows.
void TMeasureAG45XYLeftValueFrme::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The integer fractions, traced at 99 x 352: the receive icon sits at (49, 44) and is 33 x 88,
    // the record icon starts at y 308, and the battery texts start at x 12 with y 132 and y 220,
    // each 88 high, so they meet without overlapping.
    const int w = width();
    const int h = height();
    m_receiveIcon->setGeometry(w / 2, h / 8, w / 3, h / 4);
    m_recordIcon->setGeometry(w / 2, h - h / 8, w / 3, h / 4);
    m_sbatteryLabel->setGeometry(w / 8, h / 2 - h / 8, w, h / 4);
    m_dbatteryLabel->setGeometry(w / 8, h / 2 + h / 8, w, h / 4);
}

} // namespace davro
