// Shapes that meet along a stretch of edge, without overlapping, weld into one outline per
// connected group, as Clipper1 unites them; shapes that only touch at a corner stay apart as
// Clipper1 leaves them. (The road through the view's weld command: tests/view/WeldAbuttingRoadTest.)

#include "PathOpsSupport.h"

#include "elements/PathList.h"
#include "support/ClipperReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct AbuttingBox {
    int32_t left, bottom, right, top;
    int32_t clockwise = 1;
};

PathList Shapes(const std::vector<AbuttingBox>& boxes)
{
    PathList shapes;
    for (const AbuttingBox& b : boxes)
        shapes.push_back(pathopstest::Square(b.left, b.bottom, b.right, b.top, b.clockwise));
    return shapes;
}

std::vector<AbuttingBox> Grid(int n, int32_t size)
{
    std::vector<AbuttingBox> boxes;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            boxes.push_back({column * size, row * size, (column + 1) * size, (row + 1) * size});
    return boxes;
}

struct AbuttingCase {
    const char* name;
    std::vector<AbuttingBox> boxes;
};

std::vector<AbuttingCase> Cases()
{
    std::vector<AbuttingCase> cases = {
        {"4 x 4 grid", Grid(4, 1000)},
        {"small square on the middle of a big one's edge", {{0, 0, 4000, 4000}, {4000, 1000, 6000, 3000}}},
        {"the same on its left", {{0, 0, 4000, 4000}, {-2000, 1000, 0, 3000}}},
        {"the same on its top, as a T", {{0, 0, 6000, 1000}, {2500, 1000, 3500, 4000}}},
        {"the same below", {{0, 0, 6000, 1000}, {2500, -3000, 3500, 0}}},
        {"staircase", {{0, 0, 1000, 3000}, {1000, 0, 2000, 2000}, {2000, 0, 3000, 1000}}},
        {"staircase shifted", {{0, 0, 1000, 1000}, {500, 1000, 1500, 2000}, {1000, 2000, 2000, 3000}}},
        {"one clockwise, one counter-clockwise", {{0, 0, 2000, 2000, 1}, {2000, 500, 4000, 1500, 0}}},
        {"counter-clockwise on its left", {{0, 0, 2000, 2000, 1}, {-2000, 500, 0, 1500, 0}}},
        {"inside, along an edge", {{0, 0, 4000, 4000}, {0, 1000, 1000, 2000}}},
        {"inside, along an edge, the other way", {{0, 0, 4000, 4000}, {0, 1000, 1000, 2000, 0}}},
        {"overlapping, their top and bottom edges on one line", {{0, 0, 2000, 1000}, {1000, 0, 3000, 1000}}},
        {"overlapping, one edge on the other's", {{0, 0, 2000, 2000}, {1000, 0, 3000, 1000}}},
        {"corners touching", {{0, 0, 1000, 1000}, {1000, 1000, 2000, 2000}}},
        {"half an edge shared, and one apart",
         {{0, 0, 1000, 1000}, {1000, 500, 2000, 1500}, {3000, 0, 4000, 1000}}},
    };
    AbuttingCase ring{"a ring of squares round an empty one", {}};
    for (const AbuttingBox& b : Grid(3, 1000))
        if (b.left != 1000 || b.bottom != 1000)
            ring.boxes.push_back(b);
    cases.push_back(ring);
    // Squares in no order: most of those at the head of the list lie apart from the outline
    // that grows, which then finds its neighbours through the index.
    for (const int n : {10, 20}) {
        AbuttingCase shuffled{
            n == 10 ? "10 x 10 grid in a shuffled order" : "20 x 20 grid in a shuffled order", Grid(n, 1000)};
        std::shuffle(shuffled.boxes.begin(), shuffled.boxes.end(), std::mt19937(69));
        cases.push_back(shuffled);
    }
    return cases;
}

} // namespace

TEST(WeldAbutting, ShapesSharingAStretchOfEdgeWeldAsClipperUnitesThem)
{
    for (const AbuttingCase& c : Cases()) {
        for (const bool reversed : {false, true}) {
            std::vector<AbuttingBox> boxes = c.boxes;
            if (reversed)
                std::reverse(boxes.begin(), boxes.end());
            SCOPED_TRACE(std::string(c.name) + (reversed ? ", last shape first" : ""));
            PathList outers = Shapes(boxes);
            // The union of the filled shapes, whichever way each runs.
            clipref::Paths filled = clipref::Flattened(outers);
            for (auto& polygon : filled)
                if (!ClipperLib::Orientation(polygon))
                    ClipperLib::ReversePath(polygon);
            const clipref::Paths expected = clipref::Region(filled, ClipperLib::pftNonZero);

            PathList holes, welded, weldedHoles;
            ASSERT_EQ(EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles), 1);
            for (const auto& path : welded)
                EXPECT_EQ(path->m_clockwise, 1);
            clipref::Paths result = clipref::Flattened(welded);
            for (auto& hole : clipref::Flattened(weldedHoles))
                result.push_back(std::move(hole));

            EXPECT_EQ(result.size(), expected.size());
            EXPECT_EQ(clipref::CrossingPairs(result), 0u);
            const clipref::AreaErrors errors =
                clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
            EXPECT_LE(errors.outside, 0.001 * errors.expected);
            EXPECT_LE(errors.missing, 0.001 * errors.expected);
        }
    }
}

