// The weld against an independent polygon library (Clipper1) on cases no mend was made against:
// the degenerate families (self-crossing stars and figure-eights, random polygons, shapes sharing
// corners and edges, holes touching their outer outline at a point or along an edge, spikes of no
// width, bars down to 1 unit, rays through a point) from seeds the property tests never go
// through. At least 95 % of the cases fill within 0.1 % of the reference's area (what one covers
// and the other does not, both ways, with no allowance for rounding), and no result outline
// crosses another or itself in any case (an exact check of every pair of edges written here, not
// the engine's). Each case that differs is printed with its family and seed;
// CALQUERIX_SEED=<seed> runs that seed alone.

#include "PathOpsSupport.h"

#include "elements/PathList.h"
#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"
#include "support/DegenerateRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

// The side of the line a → b that c lies on, exactly: 1 left, -1 right, 0 on it.
int Side(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c)
{
    const __int128 cross = static_cast<__int128>(b.X - a.X) * (c.Y - a.Y) - static_cast<__int128>(b.Y - a.Y) * (c.X - a.X);
    return (cross > 0) - (cross < 0);
}

// The pairs of edges of the outlines, of one outline or of two, that cross each other: each
// passes from one side of the other's line to the other, neither ending on the other. Exact in
// whole numbers, without any allowance; edges sorted by their left end and each compared with
// those that start before its right end.
std::size_t CrossingEdgePairs(const clipref::Paths& outlines)
{
    struct Edge {
        ClipperLib::IntPoint a, b;
        ClipperLib::cInt left, right, low, high;
    };
    std::vector<Edge> edges;
    for (const clipref::Path& outline : outlines)
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const ClipperLib::IntPoint a = outline[k], b = outline[(k + 1) % outline.size()];
            edges.push_back({a, b, std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y)});
        }
    std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.left < f.left; });
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < edges.size(); ++i)
        for (std::size_t j = i + 1; j < edges.size() && edges[j].left <= edges[i].right; ++j) {
            const Edge& e = edges[i];
            const Edge& f = edges[j];
            if (f.low > e.high || f.high < e.low)
                continue;
            if (Side(e.a, e.b, f.a) * Side(e.a, e.b, f.b) < 0 && Side(f.a, f.b, e.a) * Side(f.a, f.b, e.b) < 0)
                ++crossings;
        }
    return crossings;
}

} // namespace

// The crossing check itself: it sees outlines cross, and not where they only touch.
TEST(WeldHeldOut, TheCrossingCheckSeesCrossingsAndNotTouches)
{
    struct Case {
        const char* name;
        clipref::Paths outlines;
        std::size_t crossings;
    } cases[] = {
        {"a bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, 1},
        {"two squares over one another", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{5, 5}, {5, 15}, {15, 15}, {15, 5}}}, 2},
        {"two squares sharing an edge", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}}, 0},
        {"a hole touching its outer outline at a corner", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{5, 0}, {7, 3}, {3, 3}}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrossingEdgePairs(c.outlines), c.crossings) << c.name;
}

TEST(WeldHeldOut, NearlyEveryCaseFillsAsTheReferenceAndNoResultOutlineCrosses)
{
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed =
        only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : degenerate::HeldOutFirstSeed;
    int cases = 0, agreeing = 0;
    for (const degenerate::Family& family : degenerate::HeldOutFamilies()) {
        for (int c = 0; c < (only ? 1 : family.cases); ++c) {
            const uint32_t seed = firstSeed + static_cast<uint32_t>(c);
            std::mt19937 random(seed);
            degenerate::Drawing drawing = family.make(random);
            const clipref::Paths expected = degenerate::ExpectedRegion(drawing);
            PathList outers, holes;
            EPath().WeldPathLists(nullptr, drawing.outers, drawing.holes, outers, holes);
            clipref::Paths result = clipref::Flattened(outers);
            for (auto& hole : clipref::Flattened(holes))
                result.push_back(std::move(hole));

            EXPECT_EQ(CrossingEdgePairs(result), 0u) << family.name << ", seed " << seed;
            const clipref::Paths region = clipref::Region(result, ClipperLib::pftEvenOdd);
            const clipref::AreaErrors area = clipref::Compare(region, expected);
            const double differing = (area.outside + area.missing) / area.expected;
            ++cases;
            if (differing <= 0.001)
                ++agreeing;
            else
                std::cout << "differs: " << family.name << ", seed " << seed << ": drawn outside "
                          << area.outside / area.expected << ", left out " << area.missing / area.expected
                          << " of the reference's area (" << clipref::Area(region) << " against " << area.expected
                          << ", in " << result.size() << " outlines)\n";
        }
    }
    std::cout << agreeing << " of " << cases << " held-out cases agree within 0.1 % of the area\n";
    if (!only) {
        EXPECT_GE(agreeing * 100, cases * 95) << agreeing << " of " << cases;
    }
}
