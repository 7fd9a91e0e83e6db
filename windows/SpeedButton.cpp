#include "SpeedButton.h"

#include "WindowClass.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <utility>

namespace {

constexpr wchar_t ClassName[] = L"ValkaroSpeedButton";

} // namespace

SpeedButton::SpeedButton(HWND form, int id, const std::wstring& caption, const std::wstring& spokenName)
    : Caption(caption)
{
    RegisterWindowClass(ClassName, &RouteToObject<SpeedButton>, {.Cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))});
    Window = CreateWindowExW(0, ClassName, spokenName.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, form,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

void SpeedButton::SetFont(const FaceFont& font)
{
    Font = &font;
    InvalidateRect(Window, nullptr, FALSE);
}

void SpeedButton::SetBounds(const RECT& bounds)
{
    SetWindowPos(Window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void SpeedButton::SetPressed(bool pressed)
{
    if (pressed == Pressed)
        return;
    Pressed = pressed;
    InvalidateRect(Window, nullptr, FALSE);
}

bool SpeedButton::ContainsCursor() const
{
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT bounds{};
    GetWindowRect(Window, &bounds);
    return PtInRect(&bounds, cursor) != FALSE;
}

void SpeedButton::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window, &client);
    const HDC buffer = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ previousBitmap = SelectObject(buffer, bitmap);
    // A push button as the system's visual style draws one; without a style, the classic one.
    RECT face = client;
    if (Theme) {
        // Round corners show the form's picture behind them.
        const int state = Pressed ? PBS_PRESSED : PBS_NORMAL;
        if (IsThemeBackgroundPartiallyTransparent(Theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(Window, buffer, &face);
        DrawThemeBackground(Theme, buffer, BP_PUSHBUTTON, state, &face, nullptr);
    } else {
        DrawFrameControl(buffer, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed ? DFCS_PUSHED : 0));
    }
    if (Font) {
        SelectedFont selected(buffer, *Font);
        SetBkMode(buffer, TRANSPARENT);
        SetTextColor(buffer, GetSysColor(COLOR_BTNTEXT));
        RECT text = client;
        // A sunken classic key's caption moves with it, one pixel down and right.
        if (Pressed && !Theme)
            OffsetRect(&text, 1, 1);
        DrawTextW(buffer, Caption.c_str(), static_cast<int>(Caption.size()), &text,
                  DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(buffer);
}

LRESULT SpeedButton::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: Theme = OpenThemeData(Window, L"BUTTON"); return 0;
    case WM_THEMECHANGED:
        if (Theme)
            CloseThemeData(Theme);
        Theme = OpenThemeData(Window, L"BUTTON");
        InvalidateRect(Window, nullptr, FALSE);
        return 0;
    case WM_DESTROY:
        if (Theme)
            CloseThemeData(std::exchange(Theme, nullptr));
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window, &paint);
        Paint(dc);
        EndPaint(Window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        Held = true;
        SetCapture(Window);
        SetPressed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (Held)
            SetPressed(ContainsCursor());
        return 0;
    case WM_LBUTTONUP: {
        const bool click = Held && ContainsCursor();
        Held = false;
        SetPressed(false);
        ReleaseCapture();
        if (click)
            SendMessageW(GetParent(Window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Window), BN_CLICKED),
                         reinterpret_cast<LPARAM>(Window));
        return 0;
    }
    case WM_CAPTURECHANGED:
        Held = false;
        SetPressed(false);
        return 0;
    default: break;
    }
    return DefWindowProcW(Window, message, wParam, lParam);
}
