// The weld measured against an independent polygon library (Clipper1) on many random shapes in
// random order and on real lettering: the welded outlines cover the union of the inputs, no
// more and no less, never cross each other, and every input point lies inside or on them.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "elements/PathList.h"
#include "support/ClipperReference.h"
#include "support/GlyphWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An input point counts as on the result within 0.001 inch.
constexpr double OnTolerance = 10.0;

// Star-shaped random polygons: `corners` points at random radii round a random centre.
std::unique_ptr<EPath> RandomShape(std::mt19937& random, int32_t field, int32_t minRadius, int32_t maxRadius)
{
    std::uniform_int_distribution<int32_t> centre(0, field);
    std::uniform_int_distribution<int32_t> radius(minRadius, maxRadius);
    std::uniform_int_distribution<int> cornerCount(3, 12);
    const int corners = cornerCount(random);
    const int32_t cx = centre(random), cy = centre(random), r = radius(random);
    std::uniform_real_distribution<double> spread(0.35, 1.0);
    PointList points;
    for (int k = 0; k < corners; ++k) {
        // Clockwise with y up: the angle decreases.
        const double angle = -6.283185307179586 * (k + spread(random) * 0.8) / corners;
        const double reach = r * spread(random);
        points.push_back({cx + static_cast<int32_t>(reach * std::cos(angle)),
                          cy + static_cast<int32_t>(reach * std::sin(angle))});
    }
    points.push_back(points.front());
    auto path = pathopstest::Polyline(points, 1);
    path->m_clockwise = 1;
    return path;
}

struct WeldCheck {
    clipref::AreaErrors area;
    std::size_t crossings = 0;
    std::size_t pointsOutside = 0;
};

// Welds the outers and holes and measures the result against Clipper's union of the same
// outlines (nonzero winding: holes run the other way).
WeldCheck WeldAndMeasure(PathList outers, PathList holes)
{
    clipref::Paths inputs = clipref::Flattened(outers);
    for (auto& hole : clipref::Flattened(holes))
        inputs.push_back(std::move(hole));
    const clipref::Paths expected = clipref::Region(inputs, ClipperLib::pftNonZero);

    PathList weldedOuters, weldedHoles;
    EPath().WeldPathLists(nullptr, outers, holes, weldedOuters, weldedHoles);
    clipref::Paths result = clipref::Flattened(weldedOuters);
    for (auto& hole : clipref::Flattened(weldedHoles))
        result.push_back(std::move(hole));

    WeldCheck check;
    check.crossings = clipref::CrossingPairs(result);
    const clipref::Paths region = clipref::Region(result, ClipperLib::pftEvenOdd);
    check.area = clipref::Compare(region, expected);
    for (const auto& polygon : inputs)
        for (const auto& p : polygon)
            if (!clipref::InsideOrNear(region, static_cast<double>(p.X), static_cast<double>(p.Y), OnTolerance))
                ++check.pointsOutside;
    return check;
}

} // namespace

TEST(WeldReference, RandomShapesInAnyOrderWeldToTheirUnion)
{
    // A failing case is run again alone with CALQUERIX_SEED=<its seed>.
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed = only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
    const int cases = only ? 1 : 10000;
    int failures = 0;
    for (int c = 0; c < cases && failures < 5; ++c) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(c);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> shapeCount(2, 8);
        PathList outers;
        const int n = shapeCount(random);
        for (int k = 0; k < n; ++k)
            outers.push_back(RandomShape(random, 10000, 1000, 5000));
        const WeldCheck check = WeldAndMeasure(std::move(outers), {});
        const double allowed = 0.001 * check.area.expected;
        if (check.crossings != 0 || check.area.outside > allowed || check.area.missing > allowed ||
            check.pointsOutside != 0) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << ": " << n << " shapes, " << check.crossings
                          << " crossing edge pairs, drawn outside " << check.area.outside / check.area.expected
                          << ", left out " << check.area.missing / check.area.expected << ", "
                          << check.pointsOutside << " input points outside";
        }
    }
}

TEST(WeldReference, ManyShapesInARowDoNotDrift)
{
    for (const int count : {50, 100, 500}) {
        std::mt19937 random(static_cast<uint32_t>(count));
        PathList outers;
        for (int k = 0; k < count; ++k)
            outers.push_back(RandomShape(random, 60000, 2000, 6000));
        const WeldCheck check = WeldAndMeasure(std::move(outers), {});
        const double allowed = 0.001 * check.area.expected;
        EXPECT_EQ(check.crossings, 0u) << count << " shapes";
        EXPECT_LE(check.area.outside, allowed) << count << " shapes: drawn outside "
                                               << check.area.outside / check.area.expected;
        EXPECT_LE(check.area.missing, allowed) << count << " shapes: left out "
                                               << check.area.missing / check.area.expected;
        EXPECT_EQ(check.pointsOutside, 0u) << count << " shapes";
    }
}

