// Growing a path while the user draws, closing it, the end tests of the join commands and the
// node markers drawn over its segments.

#include "PathViewFixtures.h"

#include "geometry/GeoMath.h"
#include "platform/Errors.h"

#include <cmath>

namespace {

// Drives a path the way drawing does: points are appended or dragged, the path is closed, its ends
// are tested against clicks and rectangles, and its node markers are drawn. A path is two parallel
// lists, kinds and points, and a kind decides how many points it uses, so many checks compare
// both. The tests build paths in document units; those about ends and markers go through a view at
// 10 units per pixel, and a recording device context lets them count the rectangles drawn.
class PathAppend : public PathViewSettings {};

TEST_F(PathAppend, ConstrainedDragFollowsTheNearerAxis)
{
    struct Case {
        double degrees;
        bool vertical;
    } cases[] = {{30, false}, {60, true}, {120, true}, {170, false}, {250, true}, {330, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The last point is the one being dragged, the first is the anchor. Both begin at the same
        // place because the drag overwrites the last one.
        auto path = MakePolyline({{1000, 1000}, {1000, 1000}});
        const double a = DegreesToRadians(c.degrees);
        const int32_t x = 1000 + RoundToInt(500 * std::cos(a)), y = 1000 + RoundToInt(500 * std::sin(a));
        path->DropLastPoint(x, y, true);
        // The larger offset from the anchor wins and the other coordinate is taken from the
        // anchor. At 60 degrees the cursor is at (1250, 1433), so the point lands on (1000, 1433).
        EXPECT_EQ(path->m_points.back(), (c.vertical ? IPoint{1000, y} : IPoint{x, 1000}));
        path->DropLastPoint(x, y, false);
        EXPECT_EQ(path->m_points.back(), (IPoint{x, y}));
    }
    // A path with just its starting point has no end to drag, so the start must stay put.
    auto single = MakePath({PathMoveTo}, {{5, 5}});
    single->DropLastPoint(90, 90, false);
    EXPECT_EQ(single->m_points, (PointList{{5, 5}}));
}

TEST_F(PathAppend, LinesArcsAndSegmentsAreAppended)
{
    auto path = MakePolyline({{0, 0}, {1000, 0}});
    // A repeated point would give a segment of no length, so it is dropped.
    path->AppendLinePoint(1000, 0); // the last point again
    EXPECT_EQ(path->m_kinds.size(), 2u);
    path->AppendLinePoint(1000, 500);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo}));

    // A through point on the straight line to the end makes no arc.
    path->AppendPoint(1000, 700, 1000, 900);
    EXPECT_EQ(path->m_kinds.size(), 3u);
    // The arc from (1000, 500) through (1500, 1000) to (1000, 1500) turns anticlockwise.
    path->AppendPoint(1500, 1000, 1000, 1500);
    // An arc takes three points: the centre, a pair whose x gives the direction (0 for
    // anticlockwise, 1 for clockwise), and the end. Here the centre is (1000, 1000) at radius 500.
    ASSERT_EQ(path->m_kinds.back(), PathArc);
    EXPECT_EQ(PointList(path->m_points.end() - 3, path->m_points.end()),
              (PointList{{1000, 1000}, {0, 0}, {1000, 1500}}));

    // A mouse move reshapes that arc through a new point to a new end.
    path->AppendPointByKind(500, 1000, 1000, 1500);
    EXPECT_EQ(path->m_kinds.size(), 4u);
    EXPECT_EQ(PointList(path->m_points.end() - 3, path->m_points.end()),
              (PointList{{1000, 1000}, {1, 0}, {1000, 1500}}));
    // Start (1000, 500), through point and new end all have x = 1000, so no circle fits and the
    // previous arc, including its old end, is kept.
    path->AppendPointByKind(1000, 1200, 1000, 1800); // collinear: unchanged
    EXPECT_EQ(path->m_points.back(), (IPoint{1000, 1500}));

    path->AppendPoints(PathLineTo, {{1000, 1500}}); // a line to the last point again
    EXPECT_EQ(path->m_kinds.size(), 4u);
    path->AppendPoints(PathBezier, {{1100, 1600}, {1200, 1600}, {1300, 1500}});
    EXPECT_EQ(path->m_kinds.back(), PathBezier);
    // One point for the start, one for each of two lines, three for the arc and three for the
    // curve make 9.
    EXPECT_EQ(path->m_points.size(), 9u);

    auto empty = std::make_unique<EPath>();
    // With no previous point to start from, both arc calls quietly do nothing, whereas appending a
    // line throws.
    empty->AppendPoint(1, 2, 3, 4);
    empty->AppendPointByKind(1, 2, 3, 4);
    EXPECT_TRUE(empty->m_kinds.empty());
    EXPECT_THROW(empty->AppendLinePoint(1, 2), plat::InvalidArgException);
}

