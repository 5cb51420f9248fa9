// Picking nodes and segments within their pixel tolerances and dragging them.

#include "PathNodeTestSupport.h"

#include "geometry/Arcs.h"
#include "settings/ModelSettings.h"

// Covers picking a node or segment by pixel position and dragging what was picked. A hit test
// stores its result in m_currentSegment and m_currentPoint, and the drag calls work on these, so a
// test must pick first or set both by hand. The view shows 10 document units per pixel with y
// running upward, against the client's downward y. Where a drag moves the end of an arc, the arc's
// centre has to be fitted again.
TEST_F(PathNodeTest, NodePickToleranceFollowsTheSetting)
{
    // The expected reach fits half the setting in whole pixels, but not less than 5: 20 gives 10,
    // 11 gives 5, and 3 would give 1 and is raised to 5.
    struct Case {
        uint8_t setting;
        int32_t within;
    } cases[] = {{3, 5}, {20, 10}, {11, 5}};
    for (const Case& c : cases) {
        EditSettings().pointTolerance = c.setting;
        auto path = MakePolyline({{1000, 1000}, {5000, 3000}, {9000, 5000}});
        path->Recalc(0);
        const IPoint node = Click(*view, {5000, 3000});
        // Off by the full reach on both axes at once, which still hits: the pick area is a square,
        // not a circle. At a reach of 10 this corner is about 14 pixels away.
        EXPECT_TRUE(path->HitTestNode(view.get(), node.x + c.within, node.y - c.within, 0)) << int(c.setting);
        EXPECT_EQ(path->m_currentSegment, 1);
        EXPECT_EQ(path->m_currentPoint, 1);
        EXPECT_FALSE(path->HitTestNode(view.get(), node.x + c.within + 1, node.y, 0)) << int(c.setting);
    }
}

TEST_F(PathNodeTest, LaterNodeWinsAndClosedStartIsTheLastNode)
{
    // Two nodes 20 units (2 pixels) apart: the later one is picked.
    auto path = MakePolyline({{1000, 1000}, {5000, 1000}, {5020, 1000}, {5000, 5000}});
    path->Recalc(0);
    // One pixel from either node, so distance cannot decide and the order in the path does.
    const IPoint near = Click(*view, {5010, 1000});
    ASSERT_TRUE(path->HitTestNode(view.get(), near.x, near.y, 0));
    EXPECT_EQ(path->m_currentSegment, 2);

    auto square = MakePolyline({{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}, {1000, 1000}}, true);
    square->Recalc(0);
    const IPoint start = Click(*view, {1000, 1000});
    ASSERT_TRUE(square->HitTestNode(view.get(), start.x, start.y, 0));
    // The start of a closed path is stored as points 0 and 4, and the pick reports the later one.
    // The drag below must then carry point 0 along.
    EXPECT_EQ(square->m_currentSegment, 4);
    const IPoint to = Click(*view, {500, 500});
    square->MoveSelectedNodes(view.get(), to.x, to.y);
    EXPECT_EQ(square->m_points.back(), (IPoint{500, 500}));
    EXPECT_EQ(square->m_points.front(), (IPoint{500, 500}));
    // A box with some width shows that the move asked the view for a repaint.
    EXPECT_GT(view->GetPendingRepaint().right, view->GetPendingRepaint().left);
}

TEST_F(PathNodeTest, DraggingANodeRefitsTheFollowingArc)
{
    const IPoint start{1000, 1000}, node{3000, 1000}, centre{5000, 1000}, end{7000, 1000};
    auto path = MakePath({PathMoveTo, PathLineTo, PathArc}, {start, node, centre, {1, 0}, end});
    path->Recalc(0);
    double mx = 0, my = 0;
    // The middle has to be worked out before the drag, while the old centre is still known. This
    // arc runs over the top, so it is about (5000, 3000).
    ArcMidPointD({5000, 1000}, {3000, 1000}, {7000, 1000}, 1, mx, my);
    const IPoint pick = Click(*view, node);
    ASSERT_TRUE(path->HitTestNode(view.get(), pick.x, pick.y, 0));
    ASSERT_EQ(path->m_currentSegment, 1);
    const IPoint to = Click(*view, {3000, 0});
    path->MoveSelectedNodes(view.get(), to.x, to.y);
    EXPECT_EQ(path->m_points[1], (IPoint{3000, 0}));
    EXPECT_EQ(path->m_points[4], end);
    // The new arc must pass through the dragged node, the old middle and the unmoved end. The
    // circle through (3000, 0), (5000, 3000) and (7000, 1000) has its centre at (4900, 900) and a
    // radius of about 2102.
    const IPoint c = path->m_points[2];
    const double radius = Gap(c, end);
    EXPECT_NEAR(Gap(c, {3000, 0}), radius, 2.0);
    EXPECT_NEAR(Gap(c, {TruncateToInt(mx), TruncateToInt(my)}), radius, 2.0);
}

