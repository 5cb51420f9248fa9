// The raster device context: raster operations, pens, shapes, paths, clipping and mapping,
// checked on rendered pixels.

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <utility>

using namespace plat;
using namespace plat::gdi;

namespace {

// Makes the blank canvas that most tests start from. The caller owns the context, and a test that
// loops over cases makes a new one for each case, so no pen, clip or pixel carries over.
std::unique_ptr<DC> WhiteCanvas(int w = 64, int h = 64)
{
    return DC::CreateRaster(w, h, White);
}

// A background where every pixel differs, so that an operation that loses a pixel shows.
std::unique_ptr<DC> PatternCanvas(int w = 120, int h = 120)
{
    auto dc = DC::CreateRaster(w, h, White);
    // Writes straight into the context's own image, so no raster operation or clip has a part in
    // it. The reference stays usable only while the context lives.
    QImage& image = *ImageOf(*dc);
    // The unsigned factor makes the product wrap at 32 bits, and the shift by 8 leaves 24 bits of
    // colour. The top byte therefore comes from the OR alone, and every pixel is opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u >> 8));
    return dc;
}

// Collects the device coordinates of the pixels that differ from the background. It reads the
// image rather than calling GetPixel, so neither the mapping mode nor a clip still selected can
// hide a pixel. The alpha byte is masked off on both sides, and ToRgb32 brings the Color into the
// image's channel order.
std::set<std::pair<int, int>> PixelsNot(const DC& dc, Color background)
{
    std::set<std::pair<int, int>> found;
    const QImage& image = *ImageOf(dc);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (ToRgb32(background) & 0xFFFFFF))
                found.insert({x, y});
    return found;
}

// Smallest rectangle around the pixels, built by uniting one-pixel rectangles; an empty set gives
// a null QRect. QRect counts its right and bottom edges as inside: pixels (2, 3) and (7, 8) give
// left 2, right 7 and width 6.
QRect BoxOf(const std::set<std::pair<int, int>>& pixels)
{
    QRect box;
    for (auto [x, y] : pixels)
        box |= QRect(x, y, 1, 1);
    return box;
}

// The cap and join flags share the style word with the pen type, so they are ORed in here rather
// than passed as fields of their own.
PenRecord GeometricPen(int width, uint32_t flags, Color color = Black)
{
    return PenRecord{pen::Geometric | pen::Solid | flags, width, 0, color};
}

} // namespace

// Rests on each of the three operations being its own inverse: (d ^ p) ^ p, ~(~(d ^ p) ^ p) and
// ~~d all give d. This holds only if both drawings touch the same pixels, and touch each of them
// once per drawing.
TEST(GdiRasterOps, DrawingTwiceRestoresEveryPixel)
{
    // The figures cross themselves, return to a point already visited or have control points
    // outside the canvas, which is where a pixel could be painted twice or missed.
    const Point polyline[] = {{5, 5}, {100, 20}, {30, 90}, {90, 110}, {5, 5}, {60, 60}};
    const Point bezier[] = {{10, 100}, {30, -20}, {90, 140}, {110, 10}};
    const Point star[] = {{60, 5}, {75, 110}, {5, 40}, {115, 40}, {45, 110}};
    struct Figure {
        const char* name;
        std::function<void(DC&)> draw;
    };
    // Each entry sets whatever pen, brush or fill mode it needs inside its own call. The second
    // call selects the same objects again and so repeats the first exactly.
    const Figure figures[] = {
        {"polyline", [&](DC& dc) { dc.Polyline(polyline); }},
        {"ellipse", [](DC& dc) { dc.Ellipse(10, 20, 100, 90); }},
        {"bezier", [&](DC& dc) { dc.PolyBezier(bezier); }},
        {"rectangle", [](DC& dc) { dc.Rectangle(15, 12, 97, 70); }},
        {"filled star",
         [&](DC& dc) {
             dc.SelectBrush(BrushRecord{brush::Solid, MakeColor(10, 200, 30), 0});
             dc.SetPolyFillMode(fill::Winding);
             dc.Polygon(star);
         }},
        {"pie", [](DC& dc) { dc.Pie(10, 10, 110, 100, 110, 20, 10, 100); }},
        {"wide pen",
         [&](DC& dc) {
             dc.SelectPen(GeometricPen(9, pen::CapSquare | pen::JoinMiter, Red));
             dc.Polyline(polyline);
         }},
        {"dotted pen",
         [&](DC& dc) {
             dc.SelectPen(PenRecord{pen::Dot, 0, 0, Red});
             dc.Polyline(polyline);
         }},
        {"hatched ellipse",
         [](DC& dc) {
             dc.SelectBrush(BrushRecord{brush::Hatched, Red, brush::HatchDiagonalCross});
             dc.Ellipse(5, 5, 115, 115);
         }},
    };
    for (int op : {rop::XorPen, rop::NotXorPen, rop::Not}) {
        for (const Figure& figure : figures) {
            SCOPED_TRACE(std::string(figure.name) + " rop " + std::to_string(op));
            auto dc = PatternCanvas();
            // A deep copy, so that the drawing below cannot alter the reference it is compared
            // with.
            const QImage before = ImageOf(*dc)->copy();
            dc->SetROP2(op);
            // The default pen is black, and XOR with black changes nothing, so an outline would
            // not show. Figures that need another pen replace this one in their draw call.
            dc->SelectPen(PenRecord{pen::Solid, 0, 0, MakeColor(200, 30, 90)});
            figure.draw(*dc);
            // Without this check a figure that paints nothing at all would pass the next
            // comparison.
            EXPECT_NE(*ImageOf(*dc), before) << "the first drawing shows";
            figure.draw(*dc);
            EXPECT_EQ(*ImageOf(*dc), before) << "the second drawing erases it";
        }
    }
}

