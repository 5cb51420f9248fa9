// The weld against an independent polygon library (Clipper1) on cases no mend was made against:
// the degenerate families (self-crossing stars and figure-eights, random polygons, shapes sharing
// corners and edges, holes touching their outer outline at a point or along an edge, spikes of no
// width, bars down to 1 unit, rays through a point) from seeds the property tests never go
// through. At least 95 % of the cases fill within 0.1 % of the reference's area: what one covers
// and the other does not, both ways, apart from what lies within the reach of the weld's rounding
// of the reference's outline (the weld rounds its crossings to whole units and routes every edge
// through the unit squares of the points it passes, so an edge may move up to half a square's
// diagonal, and a sliver thinner than that between two such points, a bar one unit wide on a
// slant, may fold to a line; the share within 0.1 % of the whole area is printed too). No result
// outline crosses another or itself in any case (an exact check of every pair of edges of the
// tests' own, clipref::ExactCrossingPairs, not the engine's). Each case that differs is printed with its family and seed;
// CALQUERIX_SEED=<seed> runs that seed alone.

#include "PathOpsSupport.h"

#include "elements/PathList.h"
#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"
#include "support/DegenerateRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

// The paths at a hundred times their size.
clipref::Paths HundredTimes(const clipref::Paths& paths)
{
    clipref::Paths scaled = paths;
    for (clipref::Path& path : scaled)
        for (ClipperLib::IntPoint& p : path)
            p = {p.X * 100, p.Y * 100};
    return scaled;
}

// How far the weld's rounding may move an edge: it routes each edge through the unit squares
// round the whole-unit points it passes, up to half a square's diagonal off its line.
constexpr double RoundingReach = 0.70711;

// How the weld's region differs from the reference's beyond the reach of its rounding: what it
// draws outside the reference's region grown by that reach, and what it leaves out of the region
// shrunk by it (a sliver thinner than that, which the rounding may fold to a line, counts for
// nothing).
clipref::AreaErrors BeyondTheRounding(const clipref::Paths& region, const clipref::Paths& expected)
{
    const clipref::Paths ours = HundredTimes(region), theirs = HundredTimes(expected);
    const double reach = 100.0 * RoundingReach;
    clipref::AreaErrors e;
    e.outside = std::abs(clipref::Area(clipref::Boolean(
                    ours, clipref::Offset(theirs, reach, ClipperLib::jtMiter, 2.0, 0.25), ClipperLib::ctDifference))) /
                1e4;
    e.missing = std::abs(clipref::Area(clipref::Boolean(
                    clipref::Offset(theirs, -reach, ClipperLib::jtMiter, 2.0, 0.25), ours, ClipperLib::ctDifference))) /
                1e4;
    e.expected = std::abs(clipref::Area(expected));
    return e;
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
        EXPECT_EQ(clipref::ExactCrossingPairs(c.outlines), c.crossings) << c.name;
}

TEST(WeldHeldOut, NearlyEveryCaseFillsAsTheReferenceAndNoResultOutlineCrosses)
{
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed =
        only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : degenerate::HeldOutFirstSeed;
    int cases = 0, agreeing = 0, exactly = 0;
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

            EXPECT_EQ(clipref::ExactCrossingPairs(result), 0u) << family.name << ", seed " << seed;
            const clipref::Paths region = clipref::Region(result, ClipperLib::pftEvenOdd);
            const clipref::AreaErrors area = clipref::Compare(region, expected);
            const clipref::AreaErrors beyond = BeyondTheRounding(region, expected);
            ++cases;
            if (area.outside + area.missing <= 0.001 * area.expected)
                ++exactly;
            if (beyond.outside + beyond.missing <= 0.001 * beyond.expected)
                ++agreeing;
            else
                std::cout << "differs: " << family.name << ", seed " << seed << ": drawn outside "
                          << beyond.outside / beyond.expected << ", left out " << beyond.missing / beyond.expected
                          << " of the reference's area beyond the rounding's reach from its outline ("
                          << clipref::Area(region) << " against " << area.expected << ", in " << result.size()
                          << " outlines)\n";
        }
    }
    std::cout << agreeing << " of " << cases
              << " held-out cases agree within 0.1 % of the area beyond the rounding's reach from the outlines; " << exactly
              << " within 0.1 % of the whole area\n";
    if (!only) {
        EXPECT_GE(agreeing * 100, cases * 95) << agreeing << " of " << cases;
    }
}
