/*
 * Checks a set of polygons that clips segments and classifies points, first against answers worked
 * out by hand. The later tests build two other structures from a single polygon, one by rows and
 * one by cells, and require the same answers as ClipPoly gives for the whole polygon, so they rest
 * on the earlier tests. ClipSegment leaves its result in the ClipPoly object, where Crossings
 * reads it until the next clip replaces it. Polygons are tried in the order they were added, which
 * matters wherever two are present.
 */
#include "geometry/ClipPoly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<IPoint>;

// AddPolygon takes separate x and y arrays of doubles, so the points are split up first.
// ASSERT_TRUE returns only from this helper: the failure is recorded, but the calling test carries
// on.
void Add(ClipPoly& clip, const Points& points, int16_t id = 1, int continueFlag = 1)
{
    std::vector<double> xs;
    std::vector<double> ys;
    for (const IPoint& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    ASSERT_TRUE(clip.AddPolygon(xs.data(), ys.data(), static_cast<int>(points.size()), id, continueFlag));
}

const Points kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// The corners sit at the middle of the square's sides, so the line y = 50 meets the boundary only
// at vertices.
const Points kDiamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
// A rectangle 100 x 50 with a 50 x 50 block on its right half: the edge from (50, 50) to
// (0, 50) lies on a line where the boundary passes through.
const Points kStep{{0, 0}, {100, 0}, {100, 100}, {50, 100}, {50, 50}, {0, 50}};

// expected is the complete list: both ends of the segment, even those outside the polygon, with
// the crossings between them. It is sorted by x and then y whatever the segment's direction, so
// {90, 50} to {10, 10} yields {10, 10} first.
struct SegmentCase {
    const char* what;
    IPoint start, end;
    Points expected;
};

void ExpectClips(ClipPoly& clip, const SegmentCase& c)
{
    // One object serves a whole run of cases, so comparing the entire list also shows that nothing
    // is left over from the clip before.
    clip.ClipSegment(c.start.x, c.start.y, c.end.x, c.end.y);
    EXPECT_EQ(clip.Crossings(), c.expected) << c.what;
}

TEST(ClipPoly, ClipsSegmentsAgainstTheBoundary)
{
    ClipPoly square;
    Add(square, kSquare);
    // A segment that is rejected outright gives an empty list, while one wholly inside gives its
    // two ends. A point is listed once even when several things meet there: the diagonal passes a
    // corner shared by two edges, and the last segment's ends are themselves on the boundary.
    const SegmentCase squareCases[] = {
        {"zero length", {50, 50}, {50, 50}, {}},
        {"box misses", {200, 0}, {300, 100}, {}},
        {"wholly inside", {90, 50}, {10, 10}, {{10, 10}, {90, 50}}},
        {"straight through", {150, 50}, {-50, 50}, {{-50, 50}, {0, 50}, {100, 50}, {150, 50}}},
        {"one crossing", {50, 50}, {50, 150}, {{50, 50}, {50, 100}, {50, 150}}},
        {"diagonal through corners", {-10, -10}, {110, 110}, {{-10, -10}, {0, 0}, {100, 100}, {110, 110}}},
        {"ends on the boundary", {0, 50}, {100, 50}, {{0, 50}, {100, 50}}},
    };
    for (const auto& c : squareCases)
        ExpectClips(square, c);

    ClipPoly diamond;
    Add(diamond, kDiamond);
    // At (50, 100) both edges stay below the line, so the boundary only touches it and nothing is
    // recorded. At (100, 50) one edge comes from below and the other leaves above, so the vertex
    // counts as a crossing, once for both edges.
    const SegmentCase diamondCases[] = {
        {"touching vertex", {0, 100}, {100, 100}, {{0, 100}, {100, 100}}},
        {"vertex where the boundary crosses", {150, 50}, {50, 50}, {{50, 50}, {100, 50}, {150, 50}}},
        {"through both side vertices", {-50, 50}, {150, 50}, {{-50, 50}, {0, 50}, {100, 50}, {150, 50}}},
    };
    for (const auto& c : diamondCases)
        ExpectClips(diamond, c);

    ClipPoly step;
    Add(step, kStep);
    // The boundary arrives at (50, 50) from above, runs along the line to (0, 50) and leaves
    // below. Both ends of that edge are recorded, and the right side adds (100, 50).
    ExpectClips(step, {"along a crossing edge",
                       {-50, 50},
                       {150, 50},
                       {{-50, 50}, {0, 50}, {50, 50}, {100, 50}, {150, 50}}});
}

TEST(ClipPoly, RecordsTouchingEdgesOnlyInModeOne)
{
    ClipPoly modeOne;
    Add(modeOne, kSquare);
    // Mode 1 is what the constructor uses when no argument is given; mode 0 has to be asked for.
    ClipPoly modeZero(0);
    Add(modeZero, kSquare);
    // The square lies wholly on one side of each of these lines, so the edge touches the segment
    // without crossing it. Only edge ends that fall within the segment are added: running from x =
    // 50 to 150 along the top adds (100, 100) but not (0, 100).
    const SegmentCase modeOneCases[] = {
        {"along the top", {-50, 100}, {150, 100}, {{-50, 100}, {0, 100}, {100, 100}, {150, 100}}},
        {"runs past the edge", {50, 100}, {150, 100}, {{50, 100}, {100, 100}, {150, 100}}},
        {"comes from before the edge", {-50, 100}, {50, 100}, {{-50, 100}, {0, 100}, {50, 100}}},
        {"covered by the edge", {20, 100}, {80, 100}, {{20, 100}, {80, 100}}},
        {"along a vertical side", {100, 150}, {100, -50}, {{100, -50}, {100, 0}, {100, 100}, {100, 150}}},
    };
    for (const auto& c : modeOneCases)
        ExpectClips(modeOne, c);
    // In mode 0 the same touching edge adds nothing, and only the segment's own ends remain.
    ExpectClips(modeZero, {"along the top", {-50, 100}, {150, 100}, {{-50, 100}, {150, 100}}});
}

TEST(ClipPoly, MergesCollinearPointsExceptAcrossTheRingStart)
{
    ClipPoly clip;
    // Eight points with one in the middle of each side become four edges. The last point, (0, 50),
    // is merged too, because the ring starts at a corner.
    Add(clip, {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}}, 1);
    // The ring starts in the middle of a side, so its last edge, (0, 0) to (50, 0), and its first,
    // (50, 0) to (100, 0), lie on one line but stay separate: five edges.
    Add(clip, {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 2);
    // Going out to (200, 0) and back to (100, 0) is all on one line, so it merges into a single
    // edge from (0, 0) to (100, 0) and the tip disappears. Two more edges close the triangle.
    Add(clip, {{0, 0}, {100, 0}, {200, 0}, {100, 0}, {100, 100}}, 3); // a spike straight back
    ASSERT_NE(clip.FindPolygon(1), nullptr);
    EXPECT_EQ(clip.FindPolygon(1)->edges.size(), 4u);
    EXPECT_EQ(clip.FindPolygon(2)->edges.size(), 5u);
    EXPECT_EQ(clip.FindPolygon(3)->edges.size(), 3u);
    const ClipPoly::Edge& first = clip.FindPolygon(2)->edges.front();
    EXPECT_EQ(IPoint(first.x0, first.y0), (IPoint{50, 0}));
    EXPECT_EQ(IPoint(first.x1, first.y1), (IPoint{100, 0}));
}

TEST(ClipPoly, TellsPointsStrictlyInsideByTheEvenOddRule)
{
    ClipPoly clip;
    Add(clip, kSquare, 1);
    Add(clip, kStep, 2);
    Add(clip, {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 3); // starts mid-side
    // Points on the boundary count as outside. For polygon 2 at (75, 50) the level edge to the
    // left counts once, which is odd, so the point is inside; at (150, 50) the right side adds a
    // second count and the point is outside.
    const struct {
        int16_t id;
        IPoint point;
        bool inside;
    } cases[] = {
        {1, {50, 50}, true},
        {1, {100, 50}, false},
        {1, {0, 0}, false},
        {1, {-10, 50}, false},
        {1, {150, 50}, false},
        {1, {50, 150}, false},
        {1, {1, 1}, true},
        {1, {99, 99}, true},
        // The ray to these runs along the edge from (50, 50) to (0, 50), which must count once.
        {2, {75, 50}, true},
        {2, {150, 50}, false},
        {2, {25, 50}, false},
        {2, {50, 50}, false},
        {2, {75, 75}, true},
        {2, {25, 75}, false},
        {2, {25, 25}, true},
        // The ray to these runs along a side made of two edges.
        {3, {150, 0}, false},
        {3, {150, 100}, false},
        {3, {50, 50}, true},
    };
    for (const auto& c : cases) {
        const ClipPoly::Polygon* polygon = clip.FindPolygon(c.id);
        // A missing polygon would make every answer false and let the outside cases pass, so the
        // lookup is checked first.
        ASSERT_NE(polygon, nullptr);
        EXPECT_EQ(clip.IsPointInside(polygon, c.point.x, c.point.y), c.inside)
            << "polygon " << c.id << " point " << c.point.x << "," << c.point.y;
    }
    EXPECT_FALSE(clip.IsPointInside(nullptr, 50, 50));
}

TEST(ClipPoly, FindsPointsOnTheBoundary)
{
    ClipPoly clip;
    Add(clip, {{0, 0}, {1000, 0}, {1000, 500}, {0, 1000}});
    const ClipPoly::Polygon* polygon = clip.FindPolygon(1);
    // The slanted edge satisfies x + 2y = 2000. (500, 750) fits exactly, while (501, 750) gives
    // 2001 and is rejected, so the test allows no tolerance even one unit away.
    const struct {
        IPoint point;
        bool onBoundary;
    } cases[] = {
        {{500, 0}, true},  {{0, 0}, true},   {{0, 1000}, true},   {{500, 750}, true}, // on the slanted edge
        {{500, 1}, false}, {{-1, 0}, false}, {{501, 750}, false}, {{1001, 500}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clip.IsPointOnBoundary(polygon, c.point.x, c.point.y), c.onBoundary)
            << c.point.x << "," << c.point.y;
    EXPECT_FALSE(clip.IsPointOnBoundary(nullptr, 0, 0));
}

TEST(ClipPoly, UsesTheFirstPolygonWhoseBoxMeetsTheSegment)
{
    ClipPoly clip;
    Add(clip, kSquare, 1);
    Add(clip, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 2);
    // At y = 75 the second polygon has sides at x = 50 and x = 150. Neither appears, because the
    // search stops at the first polygon whose box the segment meets; the order of adding decides
    // the result.
    clip.ClipSegment(-50, 75, 200, 75);
    EXPECT_EQ(clip.Crossings(), (Points{{-50, 75}, {0, 75}, {100, 75}, {200, 75}}));

    // A polygon with the stop flag ends the search when its box misses the segment.
    ClipPoly stopping;
    // The last argument, 0, is the stop flag. The triangle is far from the segment, but the search
    // ends there and the square behind it is never tried.
    Add(stopping, {{1000, 1000}, {1100, 1000}, {1100, 1100}}, 7, 0);
    Add(stopping, kSquare, 1);
    stopping.ClipSegment(-50, 50, 150, 50);
    EXPECT_TRUE(stopping.Crossings().empty());

    ClipPoly continuing;
    // With the flag at 1 the same triangle is passed over, and the square gives the two ends plus
    // x = 0 and x = 100.
    Add(continuing, {{1000, 1000}, {1100, 1000}, {1100, 1100}}, 7, 1);
    Add(continuing, kSquare, 1);
    continuing.ClipSegment(-50, 50, 150, 50);
    EXPECT_EQ(continuing.Crossings().size(), 4u);
    continuing.ClearCrossings();
    EXPECT_TRUE(continuing.Crossings().empty());
}

TEST(ClipPoly, RemovesPolygonsById)
{
    ClipPoly clip;
    Add(clip, kSquare, 1);
    Add(clip, kDiamond, 2);
    // Ids need not be unique: the square and the step both have id 1. Removing it takes out both
    // and leaves the diamond, added between them, with its four edges.
    Add(clip, kStep, 1);
    clip.RemovePolygon(1);
    EXPECT_EQ(clip.FindPolygon(1), nullptr);
    ASSERT_NE(clip.FindPolygon(2), nullptr);
    EXPECT_EQ(clip.FindPolygon(2)->edges.size(), 4u);
    clip.RemovePolygon(2);
    clip.ClipSegment(-50, 50, 150, 50);
    EXPECT_TRUE(clip.Crossings().empty());

    const double one = 5.0;
    // A single point and null arrays are refused by returning false, and nothing is stored under
    // the id that was passed.
    EXPECT_FALSE(clip.AddPolygon(&one, &one, 1, 3, 1));
    EXPECT_FALSE(clip.AddPolygon(nullptr, nullptr, 4, 3, 1));
    EXPECT_EQ(clip.FindPolygon(3), nullptr);
}

TEST(ClipPoly, HandlesMoreThan32767PointsAndCrossings)
{
    // A comb: 20000 teeth above a base, so that a line through the teeth crosses 40000 edges.
    constexpr int teeth = 20000;
    // Even points lie at y = 0 and odd ones at y = 100, so the loop's inclusive end gives 40001
    // points, and the base makes 40003. That is beyond what a signed 16-bit index can hold.
    Points comb;
    for (int i = 0; i <= 2 * teeth; ++i)
        comb.push_back({i * 10, i % 2 == 0 ? 0 : 100});
    comb.push_back({2 * teeth * 10, -100});
    comb.push_back({0, -100});
    ClipPoly clip;
    Add(clip, comb);
    clip.ClipSegment(-10, 50, 2 * teeth * 10 + 10, 50);
    // At y = 50 the first tooth is crossed at x = 5 and x = 15, the next at 25 and 35. Crossings
    // are thus distinct whole numbers, and the two extra entries are the segment's ends.
    EXPECT_EQ(clip.Crossings().size(), 2u + 2 * teeth);
    const ClipPoly::Polygon* polygon = clip.FindPolygon(1);
    EXPECT_TRUE(clip.IsPointInside(polygon, 10, 50));  // inside the first tooth
    EXPECT_FALSE(clip.IsPointInside(polygon, 20, 50)); // between two teeth
    EXPECT_TRUE(clip.IsPointInside(polygon, 2 * teeth * 10 - 10, 50));
    EXPECT_TRUE(clip.IsPointInside(polygon, 123457, -50));
}

// The rows of a polygon answer for every point of a grid over it, and beyond it, and for level
// segments across it, as the whole polygon does: polygons with level edges on the points' rows, runs of level edges, vertices
// on a row, a spike back on itself, a repeated vertex (an edge of no length) and coordinates
// near the integer limit, in both modes.
TEST(ClipPolyRows, AnswerAsTheWholePolygonForEveryPoint)
{
    // This leaves 200 units below the largest int32_t, enough for the grid's margin of two steps
    // beyond the polygon.
    constexpr int32_t Far = std::numeric_limits<int32_t>::max() - 200;
    const struct {
        const char* what;
        Points points;
        int32_t step;
    } polygons[] = {
        {"square", kSquare, 5},
        {"diamond", kDiamond, 5},
        {"step", kStep, 5},
        {"comb of level runs", {{0, 0}, {100, 0}, {100, 60}, {80, 60}, {80, 20}, {60, 20}, {60, 60}, {40, 60},
                                {40, 20}, {20, 20}, {20, 60}, {0, 60}}, 5},
        {"spike back on itself", {{0, 0}, {100, 0}, {100, 50}, {150, 50}, {100, 50}, {100, 100}, {0, 100}}, 5},
        {"repeated vertex", {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {50, 50}, {50, 50}, {0, 100}}, 5},
        {"wobbly ring", {}, 97},
        {"near the limit", {{Far - 100, Far - 100}, {Far, Far - 100}, {Far, Far}, {Far - 50, Far - 50}, {Far - 100, Far}},
         5},
    };
    for (const auto& polygon : polygons) {
        Points points = polygon.points;
        // An empty list marks the wobbly ring, whose 200 points are computed here with radii from
        // 2800 to 5200.
        if (points.empty())
            for (int i = 0; i < 200; ++i) {
                const double a = 2.0 * M_PI * i / 200, r = 4000.0 + 1200.0 * std::sin(5 * a);
                points.push_back({static_cast<int32_t>(r * std::cos(a)), static_cast<int32_t>(r * std::sin(a))});
            }
        int32_t left = points.front().x, right = left, top = points.front().y, bottom = top;
        for (const IPoint& p : points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // The bounds above come from the given points and hold for both modes; the polygon is
        // added afresh because the mode is fixed when the object is constructed.
        for (const int mode : {0, 1}) {
            ClipPoly clip(mode);
            Add(clip, points);
            const ClipPoly::Polygon* whole = clip.FindPolygon(1);
            // The rows are built from a polygon already in clip, so this has to follow Add.
            const ClipPolyRows rows(clip, whole);
            int inside = 0;
            // The loops count in 64 bits so that stepping past the bounds cannot overflow, and
            // coordinates an int32_t cannot hold are skipped before the conversion.
            for (int64_t y = int64_t{top} - 2 * polygon.step; y <= int64_t{bottom} + 2 * polygon.step; y += polygon.step)
                for (int64_t x = int64_t{left} - 2 * polygon.step; x <= int64_t{right} + 2 * polygon.step;
                     x += polygon.step) {
                    if (x > std::numeric_limits<int32_t>::max() || y > std::numeric_limits<int32_t>::max())
                        continue;
                    const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
                    const bool in = clip.IsPointInside(whole, px, py);
                    inside += in ? 1 : 0;
                    ASSERT_EQ(rows.IsPointInside(px, py), in) << polygon.what << " mode " << mode << " at " << px << ", " << py;
                    ASSERT_EQ(rows.IsPointOnBoundary(px, py), clip.IsPointOnBoundary(whole, px, py))
                        << polygon.what << " mode " << mode << " at " << px << ", " << py;
                }
            // Without this, two implementations that both answer false everywhere would agree and
            // pass.
            EXPECT_GT(inside, 0) << polygon.what;
            // Level segments across the polygon, across half of it and within it: the same
            // crossings as the whole polygon's, unless an edge runs along the segment.
            int answered = 0;
            // One vector is reused for all calls, so the comparisons also show that an answered
            // call replaces the old contents.
            std::vector<IPoint> found;
            for (int64_t y = int64_t{top} - polygon.step; y <= int64_t{bottom} + polygon.step; y += polygon.step) {
                if (y > std::numeric_limits<int32_t>::max())
                    continue;
                const auto py = static_cast<int32_t>(y);
                // Near the limit left + right is over 4,000,000,000, too much for 32 bits, so the
                // sum is formed in 64 bits and only the half is converted back.
                const int32_t middle = static_cast<int32_t>((int64_t{left} + right) / 2);
                // The segments run in both directions, start outside or inside the polygon's box,
                // and include one of no length, from left + 1 to itself.
                for (const auto& [from, to] : {std::pair{left - 7, right}, std::pair{right, middle},
                                               std::pair{middle, left + 3}, std::pair{left + 1, left + 1}}) {
                    // A false return means that the rows give no answer for this segment, not that
                    // there are no crossings. Such a segment is skipped here, and a caller has to
                    // clip it against the whole polygon.
                    if (!rows.ClipLevelSegment(from, to, py, found))
                        continue;
                    ++answered;
                    clip.ClipSegment(from, py, to, py);
                    ASSERT_EQ(found, clip.Crossings()) << polygon.what << " mode " << mode << " from " << from
                                                       << " to " << to << " at " << py;
                }
            }
            // At least one segment must have been answered, or the comparison above would never
            // have run.
            EXPECT_GT(answered, 0) << polygon.what;
        }
    }
}

// The cells of a polygon's edges give every segment the crossings the whole polygon gives: short
// and long segments from the points of a lattice over the polygon in eight directions, and
// segments from vertex to vertex (along edges, along runs of edges on one line, across the
// ring's start), in both modes. The polygons have edges on the lattice's lines, runs of level
// and upright edges, a straight run across the ring's start, spikes back on themselves, a
// repeated vertex, edges across the whole polygon, and coordinates near the integer limit.
TEST(ClipPolyGrid, CrossesEverySegmentAsTheWholePolygon)
{
    constexpr int32_t Far = std::numeric_limits<int32_t>::max() - 2000;
    // The top is traced from right to left. Each 20-unit tooth has a level run at y = 60 over its
    // right half and one at y = 20 over its left half, so comb(12) is 240 wide with 50 points.
    const auto comb = [](int teeth) {
        Points points{{0, 0}, {teeth * 20, 0}};
        for (int k = teeth - 1; k >= 0; --k)
            for (const IPoint p : {IPoint{k * 20 + 20, 60}, IPoint{k * 20 + 10, 60}, IPoint{k * 20 + 10, 20},
                                   IPoint{k * 20, 20}})
                points.push_back(p);
        return points;
    };
    // The radius swings by 30 percent either way: a radius of 4000 varies between 2800 and 5200.
    const auto ring = [](int count, double radius, int wobbles) {
        Points points;
        for (int i = 0; i < count; ++i) {
            const double a = 2.0 * M_PI * i / count, r = radius * (1.0 + 0.3 * std::sin(wobbles * a));
            points.push_back({static_cast<int32_t>(r * std::cos(a)), static_cast<int32_t>(r * std::sin(a))});
        }
        return points;
    };
    const auto staircase = [](int steps) {
        Points points{{0, 0}};
        for (int k = 0; k < steps; ++k) {
            points.push_back({k * 10 + 10, k * 10});
            points.push_back({k * 10 + 10, k * 10 + 10});
        }
        points.push_back({0, steps * 10});
        // Two more points on the first edge's line: a straight run across the ring's start.
        points.push_back({0, steps * 5});
        return points;
    };
    const auto spikes = [](int count) {
        // Spikes out and back on themselves, and a vertex given twice.
        Points points;
        // Each round leaves the line y = 0 at k * 30 + 10, goes to y = -40 and returns to the same
        // point before moving on.
        for (int k = 0; k < count; ++k) {
            points.push_back({k * 30, 0});
            points.push_back({k * 30 + 10, 0});
            points.push_back({k * 30 + 10, -40});
            points.push_back({k * 30 + 10, 0});
        }
        points.push_back({count * 30, 0});
        points.push_back({count * 30, 0});
        points.push_back({count * 30, 50});
        points.push_back({0, 50});
        return points;
    };
    const auto fan = [](int count) {
        // A ring of short edges with every fiftieth vertex at its centre: long edges across it.
        Points points;
        for (int i = 0; i < count; ++i) {
            const double a = 2.0 * M_PI * i / count;
            // With 200 points, i = 25, 75, 125 and 175 go to the centre, which makes eight edges
            // about 4000 units long among short ones.
            points.push_back(i % 50 == 25 ? IPoint{0, 0}
                                          : IPoint{static_cast<int32_t>(4000 * std::cos(a)),
                                                   static_cast<int32_t>(4000 * std::sin(a))});
        }
        return points;
    };
    Points nearLimit;
    // The ring is moved so that its right side comes close to Far, leaving roughly 2000 units up
    // to the largest int32_t.
    for (const IPoint& p : ring(40, 500, 3))
        nearLimit.push_back({Far - 600 + p.x, Far - 600 + p.y});
    const struct {
        const char* what;
        Points points;
        int32_t step;
    } polygons[] = {
        {"square", kSquare, 10},
        {"comb of level runs", comb(12), 5},
        {"wobbly ring", ring(300, 4000, 7), 250},
        {"staircase", staircase(20), 5},
        {"spikes back on themselves", spikes(8), 5},
        {"edges across the polygon", fan(200), 250},
        {"near the limit", nearLimit, 100},
    };
    // These are multiplied by the length and are not unit vectors: (3, 1) with a length of 7 x 250
    // moves 5250 in x and 1750 in y. Level segments go both ways, so the result cannot depend on
    // starting from the left.
    const IPoint directions[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {3, 1}, {-1, 2}, {2, -3}};
    for (const auto& polygon : polygons) {
        const Points& points = polygon.points;
        int64_t left = points.front().x, right = left, top = points.front().y, bottom = top;
        for (const IPoint& p : points) {
            left = std::min<int64_t>(left, p.x);
            right = std::max<int64_t>(right, p.x);
            top = std::min<int64_t>(top, p.y);
            bottom = std::max<int64_t>(bottom, p.y);
        }
        std::vector<std::pair<IPoint, IPoint>> segments;
        // Near the limit, 3 x 700 = 2100 units to the right can pass the largest int32_t. Such an
        // end is held at the limit, which changes the segment's slope but keeps it valid input for
        // both sides of the comparison.
        const auto held = [](int64_t v) {
            return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));
        };
        for (int64_t y = top - polygon.step; y <= bottom + polygon.step; y += polygon.step)
            for (int64_t x = left - polygon.step; x <= right + polygon.step; x += polygon.step)
                for (const IPoint d : directions)
                    for (const int64_t length : {int64_t{polygon.step}, 7 * int64_t{polygon.step}})
                        segments.push_back({{held(x), held(y)}, {held(x + d.x * length), held(y + d.y * length)}});
        // A distance of 1 follows the ring's own edges, and 2, 3 and 5 skip vertices. The
        // remainder wraps the index, so the last vertices are joined to the first ones.
        for (std::size_t i = 0; i < points.size(); ++i)
            for (const std::size_t k : {1u, 2u, 3u, 5u})
                segments.push_back({points[i], points[(i + k) % points.size()]});
        // One segment starts beyond the upper left of the bounds and ends beyond the lower right,
        // so it spans the whole polygon.
        segments.push_back({{held(left - 5), held(top - 3)}, {held(right + 5), held(bottom + 3)}});
        for (const int mode : {0, 1}) {
            ClipPoly clip(mode);
            Add(clip, points);
            // The grid is told the mode separately, and it has to be the one clip was built with,
            // or touching edges would be treated differently.
            ClipPolyGrid grid(clip.FindPolygon(1), mode);
            std::vector<IPoint> found;
            int crossed = 0;
            for (const auto& [from, to] : segments) {
                clip.ClipSegment(from.x, from.y, to.x, to.y);
                grid.ClipSegment(from.x, from.y, to.x, to.y, found);
                // More than two points means both ends plus at least one crossing. An empty
                // result, or the ends alone, does not count as crossed.
                crossed += found.size() > 2 ? 1 : 0;
                ASSERT_EQ(found, clip.Crossings()) << polygon.what << " mode " << mode << " from " << from.x << ", "
                                                   << from.y << " to " << to.x << ", " << to.y;
            }
            // Agreement on segments that miss everything would prove little, so some must really
            // cross.
            EXPECT_GT(crossed, 0) << polygon.what;
        }
    }
}

TEST(ComparePointsByX, OrdersByXThenYWithoutOverflow)
{
    // Subtracting the extremes gives -4,294,967,295, which does not fit in 32 bits, so a
    // comparison by plain 32-bit subtraction could report the wrong order.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    const struct {
        IPoint a, b;
        int sign;
    } cases[] = {
        {{1, 5}, {2, 0}, -1},
        {{2, 0}, {1, 5}, 1},
        {{3, 1}, {3, 2}, -1},
        {{3, 2}, {3, 2}, 0},
        {{lowest, 0}, {highest, 0}, -1},
        {{0, highest}, {0, lowest}, 1},
    };
    for (const auto& c : cases) {
        const int result = ComparePointsByX(c.a, c.b);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
}

} // namespace
