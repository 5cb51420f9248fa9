// The bodies of the Clipper1 reference of the path operations' tests (support/ClipperReference.h),
// compiled once for every test program that uses it.

#include "support/ClipperReference.h"

namespace clipref {

Paths Flattened(const EPath& path)
{
    Paths out;
    PointList run;
    int32_t index = 0;
    auto finish = [&]() {
        if (run.size() > 1 && run.front() == run.back())
            run.pop_back();
        if (run.size() > 2) {
            Path polygon;
            polygon.reserve(run.size());
            for (IPoint p : run)
                polygon.emplace_back(p.x, p.y);
            out.push_back(std::move(polygon));
        }
        run.clear();
    };
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo)
            finish();
        path.FlattenSegment(kind, index, run, 1.0);
    }
    finish();
    return out;
}

Paths FinelyFlattened(const EPath& path)
{
    Paths out;
    Path run;
    auto finish = [&]() {
        if (run.size() > 1 && run.front() == run.back())
            run.pop_back();
        if (run.size() > 2)
            out.push_back(std::move(run));
        run.clear();
    };
    auto cubic = [&](const double (&x)[4], const double (&y)[4]) {
        double length = 0.0;
        for (int k = 0; k < 3; ++k)
            length += std::hypot(x[k + 1] - x[k], y[k + 1] - y[k]);
        const int steps = std::clamp(static_cast<int>(length / 20.0), 16, 4000);
        for (int s = 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps, u = 1.0 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            run.emplace_back(std::llround(a * x[0] + b * x[1] + c * x[2] + d * x[3]),
                             std::llround(a * y[0] + b * y[1] + c * y[2] + d * y[3]));
        }
    };
    std::size_t k = 0;
    for (int32_t kind : path.m_kinds) {
        const auto at = [&](std::size_t n) { return path.m_points[n]; };
        if (kind == PathMoveTo) {
            finish();
            run.emplace_back(at(k).x, at(k).y);
            k += 1;
        } else if (kind == PathLineTo) {
            run.emplace_back(at(k).x, at(k).y);
            k += 1;
        } else if (kind == PathBezier && k >= 1) {
            const IPoint p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
            cubic({double(p0.x), double(p1.x), double(p2.x), double(p3.x)},
                  {double(p0.y), double(p1.y), double(p2.y), double(p3.y)});
            k += 3;
        } else if (kind == PathQuadratic && k >= 1) {
            const IPoint p0 = at(k - 1), q = at(k), p2 = at(k + 1);
            cubic({double(p0.x), p0.x + 2.0 * (q.x - p0.x) / 3.0, p2.x + 2.0 * (q.x - p2.x) / 3.0, double(p2.x)},
                  {double(p0.y), p0.y + 2.0 * (q.y - p0.y) / 3.0, p2.y + 2.0 * (q.y - p2.y) / 3.0, double(p2.y)});
            k += 2;
        } else {
            int32_t index = static_cast<int32_t>(k);
            PointList points;
            path.FlattenSegment(kind, index, points, 1.0);
            for (IPoint p : points)
                run.emplace_back(p.x, p.y);
            k = static_cast<std::size_t>(index);
        }
    }
    finish();
    return out;
}

Paths Flattened(const std::vector<std::unique_ptr<EPath>>& paths)
{
    Paths out;
    for (const auto& path : paths)
        for (Path& polygon : Flattened(*path))
            out.push_back(std::move(polygon));
    return out;
}

double Area(const Paths& paths)
{
    double sum = 0.0;
    for (const Path& polygon : paths)
        sum += ClipperLib::Area(polygon);
    return sum;
}

double Perimeter(const Paths& paths)
{
    double sum = 0.0;
    for (const Path& polygon : paths)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            sum += std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
        }
    return sum;
}

Paths Region(const Paths& paths, ClipperLib::PolyFillType fill)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    Paths solution;
    clipper.Execute(ClipperLib::ctUnion, solution, fill, fill);
    return solution;
}

Paths Boolean(const Paths& a, const Paths& b, ClipperLib::ClipType type)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    Paths solution;
    clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return solution;
}

Paths EachFilledUnited(const std::vector<std::unique_ptr<EPath>>& outlines)
{
    Paths regions;
    for (const auto& outline : outlines)
        for (Path& polygon : Region(Flattened(*outline), ClipperLib::pftNonZero))
            regions.push_back(std::move(polygon));
    return Region(regions, ClipperLib::pftNonZero);
}

AreaErrors Compare(const Paths& actualRegion, const Paths& expectedRegion)
{
    AreaErrors e;
    e.outside = std::abs(Area(Boolean(actualRegion, expectedRegion, ClipperLib::ctDifference)));
    e.missing = std::abs(Area(Boolean(expectedRegion, actualRegion, ClipperLib::ctDifference)));
    e.expected = std::abs(Area(expectedRegion));
    return e;
}

AreaErrors CompareAreas(const Paths& actualRegion, const Paths& expectedRegion)
{
    AreaErrors e;
    const double actual = std::abs(Area(actualRegion));
    e.expected = std::abs(Area(expectedRegion));
    e.outside = std::max(0.0, actual - e.expected);
    e.missing = std::max(0.0, e.expected - actual);
    return e;
}

