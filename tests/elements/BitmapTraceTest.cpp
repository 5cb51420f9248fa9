// The border walks of the bitmap element on small painted pictures.

#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace imaging = plat::imaging;
using plat::gdi::Color;

namespace {

constexpr Color White = 0xFFFFFF;
constexpr Color Red = 0x0000FF;

// A 24-bit picture of `width` x `height` in `background`, in an element one inch a 100 pixels.
std::unique_ptr<EBitmap> MakePicture(int32_t width, int32_t height, Color background)
{
    auto element = std::make_unique<EBitmap>(0, 0, width * 100, height * 100);
    imaging::Bitmap& image = element->m_imageData->bitmap;
    EXPECT_EQ(imaging::CreateBitmap(image, width, height, 24), imaging::status::Success);
    imaging::FillBitmap(image, background);
    return element;
}

void Paint(EBitmap& element, int32_t left, int32_t top, int32_t width, int32_t height, Color colour)
{
    for (int32_t y = top; y < top + height; ++y)
        for (int32_t x = left; x < left + width; ++x)
            element.m_imageData->bitmap.SetPixelColor(x, y, colour);
}

enum class Walk { Clicked, Colour };

bool Trace(EBitmap& element, Walk walk, plat::gdi::DC* dc, int32_t x, int32_t y, Color colour,
           int32_t tolerance = 0)
{
    element.ClearTracedPoints();
    return walk == Walk::Clicked ? element.TraceClickedRegion(dc, x, y, colour, tolerance)
                                 : element.TraceColorRegion(dc, x, y, colour);
}

} // namespace

TEST(BitmapTrace, SquaresTracedFromTheRightEndOfTheirTopRow)
{
    struct Case {
        Walk walk;
        int32_t side;
        std::size_t points;
        bool kept;
    };
    const Case cases[] = {
        {Walk::Clicked, 4, 30, false},
        {Walk::Clicked, 5, 38, true},
        {Walk::Colour, 5, 18, false},
        {Walk::Colour, 6, 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.walk == Walk::Clicked ? "clicked " : "colour ") << c.side);
        auto element = MakePicture(20, 20, White);
        Paint(*element, 4, 5, c.side, c.side, Red);
        const int32_t startX = 4 + c.side - 1;
        EXPECT_EQ(Trace(*element, c.walk, nullptr, startX, 5, Red), c.kept);
        const PointList& points = element->TracedPoints();
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front(), (IPoint{startX, 5}));
        EXPECT_EQ(points.front(), points.back());
        for (const IPoint& p : points) {
            EXPECT_GE(p.x, 4);
            EXPECT_LE(p.x, 4 + c.side);
            EXPECT_GE(p.y, 5);
            EXPECT_LE(p.y, 5 + c.side);
        }
        if (c.walk == Walk::Colour)
            for (std::size_t i = 2; i < points.size(); ++i)
                EXPECT_NE(points[i], points[i - 1]) << "at " << i;
    }
}

TEST(BitmapTrace, SinglePixelGivesOnlyItsOwnPoint)
{
    for (const Walk walk : {Walk::Clicked, Walk::Colour}) {
        auto element = MakePicture(9, 9, White);
        Paint(*element, 4, 4, 1, 1, Red);
        EXPECT_FALSE(Trace(*element, walk, nullptr, 4, 4, Red));
        const PointList& points = element->TracedPoints();
        ASSERT_GE(points.size(), 2u);
        if (walk == Walk::Colour)
            EXPECT_EQ(points.size(), 2u);
        for (const IPoint& p : points)
            EXPECT_EQ(p, (IPoint{4, 4}));
    }
}

