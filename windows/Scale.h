#pragma once
// The forms are laid out for a 96-dpi screen; on any other the whole face, fonts and pictures
// included, grows by the ratio of the screen's dots per inch to 96.

#include "FaceLayout.h"

#include <windows.h>

struct Scale {
    UINT Dpi = USER_DEFAULT_SCREEN_DPI;

    int operator()(int designPixels) const { return MulDiv(designPixels, static_cast<int>(Dpi), USER_DEFAULT_SCREEN_DPI); }

    // Both corners are scaled, so neighbours that touch at 96 dpi still touch.
    RECT operator()(const Face::Rect& place) const
    {
        return {(*this)(place.Left), (*this)(place.Top), (*this)(place.Left + place.Width),
                (*this)(place.Top + place.Height)};
    }

    SIZE operator()(const Face::Size& size) const { return {(*this)(size.Width), (*this)(size.Height)}; }

    bool operator==(const Scale&) const = default;
};

// The dots per inch of the monitor the window is on (the system's before it has one).
inline Scale ScaleOf(HWND window)
{
    const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
    return {dpi ? dpi : USER_DEFAULT_SCREEN_DPI};
}
