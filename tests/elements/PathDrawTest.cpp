// Drawing a path, checked against the recording device context (calls and arguments) and, for
// a few cases, the pixels it paints: the antialiased screen drawing under one world transform,
// draft mode, clipping shapes, gradients beyond the coordinate limit, export and printing
// units, the screen point builder, the long-dash outline and the tools' feedback.

#include "PathViewFixtures.h"

#include "platform/gdi/DC.h"
#include "support/PlainColours.h"

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <set>

namespace {

namespace gdi = plat::gdi;

// Draws small paths into a recording device context and reads back the calls, their arguments and
// a few pixels. A test builds a path, gives it a pen and brush, sends it through one of the
// drawing entries (screen, export, print or tool feedback) and compares the recorded text. The
// view and the device context are shared within a test, and calls pile up in the context, so a
// test that must tell two drawings apart clears it or uses a second one. Most expected numbers
// follow from the view's ten units per pixel.
class PathDraw : public PathViewSettings {
protected:
    // With this mapping the document point (1500, 1500) lands on pixel (150, 331).
    std::unique_ptr<FixedViewMapping> view = MakeView(10.0); // client y = 481 - document y / 10
    gdi::RecordingDC dc;
};

// Calls that put something on the device (state changes left out).
std::vector<std::string> DrawingCalls(const gdi::RecordingDC& dc)
{
    // A call that is not named here counts as drawing, so a new kind of state change in the
    // drawing code has to be added or the empty-path test fails.
    static const std::set<std::string> state = {"SetROP2",       "SelectPen",       "SelectBrush",
                                                "SetMiterLimit", "SaveDC",          "RestoreDC",
                                                "GetClipBox",    "SetPolyFillMode", "SetBkMode"};
    std::vector<std::string> out;
    for (const auto& call : dc.Calls())
        if (!state.count(call.name))
            out.push_back(call.Text());
    return out;
}

// Bounds "x y width height" out of a Graphics.DrawPath note.
std::vector<double> NotedBounds(const std::string& arguments)
{
    // When the note is missing or cut short, the values not read stay 0, so a comparison fails
    // with plain numbers instead of an exception.
    std::vector<double> b(4, 0.0);
    const auto at = arguments.find("bounds ");
    if (at != std::string::npos)
        std::sscanf(arguments.c_str() + at, "bounds %lf %lf %lf %lf", &b[0], &b[1], &b[2], &b[3]);
    return b;
}

// The square covers (1000, 1000) to (2000, 2000) and runs anticlockwise, which the draft mode test
// relies on. Callers change the pen or flags afterwards for their own case.
std::unique_ptr<EPath> FilledSquare()
{
    auto square = MakeSquare(1000, 1000, 1000);
    SetPenBrush(*square, gdi::pen::Solid, 30, Red, gdi::brush::Solid, Blue);
    return square;
}

TEST_F(PathDraw, EmptyPathDrawsNothingAnywhere)
{
    // A path with no points must pass through all five entries. The calls share one context, so a
    // single check at the end covers them; state changes are allowed.
    EPath path;
    path.Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    path.DrawForExport(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    path.Print(&dc, 10.0, IRect{});
    path.DrawLastSegment(view.get(), &dc, gdi::rop::NotXorPen);
    path.DrawShapePreview(view.get(), &dc, {0, 0, 640, 480}, gdi::rop::NotXorPen);
    EXPECT_TRUE(DrawingCalls(dc).empty());
}

TEST_F(PathDraw, ScreenDrawingIsOneAntialiasedPathInDocumentUnits)
{
    FilledSquare()->Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    const auto graphics = CallsStartingWith(dc, "Graphics.");
    // One call sets the transform, one strokes and one fills.
    ASSERT_EQ(graphics.size(), 3u);
    // Document units to client pixels: x / 10 and 481 - y / 10.
    EXPECT_EQ(graphics[0], "Graphics.SetTransform(0.1 0 0 -0.1 0 481)");
    // The colour is written with alpha first and red before blue, unlike the device context's own
    // pens, where the same red reads 0x0000FF. Searching back from position 0 makes rfind a prefix
    // test.
    EXPECT_EQ(graphics[1].rfind("Graphics.DrawPath(pen 0xFFFF0000 30,", 0), 0u) << graphics[1];
    EXPECT_EQ(graphics[2].rfind("Graphics.FillPath(solid 0xFF0000FF,", 0), 0u) << graphics[2];
    // The bounds and the pen width of 30 stay in document units because the transform does the
    // scaling; points already turned into pixels would be scaled twice.
    EXPECT_EQ(NotedBounds(graphics[1]), (std::vector<double>{1000, 1000, 1000, 1000}));
    EXPECT_EQ(dc.GetROP2(), gdi::rop::CopyPen);
}

TEST_F(PathDraw, RenderedSquareCoversItsPixels)
{
    auto square = FilledSquare();
    square->m_pen.width = 0;
    square->Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    EXPECT_EQ(dc.GetPixel(150, 331), Blue);                          // inside: (1500, 1500)
    // Pixel 250 is document x 2500, which is 500 units past the right side.
    EXPECT_EQ(dc.GetPixel(250, 331), gdi::MakeColor(255, 255, 255)); // outside
}

TEST_F(PathDraw, DraftModeColoursByOrientationWithoutFill)
{
    auto anticlockwise = FilledSquare();
    auto clockwise = FilledSquare();
    clockwise->Reverse();
    // Reverse changes the order of the points, and the orientation flag is read after this Recalc;
    // the draft colour depends on it.
    clockwise->Recalc(1);
    ASSERT_EQ(clockwise->m_clockwise, 1);
    ASSERT_EQ(anticlockwise->m_clockwise, 0);
    EditSettings().WireFrameMode = true;
    struct Case {
        EPath* path;
        // Both squares have a red pen and a blue brush, so these two colours can come from the
        // orientation alone.
        const char* pen;
    } cases[] = {{clockwise.get(), "Graphics.DrawPath(pen 0xFF000080 "},
                 {anticlockwise.get(), "Graphics.DrawPath(pen 0xFF800000 "}};
    for (const Case& c : cases) {
        dc.Clear();
        c.path->Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
        const auto graphics = CallsStartingWith(dc, "Graphics.Draw");
        ASSERT_EQ(graphics.size(), 1u);
        EXPECT_EQ(graphics[0].rfind(c.pen, 0), 0u) << graphics[0];
        EXPECT_TRUE(CallsStartingWith(dc, "Graphics.Fill").empty());
    }
}

TEST_F(PathDraw, WholeCircleArcDrawsAsACircleOnScreenAndOnPaper)
{
    // The arc starts and ends at (2000, 2000) around the centre (1000, 2000). Equal ends must mean
    // a full turn of radius 1000, giving a width of 2000, and not an arc of no length.
    auto circle = MakePath({PathMoveTo, PathArc}, {{2000, 2000}, {1000, 2000}, {0, 0}, {2000, 2000}}, true);
    SetPenBrush(*circle, gdi::pen::Solid, 0, Red, gdi::brush::Solid, Blue);
    circle->Recalc(1);
    EXPECT_NEAR(circle->m_bounds.Width(), 2000, 2);
    // Recalc must not take a path whose two ends coincide for an empty one and mark it deleted.
    EXPECT_EQ(circle->m_deleted, 0);

    circle->Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    const auto drawn = CallsStartingWith(dc, "Graphics.DrawPath");
    ASSERT_EQ(drawn.size(), 1u);
    const auto bounds = NotedBounds(drawn[0]);
    EXPECT_NEAR(bounds[0], 0.0, 1.0);
    EXPECT_NEAR(bounds[2], 2000.0, 1.0);
    EXPECT_NEAR(bounds[3], 2000.0, 1.0);
    EXPECT_EQ(dc.GetPixel(100, 481 - 200), Blue); // the centre is filled

    gdi::RecordingDC paper;
    circle->Print(&paper, 10.0, IRect{});
    const auto polygons = paper.CallsNamed("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    // Points in the recorded list are parted by semicolons, so more than 20 of them shows that the
    // arc was broken into many short sides on paper.
    EXPECT_GT(std::count(polygons[0].arguments.begin(), polygons[0].arguments.end(), ';'), 20);
}

TEST_F(PathDraw, ClippingShapeOfAGroupShowsOnlyItsStartMarks)
{
    auto square = FilledSquare();
    square->m_whiteMask = 1;
    view->showPathDirections = true;
    square->Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    // The mask is neither stroked nor filled, although it has a pen and a brush; the one ellipse
    // is its start mark, asked for by the view's direction setting.
    EXPECT_TRUE(CallsStartingWith(dc, "Graphics.").empty());
    EXPECT_EQ(dc.CallsNamed("Ellipse").size(), 1u);
    EXPECT_EQ(dc.GetROP2(), gdi::rop::CopyPen);
}

TEST_F(PathDraw, GradientPathBeyondTheLimitShowsItsOutlineClippedToTheView)
{
    auto square = FilledSquare();
    square->m_gradientFlag = 1;
    square->Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    // Within the limit the outline is built as a device path, which serves both as the clip and
    // for the stroke.
    EXPECT_EQ(dc.CallsNamed("SelectClipPath").size(), 1u);
    EXPECT_EQ(dc.CallsNamed("StrokePath").size(), 1u);

    auto zoomed = MakeView(0.01); // 100 pixels per unit: the square is 100000 pixels wide
    zoomed->originX = 997;        // its left side crosses the view at x = 300
    zoomed->originY = 1500;
    dc.Clear();
    square->Draw(zoomed.get(), &dc, IRect{}, gdi::rop::CopyPen);
    // At this zoom the outline may not reach the device as a whole, so the device path and the
    // polyline give way to single lines cut to the view.
    EXPECT_TRUE(dc.CallsNamed("SelectClipPath").empty());
    EXPECT_TRUE(dc.CallsNamed("Polyline").empty());
    const auto lines = dc.CallsNamed("LineTo");
    // An empty list would let the loop below pass without checking a line.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        int x = 0, y = 0;
        std::sscanf(line.arguments.c_str(), "%d,%d", &x, &y);
        EXPECT_TRUE(x >= 0 && x <= 640 && y >= 0 && y <= 480) << line.arguments;
    }
}

TEST_F(PathDraw, ExportTruncatesAndPrintingRounds)
{
    auto path = MakePolyline({{15, 15}, {-15, -15}, {25, 0}});
    SetPenBrush(*path, gdi::pen::Solid, 0, Red, gdi::brush::Null);
    path->DrawForExport(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    // Dividing by 10 gives 1.5, -1.5 and 2.5, and export cuts them to 1, -1 and 2. The y axis is
    // not turned over as it is on the screen: 15 becomes 1, not 480.
    EXPECT_EQ(dc.CallsNamed("Polyline").at(0).arguments, "[1 1;-1 -1;2 0]");
    EXPECT_EQ(dc.CallsNamed("StrokePath").size(), 1u);

    gdi::RecordingDC paper;
    path->Print(&paper, 10.0, IRect{});
    // Printing rounds halves upward: 1.5 gives 2, 2.5 gives 3 and -1.5 gives -1. Rounding away
    // from zero would give -2 for the last.
    EXPECT_EQ(paper.CallsNamed("Polyline").at(0).arguments, "[2 2;-1 -1;3 0]");
}

TEST_F(PathDraw, ClosedFilledPathsArePolygonsOnExportAndPaper)
{
    auto square = FilledSquare();
    square->DrawForExport(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    // The path repeats its first point, so the polygon has five points for four corners.
    EXPECT_EQ(dc.CallsNamed("Polygon").at(0).arguments, "[100 100;200 100;200 200;100 200;100 100]");
    EXPECT_EQ(dc.CallsNamed("StrokeAndFillPath").size(), 1u);
    gdi::RecordingDC paper;
    square->Print(&paper, 100.0, IRect{});
    // At 100 units per pixel the corner at 1000 falls on 10.
    EXPECT_EQ(paper.CallsNamed("Polygon").at(0).arguments, "[10 10;20 10;20 20;10 20;10 10]");
    EXPECT_EQ(paper.CallsNamed("CloseFigure").size(), 1u);
    EXPECT_EQ(paper.CallsNamed("StrokeAndFillPath").size(), 1u);
}

TEST_F(PathDraw, LastLineDirection)
{
    // Angles run anticlockwise from the right and stay within a full positive turn, so a line
    // going down gives three quarters of a turn and not a negative quarter.
    struct Case {
        PointList points;
        double angle;
    } cases[] = {
        {{{0, 0}, {100, 0}}, 0.0},                              // two points
        {{{0, 0}, {100, 0}, {100, 100}}, std::numbers::pi / 2}, // up
        {{{0, 0}, {100, 0}, {0, 0}}, std::numbers::pi},         // back left
        {{{0, 0}, {100, 0}, {100, -100}}, 3 * std::numbers::pi / 2},
        {{{0, 0}, {100, 0}, {100, 0}}, 0.0}, // zero vector
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MakePolyline(c.points)->GetLastLineAngle(), c.angle, 1e-12);
    // The path ends in a curve that heads up and to the right, yet the answer is 0: the angle is
    // worked out for a closing line segment and not for a curve's tangent.
    auto curve = MakePath({PathMoveTo, PathLineTo, PathBezier}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    EXPECT_EQ(curve->GetLastLineAngle(), 0.0);
}

TEST_F(PathDraw, ScreenPointsOfCubicsByControlPolygonLength)
{
    // At one unit per pixel the control polygon is three steps long. A length of 72 gives 12
    // points and 120 gives 20, one for every 6 pixels. Lengths of 3 and 69 get a flat 6, while 363
    // and 900 stop at 60. A curve of no length keeps just its start and end.
    auto unit = MakeView(1.0, 2000, 2000);
    struct Case {
        int32_t step; // control points 0, step, 2 step, 3 step apart along x
        std::size_t points;
    } cases[] = {{0, 2}, {1, 6}, {23, 6}, {24, 12}, {40, 20}, {121, 60}, {300, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        auto path =
            MakePath({PathMoveTo, PathBezier},
                     {{100, 100}, {100 + c.step, 100}, {100 + 2 * c.step, 100}, {100 + 3 * c.step, 100}});
        PointList out;
        EXPECT_TRUE(path->BuildDevicePoints(unit.get(), out, IRect{}));
        EXPECT_EQ(out.size(), c.points);
        // The last point has to be the exact end of the curve, or the next segment would not join
        // it.
        EXPECT_EQ(out.back(), unit->DocToClient({100 + 3 * c.step, 100}));
    }
}

TEST_F(PathDraw, ScreenPointsOfArcs)
{
    // A tiny arc (radius within 2 units) adds nothing: the next segment goes on from the start.
    auto tiny = MakePath({PathMoveTo, PathArc, PathLineTo},
                         {{1001, 1000}, {1000, 1000}, {0, 0}, {999, 1000}, {5000, 5000}});
    PointList out;
    tiny->BuildDevicePoints(view.get(), out, IRect{});
    EXPECT_EQ(out.size(), 2u);

    // Off a clip that is not empty, an arc is sampled coarsely; without a clip finely.
    auto half = MakePath({PathMoveTo, PathArc}, {{400000, 0}, {300000, 0}, {0, 0}, {200000, 0}});
    // The half circle has a radius of 100000 units, 10000 pixels in this view, and lies far from
    // the small clip.
    PointList coarse, fine;
    half->BuildDevicePoints(view.get(), coarse, {0, 0, 10, 10});
    half->BuildDevicePoints(view.get(), fine, IRect{});
    EXPECT_EQ(coarse.size(), 1u + 16u); // pi radians at 5 per radian, then the end
    EXPECT_GT(fine.size(), coarse.size());
    // The false result tells the caller that the points cannot be used for drawing. The list is
    // reused here because its size has already been compared.
    EXPECT_FALSE(half->BuildDevicePoints(MakeView(1.0).get(), fine, IRect{})) << "100000 pixels is too far";
}

TEST_F(PathDraw, LongDashOutlineByStyle)
{
    // View and device context are both 30000 pixels wide, so the line of 20000 fits and no dash is
    // lost at an edge, which would upset the ratio.
    auto unit = MakeView(1.0, 30000, 100);
    std::size_t dashes[2] = {};
    for (int32_t style : {7, 8}) {
        auto path = MakePolyline({{0, 50}, {20000, 50}});
        SetPenBrush(*path, static_cast<uint32_t>(style), 3, Red, gdi::brush::Null);
        gdi::RecordingDC wide(30000, 100);
        path->Draw(unit.get(), &wide, IRect{}, gdi::rop::CopyPen);
        EXPECT_TRUE(CallsStartingWith(wide, "Graphics.DrawPath").empty()) << "no plain stroke";
        const auto pens = wide.CallsNamed("SelectPen");
        EXPECT_NE(std::find_if(pens.begin(), pens.end(),
                               [](const auto& call) { return call.arguments == "pen 0x10000 3 0x0000FF"; }),
                  pens.end());
        // A dash starts with one MoveTo, so their number is the number of dashes. The index holds
        // for styles 7 and 8 alone.
        dashes[style - 7] = wide.CallsNamed("MoveTo").size();
    }
    // With no dashes at all the ratio below would still hold, as 0 equals twice 0.
    EXPECT_GT(dashes[1], 0u);
    EXPECT_EQ(dashes[0], 2 * dashes[1]) << "style 8 dashes are twice as long";
}

TEST_F(PathDraw, LongDashOutlineDashesWhatTheViewShows)
{
    // A line of the whole drawable width across a view of 6400 by 4800 units: dashed inside
    // the view (about 64 dash periods, with a margin), passed over in a step outside it.
    auto path = MakePolyline({{-200000000, 1000}, {200000000, 1000}});
    SetPenBrush(*path, 7, 3, Red, gdi::brush::Null);
    path->Draw(view.get(), &dc, IRect{}, gdi::rop::CopyPen);
    const std::size_t lines = dc.CallsNamed("LineTo").size();
    EXPECT_GT(lines, 4u);
    // At about 100 units to a period, the full line of 400000000 units would take some four
    // million dashes. The limit of 100 leaves room for the margin around the view's 64.
    EXPECT_LT(lines, 100u);

    // Zoomed out until a dash is below a pixel: one line through the whole outline.
    gdi::RecordingDC far;
    // At 1000 units per pixel the dashes could not be seen, so they are not drawn one by one.
    path->Draw(MakeView(1000.0).get(), &far, IRect{}, gdi::rop::CopyPen);
    EXPECT_EQ(far.CallsNamed("MoveTo").size(), 1u);
    EXPECT_EQ(far.CallsNamed("LineTo").size(), 1u);
}

TEST_F(PathDraw, LastSegmentIsStrokedWithTheToolsRasterOperation)
{
    auto path = MakePolyline({{1000, 1000}, {2000, 1000}, {2000, 3000}});
    SetPenBrush(*path, gdi::pen::Solid, 0, Red, gdi::brush::Solid);
    path->DrawLastSegment(view.get(), &dc, gdi::rop::NotXorPen);
    // The two points are (2000, 1000) and (2000, 3000): 481 - 100 gives 381 and 481 - 300 gives
    // 181. The first segment must not appear, nor a fill from the solid brush.
    EXPECT_EQ(dc.CallsNamed("Polyline").at(0).arguments, "[200 381;200 181]");
    EXPECT_EQ(dc.CallsNamed("StrokePath").size(), 1u);
    // The first raster operation set is the tool's; drawing the same line again with it takes the
    // line off the screen. The normal one must be back afterwards.
    EXPECT_EQ(dc.CallsNamed("SetROP2").at(0).arguments, "10");
    EXPECT_EQ(dc.GetROP2(), gdi::rop::CopyPen);
}

TEST_F(PathDraw, ShapePreviewIsClippedOrLeftOut)
{
    auto path = MakePolyline({{1000, 1000}, {2000, 1000}, {2000, 2000}});
    path->DrawShapePreview(view.get(), &dc, {0, 0, 640, 480}, gdi::rop::NotXorPen);
    EXPECT_EQ(dc.CallsNamed("LineTo").size(), 2u);

    dc.Clear();
    // The far end falls at pixel 100000, so the preview is dropped whole, even though its first
    // point is inside the view.
    auto huge = MakePolyline({{1000, 1000}, {1000000, 1000}});
    huge->DrawShapePreview(view.get(), &dc, {0, 0, 640, 480}, gdi::rop::NotXorPen);
    EXPECT_TRUE(dc.CallsNamed("LineTo").empty());
}

} // namespace
