// The weld of outlines that are no clean lettering, against an independent polygon library
// (Clipper1): generated families of stars whose spikes cross, shapes sharing corners and
// edges, holes touching their outer outline at a point or along an edge, spikes of no width,
// bars down to 1 unit wide, rays through one point, circles of 100,000 nodes, polygons a few
// units across crossing themselves (every piece they fill is kept, however small). Each outline
// is filled by its own nonzero rule and the fills are united; the result's outlines never cross.
// A failing case is printed with its family and seed; CALQUERIX_SEED=<seed> runs that case
// alone, CALQUERIX_CASES=<n> runs n of each family.

#include "PathOpsSupport.h"

#include "elements/PathList.h"
#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"
#include "support/DegenerateRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct WeldOutcome {
    clipref::AreaErrors area;
    std::size_t crossings = 0;
    // The area of a band half a unit wide along the expected outlines: where outlines cross,
    // the crossing is rounded to a whole unit and the edges from it turn a little, here and in
    // the reference alike. On thin bars that is more than 0.1 % of the area.
    double roundingBand = 0.0;
};

WeldOutcome Weld(degenerate::Drawing drawing, bool areasOnly)
{
    const clipref::Paths expected = degenerate::ExpectedRegion(drawing);
    WeldOutcome outcome;
    outcome.roundingBand = 0.5 * clipref::Perimeter(expected);
    PathList outers, holes;
    EPath().WeldPathLists(nullptr, drawing.outers, drawing.holes, outers, holes);
    clipref::Paths result = clipref::Flattened(outers);
    for (auto& hole : clipref::Flattened(holes))
        result.push_back(std::move(hole));
    outcome.crossings = clipref::CrossingPairs(result);
    const clipref::Paths region = clipref::Region(result, ClipperLib::pftEvenOdd);
    outcome.area = areasOnly ? clipref::CompareAreas(region, expected) : clipref::Compare(region, expected);
    return outcome;
}

} // namespace

TEST(WeldDegenerate, EachFamilyWeldsToWhatItsOutlinesFill)
{
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed = only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
    const char* countText = std::getenv("CALQUERIX_CASES");
    for (const degenerate::Family& family : degenerate::Families()) {
        const int cases = countText ? std::atoi(countText) : (only ? 1 : family.cases);
        int failures = 0;
        for (int c = 0; c < cases && failures < 5; ++c) {
            const uint32_t seed = firstSeed + static_cast<uint32_t>(c);
            std::mt19937 random(seed);
            const WeldOutcome outcome = Weld(family.make(random), family.areasOnly);
            const double worst = std::max(outcome.area.outside, outcome.area.missing);
            if (outcome.crossings != 0 || worst > 0.001 * outcome.area.expected + outcome.roundingBand) {
                ++failures;
                ADD_FAILURE() << family.name << ", seed " << seed << ": " << outcome.crossings
                              << " crossing edge pairs, drawn outside "
                              << outcome.area.outside / outcome.area.expected << ", left out "
                              << outcome.area.missing / outcome.area.expected;
            }
        }
    }
}

// A single outline that crosses or touches itself is united with nothing but itself: its loops
// must already be a union's outlines, each point of what they fill wound round once, none
// overlapping another or lying inside one that runs its own way, no hole outside its body.
TEST(WeldDegenerate, ASingleSelfCrossingOutlineWeldsToLoopsThatWindOnce)
{
    const char* names[] = {"random polygons in a small box", "random polygons", "a random polygon alone"};
    for (const degenerate::Family& family : degenerate::Families()) {
        if (std::find_if(std::begin(names), std::end(names), [&](const char* name) {
                return std::string(name) == family.name;
            }) == std::end(names))
            continue;
        int failures = 0;
        for (uint32_t seed = 1; seed <= 400 && failures < 5; ++seed) {
            std::mt19937 random(seed);
            degenerate::Drawing drawing = family.make(random);
            if (drawing.outers.size() + drawing.holes.size() != 1)
                continue;
            PathList outers, holes;
            EPath().WeldPathLists(nullptr, drawing.outers, drawing.holes, outers, holes);
            clipref::Paths result = clipref::Flattened(outers);
            for (auto& hole : clipref::Flattened(holes))
                result.push_back(std::move(hole));
            const double evenOdd = std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftEvenOdd)));
            const double nonZero = std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftNonZero)));
            const double positive = std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftPositive)));
            const double negative = std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftNegative)));
            if (clipref::CrossingPairs(result) != 0 || nonZero != evenOdd || std::min(positive, negative) != 0.0) {
                ++failures;
                ADD_FAILURE() << family.name << ", seed " << seed << ": filled once " << evenOdd
                              << ", wound round at all " << nonZero << ", wound each way " << positive << " and "
                              << negative;
            }
        }
    }
}

