#include "geometry/ClipPoly.h"

#include "geometry/GeoMath.h"

#include <algorithm>
#include <cmath>

namespace {

// The segment being clipped, in doubles: every product below is formed in doubles.
struct Segment {
    double ax;
    double ay;
    double bx;
    double by;
};

enum class Purpose {
    // The points where the segment meets the boundary.
    Points,
    // One record per crossing of the boundary, for the even-odd count.
    Parity,
};

// -1 when P (near the segment's start) and Q (near its end) lie strictly on opposite sides of
// the segment's line, 1 when strictly on the same side, 0 when either lies on the line.
int SideTest(const Segment& s, double px, double py, double qx, double qy)
{
    const double a = (s.bx - s.ax) * (py - s.ay) - (s.by - s.ay) * (px - s.ax);
    const double b = (s.bx - s.ax) * (qy - s.by) - (s.by - s.ay) * (qx - s.bx);
    if (a == 0.0 || b == 0.0)
        return 0;
    return (a < 0.0) != (b < 0.0) ? -1 : 1;
}

struct EdgeTerms {
    double den; // 0 when the edge is parallel to the segment
    double t;   // position along the segment, scaled by den
    double u;   // position along the edge, scaled by den
};

EdgeTerms Terms(const ClipPoly::Edge& e, const Segment& s)
{
    const double edgeX = static_cast<double>(e.x1) - e.x0;
    const double edgeY = static_cast<double>(e.y1) - e.y0;
    const double segX = s.bx - s.ax;
    const double segY = s.by - s.ay;
    const double ex = e.x0 - s.ax;
    const double ey = e.y0 - s.ay;
    return {edgeY * segX - edgeX * segY, ex * edgeY - ey * edgeX, ex * segY - ey * segX};
}

// Crossings of the segment with edges that cross its line. An edge's end vertex is left to the
// next edge, which counts it at its start vertex only where the boundary really passes
// through the line there.
bool EdgeCrossing(const ClipPoly::Polygon& polygon, std::size_t i, const Segment& s, IPoint& point)
{
    const std::size_t count = polygon.edges.size();
    const ClipPoly::Edge& e = polygon.edges[i];
    const auto [den, t, u] = Terms(e, s);
    if (den == 0.0)
        return false;
    const bool meets = den > 0.0 ? (t >= 0.0 && t <= den && u >= 0.0 && u <= den)
                                 : (t <= 0.0 && t >= den && u <= 0.0 && u >= den);
    if (!meets || u == den || t == den || t == 0.0)
        return false;
    if (u == 0.0) {
        const ClipPoly::Edge& previous = polygon.edges[(i + count - 1) % count];
        if (SideTest(s, previous.x0, previous.y0, e.x1, e.y1) != -1)
            return false;
    }
    const double x = s.ax == s.bx ? s.ax : e.x0 + (static_cast<double>(e.x1) - e.x0) * u / den;
    const double y = s.ay == s.by ? s.ay : e.y0 + (static_cast<double>(e.y1) - e.y0) * u / den;
    point = {TruncateToInt(x), TruncateToInt(y)};
    return true;
}

void AddEdgeCrossings(const ClipPoly::Polygon& polygon, const Segment& s, std::vector<IPoint>& out)
{
    IPoint point;
    for (std::size_t i = 0; i < polygon.edges.size(); ++i)
        if (EdgeCrossing(polygon, i, s, point))
            out.push_back(point);
}

// Whether the point lies on the edge, exactly.
bool OnEdge(const ClipPoly::Edge& e, int32_t x, int32_t y)
{
    if (x < std::min(e.x0, e.x1) || x > std::max(e.x0, e.x1) || y < std::min(e.y0, e.y1) || y > std::max(e.y0, e.y1))
        return false;
    // Exact even for coordinates far apart: the products can exceed what a double holds.
    const __int128 lhs = static_cast<__int128>(static_cast<int64_t>(e.x1) - x) * (static_cast<int64_t>(y) - e.y0);
    const __int128 rhs = static_cast<__int128>(static_cast<int64_t>(x) - e.x0) * (static_cast<int64_t>(e.y1) - y);
    return lhs == rhs;
}

// Stretches where the boundary runs along the segment's line. Consecutive edges on the line
// (possible where the ring starts) are taken as one run, so that a run counts once.
void AddCollinearRuns(const ClipPoly::Polygon& polygon, const Segment& s, int mode, Purpose purpose,
                      std::vector<IPoint>& out)
{
    const std::size_t count = polygon.edges.size();
    std::vector<bool> onLine(count);
    std::size_t firstOff = count;
    for (std::size_t i = 0; i < count; ++i) {
        const auto terms = Terms(polygon.edges[i], s);
        onLine[i] = terms.den == 0.0 && terms.u == 0.0;
        if (!onLine[i] && firstOff == count)
            firstOff = i;
    }
    // A boundary lying wholly on the line encloses nothing and crosses nothing.
    if (firstOff == count)
        return;

    // Along x, or along y for a vertical segment.
    const bool alongY = s.ax == s.bx;
    const auto coordinate = [alongY](const IPoint& p) { return alongY ? p.y : p.x; };
    const double segmentLow = alongY ? std::min(s.ay, s.by) : std::min(s.ax, s.bx);
    const double segmentHigh = alongY ? std::max(s.ay, s.by) : std::max(s.ax, s.bx);
    const IPoint start{TruncateToInt(s.ax), TruncateToInt(s.ay)};
    const IPoint end{TruncateToInt(s.bx), TruncateToInt(s.by)};

    std::size_t k = 0;
    while (k < count) {
        const std::size_t index = (firstOff + k) % count;
        if (!onLine[index]) {
            ++k;
            continue;
        }
        // The run: edges index .. last, all on the line, between two edges that leave it.
        const ClipPoly::Edge& before = polygon.edges[(index + count - 1) % count];
        IPoint low{polygon.edges[index].x0, polygon.edges[index].y0};
        IPoint high = low;
        std::size_t last = index;
        while (k < count && onLine[(firstOff + k) % count]) {
            last = (firstOff + k) % count;
            const ClipPoly::Edge& e = polygon.edges[last];
            for (const IPoint p : {IPoint{e.x0, e.y0}, IPoint{e.x1, e.y1}}) {
                if (coordinate(p) < coordinate(low))
                    low = p;
                if (coordinate(p) > coordinate(high))
                    high = p;
            }
            ++k;
        }
        const ClipPoly::Edge& after = polygon.edges[(last + 1) % count];
        const bool crossesLine = SideTest(s, before.x0, before.y0, after.x1, after.y1) == -1;
        const bool overlaps = coordinate(low) <= segmentHigh && coordinate(high) >= segmentLow;
        if (purpose == Purpose::Parity) {
            if (crossesLine && overlaps)
                out.push_back(low);
            continue;
        }
        if (!crossesLine && mode == 0)
            continue;
        const IPoint ends[2] = {low, high};
        for (int i = 0; i < (low == high ? 1 : 2); ++i) {
            const IPoint p = ends[i];
            const double c = coordinate(p);
            if (c >= segmentLow && c <= segmentHigh && p != start && p != end)
                out.push_back(p);
        }
    }
}

bool BoxMeetsSegment(const ClipPoly::Polygon& polygon, const Segment& s)
{
    return std::max(s.ax, s.bx) >= polygon.minX && std::min(s.ax, s.bx) <= polygon.maxX &&
           std::max(s.ay, s.by) >= polygon.minY && std::min(s.ay, s.by) <= polygon.maxY;
}

} // namespace

