#pragma once
// The face's two pictures: decoded from the JPEG built into the program, scaled smoothly to
// the screen's size and handed to GDI as a device-independent bitmap.

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // 0x00RRGGBB, rows from the top

    bool IsEmpty() const { return Pixels.empty(); }
};

// An empty picture when the bytes are not a JPEG the decoder can read.
Picture DecodeJpeg(std::span<const std::uint8_t> jpeg);

// The bytes of a resource of type RCDATA built into the program; empty when it is missing.
std::span<const std::uint8_t> ResourceBytes(int id);

// Bilinear between the source pixels' centres; at its own size the picture comes back as it is.
Picture ScaledPicture(const Picture& picture, int width, int height);

// A top-down 32-bit DIB section holding the picture, which the caller deletes.
HBITMAP MakeBitmap(const Picture& picture);
