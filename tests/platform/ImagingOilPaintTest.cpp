// The imaging kit's oil-paint effect.

#include "platform/imaging/OilPaint.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

using namespace plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

namespace {

TEST(ImagingOilPaint, EachPixelTakesTheCommonestColourAroundIt)
{
    // A lone speck vanishes into its surroundings; the border between two broad areas stays.
    for (int bits : {24, 32, 8}) {
        SCOPED_TRACE(bits);
        Bitmap bitmap;
        // Columns 0 to 5 are white and 6 to 11 black, with one black speck in the white half.
        ASSERT_EQ(CreateBitmap(bitmap, 12, 6, bits), status::Success);
        FillBitmap(bitmap, White);
        for (int y = 0; y < 6; ++y)
            for (int x = 6; x < 12; ++x)
                bitmap.SetPixelColor(x, y, Black);
        bitmap.SetPixelColor(2, 2, Black);
        Bitmap same = bitmap;
        // With size 1 a pixel's surroundings are the pixel itself, so the data must stay byte for
        // byte the same.
        ASSERT_EQ(OilPaint(same, 1), status::Success);
        EXPECT_EQ(same.data, bitmap.data);
        ASSERT_EQ(OilPaint(bitmap, 3), status::Success);
        // Eight of the nine pixels around the speck are white, so white wins.
        EXPECT_EQ(bitmap.GetPixelColor(2, 2), White);
        EXPECT_EQ(bitmap.GetPixelColor(4, 3), White);
        EXPECT_EQ(bitmap.GetPixelColor(7, 3), Black);
        // At the corner only columns 10 and 11 of rows 4 and 5 lie in the picture, and those four
        // are black.
        EXPECT_EQ(bitmap.GetPixelColor(11, 5), Black);
    }
}

TEST(ImagingOilPaint, AveragesTheColoursOfTheWinningLevelOnly)
{
    Bitmap bitmap;
    CreateBitmap(bitmap, 3, 3, 24);
    // Two near reds share a brightness level and outnumber the lone blue and the black.
    const Color cells[9] = {MakeColor(200, 10, 10),
                            MakeColor(202, 12, 10),
                            MakeColor(200, 10, 10),
                            MakeColor(202, 12, 10),
                            MakeColor(0, 0, 255),
                            MakeColor(200, 10, 10),
                            Black,
                            MakeColor(202, 12, 10),
                            MakeColor(200, 10, 10)};
    // The cells run row by row, so index 4, the blue one, is the centre.
    for (int i = 0; i < 9; ++i)
        bitmap.SetPixelColor(i % 3, i / 3, cells[i]);
    ASSERT_EQ(OilPaint(bitmap, 3), status::Success);
    // Four of one red and three of the other around the centre: (4*200+3*202)/7 rounds to 201.
    EXPECT_EQ(bitmap.GetPixelColor(1, 1), MakeColor(201, 11, 10));
}

TEST(ImagingOilPaint, WorksInsideTheRegionAndRefusesBadInput)
{
    Bitmap bitmap;
    CreateBitmap(bitmap, 6, 6, 24);
    FillBitmap(bitmap, White);
    bitmap.SetPixelColor(1, 1, Black);
    bitmap.SetPixelColor(4, 4, Black);
    Bitmap mask;
    CreateBitmap(mask, 6, 6, 1);
    // The other mask pixels are not written, so the test relies on a new 1-bit bitmap selecting
    // nothing.
    mask.SetPixelColor(1, 1, White);
    ASSERT_EQ(SetRegionFromMask(bitmap, mask), status::Success);
    // Around either speck the picture holds 16 pixels, 15 of them white. Without the region (4, 4)
    // would turn white as well.
    ASSERT_EQ(OilPaint(bitmap, 5), status::Success);
    EXPECT_EQ(bitmap.GetPixelColor(1, 1), White);
    EXPECT_EQ(bitmap.GetPixelColor(4, 4), Black) << "outside the region";

    EXPECT_EQ(OilPaint(bitmap, 0), status::InvalidParameter);
    Bitmap none;
    EXPECT_EQ(OilPaint(none, 3), status::NotAllocated);
}

} // namespace
