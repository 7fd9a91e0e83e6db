#pragma once

class QWidget;

// Keeps a dialog's window out of the task bar, beside its owner's entry.
//
// Task bars leave out a window that is transient for a normal one, but Qt marks every frameless
// window with KDE's "override" type ahead of "normal", and some task bars (LXQt's) then no longer
// see a normal owner and give the dialog an entry of its own. _NET_WM_STATE_SKIP_TASKBAR says
// it in words every task bar reads.
//
// Call it while the window is not mapped, each time before it is shown: a window manager drops
// the state when the window is withdrawn, and Qt keeps what it finds there when it maps the
// window. Does nothing where there is no X11.
void leaveOutOfTaskBar(QWidget* window);
