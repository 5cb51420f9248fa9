// The union engine of the weld (pathops::UniteFilled) against an independent polygon library
// (Clipper1) over generated degenerate families: each element filled by its own nonzero rule,
// the fills united; the result's outlines never cross, outer outlines run clockwise and holes
// the other way, each hole inside the outer outline of its region. The families are those of
// the weld's test (support/DegenerateOutlines.h), a few cases of each. A failing case is printed
// with its family and seed; CALQUERIX_SEED=<seed> runs that case alone.

#include "elements/PathList.h"
#include "pathops/SweepUnion.h"

#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"
#include "support/DegenerateRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

pathops::SweepRings RingsOf(const clipref::Paths& paths)
{
    pathops::SweepRings rings;
    for (const clipref::Path& path : paths) {
        PointList ring;
        for (const auto& p : path)
            ring.push_back({static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y)});
        rings.push_back(std::move(ring));
    }
    return rings;
}

// The elements of a drawing: with holes, all its outlines make one element (a hole gives back
// what no other outline covers); without, each outline is an element of its own.
std::vector<pathops::SweepRings> ElementsOf(const degenerate::Drawing& drawing)
{
    std::vector<pathops::SweepRings> elements;
    if (drawing.holes.empty()) {
        for (const auto& outer : drawing.outers)
            elements.push_back(RingsOf(clipref::Flattened(*outer)));
        return elements;
    }
    clipref::Paths all = clipref::Flattened(drawing.outers);
    for (auto& hole : clipref::Flattened(drawing.holes))
        all.push_back(std::move(hole));
    elements.push_back(RingsOf(all));
    return elements;
}

double TwiceArea(const PointList& ring)
{
    double twice = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const IPoint a = ring[k], b = ring[(k + 1) % ring.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice;
}

clipref::Path ClipperPath(const PointList& points)
{
    clipref::Path path;
    for (const IPoint p : points)
        path.emplace_back(p.x, p.y);
    return path;
}

} // namespace

TEST(SweepUnion, EachFamilyUnitesToWhatClipperFills)
{
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed = only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
    for (const degenerate::Family& family : degenerate::Families()) {
        // The weld's test goes through every case of each family; here a few of each.
        const int cases = only ? 1 : std::min(family.cases, 40);
        int failures = 0;
        for (int c = 0; c < cases && failures < 5; ++c) {
            const uint32_t seed = firstSeed + static_cast<uint32_t>(c);
            std::mt19937 random(seed);
            const degenerate::Drawing drawing = family.make(random);
            const clipref::Paths expected = degenerate::ExpectedRegion(drawing);
            std::vector<pathops::SweepRing> rings;
            ASSERT_TRUE(pathops::UniteFilled(ElementsOf(drawing), rings));
            clipref::Paths result;
            bool oriented = true;
            for (const pathops::SweepRing& ring : rings) {
                oriented = oriented && (TwiceArea(ring.points) < 0.0) == ring.outer;
                result.push_back(ClipperPath(ring.points));
            }
            // Each hole lies inside the outer outline of its region (it may touch it).
            bool held = true;
            for (const pathops::SweepRing& hole : rings) {
                if (hole.outer)
                    continue;
                const auto holder = std::find_if(rings.begin(), rings.end(), [&](const pathops::SweepRing& ring) {
                    return ring.outer && ring.region == hole.region;
                });
                held = held && holder != rings.end() &&
                       std::fabs(clipref::Area(clipref::Boolean({ClipperPath(hole.points)},
                                                                {ClipperPath(holder->points)},
                                                                ClipperLib::ctDifference))) < 1.0;
            }
            const std::size_t crossings = clipref::CrossingPairs(result);
            const clipref::AreaErrors area =
                family.areasOnly ? clipref::CompareAreas(clipref::Region(result, ClipperLib::pftEvenOdd), expected)
                                 : clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
            const double band = 0.5 * clipref::Perimeter(expected);
            const double worst = std::max(area.outside, area.missing);
            if (crossings != 0 || !oriented || !held || worst > 0.001 * area.expected + band) {
                ++failures;
                ADD_FAILURE() << family.name << ", seed " << seed << ": " << crossings
                              << " crossing edge pairs, " << (oriented ? "" : "wrongly turned outlines, ")
                              << (held ? "" : "a hole outside its outer outline, ")
                              << "drawn outside " << area.outside / area.expected << ", left out "
                              << area.missing / area.expected;
            }
        }
    }
}
