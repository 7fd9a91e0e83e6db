#pragma once

#include <QByteArrayView>

#include <optional>

// The dots per inch the desktop asks X programs to draw at: the Xft.dpi entry of the X resources
// (the root window's RESOURCE_MANAGER). As Qt reads it, the last entry counts and a fraction is
// rounded; nullopt when there is none, or none that is a positive number.
std::optional<int> xftDpiIn(QByteArrayView resources);