// A small outline in the middle of a star that crosses itself, where the star winds twice or
// three times round it: the star fills it, and the weld gives back the star's outline alone.
TEST(WeldDegenerate, AnOutlineWhereASelfCrossingStarWindsMoreThanOnceIsUnitedIntoIt)
{
    struct Case {
        const char* name;
        int points, step;
    } cases[] = {{"a pentagram", 5, 2}, {"a star of 7 points joined every third", 7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        degenerate::Drawing drawing;
        PointList star;
        for (int j = 0; j < c.points; ++j) {
            const double t = degenerate::TwoPi * ((j * c.step) % c.points) / c.points;
            star.push_back(degenerate::Rounded(50000.0 * std::cos(t), 50000.0 * std::sin(t)));
        }
        drawing.outers.push_back(degenerate::Outline(std::move(star), true));
        drawing.outers.push_back(degenerate::Outline({{-2000, -2000}, {-2000, 2000}, {2000, 2000}, {2000, -2000}}, true));
        const clipref::Paths expected = degenerate::ExpectedRegion(drawing);
        PathList outers, holes;
        EPath().WeldPathLists(nullptr, drawing.outers, drawing.holes, outers, holes);
        EXPECT_EQ(outers.size(), 1u);
        EXPECT_TRUE(holes.empty());
        clipref::Paths result = clipref::Flattened(outers);
        const clipref::AreaErrors area = clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
        EXPECT_LT(area.outside + area.missing, 0.001 * area.expected);
    }
}

// Bars one unit wide on a slant (half a unit across), crossing near their middles: both sides of
// each are routed through the crossing's rounded points, and the bar from there to its end keeps
// its width instead of folding to a line (each bar alone gives the reference's area).
TEST(WeldDegenerate, ThinSlantedBarsCrossingKeepWhatTheReferenceFills)
{
    const PointList rising{{-28716, -46106}, {21284, 40497}, {21284, 40496}, {-28716, -46107}};
    const PointList falling{{21284, -46107}, {-28716, 40496}, {-28716, 40497}, {21284, -46106}};
    struct Case {
        const char* name;
        std::vector<PointList> bars;
    } cases[] = {
        {"the rising bar alone", {rising}},
        {"the falling bar alone", {falling}},
        {"the two crossing", {rising, falling}},
        {"the two crossing, given the other way round", {falling, rising}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        degenerate::Drawing drawing;
        for (const PointList& bar : c.bars)
            drawing.outers.push_back(degenerate::Outline(bar, true));
        const WeldOutcome outcome = Weld(std::move(drawing), false);
        EXPECT_EQ(outcome.crossings, 0u);
        EXPECT_LT(outcome.area.missing, 0.001 * outcome.area.expected);
        EXPECT_LT(outcome.area.outside, 0.001 * outcome.area.expected + outcome.roundingBand);
    }
}

// A few bars one unit wide through one point: where the side of a bar passes the pixel of a
// crossing of its other side with a neighbour, routing it through that point too would bring
// both sides together there and fold the bar from the crossing out to its end (a quarter of
// its area or more lost; it lost 25 % of the whole drawing with three bars). Rounding a crossing
// a unit off only turns the sides about their far ends, which moves area from one side of a bar
// to the other: the weld's area stays within 5 % of the true union's (Clipper1's on the drawing
// at 1024 times its size, where whole units are fine enough), and no outline crosses.
TEST(WeldDegenerate, OneUnitBarsThroughOnePointKeepTheirWidthOutToTheirEnds)
{
    struct Case {
        int bars;
        double x, y;
    } cases[] = {{3, 1234.0, 617.0}, {12, 0.0, 0.0}, {12, 1234.0, 617.0}};
    const auto scaled = [](clipref::Paths paths) {
        for (clipref::Path& path : paths)
            for (ClipperLib::IntPoint& p : path)
                p = {p.X * 1024, p.Y * 1024};
        return paths;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bars) + " bars through (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        degenerate::Drawing drawing = degenerate::RaysThroughAPoint(c.bars, 1.0, c.x, c.y);
        clipref::Paths filled;
        for (const clipref::Path& bar : clipref::Flattened(drawing.outers))
            for (clipref::Path& piece : clipref::Region(scaled({bar}), ClipperLib::pftNonZero))
                filled.push_back(std::move(piece));
        const double trueArea = std::abs(clipref::Area(clipref::Region(filled, ClipperLib::pftNonZero))) / (1024.0 * 1024.0);
        PathList outers, holes;
        EPath().WeldPathLists(nullptr, drawing.outers, drawing.holes, outers, holes);
        clipref::Paths result = clipref::Flattened(outers);
        for (auto& hole : clipref::Flattened(holes))
            result.push_back(std::move(hole));
        EXPECT_EQ(clipref::CrossingPairs(result), 0u);
        EXPECT_NEAR(std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftEvenOdd))), trueArea, 0.05 * trueArea);
    }
}