// Draws one horizontal line per operation and reads a pixel in the middle of it, then the pixel
// below it, which must keep the background.
TEST(GdiRasterOps, CombinePenAndDestinationPerPixel)
{
    const Color background = MakeColor(0x12, 0x34, 0x56);
    const Color penColor = MakeColor(0xF0, 0x0F, 0xAA);
    struct Case {
        int op;
        Color expected;
    };
    // Worked per channel (red, green, blue): 12 34 56 XOR F0 0F AA is E2 3B FC, and its inverse is
    // 1D C4 03. The complement of the background alone is ED CB A9. The mask clears the top byte,
    // which ~ would otherwise leave set.
    const Case cases[] = {
        {rop::CopyPen, penColor},
        {rop::XorPen, (background ^ penColor) & 0xFFFFFF},
        {rop::NotXorPen, ~(background ^ penColor) & 0xFFFFFF},
        {rop::Not, ~background & 0xFFFFFF},
        {rop::Black, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        auto dc = DC::CreateRaster(8, 8, background);
        dc->SetROP2(c.op);
        dc->SelectPen(PenRecord{pen::Solid, 0, 0, penColor});
        dc->MoveTo(1, 3);
        dc->LineTo(6, 3);
        EXPECT_EQ(dc->GetPixel(3, 3), c.expected);
        EXPECT_EQ(dc->GetPixel(3, 4), background);
    }
}

TEST(GdiRasterOps, FigureCoveringPixelsTwiceChangesThemOnce)
{
    // A line drawn there and back, and a filled rectangle under its own outline: in XOR mode
    // every pixel of the figure is inverted once, as on the screen of the original system.
    auto dc = WhiteCanvas(32, 32);
    dc->SetROP2(rop::XorPen);
    dc->SelectPen(stock::WhitePen());
    dc->SelectBrush(stock::WhiteBrush());
    // The way back covers the pixels of the way there. Inverting them a second time would turn
    // them white again, and the check at (10, 2) would fail.
    const Point there[] = {{2, 2}, {20, 2}, {2, 2}};
    dc->Polyline(there);
    EXPECT_EQ(dc->GetPixel(10, 2), Black) << "white XOR white";
    // The pixel (5, 10) belongs to the outline and to the filled area. If the fill also ran under
    // the pen, it would be inverted twice and end up white.
    dc->Rectangle(5, 10, 15, 20);
    EXPECT_EQ(dc->GetPixel(5, 10), Black) << "outline";
    EXPECT_EQ(dc->GetPixel(10, 15), Black) << "inside";
}

TEST(GdiLines, EndPointIsNotPainted)
{
    struct Case {
        Point from, to;
    };
    // Both directions along each axis, two diagonals and a shallow slope there and back, because
    // which end is left out depends on the drawing direction and not on the coordinates.
    const Case cases[] = {
        {{2, 5}, {12, 5}},  {{12, 5}, {2, 5}},  {{5, 2}, {5, 12}}, {{5, 12}, {5, 2}},
        {{2, 2}, {12, 12}}, {{12, 2}, {2, 12}}, {{2, 3}, {14, 8}}, {{14, 8}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " -> " +
                     std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        auto dc = WhiteCanvas(20, 20);
        dc->MoveTo(c.from);
        dc->LineTo(c.to);
        const auto painted = PixelsNot(*dc, White);
        EXPECT_TRUE(painted.count({c.from.x, c.from.y}));
        EXPECT_FALSE(painted.count({c.to.x, c.to.y}));
        // One pixel per step along the longer axis, with the end left out: (2, 3) to (14, 8) has
        // differences 12 and 5, so 12 pixels.
        EXPECT_EQ(painted.size(), static_cast<std::size_t>(
                                      std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y))));
        // The position moves to the unpainted end, so a following LineTo starts there and paints
        // it; joined lines thus share no pixel.
        EXPECT_EQ(dc->GetCurrentPosition(), c.to);
    }
}

