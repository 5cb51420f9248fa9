// Recalculation of a path: degenerate pieces, bounds, extreme vertex, orientation and the
// deleted mark; the polyline helpers the orientation relies on.

#include "PathFixtures.h"

#include "geometry/GeoMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

class PathBounds : public PathSettings {};

const PointList ClockwiseSquare{{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}};
const PointList AnticlockwiseSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};

TEST_F(PathBounds, MalformedPathsAreDeleted)
{
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        PointList points;
    } cases[] = {
        {"no kinds", {}, {}},
        {"no points", {PathMoveTo, PathLineTo}, {}},
        {"no leading move", {PathLineTo, PathLineTo}, {{0, 0}, {1000, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = MakePath(c.kinds, c.points);
        path->Recalc(1);
        EXPECT_EQ(path->m_deleted, 1);
        EXPECT_EQ(path->m_bounds, (IRect{0, 0, 3, 3}));
    }
}

TEST_F(PathBounds, BoundsAndDeletionBySize)
{
    struct Case {
        PointList points;
        IRect bounds;
        int32_t deleted;
    } cases[] = {
        {{{0, 0}, {4, 3}}, {0, 0, 4, 3}, 1},       // both extents under 5 units
        {{{0, 0}, {5, 0}}, {0, 0, 5, 1}, 0},       // 5 units is enough; a zero height becomes 1
        {{{0, 0}, {0, 1000}}, {0, 0, 1, 1000}, 0}, // vertical line
        {{{300, -20}, {-100, 50}}, {-100, -20, 300, 50}, 0},
        {{{7, 7}}, {7, 7, 8, 8}, 1}, // a single segment is too few
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.points));
        auto path = MakePolyline(c.points);
        path->Recalc(1);
        EXPECT_EQ(path->m_bounds, c.bounds);
        EXPECT_EQ(path->m_deleted, c.deleted);
    }
}

TEST_F(PathBounds, RecalcNeverClearsTheDeletedMark)
{
    auto path = MakePolyline({{0, 0}, {1000, 1000}});
    path->m_deleted = 1;
    path->Recalc(1);
    EXPECT_EQ(path->m_deleted, 1);
}

TEST_F(PathBounds, ClosePointsMergeOnlyWhenAsked)
{
    auto path = MakePolyline({{0, 0}, {100, 0}, {102, 1}});
    path->Recalc(0);
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {100, 0}, {102, 1}}));

    path->Recalc(1);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {102, 1}}));
}

TEST_F(PathBounds, MergedPointKeepsThePreviousKind)
{
    // The point that lands 3 units after a cubic's end becomes that cubic's end.
    auto path = MakePath({PathMoveTo, PathBezier, PathLineTo, PathLineTo},
                         {{0, 0}, {0, 500}, {500, 500}, {500, 0}, {502, 1}, {1000, 0}});
    path->Recalc(1);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier, PathLineTo}));
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {0, 500}, {500, 500}, {502, 1}, {1000, 0}}));
}

TEST_F(PathBounds, DegenerateSegmentsDisappearWhateverTheArgument)
{
    struct Case {
        const char* name;
        std::vector<int32_t> kinds;
        PointList points;
    } cases[] = {
        {"cubic on one point",
         {PathMoveTo, PathLineTo, PathBezier},
         {{0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}}},
        {"arc starting on its centre",
         {PathMoveTo, PathLineTo, PathArc},
         {{0, 0}, {100, 0}, {100, 0}, {1, 0}, {300, 0}}},
        {"arc ending on its centre",
         {PathMoveTo, PathLineTo, PathArc},
         {{0, 0}, {100, 0}, {200, 0}, {1, 0}, {200, 0}}},
        {"quadratic on one point",
         {PathMoveTo, PathLineTo, PathQuadratic},
         {{0, 0}, {100, 0}, {100, 0}, {100, 0}}},
    };
    for (int32_t remove : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", removal " << remove);
            auto path = MakePath(c.kinds, c.points);
            const IPoint end = c.points.back();
            path->Recalc(remove);
            EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
            EXPECT_EQ(path->m_points, (PointList{{0, 0}, end}));
        }
    }
}

