#pragma once

#include <QPoint>

#include <optional>

class QWidget;

// A top-level window's place on the screen as the X server has it, in the coordinates
// QWidget::pos() uses. When a window manager moves a window as it maps it, Qt hears of the move
// only after the window is exposed. None where there is no X11.
std::optional<QPoint> placeOnScreen(const QWidget* window);

// Asks the window manager to move the window to 'at', also while Qt still believes it is there.
// Does nothing where there is no X11.
void askToMoveTo(QWidget* window, const QPoint& at);