TEST(GdiLines, WideGeometricPenCoversItsExtent)
{
    struct Case {
        int width;
        uint32_t cap;
        QRect expected;
    };
    // Flat caps end with the line, at columns 10 to 49. Width 6 around y = 20 covers rows 17 to
    // 22, and width 5 covers rows 18 to 22. Square caps add half the width, 3 pixels, at both
    // ends: columns 7 to 52.
    const Case cases[] = {
        {6, pen::CapFlat, QRect(QPoint(10, 17), QPoint(49, 22))},
        {5, pen::CapFlat, QRect(QPoint(10, 18), QPoint(49, 22))},
        {6, pen::CapSquare, QRect(QPoint(7, 17), QPoint(52, 22))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto dc = WhiteCanvas();
        dc->SelectPen(GeometricPen(c.width, c.cap));
        dc->MoveTo(10, 20);
        dc->LineTo(50, 20);
        const auto painted = PixelsNot(*dc, White);
        EXPECT_EQ(BoxOf(painted), c.expected);
        // With the box already checked, an equal count proves that it has no holes. The first case
        // is 40 by 6, so 240 pixels.
        EXPECT_EQ(painted.size(), static_cast<std::size_t>(c.expected.width() * c.expected.height()));
    }
}

TEST(GdiLines, DashedPenLeavesGapsAndFillsThemInOpaqueMode)
{
    auto dc = WhiteCanvas();
    dc->SelectPen(PenRecord{pen::Dash, 0, 0, Black});
    dc->SetBkMode(bkmode::Transparent);
    dc->MoveTo(0, 5);
    dc->LineTo(48, 5);
    // These four pixels fix the pattern's length: the first dash ends at column 17, the gap starts
    // at 18, and the next dash has begun by column 24.
    EXPECT_EQ(dc->GetPixel(0, 5), Black);
    EXPECT_EQ(dc->GetPixel(17, 5), Black);
    EXPECT_EQ(dc->GetPixel(18, 5), White);
    EXPECT_EQ(dc->GetPixel(24, 5), Black);

    // Row 9 starts the pattern afresh at column 0, so column 20 lies in the same gap as above and
    // now has to show the background colour.
    dc->SetBkMode(bkmode::Opaque);
    dc->SetBkColor(Red);
    dc->MoveTo(0, 9);
    dc->LineTo(48, 9);
    EXPECT_EQ(dc->GetPixel(20, 9), Red);
}

TEST(GdiLines, PolyCallsRefuseBadCounts)
{
    auto dc = WhiteCanvas();
    const Point points[] = {{1, 1}, {10, 1}, {10, 10}, {1, 10}};
    // Five points asked for where four are given. The other list adds up to four, but its first
    // figure has a single point, which makes no line.
    const int32_t tooMany[] = {2, 3};
    const int32_t tooShort[] = {1, 3};
    EXPECT_FALSE(dc->PolyPolyline(points, tooMany));
    EXPECT_FALSE(dc->PolyPolyline(points, tooShort));
    EXPECT_FALSE(dc->PolyPolygon(points, tooMany));
    // PolyBezier needs a start point and three more per curve, so 4, 7, 10 and so on. PolyBezierTo
    // starts from the current position and needs multiples of three.
    EXPECT_FALSE(dc->PolyBezier(std::span<const Point>(points, 3)));
    EXPECT_FALSE(dc->PolyBezierTo(std::span<const Point>(points, 2)));
    // Curve points come in groups of three, and here a line follows after two.
    const uint8_t badTypes[] = {pt::MoveTo, pt::BezierTo, pt::BezierTo, pt::LineTo};
    EXPECT_FALSE(dc->PolyDraw(points, badTypes));
    // The calls must refuse before they draw anything: a valid first part of a bad list may not
    // appear either.
    EXPECT_TRUE(PixelsNot(*dc, White).empty());
}

TEST(GdiShapes, RectangleLeavesOutItsRightAndBottomEdges)
{
    auto dc = WhiteCanvas(20, 20);
    dc->SelectBrush(stock::BlackBrush());
    // Columns 2 to 7 and rows 3 to 8 are covered, 6 by 6 pixels. The default black pen and the
    // black brush together make a solid block, so the count of 36 also rules out holes.
    dc->Rectangle(2, 3, 8, 9);
    EXPECT_EQ(BoxOf(PixelsNot(*dc, White)), QRect(QPoint(2, 3), QPoint(7, 8)));
    EXPECT_EQ(PixelsNot(*dc, White).size(), 36u);

    // Without a pen the fill alone is one pixel smaller.
    auto bare = WhiteCanvas(20, 20);
    bare->SelectPen(stock::NullPen());
    bare->SelectBrush(stock::BlackBrush());
    bare->Rectangle(2, 3, 8, 9);
    EXPECT_EQ(BoxOf(PixelsNot(*bare, White)), QRect(QPoint(2, 3), QPoint(6, 7)));
}

TEST(GdiShapes, InsideFramePenStaysInsideTheBox)
{
    auto dc = WhiteCanvas();
    // A pen 8 wide and centred on the outline would reach about 4 pixels beyond the box. The null
    // brush leaves the pen's pixels alone to be measured.
    dc->SelectPen(PenRecord{pen::InsideFrame, 8, 0, Black});
    dc->SelectBrush(stock::NullBrush());
    dc->Ellipse(10, 10, 50, 50);
    const QRect box = BoxOf(PixelsNot(*dc, White));
    EXPECT_GE(box.left(), 10);
    EXPECT_GE(box.top(), 10);
    EXPECT_LE(box.right(), 49);
    EXPECT_LE(box.bottom(), 49);
    // The lower limits above would also accept an ellipse shrunk too far; this one demands that
    // the stroke reaches the edge of the box.
    EXPECT_LE(box.left(), 11);
}

// Start and end points give only the directions of the two radials from the centre (50, 50).
// Exchanging them selects the rest of the circle: right to up is the top-right quarter, and up to
// right is the other three quarters.
TEST(GdiShapes, PieAndArcRunCounterClockwiseOnTheDevice)
{
    struct Case {
        Point start, end;
        bool topRight, topLeft, bottomLeft, bottomRight;
    };
    // Radials: right (100, 50), up (50, 0), left (0, 50).
    const Case cases[] = {
        {{100, 50}, {50, 0}, true, false, false, false},
        {{50, 0}, {100, 50}, false, true, true, true},
        {{100, 50}, {0, 50}, true, true, false, false},
        {{0, 50}, {100, 50}, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.x) + "," + std::to_string(c.start.y));
        auto dc = WhiteCanvas(101, 101);
        dc->SelectBrush(stock::BlackBrush());
        dc->Pie(0, 0, 101, 101, c.start.x, c.start.y, c.end.x, c.end.y);
        // One sample in the middle of each quarter, about 35 pixels from the centre and so well
        // inside the circle of radius 50.
        EXPECT_EQ(dc->GetPixel(75, 25) == Black, c.topRight);
        EXPECT_EQ(dc->GetPixel(25, 25) == Black, c.topLeft);
        EXPECT_EQ(dc->GetPixel(25, 75) == Black, c.bottomLeft);
        EXPECT_EQ(dc->GetPixel(75, 75) == Black, c.bottomRight);
    }
    // The arc of the first case passes through the top-right of the circle only.
    auto dc = WhiteCanvas(101, 101);
    dc->Arc(0, 0, 101, 101, 100, 50, 50, 0);
    const QRect box = BoxOf(PixelsNot(*dc, White));
    // An arc has no radials, so its box stays at the top right of the centre; one pixel of
    // tolerance is left around the axes at 50.
    EXPECT_GE(box.left(), 49);
    EXPECT_LE(box.bottom(), 51);
}

