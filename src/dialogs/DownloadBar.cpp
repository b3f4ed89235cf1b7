/*
 * Draws a transfer's progress: the setters store the range and position and request a repaint, and
 * paintEvent turns them into a filled width through Fraction.
 */
#include "dialogs/DownloadBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace davro {

namespace {

constexpr int kBarHeight = 17;
constexpr int kBarWidth = 300;
constexpr int kMinimumWidth = 60;

} // namespace

double TDownloadProgress::Fraction() const
{
    // The default 0..0 range and a reversed one end here, so clamp gets ordered bounds and the
    // division a positive divisor.
    if (Maximum <= Minimum)
        return 0.0;
    // Positions are stored unclamped and limited here: in 0..200, 50 gives 0.25 and 250 gives 1.
    const qint64 done = std::clamp(Position, Minimum, Maximum) - Minimum;
    return static_cast<double>(done) / static_cast<double>(Maximum - Minimum);
}

TDownloadBar::TDownloadBar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TDownloadBar::SetRange(qint64 minimum, qint64 maximum)
{
    m_progress.Minimum = minimum;
    m_progress.Maximum = maximum;
    m_progress.Position = minimum;
    update();
}

void TDownloadBar::SetPosition(qint64 position)
{
    if (position == m_progress.Position)
        return;
    m_progress.Position = position;
    update();
}

QSize TDownloadBar::sizeHint() const
{
    return {kBarWidth, kBarHeight};
}

QSize TDownloadBar::minimumSizeHint() const
{
    return {kMinimumWidth, kBarHeight};
}

void TDownloadBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().base());
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    // At the hinted width of 300 the inside is 298 pixels, so half done fills 149.
    const int filled = static_cast<int>(std::lround(inside.width() * m_progress.Fraction()));
    if (filled > 0)
        painter.fillRect(QRect(inside.left(), inside.top(), filled, inside.height()), palette().highlight());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
}

} // namespace davro
