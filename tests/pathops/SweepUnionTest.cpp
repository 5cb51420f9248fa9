// The union engine of the weld (pathops::UniteFilled) against an independent polygon library
// (Clipper1) over generated degenerate families: each element filled by its own nonzero rule,
// the fills united; the result's outlines never cross, outer outlines run clockwise and holes
// the other way, each hole inside the outer outline of its region. A failing case is printed
// with its family and seed; CALQUERIX_SEED=<seed> runs that case alone.

#include "pathops/SweepUnion.h"

#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using PathList = EPath::PathList;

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

clipref::Paths ExpectedRegion(const degenerate::Drawing& drawing)
{
    if (drawing.holes.empty())
        return clipref::EachFilledUnited(drawing.outers);
    clipref::Paths all = clipref::Flattened(drawing.outers);
    for (auto& hole : clipref::Flattened(drawing.holes))
        all.push_back(std::move(hole));
    return clipref::Region(all, ClipperLib::pftNonZero);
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

struct Family {
    const char* name;
    degenerate::Drawing (*make)(std::mt19937&);
    int cases;
};

degenerate::Drawing OneUnitRays(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 100);
    std::uniform_int_distribution<int32_t> centre(-5000, 5000);
    return degenerate::RaysThroughAPoint(count(random), 1.0, centre(random), centre(random));
}

} // namespace

TEST(SweepUnion, EachFamilyUnitesToWhatClipperFills)
{
    const Family families[] = {
        {"spiky stars", degenerate::SpikyStars, 40},
        {"touching holes, outers apart", degenerate::TouchingHolesApart, 200},
        {"touching holes, outers overlapping", degenerate::TouchingHolesOverlapping, 200},
        {"zero-width spikes", degenerate::ZeroWidthSpikes, 200},
        {"shared corners and edges", degenerate::SharedCornersAndEdges, 200},
        {"thin bars", degenerate::ThinBars, 200},
        {"curved scribbles", degenerate::CurvedScribbles, 150},
        {"random polygons", degenerate::RandomPolygons, 100},
        {"a random polygon alone", degenerate::RandomPolygonAlone, 100},
        {"rays through a point", degenerate::RandomRays, 60},
        {"rays of 1-unit bars through a point", OneUnitRays, 60},
    };
    const char* only = std::getenv("CALQUERIX_SEED");
    const uint32_t firstSeed = only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
    for (const Family& family : families) {
        const int cases = only ? 1 : family.cases;
        int failures = 0;
        for (int c = 0; c < cases && failures < 5; ++c) {
            const uint32_t seed = firstSeed + static_cast<uint32_t>(c);
            std::mt19937 random(seed);
            const degenerate::Drawing drawing = family.make(random);
            const clipref::Paths expected = ExpectedRegion(drawing);
            std::vector<pathops::SweepRing> rings;
            ASSERT_TRUE(pathops::UniteFilled(ElementsOf(drawing), rings));
            clipref::Paths result;
            bool oriented = true;
            for (const pathops::SweepRing& ring : rings) {
                oriented = oriented && (TwiceArea(ring.points) < 0.0) == ring.outer;
                clipref::Path path;
                for (const IPoint p : ring.points)
                    path.emplace_back(p.x, p.y);
                result.push_back(std::move(path));
            }
            const std::size_t crossings = clipref::CrossingPairs(result);
            const clipref::AreaErrors area =
                clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
            const double band = 0.5 * clipref::Perimeter(expected);
            const double worst = std::max(area.outside, area.missing);
            if (crossings != 0 || !oriented || worst > 0.001 * area.expected + band) {
                ++failures;
                ADD_FAILURE() << family.name << ", seed " << seed << ": " << crossings
                              << " crossing edge pairs, " << (oriented ? "" : "wrongly turned outlines, ")
                              << "drawn outside " << area.outside / area.expected << ", left out "
                              << area.missing / area.expected;
            }
        }
    }
}
