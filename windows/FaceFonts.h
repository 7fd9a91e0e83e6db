#pragma once
// The face's fonts by role, made for one scale: the same families as the Linux build where the
// system has them (so both faces measure alike), else the nearest that every Windows has.

#include "FontRole.h"
#include "Scale.h"

#include <windows.h>

#include <array>

struct FaceFont {
    HFONT Handle = nullptr;
    // Pixels added after each character (SetTextCharacterExtra), so that a monospace font
    // advances exactly on its grid.
    int CharacterExtra = 0;
};

class FaceFonts {
public:
    explicit FaceFonts(Scale scale);
    ~FaceFonts();
    FaceFonts(const FaceFonts&) = delete;
    FaceFonts& operator=(const FaceFonts&) = delete;

    const FaceFont& operator[](Face::FontRole role) const { return Fonts[static_cast<std::size_t>(role)]; }

private:
    std::array<FaceFont, 6> Fonts{};
};

// Selects the font into the device context until the end of the scope.
class SelectedFont {
public:
    SelectedFont(HDC dc, const FaceFont& font)
        : Dc(dc), Previous(SelectObject(dc, font.Handle)), PreviousExtra(SetTextCharacterExtra(dc, font.CharacterExtra))
    {
    }
    ~SelectedFont()
    {
        SetTextCharacterExtra(Dc, PreviousExtra);
        SelectObject(Dc, Previous);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC Dc;
    HGDIOBJ Previous;
    int PreviousExtra;
};
