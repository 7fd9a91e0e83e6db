#pragma once

class QWidget;

// A top-level window's state as the window manager has it, which is not always what the program
// asked for: Qt marks a window minimized as soon as it asks, and a window manager without
// minimize (the tiling ones) leaves it shown and says nothing.

// Minimized as the window manager reports it: WM_STATE is IconicState and, where the window
// manager knows _NET_WM_STATE_HIDDEN, the window carries that too (as Qt reads it). Where no
// window manager has taken the window in (no WM_STATE), or there is no X11, what Qt holds.
bool isMinimizedByWindowManager(const QWidget* window);
