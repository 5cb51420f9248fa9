// The union engine of the weld (pathops::UniteFilled) against an independent polygon library
// (Clipper1) over generated degenerate families: each element filled by its own nonzero rule,
// the fills united; the result's outlines never cross, outer outlines run clockwise and holes
// the other way, each hole inside the outer outline of its region. The families are those of
// the weld's test (support/DegenerateOutlines.h), a few cases of each, and random polygons
// crowded in a small box. A failing case is printed with its family and seed;
// CALQUERIX_SEED=<seed> runs that case alone.

#include "elements/CoordinateLimit.h"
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

// Unites the family's cases from the seed given on and reports each that goes wrong (five at most).
void CheckFamily(const degenerate::Family& family, uint32_t firstSeed, int cases)
{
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
                   std::fabs(clipref::Area(clipref::Boolean({ClipperPath(hole.points)}, {ClipperPath(holder->points)},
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
            ADD_FAILURE() << family.name << ", seed " << seed << ": " << crossings << " crossing edge pairs, "
                          << (oriented ? "" : "wrongly turned outlines, ")
                          << (held ? "" : "a hole outside its outer outline, ") << "drawn outside "
                          << area.outside / area.expected << ", left out " << area.missing / area.expected;
        }
    }
}

uint32_t FirstSeed()
{
    const char* only = std::getenv("CALQUERIX_SEED");
    return only ? static_cast<uint32_t>(std::strtoul(only, nullptr, 10)) : 1;
}

bool OneSeed()
{
    return std::getenv("CALQUERIX_SEED") != nullptr;
}

} // namespace

TEST(SweepUnion, EachFamilyUnitesToWhatClipperFills)
{
    // The weld's test goes through every case of each family; here a few of each.
    for (const degenerate::Family& family : degenerate::Families())
        CheckFamily(family, FirstSeed(), OneSeed() ? 1 : std::min(family.cases, 40));
}

