#pragma once
// The notification-area icon, over QSystemTrayIcon, in the shape of the call the calculator
// was written against: a record describing the icon, added and deleted by message. Mouse
// activity on the icon comes back to the window as its callback message, with the icon id
// as wParam and the mouse message (WM_LBUTTONDOWN, WM_RBUTTONDOWN) as lParam.

#include <QIcon>

#include <array>

class TFormFrame;

enum : unsigned {
    NIM_ADD = 0x0,
    NIM_DELETE = 0x2,
};

enum : unsigned {
    NIF_MESSAGE = 0x1,
    NIF_ICON = 0x2,
    NIF_TIP = 0x4,
};

struct NOTIFYICONDATA {
    unsigned cbSize = 0;   // 88, the size of the record's first layout
    TFormFrame* hWnd = nullptr;
    unsigned uID = 0;
    unsigned uFlags = 0;
    unsigned uCallbackMessage = 0;
    QIcon hIcon;
    std::array<char, 64> szTip{}; // at most 63 characters and a terminating zero (UTF-8)
};

// NIM_ADD shows the icon; it fails (false) when the icon is already there or no notification
// area exists. NIM_DELETE removes it; it fails when there is none.
bool Shell_NotifyIcon(unsigned message, const NOTIFYICONDATA* data);

// Whether the desktop has a notification area to hold the icon right now.
bool NotificationAreaAvailable();
