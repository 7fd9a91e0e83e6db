#pragma once
// The Info dialog: the logo, the product's name, the version and the maker's notice on white,
// closed by its OK button. Shown modally for the calculator, which it tells when it opens, when
// it closes and when it is minimized, and leaves the rest to it.

#include "FaceFonts.h"
#include "FaceLabel.h"
#include "Picture.h"
#include "Scale.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>

class TForm2 {
public:
    explicit TForm2(HWND owner);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    HWND Handle() const { return Window; }
    bool IsShown() const { return Showing; }

    // Runs the dialog's own message loop until it closes; messages for other windows (the
    // tray's) are served meanwhile. Centred the first time; later it opens where it was closed.
    void ShowModal();
    // Ends ShowModal and hides it; its owner hears of it first, so that an owner that enables
    // itself then gets the activation back.
    void Close();
    // In front and active again, e.g. when the calculator comes back from the task bar.
    void BringToFront();

    // Just before it shows and just before it hides: the owner waits, disabled, meanwhile.
    std::function<void()> OnShowing;
    std::function<void()> OnClosing;
    // Its minimize box minimizes the calculator it waits for, which takes the dialog along.
    std::function<void()> OnMinimize;

private:
    template <typename Object>
    friend LRESULT CALLBACK RouteToObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyScale(Scale scale);
    void Paint(HDC dc) const;

    HWND Owner;
    HWND Window = nullptr;
    HWND BitBtn1 = nullptr;
    std::unique_ptr<FaceLabel> Label1;
    std::unique_ptr<FaceLabel> Label2;
    std::unique_ptr<FaceLabel> Label3;
    std::unique_ptr<FaceLabel> Image1; // draws nothing itself: the form paints the logo below it
    Picture Logo;
    HBITMAP LogoBitmap = nullptr;
    HICON CheckGlyph = nullptr; // BitBtn1's
    std::unique_ptr<FaceFonts> Fonts;
    Scale Current{0};
    bool Showing = false;
    bool ShownBefore = false;
};
