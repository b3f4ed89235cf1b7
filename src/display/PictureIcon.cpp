/*
 * Keeps a picture name and a pixmap drawn from it for the widget's current size. Name changes and
 * resizes go through Render, so painting only copies the finished pixmap.
 */
#include "display/PictureIcon.h"

#include "display/Pictures.h"
#include "platform/DebugOutput.h"

#include <QPainter>
#include <QResizeEvent>

namespace davro {

TPictureIcon::TPictureIcon(QWidget *parent) : QWidget(parent) {}

bool TPictureIcon::SetPicture(const QString &name)
{
    if (!TPictures::Has(name)) {
        DebugOutput(QStringLiteral("[DBG] no picture named %1").arg(name));
        return false;
    }
    m_name = name;
    Render();
    return true;
}

void TPictureIcon::ClearPicture()
{
    m_name.clear();
    Render();
}

void TPictureIcon::ShowIndicator(const std::optional<QString> &picture)
{
    if (!picture)
        return;
    if (picture->isEmpty()) {
        hide();
        return;
    }
    SetPicture(*picture);
    show();
}

QSize TPictureIcon::sizeHint() const
{
    return {32, 32};
}

void TPictureIcon::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

void TPictureIcon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Render();
}

void TPictureIcon::Render()
{
    // The size is in logical pixels, so the pixel ratio goes along: a 32 by 32 box at ratio 2 gets
    // a picture of up to 64 device pixels a side.
    m_pixmap = m_name.isEmpty() ? QPixmap() : TPictures::Pixmap(m_name, size(), devicePixelRatioF());
    update();
}

} // namespace davro