TEST_F(PathBounds, CurvesWidenTheBoundsBySamples)
{
    // The highest of the 20 samples of this cubic lies at t = 9/19: 3 t (1 - t) 1000 = 747.9.
    auto path = MakePath({PathMoveTo, PathBezier}, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    path->Recalc(1);
    EXPECT_EQ(path->m_bounds, (IRect{0, 0, 1000, 747}));

    // A half circle over the x axis reaches its top sample.
    auto arc = MakePath({PathMoveTo, PathArc}, {{-1000, 0}, {0, 0}, {1, 0}, {1000, 0}});
    arc->Recalc(1);
    EXPECT_EQ(arc->m_bounds.left, -1000);
    EXPECT_GE(arc->m_bounds.bottom, 999);
    EXPECT_LE(arc->m_bounds.bottom, 1000);
    EXPECT_EQ(arc->m_bounds.top, 0);
}

TEST_F(PathBounds, AnArcsBoundsReachBothItsEnds)
{
    const struct {
        const char* name;
        PointList points; // start, centre, direction, end
    } cases[] = {
        // A quarter turn counter-clockwise about (10000, 10000): the end's x is the extreme.
        {"quarter arc", {{10000, 0}, {10000, 10000}, {0, 0}, {20000, 10000}}},
        // Shorter than one sampling step: only its start is sampled.
        {"arc under a tenth of a radian", {{20000, 10000}, {10000, 10000}, {0, 0}, {19962, 10872}}},
        {"clockwise quarter", {{20000, 10000}, {10000, 10000}, {1, 0}, {10000, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto arc = MakePath({PathMoveTo, PathArc}, c.points);
        arc->Recalc(1);
        EXPECT_EQ(arc->m_deleted, 0);
        for (IPoint end : {c.points.front(), c.points.back()}) {
            EXPECT_GE(end.x, arc->m_bounds.left);
            EXPECT_LE(end.x, arc->m_bounds.right);
            EXPECT_GE(end.y, arc->m_bounds.top);
            EXPECT_LE(end.y, arc->m_bounds.bottom);
        }
    }
}

struct OrientationCase {
    const char* name;
    std::vector<int32_t> kinds;
    PointList points;
    int32_t clockwise;
};

TEST_F(PathBounds, OrientationFollowsTheTurnAtTheTopVertex)
{
    const OrientationCase cases[] = {
        {"square up the left side first", {0, 1, 1, 1, 1}, ClockwiseSquare, 1},
        {"square along the bottom first", {0, 1, 1, 1, 1}, AnticlockwiseSquare, 0},
        {"triangle", {0, 1, 1, 1}, {{0, 0}, {500, 1000}, {1000, 0}, {0, 0}}, 1},
        // Over the top clockwise, back along the diameter.
        {"half disc clockwise", {0, 3, 1}, {{-1000, 0}, {0, 0}, {1, 0}, {1000, 0}, {-1000, 0}}, 1},
        {"half disc anticlockwise", {0, 3, 1}, {{-1000, 0}, {0, 0}, {0, 0}, {1000, 0}, {-1000, 0}}, 0},
        // Four cubics round a circle.
        {"circle of cubics clockwise",
         {0, 2, 2, 2, 2},
         {{0, 1000},
          {552, 1000},
          {1000, 552},
          {1000, 0},
          {1000, -552},
          {552, -1000},
          {0, -1000},
          {-552, -1000},
          {-1000, -552},
          {-1000, 0},
          {-1000, 552},
          {-552, 1000},
          {0, 1000}},
         1},
        {"circle of cubics anticlockwise",
         {0, 2, 2, 2, 2},
         {{0, 1000},
          {-552, 1000},
          {-1000, 552},
          {-1000, 0},
          {-1000, -552},
          {-552, -1000},
          {0, -1000},
          {552, -1000},
          {1000, -552},
          {1000, 0},
          {1000, 552},
          {552, 1000},
          {0, 1000}},
         0},
        // A cubic whose first control point sits on its start leaves the turn at a single
        // vertex in doubt: the flattened outline decides.
        {"square with a degenerate cubic, clockwise",
         {0, 2, 1, 1, 1},
         {{0, 0}, {0, 0}, {0, 1000}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}},
         1},
        {"square with a degenerate cubic, anticlockwise",
         {0, 1, 1, 2, 1},
         {{0, 0}, {1000, 0}, {1000, 1000}, {1000, 1000}, {0, 1000}, {0, 1000}, {0, 0}},
         0},
    };
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = MakePath(c.kinds, c.points, true);
        path->Recalc(1);
        EXPECT_EQ(path->m_clockwise, c.clockwise);
        EXPECT_EQ(path->m_deleted, 0);
    }
}

TEST_F(PathBounds, ExtremeVertexIsTheLastTopMostPoint)
{
    auto path = MakePolyline(ClockwiseSquare, true);
    path->Recalc(1);
    EXPECT_EQ(path->m_extremePrevious, (IPoint{0, 1000}));
    EXPECT_EQ(path->m_extremeVertex, (IPoint{1000, 1000}));
    EXPECT_EQ(path->m_extremeNext, (IPoint{1000, 0}));
}

TEST_F(PathBounds, TwoSegmentsGiveNoOrientation)
{
    auto path = MakePolyline({{0, 0}, {1000, 1000}});
    path->m_clockwise = 1;
    path->Recalc(1);
    EXPECT_EQ(path->m_clockwise, 0);
}

TEST_F(PathBounds, BoundRectWidensZeroExtentsAndAddsThePen)
{
    struct Case {
        bool withPen;
        uint32_t penStyle;
        bool wireFrame;
        IRect expected;
    } cases[] = {
        {false, plat::gdi::pen::Solid, false, {8, 20, 12, 80}},
        {true, plat::gdi::pen::Solid, false, {-5, 5, 25, 95}},
        {true, plat::gdi::pen::Dash, false, {8, 20, 12, 80}},
        {true, plat::gdi::pen::Solid, true, {8, 20, 12, 80}},
    };
    for (const Case& c : cases) {
        EPath path;
        path.m_bounds = {10, 20, 10, 80};
        path.m_pen = {c.penStyle, 30, 0, 0};
        EditSettings().WireFrameMode = c.wireFrame;
        EXPECT_EQ(path.GetBoundRect(c.withPen), c.expected);
        EXPECT_EQ(path.GetExtent(0, c.withPen), c.expected);
    }
}

TEST_F(PathBounds, PolylineTestIgnoresTheFirstKind)
{
    struct Case {
        std::vector<int32_t> kinds;
        bool polyline;
    } cases[] = {
        {{}, true},
        {{PathMoveTo}, true},
        {{PathBezier, PathLineTo, PathLineTo}, true},
        {{PathMoveTo, PathLineTo, PathBezier}, false},
        {{PathMoveTo, PathMoveTo}, false},
    };
    for (const Case& c : cases) {
        EPath path;
        path.m_kinds = c.kinds;
        EXPECT_EQ(path.IsPolyline(), c.polyline) << testing::PrintToString(c.kinds);
    }
}

TEST_F(PathBounds, NormalizePolylineDropsRepeatsAndRebuildsKinds)
{
    auto path = MakePolyline({{0, 0}, {0, 0}, {5, 5}, {5, 5}, {0, 0}});
    path->NormalizePolyline();
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {5, 5}, {0, 0}}));
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo}));

    auto curve = MakePath({PathMoveTo, PathBezier, PathLineTo}, {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}});
    curve->NormalizePolyline();
    EXPECT_EQ(curve->m_points.size(), 5u);
}

