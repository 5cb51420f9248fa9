// The imaging kit's frames and picture borders, and the thumbnails of the folder browse:
// sizes, where the frame and the picture show, the frame's settings, refused settings.

#include "platform/imaging/Frame.h"
#include "platform/imaging/Thumbnails.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

using namespace plat::imaging;
using plat::gdi::Color;
using plat::gdi::MakeColor;

namespace {

// A picture of detail at that depth: every pixel differs from its neighbours (at 24 bits).
Bitmap Textured(int32_t width, int32_t height)
{
    Bitmap bitmap;
    CreateBitmap(bitmap, width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, MakeColor(x * 10, y * 15, (x * 7 + y * 13) % 256));
    return bitmap;
}

// Four quarters: red top left, green top right, blue bottom left, white bottom right.
Bitmap Quarters(int32_t side)
{
    // Integer halves place the quarters, so a side of 2 gives one pixel per colour: red and green
    // above, blue and white below. The border test relies on that as its smallest full pattern.
    Bitmap bitmap;
    CreateBitmap(bitmap, side, side, 24);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            bitmap.SetPixelColor(x, y,
                                 y < side / 2 ? (x < side / 2 ? Red : Green) : (x < side / 2 ? Blue : White));
    return bitmap;
}

// Compares pixel by pixel, with the picture's corner expected at (left, top) in the grown bitmap.
// The outermost inset pixels on each side are skipped, since a frame may cover them. Callers
// assert the grown size first, so the reads stay inside the bitmap.
bool ShowsPictureAt(const Bitmap& grown, const Bitmap& picture, int32_t left, int32_t top, int32_t inset)
{
    for (int y = inset; y < picture.height - inset; ++y)
        for (int x = inset; x < picture.width - inset; ++x)
            if (grown.GetPixelColor(left + x, top + y) != picture.GetPixelColor(x, y))
                return false;
    return true;
}

TEST(ImagingFrame, FrameSettingsShapeTheGrownPicture)
{
    struct Case {
        const char* name;
        FrameSettings settings;
        // Expected frame width at the left and right, then at the top and bottom.
        int32_t side, band;
        Color topLeft;   // the frame's colour in the grown picture's top-left corner
        // Equals the picture's own colour unless the frame overlaps its edge.
        Color onPicture; // at the picture's own top-left pixel
    };
    const Bitmap picture = Textured(40, 20);
    const Color own = picture.GetPixelColor(0, 0);
    // The corner colour tells which quarter of the frame landed there: green after a left-right
    // mirror, white after both mirrors. Default settings give 4 and 2, a tenth of the 40 x 20
    // picture. A shade of 50 moves each channel halfway to 255, so red (255, 0, 0) becomes (255,
    // 127, 127).
    const Case cases[] = {
        {"sides given", {6, 3, 0, false, false, 0}, 6, 3, Red, own},
        {"automatic sides", {}, 4, 2, Red, own},
        {"mirrored left to right", {6, 3, 0, true, false, 0}, 6, 3, Green, own},
        {"mirrored both ways", {6, 3, 0, true, true, 0}, 6, 3, White, own},
        {"darkened to black", {6, 3, 0, false, false, -100}, 6, 3, MakeColor(0, 0, 0), own},
        {"lightened halfway", {6, 3, 0, false, false, 50}, 6, 3, MakeColor(255, 127, 127), own},
        {"covering the edge", {6, 3, 2, false, false, 0}, 6, 3, Red, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap grown = picture;
        ASSERT_EQ(AddFrame(grown, Quarters(60), c.settings), status::Success);
        // Sides of 6 and 3 give 52 x 26. These checks abort the test on a mismatch, before pixels
        // are read at positions that depend on the size.
        ASSERT_EQ(grown.width, 40 + 2 * c.side);
        ASSERT_EQ(grown.height, 20 + 2 * c.band);
        EXPECT_EQ(grown.bitsPerPixel, 24);
        EXPECT_EQ(grown.GetPixelColor(0, 0), c.topLeft);
        EXPECT_EQ(grown.GetPixelColor(c.side, c.band), c.onPicture);
        // With an overlap of 2, only the inner 36 x 16 pixels must still match the picture.
        EXPECT_TRUE(ShowsPictureAt(grown, picture, c.side, c.band, c.settings.overlap));
    }
}

TEST(ImagingFrame, RefusedFramesLeaveThePictureAlone)
{
    const Bitmap picture = Textured(10, 10);
    struct Case {
        const char* name;
        Bitmap frame;
        FrameSettings settings;
        int expected;
    };
    // The shade of -101 is one step beyond the -100 accepted above. Twice INT32_MAX / 2 is
    // 2147483646, so adding the picture's width of 10 no longer fits in 32 bits.
    const Case cases[] = {
        {"no frame picture", Bitmap{}, {}, status::NotAllocated},
        {"negative side", Quarters(8), {-1, 0, 0, false, false, 0}, status::InvalidParameter},
        {"shade past black", Quarters(8), {0, 0, 0, false, false, -101}, status::InvalidParameter},
        {"side too large", Quarters(8), {INT32_MAX / 2, 0, 0, false, false, 0}, status::InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap target = picture;
        EXPECT_EQ(AddFrame(target, c.frame, c.settings), c.expected);
        EXPECT_EQ(target.data, picture.data);
        EXPECT_EQ(target.width, 10);
    }
    // Here the frame is valid and the target is the empty one.
    Bitmap none;
    EXPECT_EQ(AddFrame(none, Quarters(8), {}), status::NotAllocated);
}

TEST(ImagingFrame, PictureBorderRepeatsThePattern)
{
    const Bitmap picture = Textured(12, 8);
    Bitmap grown = picture;
    // The sides run left, top, right, bottom: 3 + 12 + 5 gives width 20 and 2 + 8 + 1 gives height
    // 11.
    ASSERT_EQ(AddPictureBorder(grown, 3, 2, 5, 1, Quarters(2)), status::Success);
    ASSERT_EQ(grown.width, 20);
    ASSERT_EQ(grown.height, 11);
    EXPECT_TRUE(ShowsPictureAt(grown, picture, 3, 2, 0));
    // Indexed by row, then column, counted from the grown picture's corner rather than from the
    // inner picture. Pixel (17, 5) is therefore tile[1][1], white.
    const Color tile[2][2] = {{Red, Green}, {Blue, White}};
    for (int y = 0; y < grown.height; ++y)
        for (int x = 0; x < grown.width; ++x)
            if (x < 3 || x >= 15 || y < 2 || y >= 10) {
                ASSERT_EQ(grown.GetPixelColor(x, y), tile[y % 2][x % 2]) << x << "," << y;
            }

    // Sides of zero succeed without changing a pixel. The same bitmap then goes through both
    // refused calls, so the last comparison covers them together.
    Bitmap unchanged = picture;
    EXPECT_EQ(AddPictureBorder(unchanged, 0, 0, 0, 0, Quarters(2)), status::Success);
    EXPECT_EQ(unchanged.data, picture.data);
    EXPECT_EQ(AddPictureBorder(unchanged, -1, 0, 0, 0, Quarters(2)), status::InvalidParameter);
    EXPECT_EQ(AddPictureBorder(unchanged, 1, 1, 1, 1, Bitmap{}), status::NotAllocated);
    EXPECT_EQ(unchanged.data, picture.data);
}

TEST(ImagingThumbnail, FitsThePictureInTheBoxOnTheBackground)
{
    struct Case {
        int32_t width, height;
        plat::Rect shown; // where the picture lies in a 50 x 40 box
    };
    // The smaller of the two scale factors decides. For 100 x 20 that is 50 / 100, giving 50 x 10
    // with (40 - 10) / 2 = 15 rows of background above; 5 x 4 is enlarged tenfold.
    const Case cases[] = {
        {100, 20, {0, 15, 50, 25}}, // wide: full width, centred up and down
        {20, 80, {20, 0, 30, 40}},  // tall: full height, centred across
        {5, 4, {0, 0, 50, 40}},     // small, the box's shape: blown up to the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Bitmap picture;
        CreateBitmap(picture, c.width, c.height, 24);
        // One flat colour keeps scaling from blending in other shades, so exact comparison tests
        // placement alone.
        FillBitmap(picture, Blue);
        Bitmap thumbnail;
        ASSERT_EQ(MakeThumbnail(picture, 50, 40, White, thumbnail), status::Success);
        ASSERT_EQ(thumbnail.width, 50);
        ASSERT_EQ(thumbnail.height, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) {
                // Right and bottom are exclusive: the wide picture fills rows 15 to 24.
                const bool inside =
                    x >= c.shown.left && x < c.shown.right && y >= c.shown.top && y < c.shown.bottom;
                ASSERT_EQ(thumbnail.GetPixelColor(x, y), inside ? Blue : White) << x << "," << y;
            }
    }
    Bitmap thumbnail;
    EXPECT_EQ(MakeThumbnail(Bitmap{}, 50, 40, White, thumbnail), status::NotAllocated);
}

} // namespace
