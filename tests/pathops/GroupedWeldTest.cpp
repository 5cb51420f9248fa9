// The weld of a page of many outlines group by group and as a tree, pinned to the weld one by one
// (EPath::WeldPathLists) and to Clipper's union on random pages: the same region, the same outer
// outlines with the same looks in the same order, the same holes. Outlines that meet nothing
// pass the weld without the union engine, and groups whose bounds meet go to it one by one:
// the outlines are those of one sweep of the whole page, in its order.

#include "PathOpsSupport.h"

#include "elements/PathList.h"
#include "pathops/GroupedWeld.h"
#include "pathops/SharedStretches.h"
#include "pathops/SweepUnion.h"
#include "support/ClipperReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double FullTurn = 6.283185307179586;

// A wobbly ring round the centre, clockwise (a letter's outer outline) or not (its counter).
std::unique_ptr<EPath> Wobbly(int32_t cx, int32_t cy, double radius, int seed, bool clockwise, int nodes = 40)
{
    PointList points;
    for (int i = 0; i <= nodes; ++i) {
        const double a = FullTurn * (i % nodes) / nodes * (clockwise ? -1.0 : 1.0);
        const double r = radius * (1.0 + 0.25 * std::sin(a * (3 + seed % 4)) + 0.06 * std::cos(a * 7));
        points.push_back({cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a))});
    }
    auto path = pathopstest::Polyline(points, 1);
    path->m_clockwise = clockwise ? 1 : 0;
    return path;
}

// Each outline of a page has a look of its own.
void GiveLooks(PathList& list, uint32_t first)
{
    for (std::size_t k = 0; k < list.size(); ++k) {
        list[k]->SetBrushColor(first + static_cast<uint32_t>(k) * 3, 0);
        list[k]->SetPenColor(first + static_cast<uint32_t>(k) * 5 + 1, 0);
    }
}

struct Page {
    PathList outers;
    PathList holes;
};

// Letters in rows and columns closer than their size: each touches its neighbours and the page
// welds into one body with a hole between every four letters.
Page TouchingGrid(std::mt19937& random, int columns, int rows, bool shuffled)
{
    Page page;
    std::uniform_int_distribution<int> jitter(-300, 300);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            page.outers.push_back(Wobbly(5000 + column * 9500 + jitter(random), 5000 + row * 8000 + jitter(random),
                                         5200, row * columns + column, true));
    if (shuffled)
        std::shuffle(page.outers.begin(), page.outers.end(), random);
    return page;
}

// A block of touching letters crossed by a row of small squares apart from one another.
Page BlockCrossedBySquares()
{
    Page page;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 16; ++column)
            page.outers.push_back(Wobbly(column * 9000, 20000 + row * 8000, 5200, row + column, true, 32));
    for (int i = 0; i < 500; ++i)
        page.outers.push_back(pathopstest::Square(50000 + i * 3000, 50000, 52000 + i * 3000, 52000, true));
    return page;
}

// Random blobs over a field, some apart, some overlapping in chains, some closing rings with
// holes, some lying in those holes.
Page ScatteredBlobs(std::mt19937& random, int count, int32_t field)
{
    Page page;
    std::uniform_int_distribution<int32_t> place(0, field);
    std::uniform_real_distribution<double> size(1500.0, 4500.0);
    for (int k = 0; k < count; ++k)
        page.outers.push_back(Wobbly(place(random), place(random), size(random), k, true, 24));
    return page;
}

// Letters with a counter each, in lines: apart from one another, or touching their neighbours
// in the line.
Page LettersWithCounters(int count, int32_t step)
{
    Page page;
    for (int k = 0; k < count; ++k) {
        const int32_t cx = 5000 + (k % 40) * step, cy = 5000 + (k / 40) * 14000;
        page.outers.push_back(Wobbly(cx, cy, 4600, k, true));
        page.holes.push_back(Wobbly(cx, cy, 1800, k + 1, false, 20));
    }
    return page;
}

