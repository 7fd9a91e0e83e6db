#pragma once

#include <QPoint>

#include <optional>

// Where a StatusNotifierItem host asked for a tray icon's menu. A host that draws no menu of its
// own calls the item's ContextMenu(x, y) with the place of the click on the screen;
// QSystemTrayIcon passes the call on as a Context activation without the place. The calls are
// seen on their way in, before Qt delivers them, so the place is known by the time the
// activation arrives.

// From now on; once is enough.
void watchTrayMenuRequests();

// The place of the last ContextMenu call not taken yet, in the coordinates QWidget uses, and
// forgets it; none when no call came since.
std::optional<QPoint> takeTrayMenuRequest();