TEST(GdiShapes, PolyPolygonFillModes)
{
    // Two squares, one inside the other and both running the same way round. At (20, 20) the
    // winding number is 2: even, so Alternate leaves a hole, but not zero, so Winding fills it. At
    // (5, 5) it is 1, which both modes fill.
    const Point squares[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {10, 10}, {30, 10}, {30, 30}, {10, 30}};
    const int32_t counts[] = {4, 4};
    for (int mode : {fill::Alternate, fill::Winding}) {
        auto dc = WhiteCanvas();
        dc->SelectPen(stock::NullPen());
        dc->SelectBrush(stock::BlackBrush());
        dc->SetPolyFillMode(mode);
        ASSERT_TRUE(dc->PolyPolygon(squares, counts));
        EXPECT_EQ(dc->GetPixel(5, 5), Black);
        EXPECT_EQ(dc->GetPixel(20, 20), mode == fill::Winding ? Black : White);
    }
}

TEST(GdiShapes, FillRectAndDraw3dRectCopyWhateverTheRasterOperation)
{
    auto dc = WhiteCanvas(20, 20);
    dc->SetROP2(rop::XorPen);
    dc->FillRect(Rect{2, 2, 6, 6}, BrushRecord{brush::Solid, Red, 0});
    EXPECT_EQ(BoxOf(PixelsNot(*dc, White)), QRect(QPoint(2, 2), QPoint(5, 5)));
    // Had the XOR mode applied, red on white would have given cyan.
    EXPECT_EQ(dc->GetPixel(3, 3), Red);

    auto frame = WhiteCanvas(20, 20);
    // The edges take in columns 2 to 11 and rows 2 to 9. The first colour has the top and left
    // edges but stops one pixel short, so the top-right and bottom-left corners go to the second
    // colour.
    frame->Draw3dRect(Rect{2, 2, 12, 10}, Black, Red);
    EXPECT_EQ(frame->GetPixel(2, 2), Black);
    EXPECT_EQ(frame->GetPixel(10, 2), Black);
    EXPECT_EQ(frame->GetPixel(2, 8), Black);
    EXPECT_EQ(frame->GetPixel(11, 2), Red);
    EXPECT_EQ(frame->GetPixel(11, 9), Red);
    EXPECT_EQ(frame->GetPixel(2, 9), Red);
    EXPECT_EQ(frame->GetPixel(5, 5), White);
    EXPECT_EQ(frame->GetPixel(12, 5), White);
}

