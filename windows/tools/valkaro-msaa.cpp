// What a screen reader learns of the running calculator through MSAA, for the tests under
// Wine. Finds the calculator's window (class TForm1) and then:
//
//   valkaro-msaa names         each control's number and MSAA name, one "ID<TAB>NAME" a line
//   valkaro-msaa focus         the calculator's active window and the control with the keyboard
//                              focus: "ACTIVE<TAB>TITLE" and "FOCUS<TAB>ID<TAB>NAME", then
//                              "TOPMOST<TAB>1" or 0: whether the calculator stays on top
//   valkaro-msaa type TEXT     types TEXT into the calculator, a character at a time, and prints
//                              "NAMECHANGE<TAB>ID<TAB>NAME" for each name change the calculator
//                              raises meanwhile, the name read when the event arrives
//
// Output is UTF-8 with LF line ends. Exit status 0, or 2 with a message on stderr when there is
// no calculator window or an argument is wrong.
#include <windows.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string NameOf(IAccessible* object, VARIANT child)
{
    BSTR name = nullptr;
    std::string text;
    if (SUCCEEDED(object->get_accName(child, &name)) && name) {
        text = Utf8(name, static_cast<int>(SysStringLen(name)));
        SysFreeString(name);
    }
    return text;
}

std::string ClientNameOf(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return {};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::string name = NameOf(object, self);
    object->Release();
    return name;
}

int Names(HWND calculator)
{
    std::vector<HWND> children;
    EnumChildWindows(
        calculator,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        const int id = GetDlgCtrlID(child);
        if (id != 0)
            std::printf("%d\t%s\n", id, ClientNameOf(child).c_str());
    }
    return 0;
}

std::string TitleOf(HWND window)
{
    wchar_t title[256] = {};
    return Utf8(title, GetWindowTextW(window, title, 256));
}

int Focus(HWND calculator)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(calculator, nullptr), &info)) {
        std::fprintf(stderr, "valkaro-msaa: GetGUIThreadInfo failed (%lu)\n", GetLastError());
        return 2;
    }
    std::printf("ACTIVE\t%s\n", info.hwndActive ? TitleOf(info.hwndActive).c_str() : "");
    if (info.hwndFocus)
        std::printf("FOCUS\t%d\t%s\n", GetDlgCtrlID(info.hwndFocus), ClientNameOf(info.hwndFocus).c_str());
    else
        std::printf("FOCUS\n");
    std::printf("TOPMOST\t%d\n", (GetWindowLongPtrW(calculator, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
    return 0;
}

void CALLBACK NameChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                         &which)) ||
        !accessible)
        return;
    std::printf("NAMECHANGE\t%d\t%s\n", GetDlgCtrlID(window), NameOf(accessible, which).c_str());
    std::fflush(stdout);
    accessible->Release();
    VariantClear(&which);
}

void Drain()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int Type(HWND calculator, const char* text)
{
    DWORD process = 0;
    GetWindowThreadProcessId(calculator, &process);
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                               &NameChanged, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "valkaro-msaa: SetWinEventHook failed (%lu)\n", GetLastError());
        return 2;
    }
    // Sent, not posted: each returns when the calculator has handled its key, and the events it
    // raised meanwhile are waiting here then.
    for (const char* key = text; *key; ++key) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(calculator, WM_CHAR, static_cast<unsigned char>(*key), 1, SMTO_ABORTIFHUNG, 5000,
                                 &result)) {
            std::fprintf(stderr, "valkaro-msaa: the calculator did not take the key '%c' (%lu)\n", *key,
                         GetLastError());
            UnhookWinEvent(hook);
            return 2;
        }
        Drain();
    }
    Drain();
    UnhookWinEvent(hook);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "names" || command == "focus") && argc == 2) && !(command == "type" && argc == 3)) {
        std::fprintf(stderr, "usage: valkaro-msaa names | valkaro-msaa focus | valkaro-msaa type TEXT\n");
        return 2;
    }
    const HWND calculator = FindWindowW(L"TForm1", nullptr);
    if (!calculator) {
        std::fprintf(stderr, "valkaro-msaa: no calculator window (class TForm1)\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = command == "names"   ? Names(calculator)
                       : command == "focus" ? Focus(calculator)
                                            : Type(calculator, argv[2]);
    CoUninitialize();
    return status;
}
