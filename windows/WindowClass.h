#pragma once
// Our window classes and the C++ object behind each window. A window is created with its object
// as CreateWindowEx's last argument; the object is kept with the window from WM_NCCREATE on, so
// that every message after it reaches the object's handler, and let go at WM_NCDESTROY.

#include <windows.h>

struct WindowClassLook {
    HICON Icon = nullptr;
    HICON SmallIcon = nullptr;
    HCURSOR Cursor = nullptr; // none: the window sets its cursor itself (WM_SETCURSOR)
};

// Registers the class the first time it is asked for; a later call finds it and does nothing.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, const WindowClassLook& look = {});

// The object that window was created for, or nullptr for the few messages before WM_NCCREATE.
template <typename Object>
Object* ObjectOfWindow(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // WM_NCDESTROY is the window's last message: it still reaches the object, nothing after it.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return object;
}

// The window procedure of a class of ours that keeps its window in Window and handles its
// messages in Handle: every message from WM_NCCREATE on reaches that object.
template <typename Object>
LRESULT CALLBACK RouteToObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* object = ObjectOfWindow<Object>(window, message, lParam);
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE)
        object->Window = window;
    return object->Handle(message, wParam, lParam);
}
