// The border tracing of the bitmap element on small painted pictures: outlines on the pixel
// edges, holes, side-neighbour regions, and the trace stopped on request.

#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace imaging = plat::imaging;
using plat::gdi::Color;

namespace {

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

enum class TraceWalk { Clicked, Colour };

bool Trace(EBitmap& element, TraceWalk walk, plat::gdi::DC* dc, int32_t x, int32_t y, Color colour,
           int32_t tolerance = 0)
{
    element.ClearTracedPoints();
    return walk == TraceWalk::Clicked ? element.TraceClickedRegion(dc, x, y, colour, tolerance)
                                 : element.TraceColorRegion(dc, x, y, colour);
}

} // namespace

// Twice the area the closed outline encloses, positive clockwise on screen (rows down).
int64_t TwiceArea(const PointList& points, std::size_t first, std::size_t end)
{
    int64_t twice = 0;
    for (std::size_t i = first; i + 1 < end; ++i)
        twice += static_cast<int64_t>(points[i].x) * points[i + 1].y -
                 static_cast<int64_t>(points[i + 1].x) * points[i].y;
    return twice;
}

// The outlines the element holds, as (first, end) ranges of its points.
std::vector<std::pair<std::size_t, std::size_t>> Outlines(const EBitmap& element)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const auto& starts = element.TracedContourStarts();
    for (std::size_t i = 0; i < starts.size(); ++i)
        ranges.emplace_back(static_cast<std::size_t>(starts[i]),
                            i + 1 < starts.size() ? static_cast<std::size_t>(starts[i + 1])
                                                  : element.TracedPoints().size());
    return ranges;
}

// An n x n square comes back n pixels wide and high on every side (it used to come back a
// pixel short on the right and at the bottom), its outline one corner a pixel edge, closed and
// clockwise; regions of one or two pixels are left out, three pixels are traced.
TEST(BitmapTrace, SquaresComeBackOnTheirPixelEdges)
{
    struct Case {
        TraceWalk walk;
        int32_t width, height;
        bool kept;
    };
    const Case cases[] = {
        {TraceWalk::Clicked, 1, 1, false}, {TraceWalk::Clicked, 2, 1, false}, {TraceWalk::Clicked, 3, 1, true},
        {TraceWalk::Clicked, 10, 10, true}, {TraceWalk::Colour, 1, 2, false}, {TraceWalk::Colour, 1, 3, true},
        {TraceWalk::Colour, 4, 4, true},    {TraceWalk::Colour, 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.walk == TraceWalk::Clicked ? "clicked " : "colour ") << c.width << " x "
                                        << c.height);
        auto element = MakePicture(20, 20, White);
        Paint(*element, 4, 5, c.width, c.height, Red);
        // The caller starts on the right-hand end of the clicked run.
        EXPECT_EQ(Trace(*element, c.walk, nullptr, 4 + c.width - 1, 5, Red), c.kept);
        const PointList& points = element->TracedPoints();
        if (!c.kept) {
            EXPECT_TRUE(points.empty());
            continue;
        }
        ASSERT_EQ(Outlines(*element).size(), 1u);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(2 * (c.width + c.height) + 1));
        EXPECT_EQ(points.front(), (IPoint{4, 5}));
        EXPECT_EQ(points.front(), points.back());
        const auto [left, right] =
            std::minmax_element(points.begin(), points.end(), [](IPoint a, IPoint b) { return a.x < b.x; });
        const auto [top, bottom] =
            std::minmax_element(points.begin(), points.end(), [](IPoint a, IPoint b) { return a.y < b.y; });
        EXPECT_EQ(left->x, 4);
        EXPECT_EQ(right->x, 4 + c.width);
        EXPECT_EQ(top->y, 5);
        EXPECT_EQ(bottom->y, 5 + c.height);
        EXPECT_EQ(TwiceArea(points, 0, points.size()), 2 * c.width * c.height);
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_EQ(std::abs(points[i].x - points[i - 1].x) + std::abs(points[i].y - points[i - 1].y), 1)
                << "at " << i;
    }
}

