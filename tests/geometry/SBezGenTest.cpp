#include "geometry/SBezGen.h"

#include "CurveTestSupport.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

using curvetest::CubicPoint;
using curvetest::PointIs;

namespace {

// Keeps the program-wide fitting settings as each test found them.
class SBezGenTest : public ::testing::Test {
protected:
    ScopedGeometrySettings settings_;
    SBezGen fitter;
    PointList result;
    std::vector<int32_t> kinds;
};

// `count` points of the cubic, rounded to whole units.
PointList SampleCubic(const IPoint* control, int count)
{
    PointList points;
    for (int i = 0; i < count; ++i) {
        const DPoint p = CubicPoint(control, static_cast<double>(i) / (count - 1));
        points.push_back({static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))});
    }
    return points;
}

// The fitted chain as a dense polyline, for distance measures.
std::vector<DPoint> Trace(IPoint start, const PointList& result, const std::vector<int32_t>& kinds)
{
    std::vector<DPoint> trace{{double(start.x), double(start.y)}};
    IPoint current = start;
    size_t at = 0;
    for (int32_t kind : kinds) {
        if (kind == 0) {
            current = result[at++];
            trace.push_back({double(current.x), double(current.y)});
            continue;
        }
        const IPoint curve[4] = {current, result[at], result[at + 1], result[at + 2]};
        for (int i = 1; i <= 2000; ++i)
            trace.push_back(CubicPoint(curve, i / 2000.0));
        current = result[at + 2];
        at += 3;
    }
    return trace;
}

double DistanceToTrace(IPoint p, const std::vector<DPoint>& trace)
{
    double best = std::hypot(trace[0].x - p.x, trace[0].y - p.y);
    for (size_t i = 1; i < trace.size(); ++i) {
        const DPoint& a = trace[i - 1];
        const DPoint& b = trace[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t =
            length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

// The number of result points the kinds account for.
size_t PointsOfKinds(const std::vector<int32_t>& kinds)
{
    size_t count = 0;
    for (int32_t kind : kinds)
        count += kind == 1 ? 3 : 1;
    return count;
}

} // namespace

TEST(SBezGenSettings, StartAtTheirDefaults)
{
    EXPECT_DOUBLE_EQ(CurrentGeometrySettings().FitTolerance, 105.0);
    EXPECT_EQ(CurrentGeometrySettings().FitIterations, 8);
}

TEST_F(SBezGenTest, RepeatedPointsAreRemovedFromTheCallersList)
{
    PointList points{{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}, {200, 50}};
    fitter.FitCurve(points, result, kinds, 0);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(PointIs(points[1], 100, 0));
}

TEST_F(SBezGenTest, TwoPointsOrFewerComeBackAsThemselvesWithoutKinds)
{
    PointList same{{5, 5}, {5, 5}, {5, 5}};
    kinds = {7};
    fitter.FitCurve(same, result, kinds, 0);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(PointIs(result[0], 5, 5));
    EXPECT_EQ(kinds, std::vector<int32_t>{7}); // appended to, never cleared

    PointList two{{0, 0}, {300, 400}};
    result = {{9, 9}, {9, 9}, {9, 9}};
    fitter.FitCurve(two, result, kinds, 1);
    ASSERT_EQ(result.size(), 2u); // replaced, start point included
    EXPECT_TRUE(PointIs(result[0], 0, 0));
    EXPECT_TRUE(PointIs(result[1], 300, 400));
    EXPECT_EQ(kinds.size(), 1u);

    PointList none;
    fitter.FitCurve(none, result, kinds, 0);
    EXPECT_TRUE(result.empty());
}

TEST_F(SBezGenTest, ThreePointsAreTwoLinesUnlessCurvesAreForced)
{
    PointList points{{0, 0}, {1000, 1000}, {2000, 0}};
    fitter.FitCurve(points, result, kinds, 0);
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0}));
    ASSERT_EQ(result.size(), 2u);
    EXPECT_TRUE(PointIs(result[0], 1000, 1000));
    EXPECT_TRUE(PointIs(result[1], 2000, 0));

    PointList again{{0, 0}, {1000, 1000}, {2000, 0}};
    std::vector<int32_t> forced;
    fitter.FitCurve(again, result, forced, 1);
    ASSERT_FALSE(forced.empty());
    EXPECT_TRUE(std::all_of(forced.begin(), forced.end(), [](int32_t k) { return k == 1; }));
    ASSERT_EQ(result.size(), PointsOfKinds(forced));
    EXPECT_TRUE(PointIs(result.back(), 2000, 0));
}

