#include "CheckGlyph.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// GDI draws without smoothing: the tick is drawn this many times larger, and each pixel of the
// glyph takes the share of its block that the pen covered.
constexpr int Oversampling = 4;
constexpr COLORREF Green = RGB(0x1e, 0x8c, 0x2f);

HBITMAP TopDownBitmap(int width, int height, std::uint32_t** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<std::uint32_t*>(pixels);
    return bitmap;
}

} // namespace

HICON MakeCheckGlyph(int size, int gap)
{
    // The tick on a 16-unit square, as wide as 2.6 units.
    const int large = size * Oversampling;
    std::uint32_t* coverage = nullptr;
    const HBITMAP drawn = TopDownBitmap(large, large, &coverage);
    if (!drawn)
        return nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previousBitmap = SelectObject(dc, drawn);
    std::fill(coverage, coverage + large * large, 0u);
    LOGBRUSH white{BS_SOLID, RGB(0xFF, 0xFF, 0xFF), 0};
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                  static_cast<DWORD>(std::max(1, large * 26 / 160)), &white, 0, nullptr);
    const HGDIOBJ previousPen = SelectObject(dc, pen);
    const auto unit = [large](double at) { return static_cast<int>(at * large / 16.0); };
    const POINT tick[] = {{unit(2.5), unit(8.5)}, {unit(6.5), unit(12.5)}, {unit(13.5), unit(3.5)}};
    Polyline(dc, tick, 3);
    SelectObject(dc, previousPen);
    DeleteObject(pen);
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);

    const int width = size + gap;
    std::uint32_t* glyph = nullptr;
    const HBITMAP colour = TopDownBitmap(width, size, &glyph);
    if (!colour) {
        DeleteObject(drawn);
        return nullptr;
    }
    std::fill(glyph, glyph + width * size, 0u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int dy = 0; dy < Oversampling; ++dy)
                for (int dx = 0; dx < Oversampling; ++dx)
                    covered += (coverage[(y * Oversampling + dy) * large + x * Oversampling + dx] & 0xFF) != 0;
            const std::uint32_t alpha = static_cast<std::uint32_t>(covered * 255 / (Oversampling * Oversampling));
            // Premultiplied, as icons with an alpha channel are.
            glyph[y * width + x] = alpha << 24 | (GetRValue(Green) * alpha / 255) << 16 |
                                  (GetGValue(Green) * alpha / 255) << 8 | (GetBValue(Green) * alpha / 255);
        }
    }
    DeleteObject(drawn);

    const HBITMAP mask = CreateBitmap(width, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}