// The engine's quick tests in floating point give way to exact ones wherever rounding could
// decide: the same drawing moved far from the origin (where those errors grow), up to the
// corners of the document's coordinate range, unites to the same outlines, moved. A case that
// differs is printed with its family, seed and move.
TEST(SweepUnion, DrawingsMovedFarFromTheOriginUniteToTheSameOutlinesMoved)
{
    int differing = 0, compared = 0;
    for (const degenerate::Family& family : degenerate::Families()) {
        int failures = 0;
        for (int c = 0; c < (OneSeed() ? 1 : std::min(family.cases, 20)); ++c) {
            const uint32_t seed = FirstSeed() + static_cast<uint32_t>(c);
            std::mt19937 random(seed);
            const std::vector<pathops::SweepRings> elements = ElementsOf(family.make(random));
            IRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            for (const pathops::SweepRings& element : elements)
                for (const PointList& ring : element)
                    for (const IPoint p : ring)
                        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                                  std::max(bounds.bottom, p.y)};
            std::vector<pathops::SweepRing> near;
            ASSERT_TRUE(pathops::UniteFilled(elements, near));
            // Moves of 2^22 to 2^24, and the drawing put in three corners of the range.
            const IPoint moves[] = {{(1 << 23) + 12345, -(1 << 23) - 6789},
                                    {-(1 << 24) + 777, (1 << 22) + 3},
                                    {CoordinateLimit - bounds.right, CoordinateLimit - bounds.bottom},
                                    {-CoordinateLimit - bounds.left, -CoordinateLimit - bounds.top},
                                    {CoordinateLimit - bounds.right - 3, -CoordinateLimit - bounds.top + 5}};
            for (const IPoint move : moves) {
                std::vector<pathops::SweepRings> moved = elements;
                for (pathops::SweepRings& element : moved)
                    for (PointList& ring : element)
                        for (IPoint& p : ring)
                            p = {p.x + move.x, p.y + move.y};
                std::vector<pathops::SweepRing> far;
                ASSERT_TRUE(pathops::UniteFilled(moved, far));
                bool same = far.size() == near.size();
                for (std::size_t k = 0; same && k < far.size(); ++k) {
                    same = far[k].outer == near[k].outer && far[k].owner == near[k].owner &&
                           far[k].region == near[k].region && far[k].points.size() == near[k].points.size();
                    for (std::size_t m = 0; same && m < far[k].points.size(); ++m)
                        same = far[k].points[m].x == near[k].points[m].x + move.x &&
                               far[k].points[m].y == near[k].points[m].y + move.y;
                }
                ++compared;
                if (!same) {
                    ++differing;
                    if (++failures <= 3)
                        ADD_FAILURE() << family.name << ", seed " << seed << ", moved by (" << move.x << ", "
                                      << move.y << "): " << far.size() << " outlines against " << near.size();
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << compared << " moved drawings";
}

// Crossings and ends on nearly every grid point of a small box, edges through the corners that
// pixels share: an edge through such a corner was once routed through all four pixels round it,
// and its pieces zigzagged across those of the edge through the other two.
TEST(SweepUnion, PolygonsCrowdedOnFewGridPointsUniteToWhatClipperFills)
{
    CheckFamily({"random polygons in a small box", degenerate::SmallBoxPolygons, 1000}, FirstSeed(),
                OneSeed() ? 1 : 1000);
}

// The subjects' fill less or within the cutters' fill (pathops::Combine) against Clipper1's
// difference and intersection of the two regions: two drawings of the degenerate families (or
// one family with two seeds), each filled as in the union above. A failing case is printed with
// its families and seeds.
TEST(SweepUnion, SubjectsLessOrWithinCuttersGiveClippersDifferenceAndIntersection)
{
    struct Case {
        const char* subjects;
        const char* cutters;
        int seeds;
    } cases[] = {
        {"spiky stars", "spiky stars", 20},
        {"random polygons", "random polygons", 40},
        {"shared corners and edges", "shared corners and edges", 40},
        {"touching holes, outers overlapping", "random polygons", 40},
        {"random polygons", "touching holes, outers apart", 40},
        {"zero-width spikes", "thin bars", 40},
        {"thin bars", "shared corners and edges", 40},
        {"rays through a point", "rays of 1-unit bars through a point", 20},
        {"curved scribbles", "spiky stars", 20},
        {"a random polygon alone", "a random polygon alone", 40},
    };
    const std::vector<degenerate::Family> families = degenerate::Families();
    auto family = [&](const char* name) {
        const auto found = std::find_if(families.begin(), families.end(),
                                        [&](const degenerate::Family& f) { return std::string(f.name) == name; });
        EXPECT_NE(found, families.end()) << name;
        return found;
    };
    const struct {
        pathops::Combine combine;
        ClipperLib::ClipType clip;
        const char* name;
    } rules[] = {{pathops::Combine::Difference, ClipperLib::ctDifference, "less"},
                 {pathops::Combine::Intersection, ClipperLib::ctIntersection, "within"}};
    for (const Case& c : cases) {
        const auto subjectFamily = family(c.subjects), cutterFamily = family(c.cutters);
        ASSERT_TRUE(subjectFamily != families.end() && cutterFamily != families.end());
        int failures = 0;
        for (int s = 1; s <= c.seeds && failures < 3; ++s) {
            const auto seed = static_cast<uint32_t>(s);
            std::mt19937 subjectRandom(seed), cutterRandom(seed + 7919u);
            const degenerate::Drawing subjects = subjectFamily->make(subjectRandom);
            const degenerate::Drawing cutters = cutterFamily->make(cutterRandom);
            std::vector<pathops::SweepRings> elements = ElementsOf(subjects);
            std::vector<char> kinds(elements.size(), 0);
            for (pathops::SweepRings& element : ElementsOf(cutters)) {
                elements.push_back(std::move(element));
                kinds.push_back(1);
            }
            const clipref::Paths subjectRegion = degenerate::ExpectedRegion(subjects);
            const clipref::Paths cutterRegion = degenerate::ExpectedRegion(cutters);
            for (const auto& rule : rules) {
                const clipref::Paths expected = clipref::Boolean(subjectRegion, cutterRegion, rule.clip);
                std::vector<pathops::SweepRing> rings;
                ASSERT_TRUE(pathops::UniteFilled(elements, rings, {}, rule.combine, kinds));
                clipref::Paths result;
                bool oriented = true;
                for (const pathops::SweepRing& ring : rings) {
                    oriented = oriented && (TwiceArea(ring.points) < 0.0) == ring.outer;
                    result.push_back(ClipperPath(ring.points));
                }
                const std::size_t crossings = clipref::CrossingPairs(result);
                const clipref::AreaErrors area =
                    clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
                // Each crossing rounded to the grid moves the outline by up to half a unit.
                const double band = 0.5 * (clipref::Perimeter(subjectRegion) + clipref::Perimeter(cutterRegion));
                const double worst = std::max(area.outside, area.missing);
                if (crossings != 0 || !oriented || worst > 0.001 * area.expected + band) {
                    ++failures;
                    ADD_FAILURE() << c.subjects << " " << rule.name << " " << c.cutters << ", seed " << seed
                                  << " (cutters " << seed + 7919u << "): " << crossings << " crossing edge pairs, "
                                  << (oriented ? "" : "wrongly turned outlines, ") << "drawn outside "
                                  << area.outside << ", left out " << area.missing << " of " << area.expected;
                }
            }
        }
    }
}
