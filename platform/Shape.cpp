/*
 * Paints the shape as two nested fills, the white one inset by one pixel.
 */
#include "Shape.h"

#include <QPainter>

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
}
