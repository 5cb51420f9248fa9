// Geometry questions of a path (containment, nesting, distances, measures, direction), the
// containment of one path in another, the removal of inner loops and the crossing copies of a
// polyline.

#include "support/PathBuilders.h"
#include "PathOpsSupport.h"
#include "elements/RecordCodes.h"

#include "elements/EPath.h"
#include "geometry/Units.h"
#include "pathops/PathNesting.h"
#include "pathops/PolygonCrossings.h"
#include "tools/elements/CMesureInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using pathopstest::Bounds;
using pathopstest::Polyline;
using pathopstest::Square;

TEST(PathGeometry, VerticalRayCountsAVertexOnce)
{
    auto diamond = Polyline({{0, 10000}, {10000, 0}, {0, -10000}, {-10000, 0}, {0, 10000}}, 1);
    EXPECT_TRUE(diamond->ContainsPoint(0, 0));
    EXPECT_FALSE(diamond->ContainsPoint(0, -20000));
    // An open U is never closed: a point between its arms is outside.
    auto u = Polyline({{0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}}, 0);
    EXPECT_FALSE(u->ContainsPoint(500, 500));
}

TEST(PathGeometry, HorizontalRayAfterTheBoundsTest)
{
    auto square = Square(0, 0, 1000, 1000);
    EXPECT_TRUE(square->IsPointInside(500, 500));
    EXPECT_FALSE(square->IsPointInside(1001, 500)) << "one unit outside the bounds";
    EXPECT_FALSE(square->IsPointInside(1500, 500));
    EPath empty;
    EXPECT_FALSE(empty.ContainsPoint(0, 0));
}

TEST(PathGeometry, NestingParity)
{
    auto outer = Square(0, 0, 30000, 30000);
    auto middle = Square(5000, 5000, 25000, 25000);
    auto inner = Square(10000, 10000, 20000, 20000);
    auto apart = Square(50000, 0, 60000, 10000);
    std::vector<EPath*> paths{outer.get(), middle.get(), inner.get(), apart.get()};
    EXPECT_EQ(outer->CountNestingPaths(paths, 0), 1);
    EXPECT_EQ(middle->CountNestingPaths(paths, 1), 0);
    EXPECT_EQ(inner->CountNestingPaths(paths, 2), 1);
    EXPECT_EQ(inner->CountNestingPaths(paths, 0), 0) << "the skipped index is never tested";
    EXPECT_EQ(apart->IsOutsideAllPaths(paths, 3), 1);
    EXPECT_EQ(inner->IsOutsideAllPaths(paths, 2), 0);
}

TEST(PathGeometry, NestingOfAllPathsAtOnceAnswersAsPathByPath)
{
    auto outer = Square(0, 0, 30000, 30000);
    auto middle = Square(5000, 5000, 25000, 25000);
    auto inner = Square(10000, 10000, 20000, 20000);
    auto apart = Square(50000, 0, 60000, 10000);
    // An L whose bounds hold the start of the square in its notch, which lies outside it.
    auto ell = Polyline(
        {{0, 40000}, {20000, 40000}, {20000, 45000}, {5000, 45000}, {5000, 60000}, {0, 60000}, {0, 40000}},
        1);
    auto inNotch = Square(10000, 50000, 15000, 55000);
    // Starts on the middle square's edge, where only the outline decides.
    auto onEdge = Square(5000, 12000, 8000, 14000);
    std::vector<EPath*> paths{outer.get(), middle.get(),  inner.get(),  apart.get(),
                              ell.get(),   inNotch.get(), onEdge.get(), nullptr};
    const std::vector<int32_t> all = epath::CountNestingAll(paths);
    ASSERT_EQ(all.size(), paths.size());
    const int32_t expected[] = {1, 0, 1, 1, 1, 1};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(all[i], expected[i]) << "path " << i;
    EXPECT_EQ(all.back(), 0) << "a null entry";
    for (std::size_t i = 0; i + 1 < paths.size(); ++i)
        EXPECT_EQ(all[i], paths[i]->CountNestingPaths(paths, static_cast<int32_t>(i))) << "path " << i;
}

