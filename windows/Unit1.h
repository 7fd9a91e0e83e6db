#pragma once
// The calculator window. Its face (CalculatorFace) holds the background picture, the display
// box, the display, the memory indicator, the slogan, the web link and the keypad. It owns the
// calculator and turns every click and key into a call on it through the keypad table; it
// handles its system menu's own commands, its links, the tray icon's messages and the Info
// dialog (TForm2).

#include "CalculatorFace.h"
#include "CalculatorSession.h"
#include "Unit2.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

class TForm1 {
public:
    // Creates the window, hidden, with its face and its Info dialog; Show shows it.
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return Window; }
    // Centred on the screen, on top of other windows; minimized if the launcher asks so.
    void Show(int showCommand);

    CalculatorSession Calculator;

private:
    template <typename Object>
    friend LRESULT CALLBACK RouteToObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void FormCreate();
    void FormDestroy();
    void FormKeyPress(wchar_t key);
    void FormKeyDown(WPARAM key);
    void SpeedButtonClick(int number);
    void WMSysCommand(WPARAM command);
    void WMTrayIcon(LPARAM mouseMessage);
    void Label2Click();
    void Anzeigen1Click();
    void Beenden1Click();

    void ExtendSystemMenu();
    void SendToTray();
    void ShowPopupMenu();
    void CopyDisplay() const;
    void PasteNumber();
    void ApplyScale(Scale scale);
    void Form2Showing();
    void Form2Closing();
    void OpenAddress(const std::wstring& address) const;

    HWND Window = nullptr;
    std::unique_ptr<CalculatorFace> Face;
    std::unique_ptr<TForm2> Form2;
    NOTIFYICONDATAW IconData{};
    HMENU PopupMenu1 = nullptr;
    // Once the tray has taken the icon, a refused NIM_ADD means it is there already.
    bool IconInTray = false;
    // Sent to every top-level window when a new task bar (and with it the tray) starts.
    UINT TaskbarCreated = 0;
};