TEST_F(PathBounds, PolylineOrientation)
{
    auto clockwise = MakePolyline(ClockwiseSquare, true);
    EXPECT_EQ(clockwise->PolylineOrientation(), 1);
    EXPECT_EQ(clockwise->m_extremeVertex, (IPoint{1000, 1000}));
    EXPECT_EQ(MakePolyline(AnticlockwiseSquare, true)->PolylineOrientation(), 0);
    auto curve =
        MakePath({PathMoveTo, PathBezier, PathLineTo}, {{0, 0}, {0, 500}, {500, 500}, {500, 0}, {0, 0}});
    EXPECT_EQ(curve->PolylineOrientation(), 0);
}

TEST_F(PathBounds, ComputeOrientationTakesEverySegmentEnd)
{
    auto path = MakePath({PathMoveTo, PathBezier, PathBezier},
                         {{0, 0}, {-500, 900}, {900, 900}, {30, 40}, {700, -700}, {-50, 50}, {0, 0}});
    path->m_clockwise = 1;
    path->ComputeOrientation();
    EXPECT_EQ(path->m_clockwise, 0);
    EXPECT_EQ(path->m_bounds, (IRect{0, 0, 30, 40}));

    auto flat = MakePath({PathMoveTo, PathBezier}, {{10, 10}, {0, 0}, {0, 0}, {10, 10}});
    flat->ComputeOrientation();
    EXPECT_EQ(flat->m_bounds, (IRect{10, 10, 11, 11}));
}

} // namespace