// Rings of touching blobs, each with a free blob inside the hole it closes.
Page RingsWithIslands(int rings)
{
    Page page;
    for (int r = 0; r < rings; ++r) {
        const int32_t cx = 20000 + (r % 6) * 60000, cy = 20000 + (r / 6) * 60000;
        for (int k = 0; k < 14; ++k) {
            const double a = -FullTurn * k / 14;
            page.outers.push_back(Wobbly(cx + static_cast<int32_t>(18000 * std::cos(a)),
                                         cy + static_cast<int32_t>(18000 * std::sin(a)), 5200, k, true));
        }
        page.outers.push_back(Wobbly(cx, cy, 4000, r, true));
    }
    return page;
}

PathList Copies(const PathList& list)
{
    PathList copies;
    for (const auto& path : list)
        copies.emplace_back(static_cast<EPath*>(path->Clone().release()));
    return copies;
}

struct WeldedRegions {
    PathList outers;
    PathList holes;
};

clipref::Paths RegionOf(const WeldedRegions& weld)
{
    clipref::Paths paths = clipref::Flattened(weld.outers);
    for (auto& hole : clipref::Flattened(weld.holes))
        paths.push_back(std::move(hole));
    return clipref::Region(paths, ClipperLib::pftEvenOdd);
}

using Look = std::tuple<uint32_t, uint32_t, int32_t>;

std::vector<Look> LooksOf(const PathList& list)
{
    std::vector<Look> looks;
    for (const auto& path : list)
        looks.emplace_back(path->GetBrushColor(), path->GetPenColor(), path->m_clockwise);
    return looks;
}

std::vector<Look> Sorted(std::vector<Look> looks)
{
    std::sort(looks.begin(), looks.end());
    return looks;
}

clipref::Paths AllOf(const Page& page)
{
    clipref::Paths paths = clipref::Flattened(page.outers);
    for (auto& hole : clipref::Flattened(page.holes))
        paths.push_back(std::move(hole));
    return paths;
}

// The number of holes of at least 0.001 square inch (a square of 0.03 inch): what is left
// where two outlines touch is less.
constexpr double WideHole = 100000.0;

std::size_t WideHoles(const PathList& holes)
{
    return static_cast<std::size_t>(std::count_if(holes.begin(), holes.end(), [](const auto& hole) {
        return std::fabs(clipref::Area(clipref::Flattened(*hole))) >= WideHole;
    }));
}

// The same for Clipper's region: its holes run the other way round from its outer outlines.
std::size_t WideHoles(const clipref::Paths& region)
{
    return static_cast<std::size_t>(std::count_if(region.begin(), region.end(), [](const auto& polygon) {
        return ClipperLib::Area(polygon) <= -WideHole;
    }));
}

// The closed outline of a straight path as the union engine takes it: without its closing point
// and without a point repeated in a row.
PointList RingOf(const EPath& path)
{
    PointList ring;
    for (const IPoint p : path.m_points)
        if (ring.empty() || ring.back() != p)
            ring.push_back(p);
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    return ring;
}

// The corners of a closed outline (the points where it turns), in the order of their places:
// the same outline starting anywhere and running either way gives the same list.
PointList SortedCorners(PointList ring)
{
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    bool dropped = true;
    while (dropped && ring.size() >= 3) {
        dropped = false;
        PointList kept;
        for (std::size_t k = 0, n = ring.size(); k < n; ++k) {
            const IPoint a = ring[(k + n - 1) % n], p = ring[k], b = ring[(k + 1) % n];
            const int64_t cross =
                (int64_t{p.x} - a.x) * (int64_t{b.y} - p.y) - (int64_t{p.y} - a.y) * (int64_t{b.x} - p.x);
            if (cross != 0 || dropped)
                kept.push_back(p);
            else
                dropped = true;
        }
        ring = std::move(kept);
    }
    std::sort(ring.begin(), ring.end(), [](IPoint p, IPoint q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    return ring;
}

struct Outline {
    PointList corners;
    bool outer = false;
};

// What one sweep of the whole page gives: each outline filled by its own rule and the fills
// united (no holes given), or everything filled together; the outer outlines in the order of
// the first outline each holds, the holes in the order of the body they lie in. Slivers left
// along shared edges are left out.
void OneSweepOfTheWholePage(const Page& page, std::vector<Outline>& outers, std::vector<Outline>& holes)
{
    std::vector<pathops::SweepRings> elements;
    for (const PathList* list : {&page.outers, &page.holes})
        for (const auto& path : *list)
            elements.push_back({RingOf(*path)});
    std::vector<pathops::SweepRing> rings;
    if (page.holes.empty()) {
        ASSERT_TRUE(pathops::UniteFilled(elements, rings));
    } else {
        pathops::SweepRings all;
        std::vector<int> owners;
        for (std::size_t k = 0; k < elements.size(); ++k) {
            all.push_back(elements[k].front());
            owners.push_back(static_cast<int>(k));
        }
        ASSERT_TRUE(pathops::FillTogether(all, owners, rings));
    }
    std::stable_sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) { return a.owner < b.owner; });
    for (const auto& ring : rings) {
        auto path = pathopstest::Polyline(ring.points, 1);
        if (pathops::IsSliver(*path))
            continue;
        (ring.outer ? outers : holes).push_back({SortedCorners(ring.points), ring.outer});
    }
}