// A region with holes: the outer outline first (clockwise), then each hole the other way; the
// area inside is the region's pixel count. Holes of two pixels or fewer are left out, and a
// start pixel on a hole's border still gives the outer outline.
TEST(BitmapTrace, TheRegionComesWithItsOuterOutlineAndItsHoles)
{
    for (const TraceWalk walk : {TraceWalk::Clicked, TraceWalk::Colour}) {
        SCOPED_TRACE(walk == TraceWalk::Clicked ? "clicked" : "colour");
        auto element = MakePicture(30, 20, White);
        Paint(*element, 2, 2, 20, 14, Red);   // 280 pixels
        Paint(*element, 5, 5, 4, 3, White);   // a hole of 12
        Paint(*element, 12, 6, 3, 5, White);  // a hole of 15
        Paint(*element, 18, 4, 2, 1, White);  // two pixels: left out
        // Started where the clicked run meets the first hole.
        ASSERT_TRUE(Trace(*element, walk, nullptr, 4, 6, Red));
        const auto outlines = Outlines(*element);
        ASSERT_EQ(outlines.size(), 3u);
        const PointList& points = element->TracedPoints();
        int64_t twice = 0;
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            const auto [first, end] = outlines[k];
            EXPECT_EQ(points[first], points[end - 1]);
            const int64_t area = TwiceArea(points, first, end);
            EXPECT_EQ(area > 0, k == 0) << k;
            twice += area;
        }
        EXPECT_EQ(points[outlines[0].first], (IPoint{2, 2}));
        EXPECT_EQ(twice, 2 * (280 - 12 - 15));
    }
}

// Pixels touching only by a corner are regions of their own: the outline passes between them.
TEST(BitmapTrace, PixelsTouchingByACornerAreApart)
{
    auto element = MakePicture(20, 20, White);
    Paint(*element, 2, 2, 3, 3, Red);
    Paint(*element, 5, 5, 3, 3, Red);
    ASSERT_TRUE(Trace(*element, TraceWalk::Clicked, nullptr, 2, 2, Red));
    const PointList& points = element->TracedPoints();
    EXPECT_EQ(Outlines(*element).size(), 1u);
    EXPECT_EQ(TwiceArea(points, 0, points.size()), 2 * 9);
    for (const IPoint& p : points)
        EXPECT_LE(p.x, 5);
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
    for (const TraceWalk walk : {TraceWalk::Clicked, TraceWalk::Colour}) {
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
        ASSERT_TRUE(Trace(*element, TraceWalk::Clicked, nullptr, x, 4, 0x646464, tolerance));
        const PointList& points = element->TracedPoints();
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(), [](IPoint a, IPoint b) { return a.x < b.x; });
        EXPECT_EQ(low->x, 3);
        EXPECT_EQ(high->x, tolerance == 5 ? 19 : 11);
    }
}

// A region touching the picture's edge is bounded by it, whatever its colour.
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
        ASSERT_TRUE(element->TraceClickedRegion(nullptr, 6, 0, c.region, c.tolerance));
        const PointList& points = element->TracedPoints();
        EXPECT_EQ(points.front(), points.back());
        EXPECT_EQ(TwiceArea(points, 0, points.size()), 2 * 7 * 6);
        for (const IPoint& p : points) {
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x, 7);
            EXPECT_LE(p.y, 6);
        }
    }
}

// A long outline comes back whole: a comb whose border is longer than a fifth of the picture's
// pixel count (where the walk used to stop), and a trace stopped on request leaves nothing.
TEST(BitmapTrace, LongOutlinesComeBackWholeUnlessStopped)
{
    auto element = MakePicture(12, 10, White);
    Paint(*element, 1, 1, 10, 1, Red);
    for (int32_t x = 1; x <= 10; x += 2)
        Paint(*element, x, 2, 1, 7, Red);
    for (const TraceWalk walk : {TraceWalk::Clicked, TraceWalk::Colour}) {
        ASSERT_TRUE(Trace(*element, walk, nullptr, 10, 1, Red));
        const PointList& points = element->TracedPoints();
        EXPECT_GT(points.size(), 12u * 10u / 5u + 2u);
        EXPECT_EQ(points.front(), points.back());
        EXPECT_EQ(TwiceArea(points, 0, points.size()), 2 * (10 + 5 * 7));
    }
    // A large region asks whether to go on; a no stops the trace.
    auto large = MakePicture(400, 400, White);
    Paint(*large, 10, 10, 380, 380, Red);
    int32_t asked = 0;
    large->ClearTracedPoints();
    EXPECT_FALSE(large->TraceClickedRegion(nullptr, 20, 20, Red, 0, [&asked] { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(large->TracedPoints().empty());
    EXPECT_TRUE(large->TraceColorRegion(nullptr, 20, 20, Red, [] { return true; }));
}
