// Thin lines drawn by an inverting raster operation: where the visible area is one rectangle
// they are combined straight into the pixels, elsewhere through a layer image. Both must give
// the same pixels, each combined once however often the figure covers it, so that a second
// drawing erases the first exactly.

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace plat;
using namespace plat::gdi;

namespace {

constexpr int Width = 120;
constexpr int Height = 90;

// A background where every pixel differs, so that a pixel combined twice or missed shows.
std::unique_ptr<DC> PatternCanvas()
{
    auto dc = DC::CreateRaster(Width, Height, MakeColor(255, 255, 255));
    QImage& image = *ImageOf(*dc);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u >> 8));
    return dc;
}

struct InvertCase {
    std::string name;
    Rect clip;
    int rasterOp;
    std::function<void(DC&)> draw;
};

std::vector<InvertCase> Cases()
{
    const Rect whole{0, 0, Width, Height};
    const Rect inner{10, 7, 100, 80};
    auto star = [](DC& dc) {
        // Crossing itself: the crossing pixels are covered twice.
        const std::vector<Point> points{{60, 5}, {85, 80}, {20, 30}, {100, 30}, {35, 80}};
        dc.Polygon(points);
    };
    auto overEdges = [](DC& dc) {
        const std::vector<Point> points{{-40, -30}, {150, 60}, {60, 130}, {-5, 44}, {119, 0}, {0, 89}};
        dc.Polyline(points);
    };
    auto onePixel = [](DC& dc) {
        for (Point p : {Point{5, 5}, Point{0, 0}, Point{119, 89}, Point{10, 7}, Point{99, 79}}) {
            dc.MoveTo(p);
            dc.LineTo(p.x + 1, p.y);
            dc.MoveTo(p.x, p.y + 2);
            dc.LineTo(p.x, p.y + 3);
            dc.MoveTo(p.x + 3, p.y);
            dc.LineTo(p.x + 3, p.y); // nothing
        }
    };
    auto figureList = [](DC& dc) {
        // Moves, lines, a closed figure, a cubic and a line back over itself, in one call.
        const std::vector<Point> points{{5, 5},   {50, 5},  {50, 40}, {12, 60}, {30, 10}, {90, 10}, {110, 85},
                                        {20, 85}, {70, 45}, {70, 20}, {70, 60}, {70, 20}};
        const std::vector<uint8_t> types{pt::MoveTo,   pt::LineTo,   pt::LineTo,
                                         pt::LineTo | pt::CloseFigure,
                                         pt::MoveTo,   pt::BezierTo, pt::BezierTo,
                                         pt::BezierTo, pt::MoveTo,   pt::LineTo,
                                         pt::LineTo,   pt::LineTo};
        dc.PolyDraw(points, types);
    };
    auto farLines = [](DC& dc) {
        // Lines far longer than the surface: walked only where it can hold them.
        const std::vector<Point> points{{-200000, -150000}, {300000, 220000}, {-90000, 45}, {90000, 46}};
        dc.Polyline(points);
    };
    return {
        {"Star", whole, rop::Not, star},
        {"StarClipped", inner, rop::Not, star},
        {"OverEdges", whole, rop::Not, overEdges},
        {"OverEdgesClipped", inner, rop::XorPen, overEdges},
        {"OnePixelLines", whole, rop::Not, onePixel},
        {"OnePixelLinesClipped", inner, rop::Not, onePixel},
        {"FigureList", whole, rop::XorPen, figureList},
        {"FigureListClipped", inner, rop::Not, figureList},
        {"FarLines", whole, rop::Not, farLines},
    };
}

void Prepare(DC& dc, const InvertCase& c, const Region& clip)
{
    dc.SelectClipRgn(&clip);
    dc.SetROP2(c.rasterOp);
    dc.SelectPen(PenRecord{pen::Solid, 0, 0, MakeColor(255, 40, 0)});
    dc.SelectBrush(BrushRecord{brush::Null, 0, 0});
}

TEST(GdiInvertedLines, StraightIntoThePixelsGivesTheLayerRoadsPixelsAndASecondDrawingErasesThem)
{
    for (const InvertCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Region rect = Region::FromRect(c.clip);
        // The same area less its bottom right pixel is two rectangles: the layer road.
        Region corner = Region::FromRect(c.clip.right - 1, c.clip.bottom - 1, c.clip.right, c.clip.bottom);
        Region split;
        split.Combine(rect, corner, rgn::Diff);

        auto direct = PatternCanvas();
        Prepare(*direct, c, rect);
        c.draw(*direct);
        auto layered = PatternCanvas();
        Prepare(*layered, c, split);
        c.draw(*layered);
        auto background = PatternCanvas();

        const QImage& a = *ImageOf(*direct);
        const QImage& b = *ImageOf(*layered);
        const QImage& original = *ImageOf(*background);
        int differing = 0;
        int changed = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (a.pixel(x, y) != original.pixel(x, y))
                    ++changed;
                if (x == c.clip.right - 1 && y == c.clip.bottom - 1)
                    continue;
                if (a.pixel(x, y) != b.pixel(x, y))
                    ++differing;
                const bool inside = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                if (!inside)
                    EXPECT_EQ(a.pixel(x, y), original.pixel(x, y)) << x << "," << y;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(direct->GetCurrentPosition(), layered->GetCurrentPosition());
        EXPECT_GT(changed, 0);

        c.draw(*direct);
        int left = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                left += a.pixel(x, y) != original.pixel(x, y);
        EXPECT_EQ(left, 0);
    }
}

} // namespace
