// Freehand refit, the outside of a path, mitred offsets, corner points and offset starts.

#include "PathNodeTestSupport.h"

#include "geometry/GeoMath.h"
#include "platform/Errors.h"
#include "platform/ui/ScriptedResponder.h"

#include <algorithm>

namespace {

// The points lie on a parabola, x = 1000 i and y = 100 i², so no three in a row are collinear: the
// slopes run 0.1, 0.3, 0.5 and so on. Eight points end at (7000, 4900).
PointList StrokePoints(std::size_t count)
{
    PointList points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({int32_t(i) * 1000, int32_t(i * i) * 100});
    return points;
}

// The corners are listed counter-clockwise with y up, and the first is repeated to close the ring.
// Reversing the list therefore turns the direction but still starts and ends at (0, 0).
std::unique_ptr<EPath> SquarePath(int32_t side, bool clockwise)
{
    PointList points{{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    if (clockwise)
        std::reverse(points.begin(), points.end());
    auto path = MakePolyline(points, true);
    path->Recalc(0);
    return path;
}

// One unit of slack on each axis absorbs the rounding of offsets computed in doubles.
void ExpectNear(IPoint actual, IPoint expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1) << "x of (" << expected.x << ", " << expected.y << ")";
    EXPECT_NEAR(actual.y, expected.y, 1) << "y of (" << expected.x << ", " << expected.y << ")";
}

} // namespace

TEST_F(PathNodeTest, FreehandTailIsFittedOnlyWhenLongEnough)
{
    // Seven points with the current position at index 1 are too few to fit, so the call must leave
    // the points untouched; one point more, below, is enough.
    auto shortPath = MakePolyline(StrokePoints(7));
    shortPath->m_currentSegment = 1;
    shortPath->m_currentPoint = 1;
    const PointList before = shortPath->m_points;
    shortPath->FitFreehandTail(nullptr, nullptr);
    EXPECT_EQ(shortPath->m_points, before);

    auto path = MakePolyline(StrokePoints(8));
    path->m_currentSegment = 1;
    path->m_currentPoint = 1;
    path->FitFreehandTail(nullptr, nullptr);
    // The move and the line up to the current point stay as they were, and the fit replaces what
    // follows. Fewer than eight kinds, one of them a bezier, proves that curves took the place of
    // the short lines.
    ASSERT_GE(path->m_kinds.size(), 3u);
    EXPECT_EQ(path->m_kinds[1], PathLineTo);
    EXPECT_EQ(path->m_points[1], (IPoint{1000, 100}));
    EXPECT_LT(path->m_kinds.size(), 8u);
    EXPECT_NE(std::find(path->m_kinds.begin(), path->m_kinds.end(), PathBezier), path->m_kinds.end());
    // The fit continues from the current segment's end: no zero-length line in between.
    EXPECT_NE(path->m_points[2], path->m_points[1]);
    EXPECT_EQ(path->m_points.back(), (IPoint{7000, 4900}));
}

TEST_F(PathNodeTest, OutwardAngleTellsTheInsideSide)
{
    // The angle is measured from the direction of travel, not from the x axis. A counter-clockwise
    // path has its outside on the right, 3 Pi / 2, and a clockwise one on the left, Pi / 2.
    EXPECT_DOUBLE_EQ(SquarePath(4000, false)->GetOutwardAngle(), 3.0 * Pi / 2.0);
    EXPECT_DOUBLE_EQ(SquarePath(4000, true)->GetOutwardAngle(), Pi / 2.0);

    // Flat-glass pieces and paths without width are measured as they are, without a word.
    plat::ui::ScriptedResponder responder;
    auto glass = SquarePath(4000, false);
    glass->m_noRescale = 1;
    EXPECT_DOUBLE_EQ(glass->GetOutwardAngle(), 3.0 * Pi / 2.0);
    EXPECT_EQ(glass->m_points, SquarePath(4000, false)->m_points);
    // Three points on one vertical line enclose nothing, and the answer is then the left side, Pi
    // / 2.
    auto upright = MakePolyline({{0, 0}, {0, 1000}, {0, 2000}});
    upright->Recalc(0);
    EXPECT_DOUBLE_EQ(upright->GetOutwardAngle(), Pi / 2.0);
    EXPECT_TRUE(responder.Texts().empty());

    // Two coinciding points give no direction to measure from, which is an error rather than a
    // default angle.
    auto tiny = MakePolyline({{0, 0}, {0, 0}});
    EXPECT_THROW(tiny->GetOutwardAngle(), plat::InvalidArgException);
}

TEST_F(PathNodeTest, OffsetOfAnLIsMitred)
{
    plat::ui::ScriptedResponder responder;
    struct Case {
        const char* name;
        PointList points;
    } cases[] = {
        {"plain", {{0, 0}, {1000, 0}, {1000, 1000}}},
        // A vertex on a straight run adds nothing and reuses no other corner.
        {"collinear vertex", {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = MakePolyline(c.points);
        path->Recalc(0);
        EPath output;
        path->OffsetPolyline(100.0, true, false, output);
        ASSERT_EQ(output.m_points.size(), 3u);
        EXPECT_EQ(output.m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo}));
        // The path turns left, so its outside is on the right: y = -100 along the first leg and x
        // = 1100 along the second. The mitre is where these two lines cross, (1100, -100), while
        // the open ends are only moved sideways.
        ExpectNear(output.m_points[0], {0, -100});
        ExpectNear(output.m_points[1], {1100, -100});
        ExpectNear(output.m_points[2], {1100, 1000});
    }
    EXPECT_TRUE(responder.Texts().empty());
}

// A straight line has no inside: outward is its left, the other side its right; the points of
// a straight run in between change nothing.
TEST_F(PathNodeTest, AStraightLineHasItsParallelOnEachSide)
{
    plat::ui::ScriptedResponder responder;
    for (const PointList& points : {PointList{{0, 0}, {1000, 0}}, PointList{{0, 0}, {400, 0}, {1000, 0}}}) {
        SCOPED_TRACE(points.size());
        auto path = MakePolyline(points);
        path->Recalc(0);
        EPath left, right;
        path->OffsetPolyline(100.0, true, true, left);
        path->OffsetPolyline(100.0, false, true, right);
        ASSERT_EQ(left.m_points.size(), 2u);
        ASSERT_EQ(right.m_points.size(), 2u);
        // The left of a line going +x, with y up, is +y.
        ExpectNear(left.m_points[0], {0, 100});
        ExpectNear(left.m_points[1], {1000, 100});
        ExpectNear(right.m_points[0], {0, -100});
        ExpectNear(right.m_points[1], {1000, -100});
    }
    // A path of zero length has no side to go to: the output stays empty and no message appears.
    EPath none;
    MakePolyline({{5, 5}, {5, 5}})->OffsetPolyline(100.0, true, true, none);
    EXPECT_TRUE(none.m_points.empty());
    EXPECT_TRUE(responder.Texts().empty());
}

TEST_F(PathNodeTest, CornerPointsGoNearRealCornersOnly)
{
    auto path = MakePolyline(
        {{1000, 1000}, {3000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}, {1000, 1000}}, true);
    path->AddCornerPoints(2000.0);
    // Six points plus two for each of the four real corners make 14. The vertex at (3000, 1000)
    // lies on a straight run and gets none.
    EXPECT_EQ(path->m_points.size(), 14u);
    EXPECT_EQ(path->m_kinds.size(), path->m_points.size());
    const PointList expected{{1100, 1000}, {1000, 1100}, {4900, 1000}, {5000, 1100},
                             {5000, 4900}, {4900, 5000}, {1100, 5000}, {1000, 4900}};
    for (IPoint p : expected)
        EXPECT_NE(std::find(path->m_points.begin(), path->m_points.end(), p), path->m_points.end())
            << p.x << ", " << p.y;
    for (IPoint p : path->m_points)
        EXPECT_FALSE(p != (IPoint{3000, 1000}) && p.y == 1000 && std::abs(p.x - 3000) < 1000);
}

TEST_F(PathNodeTest, OffsetStartIsNoneWhenNoCornerFits)
{
    plat::ui::ScriptedResponder responder;
    auto small = SquarePath(4000, false);
    // "None" is reported as the last index but one, not as -1: 3 for the five points of a square.
    // Facing sides moved in by 3000 each would need 6000, more than the side of 4000.
    const int32_t none = small->FindOffsetStartIndex(3000.0, Pi / 2.0);
    EXPECT_EQ(none, static_cast<int32_t>(small->m_points.size()) - 2);

    auto large = SquarePath(20000, false);
    const int32_t start = large->FindOffsetStartIndex(500.0, Pi / 2.0);
    // With 500 on a side of 20000 a corner fits, and the index must stay below the value that
    // means none.
    EXPECT_GE(start, 1);
    EXPECT_LT(start, static_cast<int32_t>(large->m_points.size()) - 2);
    EXPECT_TRUE(responder.Texts().empty());
}
