// Thin lines drawn by an inverting raster operation: where the visible area is one rectangle
// they are combined straight into the pixels, elsewhere through a layer image. Both must give
// the same pixels, each combined once however often the figure covers it, so that a second
// drawing erases the first exactly.

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/InvertedPixels.h"
#include "platform/gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace plat;
using namespace plat::gdi;

namespace {

// Points in the cases are written against this size: (119, 89) is the last pixel and (0, 89) the
// bottom left one. A change of size means choosing those points again.
constexpr int Width = 120;
constexpr int Height = 90;

// A background where every pixel differs, so that a pixel combined twice or missed shows.
std::unique_ptr<DC> PatternCanvas()
{
    // The white ground is overwritten at once. The pattern goes straight into the image, so no
    // pen, clip or raster operation of the context touches it.
    auto dc = DC::CreateRaster(Width, Height, MakeColor(255, 255, 255));
    QImage& image = *ImageOf(*dc);
    // The product wraps in 32-bit unsigned arithmetic and the shift leaves 24 bits of colour,
    // under a fixed opaque alpha. The value depends on x and y alone, so two canvases made apart
    // start out equal and can be compared pixel by pixel.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u >> 8));
    return dc;
}

// One drawing with its clip and operation. The test runs `draw` three times, twice on the same
// context, so it must bring its own start points and not rely on where an earlier drawing left the
// current position.
struct InvertCase {
    std::string name;
    // Left and top belong to the area, right and bottom do not. The test also cuts the last pixel
    // off this rectangle to force the other road, so it has to be larger than one pixel.
    Rect clip;
    int rasterOp;
    std::function<void(DC&)> draw;
};

std::vector<InvertCase> Cases()
{
    const Rect whole{0, 0, Width, Height};
    // Covers columns 10 to 99 and rows 7 to 79. Its first and last pixels, (10, 7) and (99, 79),
    // are among the points of the one-pixel lines, which puts a line right at the clip's corners.
    const Rect inner{10, 7, 100, 80};
    auto star = [](DC& dc) {
        // Crossing itself: the crossing pixels are covered twice.
        const std::vector<Point> points{{60, 5}, {85, 80}, {20, 30}, {100, 30}, {35, 80}};
        dc.Polygon(points);
    };
    // Most of these points lie off the surface, so the lines have to be cut at its edges. The last
    // segment runs between two corner pixels, (119, 0) and (0, 89), where an error of one in the
    // cutting would show.
    auto overEdges = [](DC& dc) {
        const std::vector<Point> points{{-40, -30}, {150, 60}, {60, 130}, {-5, 44}, {119, 0}, {0, 89}};
        dc.Polyline(points);
    };
    // A line leaves out its end point, so a step of one to the right covers just `p`, and one from
    // y + 2 to y + 3 covers one pixel below it. From (119, 89) the first line ends off the surface
    // at x = 120 yet must still set its pixel; the one below starts at row 91 and shows nothing.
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
        // One type for each point. A cubic takes three BezierTo points after the current one. The
        // last figure runs in column 70 from row 45 to 20, to 60 and back to 20: rows 46 to 59 are
        // covered twice, so combining segment by segment would erase them again, while they must
        // come out combined once.
        const std::vector<uint8_t> types{pt::MoveTo,   pt::LineTo,   pt::LineTo,
                                         pt::LineTo | pt::CloseFigure,
                                         pt::MoveTo,   pt::BezierTo, pt::BezierTo,
                                         pt::BezierTo, pt::MoveTo,   pt::LineTo,
                                         pt::LineTo,   pt::LineTo};
        dc.PolyDraw(points, types);
    };
    // The first two segments miss the surface altogether. The last one sinks a single row over
    // 180,000 columns and is halfway, at 45.5, where x is 0, so a cut line must keep the slope of
    // the full one to step to the next row at the right column.
    auto farLines = [](DC& dc) {
        // Lines far longer than the surface: walked only where it can hold them.
        const std::vector<Point> points{{-200000, -150000}, {300000, 220000}, {-90000, 45}, {90000, 46}};
        dc.Polyline(points);
    };
    // Operations listed here must give the pixel back when applied twice, because the test ends by
    // drawing again and expecting the background. Not ignores the pen's colour, while XorPen mixes
    // it in, so both kinds of arithmetic are run.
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

// The clip comes as a separate argument, not from `c`, so that one case can be set up with a
// single rectangle and with the same area in two.
void Prepare(DC& dc, const InvertCase& c, const Region& clip)
{
    dc.SelectClipRgn(&clip);
    dc.SetROP2(c.rasterOp);
    // Width 0 is a line one pixel wide, whatever the mapping.
    dc.SelectPen(PenRecord{pen::Solid, 0, 0, MakeColor(255, 40, 0)});
    // Polygon would also fill the star with the current brush, and the fill would be combined with
    // the pixels too. With a null brush the outline alone is drawn.
    dc.SelectBrush(BrushRecord{brush::Null, 0, 0});
}

// Draws each case on two equal canvases whose clips differ by one pixel, which sends them down the
// two roads, and compares the results. Then the first canvas is drawn on again and must return to
// the background.
TEST(GdiInvertedLines, StraightIntoThePixelsGivesTheLayerRoadsPixelsAndASecondDrawingErasesThem)
{
    for (const InvertCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Region rect = Region::FromRect(c.clip);
        // The same area less its bottom right pixel is two rectangles: the layer road.
        Region corner = Region::FromRect(c.clip.right - 1, c.clip.bottom - 1, c.clip.right, c.clip.bottom);
        Region split;
        // For the whole surface the corner is {119, 89, 120, 90}, which leaves rows 0 to 88 in
        // full width and row 89 up to column 118.
        split.Combine(rect, corner, rgn::Diff);

        auto direct = PatternCanvas();
        Prepare(*direct, c, rect);
        c.draw(*direct);
        auto layered = PatternCanvas();
        Prepare(*layered, c, split);
        c.draw(*layered);
        auto background = PatternCanvas();

        // A reference to the context's own image, not a copy: the loop after the second drawing
        // reads through it again and has to see the new pixels.
        const QImage& a = *ImageOf(*direct);
        const QImage& b = *ImageOf(*layered);
        const QImage& original = *ImageOf(*background);
        int differing = 0;
        int changed = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // Counted ahead of the skip below, so the clip's last pixel still counts as
                // changed although it takes no part in the comparison.
                if (a.pixel(x, y) != original.pixel(x, y))
                    ++changed;
                // The layered canvas has this pixel clipped away, so the two may differ here.
                // OnePixelLines does draw on it, at (119, 89).
                if (x == c.clip.right - 1 && y == c.clip.bottom - 1)
                    continue;
                if (a.pixel(x, y) != b.pixel(x, y))
                    ++differing;
                const bool inside = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                if (!inside) {
                    EXPECT_EQ(a.pixel(x, y), original.pixel(x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        // Both roads must also leave the same current position, or a following LineTo would start
        // from different places.
        EXPECT_EQ(direct->GetCurrentPosition(), layered->GetCurrentPosition());
        // Two blank canvases would agree as well, so the case must have changed something.
        EXPECT_GT(changed, 0);

        // Clip, operation and pen from Prepare are still selected, so this repeats the first
        // drawing exactly.
        c.draw(*direct);
        int left = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                left += a.pixel(x, y) != original.pixel(x, y);
        EXPECT_EQ(left, 0);
    }
}

// Figure lists as a drag's outline gives them: figures that cross themselves and each other, a
// cubic, a closed figure, lines over the edges and far beyond, one-pixel lines.
struct FigureList {
    std::vector<Point> points;
    // Runs parallel to `points`, one type for each point. The test walks both with a single index,
    // so their lengths must agree.
    std::vector<uint8_t> types;
};

// Six written lists, then 40 rings. The order matters: the test below takes the last 40 entries as
// rings and expects a ring at the back, so a new list belongs before the loop.
std::vector<FigureList> Lists()
{
    std::vector<FigureList> lists{
        {{{60, 5}, {85, 80}, {20, 30}, {100, 30}, {35, 80}, {60, 5}},
         {pt::MoveTo, pt::LineTo, pt::LineTo, pt::LineTo, pt::LineTo, pt::LineTo}},
        {{{5, 5}, {50, 5}, {50, 40}, {12, 60}, {30, 10}, {90, 10}, {110, 85}, {20, 85}},
         {pt::MoveTo, pt::LineTo, pt::LineTo, pt::LineTo | pt::CloseFigure, pt::MoveTo, pt::BezierTo, pt::BezierTo,
          pt::BezierTo}},
        {{{-40, -30}, {150, 60}, {60, 130}, {-5, 44}, {-200000, -150000}, {300000, 220000}},
         {pt::MoveTo, pt::LineTo, pt::LineTo, pt::LineTo, pt::MoveTo, pt::LineTo}},
        {{{0, 0}, {1, 0}, {119, 89}, {119, 89}, {10, 7}, {10, 8}},
         {pt::MoveTo, pt::LineTo, pt::MoveTo, pt::LineTo, pt::MoveTo, pt::LineTo}},
        // Starts with a line: drawn from its first point.
        {{{70, 45}, {70, 20}, {70, 60}, {70, 20}}, {pt::LineTo, pt::LineTo, pt::LineTo, pt::LineTo}},
        // A cubic cut short: PolyDraw refuses the list, which draws nothing.
        {{{3, 3}, {80, 3}, {80, 80}}, {pt::MoveTo, pt::BezierTo, pt::BezierTo}},
    };
    // Many small rings over each other, as the letters of a page seen whole.
    for (int i = 0; i < 40; ++i) {
        FigureList ring;
        // Thirteen points, the last falling on the first again, so the ring closes without
        // CloseFigure.
        for (int k = 0; k <= 12; ++k) {
            const double a = 2 * 3.141592653589793 * k / 12;
            // Ten rings in a row, four rows. Ring 13 has its centre at (20 + 3 * 9, 15 + 1 * 17) =
            // (47, 32). With a radius of 6, neighbours 9 apart cross each other, while rows 17
            // apart do not touch.
            ring.points.push_back({20 + (i % 10) * 9 + static_cast<int32_t>(std::lround(6 * std::cos(a))),
                                   15 + (i / 10) * 17 + static_cast<int32_t>(std::lround(6 * std::sin(a)))});
            ring.types.push_back(k == 0 ? pt::MoveTo : pt::LineTo);
        }
        lists.push_back(ring);
    }
    return lists;
}

// The set-up shared by the contexts that draw and those that keep pixels. Both must get the same
// one, since the comparison is of whole images. No brush is needed, as PolyDraw draws lines and
// fills nothing.
void PrepareLists(DC& dc, const Rect& clip, int rasterOp)
{
    const Region region = Region::FromRect(clip);
    dc.SelectClipRgn(&region);
    dc.SetROP2(rasterOp);
    dc.SelectPen(PenRecord{pen::Solid, 0, 0, MakeColor(255, 40, 0)});
}

// Compares three ways to the same picture: PolyDraw list by list, pixels kept by Add, and pixels
// kept by AddInParts. Between lists the operation counts each time, so a pixel two lists cover is
// back at its background, and one that three cover is changed. Inside one list a pixel counts
// once, however often it is covered.
TEST(GdiInvertedLines, KeptAsPixelsListsGiveTheirDrawingsOneAfterTheOtherOnAnyNumberOfThreads)
{
    const std::vector<FigureList> lists = Lists();
    struct ListCase {
        std::string name;
        Rect clip;
        int rasterOp;
        // An origin of (-7, 5) moves the drawing 7 right and 5 up, so kept pixels must be device
        // pixels after the mapping, not the lists' own coordinates.
        Point windowOrigin;
        // The expected picture is drawn without it, so the result may not depend on how the lists
        // are shared out.
        unsigned threads;
    };
    const std::vector<ListCase> cases{
        {"Not", {0, 0, Width, Height}, rop::Not, {0, 0}, 1},
        {"XorPenOnTwoThreads", {0, 0, Width, Height}, rop::XorPen, {0, 0}, 2},
        {"NotXorPenClippedOnThreeThreads", {10, 7, 100, 80}, rop::NotXorPen, {0, 0}, 3},
        {"ShiftedMapping", {0, 0, Width, Height}, rop::NotXorPen, {-7, 5}, 2},
    };
    // Taken by value: the canvas is a temporary that is gone after this statement, and a reference
    // would dangle.
    const QImage original = *ImageOf(*PatternCanvas());
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto drawn = PatternCanvas();
        PrepareLists(*drawn, c.clip, c.rasterOp);
        drawn->SetWindowOrg(c.windowOrigin.x, c.windowOrigin.y);
        for (const FigureList& list : lists) {
            // A list may start with LineTo, which draws from the current position. Moving to its
            // first point gives the start that the kept pixels use, (70, 45) for the list without
            // a MoveTo.
            drawn->MoveTo(list.points.front());
            drawn->PolyDraw(list.points, list.types);
        }
        auto kept = PatternCanvas();
        PrepareLists(*kept, c.clip, c.rasterOp);
        kept->SetWindowOrg(c.windowOrigin.x, c.windowOrigin.y);
        InvertedPixels pixels;
        // Begin comes after the clip, operation, pen and origin are set, because the pixels are
        // tied to that set-up, as the end of the test shows. Add comes next, then CombineInto.
        ASSERT_TRUE(pixels.Begin(*kept));
        // The callback fills the two vectors for list `i` and may run on several threads, so it
        // reads the shared lists without changing them and writes to nothing but its arguments.
        // Returning true says that the list could be made.
        ASSERT_TRUE(pixels.Add(lists.size(), [&](std::size_t i, std::vector<Point>& points, std::vector<uint8_t>& types) {
            points = lists[i].points;
            types = lists[i].types;
            return true;
        }, c.threads));
        EXPECT_FALSE(pixels.Empty());
        // Combining leaves the pixels in `pixels`, so the same set can be applied again below to
        // take the drawing away.
        ASSERT_TRUE(pixels.CombineInto(*kept));
        EXPECT_TRUE(*ImageOf(*kept) == *ImageOf(*drawn));
        EXPECT_FALSE(*ImageOf(*kept) == original);
        ASSERT_TRUE(pixels.CombineInto(*kept));
        EXPECT_TRUE(*ImageOf(*kept) == original) << "combined again, the pixels erase the drawing";

        // The lists handed over in parts, a part per figure, with two more: all the rings in one
        // list (over each other: a pixel two parts cover is combined once) and a ring followed
        // by a cubic cut short (PolyDraw refuses the whole list).
        std::vector<FigureList> partedLists = lists;
        // `rings` joins all 40 figures in one list, 520 points. Where two rings cross, the pixel
        // is combined once here, while the same rings as separate lists cancel there.
        FigureList rings, refusedAfterARing;
        for (std::size_t i = lists.size() - 40; i < lists.size(); ++i) {
            rings.points.insert(rings.points.end(), lists[i].points.begin(), lists[i].points.end());
            rings.types.insert(rings.types.end(), lists[i].types.begin(), lists[i].types.end());
        }
        // The ring is handed over before the bad cubic is reached, so refusing this list means
        // dropping a part already given. The cubic has two points where it needs three.
        refusedAfterARing = lists.back();
        refusedAfterARing.points.insert(refusedAfterARing.points.end(), {{3, 3}, {80, 3}, {80, 80}});
        refusedAfterARing.types.insert(refusedAfterARing.types.end(), {pt::MoveTo, pt::BezierTo, pt::BezierTo});
        partedLists.push_back(rings);
        partedLists.push_back(refusedAfterARing);
        auto drawnWhole = PatternCanvas();
        PrepareLists(*drawnWhole, c.clip, c.rasterOp);
        drawnWhole->SetWindowOrg(c.windowOrigin.x, c.windowOrigin.y);
        for (const FigureList& list : partedLists) {
            drawnWhole->MoveTo(list.points.front());
            drawnWhole->PolyDraw(list.points, list.types);
        }
        auto parted = PatternCanvas();
        PrepareLists(*parted, c.clip, c.rasterOp);
        parted->SetWindowOrg(c.windowOrigin.x, c.windowOrigin.y);
        InvertedPixels inParts;
        ASSERT_TRUE(inParts.Begin(*parted));
        ASSERT_TRUE(inParts.AddInParts(
            partedLists.size(),
            [&](std::size_t i, std::vector<Point>& points, std::vector<uint8_t>& types, const InvertedPixels::Flush& flush) {
                const FigureList& list = partedLists[i];
                for (std::size_t k = 0; k < list.points.size(); ++k) {
                    // Each MoveTo after the first point ends a part; the last part is left in the
                    // vectors when the callback returns. The second list has its MoveTo entries at
                    // 0 and 4 and so goes over in two parts of four points. The close flag is
                    // masked off so that the bare type is compared.
                    if (k > 0 && (list.types[k] & ~pt::CloseFigure) == pt::MoveTo)
                        flush();
                    points.push_back(list.points[k]);
                    types.push_back(list.types[k]);
                }
                return true;
            },
            c.threads));
        ASSERT_TRUE(inParts.CombineInto(*parted));
        EXPECT_TRUE(*ImageOf(*parted) == *ImageOf(*drawnWhole)) << "in parts";

        // A list that cannot be made adds nothing.
        InvertedPixels refused;
        ASSERT_TRUE(refused.Begin(*kept));
        EXPECT_FALSE(refused.Add(lists.size(), [&](std::size_t i, std::vector<Point>& points,
                                                   std::vector<uint8_t>& types) {
            points = lists[i].points;
            types = lists[i].types;
            // Fails at list 23 of 46. The lists made before it must not stay behind either, which
            // the check for emptiness shows.
            return i != lists.size() / 2;
        }, c.threads));
        EXPECT_TRUE(refused.Empty());

        // Another set-up of the context takes other pixels: the kept ones do not fit it.
        kept->SetWindowOrg(c.windowOrigin.x + 1, c.windowOrigin.y);
        EXPECT_FALSE(pixels.Fits(*kept));
        EXPECT_FALSE(pixels.CombineInto(*kept));
        // The second CombineInto had brought this canvas back to the background, so any pixel
        // touched by the refused call would show here.
        EXPECT_TRUE(*ImageOf(*kept) == original);
    }
}

// Begin must refuse a context whose lines are not combined straight into the pixels or do not undo
// themselves, and Add must fail after such a refusal.
TEST(GdiInvertedLines, PixelsAreKeptOnlyWhereTheLinesAreCombinedStraightAndUndoThemselves)
{
    struct Refusal {
        std::string name;
        std::function<void(DC&)> setUp;
    };
    // Each entry breaks one condition and leaves the rest as PrepareLists set it, so a refusal can
    // be put down to that one. CopyPen and Black lose the old pixel, so a second drawing could not
    // bring it back.
    const std::vector<Refusal> refusals{
        {"CopyPen", [](DC& dc) { dc.SetROP2(rop::CopyPen); }},
        {"Black", [](DC& dc) { dc.SetROP2(rop::Black); }},
        {"DashedPen", [](DC& dc) { dc.SelectPen(PenRecord{pen::Dash, 0, 0, MakeColor(0, 0, 0)}); }},
        {"WidePen", [](DC& dc) { dc.SelectPen(PenRecord{pen::Geometric | pen::Solid, 5, 5, MakeColor(0, 0, 0)}); }},
        {"TwoRectangles",
         [](DC& dc) {
             // The whole surface less its last pixel is two rectangles, the smallest change that
             // makes the clip more than one.
             Region split;
             split.Combine(Region::FromRect(0, 0, Width, Height), Region::FromRect(Width - 1, Height - 1, Width, Height),
                           rgn::Diff);
             dc.SelectClipRgn(&split);
         }},
        {"OpenPath", [](DC& dc) { dc.BeginPath(); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        auto dc = PatternCanvas();
        PrepareLists(*dc, {0, 0, Width, Height}, rop::NotXorPen);
        r.setUp(*dc);
        InvertedPixels pixels;
        EXPECT_FALSE(pixels.Begin(*dc));
        // The list itself is good and the callback succeeds, so the failure can come from nothing
        // but the refused Begin.
        EXPECT_FALSE(pixels.Add(1, [](std::size_t, std::vector<Point>& points, std::vector<uint8_t>& types) {
            points = {{0, 0}, {50, 50}};
            types = {pt::MoveTo, pt::LineTo};
            return true;
        }));
    }
    RecordingDC recording;
    InvertedPixels pixels;
    EXPECT_FALSE(pixels.Begin(recording));
}

} // namespace
