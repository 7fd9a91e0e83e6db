// The pictures: decoded from the program's resources, and scaled smoothly without shifting
// colours or edges.
#include "Picture.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PictureTest, BackgroundDecodesAtItsDesignSize)
{
    const Picture background = DecodeJpeg(ResourceBytes(IDR_BACKGROUND_JPEG));
    EXPECT_EQ(background.Width, 275);
    EXPECT_EQ(background.Height, 356);
    const Picture logo = DecodeJpeg(ResourceBytes(IDR_LOGO_JPEG));
    EXPECT_EQ(logo.Width, 249);
    EXPECT_EQ(logo.Height, 65);
}

TEST(PictureTest, BytesThatAreNoJpegGiveNoPicture)
{
    const std::uint8_t truncated[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
    EXPECT_TRUE(DecodeJpeg(truncated).IsEmpty());
    EXPECT_TRUE(DecodeJpeg({}).IsEmpty());
}

// Two columns, black and white, scaled: the outer columns keep their colour, what lies between
// runs from dark to light without a step back.
TEST(PictureTest, ScalingKeepsEdgesAndRunsSmoothly)
{
    const Picture stripes{2, 1, {0x000000, 0xFFFFFF}};
    for (int width : {2, 3, 5, 8}) {
        const Picture scaled = ScaledPicture(stripes, width, 2);
        ASSERT_EQ(scaled.Pixels.size(), static_cast<std::size_t>(width) * 2);
        EXPECT_EQ(scaled.Pixels.front(), 0x000000u) << "width " << width;
        EXPECT_EQ(scaled.Pixels[static_cast<std::size_t>(width) - 1], 0xFFFFFFu) << "width " << width;
        EXPECT_TRUE(std::is_sorted(scaled.Pixels.begin(), scaled.Pixels.begin() + width)) << "width " << width;
        EXPECT_TRUE(std::equal(scaled.Pixels.begin(), scaled.Pixels.begin() + width, scaled.Pixels.begin() + width))
            << "width " << width << ": the rows differ";
    }
}

TEST(PictureTest, OneColourStaysThatColourAtEveryScale)
{
    const Picture plain{3, 2, std::vector<std::uint32_t>(6, 0x123456)};
    for (const auto& [width, height] : {std::pair{3, 2}, {4, 3}, {5, 3}, {6, 4}}) {
        const Picture scaled = ScaledPicture(plain, width, height);
        EXPECT_EQ(scaled.Width, width);
        EXPECT_EQ(scaled.Height, height);
        EXPECT_TRUE(std::all_of(scaled.Pixels.begin(), scaled.Pixels.end(), [](std::uint32_t p) { return p == 0x123456; }))
            << width << "x" << height;
    }
}

} // namespace