// The outlines the weld gave, slivers left out; each outer outline clockwise, each hole not.
std::vector<Outline> OutlinesOf(PathList& list, bool outer)
{
    std::vector<Outline> outlines;
    for (auto& path : list) {
        EXPECT_EQ(path->m_clockwise != 0, outer);
        if (pathops::IsSliver(*path))
            continue;
        auto flat = path->CreatePathCopy(1, 0);
        outlines.push_back({SortedCorners(flat ? flat->m_points : path->m_points), outer});
    }
    return outlines;
}

// Letters apart with two counters each (an 8, a B).
Page LettersWithTwoCounters(int count)
{
    Page page;
    for (int k = 0; k < count; ++k) {
        const int32_t cx = 5000 + (k % 30) * 12000, cy = 5000 + (k / 30) * 14000;
        page.outers.push_back(Wobbly(cx, cy, 5000, k, true));
        page.holes.push_back(Wobbly(cx - (k % 2 == 0 ? 1 : -1) * 200, cy + 1800, 1000, k + 1, false, 16));
        page.holes.push_back(Wobbly(cx + (k % 2 == 0 ? 1 : -1) * 200, cy - 1800, 1000, k + 2, false, 16));
    }
    return page;
}

// Letters apart, among them outlines that touch another at a corner or along an edge, one
// that passes twice through a point of its own, one that crosses itself, a counter running the
// same way round as its letter, a counter outside any letter and a letter in a counter.
Page LettersApartAndOddOutlines()
{
    Page page = LettersWithCounters(60, 11000);
    page.outers.push_back(pathopstest::Square(0, 100000, 2000, 102000, true));
    page.outers.push_back(pathopstest::Square(2000, 102000, 4000, 104000, true)); // a corner met
    page.outers.push_back(pathopstest::Square(10000, 100000, 12000, 102000, true));
    page.outers.push_back(pathopstest::Square(12000, 100500, 14000, 101500, true)); // along an edge
    page.outers.push_back(pathopstest::Polyline(
        {{20000, 100000}, {20000, 102000}, {22000, 102000}, {24000, 104000}, {24000, 102000}, {22000, 102000},
         {22000, 100000}, {20000, 100000}},
        1)); // twice through (22000, 102000)
    page.outers.push_back(
        pathopstest::Polyline({{30000, 100000}, {34000, 104000}, {34000, 100000}, {30000, 104000}, {30000, 100000}}, 1));
    page.outers.push_back(Wobbly(60000, 110000, 4600, 3, true));
    page.holes.push_back(Wobbly(60000, 110000, 1800, 4, true, 20)); // the same way round
    page.holes.push_back(Wobbly(80000, 110000, 1800, 5, false, 20)); // in no letter
    page.outers.push_back(Wobbly(100000, 110000, 4600, 6, true));
    page.holes.push_back(Wobbly(100000, 110000, 2500, 7, false, 20));
    page.outers.push_back(pathopstest::Square(99500, 109500, 100500, 110500, true)); // in the counter
    return page;
}

// Blobs apart, and small blobs inside a third of them, the small ones first in the list: a
// blob holding one comes in the small one's place.
Page BlobsInsideBlobs(int count)
{
    Page page;
    PathList big;
    for (int k = 0; k < count; ++k) {
        const int32_t cx = 5000 + (k % 20) * 15000, cy = 5000 + (k / 20) * 15000;
        if (k % 3 == 0)
            page.outers.push_back(Wobbly(cx, cy, 1500, k + 1, k % 2 == 0, 16));
        big.push_back(Wobbly(cx, cy, 5500, k, true));
    }
    for (auto& blob : big)
        page.outers.push_back(std::move(blob));
    return page;
}

} // namespace

