/*
 * Derives a label's font from its size. A resize, a new face or, without a sizing text, a new
 * caption leads to Fit, which finds the pixel size and hands face and font on to a follower.
 * ShowCaption turns the stored caption into the painted text for the current face, so it has to
 * run after a change of either.
 */
#include "display/FittedLabel.h"

#include "display/ValueFrameStyle.h"
#include "display/ValueImage.h"

#include <QResizeEvent>

#include <algorithm>

namespace davro {

TFittedLabel::TFittedLabel(const QString &face, const QString &fitText, int startSize, QWidget *parent)
    : QLabel(parent), m_face(face), m_fitText(fitText), m_startSize(startSize)
{
    setTextFormat(Qt::PlainText);
    // The font follows the size, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Fit();
}

void TFittedLabel::Follow(TFittedLabel &leader)
{
    // From here on Fit returns at once for this label. The leader keeps a plain pointer to one
    // follower, which must therefore exist as long as the leader is fitted.
    m_follows = true;
    leader.m_follower = this;
    m_face = leader.m_face;
    setFont(leader.font());
    ShowCaption();
}

void TFittedLabel::SetFace(const QString &face)
{
    if (face == m_face)
        return;
    m_face = face;
    ShowCaption();
    Fit();
}

void TFittedLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    ShowCaption();
    if (m_fitText.isEmpty())
        Fit();
}

void TFittedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void TFittedLabel::Fit()
{
    if (m_follows)
        return;
    const int start = m_startSize > 0 ? m_startSize : height();
    TValueDrawing sizing;
    sizing.Text = m_fitText.isEmpty() ? m_caption : m_fitText;
    sizing.Face = m_face;
    const int pixelSize =
        std::max(FittingPixelSize(m_face, TValueImage::PaintedText(sizing), start, width(), height()), 1);
    const QFont fitted = FaceFont(m_face, pixelSize);
    if (fitted != font())
        setFont(fitted);
    // The follower repaints its caption too, since the painted text depends on the face.
    if (m_follower) {
        m_follower->m_face = m_face;
        m_follower->setFont(fitted);
        m_follower->ShowCaption();
    }
}

void TFittedLabel::ShowCaption()
{
    TValueDrawing shown;
    shown.Text = m_caption;
    shown.Face = m_face;
    setText(TValueImage::PaintedText(shown));
}

} // namespace davro