TEST(GdiPaths, BracketCollectsFiguresWithoutDrawing)
{
    auto dc = WhiteCanvas();
    ASSERT_TRUE(dc->BeginPath());
    dc->MoveTo(5, 5);
    dc->LineTo(30, 5);
    dc->LineTo(30, 30);
    dc->CloseFigure();
    ASSERT_TRUE(dc->EndPath());
    EXPECT_TRUE(PixelsNot(*dc, White).empty());

    std::vector<Point> points;
    std::vector<uint8_t> types;
    // Closing the figure adds no fourth point: it is a flag on the type of the last one. Code that
    // walks the path has to mask that flag out before it compares types.
    ASSERT_EQ(dc->GetPath(points, types), 3);
    EXPECT_EQ(points, (std::vector<Point>{{5, 5}, {30, 5}, {30, 30}}));
    EXPECT_EQ(types, (std::vector<uint8_t>{pt::MoveTo, pt::LineTo, pt::LineTo | pt::CloseFigure}));

    EXPECT_TRUE(dc->StrokePath());
    EXPECT_EQ(dc->GetPixel(30, 20), Black);
    EXPECT_EQ(dc->GetPixel(17, 17), Black) << "the closing line";
    // Stroking consumes the path, so a second call has nothing to draw. EndPath fails as well,
    // because no bracket is open any more.
    EXPECT_FALSE(dc->StrokePath()) << "the path is used up";
    EXPECT_FALSE(dc->EndPath());
}

TEST(GdiPaths, ClipPathLimitsAFill)
{
    auto dc = WhiteCanvas();
    dc->BeginPath();
    dc->Ellipse(10, 10, 50, 50);
    dc->EndPath();
    ASSERT_TRUE(dc->SelectClipPath(rgn::And));
    Rect box;
    // An ellipse is not a rectangle, hence the Complex result; the box is only the extent of the
    // clip.
    EXPECT_EQ(dc->GetClipBox(box), region::Complex);
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 50);
    // Fills the whole canvas, so that the painted pixels are exactly those the clip lets through.
    dc->FillRect(Rect{0, 0, 64, 64}, stock::BlackBrush());
    const auto clipped = PixelsNot(*dc, White);

    // The clip covers exactly what filling the same outline covers.
    auto filled = WhiteCanvas();
    filled->SelectPen(stock::NullPen());
    filled->SelectBrush(stock::BlackBrush());
    filled->BeginPath();
    filled->Ellipse(10, 10, 50, 50);
    filled->EndPath();
    filled->FillPath();
    EXPECT_EQ(clipped, PixelsNot(*filled, White));
    // The corner (12, 12) is inside the box but about 25 pixels from the centre (30, 30) of a
    // circle of radius 20. It would be painted if the clip were merely the box.
    EXPECT_FALSE(clipped.count({12, 12}));
    EXPECT_TRUE(clipped.count({30, 30}));
}

