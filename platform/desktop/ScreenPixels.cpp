#include "ScreenPixels.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

QPoint fromScreenPixels(const QPoint& pixels)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        if (QRect(geometry.topLeft(), geometry.size() * ratio).contains(pixels))
            return geometry.topLeft() + ((pixels - geometry.topLeft()).toPointF() / ratio).toPoint();
    }
    return pixels;
}

QPoint toScreenPixels(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        return point;
    const QPoint corner = screen->geometry().topLeft();
    return corner + ((point - corner).toPointF() * screen->devicePixelRatio()).toPoint();
}
