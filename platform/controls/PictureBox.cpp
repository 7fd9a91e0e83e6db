/*
 * Keeps a picture and paints it, or a plain fill while there is none.
 */
#include "PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent, bool stretch) : QWidget(parent), stretch_(stretch)
{
    // Stretched, the painting covers the whole control, so Qt need not clear it first; otherwise
    // the area beside a small picture still needs its background.
    setAttribute(Qt::WA_OpaquePaintEvent, stretch);
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), palette().button());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(QPoint(0, 0), picture_);
}