TEST_F(PathNodeTest, ArcEndDraggedOntoItsStartKeepsItsPlace)
{
    const IPoint start{3000, 1000}, end{7000, 1000};
    auto path = MakePath({PathMoveTo, PathArc}, {start, {5000, 1000}, {1, 0}, end});
    path->Recalc(0);
    path->m_currentSegment = 1;
    path->m_currentPoint = 1;
    // One pixel from the arc's start. An arc whose ends nearly coincide has no useful chord, so
    // the end is left where it was.
    const IPoint to = Click(*view, {3010, 990});
    path->MoveSelectedNodes(view.get(), to.x, to.y);
    EXPECT_EQ(path->m_points[3], end);
    EXPECT_NE(path->m_points[1], (IPoint{5000, 1000})); // the centre was re-fitted
}

TEST_F(PathNodeTest, DraggingALineMovesItParallel)
{
    // Open path: line, line, line. Dragging the middle line up moves both its ends.
    auto path = MakePolyline({{1000, 1000}, {3000, 1000}, {5000, 1000}, {7000, 1000}});
    path->Recalc(0);
    const IPoint on = Click(*view, {4000, 1000});
    ASSERT_TRUE(path->HitTestSegment(view.get(), on.x, on.y, IRect{}));
    // Segment 2 runs from point 1 to point 2, so dragging it also stretches segments 1 and 3,
    // whose outer ends stay.
    ASSERT_EQ(path->m_currentSegment, 2);
    const IPoint to = Click(*view, {4000, 2000});
    path->MoveHandle(view.get(), on.x, on.y, to.x, to.y);
    EXPECT_EQ(path->m_points, (PointList{{1000, 1000}, {3000, 2000}, {5000, 2000}, {7000, 1000}}));

    // The first line of an open path: the wrapped neighbour (the last segment) is untouched.
    auto withArc = MakePath({PathMoveTo, PathLineTo, PathArc},
                            {{1000, 1000}, {3000, 1000}, {5000, 1000}, {1, 0}, {7000, 1000}});
    withArc->Recalc(0);
    // Segment 1 begins at the path's move, so point 0 has to travel with it. The arc after it gets
    // a new start at (3000, 2000) and keeps its end.
    withArc->m_currentSegment = 1;
    withArc->m_currentPoint = 1;
    withArc->DragHandle(view.get(), 0, 0, 0, -100); // up 1000 units
    EXPECT_EQ(withArc->m_points[0], (IPoint{1000, 2000}));
    EXPECT_EQ(withArc->m_points[1], (IPoint{3000, 2000}));
    EXPECT_EQ(withArc->m_points[4], (IPoint{7000, 1000}));
    EXPECT_NE(withArc->m_points[2], (IPoint{5000, 1000})); // the arc after it was re-fitted
}

// The control nearer the press moves by the drag distance and does not jump to the cursor. A press
// at (3900, 3000) is 100 from the second control, and 50 pixels up is 500 units, so (4000, 3000)
// becomes (4000, 3500) and keeps its x.
TEST_F(PathNodeTest, DraggingACubicMovesTheNearerControl)
{
    const IPoint first{2000, 3000}, second{4000, 3000};
    struct Case {
        IPoint press;
        PointList expected;
    } cases[] = {
        {{3900, 3000}, {{1000, 1000}, first, {4000, 3500}, {5000, 1000}}},
        {{2100, 3000}, {{1000, 1000}, {2000, 3500}, second, {5000, 1000}}},
        {{3000, 3000}, {{1000, 1000}, {2000, 3500}, second, {5000, 1000}}}, // equal: the first moves
    };
    for (const Case& c : cases) {
        auto path = MakePath({PathMoveTo, PathBezier}, {{1000, 1000}, first, second, {5000, 1000}});
        path->m_currentSegment = 1;
        path->m_currentPoint = 1;
        const IPoint from = Click(*view, c.press);
        path->DragHandle(view.get(), from.x, from.y, from.x, from.y - 50);
        EXPECT_EQ(path->m_points, c.expected);
    }
}

