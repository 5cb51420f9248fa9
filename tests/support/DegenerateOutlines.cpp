// The bodies of the degenerate outlines of the property tests (support/DegenerateOutlines.h),
// compiled once for every test program that uses them.

#include "support/DegenerateOutlines.h"

#include <iterator>
#include <numeric>

namespace degenerate {

IPoint Rounded(double x, double y)
{
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

std::unique_ptr<EPath> Outline(PointList points, bool clockwise)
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

PointList StarPoints(int spikes, double cx, double cy, double inner, double outer, double turn)
{
    PointList points;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double t = TwoPi * (k + 2.0 * turn) / (2.0 * spikes);
        const double r = k % 2 == 0 ? outer : inner;
        points.push_back(Rounded(cx + r * std::cos(t), cy + r * std::sin(t)));
    }
    return points;
}

PointList CirclePoints(int count, double cx, double cy, double r)
{
    PointList points;
    for (int k = 0; k < count; ++k) {
        const double t = TwoPi * k / count;
        points.push_back(Rounded(cx + r * std::cos(t), cy + r * std::sin(t)));
    }
    return points;
}

PointList BarPoints(double ax, double ay, double bx, double by, double width)
{
    const double length = std::hypot(bx - ax, by - ay);
    const double nx = -(by - ay) / length * width / 2.0, ny = (bx - ax) / length * width / 2.0;
    return {Rounded(ax + nx, ay + ny), Rounded(bx + nx, by + ny), Rounded(bx - nx, by - ny),
            Rounded(ax - nx, ay - ny)};
}

Drawing SpikyStars(std::mt19937& random)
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

namespace {

// One to `most` random polygons of `fewestPoints` to `mostPoints` points in a box `size` units wide.
Drawing RandomPolygonsInABox(std::mt19937& random, int most, int fewestPoints, int mostPoints, int32_t size)
{
    std::uniform_int_distribution<int> count(fewestPoints, mostPoints), outlines(1, most);
    std::uniform_int_distribution<int32_t> coordinate(0, size);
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

} // namespace

Drawing RandomPolygons(std::mt19937& random, int most)
{
    return RandomPolygonsInABox(random, most, 10, 120, 20000);
}

Drawing SmallBoxPolygons(std::mt19937& random)
{
    return RandomPolygonsInABox(random, 3, 4, 40, 24);
}

Drawing RandomPolygons(std::mt19937& random)
{
    return RandomPolygons(random, 2);
}

Drawing RandomPolygonAlone(std::mt19937& random)
{
    return RandomPolygons(random, 1);
}

Drawing CurvedScribbles(std::mt19937& random)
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

PathList MixedOutlines(std::mt19937& random, std::size_t count)
{
    Drawing (*const families[])(std::mt19937&) = {CurvedScribbles, CrossingStarPolygons, FigureEights, ThinBars,
                                                  TouchingHolesApart};
    std::uniform_int_distribution<int32_t> coordinate(0, 20000), radius(100, 3000);
    PathList paths;
    for (std::size_t turn = 0; paths.size() < count; ++turn) {
        Drawing drawing = families[turn % std::size(families)](random);
        for (PathList* list : {&drawing.outers, &drawing.holes})
            for (auto& path : *list)
                paths.push_back(std::move(path));
        const IPoint start{coordinate(random), coordinate(random)};
        const int32_t r = radius(random);
        paths.push_back(MakeSegmentPath(
            start, {{PathArc, {{start.x + r, start.y}, {static_cast<int32_t>(turn % 2), 0}, {start.x + 2 * r, start.y}}},
                    {PathLineTo, {start}}},
            true));
        paths.push_back(Recalculated(MakePolyline({start, {start.x + r, start.y + r}, {start.x + 2 * r, start.y}})));
    }
    return paths;
}

Drawing SharedCornersAndEdges(std::mt19937& random)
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

Drawing TouchingHoles(std::mt19937& random, bool overlapping)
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

Drawing TouchingHolesApart(std::mt19937& random)
{
    return TouchingHoles(random, false);
}

Drawing TouchingHolesOverlapping(std::mt19937& random)
{
    return TouchingHoles(random, true);
}

Drawing ZeroWidthSpikes(std::mt19937& random)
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

Drawing ThinBars(std::mt19937& random)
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

Drawing RaysThroughAPoint(int count, double width, double cx, double cy)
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

Drawing RandomRays(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 100), widthKind(0, 2);
    std::uniform_int_distribution<int32_t> centre(-5000, 5000);
    const double widths[] = {1.0, 20.0, 200.0};
    return RaysThroughAPoint(count(random), widths[widthKind(random)], centre(random), centre(random));
}

Drawing OneUnitRays(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 100);
    std::uniform_int_distribution<int32_t> centre(-5000, 5000);
    return RaysThroughAPoint(count(random), 1.0, centre(random), centre(random));
}