// Many points asked of one outline at once answer as each asked alone (EPath::IsPointInside):
// points on a grid through the outlines' corners and along their edges, outside their bounds,
// on their bounds' sides; outlines with a notch and with runs of nodes on one level; a gear of
// many nodes on a coarse grid (runs on one level, teeth whose tops and roots share levels), asked
// also at each node, beside it and halfway along each edge.
TEST(PathGeometry, PointsAskedTogetherAnswerAsEachAskedAlone)
{
    struct Case {
        const char* title;
        std::unique_ptr<EPath> path;
    };
    PointList gear;
    for (int k = 0; k <= 360; ++k) {
        const double angle = 2.0 * 3.141592653589793 * (k % 360) / 360.0;
        const double radius = (k / 3) % 2 == 0 ? 10000.0 : 7000.0;
        gear.push_back({15000 + static_cast<int32_t>(std::lround(radius * std::cos(angle) / 500.0)) * 500,
                        10000 + static_cast<int32_t>(std::lround(radius * std::sin(angle) / 500.0)) * 500});
    }
    Case cases[] = {
        {"a square", Square(0, 0, 30000, 30000)},
        {"an L with a notch",
         Polyline({{0, 0}, {20000, 0}, {20000, 5000}, {5000, 5000}, {5000, 20000}, {0, 20000}, {0, 0}}, 1)},
        {"a zigzag with level runs",
         Polyline({{0, 0}, {10000, 0}, {10000, 10000}, {15000, 10000}, {20000, 10000}, {20000, 0}, {30000, 0},
                   {30000, 20000}, {0, 20000}, {0, 0}},
                  1)},
        {"a gear of many nodes on a coarse grid", Polyline(gear, 1)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.title);
        PointList points;
        for (int32_t x = -5000; x <= 35000; x += 2500)
            for (int32_t y = -5000; y <= 25000; y += 2500)
                points.push_back({x, y});
        points.push_back({5001, 5001});
        points.push_back({14999, 10000});
        const PointList& nodes = c.path->m_points;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const IPoint p = nodes[k], q = nodes[(k + 1) % nodes.size()];
            for (const IPoint at : {p, IPoint{p.x - 1, p.y}, IPoint{p.x + 1, p.y}, IPoint{p.x - 250, p.y},
                                    IPoint{(p.x + q.x) / 2, (p.y + q.y) / 2}})
                points.push_back(at);
        }
        const std::vector<char> together = epath::PointsInside(*c.path, points);
        ASSERT_EQ(together.size(), points.size());
        std::size_t inside = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(together[k] != 0, c.path->IsPointInside(points[k].x, points[k].y))
                << points[k].x << ", " << points[k].y;
            inside += together[k] != 0 ? 1 : 0;
        }
        EXPECT_GT(inside, 10u);
        EXPECT_LT(inside, points.size() - 10);
    }
}

