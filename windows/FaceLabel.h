#pragma once
// A label of the face: one line of text in its font and colour, on its own fill or on whatever
// its form paints below it. Its window text is what screen readers call it, which for most
// labels is the caption itself. A click on it reaches the form as WM_COMMAND with STN_CLICKED.

#include "FaceFonts.h"

#include <windows.h>

#include <optional>
#include <string>

class FaceLabel {
public:
    FaceLabel(HWND form, int id, const std::wstring& caption);
    FaceLabel(const FaceLabel&) = delete;
    FaceLabel& operator=(const FaceLabel&) = delete;

    HWND Handle() const { return Window; }

    void SetCaption(const std::wstring& caption);
    const std::wstring& Caption() const { return Text; }
    // What a screen reader reads; the caption until this is set.
    void SetAccessibleName(const std::wstring& name);
    void SetFont(const FaceFont& font);
    void SetTextColour(COLORREF colour);
    // None: transparent, the form's picture shows through.
    void SetFill(std::optional<COLORREF> fill);
    void SetHandCursor();
    void SetBounds(const RECT& bounds);
    // The caption's size in its font.
    SIZE TextSize() const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;

    HWND Window = nullptr;
    std::wstring Text;
    bool NamedApart = false;
    const FaceFont* Font = nullptr;
    COLORREF Colour = RGB(0, 0, 0);
    std::optional<COLORREF> Fill;
    bool Pressed = false; // the left button went down here
    HCURSOR Cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
};
