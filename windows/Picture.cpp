#include "Picture.h"

#include <algorithm>
#include <cmath>

std::span<const std::uint8_t> ResourceBytes(int id)
{
    const HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!resource)
        return {};
    const HGLOBAL loaded = LoadResource(nullptr, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, resource)};
}

namespace {

// Where the centre of target pixel i falls between source pixels, as the lower one and the
// weight of the upper.
struct Sample {
    int Lower;
    int Upper;
    double Weight;
};

std::vector<Sample> Samples(int sourceSize, int targetSize)
{
    std::vector<Sample> samples(static_cast<std::size_t>(targetSize));
    const double step = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, sourceSize - 1.0);
        const int lower = static_cast<int>(at);
        samples[static_cast<std::size_t>(i)] = {lower, std::min(lower + 1, sourceSize - 1), at - lower};
    }
    return samples;
}

double Channel(std::uint32_t pixel, int shift)
{
    return static_cast<double>((pixel >> shift) & 0xFF);
}

} // namespace

Picture ScaledPicture(const Picture& picture, int width, int height)
{
    if (picture.IsEmpty() || (width == picture.Width && height == picture.Height) || width <= 0 || height <= 0)
        return picture;
    const std::vector<Sample> columns = Samples(picture.Width, width);
    const std::vector<Sample> rows = Samples(picture.Height, height);
    Picture scaled{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    const auto at = [&picture](int x, int y) {
        return picture.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < height; ++y) {
        const Sample& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Sample& column = columns[static_cast<std::size_t>(x)];
            std::uint32_t out = 0;
            for (int shift : {0, 8, 16}) {
                const double top = Channel(at(column.Lower, row.Lower), shift) * (1 - column.Weight) +
                                   Channel(at(column.Upper, row.Lower), shift) * column.Weight;
                const double bottom = Channel(at(column.Lower, row.Upper), shift) * (1 - column.Weight) +
                                      Channel(at(column.Upper, row.Upper), shift) * column.Weight;
                const auto value = static_cast<std::uint32_t>(std::lround(top * (1 - row.Weight) + bottom * row.Weight));
                out |= std::min<std::uint32_t>(value, 0xFF) << shift;
            }
            scaled.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = out;
        }
    }
    return scaled;
}

HBITMAP MakeBitmap(const Picture& picture)
{
    if (picture.IsEmpty())
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width;
    info.bmiHeader.biHeight = -picture.Height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap)
        std::copy(picture.Pixels.begin(), picture.Pixels.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}