TEST_F(PathAppend, SetPolyDataReplacesTheGeometryOnly)
{
    auto path = MakePolyline({{0, 0}, {10, 10}}, true);
    path->m_bounds = {1, 2, 3, 4};
    // The closed flag and the bounds survive as they were, so the bounds no longer describe the
    // new points until something recalculates them.
    path->SetPolyData({PathMoveTo, PathLineTo, PathLineTo}, {{5, 5}, {6, 6}, {7, 7}});
    EXPECT_EQ(path->m_points, (PointList{{5, 5}, {6, 6}, {7, 7}}));
    EXPECT_EQ(path->m_closed, 1);
    EXPECT_EQ(path->m_bounds, (IRect{1, 2, 3, 4}));
}

TEST_F(PathAppend, NearlyClosedPathsSnapTheirStartOntoTheirEnd)
{
    struct Case {
        IPoint last;
        bool closes;
    } cases[] = {{{1010, 1009}, true}, {{1010, 1010}, false}, {{981, 1000}, true}, {{1000, 1000}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.x * 10000 + c.last.y);
        auto path = MakePolyline({{1000, 1000}, {5000, 1000}, {5000, 5000}, c.last});
        path->CloseIfNearlyClosed();
        EXPECT_EQ(path->m_closed, c.closes ? 1 : 0);
        // It is the start that moves; the end keeps its place.
        EXPECT_EQ(path->m_points.front(), (c.closes ? c.last : IPoint{1000, 1000}));
        EXPECT_EQ(path->m_points.back(), c.last);
    }
}

TEST_F(PathAppend, ASingleLineIsNeverClosedButASingleArcIs)
{
    // Both ends coincide, yet a single line encloses nothing, so none of the three calls may set
    // the flag.
    auto line = MakePolyline({{0, 0}, {0, 0}});
    line->CloseIfNearlyClosed();
    line->ClosePath();
    EXPECT_EQ(line->TestClosed(), 0);
    EXPECT_EQ(line->m_closed, 0);

    auto arc = MakePath({PathMoveTo, PathArc}, {{1000, 0}, {0, 0}, {1, 0}, {1005, 3}});
    // TestClosed does more than ask: it sets the flag and moves the start onto the end, here by 5
    // + 3 = 8 units.
    EXPECT_EQ(arc->TestClosed(), 1);
    EXPECT_EQ(arc->m_closed, 1);
    EXPECT_EQ(arc->m_points.front(), (IPoint{1005, 3}));
}