// Every stored layout of the picture, read through a context on it or directly, gives the
// same border as the plain 24-bit picture.
TEST(BitmapTrace, SameBorderWhateverThePictureLayout)
{
    struct Layout {
        int32_t bits, order, perspective;
    };
    const Layout layouts[] = {
        {24, imaging::order::Bgr, imaging::perspective::TopLeft},
        {24, imaging::order::Rgb, imaging::perspective::BottomLeft},
        {32, imaging::order::Bgr, imaging::perspective::BottomLeft},
        {32, imaging::order::Rgb, imaging::perspective::TopLeft},
        {8, imaging::order::Bgr, imaging::perspective::BottomLeft},
        {1, imaging::order::Bgr, imaging::perspective::TopLeft},
    };
    const auto paint = [](EBitmap& element) {
        Paint(element, 3, 4, 12, 9, 0x000000);
        Paint(element, 6, 7, 3, 3, White);
        Paint(element, 14, 2, 5, 3, 0x000000);
        Paint(element, 20, 15, 1, 4, 0x000000);
    };
    for (const Walk walk : {Walk::Clicked, Walk::Colour}) {
        auto reference = MakePicture(30, 20, White);
        paint(*reference);
        ASSERT_TRUE(Trace(*reference, walk, nullptr, 18, 2, 0x000000));
        const PointList expected = reference->TracedPoints();
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(testing::Message() << layout.bits << " bits, order " << layout.order << ", rows "
                                            << layout.perspective);
            auto element = std::make_unique<EBitmap>(0, 0, 3000, 2000);
            imaging::Bitmap& image = element->m_imageData->bitmap;
            ASSERT_EQ(imaging::CreateBitmap(image, 30, 20, layout.bits, layout.order, layout.perspective),
                      imaging::status::Success);
            imaging::FillBitmap(image, White);
            paint(*element);
            ASSERT_TRUE(Trace(*element, walk, nullptr, 18, 2, 0x000000));
            EXPECT_EQ(element->TracedPoints(), expected);
            auto dc = imaging::BitmapDC::Open(image);
            ASSERT_TRUE(dc);
            ASSERT_TRUE(Trace(*element, walk, dc.get(), 18, 2, 0x000000));
            EXPECT_EQ(element->TracedPoints(), expected);
        }
    }
}

TEST(BitmapTrace, ColourDistanceAgainstTolerance)
{
    struct Case {
        Color a, b;
        int32_t tolerance;
        bool within;
    };
    const Case cases[] = {
        {0x646464, 0x646464, 0, true},
        {0x646464, 0x646867, 5, true}, // distance exactly 5
        {0x646464, 0x646867, 4, false},
        {plat::gdi::InvalidColor, White, 0, true}, // a read outside counts as white
        {0x000000, White, 441, false},             // 441.67
        {0x000000, White, 442, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EBitmap::IsColorWithinTolerance(c.a, c.b, c.tolerance), c.within)
            << std::hex << c.a << " " << c.b << std::dec << " " << c.tolerance;
}

// Two colours at exactly the tolerance form one region; below it the walk keeps to one colour.
TEST(BitmapTrace, ClickedWalkSpansColoursWithinTolerance)
{
    for (const int32_t tolerance : {5, 4}) {
        auto element = MakePicture(30, 20, White);
        Paint(*element, 3, 4, 8, 8, 0x646464);
        Paint(*element, 11, 4, 8, 8, 0x646867);
        // The caller starts on the last matching pixel of the row, to the right.
        int32_t x = 3;
        while (x + 1 < 30 && EBitmap::IsColorWithinTolerance(
                                 element->m_imageData->bitmap.GetPixelColor(x + 1, 4), 0x646464, tolerance))
            ++x;
        ASSERT_TRUE(Trace(*element, Walk::Clicked, nullptr, x, 4, 0x646464, tolerance));
        const PointList& points = element->TracedPoints();
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(), [](IPoint a, IPoint b) { return a.x < b.x; });
        EXPECT_EQ(low->x, 3);
        EXPECT_EQ(high->x, tolerance == 5 ? 18 : 10);
    }
}

// Outside the picture reads as white: a dark region at the edge is bounded by it, and a light
// region open to the outside still ends (it used to circle for ever off the picture).
TEST(BitmapTrace, RegionsTouchingThePictureEdgeEnd)
{
    struct Case {
        Color background, region;
        int32_t tolerance;
    };
    const Case cases[] = {{White, Red, 0}, {Red, White, 0}, {Red, 0xF0F0F0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.region);
        auto element = MakePicture(16, 12, c.background);
        Paint(*element, 0, 0, 7, 6, c.region);
        element->ClearTracedPoints();
        element->TraceClickedRegion(nullptr, 6, 0, c.region, c.tolerance);
        const PointList& points = element->TracedPoints();
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points.front(), points.back());
        EXPECT_LT(points.size(), 16u * 12u * 8u);
        if (c.region == Red)
            for (const IPoint& p : points) {
                EXPECT_GE(p.x, 0);
                EXPECT_GE(p.y, 0);
            }
    }
}

// The exact walk stops at a fifth of the picture's pixel count and still closes its polygon.
TEST(BitmapTrace, ColourWalkStopsAtItsPointCap)
{
    auto element = MakePicture(12, 10, White);
    Paint(*element, 1, 1, 10, 8, Red);
    element->TraceColorRegion(nullptr, 10, 1, Red);
    const PointList& points = element->TracedPoints();
    EXPECT_LE(points.size(), 12u * 10u / 5u + 2u);
    EXPECT_EQ(points.front(), points.back());
}
