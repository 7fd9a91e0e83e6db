#include "FaceFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

using Face::FontFamily;
using Face::FontRole;

bool IsInstalled(HDC dc, const wchar_t* family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// Liberation Sans has Arial's widths, which the captions were laid out for; DejaVu Sans Mono
// is the Linux build's display font.
const wchar_t* FamilyFor(HDC dc, FontFamily family)
{
    static constexpr const wchar_t* Monospace[] = {L"DejaVu Sans Mono", L"Consolas", L"Courier New"};
    static constexpr const wchar_t* SansSerif[] = {L"Liberation Sans", L"Arial"};
    const std::span<const wchar_t* const> candidates =
        family == FontFamily::Monospace ? std::span<const wchar_t* const>(Monospace) : std::span<const wchar_t* const>(SansSerif);
    for (const wchar_t* name : candidates)
        if (IsInstalled(dc, name))
            return name;
    return candidates.back();
}

HFONT MakeFont(const wchar_t* family, int emPixels, const Face::FontSpec& wanted)
{
    LOGFONTW font{};
    font.lfHeight = -emPixels;
    font.lfWeight = wanted.Bold ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = wanted.Underline ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = static_cast<BYTE>(wanted.Family == FontFamily::Monospace ? FIXED_PITCH | FF_MODERN
                                                                                   : VARIABLE_PITCH | FF_SWISS);
    lstrcpynW(font.lfFaceName, family, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

int AdvanceOfZero(HDC dc, HFONT font)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"0", 1, &size);
    SelectObject(dc, previous);
    return size.cx;
}

// A monospace font on a grid of 'advance' pixels: the size whose digits come nearest, the rest
// made up by extra spacing. Most monospace fonts advance 0.6 em, so the sizes around that
// estimate are enough.
FaceFont GridFont(HDC dc, const wchar_t* family, const Face::FontSpec& wanted, int advance)
{
    const int estimate = std::max(1, static_cast<int>(std::lround(advance / 0.6)));
    FaceFont best;
    int bestError = 0;
    for (int em : {estimate, estimate - 1, estimate + 1}) {
        if (em < 1)
            continue;
        const HFONT font = MakeFont(family, em, wanted);
        const int error = advance - AdvanceOfZero(dc, font);
        if (!best.Handle || std::abs(error) < std::abs(bestError)) {
            if (best.Handle)
                DeleteObject(best.Handle);
            best = {font, error};
            bestError = error;
        } else {
            DeleteObject(font);
        }
        if (error == 0)
            break;
    }
    return best;
}

} // namespace

FaceFonts::FaceFonts(Scale scale)
{
    const HDC dc = GetDC(nullptr);
    for (std::size_t i = 0; i < Fonts.size(); ++i) {
        const Face::FontSpec wanted = Face::FontOf(static_cast<FontRole>(i));
        const wchar_t* family = FamilyFor(dc, wanted.Family);
        Fonts[i] = wanted.CharAdvance > 0 ? GridFont(dc, family, wanted, scale(wanted.CharAdvance))
                                        : FaceFont{MakeFont(family, scale(wanted.PixelSize), wanted), 0};
    }
    ReleaseDC(nullptr, dc);
}

FaceFonts::~FaceFonts()
{
    for (const FaceFont& font : Fonts)
        DeleteObject(font.Handle);
}
