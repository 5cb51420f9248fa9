// Turning single segments into points: sample counts by step, quality and cut resolution.

#include "PathFixtures.h"

#include "cutting/elements/CutSettings.h"
#include "elements/PrintQualityFlag.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "platform/Errors.h"

#include <cmath>

namespace {

// Turns path segments into points through EPath::FlattenSegment, which takes a kind and a running
// point index, appends to a list and moves the index past the points it used. Expected sizes come
// from the same helpers that count curve segments and sample arcs, so the tests pin down which
// density is chosen rather than the curve mathematics. The base fixture sets the cut resolution to
// 5 before each test, and the arc test overrides it per case.
class PathFlatten : public PathSettings {};

// The index is shared by all segments: each call leaves it at the first point of the next one. A
// curve reads its start from the point before the index, so segments have to be flattened in path
// order.
PointList FlattenAll(const EPath& path, double step)
{
    PointList out;
    int32_t index = 0;
    for (int32_t kind : path.m_kinds)
        path.FlattenSegment(kind, index, out, step);
    return out;
}

const IPoint Wave[4] = {{0, 0}, {1000, 3000}, {2000, -3000}, {3000, 0}};

std::unique_ptr<EPath> WavePath()
{
    return MakePath({PathMoveTo, PathBezier}, {Wave[0], Wave[1], Wave[2], Wave[3]});
}

TEST_F(PathFlatten, LinesGiveTheirPointsWhateverTheStep)
{
    auto path = MakePolyline({{0, 0}, {100, 50}, {-20, 7}});
    for (double step : {0.5, 1.0, 2.0, 10.0})
        EXPECT_EQ(FlattenAll(*path, step), path->m_points) << step;
}

TEST_F(PathFlatten, CubicSampleCountFollowsTheStep)
{
    const int steps = BezierSegmentCount(Wave, 4, CurrentGeometrySettings().CutResolution, 1.0);
    ASSERT_GE(steps, 6);
    const int full = 2 * steps;
    // The sample count is twice the segment count divided by the step, and anything below four is
    // raised to eight. The factor 0.999 keeps the quotient just above four (about 4.004), so
    // rounding cannot tip it to three; 3.5 and 1.5 cut down to 3 and 1 and both become 8. As steps
    // is at least 6, the step 2.0 case stays clear of that rule.
    struct Case {
        double step;
        int samples; // start included
    } cases[] = {
        {1.0, full},     {2.0, full / 2}, {full / 4.0 * 0.999, 4}, // four stays four
        {full / 3.5, 8},                                           // three becomes eight
        {full / 1.5, 8},
    };
    auto path = WavePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const PointList out = FlattenAll(*path, c.step);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.samples));
        EXPECT_EQ(out.front(), Wave[0]);
        EXPECT_EQ(out.back(), Wave[3]);
    }
}

TEST_F(PathFlatten, StraightCubicStillGetsItsSamplesAndExactEnd)
{
    auto path = MakePath({PathMoveTo, PathBezier}, {{0, 0}, {1001, 1}, {2002, 2}, {3001, 3}});
    const IPoint control[4] = {{0, 0}, {1001, 1}, {2002, 2}, {3001, 3}};
    const PointList out = FlattenAll(*path, 1.0);
    // An almost straight cubic is not shortened to its chord, and its last sample is the stored
    // end point rather than a computed one that could be a unit off.
    EXPECT_EQ(out.size(),
              static_cast<std::size_t>(
                  2 * BezierSegmentCount(control, 4, CurrentGeometrySettings().CutResolution, 1.0)));
    EXPECT_EQ(out.back(), (IPoint{3001, 3}));
}