TEST(GroupedWeld, EqualsTheWeldOneByOneOnRandomPages)
{
    const struct {
        const char* name;
        std::function<Page(std::mt19937&)> make;
    } cases[] = {
        {"a grid of touching letters in page order", [](std::mt19937& r) { return TouchingGrid(r, 14, 10, false); }},
        {"a grid of touching letters in any order", [](std::mt19937& r) { return TouchingGrid(r, 12, 9, true); }},
        {"a single row of touching letters", [](std::mt19937& r) { return TouchingGrid(r, 90, 1, false); }},
        {"a block of touching letters crossed by squares", [](std::mt19937&) { return BlockCrossedBySquares(); }},
        {"blobs scattered thinly", [](std::mt19937& r) { return ScatteredBlobs(r, 600, 400000); }},
        {"blobs scattered densely", [](std::mt19937& r) { return ScatteredBlobs(r, 300, 90000); }},
        {"letters with counters apart", [](std::mt19937&) { return LettersWithCounters(300, 11000); }},
        {"letters with counters touching in lines", [](std::mt19937&) { return LettersWithCounters(300, 8500); }},
        {"rings of blobs round free blobs", [](std::mt19937&) { return RingsWithIslands(12); }},
    };
    for (const auto& c : cases) {
        for (const uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            Page page = c.make(random);
            GiveLooks(page.outers, 0x100000);
            GiveLooks(page.holes, 0x800000);

            WeldedRegions one, grouped;
            {
                PathList outers = Copies(page.outers), holes = Copies(page.holes);
                ASSERT_EQ(EPath().WeldPathLists(nullptr, outers, holes, one.outers, one.holes), 1);
            }
            {
                PathList outers = Copies(page.outers), holes = Copies(page.holes);
                ASSERT_EQ(pathops::WeldInGroups(nullptr, outers, holes, grouped.outers, grouped.holes), 1);
            }
            // The region: as Clipper unites the outlines given, and as the weld one by one gives it.
            const clipref::Paths truth = clipref::Region(AllOf(page), ClipperLib::pftNonZero);
            const clipref::Paths region = RegionOf(grouped);
            const clipref::AreaErrors errors = clipref::Compare(region, truth);
            EXPECT_LE(errors.outside, 2e-5 * errors.expected);
            EXPECT_LE(errors.missing, 2e-5 * errors.expected);
            const clipref::AreaErrors fromOne = clipref::Compare(region, RegionOf(one));
            EXPECT_LE(fromOne.outside + fromOne.missing, 5e-5 * fromOne.expected);

            // The outer outlines one for one, in the same order, with the same looks.
            ASSERT_EQ(grouped.outers.size(), one.outers.size());
            EXPECT_EQ(LooksOf(grouped.outers), LooksOf(one.outers));
            for (std::size_t k = 0; k < one.outers.size(); ++k)
                pathopstest::ExpectBoundsNear(pathopstest::Bounds(*grouped.outers[k]),
                                              pathopstest::Bounds(*one.outers[k]), 2);

            // The holes of the union as Clipper finds them, besides slivers where outlines touch
            // (the weld one by one misses one now and then); the holes the welded bodies leave
            // take the look of a body.
            EXPECT_EQ(WideHoles(grouped.holes), WideHoles(truth)) << "one by one: " << WideHoles(one.holes);
            const std::vector<Look> bodies = Sorted(LooksOf(one.outers));
            for (const auto& hole : grouped.holes) {
                if (!page.holes.empty())
                    break; // the holes given keep their own looks
                const Look look{hole->GetBrushColor(), hole->GetPenColor(), 1};
                EXPECT_TRUE(std::binary_search(bodies.begin(), bodies.end(), look)) << std::get<0>(look);
            }
        }
    }
}