// Squares, diamonds and notched shapes on a coarse grid, nested, touching, crossing and
// repeated, then also curved blobs and half discs (cubics and arcs, whose nodes the test samples
// from the curves): the count of the paths holding each one is that of comparing every pair.
TEST(PathGeometry, PathsHoldingAgreeWithComparingEveryPair)
{
    std::mt19937 random(33378);
    for (int page = 0; page < 230; ++page) {
        SCOPED_TRACE(page);
        std::vector<std::unique_ptr<EPath>> owned;
        const int count = 1 + static_cast<int>(random() % (page < 120 || page >= 150 ? 25 : 120));
        for (int i = 0; i < count; ++i) {
            const int32_t x = static_cast<int32_t>(random() % 12) * 500;
            const int32_t y = static_cast<int32_t>(random() % 12) * 500;
            const int32_t side = (1 + static_cast<int32_t>(random() % 8)) * 500;
            const bool clockwise = random() % 2 == 0;
            switch (random() % (page < 150 ? 3 : 5)) {
            case 3: {
                // Four cubics bulging past the square they join the middles of.
                const int32_t h = side / 2, b = side / 3;
                owned.push_back(MakeSegmentPath({x + h, y},
                                                {{PathBezier, {{x + h + b, y - b / 2}, {x + side + b / 2, y + h - b}, {x + side, y + h}}},
                                                 {PathBezier, {{x + side, y + h + b}, {x + h + b, y + side}, {x + h, y + side}}},
                                                 {PathBezier, {{x + h - b, y + side + b / 2}, {x - b / 2, y + h + b}, {x, y + h}}},
                                                 {PathBezier, {{x, y + h - b}, {x + h - b, y}, {x + h, y}}}},
                                                true));
                break;
            }
            case 4:
                // A half disc over the square's lower side.
                owned.push_back(MakeSegmentPath(
                    {x, y}, {{PathLineTo, {{x + side, y}}}, {PathArc, {{x + side / 2, y}, {clockwise ? 1 : 0, 0}, {x, y}}}},
                    true));
                break;
            case 0:
                owned.push_back(Square(x, y, x + side, y + side, clockwise ? 1 : 0));
                break;
            case 1:
                owned.push_back(Polyline({{x + side / 2, y}, {x + side, y + side / 2}, {x + side / 2, y + side},
                                          {x, y + side / 2}, {x + side / 2, y}},
                                         1));
                break;
            default:
                owned.push_back(Polyline({{x, y}, {x + side, y}, {x + side, y + side}, {x + side / 2, y + side / 3},
                                          {x, y + side}, {x, y}},
                                         1));
                break;
            }
        }
        std::vector<EPath*> paths;
        for (auto& path : owned)
            paths.push_back(path.get());
        std::vector<int32_t> expected(paths.size(), 0);
        for (std::size_t i = 0; i < paths.size(); ++i)
            for (std::size_t k = 0; k < paths.size(); ++k)
                if (i != k && paths[i]->IsInsidePath(*paths[k]))
                    ++expected[i];
        EXPECT_EQ(epath::CountPathsHolding(paths), expected);
        // Asked for the directions too, the counts read them in the same walk over the points:
        // each is the path's own answer.
        std::vector<char> directions;
        EXPECT_EQ(epath::CountPathsHolding(paths, &directions), expected);
        ASSERT_EQ(directions.size(), paths.size());
        std::vector<char> ownDirections(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            ownDirections[i] = paths[i]->IsClockwise() ? 1 : 0;
            EXPECT_EQ(directions[i], ownDirections[i]) << "path " << i;
        }
        // Each path turned as soon as it is settled, as the inside-out sort turns it: neither the
        // counts nor the directions read of the others change, and each path settled has its
        // count, once.
        std::vector<int> timesSettled(paths.size(), 0);
        const auto turn = [&](std::size_t place, int32_t count) {
            ++timesSettled[place];
            EXPECT_EQ(count, expected[place]) << "path " << place;
            paths[place]->Reverse();
        };
        directions.clear();
        EXPECT_EQ(epath::CountPathsHolding(paths, &directions, turn), expected);
        EXPECT_EQ(directions, ownDirections);
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_LE(timesSettled[i], 1) << "path " << i;
    }
}