TEST(GdiPaths, SavedStateBringsBackThePath)
{
    auto dc = WhiteCanvas();
    dc->BeginPath();
    dc->Rectangle(5, 5, 20, 20);
    dc->EndPath();
    // Saved after EndPath, so the level holds the finished path along with the pen and the clip.
    // All three are changed or used below and checked after the restore.
    const int level = dc->SaveDC();
    dc->SelectClipPath(rgn::Copy);
    dc->SelectPen(stock::WhitePen());
    ASSERT_TRUE(dc->RestoreDC(level));
    EXPECT_EQ(dc->GetPen(), stock::BlackPen());
    Rect box;
    dc->GetClipBox(box);
    EXPECT_EQ(box, (Rect{0, 0, 64, 64}));
    // Needs both the path and the black pen back: with the white pen still selected, the stroke
    // would not show on the white canvas.
    EXPECT_TRUE(dc->StrokePath());
    EXPECT_EQ(dc->GetPixel(5, 10), Black);
}

TEST(GdiState, SaveAndRestoreByLevel)
{
    auto dc = WhiteCanvas();
    EXPECT_EQ(dc->SaveDC(), 1);
    dc->SetROP2(rop::XorPen);
    EXPECT_EQ(dc->SaveDC(), 2);
    dc->SetMapMode(mapmode::HiEnglish);
    dc->SelectPen(stock::NullPen());
    EXPECT_EQ(dc->SaveDC(), 3);
    // A negative number counts back from the newest level, so -1 undoes the third save, which was
    // made after the mapping mode changed. Levels 1 and 2 remain.
    EXPECT_TRUE(dc->RestoreDC(-1));
    EXPECT_EQ(dc->GetMapMode(), mapmode::HiEnglish);
    // A positive number names the level itself. Going back to level 1 drops level 2 and level 1
    // too, which leaves nothing for either of the calls that must fail below.
    EXPECT_TRUE(dc->RestoreDC(1));
    EXPECT_EQ(dc->GetROP2(), rop::CopyPen);
    EXPECT_EQ(dc->GetMapMode(), mapmode::Text);
    EXPECT_FALSE(dc->RestoreDC(2)) << "levels above the restored one are gone";
    EXPECT_FALSE(dc->RestoreDC(-1));
}

// Each call returns what the one before it selected, so the chain also fixes the defaults of a new
// context: black pen, white brush, copy mode and a miter limit of 10.
TEST(GdiState, SelectingReturnsThePreviousObject)
{
    auto dc = WhiteCanvas();
    EXPECT_EQ(dc->SelectPen(stock::NullPen()), stock::BlackPen());
    EXPECT_EQ(dc->SelectPen(stock::WhitePen()), stock::NullPen());
    EXPECT_EQ(dc->SelectBrush(stock::NullBrush()), stock::WhiteBrush());
    EXPECT_EQ(dc->SelectBrush(stock::BlackBrush()), stock::NullBrush());
    EXPECT_EQ(dc->SetROP2(rop::NotXorPen), rop::CopyPen);
    EXPECT_EQ(dc->SetMiterLimit(4.0f), 10.0f);
    // A refused value still returns the current limit, so the return value alone does not tell the
    // caller that nothing changed.
    EXPECT_EQ(dc->SetMiterLimit(0.5f), 4.0f);
    EXPECT_EQ(dc->GetMiterLimit(), 4.0f) << "a limit below 1 is refused";
}

TEST(GdiMapping, HighEnglishPutsYUpward)
{
    // The last argument is the resolution. At 100 dots per inch and 1000 units per inch, ten
    // logical units make a pixel, and y changes sign: (1000, -1000) becomes (100, 100).
    auto dc = DC::CreateRaster(200, 200, White, 100);
    dc->SetMapMode(mapmode::HiEnglish);
    EXPECT_EQ(dc->LPtoDP(Point{1000, -1000}), (Point{100, 100}));
    EXPECT_EQ(dc->DPtoLP(Point{50, 150}), (Point{500, -1500}));
    EXPECT_LT(dc->LPtoDP(Point{0, -500}).y, dc->LPtoDP(Point{0, -1000}).y) << "a larger y is higher";
    Rect box;
    dc->GetClipBox(box);
    // With y upward, the bottom of a logical rectangle is less than its top; code that expects top
    // below bottom in value would take this box for empty.
    EXPECT_EQ(box, (Rect{0, 0, 2000, -2000}));
    // A line drawn upward in logical units goes up on the device.
    dc->MoveTo(500, -1500);
    dc->LineTo(500, -500);
    // GetPixel takes logical coordinates: (500, -1000) is device pixel (50, 100), the same one
    // that is then read directly from the image.
    EXPECT_EQ(dc->GetPixel(500, -1000), Black);
    EXPECT_EQ(ImageOf(*dc)->pixel(50, 100) & 0xFFFFFF, 0u);
}