TEST_F(PathNodeTest, DraggingAnArcBendsItUnlessThePointIsOnItsChord)
{
    auto path = MakePath({PathMoveTo, PathArc}, {{1000, 1000}, {5000, 1000}, {1, 0}, {9000, 1000}});
    path->m_currentSegment = 1;
    path->m_currentPoint = 1;
    const IPoint from = Click(*view, {5000, 5000});
    // A point on the line through both ends: no circle passes through three such points, so the
    // arc must stay as it was.
    const IPoint onChord = Click(*view, {6000, 1000});
    path->DragHandle(view.get(), from.x, from.y, onChord.x, onChord.y);
    EXPECT_EQ(path->m_points[1], (IPoint{5000, 1000}));

    const IPoint through = Click(*view, {5000, 3000});
    path->DragHandle(view.get(), from.x, from.y, through.x, through.y);
    // With a chord of 8000 and a height of 2000 above it, the radius is (4000 * 4000 + 2000 *
    // 2000) / (2 * 2000) = 5000, which puts the centre near (5000, -2000).
    EXPECT_NEAR(Gap(path->m_points[1], {5000, 3000}), Gap(path->m_points[1], {1000, 1000}), 2.0);
    EXPECT_EQ(path->m_points[2].x, 1);
}

TEST_F(PathNodeTest, PreviewsLeaveThePathAsItWas)
{
    auto path = MakePolyline({{1000, 1000}, {3000, 1000}, {5000, 1000}, {7000, 1000}});
    path->m_pen.style = plat::gdi::pen::Null; // still shows its outline
    path->Recalc(0);
    // Copied after Recalc, so that a difference further down could come from the previews alone.
    const PointList before = path->m_points;
    plat::gdi::RecordingDC dc(1000, 1000);
    path->m_currentSegment = 2;
    path->m_currentPoint = 2;
    path->DrawNodeDragXor(view.get(), &dc, 400, 400);
    path->DrawHandleDragXor(view.get(), &dc, 400, 900, 400, 800);
    EXPECT_EQ(path->m_points, before);
    // Without this check, a preview that drew nothing would pass as well.
    EXPECT_FALSE(dc.CallsNamed("StrokePath").empty());
}

// A move covers no area, and its box says nothing about where it is: here the move is at (1000,
// 1000). Merging that box with others would stretch them to the origin.
TEST_F(PathNodeTest, SegmentBoundsOfAMoveIsTheUnitRectangle)
{
    auto path = MakePolyline({{1000, 1000}, {3000, 2000}});
    EXPECT_EQ(path->GetSegmentBounds(0, 0, false), (IRect{0, 0, 1, 1}));
    EXPECT_EQ(path->GetSegmentBounds(1, 1, false), (IRect{1000, 1000, 3000, 2000}));
}

TEST_F(PathNodeTest, EraseToolHitsLinesWithinThreePixels)
{
    auto path = MakePolyline({{1000, 1000}, {5000, 1000}, {5000, 5000}});
    // At 10 units per pixel this pen is 50 pixels wide, so the miss below, 8 pixels off, still
    // lies within the drawn line.
    path->m_pen.width = 500; // a wide pen widens the node tool's pick, not the eraser's
    path->Recalc(0);
    const IPoint on = Click(*view, {3000, 1000});
    EXPECT_TRUE(path->HitTestSegmentAt(view.get(), nullptr, on.x, on.y + 2));
    EXPECT_EQ(path->m_currentSegment, 1);
    EXPECT_FALSE(path->HitTestSegmentAt(view.get(), nullptr, on.x, on.y + 8));
}
