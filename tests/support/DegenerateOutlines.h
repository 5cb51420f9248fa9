#pragma once
// Outlines that are no clean lettering, as a user draws or traces them, generated from a seed
// for the property tests of the weld and the contour: stars whose spikes cross, outlines that
// share corners and edges, holes that touch their outer outline, spikes of no width, thin bars,
// bars crossing at one point, circles of many nodes. Document units, y up; outer outlines run
// clockwise, holes counter-clockwise. Families() lists them for the tests that go through all.

#include "support/PathBuilders.h"

#include "elements/EPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace degenerate {

using PathList = EPath::PathList;

constexpr double TwoPi = 6.283185307179586;

struct Drawing {
    PathList outers;
    PathList holes;
};

inline IPoint Rounded(double x, double y)
{
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

// A closed outline through the points (the first is not repeated), recalculated, turned to run
// clockwise (y up) or counter-clockwise.
inline std::unique_ptr<EPath> Outline(PointList points, bool clockwise)
{
    points.push_back(points.front());
    // Every point kept: the sides of a bar 1 unit wide are closer than the points a
    // recalculation drops.
    auto path = Recalculated(MakePolyline(std::move(points), true), 0);
    if ((path->m_clockwise != 0) != clockwise) {
        path->Reverse();
        path->Recalc(0);
    }
    return path;
}

// A star of `spikes` spikes between the radii, turned by `turn` of a spike.
inline PointList StarPoints(int spikes, double cx, double cy, double inner, double outer, double turn)
{
    PointList points;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double t = TwoPi * (k + 2.0 * turn) / (2.0 * spikes);
        const double r = k % 2 == 0 ? outer : inner;
        points.push_back(Rounded(cx + r * std::cos(t), cy + r * std::sin(t)));
    }
    return points;
}

// A polygon of `count` points round the centre, at the radius.
inline PointList CirclePoints(int count, double cx, double cy, double r)
{
    PointList points;
    for (int k = 0; k < count; ++k) {
        const double t = TwoPi * k / count;
        points.push_back(Rounded(cx + r * std::cos(t), cy + r * std::sin(t)));
    }
    return points;
}

// A bar of the width from a to b (its ends square).
inline PointList BarPoints(double ax, double ay, double bx, double by, double width)
{
    const double length = std::hypot(bx - ax, by - ay);
    const double nx = -(by - ay) / length * width / 2.0, ny = (bx - ax) / length * width / 2.0;
    return {Rounded(ax + nx, ay + ny), Rounded(bx + nx, by + ny), Rounded(bx - nx, by - ny),
            Rounded(ax - nx, ay - ny)};
}

// Two or three stars of 10 to 60 thin spikes laid over one another, a little apart and turned:
// each spike crosses several of the others'.
inline Drawing SpikyStars(std::mt19937& random)
{
    std::uniform_int_distribution<int> spikes(10, 60), count(2, 3);
    std::uniform_real_distribution<double> shift(-8000.0, 8000.0), turn(0.0, 1.0), inner(0.1, 0.4);
    Drawing drawing;
    const int n = count(random);
    for (int k = 0; k < n; ++k)
        drawing.outers.push_back(
            Outline(StarPoints(spikes(random), shift(random), shift(random), 100000.0 * inner(random), 100000.0,
                               turn(random)),
                    true));
    return drawing;
}

// Random polygons of 10 to 120 points in a box, one or two (`most`): each crosses itself many
// times.
inline Drawing RandomPolygons(std::mt19937& random, int most)
{
    std::uniform_int_distribution<int> count(10, 120), outlines(1, most);
    std::uniform_int_distribution<int32_t> coordinate(0, 20000);
    Drawing drawing;
    const int n = outlines(random);
    for (int k = 0; k < n; ++k) {
        PointList points;
        const int c = count(random);
        for (int p = 0; p < c; ++p)
            points.push_back({coordinate(random), coordinate(random)});
        drawing.outers.push_back(Outline(std::move(points), true));
    }
    return drawing;
}
inline Drawing RandomPolygons(std::mt19937& random)
{
    return RandomPolygons(random, 2);
}
inline Drawing RandomPolygonAlone(std::mt19937& random)
{
    return RandomPolygons(random, 1);
}

// One or two closed outlines of 3 to 6 curves with their ends and handles at random in a box:
// curved outlines that cross themselves (a loop drawn by hand), and a plain square.
inline Drawing CurvedScribbles(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 6), outlines(1, 2);
    std::uniform_int_distribution<int32_t> coordinate(0, 20000);
    Drawing drawing;
    const int n = outlines(random);
    for (int k = 0; k < n; ++k) {
        std::vector<int32_t> kinds{PathMoveTo};
        const IPoint first{coordinate(random), coordinate(random)};
        PointList points{first};
        const int curves = count(random);
        for (int c = 0; c < curves; ++c) {
            kinds.push_back(PathBezier);
            points.push_back({coordinate(random), coordinate(random)});
            points.push_back({coordinate(random), coordinate(random)});
            points.push_back(c + 1 == curves ? first : IPoint{coordinate(random), coordinate(random)});
        }
        drawing.outers.push_back(Recalculated(MakePath(std::move(kinds), std::move(points), true), 0));
    }
    drawing.outers.push_back(Outline({{5000, 5000}, {5000, 9000}, {9000, 9000}, {9000, 5000}}, true));
    return drawing;
}

