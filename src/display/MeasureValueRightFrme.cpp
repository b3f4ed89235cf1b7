/*
 * Shows the battery picture and three captions in a column of fixed width, placed by arithmetic on
 * the frame's size and not by a layout. A label is made exactly as large as its text, so the hold,
 * direction and unit setters end in FrameResize, which places the children anew. A resize event
 * takes the same path. Battery and colour changes leave text and size alone and need no new
 * placement.
 */
#include "display/MeasureValueRightFrme.h"

#include "display/DisplayFonts.h"
#include "display/PictureIcon.h"
#include "display/StoredColor.h"
#include "display/ValueFrameStyle.h"
#include "window/ValueIndicatorTexts.h"

#include <QResizeEvent>

#include <algorithm>
#include <optional>

namespace davro {

namespace {

constexpr int kWidth = 157;

// A label as large as its text with its top left at (left, top); a text
// that would run past the column's right edge is right-justified against it.
void Place(QLabel &label, int left, int top, int columnWidth)
{
    // The label must already hold its new text, because sizeHint is computed from it. In a column
    // of 157 with left at 78, a text 100 wide starts at min(78, 57) = 57. One 200 wide would give
    // -43 and is held at 0, so its start stays visible.
    const QSize size = label.sizeHint();
    label.setGeometry(QRect(QPoint(std::max(0, std::min(left, columnWidth - size.width())), top), size));
}

} // namespace

TMeasureValueRightFrme::TMeasureValueRightFrme(QWidget *parent)
    : QFrame(parent), m_batteryIcon(new TPictureIcon(this)),
      m_holdLabel(AddFrameLabel(this, QStringLiteral("HoldLabel"), FaceFont(TDisplayFonts::UiFace, 19, true),
                                Qt::AlignRight | Qt::AlignVCenter, LimeColor())),
      m_directionLabel(AddFrameLabel(this, QStringLiteral("DirectionLabel"),
                                     FaceFont(TDisplayFonts::UiFace, 19, true),
                                     Qt::AlignRight | Qt::AlignVCenter, LimeColor())),
      m_unitLabel(AddFrameLabel(this, QStringLiteral("UnitLabel"), FaceFont(TDisplayFonts::UiFace, 35, true),
                                Qt::AlignRight | Qt::AlignVCenter, LimeColor()))
{
    setObjectName(QStringLiteral("TMeasureValueRightFrme"));
    setFixedWidth(kWidth);
    m_batteryIcon->setObjectName(QStringLiteral("BatteryIcon"));
    FrameResize();
}

void TMeasureValueRightFrme::SetBatteryIcon(const QString &battIconName)
{
    if (battIconName.isEmpty())
        m_batteryIcon->ClearPicture();
    else
        m_batteryIcon->SetPicture(battIconName);
}

void TMeasureValueRightFrme::SetHoldDisp(bool onoff)
{
    m_holdLabel->setText(TValueIndicatorTexts::HoldText(onoff));
    FrameResize();
}

void TMeasureValueRightFrme::SetDirectionDisp(int direct)
{
    // No text and an empty text differ here: the first keeps the old caption, the second clears
    // it.
    if (const std::optional<QString> text = TValueIndicatorTexts::DirectionText(direct))
        m_directionLabel->setText(*text);
    FrameResize();
}

void TMeasureValueRightFrme::SetUnitDisp(const QString &unitType)
{
    m_unitLabel->setText(TValueIndicatorTexts::UnitText(unitType));
    FrameResize();
}

void TMeasureValueRightFrme::SetUnitColor(const QColor &color)
{
    SetTextColor(*m_unitLabel, color);
}

void TMeasureValueRightFrme::SetColor(const QColor &fontColor, const QColor &bgColor)
{
    SetBackgroundColor(*this, bgColor);
    // The unit is included, so a judgement colour from SetUnitColor lasts no longer than the next
    // call of this method.
    for (QLabel *label : {m_holdLabel, m_directionLabel, m_unitLabel})
        SetTextColor(*label, fontColor);
}

QSize TMeasureValueRightFrme::sizeHint() const
{
    return {kWidth, 317};
}

void TMeasureValueRightFrme::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    FrameResize();
}

void TMeasureValueRightFrme::FrameResize()
{
    const int w = width();
    const int h = height();
    // Integer divisions throughout. At 157 by 317 the icon gets (39, 15) and 78 by 63, hold starts
    // at (78, 105), direction at (78, 158) and the unit at (7, 212), before Place shifts a wide
    // text to the left.
    m_batteryIcon->setGeometry(w / 4, h / 20, w / 2, h / 5);
    Place(*m_holdLabel, w / 2, h / 3, w);
    Place(*m_directionLabel, w / 2, h / 2, w);
    Place(*m_unitLabel, w / 20, h - h / 3, w);
}

} // namespace davro