TEST_F(SBezGenTest, TwoPointsWithTangentsMakeOneCurveAtThirds)
{
    PointList points{{0, 0}, {3000, 0}};
    fitter.FitCurveWithTangents(points, result, kinds, 0, 1, 0, 5, 0, 2);
    EXPECT_EQ(kinds, std::vector<int32_t>{1});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_TRUE(PointIs(result[0], 0, 1000));
    EXPECT_TRUE(PointIs(result[1], 3000, 1000));
    EXPECT_TRUE(PointIs(result[2], 3000, 0));

    // Without given tangents the data's are used: along the chord both ways.
    PointList chord{{0, 0}, {3000, 0}};
    result.clear();
    kinds.clear();
    fitter.FitCurveWithTangents(chord, result, kinds, 1, 0, 0, 5, 0, 2);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_TRUE(PointIs(result[0], 1000, 0));
    EXPECT_TRUE(PointIs(result[1], 2000, 0));
}

TEST_F(SBezGenTest, FlatCurveIsWrittenAsALine)
{
    // Control points one unit from the ends: flat below 10000 / 5000 = 2.
    EditGeometrySettings().FitFlatScale = 10000.0;
    PointList points{{0, 0}, {3, 0}};
    fitter.FitCurveWithTangents(points, result, kinds, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(kinds, std::vector<int32_t>{0});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(PointIs(result[0], 3, 0));

    PointList forced{{0, 0}, {3, 0}};
    kinds.clear();
    fitter.FitCurveWithTangents(forced, result, kinds, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(kinds, std::vector<int32_t>{1});
}

TEST_F(SBezGenTest, ResultsAreTruncatedTowardZero)
{
    // Control points at -0.67 and -1.33: truncated to 0 and -1 (rounding gives -1 and -1).
    PointList points{{0, 0}, {-2, 0}};
    fitter.FitCurveWithTangents(points, result, kinds, 1, 1, -1, 0, 1, 0);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_TRUE(PointIs(result[0], 0, 0));
    EXPECT_TRUE(PointIs(result[1], -1, 0));
    EXPECT_TRUE(PointIs(result[2], -2, 0));
}

TEST_F(SBezGenTest, ReproducesASampledCubicWithOneCurve)
{
    const IPoint control[4] = {{0, 0}, {20000, 60000}, {80000, 60000}, {100000, 0}};
    PointList points = SampleCubic(control, 200);
    const PointList input = points;
    fitter.FitCurve(points, result, kinds, 0);
    ASSERT_EQ(kinds, std::vector<int32_t>{1});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_TRUE(PointIs(result[2], 100000, 0));
    const std::vector<DPoint> trace = Trace(input.front(), result, kinds);
    for (const IPoint& p : input)
        EXPECT_LT(DistanceToTrace(p, trace), CurrentGeometrySettings().FitTolerance);
    // The least-squares curve lands near the one sampled.
    EXPECT_NEAR(result[0].x, 20000, 500);
    EXPECT_NEAR(result[0].y, 60000, 500);
    EXPECT_NEAR(result[1].x, 80000, 500);
    EXPECT_NEAR(result[1].y, 60000, 500);
}

TEST_F(SBezGenTest, SharpCornerSplitsAtTheCorner)
{
    PointList points;
    for (int x = 0; x <= 5000; x += 100)
        points.push_back({x, 0});
    for (int y = 100; y <= 5000; y += 100)
        points.push_back({5000, y});
    const PointList input = points;
    fitter.FitCurve(points, result, kinds, 0);
    ASSERT_GE(kinds.size(), 2u);
    ASSERT_EQ(result.size(), PointsOfKinds(kinds));
    EXPECT_TRUE(PointIs(result.back(), 5000, 5000));
    // The corner stands once, as the end of a segment.
    EXPECT_EQ(std::count(result.begin(), result.end(), IPoint{5000, 0}), 1);
    size_t at = 0;
    bool cornerIsAnEnd = false;
    for (int32_t kind : kinds) {
        at += kind == 1 ? 3 : 1;
        cornerIsAnEnd = cornerIsAnEnd || result[at - 1] == IPoint{5000, 0};
    }
    EXPECT_TRUE(cornerIsAnEnd);
    const std::vector<DPoint> trace = Trace(input.front(), result, kinds);
    for (const IPoint& p : input)
        EXPECT_LT(DistanceToTrace(p, trace), CurrentGeometrySettings().FitTolerance);
}

TEST_F(SBezGenTest, TighterToleranceGivesMoreSegments)
{
    PointList circle;
    for (int i = 0; i <= 720; ++i) {
        const double a = i * 3.141592653589793 / 360.0;
        circle.push_back({static_cast<int32_t>(std::lround(50000 * std::cos(a))),
                          static_cast<int32_t>(std::lround(50000 * std::sin(a)))});
    }
    size_t previous = 0;
    for (double tolerance : {500.0, 105.0, 10.0}) {
        EditGeometrySettings().FitTolerance = tolerance;
        PointList points = circle;
        result.clear();
        kinds.clear();
        fitter.FitCurve(points, result, kinds, 0);
        EXPECT_GT(kinds.size(), previous) << tolerance;
        previous = kinds.size();
        const std::vector<DPoint> trace = Trace(circle.front(), result, kinds);
        for (const IPoint& p : circle)
            ASSERT_LT(DistanceToTrace(p, trace), tolerance + 1.0) << tolerance;
    }
}

TEST_F(SBezGenTest, NewtonRoundsCanSaveASplit)
{
    // A curve whose chord-length parameters fit it badly: with no Newton round it must be split.
    const IPoint control[4] = {{0, 0}, {0, 60000}, {100000, 60000}, {100000, 0}};
    PointList sampled = SampleCubic(control, 60);
    EditGeometrySettings().FitIterations = 0;
    PointList withoutRounds = sampled;
    std::vector<int32_t> kindsWithout;
    fitter.FitCurve(withoutRounds, result, kindsWithout, 0);
    EditGeometrySettings().FitIterations = 8;
    PointList withRounds = sampled;
    std::vector<int32_t> kindsWith;
    fitter.FitCurve(withRounds, result, kindsWith, 0);
    EXPECT_GT(kindsWithout.size(), kindsWith.size());
}

TEST_F(SBezGenTest, FitOneBezierReturnsTheInnerControlPoints)
{
    const IPoint control[4] = {{0, 0}, {20000, 60000}, {80000, 60000}, {100000, 0}};
    const PointList points = SampleCubic(control, 100);
    IPoint c1, c2;
    fitter.FitOneBezier(points, c1, c2);
    // Chord-length parameters without Newton rounds fall a few percent short.
    EXPECT_NEAR(c1.x, 20000, 4000);
    EXPECT_NEAR(c1.y, 60000, 4000);
    EXPECT_NEAR(c2.x, 80000, 4000);
    EXPECT_NEAR(c2.y, 60000, 4000);
    // Each lies on the tangent of the data: the first and last chords.
    const auto cross = [](IPoint origin, IPoint a, IPoint b) {
        return (double(a.x) - origin.x) * (double(b.y) - origin.y) -
               (double(a.y) - origin.y) * (double(b.x) - origin.x);
    };
    EXPECT_NEAR(cross(points[0], points[1], c1) / curvetest::Distance(points[0], c1), 0.0, 2.0);
    EXPECT_NEAR(cross(points[99], points[98], c2) / curvetest::Distance(points[99], c2), 0.0, 2.0);

    // Two points: the control points sit on their ends.
    fitter.FitOneBezier({{0, 0}, {300, 0}}, c1, c2);
    EXPECT_TRUE(PointIs(c1, 0, 0));
    EXPECT_TRUE(PointIs(c2, 300, 0));
}

TEST_F(SBezGenTest, FitOneBezierNeedsTwoPoints)
{
    IPoint c1, c2;
    EXPECT_THROW(fitter.FitOneBezier({{5, 5}}, c1, c2), plat::InvalidArgException);
    EXPECT_THROW(fitter.FitOneBezier({}, c1, c2), plat::InvalidArgException);
}

TEST_F(SBezGenTest, LaterOfTwoEquallyWorstPointsIsTheSplit)
{
    // The run closes on its start and turns away from both end tangents, so the first curve
    // collapses onto the start: each point's deviation is its distance from the origin, and
    // (-3000, 4000) and (-5000, 0) are both exactly 5000 away.
    EditGeometrySettings().FitIterations = 0;
    struct Case {
        const char* what;
        PointList points;
        std::vector<int32_t> kinds;
        PointList result;
    };
    const Case cases[] = {
        {"the point on the axis comes later",
         {{0, 0}, {100, 0}, {-3000, 4000}, {-5000, 0}, {100, 0}, {0, 0}},
         {1, 0, 0, 0, 0},
         {{33, 0}, {120, -26}, {100, 0}, {-3000, 4000}, {-5000, 0}, {100, 0}, {0, 0}}},
        {"the point on the axis comes first",
         {{0, 0}, {100, 0}, {-5000, 0}, {-3000, 4000}, {100, 0}, {0, 0}},
         {0, 0, 1, 0, 0},
         {{100, 0}, {-5000, 0}, {-5913, 1178}, {-4490, 4000}, {-3000, 4000}, {100, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointList points = c.points;
        result.clear();
        kinds.clear();
        fitter.FitCurve(points, result, kinds, 0);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(SBezGenTest, SplitAtATurningPointNudgesItsSuccessorForATangent)
{
    // Out along the axis and back: at the tip the points on both sides are the same, so the
    // joint tangent is nothing until the point after the tip moves by (0.01, 0.02).
    PointList points;
    for (int x = 0; x <= 6000; x += 1000)
        points.push_back({x, 0});
    for (int x = 5000; x >= 0; x -= 1000)
        points.push_back({x, 0});
    fitter.FitCurve(points, result, kinds, 1);
    ASSERT_EQ(result.size(), PointsOfKinds(kinds));
    // The curve that ends at the tip arrives along the nudged direction (1, 2).
    std::size_t at = 0;
    bool found = false;
    for (int32_t kind : kinds) {
        at += kind == 1 ? 3 : 1;
        if (kind != 1 || result[at - 1] != IPoint{6000, 0})
            continue;
        found = true;
        const IPoint control = result[at - 2];
        const int64_t dx = int64_t{6000} - control.x, dy = int64_t{0} - control.y;
        EXPECT_GT(dx, 50);
        EXPECT_LE(std::llabs(2 * dx - dy), 3) << control.x << "," << control.y;
        break;
    }
    EXPECT_TRUE(found);
}

TEST_F(SBezGenTest, DeviationOfToleranceSquaredOrMoreSplitsWithoutNewtonRounds)
{
    // Four points: after one split each part is settled without a fit of its own (two points
    // make one curve, three make two lines), so the result shows where the first fit split.
    const PointList shapes[] = {
        {{0, 0}, {1000, -4000}, {1000, -3000}, {10000, 0}},
        {{0, 0}, {1000, -4000}, {2000, -2000}, {10000, 0}},
    };
    auto fit = [this](PointList points, int iterations) {
        EditGeometrySettings().FitIterations = iterations;
        PointList out;
        std::vector<int32_t> outKinds;
        fitter.FitCurve(points, out, outKinds, 0);
        return std::make_pair(out, outKinds);
    };
    // The largest deviation of the first fit, on chord-length parameters, with FitTolerance 105.
    auto firstDeviation = [this](const PointList& points) {
        IPoint control1, control2;
        fitter.FitOneBezier(points, control1, control2);
        std::vector<double> u{0.0};
        for (std::size_t i = 1; i < points.size(); ++i)
            u.push_back(u.back() + std::hypot(double(points[i].x - points[i - 1].x),
                                              double(points[i].y - points[i - 1].y)));
        const IPoint curve[4] = {points.front(), control1, control2, points.back()};
        double largest = 0.0;
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const DPoint p = CubicPoint(curve, u[i] / u.back());
            largest = std::max(largest, std::hypot(p.x - points[i].x, p.y - points[i].y));
        }
        return largest;
    };
    for (const PointList& shape : shapes) {
        SCOPED_TRACE(shape[2].y);
        const double deviation = firstDeviation(shape);
        for (const double target : {5000.0, 20000.0}) {
            SCOPED_TRACE(target);
            const double scale = target / deviation;
            PointList points;
            for (const IPoint& p : shape)
                points.push_back({static_cast<int32_t>(p.x * scale), static_cast<int32_t>(p.y * scale)});
            const double first = firstDeviation(points);
            ASSERT_GT(first, 105.0);
            if (first < 11025.0 * 0.9) {
                // Newton rounds are tried and change the result.
                EXPECT_NE(fit(points, 0), fit(points, 8));
            } else {
                ASSERT_GT(first, 11025.0 * 1.1);
                // Split at once: the rounds are never tried.
                EXPECT_EQ(fit(points, 0), fit(points, 8));
                EXPECT_EQ(fit(points, 0), fit(points, 1000));
            }
        }
    }
}

namespace {

// FNV-1a over the kinds and the coordinates of a fit.
uint64_t FitDigest(const PointList& result, const std::vector<int32_t>& kinds)
{
    uint64_t hash = 1469598103934665603ull;
    const auto add = [&hash](int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= static_cast<uint64_t>(value >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (int32_t kind : kinds)
        add(kind);
    for (const IPoint& p : result) {
        add(p.x);
        add(p.y);
    }
    return hash;
}

// A digitised stroke: `count` points along a circle, or along a zigzag of sharp corners, each
// moved by up to `noise` units each way. The noise comes straight from mt19937, whose output the
// standard fixes.
PointList NoisyStroke(int count, bool zigzag, int noise, uint32_t seed)
{
    std::mt19937 random(seed);
    PointList points;
    for (int i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        if (zigzag) {
            x = 40.0 * i;
            y = (i / 97) % 2 == 0 ? 31.0 * (i % 97) : 31.0 * (97 - i % 97);
        } else {
            const double a = 2.0 * 3.141592653589793 * i / count;
            x = 200000.0 * std::cos(a);
            y = 200000.0 * std::sin(a);
        }
        const auto jitter = [&random, noise] {
            return static_cast<int32_t>(random() % static_cast<uint32_t>(2 * noise + 1)) - noise;
        };
        const int32_t dx = jitter();
        points.push_back(
            {static_cast<int32_t>(std::lround(x)) + dx, static_cast<int32_t>(std::lround(y)) + jitter()});
    }
    return points;
}

} // namespace

TEST_F(SBezGenTest, NoisyStrokesFitAsTheyAlwaysHave)
{
    // Digests of fits recorded once: a change in the order or the form of any floating-point
    // step of the fit shows here even when the curves still look right.
    struct Case {
        const char* name;
        int count;
        bool zigzag;
        int noise;
        double tolerance;
        int iterations;
        int forceCurves;
        bool tangents;
        size_t segments;
        uint64_t digest;
    };
    const Case cases[] = {
        {"circle", 20000, false, 20, 105.0, 8, 0, false, 241, 0x21b36f6530ebf89cull},
        {"circle, tight, 3 rounds", 5001, false, 6, 8.0, 3, 0, false, 1614, 0xbaf87c5c50aee25full},
        {"circle, tight, 3 rounds, curves forced", 5001, false, 6, 3.0, 3, 1, false, 3092,
         0x34c68e448a631c5eull},
        {"zigzag", 3001, true, 9, 105.0, 8, 0, false, 38, 0x4858e33bcb9827f1ull},
        {"zigzag with tangents", 3001, true, 9, 40.0, 8, 0, true, 43, 0x8defa3c54ed3380aull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditGeometrySettings().FitTolerance = c.tolerance;
        EditGeometrySettings().FitIterations = c.iterations;
        PointList points = NoisyStroke(c.count, c.zigzag, c.noise, 12345);
        PointList out;
        std::vector<int32_t> outKinds;
        if (c.tangents)
            fitter.FitCurveWithTangents(points, out, outKinds, c.forceCurves, 1, 1.0, 0.5, -1.0, 0.25);
        else
            fitter.FitCurve(points, out, outKinds, c.forceCurves);
        EXPECT_EQ(outKinds.size(), c.segments);
        EXPECT_EQ(out.size(), PointsOfKinds(outKinds));
        EXPECT_EQ(FitDigest(out, outKinds), c.digest) << std::hex << FitDigest(out, outKinds);
    }
}
