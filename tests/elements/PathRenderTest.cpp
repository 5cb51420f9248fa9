// Drawing a path into pictures: the one-colour mask stretched over a bitmap, and thumbnails at
// the picture's resolution or fitted to it. Checked on the pixels.

#include "PathViewFixtures.h"

#include "platform/imaging/Bitmap.h"
#include "support/PlainColours.h"

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

class PathRender : public PathViewSettings {};

// The smallest rectangle holding every pixel of that colour (right and bottom exclusive).
IRect ExtentOf(const imaging::Bitmap& bitmap, gdi::Color colour)
{
    IRect r{bitmap.width, bitmap.height, -1, -1};
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x)
            if (bitmap.GetPixelColor(x, y) == colour) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

TEST_F(PathRender, MaskIsStretchedOverTheBitmapMinusTheMargins)
{
    // A filled rectangle 2 by 1 inches: stretched both ways, not kept in proportion.
    auto path = MakePolyline({{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}, {0, 0}}, true);
    SetPenBrush(*path, gdi::pen::Solid, 0, 0, gdi::brush::Solid);
    path->Recalc(1);
    imaging::Bitmap mask;
    ASSERT_TRUE(path->RenderToBitmap(mask, White, {0, 0, 100, 100}, {0, 0, 100, 100}, 10, 20, 0, nullptr));
    EXPECT_EQ(mask.width, 100);
    EXPECT_EQ(mask.bitsPerPixel, 24);
    EXPECT_EQ(mask.GetPixelColor(50, 50), White);
    EXPECT_EQ(mask.GetPixelColor(2, 50), Black);
    const IRect drawn = ExtentOf(mask, White);
    // Filled from 10 to 90 across and 20 to 80 down, give or take the 4-pixel outline.
    EXPECT_NEAR(drawn.left, 10, 2);
    EXPECT_NEAR(drawn.right, 90, 3);
    EXPECT_NEAR(drawn.top, 20, 3);
    EXPECT_NEAR(drawn.bottom, 80, 3);
    imaging::FreeBitmap(mask);
}

TEST_F(PathRender, HollowClosedPathWithoutPenGivesAnOutlineOnly)
{
    auto path = MakePolyline({{0, 0}, {20000, 0}, {20000, 20000}, {0, 20000}, {0, 0}}, true);
    SetPenBrush(*path, gdi::pen::Null, 0, 0, gdi::brush::Null);
    path->Recalc(1);
    imaging::Bitmap mask;
    ASSERT_TRUE(path->RenderToBitmap(mask, White, {0, 0, 100, 100}, {0, 0, 100, 100}, 10, 10, 0, nullptr));
    EXPECT_EQ(mask.GetPixelColor(50, 50), Black); // not filled
    EXPECT_EQ(mask.GetPixelColor(10, 50), White); // stroked
    EXPECT_EQ(mask.GetPixelColor(90, 50), White);
}

TEST_F(PathRender, MaskThroughTheViewKeepsClientPixels)
{
    auto view = MakeView(100.0);
    auto path = MakePolyline({{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}, {0, 0}}, true);
    SetPenBrush(*path, gdi::pen::Solid, 0, 0, gdi::brush::Solid);
    path->Recalc(1);
    imaging::Bitmap mask;
    ASSERT_TRUE(path->RenderToBitmap(mask, White, {0, 0, 100, 100}, {0, 0, 100, 100}, 5, 5, 0, view.get()));
    const IRect drawn = ExtentOf(mask, White);
    // 40 by 20 pixels at this zoom, from the margin on.
    EXPECT_NEAR(drawn.left, 5, 2);
    EXPECT_NEAR(drawn.right - drawn.left, 40, 4);
    EXPECT_NEAR(drawn.bottom - drawn.top, 20, 4);
}

TEST_F(PathRender, ThumbnailAtThePictureResolutionOrFitted)
{
    // One inch square at 100 dots per inch: 100 units per pixel, so 100 pixels.
    auto path = MakePolyline({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}, true);
    SetPenBrush(*path, gdi::pen::Solid, 0, 0, gdi::brush::Solid, gdi::MakeColor(255, 0, 0));
    path->Recalc(1);
    imaging::Bitmap picture;
    ASSERT_EQ(imaging::CreateBitmap(picture, 200, 200, 24), imaging::status::Success);
    imaging::FillBitmap(picture, White);
    imaging::SetResolution(picture, 100, 100);
    ASSERT_TRUE(path->DrawThumbnail(1, picture, nullptr, {0, 0, 20000, 20000}, 0, 0, 0, 0));
    IRect drawn = ExtentOf(picture, gdi::MakeColor(255, 0, 0));
    EXPECT_NEAR(drawn.left, 0, 1);
    EXPECT_NEAR(drawn.right, 100, 1);
    EXPECT_NEAR(drawn.top, 100, 1); // document y grows upward: the square sits at the bottom
    EXPECT_NEAR(drawn.bottom, 200, 1);

    // Fitted: the area fills the picture.
    imaging::FillBitmap(picture, White);
    ASSERT_TRUE(path->DrawThumbnail(1, picture, nullptr, {0, 0, 10000, 10000}, 0, 0, 1, 0));
    drawn = ExtentOf(picture, gdi::MakeColor(255, 0, 0));
    EXPECT_NEAR(drawn.left, 0, 1);
    EXPECT_NEAR(drawn.right, 200, 1);
    EXPECT_NEAR(drawn.top, 0, 1);
    EXPECT_NEAR(drawn.bottom, 200, 1);
}

TEST_F(PathRender, ThumbnailRefusals)
{
    auto path = MakePolyline({{0, 0}, {10000, 0}, {10000, 10000}});
    path->Recalc(1);
    imaging::Bitmap picture;
    EXPECT_FALSE(path->DrawThumbnail(1, picture, nullptr, {0, 0, 20000, 20000}, 0, 0, 0, 0))
        << "not allocated";
    imaging::CreateBitmap(picture, 50, 50, 24);
    EXPECT_FALSE(path->DrawThumbnail(1, picture, nullptr, {50000, 50000, 60000, 60000}, 0, 0, 0, 0))
        << "the area misses the path";
}

TEST_F(PathRender, OpenGradientPathIsDrawnWithItsBrush)
{
    auto path = MakePolyline({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    SetPenBrush(*path, gdi::pen::Solid, 0, gdi::MakeColor(0, 0, 255), gdi::brush::Solid,
                gdi::MakeColor(255, 0, 0));
    path->m_gradientFlag = 1;
    path->Recalc(1);
    gdi::RecordingDC dc(200, 200);
    imaging::Bitmap picture;
    imaging::CreateBitmap(picture, 200, 200, 24);
    imaging::SetResolution(picture, 100, 100);
    ASSERT_TRUE(path->DrawThumbnail(1, picture, &dc, {0, 0, 20000, 20000}, 0, 0, 0, 0));
    EXPECT_TRUE(CallsStartingWith(dc, "Graphics.").empty());
    EXPECT_EQ(dc.CallsNamed("Polyline").size(), 1u);
    EXPECT_TRUE(dc.CallsNamed("SelectClipPath").empty());
    EXPECT_EQ(dc.CallsNamed("StrokePath").size(), 1u);
}

} // namespace