// Squares and triangles on a coarse grid: they share corners and whole or partial edges
// exactly (a checkerboard, rows of tiles, fans round one corner).
inline Drawing SharedCornersAndEdges(std::mt19937& random)
{
    std::uniform_int_distribution<int> cells(0, 5), count(2, 12), kind(0, 2);
    Drawing drawing;
    const int32_t step = 1000;
    const int n = count(random);
    for (int k = 0; k < n; ++k) {
        const int32_t x = cells(random) * step, y = cells(random) * step;
        switch (kind(random)) {
        case 0: // a square of one or two cells
            drawing.outers.push_back(
                Outline({{x, y}, {x, y + step * (1 + k % 2)}, {x + step, y + step * (1 + k % 2)}, {x + step, y}},
                        true));
            break;
        case 1: // a triangle on a cell's diagonal
            drawing.outers.push_back(Outline({{x, y}, {x, y + step}, {x + step, y}}, true));
            break;
        default: // a triangle from the cell's corner to the middle of a far edge
            drawing.outers.push_back(Outline({{x, y}, {x + step / 2, y + step}, {x + step, y + step}}, true));
            break;
        }
    }
    return drawing;
}

// Two to four outer squares, each with a hole that touches it: at one point (a diamond whose
// corner lies on the outer's edge, or a triangle whose corner is the outer's corner), or along
// an edge (a square hole laid against the outer's edge). The squares lie apart, or anywhere
// (overlapping one another and the others' holes) when asked.
inline Drawing TouchingHoles(std::mt19937& random, bool overlapping)
{
    std::uniform_int_distribution<int> count(2, 4), kind(0, 2);
    std::uniform_int_distribution<int32_t> place(0, 12000), shift(0, 900);
    Drawing drawing;
    const int n = count(random);
    for (int k = 0; k < n; ++k) {
        const int32_t s = 4000;
        const int32_t x = overlapping ? place(random) : k * 5000 + shift(random);
        const int32_t y = overlapping ? place(random) : shift(random);
        drawing.outers.push_back(Outline({{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}}, true));
        switch (kind(random)) {
        case 0: // a diamond touching the left edge at its middle
            drawing.holes.push_back(
                Outline({{x, y + s / 2}, {x + s / 4, y + s / 4}, {x + s / 2, y + s / 2}, {x + s / 4, y + 3 * s / 4}},
                        false));
            break;
        case 1: // a triangle in the lower left corner
            drawing.holes.push_back(Outline({{x, y}, {x + s / 2, y + s / 4}, {x + s / 4, y + s / 2}}, false));
            break;
        default: // a square laid against the bottom edge
            drawing.holes.push_back(
                Outline({{x + s / 4, y}, {x + s / 4, y + s / 2}, {x + 3 * s / 4, y + s / 2}, {x + 3 * s / 4, y}},
                        false));
            break;
        }
    }
    return drawing;
}

inline Drawing TouchingHolesApart(std::mt19937& random)
{
    return TouchingHoles(random, false);
}
inline Drawing TouchingHolesOverlapping(std::mt19937& random)
{
    return TouchingHoles(random, true);
}

// A square with spikes of no width (the outline runs out along a line and back), beside or
// over a plain square.
inline Drawing ZeroWidthSpikes(std::mt19937& random)
{
    std::uniform_int_distribution<int32_t> along(500, 3500), reach(200, 3000), place(0, 3000);
    std::uniform_int_distribution<int> count(1, 3);
    Drawing drawing;
    const int32_t s = 4000;
    // Spikes out of the bottom edge, downwards, at points along it from left to right.
    PointList points{{0, 0}, {0, s}, {s, s}, {s, 0}};
    std::vector<int32_t> at;
    const int n = count(random);
    for (int k = 0; k < n; ++k)
        at.push_back(along(random));
    std::sort(at.begin(), at.end(), std::greater<>());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    for (const int32_t x : at) {
        // Out and back, and on along the edge.
        points.push_back({x, 0});
        points.push_back({x, -reach(random)});
        points.push_back({x, 0});
    }
    drawing.outers.push_back(Outline(points, true));
    const int32_t x = place(random) + 2000, y = place(random) - 1500;
    drawing.outers.push_back(Outline({{x, y}, {x, y + 2000}, {x + 2000, y + 2000}, {x + 2000, y}}, true));
    return drawing;
}