// Bars one unit wide through one point, as the weld and Clipper1 (on the same whole-unit
// outlines) fill them, and the true area: Clipper1's on the outlines made 2^24 times larger
// (crossings rounded to that fraction of a unit), each outline filled alone, then united.
namespace {

struct ThinRays {
    double weld = 0.0, clipper1 = 0.0, trueArea = 0.0;
    std::size_t crossings = 0;
};

ThinRays WeldThinRays(int bars, double x, double y)
{
    constexpr double Scale = 0x1p24;
    const auto scaled = [&](clipref::Paths paths) {
        for (clipref::Path& path : paths)
            for (ClipperLib::IntPoint& p : path)
                p = {p.X * static_cast<ClipperLib::cInt>(Scale), p.Y * static_cast<ClipperLib::cInt>(Scale)};
        return paths;
    };
    degenerate::Drawing drawing = degenerate::RaysThroughAPoint(bars, 1.0, x, y);
    clipref::Paths filled;
    for (const clipref::Path& bar : clipref::Flattened(drawing.outers))
        for (clipref::Path& piece : clipref::Region(scaled({bar}), ClipperLib::pftNonZero))
            filled.push_back(std::move(piece));
    ThinRays rays;
    rays.trueArea = std::abs(clipref::Area(clipref::Region(filled, ClipperLib::pftNonZero))) / (Scale * Scale);
    rays.clipper1 = std::abs(clipref::Area(clipref::EachFilledUnited(drawing.outers)));
    PathList outers, holes;
    EPath().WeldPathLists(nullptr, drawing.outers, drawing.holes, outers, holes);
    clipref::Paths result = clipref::Flattened(outers);
    for (auto& hole : clipref::Flattened(holes))
        result.push_back(std::move(hole));
    rays.crossings = clipref::ExactCrossingPairs(result);
    rays.weld = std::abs(clipref::Area(clipref::Region(result, ClipperLib::pftEvenOdd)));
    return rays;
}

} // namespace

// Where a side of a bar passes the pixel of a crossing near the point on one side and a side
// of a neighbouring bar lies across it there (the two cross a few units off, in a pixel of
// their own), neither needs the point when neither is drawn to it: both went through it, which
// pulled the bar's side in from there to its end (15 bars: 1,340,643 against 1,411,646, 5.0 %
// off; Clipper1 0.78 % off). Each skips it with the others that lie across it, when all of
// them can, and all are routed through it again when one is kept there. Nor is a point skipped
// so when that brings back the side's next cut along it, further off its line on the bar's
// outside: the side was drawn from there to its end half a unit out (60 bars: 5,778,689 against
// 5,688,024, 1.6 % off; Clipper1 0.27 % off).
TEST(WeldDegenerate, SidesOfNeighbouringBarsSkipTheCrossingPixelTheyPassTogether)
{
    struct Case {
        int bars;
        double x, y;
    } cases[] = {{15, 1234.0, 617.0}, {19, 1234.0, 617.0}, {21, 1234.0, 617.0}, {25, 0.0, 0.0}, {29, 1234.0, 617.0},
                 {60, -3534.0, 1511.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bars) + " bars through (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        const ThinRays rays = WeldThinRays(c.bars, c.x, c.y);
        EXPECT_EQ(rays.crossings, 0u);
        EXPECT_LE(std::abs(rays.weld - rays.trueArea), std::abs(rays.clipper1 - rays.trueArea))
            << "weld " << rays.weld << ", Clipper1 " << rays.clipper1 << ", true " << rays.trueArea;
    }
}

// Bars thinner than a pixel through one point, reduced from the drawings where the weld's area
// lay further from the true area than Clipper1's: the sides of a bar were both routed through
// a crossing's pixel near the point, each crossed there by a neighbour, and the bar folded to a
// triangle from there to its end (six 1-unit bars, half a unit across on the slant, their
// corners on whole units: 299,996 against 399,994; Clipper1 399,097), or both sides of a bar
// were rounded to the grid points nearest their crossings with the level bar, which lie a unit
// apart where the bar is a third of a unit across, and ran so to their ends (three bars:
// 218,300 against 199,999; Clipper1 193,300). Each side now comes back to its line a little
// way past its last rounded point.
TEST(WeldDegenerate, BarsThinnerThanAPixelThroughOnePointComeNoFurtherFromTheTrueAreaThanClipper1)
{
    struct Case {
        const char* name;
        int bars;
        double x, y;
    } cases[] = {
        {"six bars through a grid point", 6, 1234.0, 617.0},
        {"three bars, their crossings on half units", 3, -3716.0, -2805.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ThinRays rays = WeldThinRays(c.bars, c.x, c.y);
        EXPECT_EQ(rays.crossings, 0u);
        EXPECT_LE(std::abs(rays.weld - rays.trueArea), std::abs(rays.clipper1 - rays.trueArea))
            << "weld " << rays.weld << ", Clipper1 " << rays.clipper1 << ", true " << rays.trueArea;
    }
}
