#pragma once
// The program's icon (resource 1), at the size the system wants for a kind of icon on its
// screen: SM_CXICON for Alt+Tab, SM_CXSMICON for title bars and the tray.

#include "Resources.h"

#include <windows.h>

inline HICON ApplicationIcon(int metric)
{
    const int size = GetSystemMetricsForDpi(metric, GetDpiForSystem());
    const HANDLE icon =
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APPLICATION_ICON), IMAGE_ICON, size, size, LR_SHARED);
    // Without its own, the system's application icon.
    return icon ? static_cast<HICON>(icon) : LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
}