TEST(GroupedWeld, GivesWhatOneSweepOfTheWholePageGives)
{
    const struct {
        const char* name;
        std::function<Page()> make;
    } cases[] = {
        {"letters with counters apart", [] { return LettersWithCounters(300, 11000); }},
        {"letters with counters touching in lines", [] { return LettersWithCounters(200, 8500); }},
        {"letters with two counters", [] { return LettersWithTwoCounters(120); }},
        {"letters apart and odd outlines", [] { return LettersApartAndOddOutlines(); }},
        {"blobs inside blobs", [] { return BlobsInsideBlobs(120); }},
        {"blobs scattered", [] {
             std::mt19937 random(7);
             return ScatteredBlobs(random, 400, 300000);
         }},
        {"rings of blobs round free blobs", [] { return RingsWithIslands(6); }},
        {"triangles a few units apart along a slanted edge, their bounds meeting", [] {
             // Pairs 0 to 8 units apart: the near ones go to the engine together, the others alone.
             Page page;
             for (int32_t gap = 0; gap <= 8; ++gap) {
                 const int32_t x = gap * 30000;
                 page.outers.push_back(
                     pathopstest::Polyline({{x, 0}, {x, 9973}, {x + 10007, 0}, {x, 0}}, 1));
                 page.outers.push_back(pathopstest::Polyline(
                     {{x + 10007 + gap, gap}, {x + gap, 9973 + gap}, {x + 10007 + gap, 9973 + gap}, {x + 10007 + gap, gap}},
                     1));
             }
             return page;
         }},
        {"a heap of circles one inside another", [] {
             // More pairs of meeting bounds than the weld keeps: the whole heap goes to the engine.
             Page page;
             for (int k = 0; k < 130; ++k)
                 page.outers.push_back(pathopstest::Circle(0, 0, 2000 + 150 * k, k % 2 == 0));
             return page;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page page = c.make();
        GiveLooks(page.outers, 0x100000);
        GiveLooks(page.holes, 0x800000);
        std::vector<Outline> outers, holes;
        OneSweepOfTheWholePage(page, outers, holes);

        WeldedRegions weld;
        PathList givenOuters = Copies(page.outers), givenHoles = Copies(page.holes);
        ASSERT_EQ(pathops::WeldInGroups(nullptr, givenOuters, givenHoles, weld.outers, weld.holes), 1);
        for (const auto& [made, expected] : {std::pair{OutlinesOf(weld.outers, true), outers},
                                             std::pair{OutlinesOf(weld.holes, false), holes}}) {
            ASSERT_EQ(made.size(), expected.size());
            for (std::size_t k = 0; k < made.size(); ++k)
                EXPECT_EQ(made[k].corners, expected[k].corners) << (expected[k].outer ? "outer " : "hole ") << k;
        }
    }
}

// An engine outline made a path keeps the way it runs: outer outlines clockwise, holes the other
// way, with the flag saying so. A sliver less than a unit thick, its top corner a few units from
// the next, reads the wrong way round by the turn at the top of its points thinned to 35 units;
// turned so, it lay outside its body and was filled twice over.
TEST(GroupedWeld, AMadeOutlineRunsAsItsRingDoes)
{
    const PointList sliver{{6686, 9374}, {6660, 9349}, {6587, 9349}, {950, 9384}, {899, 9384}, {883, 9385}};
    PointList sliverBackwards(sliver.rbegin(), sliver.rend());
    const PointList square{{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
    PointList squareBackwards(square.rbegin(), square.rend());
    struct Case {
        const char* name;
        PointList points;
        bool outer;
    } cases[] = {
        {"a thin sliver as an outer outline", sliver, true},
        {"a thin sliver as a hole", sliverBackwards, false},
        {"a square as an outer outline", square, true},
        {"a square as a hole", squareBackwards, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pathops::SweepRing ring;
        ring.points = c.points;
        ring.outer = c.outer;
        EPath look;
        const std::unique_ptr<EPath> made = pathops::MadeOutline(ring, look);
        double twiceArea = 0.0;
        for (std::size_t k = 0; k + 1 < made->m_points.size(); ++k)
            twiceArea += static_cast<double>(made->m_points[k].x) * made->m_points[k + 1].y -
                         static_cast<double>(made->m_points[k + 1].x) * made->m_points[k].y;
        EXPECT_EQ(twiceArea < 0.0, c.outer) << "twice its area " << twiceArea;
        EXPECT_EQ(made->m_clockwise, c.outer ? 1 : 0);
    }
}