namespace {

TEST_F(PathBounds, APathOfOnePointIsMeasuredWithoutFault)
{
    // A damaged record can leave a path with a single move.
    auto path = MakePath({PathMoveTo}, {{500, 700}});
    EXPECT_NO_THROW(path->Recalc(1));
    EXPECT_NO_THROW(path->Recalc(0));
}

} // namespace

// Outlines as a round contour makes them: a convex polygon offset outward, each corner rounded by
// an arc about it. Most arcs lie well inside the outline; the bounds must still reach the arcs
// at the extremes (within what sampling at a tenth of a radian loses), and the orientation must be
// the outline's, whichever way round.
TEST_F(PathBounds, RoundedOutlinesReachTheirOuterArcsAndKeepTheirTurn)
{
    std::mt19937 random(6969);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(testing::Message() << "outline " << trial);
        const int corners = 3 + trial % 14;
        std::vector<double> angles;
        for (int k = 0; k < corners; ++k)
            angles.push_back((k + 0.2 + 0.6 * unit(random)) * TwoPi / corners);
        const double size = 2000.0 + 20000.0 * unit(random), distance = 100.0 + 3000.0 * unit(random);
        const DPoint middle{(unit(random) - 0.5) * 1e6, (unit(random) - 0.5) * 1e6};
        std::vector<DPoint> vertices;
        for (double a : angles)
            vertices.push_back({middle.x + size * std::cos(a), middle.y + size * std::sin(a)});
        // Counter-clockwise: the outward normal of each edge lies on its right.
        std::vector<DPoint> normals;
        for (int k = 0; k < corners; ++k) {
            const DPoint a = vertices[k], b = vertices[(k + 1) % corners];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            normals.push_back({(b.y - a.y) / length, -(b.x - a.x) / length});
        }
        auto at = [&](int vertex, int normal) {
            const DPoint v = vertices[vertex % corners], n = normals[(normal + corners) % corners];
            return IPoint{RoundToInt(v.x + distance * n.x), RoundToInt(v.y + distance * n.y)};
        };
        std::vector<int32_t> kinds{PathMoveTo};
        PointList points{at(0, -1)};
        for (int k = 0; k < corners; ++k) {
            const IPoint centre{RoundToInt(vertices[k].x), RoundToInt(vertices[k].y)};
            kinds.insert(kinds.end(), {PathArc, PathLineTo});
            points.insert(points.end(), {centre, {0, 0}, at(k, k), at(k + 1, k)});
        }
        // The exact extent: each arc about its corner at the radius of its end.
        IRect exact{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int k = 0; k < corners; ++k) {
            const IPoint centre = points[4 * k + 1], start = points[4 * k], end = points[4 * k + 3];
            const double radius = std::hypot(double(end.x) - centre.x, double(end.y) - centre.y);
            double a = std::atan2(start.y - centre.y, start.x - centre.x);
            double b = std::atan2(end.y - centre.y, end.x - centre.x);
            while (b < a)
                b += TwoPi;
            for (int s = 0; s <= 1000; ++s) {
                const double t = a + (b - a) * s / 1000.0;
                const int32_t x = RoundToInt(centre.x + radius * std::cos(t));
                const int32_t y = RoundToInt(centre.y + radius * std::sin(t));
                exact = {std::min(exact.left, x), std::min(exact.top, y), std::max(exact.right, x),
                         std::max(exact.bottom, y)};
            }
        }
        const double slack = 0.0015 * distance + 2.0;
        for (const bool clockwise : {false, true}) {
            auto path = MakePath(kinds, points, true);
            if (clockwise)
                path->Reverse();
            path->Recalc(trial % 2);
            EXPECT_EQ(path->m_clockwise, clockwise ? 1 : 0);
            EXPECT_NEAR(path->m_bounds.left, exact.left, slack);
            EXPECT_NEAR(path->m_bounds.top, exact.top, slack);
            EXPECT_NEAR(path->m_bounds.right, exact.right, slack);
            EXPECT_NEAR(path->m_bounds.bottom, exact.bottom, slack);
        }
    }
}

