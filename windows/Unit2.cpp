#include "Unit2.h"

#include "ApplicationIcon.h"
#include "CheckGlyph.h"
#include "ControlIds.h"
#include "FaceLayout.h"
#include "Resources.h"
#include "Text.h"
#include "WindowClass.h"

#include <algorithm>
#include <utility>

namespace {

namespace Layout = Face::Form2;

constexpr wchar_t ClassName[] = L"TForm2";
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

SIZE WindowSize(Scale scale)
{
    const SIZE client = scale(Layout::Window.Client);
    RECT bounds{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&bounds, Style, FALSE, 0, scale.Dpi);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

} // namespace

TForm2::TForm2(HWND owner) : Owner(owner), Logo(DecodeJpeg(ResourceBytes(IDR_LOGO_JPEG)))
{
    RegisterWindowClass(ClassName, &RouteToObject<TForm2>,
                        {ApplicationIcon(SM_CXICON), ApplicationIcon(SM_CXSMICON), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))});
    CreateWindowExW(0, ClassName, Widen(Layout::Window.Caption).c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), this);

    const struct {
        std::unique_ptr<FaceLabel>& Label;
        int Id;
    } labels[] = {{Label1, IdForm2Label1}, {Label2, IdForm2Label2}, {Label3, IdForm2Label3}};
    const Face::Control* layouts[] = {&Layout::Label1, &Layout::Label2, &Layout::Label3};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        labels[i].Label = std::make_unique<FaceLabel>(Window, labels[i].Id, Widen(layouts[i]->Caption));
        labels[i].Label->SetTextColour(ColourOf(*layouts[i]->Text));
        labels[i].Label->SetFill(ColourOf(*layouts[i]->Fill));
    }
    // The logo as a control of its own, so screen readers find it by its name.
    Image1 = std::make_unique<FaceLabel>(Window, IdForm2Image1, L"");
    Image1->SetAccessibleName(Widen(Layout::Image1.AccessibleName));

    BitBtn1 = CreateWindowExW(0, L"BUTTON", Widen(Layout::BitBtn1.Caption).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0, Window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdBitBtn1)), GetModuleHandleW(nullptr),
                              nullptr);
    ApplyScale(ScaleOf(Window));
}

TForm2::~TForm2()
{
    if (IsWindow(Window))
        DestroyWindow(Window);
    if (LogoBitmap)
        DeleteObject(LogoBitmap);
    if (CheckGlyph)
        DestroyIcon(CheckGlyph);
}

void TForm2::ApplyScale(Scale scale)
{
    if (scale == Current)
        return;
    Current = scale;
    // The old fonts go once every control has its new one.
    const std::unique_ptr<FaceFonts> previousFonts = std::exchange(Fonts, std::make_unique<FaceFonts>(scale));

    if (LogoBitmap)
        DeleteObject(LogoBitmap);
    LogoBitmap = MakeBitmap(ScaledPicture(Logo, scale(Logo.Width), scale(Logo.Height)));
    const RECT image = scale(Layout::Image1.Place);
    Image1->SetBounds(image);

    const std::pair<FaceLabel*, const Face::Control*> labels[] = {
        {Label1.get(), &Layout::Label1}, {Label2.get(), &Layout::Label2}, {Label3.get(), &Layout::Label3}};
    for (const auto& [label, layout] : labels) {
        label->SetFont((*Fonts)[layout->Font]);
        const SIZE text = label->TextSize();
        const int left = scale(layout->Place.Left);
        const int top = scale(layout->Place.Top);
        label->SetBounds({left, top, left + text.cx, top + text.cy});
    }

    const RECT button = scale(Layout::BitBtn1.Place);
    SetWindowPos(BitBtn1, nullptr, button.left, button.top, button.right - button.left, button.bottom - button.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(BitBtn1, WM_SETFONT, reinterpret_cast<WPARAM>((*Fonts)[Layout::Window.Font].Handle), TRUE);
    // The glyph left of the caption, a little apart from it, the two centred together.
    if (CheckGlyph)
        DestroyIcon(CheckGlyph);
    CheckGlyph = MakeCheckGlyph(scale(16), scale(4));
    SendMessageW(BitBtn1, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(CheckGlyph));
    InvalidateRect(Window, nullptr, TRUE);
}

void TForm2::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window, &client);
    const HBRUSH white = CreateSolidBrush(ColourOf(*Layout::Window.Background));
    FillRect(dc, &client, white);
    DeleteObject(white);
    if (LogoBitmap) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(source, LogoBitmap);
        BitBlt(dc, Current(Layout::Image1.Place.Left), Current(Layout::Image1.Place.Top), Current(Logo.Width),
               Current(Logo.Height), source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    }
}

void TForm2::ShowModal()
{
    if (Showing) {
        BringToFront();
        return;
    }
    ApplyScale(ScaleOf(Owner));
    if (!ShownBefore) {
        ShownBefore = true;
        const SIZE size = WindowSize(Current);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(Owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& area = monitor.rcWork;
        SetWindowPos(Window, nullptr, area.left + (area.right - area.left - size.cx) / 2,
                     area.top + (area.bottom - area.top - size.cy) / 2, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (OnShowing)
        OnShowing();
    Showing = true;
    ShowWindow(Window, SW_SHOW);
    BringToFront();

    MSG message;
    while (Showing) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program ends: the main loop gets the request too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            Close();
            break;
        }
        if (!IsDialogMessageW(Window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void TForm2::Close()
{
    if (!Showing)
        return;
    Showing = false;
    if (OnClosing)
        OnClosing();
    ShowWindow(Window, SW_HIDE);
}

void TForm2::BringToFront()
{
    if (IsIconic(Window))
        ShowWindow(Window, SW_RESTORE);
    SetForegroundWindow(Window);
    SetFocus(BitBtn1);
}

LRESULT TForm2::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window, &paint);
        Paint(dc);
        EndPaint(Window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_COMMAND:
        // Escape asks for IDCANCEL, which the dialog does not have.
        if (LOWORD(wParam) == IdBitBtn1 && HIWORD(wParam) == BN_CLICKED)
            Close();
        return 0;
    case DM_GETDEFID: return MAKELRESULT(IdBitBtn1, DC_HASDEFID);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(BitBtn1);
        return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && OnMinimize) {
            OnMinimize();
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        const Scale scale{HIWORD(wParam)};
        ApplyScale(scale);
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const SIZE size = WindowSize(scale);
        SetWindowPos(Window, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(Window, message, wParam, lParam);
}
