#include "FaceLabel.h"

#include "WindowClass.h"

#include <utility>

namespace {

constexpr wchar_t ClassName[] = L"ValkaroLabel";

} // namespace

FaceLabel::FaceLabel(HWND form, int id, const std::wstring& caption) : Text(caption)
{
    RegisterWindowClass(ClassName, &FaceLabel::Procedure);
    Window = CreateWindowExW(0, ClassName, caption.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, form,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

void FaceLabel::SetCaption(const std::wstring& caption)
{
    if (caption == Text)
        return;
    Text = caption;
    if (!NamedApart)
        SetWindowTextW(Window, Text.c_str());
    InvalidateRect(Window, nullptr, FALSE);
}

void FaceLabel::SetAccessibleName(const std::wstring& name)
{
    NamedApart = true;
    SetWindowTextW(Window, name.c_str());
}

void FaceLabel::SetFont(const FaceFont& font)
{
    Font = &font;
    InvalidateRect(Window, nullptr, FALSE);
}

void FaceLabel::SetTextColour(COLORREF colour)
{
    Colour = colour;
    InvalidateRect(Window, nullptr, FALSE);
}

void FaceLabel::SetFill(std::optional<COLORREF> fill)
{
    Fill = fill;
    InvalidateRect(Window, nullptr, FALSE);
}

void FaceLabel::SetHandCursor()
{
    Cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)); // the hand
}

void FaceLabel::SetBounds(const RECT& bounds)
{
    SetWindowPos(Window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // What lay below the old place shows through at the new one.
    InvalidateRect(Window, nullptr, FALSE);
}

SIZE FaceLabel::TextSize() const
{
    SIZE size{};
    if (!Font)
        return size;
    const HDC dc = GetDC(Window);
    {
        SelectedFont selected(dc, *Font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        GetTextExtentPoint32W(dc, Text.c_str(), static_cast<int>(Text.size()), &size);
        size.cy = metrics.tmHeight;
    }
    ReleaseDC(Window, dc);
    return size;
}

// Drawn off screen first: the picture below and the text appear in one go, never flickering.
void FaceLabel::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window, &client);
    const HDC buffer = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ previousBitmap = SelectObject(buffer, bitmap);
    if (Fill) {
        const HBRUSH brush = CreateSolidBrush(*Fill);
        FillRect(buffer, &client, brush);
        DeleteObject(brush);
    } else {
        // The form paints what lies below, in its own coordinates.
        const HWND form = GetParent(Window);
        POINT origin{0, 0};
        MapWindowPoints(Window, form, &origin, 1);
        POINT previousOrigin{};
        SetViewportOrgEx(buffer, -origin.x, -origin.y, &previousOrigin);
        SendMessageW(form, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer), PRF_CLIENT);
        SetViewportOrgEx(buffer, previousOrigin.x, previousOrigin.y, nullptr);
    }
    if (Font) {
        SelectedFont selected(buffer, *Font);
        SetBkMode(buffer, TRANSPARENT);
        SetTextColor(buffer, Colour);
        RECT text = client;
        DrawTextW(buffer, Text.c_str(), static_cast<int>(Text.size()), &text,
                  DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(buffer);
}

LRESULT CALLBACK FaceLabel::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* label = ObjectOfWindow<FaceLabel>(window, message, lParam);
    if (!label)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        label->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETCURSOR:
        SetCursor(label->Cursor);
        return TRUE;
    // A click is a press and a release on the label; a press elsewhere released here is none.
    case WM_LBUTTONDOWN: label->Pressed = true; return 0;
    case WM_MOUSELEAVE: label->Pressed = false; return 0;
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, 0};
        TrackMouseEvent(&leave);
        return 0;
    }
    case WM_LBUTTONUP:
        if (std::exchange(label->Pressed, false))
            SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), STN_CLICKED),
                         reinterpret_cast<LPARAM>(window));
        return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
