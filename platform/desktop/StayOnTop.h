#pragma once

class QWidget;

// Lets a shown top-level window that was made with Qt::WindowStaysOnTopHint leave the layer
// above the other windows, and come back to it, while keeping its native window.
//
// Changing the hint itself would do the same on the screen, but Qt's X11 backend then makes
// the X window anew at the window's next show: window managers, task bars, screen readers and
// scripts that hold on to it would lose it. Instead this asks the window manager directly
// (_NET_WM_STATE_ABOVE), and the hint stays as the window was made, so every later show maps
// it on top again.
//
// Does nothing where there is no X11 (Wayland has no stay-on-top for clients), nor without a
// window manager, which is the one that keeps windows in layers.
void setStaysOnTop(QWidget* window, bool onTop);