ClipPoly::ClipPoly(int mode) : mode_(mode) {}

ClipPoly::~ClipPoly() = default;

bool ClipPoly::AddPolygon(const double* xs, const double* ys, int count, int16_t id, int continueFlag)
{
    if (xs == nullptr || ys == nullptr || count < 2)
        return false;
    Polygon polygon;
    polygon.id = id;
    polygon.flags = InUse;
    if (continueFlag != 1)
        polygon.flags |= Stop;

    const auto point = [&](int i) { return IPoint{TruncateToInt(xs[i]), TruncateToInt(ys[i])}; };
    Edge current{point(0).x, point(0).y, point(1).x, point(1).y};
    for (int i = 1; i < count; ++i) {
        const IPoint next = point(i + 1 < count ? i + 1 : 0);
        const double lhs =
            (static_cast<double>(current.y1) - current.y0) * (static_cast<double>(next.x) - current.x1);
        const double rhs =
            (static_cast<double>(current.x1) - current.x0) * (static_cast<double>(next.y) - current.y1);
        if (lhs == rhs) {
            current.x1 = next.x;
            current.y1 = next.y;
        } else {
            polygon.edges.push_back(current);
            const IPoint here = point(i);
            current = Edge{here.x, here.y, next.x, next.y};
        }
    }
    polygon.edges.push_back(current);

    polygon.minX = polygon.maxX = xs[0];
    polygon.minY = polygon.maxY = ys[0];
    for (int i = 1; i < count; ++i) {
        polygon.minX = std::min(polygon.minX, xs[i]);
        polygon.maxX = std::max(polygon.maxX, xs[i]);
        polygon.minY = std::min(polygon.minY, ys[i]);
        polygon.maxY = std::max(polygon.maxY, ys[i]);
    }
    polygons_.push_back(std::move(polygon));
    return true;
}

