// Deleting selected nodes: each gap is bridged by one segment of the kind that began it.

#include "PathNodeTestSupport.h"

#include "geometry/Arcs.h"

namespace {

std::unique_ptr<EPath> ClosedSquare()
{
    auto path = MakePolyline({A, B, C, D, A}, true);
    path->Recalc(0);
    return path;
}

void SelectSegments(EPath& path, std::vector<int32_t> segments)
{
    path.NodeClearSelection();
    for (int32_t s : segments) {
        path.m_selectedNodeSegments.push_back(s);
        path.m_selectedNodes.push_back(0); // the deletion reads the segments only
    }
}

} // namespace

TEST_F(PathNodeTest, DeletingSquareCornersMergesTheSidesAround)
{
    struct Case {
        std::vector<int32_t> selected;
        std::vector<int32_t> kinds;
        PointList points;
        bool closed;
    } cases[] = {
        // Third corner: a closed triangle.
        {{2}, {PathMoveTo, PathLineTo, PathLineTo, PathLineTo}, {A, B, D, A}, true},
        // Second and third corners: one open line from the first to the fourth corner.
        {{1, 2}, {PathMoveTo, PathLineTo}, {A, D}, false},
        // Selected in another order and the start twice: same as deleting the third corner.
        {{2, 2}, {PathMoveTo, PathLineTo, PathLineTo, PathLineTo}, {A, B, D, A}, true},
    };
    for (const Case& c : cases) {
        auto path = ClosedSquare();
        SelectSegments(*path, c.selected);
        path->NodeDeleteSelected(view.get());
        EXPECT_EQ(path->m_kinds, c.kinds);
        EXPECT_EQ(path->m_points, c.points);
        EXPECT_EQ(path->m_closed != 0, c.closed);
        EXPECT_TRUE(path->m_selectedNodes.empty());
        EXPECT_TRUE(path->m_selectedNodeSegments.empty());
    }
}

TEST_F(PathNodeTest, DeletingNodesOfOpenPaths)
{
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        PointList points;
        std::vector<int32_t> selected;
        std::vector<int32_t> expectedKinds;
        PointList expectedPoints;
    } cases[] = {
        {"start node",
         {PathMoveTo, PathLineTo, PathLineTo, PathLineTo},
         {A, B, C, D},
         {0},
         {PathMoveTo, PathLineTo, PathLineTo},
         {B, C, D}},
        {"two nodes after a line",
         {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo},
         {A, B, C, D, {3000, 3000}},
         {1, 2},
         {PathMoveTo, PathLineTo, PathLineTo},
         {A, D, {3000, 3000}}},
        {"cubic then line",
         {PathMoveTo, PathBezier, PathLineTo},
         {A, {2000, 3000}, {4000, 3000}, B, C},
         {1},
         {PathMoveTo, PathBezier},
         {A, {2000, 3000}, {4000, 3000}, C}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = MakePath(c.kinds, c.points);
        SelectSegments(*path, c.selected);
        path->NodeDeleteSelected(view.get());
        EXPECT_EQ(path->m_kinds, c.expectedKinds);
        EXPECT_EQ(path->m_points, c.expectedPoints);
    }
}

TEST_F(PathNodeTest, DeletingArcEndBendsOneArcThroughTheOldMiddle)
{
    // A half circle from A over the top to (9000, 1000), then a line down to E.
    const IPoint start{1000, 1000}, centre{5000, 1000}, end{9000, 1000}, lineEnd{9000, -3000};
    auto path = MakePath({PathMoveTo, PathArc, PathLineTo}, {start, centre, {1, 0}, end, lineEnd});
    double mx = 0, my = 0;
    ArcMidPointD({double(centre.x), double(centre.y)}, {double(start.x), double(start.y)},
                 {double(end.x), double(end.y)}, 1, mx, my);
    SelectSegments(*path, {1});
    path->NodeDeleteSelected(view.get());
    ASSERT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    EXPECT_EQ(path->m_points[0], start);
    EXPECT_EQ(path->m_points[3], lineEnd);
    const IPoint newCentre = path->m_points[1];
    const double radius = Gap(newCentre, start);
    EXPECT_NEAR(Gap(newCentre, lineEnd), radius, 2.0);
    EXPECT_NEAR(Gap(newCentre, {TruncateToInt(mx), TruncateToInt(my)}), radius, 2.0);
}
