/*
 * A push button that clicking does not focus and that takes a double click as two presses.
 */
#include "KeyButton.h"

#include <QMouseEvent>

KeyButton::KeyButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

void KeyButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
