#include "WindowClass.h"

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, const WindowClassLook& look)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, name, &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = look.Icon;
    windowClass.hIconSm = look.SmallIcon;
    windowClass.hCursor = look.Cursor;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}