// An outline that a square fits into the corner of, so that they share a stretch of two edges
// and the square's corner touches the outline's: once nudged, their edges cross at that corner.
// The union is the outline with the corner filled, without a slit back along either shared
// stretch (an edge walked there and back, which a cutter cuts into the shape).
TEST(WeldAbutting, ASquareFittedIntoACornerLeavesNoSlit)
{
    auto scaled = [](std::vector<IPoint> points) {
        for (IPoint& p : points)
            p = {p.x * 100, p.y * 100};
        return points;
    };
    const auto outline = pathopstest::Polyline(scaled({{90, 90},
                                                       {90, 80},
                                                       {80, 80},
                                                       {80, 70},
                                                       {60, 70},
                                                       {60, 80},
                                                       {70, 80},
                                                       {70, 90},
                                                       {80, 90},
                                                       {80, 100},
                                                       {90, 100},
                                                       {100, 100},
                                                       {100, 90},
                                                       {90, 90}}),
                                               1);
    const auto square = pathopstest::Square(6000, 8000, 7000, 9000, 1);
    for (const bool squareFirst : {false, true}) {
        SCOPED_TRACE(squareFirst ? "the square first" : "the outline first");
        EPath& first = squareFirst ? *square : *outline;
        EPath& second = squareFirst ? *outline : *square;
        const std::unique_ptr<EPath> united = first.UnionWith(second);
        ASSERT_NE(united, nullptr);
        const clipref::Paths result = clipref::Flattened(*united);
        ASSERT_EQ(result.size(), 1u);
        const ClipperLib::Path& ring = result.front();
        const std::size_t n = ring.size();
        for (std::size_t k = 0; k < n; ++k) {
            const ClipperLib::IntPoint& before = ring[(k + n - 1) % n];
            const ClipperLib::IntPoint& at = ring[k];
            const ClipperLib::IntPoint& after = ring[(k + 1) % n];
            // Where the outline turns back on itself, the next edge runs back over the last.
            const ClipperLib::cInt cross =
                (at.X - before.X) * (after.Y - at.Y) - (at.Y - before.Y) * (after.X - at.X);
            const ClipperLib::cInt dot =
                (at.X - before.X) * (after.X - at.X) + (at.Y - before.Y) * (after.Y - at.Y);
            EXPECT_FALSE(cross == 0 && dot < 0) << "turns back at " << at.X << ", " << at.Y;
        }
        clipref::Paths operands = clipref::Flattened(*outline);
        for (auto& polygon : clipref::Flattened(*square))
            operands.push_back(std::move(polygon));
        const clipref::AreaErrors errors =
            clipref::Compare(clipref::Region(result, ClipperLib::pftNonZero),
                             clipref::Region(operands, ClipperLib::pftNonZero));
        EXPECT_LE(errors.outside + errors.missing, 0.001 * errors.expected);
    }
}

// Shapes welded into a ring round a hole, then a diamond in the hole whose corner touches the
// hole's edge: the diamond is filled, as Clipper1 unites them, in whatever order the shapes come.
TEST(WeldAbutting, AShapeInAHoleTouchingItsEdgeAtAPointIsFilled)
{
    const std::vector<std::vector<IPoint>> shapes = {
        {{0, 0}, {0, 1000}, {4000, 1000}, {4000, 0}, {0, 0}},
        {{0, 3000}, {0, 4000}, {4000, 4000}, {4000, 3000}, {0, 3000}},
        {{0, 1000}, {0, 3000}, {1000, 3000}, {1000, 1000}, {0, 1000}},
        {{3000, 1000}, {3000, 3000}, {4000, 3000}, {4000, 1000}, {3000, 1000}},
        {{1000, 2000}, {2000, 2600}, {2800, 2000}, {2000, 1400}, {1000, 2000}},
    };
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "the diamond first" : "the diamond last");
        PathList outers;
        for (const auto& points : shapes)
            outers.push_back(pathopstest::Polyline(points, 1));
        if (reversed)
            std::reverse(outers.begin(), outers.end());
        const clipref::Paths expected = clipref::Region(clipref::Flattened(outers), ClipperLib::pftNonZero);
        PathList holes, welded, weldedHoles;
        ASSERT_EQ(EPath().WeldPathLists(nullptr, outers, holes, welded, weldedHoles), 1);
        clipref::Paths result = clipref::Flattened(welded);
        for (auto& hole : clipref::Flattened(weldedHoles))
            result.push_back(std::move(hole));
        const clipref::AreaErrors errors =
            clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
        EXPECT_LE(errors.outside, 0.001 * errors.expected);
        EXPECT_LE(errors.missing, 0.001 * errors.expected);
    }
}