bool Deep(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
          const ClipperLib::IntPoint& d)
{
    auto farthest = [](const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& q, const ClipperLib::IntPoint& r,
                       const ClipperLib::IntPoint& s) {
        const double dx = static_cast<double>(q.X - p.X), dy = static_cast<double>(q.Y - p.Y);
        const double length = std::hypot(dx, dy);
        if (length == 0.0)
            return 0.0;
        auto off = [&](const ClipperLib::IntPoint& t) {
            return std::abs(dx * static_cast<double>(t.Y - p.Y) - dy * static_cast<double>(t.X - p.X)) / length;
        };
        return std::min(off(r), off(s));
    };
    constexpr double Grid = 2.0;
    return std::min(farthest(a, b, c, d), farthest(c, d, a, b)) > Grid;
}

std::size_t CrossingPairs(const Paths& paths)
{
    struct Edge {
        ClipperLib::IntPoint a, b;
        int64_t minX, maxX, minY, maxY;
    };
    std::vector<Edge> edges;
    for (const Path& polygon : paths)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            edges.push_back({a, b, std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y),
                             std::max(a.Y, b.Y)});
        }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.minX < r.minX; });
    auto orient = [](const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& q,
                     const ClipperLib::IntPoint& r) {
        const double v = static_cast<double>(q.X - p.X) * static_cast<double>(r.Y - p.Y) -
                         static_cast<double>(q.Y - p.Y) * static_cast<double>(r.X - p.X);
        return (v > 0) - (v < 0);
    };
    std::size_t count = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size() && edges[j].minX <= edges[i].maxX; ++j) {
            const Edge& e = edges[i];
            const Edge& f = edges[j];
            if (f.minY > e.maxY || f.maxY < e.minY)
                continue;
            const int o1 = orient(e.a, e.b, f.a), o2 = orient(e.a, e.b, f.b);
            const int o3 = orient(f.a, f.b, e.a), o4 = orient(f.a, f.b, e.b);
            if (o1 * o2 < 0 && o3 * o4 < 0 && Deep(e.a, e.b, f.a, f.b))
                ++count;
        }
    }
    return count;
}

namespace {

// The side of the line a → b that c lies on, exactly: 1 left, -1 right, 0 on it.
int ExactSide(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c)
{
    const __int128 cross = static_cast<__int128>(b.X - a.X) * (c.Y - a.Y) - static_cast<__int128>(b.Y - a.Y) * (c.X - a.X);
    return (cross > 0) - (cross < 0);
}

} // namespace

// Edges sorted by their left end, each compared with those that start before its right end.
std::size_t ExactCrossingPairs(const Paths& outlines)
{
    struct Edge {
        ClipperLib::IntPoint a, b;
        ClipperLib::cInt left, right, low, high;
    };
    std::vector<Edge> edges;
    for (const Path& outline : outlines)
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const ClipperLib::IntPoint a = outline[k], b = outline[(k + 1) % outline.size()];
            edges.push_back({a, b, std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y)});
        }
    std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.left < f.left; });
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < edges.size(); ++i)
        for (std::size_t j = i + 1; j < edges.size() && edges[j].left <= edges[i].right; ++j) {
            const Edge& e = edges[i];
            const Edge& f = edges[j];
            if (f.low > e.high || f.high < e.low)
                continue;
            if (ExactSide(e.a, e.b, f.a) * ExactSide(e.a, e.b, f.b) < 0 &&
                ExactSide(f.a, f.b, e.a) * ExactSide(f.a, f.b, e.b) < 0)
                ++crossings;
        }
    return crossings;
}

double DistanceToOutlines(const Paths& paths, double x, double y)
{
    double best = 1e300;
    for (const Path& polygon : paths)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const double ax = static_cast<double>(polygon[i].X), ay = static_cast<double>(polygon[i].Y);
            const double bx = static_cast<double>(polygon[(i + 1) % polygon.size()].X);
            const double by = static_cast<double>(polygon[(i + 1) % polygon.size()].Y);
            const double dx = bx - ax, dy = by - ay;
            const double length2 = dx * dx + dy * dy;
            double t = length2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
        }
    return best;
}

bool InsideOrNear(const Paths& region, double x, double y, double tolerance)
{
    int winding = 0;
    const ClipperLib::IntPoint p(static_cast<ClipperLib::cInt>(std::llround(x)),
                                 static_cast<ClipperLib::cInt>(std::llround(y)));
    for (const Path& polygon : region) {
        const int inside = ClipperLib::PointInPolygon(p, polygon);
        if (inside == -1)
            return true;
        if (inside == 1)
            winding += ClipperLib::Orientation(polygon) ? 1 : -1;
    }
    return winding != 0 || DistanceToOutlines(region, x, y) <= tolerance;
}

Paths Offset(const Paths& region, double delta, ClipperLib::JoinType join, double miterLimit,
             double arcTolerance)
{
    ClipperLib::ClipperOffset offset(miterLimit, arcTolerance);
    offset.AddPaths(region, join, ClipperLib::etClosedPolygon);
    Paths solution;
    offset.Execute(solution, delta);
    return solution;
}

} // namespace clipref