const ClipPoly::Polygon* ClipPoly::FindPolygon(int16_t id) const
{
    for (const Polygon& polygon : polygons_) {
        if (polygon.id == id)
            return &polygon;
    }
    return nullptr;
}

void ClipPoly::RemovePolygon(int16_t id)
{
    polygons_.remove_if([id](const Polygon& polygon) { return polygon.id == id; });
}

void ClipPoly::ClipSegment(int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd)
{
    crossings_.clear();
    if (xStart == xEnd && yStart == yEnd)
        return;
    const Segment segment{static_cast<double>(xStart), static_cast<double>(yStart), static_cast<double>(xEnd),
                          static_cast<double>(yEnd)};
    const Polygon* used = nullptr;
    for (const Polygon& polygon : polygons_) {
        if ((polygon.flags & InUse) == 0)
            continue;
        if (BoxMeetsSegment(polygon, segment)) {
            used = &polygon;
            break;
        }
        if ((polygon.flags & Stop) != 0)
            break;
    }
    if (used == nullptr)
        return;

    crossings_.push_back({xStart, yStart});
    crossings_.push_back({xEnd, yEnd});
    AddEdgeCrossings(*used, segment, crossings_);
    AddCollinearRuns(*used, segment, mode_, Purpose::Points, crossings_);
    std::sort(crossings_.begin(), crossings_.end(),
              [](const IPoint& a, const IPoint& b) { return ComparePointsByX(a, b) < 0; });
}

bool ClipPoly::IsPointInside(const Polygon* polygon, int32_t x, int32_t y) const
{
    if (polygon == nullptr || polygon->edges.empty())
        return false;
    // A ray from just left of the polygon to the point.
    const Segment ray{std::trunc(polygon->minX) - 2.0, static_cast<double>(y), static_cast<double>(x),
                      static_cast<double>(y)};
    if (ray.ax >= ray.bx)
        return false;
    std::vector<IPoint> records;
    AddEdgeCrossings(*polygon, ray, records);
    AddCollinearRuns(*polygon, ray, mode_, Purpose::Parity, records);
    return records.size() % 2 == 1 && !IsPointOnBoundary(polygon, x, y);
}

bool ClipPoly::IsPointOnBoundary(const Polygon* polygon, int32_t x, int32_t y) const
{
    if (polygon == nullptr)
        return false;
    for (const Edge& e : polygon->edges)
        if (OnEdge(e, x, y))
            return true;
    return false;
}