TEST_F(PathAppend, ClosePathAddsALineOrOnlyTheFlag)
{
    // The last point already repeats the first, so closing needs no further segment.
    auto triangle = MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 0}});
    triangle->ClosePath();
    EXPECT_EQ(triangle->m_closed, 1);
    EXPECT_EQ(triangle->m_points.size(), 4u);

    auto open = MakePolyline({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_TRUE(open->IsOpenPath());
    open->ClosePath();
    EXPECT_FALSE(open->IsOpenPath());
    EXPECT_EQ(open->m_kinds.back(), PathLineTo);
    EXPECT_EQ(open->m_points.back(), (IPoint{0, 0}));

    // A second call must not add another line back to the start.
    open->ClosePath(); // already closed
    EXPECT_EQ(open->m_points.size(), 4u);

    auto arcPath = MakePolyline({{0, 0}, {100, 0}});
    arcPath->CloseWithArcThrough(50, 50);
    EXPECT_EQ(arcPath->m_closed, 1);
    EXPECT_EQ(arcPath->m_kinds.back(), PathArc);
    EXPECT_EQ(arcPath->m_points.back(), (IPoint{0, 0}));
    auto straight = MakePolyline({{0, 0}, {100, 0}});
    // (200, 0) lies on the line through both ends. The flag is set without any segment being
    // added, so a closed path may have an end that differs from its start.
    straight->CloseWithArcThrough(200, 0); // collinear: no arc, closed all the same
    EXPECT_EQ(straight->m_kinds.size(), 2u);
    EXPECT_EQ(straight->m_closed, 1);
}

TEST_F(PathAppend, EndsAreReachedWithinTenPixels)
{
    auto view = MakeView(10.0); // 10 units per pixel
    auto path = MakePolyline({{1000, 1000}, {3000, 1000}, {3000, 3000}});
    struct Case {
        IPoint click; // document units
        bool nearStart, nearEnd;
    } cases[] = {
        {{1100, 1100}, true, false},  // 10 pixels on both axes
        {{1110, 1000}, false, false}, // 11 pixels on one axis
        {{2900, 2900}, false, true},
        {{3000, 3110}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click.x);
        EXPECT_EQ(path->IsNearStartPoint(view.get(), c.click.x, c.click.y), c.nearStart);
        EXPECT_EQ(path->IsNearEndPoint(view.get(), c.click.x, c.click.y), c.nearEnd);
    }
    // The rectangle tests work in client pixels, unlike the near tests above, which take document
    // units.
    const IPoint start = view->DocToClient({1000, 1000});
    // Left and top edges inside, right and bottom outside; corners in any order.
    EXPECT_TRUE(path->IsStartPointInRect(view.get(), {start.x, start.y, start.x + 1, start.y + 1}));
    EXPECT_TRUE(path->IsStartPointInRect(view.get(), {start.x + 1, start.y + 1, start.x, start.y}));
    // The start lies exactly on the right and bottom edges and is therefore outside.
    EXPECT_FALSE(path->IsStartPointInRect(view.get(), {start.x - 5, start.y - 5, start.x, start.y}));
    const IPoint end = view->DocToClient({3000, 3000});
    EXPECT_TRUE(path->IsEndPointInRect(view.get(), {end.x - 5, end.y - 5, end.x + 5, end.y + 5}));
    EXPECT_FALSE(path->IsEndPointInRect(view.get(), {start.x - 5, start.y - 5, start.x + 5, start.y + 5}));
}

TEST_F(PathAppend, SelectedPathIsItself)
{
    auto path = MakePolyline({{0, 0}, {10, 10}});
    // An unselected path gives null, so callers have to check the result.
    EXPECT_EQ(path->GetSelectedPath(), nullptr);
    path->Select(true);
    EXPECT_EQ(path->GetSelectedPath(), path.get());
}

// The node markers: one square per segment end, none for the end of a closed path's last
// segment, which is its start.
TEST_F(PathAppend, NodeMarkersSkipTheClosingSegment)
{
    auto view = MakeView(10.0);
    view->showConstruction = true;
    auto square = MakeSquare(1000, 1000, 1000);
    square->Select(true);
    plat::gdi::RecordingDC dc;
    square->DrawXorOutline(view.get(), &dc, plat::gdi::rop::NotXorPen);
    const auto rectangles = dc.CallsNamed("Rectangle");
    // The square has four segments: one marker for the start and one for each of the first three
    // ends.
    ASSERT_EQ(rectangles.size(), 4u);
    const IPoint start = view->DocToClient({1000, 1000});
    // A marker reaches 2 pixels to either side of its node, and the start's marker is drawn first.
    EXPECT_EQ(rectangles[0].arguments, std::to_string(start.x - 2) + "," + std::to_string(start.y - 2) + "," +
                                           std::to_string(start.x + 2) + "," + std::to_string(start.y + 2));

    square->m_closed = 0;
    // Calls pile up in the recording, so the first drawing's four rectangles have to go before
    // counting again.
    dc.Clear();
    square->DrawXorOutline(view.get(), &dc, plat::gdi::rop::NotXorPen);
    // Once the path is open its last end is a node of its own, although it lies on the start: 1 +
    // 4 = 5.
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 5u);
}

TEST_F(PathAppend, NodeMarkersNeedConstructionPointsAndSelectionOrANodeTool)
{
    auto view = MakeView(10.0);
    auto square = MakeSquare(1000, 1000, 1000);
    struct Case {
        bool construction, selected;
        int32_t tool;
        std::size_t markers;
    } cases[] = {
        {false, true, 1, 0}, {true, true, 1, 4},   {true, false, 1, 0},
        {true, false, 2, 4}, {true, false, 30, 4}, {true, false, 31, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        view->showConstruction = c.construction;
        square->Select(c.selected);
        DocumentHost::Get().SetCurrentTool(c.tool);
        plat::gdi::RecordingDC dc;
        square->DrawXorOutline(view.get(), &dc, plat::gdi::rop::NotXorPen);
        EXPECT_EQ(dc.CallsNamed("Rectangle").size(), c.markers);
    }
}

TEST_F(PathAppend, MarkersOutsideTheClipBoxAreSkippedButTheStartIsAlwaysDrawn)
{
    auto view = MakeView(10.0);
    view->showConstruction = true;
    // Only the start lies on the 640 x 480 surface.
    auto path = MakePolyline({{1000, 1000}, {100000, 1000}, {100000, 100000}});
    path->Select(true);
    plat::gdi::RecordingDC dc;
    path->DrawXorOutline(view.get(), &dc, plat::gdi::rop::NotXorPen);
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 1u);

    // The reverse case: the start is far outside but still drawn, and the visible end adds the
    // second marker.
    auto offStart = MakePolyline({{-100000, 1000}, {1000, 1000}});
    offStart->Select(true);
    dc.Clear();
    offStart->DrawXorOutline(view.get(), &dc, plat::gdi::rop::NotXorPen);
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 2u);
}

} // namespace