// Where a point is merged, the orientation is that of the flattened outline, which Recalc reads
// off the arcs near its top alone: random closed outlines of lines and arcs on coarse and fine
// grids (ties for the top, repeated points, arcs too small to flatten, arcs meeting at the top)
// turn as a flattened copy turns at its top vertex.
// Outlines of lines and arcs, then of lines, arcs and cubics (whose turn is judged without
// flattening the curves that stay below the top).
TEST_F(PathBounds, TurnAfterAMergeIsThatOfTheFlattenedOutline)
{
    for (const bool cubics : {false, true}) {
        SCOPED_TRACE(cubics ? "with cubics" : "lines and arcs");
        std::mt19937 random(cubics ? 4712 : 4711);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        int clockwise = 0;
        for (int trial = 0; trial < 4000; ++trial) {
            SCOPED_TRACE(testing::Message() << "outline " << trial);
            const int32_t grid = std::array<int32_t, 4>{3, 40, 400, 3000}[trial % 4];
            auto coordinate = [&]() { return static_cast<int32_t>(unit(random) * 8.0) * grid; };
            std::vector<int32_t> kinds{PathMoveTo};
            PointList points{{coordinate(), coordinate()}};
            const int segments = 2 + static_cast<int>(unit(random) * 10.0);
            for (int k = 0; k < segments; ++k) {
                const IPoint last = points.back();
                const double choice = unit(random);
                if (choice < 0.4) {
                    kinds.push_back(PathLineTo);
                    points.push_back(choice < 0.1 ? last : IPoint{coordinate(), coordinate()});
                } else if (cubics && choice < 0.75) {
                    // A cubic, its first control now and then on its start or a unit or two away.
                    const double near = unit(random);
                    const IPoint first = near < 0.2   ? last
                                         : near < 0.4 ? IPoint{last.x + 1, last.y + 1}
                                                      : IPoint{coordinate(), coordinate()};
                    kinds.push_back(PathBezier);
                    points.insert(points.end(),
                                  {first, {coordinate(), coordinate()}, {coordinate(), coordinate()}});
                } else {
                    // An arc about a grid point (or one a few units away) to a point of its circle.
                    const IPoint centre =
                        choice < 0.5 ? IPoint{last.x + 2, last.y - 1} : IPoint{coordinate(), coordinate()};
                    const double radius = std::hypot(double(last.x) - centre.x, double(last.y) - centre.y);
                    const double angle = unit(random) < 0.3 ? TwoPi / 4.0 : unit(random) * TwoPi;
                    kinds.push_back(PathArc);
                    points.insert(points.end(), {centre,
                                                 {unit(random) < 0.5 ? 1 : 0, 0},
                                                 {centre.x + RoundToInt(radius * std::cos(angle)),
                                                  centre.y + RoundToInt(radius * std::sin(angle))}});
                    if (points.back() == centre)
                        points.back().x += 1;
                }
            }
            // A point that the recalculation merges, somewhere along the outline.
            const IPoint near = points.back();
            kinds.push_back(PathLineTo);
            points.push_back({near.x + 1, near.y + 1});
            kinds.push_back(PathLineTo);
            points.push_back(points.front());
            auto path = MakePath(kinds, points, trial % 5 != 0);
            path->Recalc(1);
            if (path->m_deleted != 0)
                continue;
            auto flat = AsPath(path->Clone());
            flat->Flatten(1.0);
            flat->NormalizePolyline();
            EXPECT_EQ(path->m_clockwise, flat->PolylineOrientation());
            clockwise += path->m_clockwise;
        }
        // Both turns are met.
        EXPECT_GT(clockwise, 500);
        EXPECT_LT(clockwise, 3500);
    }
}

