#pragma once
// A key of the keypad: a raised button with a caption that never takes the keyboard focus, so
// every key reaches the form. It acts when the left button is released over it, and each press
// of a double click counts on its own (the class asks for no double clicks). The click reaches
// the form as WM_COMMAND with BN_CLICKED. Its window text is the key's spoken name.

#include "FaceFonts.h"

#include <windows.h>
#include <uxtheme.h>

#include <string>

class SpeedButton {
public:
    SpeedButton(HWND form, int id, const std::wstring& caption, const std::wstring& spokenName);
    SpeedButton(const SpeedButton&) = delete;
    SpeedButton& operator=(const SpeedButton&) = delete;

    HWND Handle() const { return Window; }
    void SetFont(const FaceFont& font);
    void SetBounds(const RECT& bounds);

private:
    template <typename Object>
    friend LRESULT CALLBACK RouteToObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;
    void SetPressed(bool pressed);
    bool ContainsCursor() const;

    HWND Window = nullptr;
    std::wstring Caption;
    const FaceFont* Font = nullptr;
    bool Held = false;    // the left button went down here and is not up yet
    bool Pressed = false; // drawn sunken: held, and the pointer is over it
    HTHEME Theme = nullptr; // the visual style's buttons, when one is on
};
