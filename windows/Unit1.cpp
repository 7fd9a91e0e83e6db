#include "Unit1.h"

#include "ApplicationIcon.h"
#include "ControlIds.h"
#include "FaceLayout.h"
#include "FaceTexts.h"
#include "Resources.h"
#include "Settings.h"
#include "Text.h"
#include "WindowClass.h"

#include <string>

namespace {

constexpr wchar_t ClassName[] = L"TForm1";
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD ExtendedStyle = WS_EX_TOPMOST;
constexpr UINT WM_FORM2_TO_FRONT = WM_APP + 1;

// The window's outer size for the form's client size at a scale.
SIZE WindowSize(Scale scale)
{
    const SIZE client = scale(Face::Form1::Window.Client);
    RECT bounds{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&bounds, Style, FALSE, ExtendedStyle, scale.Dpi);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

bool IsDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

TForm1::TForm1()
{
    RegisterWindowClass(ClassName, &RouteToObject<TForm1>,
                        {ApplicationIcon(SM_CXICON), ApplicationIcon(SM_CXSMICON), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))});
    CreateWindowExW(ExtendedStyle, ClassName, Widen(Face::Form1::Window.Caption).c_str(), Style, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TForm1::~TForm1()
{
    Form2.reset();
    if (IsWindow(Window))
        DestroyWindow(Window);
    if (PopupMenu1)
        DestroyMenu(PopupMenu1);
}

void TForm1::Show(int showCommand)
{
    const SIZE size = WindowSize(Face->CurrentScale());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    SetWindowPos(Window, HWND_TOPMOST, area.left + (area.right - area.left - size.cx) / 2,
                 area.top + (area.bottom - area.top - size.cy) / 2, size.cx, size.cy, SWP_NOACTIVATE);
    const bool minimized = showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ||
                           showCommand == SW_SHOWMINNOACTIVE;
    ShowWindow(Window, minimized ? showCommand : SW_SHOWNORMAL);
    UpdateWindow(Window);
}

// In this order: the calculator's hooks (it shows "0" with an empty memory already), the
// face, the system menu's own commands and the tray icon's record.
void TForm1::FormCreate()
{
    Face = std::make_unique<CalculatorFace>(Window);
    Calculator.OnDisplay = [this](const std::string& text) { Face->ShowDisplay(text); };
    Calculator.OnIndicator = [this](std::string_view text) { Face->ShowIndicator(text); };
    Calculator.OnBeep = [] { MessageBeep(MB_OK); };
    Face->ShowDisplay(Calculator.Display());
    Face->ShowIndicator(Calculator.Indicator());
    ApplyScale(ScaleOf(Window));

    ExtendSystemMenu();

    PopupMenu1 = CreatePopupMenu();
    AppendMenuW(PopupMenu1, MF_STRING, IdAnzeigen1, Widen(Face::Anzeigen1.Text).c_str());
    AppendMenuW(PopupMenu1, MF_STRING, IdBeenden1, Widen(Face::beenden1.Text).c_str());

    // The first layout of the record: a tip of at most 63 characters.
    IconData.cbSize = NOTIFYICONDATAW_V1_SIZE;
    IconData.hWnd = Window;
    IconData.uID = 0;
    IconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    IconData.uCallbackMessage = Face::WM_TRAYICON;
    IconData.hIcon = ApplicationIcon(SM_CXSMICON);
    lstrcpynW(IconData.szTip, Widen(Face::ApplicationTitle).c_str(), 64);
    TaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

    Form2 = std::make_unique<TForm2>(Window);
    Form2->OnShowing = [this] { Form2Showing(); };
    Form2->OnClosing = [this] { Form2Closing(); };
    Form2->OnMinimize = [this] { ShowWindow(Window, SW_MINIMIZE); };
}

void TForm1::FormDestroy()
{
    Shell_NotifyIconW(NIM_DELETE, &IconData);
    IconInTray = false;
}

// Between the standard items and Close, by position, each with its command.
void TForm1::ExtendSystemMenu()
{
    const HMENU menu = GetSystemMenu(Window, FALSE);
    InsertMenuW(menu, Face::SystemMenuSeparatorPosition, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    for (const Face::MenuCommand& item : Face::SystemMenuCommands)
        InsertMenuW(menu, static_cast<UINT>(item.Position), MF_BYPOSITION | MF_STRING, item.Command,
                    Widen(item.Text).c_str());
}

void TForm1::ApplyScale(Scale scale)
{
    Face->ApplyScale(scale);
}

void TForm1::FormKeyPress(wchar_t key)
{
    if (key < 0x80)
        Calculator.PressKey(static_cast<char>(key));
}

void TForm1::FormKeyDown(WPARAM key)
{
    if (key == VK_BACK)
        Calculator.Backspace();
}

void TForm1::SpeedButtonClick(int number)
{
    if (const KeypadButton* button = ButtonByNumber(number))
        Calculator.Press(*button);
}

// The platform's own commands (move, minimize, close, ...) first, then the calculator's.
void TForm1::WMSysCommand(WPARAM command)
{
    switch (command & 0xFFF0) {
    case Face::SC_TOTRAY: SendToTray(); break;
    case Face::SC_INFO: Form2->ShowModal(); break;
    case Face::SC_EMAIL: OpenAddress(Widen(Face::MailScheme) + Widen(Face::ContactAddress)); break;
    case Face::SC_WEB: Label2Click(); break;
    default: break;
    }
}

// Hidden, the calculator also leaves the task bar. When the icon cannot be added (no
// notification area), hiding would leave nothing to bring it back: it goes to the task bar
// instead. A refused NIM_ADD of an icon that the tray took before means it is still there.
void TForm1::SendToTray()
{
    bool inTray = Shell_NotifyIconW(NIM_ADD, &IconData) != FALSE;
    if (!inTray && IconInTray)
        inTray = Shell_NotifyIconW(NIM_MODIFY, &IconData) != FALSE;
    IconInTray = inTray;
    ShowWindow(Window, inTray ? SW_HIDE : SW_MINIMIZE);
}

void TForm1::WMTrayIcon(LPARAM mouseMessage)
{
    switch (LOWORD(mouseMessage)) {
    case WM_LBUTTONDOWN: Anzeigen1Click(); break;
    case WM_RBUTTONDOWN: ShowPopupMenu(); break;
    default: break;
    }
}

// At the cursor, left-aligned; either button chooses. The window must be in front for the menu
// to close when the user clicks elsewhere.
void TForm1::ShowPopupMenu()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    SetForegroundWindow(Window);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        PopupMenu1, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, cursor.x, cursor.y,
        0, Window, nullptr));
    PostMessageW(Window, WM_NULL, 0, 0);
    if (chosen == IdAnzeigen1)
        Anzeigen1Click();
    else if (chosen == IdBeenden1)
        Beenden1Click();
}

