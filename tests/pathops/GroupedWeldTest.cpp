// The weld of a page of many outlines group by group and as a tree, pinned to the weld one by one
// (EPath::WeldPathLists) and to Clipper's union on random pages: the same region, the same outer
// outlines with the same looks in the same order, the same holes.

#include "PathOpsSupport.h"

#include "elements/PathList.h"
#include "pathops/GroupedWeld.h"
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

constexpr double TwoPi = 6.283185307179586;

// A wobbly ring round the centre, clockwise (a letter's outer outline) or not (its counter).
std::unique_ptr<EPath> Wobbly(int32_t cx, int32_t cy, double radius, int seed, bool clockwise, int nodes = 40)
{
    PointList points;
    for (int i = 0; i <= nodes; ++i) {
        const double a = TwoPi * (i % nodes) / nodes * (clockwise ? -1.0 : 1.0);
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
            const double a = -TwoPi * k / 14;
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

struct Weld {
    PathList outers;
    PathList holes;
};

clipref::Paths RegionOf(const Weld& weld)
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

            Weld one, grouped;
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
