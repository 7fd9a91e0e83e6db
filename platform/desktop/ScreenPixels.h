#pragma once

#include <QPoint>

// Between the screen's own pixels, which X and D-Bus peers speak, and the coordinates QWidget
// uses, which Qt scales on a high-density screen. Qt keeps each screen's top-left corner where
// the screen has it and scales from there.
QPoint fromScreenPixels(const QPoint& pixels);
QPoint toScreenPixels(const QPoint& point);