// Visible, in front and active; restored when it was minimized to the task bar. An open Info
// dialog comes along in front of it.
void TForm1::Anzeigen1Click()
{
    ShowWindow(Window, IsIconic(Window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Window);
    if (Form2->IsShown())
        Form2->BringToFront();
}

// Ends the program, also from within the Info dialog.
void TForm1::Beenden1Click()
{
    if (Form2->IsShown())
        Form2->Close();
    SendMessageW(Window, WM_CLOSE, 0, 0);
}

// Also "&Valkaro im WWW". The caption is a bare host name, which the shell would take for a
// file: it opens as a web address.
void TForm1::Label2Click()
{
    OpenAddress(L"https://" + Face->LinkAddress());
}

void TForm1::OpenAddress(const std::wstring& address) const
{
    ShellExecuteW(Window, L"open", address.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

// The calculator waits for the dialog, disabled, and no longer on top, so the dialog lies in
// front of it.
void TForm1::Form2Showing()
{
    SetWindowPos(Window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(Window, FALSE);
}

// Enabled before the dialog hides, so the activation comes back here; on top again.
void TForm1::Form2Closing()
{
    EnableWindow(Window, TRUE);
    SetWindowPos(Window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm1::CopyDisplay() const
{
    const std::wstring text = Widen(Calculator.Display());
    if (!OpenClipboard(Window))
        return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            CopyMemory(target, text.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory))
                GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

// A number from the clipboard enters as a recalled one does; anything else, or nothing, is
// refused with the error beep and changes nothing.
void TForm1::PasteNumber()
{
    std::string text;
    if (OpenClipboard(Window)) {
        if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
                text = Narrow(wide);
                GlobalUnlock(memory);
            }
        }
        CloseClipboard();
    }
    Calculator.Paste(text);
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: FormCreate(); return 0;
    case WM_DESTROY:
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window, &paint);
        Face->PaintBackground(dc);
        EndPaint(Window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: Face->PaintBackground(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= 1 && LOWORD(wParam) <= 25 && lParam)
            SpeedButtonClick(LOWORD(wParam));
        else if (HIWORD(wParam) == STN_CLICKED && LOWORD(wParam) == IdLabel2)
            Label2Click();
        return 0;
    case WM_KEYDOWN:
        if (IsDown(VK_CONTROL) && !IsDown(VK_MENU) && (wParam == 'C' || wParam == 'V')) {
            if (wParam == 'C')
                CopyDisplay();
            else
                PasteNumber();
            return 0;
        }
        // The numeric keypad's decimal key types the point whatever character the layout gives
        // it ("," on German layouts); the character it was translated to goes unheard.
        if (wParam == VK_DECIMAL) {
            MSG character;
            PeekMessageW(&character, Window, WM_CHAR, WM_CHAR, PM_REMOVE);
            FormKeyPress(L'.');
            return 0;
        }
        FormKeyDown(wParam);
        return 0;
    case WM_CHAR:
        // Control with a letter gives control characters (Ctrl+M is a carriage return): keys
        // with Control are commands, not characters. Control with Alt is AltGr.
        if (!IsDown(VK_CONTROL) || IsDown(VK_MENU))
            FormKeyPress(static_cast<wchar_t>(wParam));
        return 0;
    case WM_SYSCOMMAND: {
        const LRESULT result = DefWindowProcW(Window, message, wParam, lParam);
        WMSysCommand(wParam);
        return result;
    }
    case WM_ACTIVATE:
        // Activated while the Info dialog is open (back from the task bar, or clicked): the
        // dialog comes to the front with the keyboard, so the calculator is never left waiting
        // for a dialog nobody can see. Posted: the activation ends first.
        if (LOWORD(wParam) != WA_INACTIVE && Form2 && Form2->IsShown())
            PostMessageW(Window, WM_FORM2_TO_FRONT, 0, 0);
        return DefWindowProcW(Window, message, wParam, lParam);
    case WM_FORM2_TO_FRONT:
        if (Form2->IsShown())
            Form2->BringToFront();
        return 0;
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
    if (message == Face::WM_TRAYICON) {
        WMTrayIcon(lParam);
        return 0;
    }
    // A new task bar knows no icons: the calculator's goes in again. Hidden behind an icon the
    // new tray refuses, the calculator comes back on the task bar.
    if (message == TaskbarCreated && TaskbarCreated && IconInTray) {
        IconInTray = Shell_NotifyIconW(NIM_ADD, &IconData) != FALSE;
        if (!IconInTray && !IsWindowVisible(Window))
            ShowWindow(Window, SW_MINIMIZE);
        return 0;
    }
    return DefWindowProcW(Window, message, wParam, lParam);
}