namespace {

// The outlines of the word sorted for the weld as the weld command sorts a text line: outer
// contours clockwise, counters (inside an odd number of the others) counter-clockwise.
void SortLettering(PathList outlines, PathList& outers, PathList& holes)
{
    std::vector<clipref::Paths> flat;
    for (const auto& outline : outlines)
        flat.push_back(clipref::Flattened(*outline));
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        if (flat[i].empty())
            continue;
        int depth = 0;
        for (std::size_t j = 0; j < outlines.size(); ++j)
            if (j != i && !flat[j].empty() && ClipperLib::PointInPolygon(flat[i][0][0], flat[j][0]) == 1)
                ++depth;
        const bool counter = depth % 2 == 1;
        if ((outlines[i]->m_clockwise == 1) == counter) {
            outlines[i]->Reverse();
            outlines[i]->Recalc(1);
        }
        outlines[i]->m_clockwise = counter ? 0 : 1;
        (counter ? holes : outers).push_back(std::move(outlines[i]));
    }
}

class WeldLettering : public DocumentTest {};

} // namespace

// Words of real fonts, each welded with a copy of itself set a little to the right and up, so
// that every letter overlaps itself and its neighbours and cuts into their counters.
TEST_F(WeldLettering, WordsOfRealFontsWeldToTheirUnion)
{
    struct Word {
        const char* text;
        const char* family;
    };
    for (const Word& word : {Word{"Welding", "Liberation Sans"}, Word{"Sign shop", "DejaVu Sans"},
                             Word{"Script", "TeX Gyre Chorus"}}) {
        for (const double height : {0.5, 1.0, 3.0}) {
            SCOPED_TRACE(std::string(word.family) + " at " + std::to_string(height) + " inch");
            PathList outers, holes;
            SortLettering(glyphwords::WordOutlines(view, word.text, word.family, height), outers, holes);
            ASSERT_FALSE(outers.empty());
            const auto shift = static_cast<int32_t>(height * 1500.0);
            PathList shifted = glyphwords::WordOutlines(view, word.text, word.family, height, 1000 + shift,
                                                        1000 + shift / 3);
            SortLettering(std::move(shifted), outers, holes);
            const WeldCheck check = WeldAndMeasure(std::move(outers), std::move(holes));
            EXPECT_EQ(check.crossings, 0u);
            EXPECT_LE(check.area.outside, 0.001 * check.area.expected)
                << "drawn outside " << check.area.outside / check.area.expected;
            EXPECT_LE(check.area.missing, 0.001 * check.area.expected)
                << "left out " << check.area.missing / check.area.expected;
            EXPECT_EQ(check.pointsOutside, 0u);
        }
    }
}