// Arcs whose samples can change nothing are not sampled; nor, where the vertex is not the highest
// point met, are they sampled again when the vertex lies as high as every line point. The results
// are those of a walk that samples every arc: the same outline with a degenerate arc (centre on its
// start) at its end, which Recalc removes and which keeps it from leaving out any samples. Rounded
// star outlines whose joins are sometimes split in two, at the top of their circle or elsewhere.
TEST_F(PathBounds, LeavingOutArcSamplesChangesNothing)
{
    std::mt19937 random(2718);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int splitAtTop = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        SCOPED_TRACE(testing::Message() << "outline " << trial);
        const int corners = 3 + trial % 11;
        const double size = 1000.0 + 20000.0 * unit(random), distance = 10.0 + 0.3 * size * unit(random);
        std::vector<DPoint> vertices;
        for (int k = 0; k < corners; ++k) {
            const double angle = (k + 0.2 + 0.6 * unit(random)) * TwoPi / corners;
            const double reach = size * (0.4 + 0.6 * unit(random));
            vertices.push_back({reach * std::cos(angle), reach * std::sin(angle)});
        }
        auto normal = [&](int edge) {
            const DPoint a = vertices[(edge + corners) % corners],
                         b = vertices[(edge + 1 + corners) % corners];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            return DPoint{(b.y - a.y) / length, -(b.x - a.x) / length};
        };
        auto at = [&](int vertex, DPoint n) {
            const DPoint v = vertices[vertex % corners];
            return IPoint{RoundToInt(v.x + distance * n.x), RoundToInt(v.y + distance * n.y)};
        };
        std::vector<int32_t> kinds{PathMoveTo};
        PointList points{at(0, normal(-1))};
        for (int k = 0; k < corners; ++k) {
            const IPoint centre{RoundToInt(vertices[k].x), RoundToInt(vertices[k].y)};
            const double split = unit(random);
            if (split < 0.5) {
                // Split at the top of its circle, or at a random angle and radius.
                const double angle = split < 0.3 ? TwoPi / 4.0 : TwoPi * unit(random);
                const double radius = split < 0.3 ? 1.0 : 0.3 + 2.0 * unit(random);
                splitAtTop += split < 0.3 ? 1 : 0;
                kinds.push_back(PathArc);
                points.insert(points.end(),
                              {centre, {0, 0}, at(k, {radius * std::cos(angle), radius * std::sin(angle)})});
            }
            kinds.insert(kinds.end(), {PathArc, PathLineTo});
            points.insert(points.end(), {centre, {0, 0}, at(k, normal(k)), at(k + 1, normal(k))});
        }
        for (const bool clockwise : {false, true}) {
            auto path = MakePath(kinds, points, true);
            if (clockwise)
                path->Reverse();
            auto sampled = AsPath(path->Clone());
            const IPoint last = sampled->m_points.back();
            sampled->m_kinds.push_back(PathArc);
            sampled->m_points.insert(sampled->m_points.end(), {last, {0, 0}, last});
            path->Recalc(0);
            sampled->Recalc(0);
            EXPECT_EQ(path->m_kinds, sampled->m_kinds);
            EXPECT_EQ(path->m_points, sampled->m_points);
            EXPECT_EQ(path->m_bounds, sampled->m_bounds);
            EXPECT_EQ(path->m_extremePrevious, sampled->m_extremePrevious);
            EXPECT_EQ(path->m_extremeVertex, sampled->m_extremeVertex);
            EXPECT_EQ(path->m_extremeNext, sampled->m_extremeNext);
            EXPECT_EQ(path->m_clockwise, sampled->m_clockwise);
            EXPECT_EQ(path->m_deleted, sampled->m_deleted);
        }
    }
    EXPECT_GT(splitAtTop, 1000);
}