// Outlines whose nodes lie closer than the direction's thinning keeps (dense rings both ways,
// one starting at its top, one whose top is its last kept node, rough rings), too few kept
// nodes, an open path and curves: the direction read with the counts is each path's own.
TEST(PathGeometry, DirectionsReadWithTheCountsAreEachPathsOwn)
{
    const auto ring = [](int32_t cx, int32_t cy, int32_t r, int steps, bool clockwise, double start) {
        PointList points;
        for (int i = 0; i <= steps; ++i) {
            const double a = start + (clockwise ? -1.0 : 1.0) * 2.0 * 3.141592653589793 * i / steps;
            points.push_back({cx + static_cast<int32_t>(std::lround(r * std::cos(a))),
                              cy + static_cast<int32_t>(std::lround(r * std::sin(a)))});
        }
        points.back() = points.front();
        return points;
    };
    const double top = 3.141592653589793 / 2;
    std::vector<std::unique_ptr<EPath>> owned;
    for (const bool clockwise : {true, false}) {
        owned.push_back(Polyline(ring(0, 0, 400, 240, clockwise, 0.3), 1));
        owned.push_back(Polyline(ring(2000, 0, 400, 240, clockwise, top), 1));
        owned.push_back(Polyline(ring(4000, 0, 3000, 90, clockwise, top - 0.01), 1));
        owned.push_back(Polyline(ring(9000, 0, 30, 40, clockwise, 0.0), 1));
        owned.push_back(Polyline(ring(0, 9000, 600, 7, clockwise, top), 0));
    }
    // Rough rings whose nodes jump back and forth by about the thinning's step.
    std::mt19937 random(784);
    for (int k = 0; k < 200; ++k) {
        PointList points;
        for (int i = 0; i < 40; ++i) {
            const double a = 2.0 * 3.141592653589793 * i / 40;
            points.push_back({20000 + k * 1000 + static_cast<int32_t>(std::lround(200 * std::cos(a))) +
                                  static_cast<int32_t>(random() % 81) - 40,
                              static_cast<int32_t>(std::lround(200 * std::sin(a))) +
                                  static_cast<int32_t>(random() % 81) - 40});
        }
        points.push_back(points.front());
        owned.push_back(Polyline(points, 1));
    }
    owned.push_back(MakeSegmentPath({0, -5000},
                                    {{PathBezier, {{600, -5000}, {600, -4000}, {0, -4000}}},
                                     {PathLineTo, {{0, -5000}}}},
                                    true));
    owned.push_back(MakeSegmentPath(
        {3000, -5000}, {{PathLineTo, {{4000, -5000}}}, {PathArc, {{3500, -5000}, {1, 0}, {3000, -5000}}}}, true));
    std::vector<EPath*> paths;
    for (auto& path : owned)
        paths.push_back(path.get());
    std::vector<char> directions;
    epath::CountPathsHolding(paths, &directions);
    ASSERT_EQ(directions.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(directions[i] != 0, paths[i]->IsClockwise()) << "path " << i;
}

TEST(PathGeometry, Distances)
{
    auto line = Polyline({{0, 0}, {10000, 0}, {10000, 10000}}, 0);
    EXPECT_DOUBLE_EQ(line->GetDistanceToPoint(5000, 5000, 100.0), 2147483647.0)
        << "every edge beyond d + 600";
    EXPECT_NEAR(line->GetDistanceToPoint(5000, 300, 100.0), 300.0, 1e-9);
    auto crossing = Polyline({{5000, -1000}, {5000, 1000}}, 0);
    EXPECT_DOUBLE_EQ(line->GetMinSegmentDistance(*crossing, 0, 0, 2), 0.0);
    auto far = Polyline({{20000, 20000}, {30000, 20000}}, 0);
    EXPECT_GT(line->GetMinSegmentDistance(*far, 0, 0, 2), 10000.0);
    EXPECT_DOUBLE_EQ(line->GetMinSegmentDistance(*far, 100000, 0, 2), 0.0) << "closer than the limit";
    EXPECT_DOUBLE_EQ(line->GetMinSegmentDistance(*far, 0, 2, 2), 0.0) << "no edge of this path";
}

TEST(PathGeometry, AreaAndMeasurements)
{
    const ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1;
    auto square = Square(0, 0, 10000, 10000);
    double perimeter = 0.0;
    EXPECT_NEAR(square->ComputeArea(perimeter), 1.0, 1e-9);
    EXPECT_NEAR(perimeter, 40000.0, 1e-6);
    square->ComputeArea(perimeter);
    EXPECT_NEAR(perimeter, 80000.0, 1e-6);
    auto open = Polyline({{0, 0}, {10000, 0}, {10000, 10000}}, 0);
    double untouched = 5.0;
    EXPECT_EQ(open->ComputeArea(untouched), 0.0);
    EXPECT_EQ(untouched, 5.0);

    struct Case {
        PointList points;
        double angle;
    } cases[] = {
        {{{0, 0}, {10000, 0}, {10000, 10000}}, 90.0},
        {{{0, 0}, {5000, 0}, {10000, 0}}, 180.0},
        {{{0, 0}, {5000, 0}, {10000, 0}, {10000, 5000}}, 0.0},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CMesureInfo>> records;
        Polyline(c.points, 0)->AppendMeasurement(records);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NEAR(records[0]->m_angle, c.angle, 1e-6);
        EXPECT_EQ(records[0]->m_area, 0.0);
    }
    std::vector<std::unique_ptr<CMesureInfo>> records;
    square->AppendMeasurement(records);
    EXPECT_NEAR(records[0]->m_length, 4.0, 1e-9);
    EXPECT_NEAR(records[0]->m_area, 1.0, 1e-9);
}

// The direction of closed outlines of straight segments and of curves, starting anywhere, with
// runs of points nearer than the direction test's thinning: clockwise where the signed area (y
// up) is negative. An open path, and one of fewer than four points once thinned, count as
// clockwise.
TEST(PathGeometry, DirectionAgreesWithTheSignedArea)
{
    const auto twiceArea = [](const PointList& points) {
        double sum = 0.0;
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            sum += static_cast<double>(points[k].x) * points[k + 1].y - static_cast<double>(points[k + 1].x) * points[k].y;
        return sum;
    };
    const auto reversed = [](PointList points) {
        std::reverse(points.begin(), points.end());
        return points;
    };
    struct Case {
        const char* name;
        PointList points;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
        {"square from its top left corner", {{0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}},
        {"square from its top right corner", {{1000, 1000}, {0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}}},
        {"top as the last point before the closing one", {{0, 0}, {1000, 0}, {600, 1400}, {0, 0}}},
        {"star", {{0, 300}, {800, 200}, {1000, 900}, {1300, 250}, {2000, 300}, {1400, -300}, {1700, -1200},
                  {1000, -600}, {300, -1200}, {600, -300}, {0, 300}}},
        {"top among near points", {{0, 0}, {2000, 0}, {1020, 980}, {1010, 995}, {1000, 1000}, {990, 995},
                                   {980, 980}, {0, 0}}},
        {"top thinned away", {{0, 0}, {2000, 0}, {1010, 990}, {1000, 1010}, {990, 990}, {0, 0}}},
        {"level top", {{0, 0}, {3000, 0}, {3000, 500}, {2000, 1000}, {1000, 1000}, {0, 500}, {0, 0}}},
        {"notch under the top", {{0, 0}, {3000, 0}, {3000, 1000}, {1600, 1000}, {1500, 200}, {1400, 1000},
                                 {0, 1000}, {0, 0}}},
    };
    for (const Case& c : cases)
        for (const PointList& points : {c.points, reversed(c.points)}) {
            SCOPED_TRACE(c.name + std::string(points == c.points ? "" : ", reversed"));
            EXPECT_EQ(Polyline(points, 1)->IsClockwise(), twiceArea(points) < 0.0);
            EXPECT_TRUE(Polyline(points, 0)->IsClockwise()) << "open";
        }
    // Curves: a disc of four quarters, both ways.
    const PointList disc = {{1000, 0},    {1552, 0},    {2000, 448}, {2000, 1000}, {2000, 1552}, {1552, 2000}, {1000, 2000},
                            {448, 2000},  {0, 1552},    {0, 1000},   {0, 448},     {448, 0},     {1000, 0}};
    const std::vector<int32_t> quarters = {PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier};
    const auto curved = [&](const PointList& controls) {
        auto path = MakePath(quarters, controls, true);
        path->Recalc(0);
        return path;
    };
    EXPECT_FALSE(curved(disc)->IsClockwise()) << "counter-clockwise disc";
    EXPECT_TRUE(curved(reversed(disc))->IsClockwise()) << "clockwise disc";
    // Too few points once thinned.
    EXPECT_TRUE(Polyline({{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}, 1)->IsClockwise());
    EXPECT_TRUE(Polyline({{0, 0}, {1000, 0}, {0, 0}}, 1)->IsClockwise());
}

TEST(PathGeometry, RequestedDirection)
{
    auto counter = Square(0, 0, 1000, 1000, 0);
    const PointList before = counter->m_points;
    counter->CreateFlatCopy(1);
    EXPECT_EQ(counter->m_clockwise, 1);
    EXPECT_EQ(counter->m_requestedDirection, 1);
    EXPECT_NE(counter->m_points, before) << "reversed";
    EXPECT_EQ(counter->IsClockwise(), true);

    auto clockwise = Square(0, 0, 1000, 1000, 1);
    const PointList same = clockwise->m_points;
    clockwise->CreateFlatCopy(1);
    EXPECT_EQ(clockwise->m_points, same);
    clockwise->CreateFlatCopy(0);
    EXPECT_EQ(clockwise->m_clockwise, 0);
    EXPECT_NE(clockwise->m_points, same);

    auto tiny = Square(0, 0, 10, 10, 0);
    const PointList tinyPoints = tiny->m_points;
    const int32_t tinyFlag = tiny->m_clockwise;
    tiny->CreateFlatCopy(1);
    EXPECT_EQ(tiny->m_points, tinyPoints);
    EXPECT_EQ(tiny->m_clockwise, tinyFlag);
    EXPECT_EQ(tiny->m_requestedDirection, 1);

    auto leftward = Polyline({{1000, 0}, {500, 500}, {0, 0}}, 0);
    leftward->CreateFlatCopy(1);
    EXPECT_EQ(leftward->m_points.front(), (IPoint{0, 0}));
}

// Stars whose tips are rounded by arcs, as contours round their corners, started at any tip:
// the flat copy finds the direction at the top of the outline, which only the tips reach, while
// the hollow corners between them turn the other way.
TEST(PathGeometry, RequestedDirectionOfRoundedStars)
{
    auto area = [](const EPath& path) {
        auto flat = std::unique_ptr<EPath>(static_cast<EPath*>(const_cast<EPath&>(path).Clone().release()));
        flat->Flatten(1.0);
        double twice = 0.0;
        for (std::size_t i = 0; i + 1 < flat->m_points.size(); ++i)
            twice += double(flat->m_points[i].x) * flat->m_points[i + 1].y -
                     double(flat->m_points[i + 1].x) * flat->m_points[i].y;
        return twice;
    };
    constexpr double TwoPi = 6.283185307179586;
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(testing::Message() << "star " << trial);
        const int tips = 4 + trial % 12;
        const double outer = 5000.0 + 30000.0 * unit(random), inner = outer * (0.3 + 0.4 * unit(random));
        const double round = outer * std::sin(TwoPi / tips / 2.0) * (0.1 + 0.3 * unit(random));
        const double turn = TwoPi * unit(random), half = 1.2 + 0.3 * unit(random);
        const IPoint middle{static_cast<int32_t>((unit(random) - 0.5) * 1e6),
                            static_cast<int32_t>((unit(random) - 0.5) * 1e6)};
        auto onCircle = [](IPoint c, double r, double a) {
            return IPoint{c.x + static_cast<int32_t>(std::lround(r * std::cos(a))),
                          c.y + static_cast<int32_t>(std::lround(r * std::sin(a)))};
        };
        // Counter-clockwise: each tip's cap about a centre inside it, then a line to the hollow
        // corner before the next tip and one to the next cap's start.
        std::vector<int32_t> kinds{PathMoveTo};
        PointList points;
        for (int k = 0; k < tips; ++k) {
            const double a = turn + TwoPi * k / tips;
            const IPoint centre = onCircle(middle, outer - round, a);
            if (k == 0)
                points.push_back(onCircle(centre, round, a - half));
            kinds.insert(kinds.end(), {PathArc, PathLineTo, PathLineTo});
            points.insert(points.end(), {centre,
                                         {0, 0},
                                         onCircle(centre, round, a + half),
                                         onCircle(middle, inner, a + TwoPi / tips / 2.0)});
            points.push_back(k + 1 < tips ? onCircle(onCircle(middle, outer - round, a + TwoPi / tips), round,
                                                     a + TwoPi / tips - half)
                                          : points[0]);
        }
        auto star = MakePath(kinds, points, true);
        star->Recalc(1);
        ASSERT_GT(area(*star), 0.0);
        star->CreateFlatCopy(0);
        EXPECT_EQ(star->m_clockwise, 0);
        EXPECT_EQ(star->m_points, points);
        star->CreateFlatCopy(1);
        EXPECT_EQ(star->m_clockwise, 1);
        EXPECT_LT(area(*star), 0.0);
        star->CreateFlatCopy(0);
        EXPECT_GT(area(*star), 0.0);
    }
}

TEST(PathContainment, NestedRingsCrossingAndApart)
{
    auto outer = Square(0, 0, 10000, 10000, 1);
    auto inner = Square(3000, 3000, 7000, 7000, 0);
    EXPECT_TRUE(inner->IsInsidePath(*outer));
    EXPECT_FALSE(outer->IsInsidePath(*inner));
    auto crossing = Square(5000, 5000, 15000, 15000, 1);
    EXPECT_FALSE(crossing->IsInsidePath(*outer));
    EXPECT_FALSE(outer->IsInsidePath(*crossing));
    // Bounds that overlap, outlines that neither cross nor nest.
    auto corner =
        Polyline({{0, 0}, {20000, 0}, {20000, 20000}, {19000, 20000}, {19000, 1000}, {0, 1000}, {0, 0}}, 1);
    auto box = Square(2000, 3000, 8000, 9000, 1);
    EXPECT_FALSE(box->IsInsidePath(*corner));
}

TEST(InnerLoops, APathWithoutCrossingsIsLeftAlone)
{
    auto square = Square(0, 0, 10000, 10000);
    const PointList before = square->m_points;
    square->RemoveInnerLoops();
    EXPECT_EQ(square->m_points, before);
}

TEST(InnerLoops, ALoopAtTheStartIsDroppedNotKeptAlone)
{
    // The path starts on a small loop at the corner, then runs round a large square and comes
    // back through the crossing at (0, 0).
    auto path = Polyline({{-1000, 1000},
                          {1000, -1000},
                          {10000, -1000},
                          {10000, 10000},
                          {1000, 10000},
                          {1000, 1000},
                          {-1000, -1000},
                          {-1000, 1000}},
                         1);
    path->RemoveInnerLoops();
    const IRect bounds = Bounds(*path);
    EXPECT_NEAR(bounds.left, 0, 5) << "the small loop left of the crossing is gone";
    EXPECT_NEAR(bounds.right, 10000, 5);
    EXPECT_NEAR(bounds.bottom, 10000, 5);
}

TEST(CrossingCopy, LineThroughASquare)
{
    auto clip = Square(0, 0, 1000, 1000, 0);
    struct Case {
        IPoint from, to;
        PointList output;
        std::vector<int32_t> crossings;
    } cases[] = {
        {{-500, 500}, {1500, 500}, {{-500, 500}, {0, 500}, {1000, 500}, {1500, 500}}, {1, 2}},
        {{1500, 500}, {-500, 500}, {{1500, 500}, {1000, 500}, {0, 500}, {-500, 500}}, {1, 2}},
        {{1500, 500}, {1000, 500}, {{1500, 500}, {1000, 500}}, {1}},
        {{-500, 500}, {-10, 500}, {{-500, 500}, {-10, 500}}, {}},
        {{500, -500}, {500, 1500}, {{500, -500}, {500, 0}, {500, 1000}, {500, 1500}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.x);
        auto line = Polyline({c.from, c.to}, 0);
        EPath output;
        std::vector<int32_t> crossings{99};
        EXPECT_EQ(line->CopyWithCrossings(*clip, output, crossings, 1), c.crossings.empty() ? 0 : 1);
        EXPECT_EQ(output.m_points, c.output);
        EXPECT_EQ(crossings, c.crossings);
        EXPECT_EQ(output.m_kinds.size(), c.output.size());
    }
}

TEST(CrossingCopy, CurvedClipIsRefusedAndPolygonArraysNeedNoPolyline)
{
    auto curved = Square(0, 0, 1000, 1000, 0);
    curved->m_kinds[1] = PathBezier;
    curved->m_points.insert(curved->m_points.begin() + 1, {{300, -100}, {600, -100}});
    auto line = Polyline({{-500, 500}, {1500, 500}}, 0);
    EPath output;
    std::vector<int32_t> crossings{7};
    EXPECT_EQ(line->CopyWithCrossings(*curved, output, crossings, 1), 0);
    EXPECT_TRUE(output.m_points.empty());
    EXPECT_EQ(crossings, std::vector<int32_t>{7});

    const double xs[] = {0, 1000, 1000, 0, 0};
    const double ys[] = {0, 0, 1000, 1000, 0};
    EXPECT_EQ(line->CopyWithPolygonCrossings(5, xs, ys, output, crossings, 0), 1);
    EXPECT_EQ(output.m_points.size(), 4u);
}

TEST(CrossingCopy, ACrossingTruncatedBeforeTheSegmentStartKeepsEveryPoint)
{
    // The crossing (100.5, 49.5) truncates to (100, 49), which sorts before the start (100, 50);
    // points are kept however close, as the crossing list counts them.
    auto clip = Polyline({{101, 0}, {100, 100}, {-500, 100}, {-500, 0}, {101, 0}}, 1);
    auto line = Polyline({{100, 50}, {300, -150}}, 0);
    EPath output;
    std::vector<int32_t> crossings;
    EXPECT_EQ(line->CopyWithCrossings(*clip, output, crossings, 1), 1);
    ASSERT_EQ(output.m_points.size(), 3u);
    EXPECT_EQ(output.m_points.front(), (IPoint{100, 50}));
    EXPECT_EQ(output.m_points.back(), (IPoint{300, -150}));
    EXPECT_EQ(crossings, std::vector<int32_t>{1});
}

// The copy of the points alone gives the points and crossings of the whole copy, whether it asks
// first if the subject misses the clip or is told that they meet: outlines that cross, touch at
// a vertex, run along an edge, cross one segment many times or lie apart, and wobbly rings
// crossed at random.
TEST(CrossingCopy, PointsAloneAgreeWithTheWholeCopy)
{
    struct Pair {
        const char* name;
        PointList subject, clip;
    };
    std::vector<Pair> pairs = {
        {"line through", {{-500, 500}, {1500, 500}}, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
        {"apart", {{-500, 500}, {-10, 500}}, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
        {"vertex touch", {{-500, -500}, {0, 0}, {-500, 500}}, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
        {"along an edge", {{-200, 0}, {1200, 0}}, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
        {"ends on the edge", {{500, -300}, {500, 0}, {700, -300}}, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
        {"one segment, many crossings",
         {{-100, 50}, {1100, 50}},
         {{0, 0}, {100, 100}, {200, 0}, {300, 100}, {400, 0}, {500, 100}, {600, 0}, {600, -50}, {0, -50}, {0, 0}}},
    };
    std::mt19937 random(7);
    const auto ring = [&](int32_t cx, int32_t cy, int nodes) {
        std::uniform_real_distribution<double> wobble(0.7, 1.3);
        PointList points;
        for (int n = 0; n < nodes; ++n) {
            const double a = 2.0 * M_PI * n / nodes, r = 4000.0 * wobble(random);
            points.push_back({cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
        }
        points.push_back(points.front());
        return points;
    };
    std::uniform_int_distribution<int32_t> offset(-9000, 9000);
    for (int n = 0; n < 60; ++n)
        pairs.push_back({"rings", ring(0, 0, 50), ring(offset(random), offset(random), 20 + n)});
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        auto subject = Polyline(pair.subject, 0);
        auto clip = Polyline(pair.clip, 1);
        EPath whole;
        std::vector<int32_t> wholeCrossings;
        const int32_t crossed = subject->CopyWithCrossings(*clip, whole, wholeCrossings, 1);
        for (const auto expected : {pathops::CrossingsExpected::Maybe, pathops::CrossingsExpected::Surely}) {
            EPath points;
            std::vector<int32_t> crossings{99};
            EXPECT_EQ(pathops::CopyPointsWithCrossings(*subject, *clip, points, crossings, 1, expected), crossed);
            EXPECT_EQ(crossings, wholeCrossings);
            EXPECT_TRUE(points.m_kinds.empty());
            if (crossed != 0) {
                EXPECT_EQ(points.m_points, whole.m_points);
            }
        }
        // A subject said to miss the clip reports no crossing.
        if (pathops::CrossingCopyFindsNothing(*subject, *clip)) {
            EXPECT_EQ(crossed, 0);
        }
    }
}