namespace {

// A star polygon {corners/step} round a random centre: a pentagram for {5/2}.
std::unique_ptr<EPath> StarPolygon(std::mt19937& random, int corners, int step)
{
    std::uniform_int_distribution<int32_t> centre(2000, 8000), radius(1500, 5000);
    std::uniform_real_distribution<double> turn(0.0, 1.0), wobble(0.8, 1.0);
    const int32_t cx = centre(random), cy = centre(random), r = radius(random);
    const double start = turn(random);
    PointList points;
    for (int k = 0; k <= corners; ++k) {
        const double angle = 6.283185307179586 * (start + static_cast<double>((k * step) % corners) / corners);
        const double reach = k == corners ? 1.0 : wobble(random);
        points.push_back({cx + static_cast<int32_t>(r * reach * std::cos(angle)),
                          cy + static_cast<int32_t>(r * reach * std::sin(angle))});
    }
    points.back() = points.front();
    return pathopstest::Polyline(points, 1);
}

// A figure-eight: two lobes of `count` points each, drawn one way round and then the other.
std::unique_ptr<EPath> FigureEight(std::mt19937& random)
{
    std::uniform_int_distribution<int32_t> centre(2000, 8000), radius(800, 3000);
    std::uniform_int_distribution<int> countOf(3, 24);
    const int32_t cx = centre(random), cy = centre(random), r = radius(random);
    const int count = countOf(random);
    PointList points;
    for (int k = 0; k < 2 * count; ++k) {
        const double t = 6.283185307179586 * k / (2 * count);
        // A lemniscate: x = r cos t, y = r sin t cos t.
        points.push_back({cx + static_cast<int32_t>(2.0 * r * std::cos(t)),
                          cy + static_cast<int32_t>(r * std::sin(2.0 * t))});
    }
    points.push_back(points.front());
    return pathopstest::Polyline(points, 1);
}

// Random points in a box joined in their order: a scribble that crosses itself many times.
std::unique_ptr<EPath> Scribble(std::mt19937& random)
{
    std::uniform_int_distribution<int> countOf(4, 16);
    std::uniform_int_distribution<int32_t> coordinate(0, 10000);
    const int count = countOf(random);
    PointList points;
    for (int k = 0; k < count; ++k)
        points.push_back({coordinate(random), coordinate(random)});
    points.push_back(points.front());
    return pathopstest::Polyline(points, 1);
}

struct CrossingFamily {
    const char* name;
    std::unique_ptr<EPath> (*make)(std::mt19937&);
};

std::unique_ptr<EPath> Pentagram(std::mt19937& random) { return StarPolygon(random, 5, 2); }
std::unique_ptr<EPath> Heptagram(std::mt19937& random) { return StarPolygon(random, 7, 3); }
std::unique_ptr<EPath> PlainShape(std::mt19937& random) { return RandomShape(random, 10000, 1000, 5000); }

} // namespace

// Each family alone (one outline), and one or two of its outlines with a plain shape: the weld
// gives clean outlines (no crossing) covering the union of what each fills. Every case agrees
// with Clipper within 0.5 % of the area, and all but a few (3 %) within 0.1 %: a thin lobe of a
// scribble moves by a few hundredths of a percent where its crossings are rounded to whole
// units and where two of its loops that meet at a point are parted. A failing case is printed
// with its seed; CALQUERIX_SEED=<seed> runs it alone, CALQUERIX_CASES=<n> runs n.
TEST(WeldReference, OutlinesThatCrossThemselvesWeldToWhatTheyFill)
{
    const CrossingFamily families[] = {{"pentagram", Pentagram},
                                       {"heptagram", Heptagram},
                                       {"figure-eight", FigureEight},
                                       {"scribble", Scribble}};
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed = only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
    const char* countText = std::getenv("CALQUERIX_CASES");
    const int cases = countText ? std::atoi(countText) : (only ? 1 : 400);
    for (const CrossingFamily& family : families) {
        int failures = 0;
        std::vector<std::string> near;
        for (int c = 0; c < cases && failures < 5; ++c) {
            const uint32_t seed = firstSeed + static_cast<uint32_t>(c);
            std::mt19937 random(seed);
            PathList outers;
            outers.push_back(family.make(random));
            const int extra = c % 3; // alone, with a plain shape, with a plain shape and another
            if (extra >= 1)
                outers.push_back(PlainShape(random));
            if (extra >= 2)
                outers.push_back(family.make(random));
            for (auto& outline : outers)
                outline->CreateFlatCopy(1);
            const clipref::Paths expected = clipref::EachFilledUnited(outers);
            const std::size_t count = outers.size();
            PathList weldedOuters, weldedHoles;
            PathList noHoles;
            EPath().WeldPathLists(nullptr, outers, noHoles, weldedOuters, weldedHoles);
            clipref::Paths result = clipref::Flattened(weldedOuters);
            for (auto& hole : clipref::Flattened(weldedHoles))
                result.push_back(std::move(hole));
            const std::size_t crossings = clipref::CrossingPairs(result);
            const clipref::AreaErrors area =
                clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
            std::ostringstream text;
            text << family.name << ", seed " << seed << ", " << count << " outlines: " << crossings
                 << " crossing edge pairs, drawn outside " << area.outside / area.expected << ", left out "
                 << area.missing / area.expected;
            const double worst = std::max(area.outside, area.missing);
            if (crossings != 0 || worst > 0.005 * area.expected) {
                ++failures;
                ADD_FAILURE() << text.str();
            } else if (worst > 0.001 * area.expected) {
                near.push_back(text.str());
            }
        }
        if (static_cast<double>(near.size()) > 0.03 * cases) {
            std::ostringstream all;
            for (const std::string& line : near)
                all << "\n  " << line;
            ADD_FAILURE() << family.name << ": " << near.size() << " of " << cases
                          << " cases differ by more than 0.1 %:" << all.str();
        }
    }
}