TEST_F(PathFlatten, HighQualityOutputSamplesByTurnAndAtLeast25)
{
    // Stays in force to the end of the test, so the flat curve below is also flattened at high
    // quality.
    const PrintQualityScope quality;
    auto path = WavePath();
    const int expected =
        std::max(25, 2 * BezierSegmentCountByTurn(Wave, 4, CurrentGeometrySettings().CutResolution));
    EXPECT_EQ(FlattenAll(*path, 1.0).size(), static_cast<std::size_t>(expected));

    auto flat = MakePath({PathMoveTo, PathBezier}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    // A flat curve hardly turns and the step of 4 would thin it further, yet the minimum of 25
    // still holds.
    EXPECT_GE(FlattenAll(*flat, 4.0).size(), 25u);
}

TEST_F(PathFlatten, QuadraticFlattensAsItsCubic)
{
    auto quadratic = MakePath({PathMoveTo, PathQuadratic}, {{0, 0}, {3000, 3000}, {6000, 0}});
    // The cubic's controls lie two thirds of the way from each end to the quadratic's control: 2/3
    // x 3000 = 2000 from the left, and 6000 - 2/3 x 3000 = 4000 from the right, both at height
    // 2000.
    auto cubic = MakePath({PathMoveTo, PathBezier}, {{0, 0}, {2000, 2000}, {4000, 2000}, {6000, 0}});
    EXPECT_EQ(FlattenAll(*quadratic, 1.0), FlattenAll(*cubic, 1.0));
    int32_t index = 1;
    PointList out;
    quadratic->FlattenSegment(PathQuadratic, index, out, 1.0);
    EXPECT_EQ(index, 3);
}

struct ArcCase {
    const char* name;
    int32_t resolution;
    IPoint start, centre, end;
    int32_t direction;
    double stepsPerRadian; // what the arc must be sampled with; 0: nothing is appended
};

TEST_F(PathFlatten, ArcStepsDependOnLengthRadiusAndResolution)
{
    // Divisions are whole-number ones: 31415 / 1500 = 20, x 5 = 100. The short arc is 157 units
    // long, 157 / 500 = 0, so the minimum of 9 applies. For the capped case 62831 / 2000 = 31, x
    // 1000 = 31000, cut to 1000.
    const ArcCase cases[] = {
        // Half turn of radius 10000 (not above one inch): L = 31415, (L / 1500) x 5 = 100.
        {"half turn, one inch", 5, {10000, 0}, {0, 0}, {-10000, 0}, 0, 100},
        // Radius 20000: (62831 / 2000) x 5 = 155.
        {"half turn, two inches", 5, {20000, 0}, {0, 0}, {-20000, 0}, 1, 155},
        // Radius 1000: (3141 / 900) x 5 = 15.
        {"small half turn", 5, {1000, 0}, {0, 0}, {-1000, 0}, 0, 15},
        // Resolution below 1: L / 500.
        {"no resolution", 0, {10000, 0}, {0, 0}, {-10000, 0}, 0, 62},
        // A short arc gets at least nine steps per radian.
        {"short arc", 0, {100, 0}, {0, 0}, {0, 100}, 0, 9},
        {"huge resolution is capped", 1000, {20000, 0}, {0, 0}, {-20000, 0}, 0, 1000},
        // (31415 / 1500) x 10^9 passes the 32-bit range: still the cap, not a wrapped count.
        {"resolution beyond 32 bits is capped", 1000000000, {10000, 0}, {0, 0}, {-10000, 0}, 0, 1000},
        // Radius 4 or less: no point at all.
        {"tiny arc", 5, {4, 0}, {0, 0}, {-4, 0}, 0, 0},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditGeometrySettings().CutResolution = c.resolution;
        auto path = MakePath({PathMoveTo, PathArc}, {c.start, c.centre, {c.direction, 0}, c.end});
        // The start is put in beforehand, as the previous segment would have done; the arc only
        // adds the points after it.
        PointList out{c.start};
        int32_t index = 1;
        path->FlattenSegment(PathArc, index, out, 1.0);
        // The index moves past the arc's three points even when the arc is too small to add any,
        // so the next segment still reads its own points.
        EXPECT_EQ(index, 4);
        if (c.stepsPerRadian == 0) {
            EXPECT_EQ(out.size(), 1u);
            continue;
        }
        PointList expected;
        ArcToPoints(c.centre, c.start, c.end, c.direction, c.stepsPerRadian, expected);
        // The sampled list begins with its own computed start, while the output holds the exact
        // one, so the first entry is replaced before comparing.
        expected.front() = c.start;
        EXPECT_EQ(out, expected);
    }
}

TEST_F(PathFlatten, WholeCircleArcIsSampledAllTheWayRound)
{
    // An arc whose ends meet sweeps a whole turn, as its length says; a sliver whose ends lie
    // within 5 units the short way round stays its chord.
    auto circle = MakePath({PathMoveTo, PathArc}, {{1000, 0}, {0, 0}, {1, 0}, {1000, 0}});
    const PointList out = FlattenAll(*circle, 1.0);
    ASSERT_GT(out.size(), 8u);
    EXPECT_EQ(out.front(), (IPoint{1000, 0}));
    EXPECT_EQ(out.back(), (IPoint{1000, 0}));
    bool reachedBelow = false;
    for (IPoint p : out) {
        // Points have whole coordinates and cannot all lie exactly on the circle, hence the
        // tolerance of one unit.
        EXPECT_NEAR(std::hypot(p.x, p.y), 1000.0, 1.0);
        reachedBelow = reachedBelow || p.y < -900;
    }
    EXPECT_TRUE(reachedBelow); // clockwise from (1000, 0) goes down first

    auto sliver = MakePath({PathMoveTo, PathArc}, {{1000, 0}, {0, 0}, {0, 0}, {1000, 3}});
    EXPECT_EQ(FlattenAll(*sliver, 1.0), (PointList{{1000, 0}, {1000, 3}}));
}

TEST_F(PathFlatten, ClosedPathRepeatsItsFirstPoint)
{
    auto path = MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 0}}, true);
    const PointList out = FlattenAll(*path, 1.0);
    EXPECT_EQ(out.front(), out.back());
    // Four points in, four out: the closed flag adds no extra point when the last one already
    // repeats the first.
    EXPECT_EQ(out.size(), 4u);
}

TEST_F(PathFlatten, IndexBeyondTheLastPointRestartsAtZero)
{
    auto path = MakePolyline({{5, 6}, {7, 8}});
    PointList out;
    int32_t index = 9;
    path->FlattenSegment(PathLineTo, index, out, 1.0);
    // Index 9 is past the two points, so it falls back to 0, point 0 is appended and the index
    // moves on to 1.
    EXPECT_EQ(out, (PointList{{5, 6}}));
    EXPECT_EQ(index, 1);
}

TEST_F(PathFlatten, UnknownKindAddsNothing)
{
    auto path = MakePolyline({{5, 6}, {7, 8}});
    PointList out;
    int32_t index = 1;
    path->FlattenSegment(7, index, out, 1.0);
    EXPECT_TRUE(out.empty());
    // The index stays where it was, so a following segment would start at the same point.
    EXPECT_EQ(index, 1);
}

TEST_F(PathFlatten, CurveWithoutAStartIsAnIndexError)
{
    auto path = MakePath({PathBezier}, {{0, 0}, {1, 1}, {2, 2}});
    PointList out;
    int32_t index = 0;
    // At index 0 there is no earlier point to start from. At index 1 there is one, but the curve
    // would need points 1 to 3 and the path ends at 2.
    EXPECT_THROW(path->FlattenSegment(PathBezier, index, out, 1.0), plat::InvalidArgException);
    index = 1;
    EXPECT_THROW(path->FlattenSegment(PathBezier, index, out, 1.0), plat::InvalidArgException);
}

} // namespace