TEST(GdiMapping, WindowAndViewportModes)
{
    auto dc = WhiteCanvas(100, 100);
    dc->SetMapMode(mapmode::Anisotropic);
    dc->SetWindowOrg(1000, 2000);
    dc->SetWindowExt(1000, 500);
    dc->SetViewportOrg(10, 90);
    dc->SetViewportExt(100, -100);
    EXPECT_EQ(dc->LPtoDP(Point{1000, 2000}), (Point{10, 90}));
    // x is (1500 - 1000) * 100 / 1000 + 10 = 60, and y is (2250 - 2000) * -100 / 500 + 90 = 40.
    // The negative extent turns the y axis upward.
    EXPECT_EQ(dc->LPtoDP(Point{1500, 2250}), (Point{60, 40}));
    EXPECT_EQ(dc->DPtoLP(Point{60, 40}), (Point{1500, 2250}));

    // Isotropic: the viewport shrinks on the axis whose unit would be larger.
    dc->SetMapMode(mapmode::Isotropic);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(200, -50);
    // The scales asked for are 2 across and 0.5 down. The smaller one wins, so the width drops
    // from 200 to 50, while the height keeps its sign.
    EXPECT_EQ(dc->GetViewportExt(), (Size{50, -50}));
    dc->SetMapMode(mapmode::Text);
    EXPECT_EQ(dc->GetViewportExt(), (Size{1, 1}));
    // An unknown mode is refused with 0 instead of the previous mode.
    EXPECT_EQ(dc->SetMapMode(99), 0);
}

TEST(GdiPixels, SetAndGetRespectSurfaceAndClip)
{
    auto dc = WhiteCanvas(10, 10);
    EXPECT_EQ(dc->SetPixel(2, 3, Red), Red);
    EXPECT_EQ(dc->GetPixel(2, 3), Red);
    // Column 10 is the first one outside a surface 10 wide.
    EXPECT_EQ(dc->GetPixel(10, 3), InvalidColor);
    EXPECT_EQ(dc->SetPixel(-1, 3, Red), InvalidColor);
    const Region clip = Region::FromRect(0, 0, 5, 5);
    dc->SelectClipRgn(&clip);
    EXPECT_EQ(dc->SetPixel(7, 7, Red), InvalidColor);
    EXPECT_EQ(dc->GetPixel(7, 7), InvalidColor);
    dc->SelectClipRgn(nullptr);
    // Still white once the clip is gone: the refused SetPixel wrote nothing, and the InvalidColor
    // before came from the clip and not from the pixel.
    EXPECT_EQ(dc->GetPixel(7, 7), White);
}

TEST(GdiPixels, StretchedCopiesCombineWithTheDestination)
{
    auto source = DC::CreateRaster(2, 2, White);
    source->SetPixel(0, 0, Red);
    source->SetPixel(1, 1, MakeColor(0, 0, 255));
    auto dc = DC::CreateRaster(10, 10, MakeColor(0, 255, 0));
    // Each source pixel becomes a 2 by 2 block: red at columns and rows 2 to 3, blue at 4 to 5 and
    // white in the other two. The pixel (6, 6) is just past the copy and stays green.
    ASSERT_TRUE(dc->StretchBlt(2, 2, 4, 4, *source, 0, 0, 2, 2, blt::SrcCopy));
    EXPECT_EQ(dc->GetPixel(2, 2), Red);
    EXPECT_EQ(dc->GetPixel(3, 3), Red);
    EXPECT_EQ(dc->GetPixel(5, 5), MakeColor(0, 0, 255));
    EXPECT_EQ(dc->GetPixel(4, 3), White);
    EXPECT_EQ(dc->GetPixel(6, 6), MakeColor(0, 255, 0));

    ASSERT_TRUE(dc->BitBlt(0, 0, 2, 2, *source, 0, 0, blt::SrcPaint));
    EXPECT_EQ(dc->GetPixel(0, 0), MakeColor(255, 255, 0)) << "red OR green";
    // Opposite signs mirror the picture.
    ASSERT_TRUE(dc->StretchBlt(9, 0, -2, 2, *source, 0, 0, 2, 2, blt::SrcCopy));
    EXPECT_EQ(dc->GetPixel(8, 0), Red);
    EXPECT_EQ(dc->GetPixel(7, 1), MakeColor(0, 0, 255));
    EXPECT_TRUE(dc->PatBlt(0, 8, 10, 2, blt::DstInvert));
    EXPECT_EQ(dc->GetPixel(0, 9), MakeColor(255, 0, 255));
}

