/*
 * Notes a left press in pressed_ and checks it on release; QLabel still gets both events.
 */
#include "LinkLabel.h"

#include <QMouseEvent>

#include <utility>

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The exchange clears the flag wherever the left release lands, so a press that ended outside
    // cannot pair with a later release.
    if (event->button() == Qt::LeftButton && std::exchange(pressed_, false) &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
