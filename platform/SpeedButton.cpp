/*
 * A push button that clicking does not focus, and that takes the second press of a double click as
 * an ordinary press.
 */
#include "SpeedButton.h"

#include <QMouseEvent>

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

void TSpeedButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