// Bars 1 to 20 units wide, upright, level or slanted, crossing one another and a square.
inline Drawing ThinBars(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(2, 8), slant(0, 2);
    std::uniform_int_distribution<int32_t> coordinate(0, 10000);
    std::uniform_real_distribution<double> width(1.0, 20.0);
    Drawing drawing;
    const int n = count(random);
    for (int k = 0; k < n; ++k) {
        const double w = k == 0 ? 1.0 : width(random);
        const double a = coordinate(random), b = coordinate(random);
        switch (slant(random)) {
        case 0:
            drawing.outers.push_back(Outline(BarPoints(a, 0, a, 10000, w), true));
            break;
        case 1:
            drawing.outers.push_back(Outline(BarPoints(0, a, 10000, a, w), true));
            break;
        default:
            drawing.outers.push_back(Outline(BarPoints(0, a, 10000, b, w), true));
            break;
        }
    }
    drawing.outers.push_back(Outline({{3000, 3000}, {3000, 7000}, {7000, 7000}, {7000, 3000}}, true));
    return drawing;
}

// `count` bars of the width crossing at one point, at angles spread evenly.
inline Drawing RaysThroughAPoint(int count, double width, double cx = 0.0, double cy = 0.0)
{
    Drawing drawing;
    constexpr double Reach = 50000.0;
    for (int k = 0; k < count; ++k) {
        const double t = TwoPi / 2.0 * k / count;
        drawing.outers.push_back(Outline(BarPoints(cx - Reach * std::cos(t), cy - Reach * std::sin(t),
                                                   cx + Reach * std::cos(t), cy + Reach * std::sin(t), width),
                                         true));
    }
    return drawing;
}

// 3 to 100 bars 1 to 200 units wide crossing at a random point.
inline Drawing RandomRays(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 100), widthKind(0, 2);
    std::uniform_int_distribution<int32_t> centre(-5000, 5000);
    const double widths[] = {1.0, 20.0, 200.0};
    return RaysThroughAPoint(count(random), widths[widthKind(random)], centre(random), centre(random));
}

// 3 to 100 bars 1 unit wide crossing at a random point.
inline Drawing OneUnitRays(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 100);
    std::uniform_int_distribution<int32_t> centre(-5000, 5000);
    return RaysThroughAPoint(count(random), 1.0, centre(random), centre(random));
}

// A circle of about `count` nodes with no level edge: a point at the height of the one before is
// left out (the reference library joins level edges one by one, in time that grows with the
// square of the nodes).
inline PointList CirclePointsWithoutLevelEdges(int count, double cx, double cy, double r)
{
    PointList points;
    for (const IPoint p : CirclePoints(count, cx, cy, r))
        if (points.empty() || p.y != points.back().y)
            points.push_back(p);
    while (points.size() > 3 && points.back().y == points.front().y)
        points.pop_back();
    return points;
}

// Two circles of 100,000 nodes (100 inches across, edges of 30 units) overlapping, and a third
// inside them.
inline Drawing ManyNodeCircles(std::mt19937& random)
{
    std::uniform_real_distribution<double> shift(-400000.0, 400000.0), size(0.4, 0.9);
    Drawing drawing;
    drawing.outers.push_back(Outline(CirclePointsWithoutLevelEdges(100000, 0.0, 0.0, 500000.0), true));
    drawing.outers.push_back(Outline(
        CirclePointsWithoutLevelEdges(100000, shift(random), shift(random), 500000.0 * size(random)), true));
    drawing.outers.push_back(Outline(CirclePointsWithoutLevelEdges(100000, 0.0, 0.0, 200000.0 * size(random)), true));
    return drawing;
}

// One to three random polygons of 4 to 40 points in a box of 24 units: their crossings and ends
// crowd the grid's points, and edges pass through the corners pixels share.
inline Drawing SmallBoxPolygons(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(4, 40), outlines(1, 3);
    std::uniform_int_distribution<int32_t> coordinate(0, 24);
    Drawing drawing;
    const int n = outlines(random);
    for (int k = 0; k < n; ++k) {
        PointList points;
        const int c = count(random);
        for (int p = 0; p < c; ++p)
            points.push_back({coordinate(random), coordinate(random)});
        drawing.outers.push_back(Outline(std::move(points), true));
    }
    return drawing;
}

struct Family {
    const char* name;
    Drawing (*make)(std::mt19937&);
    // How many seeds, from 1, a test goes through.
    int cases;
    // Whether the regions are compared by their areas alone (clipref::CompareAreas).
    bool areasOnly = false;
};

// Every family, with the seeds that once went wrong among the cases.
inline std::vector<Family> Families()
{
    return {
        {"spiky stars", SpikyStars, 60},
        {"touching holes, outers apart", TouchingHolesApart, 300},
        {"touching holes, outers overlapping", TouchingHolesOverlapping, 300},
        {"zero-width spikes", ZeroWidthSpikes, 300},
        {"shared corners and edges", SharedCornersAndEdges, 300},
        {"thin bars", ThinBars, 200},
        {"curved scribbles", CurvedScribbles, 150},
        {"random polygons", RandomPolygons, 200},
        {"a random polygon alone", RandomPolygonAlone, 200},
        {"rays through a point", RandomRays, 60},
        {"rays of 1-unit bars through a point", OneUnitRays, 60},
        {"circles of 100,000 nodes", ManyNodeCircles, 3, true},
        {"random polygons in a small box", SmallBoxPolygons, 1200},
    };
}

} // namespace degenerate