ClipPolyRows::ClipPolyRows(const ClipPoly& clipper, const ClipPoly::Polygon* polygon)
    : clipper_(clipper), polygon_(polygon)
{
    if (!polygon_ || polygon_->edges.empty())
        return;
    int64_t top = polygon_->edges.front().y0, bottom = top;
    for (const ClipPoly::Edge& e : polygon_->edges) {
        top = std::min<int64_t>(top, std::min(e.y0, e.y1));
        bottom = std::max<int64_t>(bottom, std::max(e.y0, e.y1));
    }
    // About four edges a row, in one list: each row's edges from starts_[row] to starts_[row + 1].
    const auto rows = static_cast<int64_t>(std::min<std::size_t>(polygon_->edges.size() / 4 + 1, 4096));
    top_ = top;
    rowHeight_ = std::max<int64_t>(1, (bottom - top) / rows + 1);
    const auto rowOf = [this](int32_t y) { return static_cast<std::size_t>((y - top_) / rowHeight_); };
    starts_.assign(static_cast<std::size_t>((bottom - top) / rowHeight_ + 2), 0);
    for (const ClipPoly::Edge& e : polygon_->edges)
        for (std::size_t row = rowOf(std::min(e.y0, e.y1)); row <= rowOf(std::max(e.y0, e.y1)); ++row)
            ++starts_[row + 1];
    for (std::size_t row = 1; row < starts_.size(); ++row)
        starts_[row] += starts_[row - 1];
    edges_.resize(starts_.back());
    std::vector<uint32_t> filled(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < polygon_->edges.size(); ++i) {
        const ClipPoly::Edge& e = polygon_->edges[i];
        for (std::size_t row = rowOf(std::min(e.y0, e.y1)); row <= rowOf(std::max(e.y0, e.y1)); ++row)
            edges_[filled[row]++] = static_cast<uint32_t>(i);
    }
}

std::span<const uint32_t> ClipPolyRows::Row(int32_t y) const
{
    if (starts_.empty() || y < top_)
        return {};
    const auto row = static_cast<std::size_t>((y - top_) / rowHeight_);
    if (row + 1 >= starts_.size())
        return {};
    return {edges_.data() + starts_[row], edges_.data() + starts_[row + 1]};
}

bool ClipPolyRows::IsPointInside(int32_t x, int32_t y) const
{
    if (polygon_ == nullptr || polygon_->edges.empty())
        return false;
    const Segment ray{std::trunc(polygon_->minX) - 2.0, static_cast<double>(y), static_cast<double>(x),
                      static_cast<double>(y)};
    if (ray.ax >= ray.bx)
        return false;
    // No edge reaches the point's height: none crosses its ray, none runs along it.
    const std::span<const uint32_t> row = Row(y);
    if (row.empty())
        return false;
    // An edge along the ray's line: the boundary's runs along it count as the whole polygon
    // counts them.
    for (const uint32_t i : row) {
        const ClipPoly::Edge& e = polygon_->edges[i];
        if (e.y0 == y && e.y1 == y)
            return clipper_.IsPointInside(polygon_, x, y);
    }
    // Otherwise only the edges through the point's height can cross the ray.
    std::size_t records = 0;
    IPoint point;
    for (const uint32_t i : row)
        records += EdgeCrossing(*polygon_, i, ray, point) ? 1 : 0;
    return records % 2 == 1 && !IsPointOnBoundary(x, y);
}

bool ClipPolyRows::ClipLevelSegment(int32_t xStart, int32_t xEnd, int32_t y, std::vector<IPoint>& out) const
{
    out.clear();
    if (xStart == xEnd || polygon_ == nullptr)
        return true;
    const Segment segment{static_cast<double>(xStart), static_cast<double>(y), static_cast<double>(xEnd),
                          static_cast<double>(y)};
    if (!BoxMeetsSegment(*polygon_, segment))
        return true;
    const std::span<const uint32_t> row = Row(y);
    for (const uint32_t i : row) {
        const ClipPoly::Edge& e = polygon_->edges[i];
        if (e.y0 == y && e.y1 == y)
            return false;
    }
    out.push_back({xStart, y});
    out.push_back({xEnd, y});
    // With no edge along the segment's line, only the edges through its height can cross it.
    IPoint point;
    for (const uint32_t i : row)
        if (EdgeCrossing(*polygon_, i, segment, point))
            out.push_back(point);
    std::sort(out.begin(), out.end(), [](const IPoint& a, const IPoint& b) { return ComparePointsByX(a, b) < 0; });
    return true;
}

bool ClipPolyRows::IsPointOnBoundary(int32_t x, int32_t y) const
{
    if (!polygon_)
        return false;
    for (const uint32_t i : Row(y))
        if (OnEdge(polygon_->edges[i], x, y))
            return true;
    return false;
}

int ComparePointsByX(const IPoint& a, const IPoint& b)
{
    // Comparisons, not differences: a difference of two coordinates can overflow.
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    return 0;
}
