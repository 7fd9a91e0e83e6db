#pragma once

class QWidget;

// A top-level window's state as the window manager has it, which is not always what the program
// asked for: Qt marks a window minimized as soon as it asks, and a window manager without
// minimize (the tiling ones) leaves it shown and says nothing.

// Minimized as the window manager reports it: WM_STATE is IconicState and, where the window
// manager knows _NET_WM_STATE_HIDDEN, the window carries that too (as Qt reads it). Where no
// window manager has taken the window in (no WM_STATE), or there is no X11, what Qt holds.
bool isMinimizedByWindowManager(const QWidget* window);

// Call before a withdrawn window is shown normal again. Its WM_HINTS ask for the normal state,
// though Qt keeps the iconic one it wrote when the program last minimized the window; and its
// _NET_WM_STATE loses _NET_WM_STATE_HIDDEN, which EWMH leaves to the program while the window is
// withdrawn and some window managers keep from then on. Does nothing where there is no X11.
void prepareNormalMap(QWidget* window);