TEST(GdiText, TextOutDrawsWhereItsAlignmentSays)
{
    auto dc = WhiteCanvas(200, 60);
    FontRecord font;
    // In GDI a negative height asks for the height of the characters and a positive one for that
    // of the whole cell.
    font.height = -20;
    font.weight = 700;
    std::snprintf(font.faceName, sizeof font.faceName, "DejaVu Sans");
    dc->SelectFont(font);
    dc->SetBkMode(bkmode::Transparent);
    dc->SetTextColor(Red);
    const Size extent = dc->GetTextExtent("Signe");
    EXPECT_GT(extent.cx, 30);
    EXPECT_GT(extent.cy, 15);
    EXPECT_GT(dc->GetTextExtent("Signes").cx, extent.cx);

    dc->SetTextAlign(textalign::Right | textalign::Baseline);
    ASSERT_TRUE(dc->TextOut(150, 40, "Signe"));
    const QRect box = BoxOf(PixelsNot(*dc, White));
    EXPECT_LE(box.right(), 150);
    // Right alignment makes x = 150 the end of the text, so it starts about one extent to the
    // left. Two pixels are allowed for glyphs that reach outside their advance width.
    EXPECT_GE(box.left(), 150 - extent.cx - 2);
    EXPECT_LE(box.bottom(), 45) << "only descenders below the baseline";
    EXPECT_GT(box.bottom(), 35);

    TextMetrics metrics;
    ASSERT_TRUE(dc->GetTextMetrics(metrics));
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    EXPECT_GT(metrics.ascent, metrics.descent);
}

// A text wider than 32 bits of logical units (a template text at a huge size) measures, moves
// the current position and sizes its box at the end of the range instead of wrapping round.
TEST(GdiText, TextWiderThanTheRangeStopsAtItsEnd)
{
    auto dc = WhiteCanvas(60, 60);
    // A million logical units to the pixel: the letters are 20 pixels high on the device.
    dc->SetMapMode(mapmode::Anisotropic);
    dc->SetWindowExt(1000000, 1000000);
    dc->SetViewportExt(1, 1);
    FontRecord font;
    font.height = -20000000;
    std::snprintf(font.faceName, sizeof font.faceName, "DejaVu Sans");
    dc->SelectFont(font);
    const std::string text(400, 'W');
    // The text only has to be wider than about 2147 pixels to pass the 32-bit range at this scale,
    // which 400 wide letters 20 pixels high do easily.
    EXPECT_EQ(dc->GetTextExtent(text).cx, INT32_MAX);

    // Starts 1000 units before the limit, less than a pixel here, so any advance would overflow.
    // With UpdateCP the text starts at the current position and the coordinates given to TextOut
    // are not used.
    dc->MoveTo(INT32_MAX - 1000, 10);
    dc->SetTextAlign(textalign::UpdateCP);
    ASSERT_TRUE(dc->TextOut(0, 0, text));
    EXPECT_EQ(dc->GetCurrentPosition().x, INT32_MAX);

    // An empty rectangle near the limit: CalcRect has to add the text's width to the left edge,
    // and that sum must stop at the limit too.
    Rect rect{INT32_MAX - 1000, 10, INT32_MAX - 1000, 10};
    dc->DrawText(text, rect, dt::SingleLine | dt::CalcRect);
    EXPECT_EQ(rect.right, INT32_MAX);
}

TEST(GdiText, OpaqueBackgroundAndMeasuredDrawText)
{
    auto dc = WhiteCanvas(200, 60);
    dc->SetBkColor(MakeColor(0, 0, 255));
    // No background mode is set, so this relies on opaque being the default. The pixel (6, 6) is
    // just inside the corner of the text cell, which starts at (5, 5).
    dc->TextOut(5, 5, "Texte");
    EXPECT_EQ(dc->GetPixel(6, 6), MakeColor(0, 0, 255)) << "the cell is filled";

    // Starts without any size, so the width and height checked below can come only from the
    // measuring. The returned height is the distance from the top to the new bottom.
    Rect rect{10, 10, 10, 10};
    const int height = dc->DrawText("Mesure", rect, dt::SingleLine | dt::CalcRect);
    EXPECT_GT(height, 5);
    EXPECT_GT(rect.right, 10);
    EXPECT_EQ(rect.bottom, 10 + height);
}