PointList CirclePointsWithoutLevelEdges(int count, double cx, double cy, double r)
{
    PointList points;
    for (const IPoint p : CirclePoints(count, cx, cy, r))
        if (points.empty() || p.y != points.back().y)
            points.push_back(p);
    while (points.size() > 3 && points.back().y == points.front().y)
        points.pop_back();
    return points;
}

Drawing ManyNodeCircles(std::mt19937& random)
{
    std::uniform_real_distribution<double> shift(-400000.0, 400000.0), size(0.4, 0.9);
    Drawing drawing;
    drawing.outers.push_back(Outline(CirclePointsWithoutLevelEdges(100000, 0.0, 0.0, 500000.0), true));
    drawing.outers.push_back(Outline(
        CirclePointsWithoutLevelEdges(100000, shift(random), shift(random), 500000.0 * size(random)), true));
    drawing.outers.push_back(Outline(CirclePointsWithoutLevelEdges(100000, 0.0, 0.0, 200000.0 * size(random)), true));
    return drawing;
}

Drawing CrossingStarPolygons(std::mt19937& random)
{
    std::uniform_int_distribution<int> points(5, 25), count(1, 3);
    std::uniform_real_distribution<double> shift(-30000.0, 30000.0), radius(20000.0, 100000.0), turn(0.0, 1.0);
    Drawing drawing;
    const int stars = count(random);
    for (int s = 0; s < stars; ++s) {
        auto stepsFor = [](int n) {
            std::vector<int> steps;
            for (int k = 2; 2 * k < n; ++k)
                if (std::gcd(n, k) == 1)
                    steps.push_back(k);
            return steps;
        };
        int n = points(random);
        // Six points make no such star: seven do.
        if (stepsFor(n).empty())
            ++n;
        const std::vector<int> steps = stepsFor(n);
        const int step = steps[std::uniform_int_distribution<std::size_t>(0, steps.size() - 1)(random)];
        const double cx = shift(random), cy = shift(random), r = radius(random), t0 = TwoPi * turn(random);
        PointList outline;
        for (int j = 0; j < n; ++j) {
            const double t = t0 + TwoPi * ((j * step) % n) / n;
            outline.push_back(Rounded(cx + r * std::cos(t), cy + r * std::sin(t)));
        }
        drawing.outers.push_back(Outline(std::move(outline), true));
    }
    return drawing;
}

Drawing FigureEights(std::mt19937& random)
{
    std::uniform_int_distribution<int> points(12, 200), count(1, 3);
    std::uniform_real_distribution<double> shift(-30000.0, 30000.0), size(10000.0, 80000.0), flat(0.2, 1.0),
        lopsided(-0.6, 0.6), turn(0.0, TwoPi);
    Drawing drawing;
    const int eights = count(random);
    for (int e = 0; e < eights; ++e) {
        const int n = points(random);
        const double cx = shift(random), cy = shift(random), a = size(random), b = a * flat(random);
        const double skew = lopsided(random), angle = turn(random);
        const double c = std::cos(angle), s = std::sin(angle);
        PointList outline;
        for (int j = 0; j < n; ++j) {
            // Gerono's lemniscate, one loop fattened and the other thinned.
            const double t = TwoPi * j / n;
            const double x = a * std::cos(t), y = b * std::sin(t) * std::cos(t) * (1.0 + skew * std::cos(t));
            outline.push_back(Rounded(cx + c * x - s * y, cy + s * x + c * y));
        }
        drawing.outers.push_back(Outline(std::move(outline), true));
    }
    return drawing;
}

std::vector<Family> HeldOutFamilies()
{
    return {
        {"self-crossing star polygons", CrossingStarPolygons, 40},
        {"figure-eights", FigureEights, 40},
        {"spiky stars", SpikyStars, 20},
        {"random polygons", RandomPolygons, 40},
        {"shared corners and edges", SharedCornersAndEdges, 40},
        {"touching holes, outers apart", TouchingHolesApart, 40},
        {"touching holes, outers overlapping", TouchingHolesOverlapping, 40},
        {"zero-width spikes", ZeroWidthSpikes, 40},
        {"thin bars", ThinBars, 40},
        {"rays through a point", RandomRays, 20},
        {"rays of 1-unit bars through a point", OneUnitRays, 20},
    };
}

std::vector<Family> Families()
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
