#include "geometry/ClipPoly.h"

#include "geometry/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// The coordinate a run along the segment's line is ordered by: x, or y for a vertical segment.
int32_t AlongLine(const Segment& s, const IPoint& p) { return s.ax == s.bx ? p.y : p.x; }

// The run of `length` edges from `index` on (in ring order), all on the segment's line, between
// two edges that leave it: its ends where they lie on the segment (Points), or one record when
// the boundary crosses the line there and the run overlaps the segment (Parity).
void AddRun(const ClipPoly::Polygon& polygon, const Segment& s, int mode, Purpose purpose, std::size_t index,
            std::size_t length, std::vector<IPoint>& out)
{
    const std::size_t count = polygon.edges.size();
    const bool alongY = s.ax == s.bx;
    const double segmentLow = alongY ? std::min(s.ay, s.by) : std::min(s.ax, s.bx);
    const double segmentHigh = alongY ? std::max(s.ay, s.by) : std::max(s.ax, s.bx);
    const IPoint start{TruncateToInt(s.ax), TruncateToInt(s.ay)};
    const IPoint end{TruncateToInt(s.bx), TruncateToInt(s.by)};

    const ClipPoly::Edge& before = polygon.edges[(index + count - 1) % count];
    IPoint low{polygon.edges[index].x0, polygon.edges[index].y0};
    IPoint high = low;
    std::size_t last = index;
    for (std::size_t k = 0; k < length; ++k) {
        last = (index + k) % count;
        const ClipPoly::Edge& e = polygon.edges[last];
        for (const IPoint p : {IPoint{e.x0, e.y0}, IPoint{e.x1, e.y1}}) {
            if (AlongLine(s, p) < AlongLine(s, low))
                low = p;
            if (AlongLine(s, p) > AlongLine(s, high))
                high = p;
        }
    }
    const ClipPoly::Edge& after = polygon.edges[(last + 1) % count];
    const bool crossesLine = SideTest(s, before.x0, before.y0, after.x1, after.y1) == -1;
    const bool overlaps = AlongLine(s, low) <= segmentHigh && AlongLine(s, high) >= segmentLow;
    if (purpose == Purpose::Parity) {
        if (crossesLine && overlaps)
            out.push_back(low);
        return;
    }
    if (!crossesLine && mode == 0)
        return;
    const IPoint ends[2] = {low, high};
    for (int i = 0; i < (low == high ? 1 : 2); ++i) {
        const IPoint p = ends[i];
        const double c = AlongLine(s, p);
        if (c >= segmentLow && c <= segmentHigh && p != start && p != end)
            out.push_back(p);
    }
}

bool OnSegmentLine(const ClipPoly::Edge& e, const Segment& s)
{
    const auto terms = Terms(e, s);
    return terms.den == 0.0 && terms.u == 0.0;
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
        onLine[i] = OnSegmentLine(polygon.edges[i], s);
        if (!onLine[i] && firstOff == count)
            firstOff = i;
    }
    // A boundary lying wholly on the line encloses nothing and crosses nothing.
    if (firstOff == count)
        return;

    std::size_t k = 0;
    while (k < count) {
        const std::size_t index = (firstOff + k) % count;
        if (!onLine[index]) {
            ++k;
            continue;
        }
        // The run: edges index .. last, all on the line, between two edges that leave it.
        std::size_t length = 0;
        while (k < count && onLine[(firstOff + k) % count]) {
            ++length;
            ++k;
        }
        AddRun(polygon, s, mode, purpose, index, length, out);
    }
}

// The quotient of a nonnegative integer by a positive one, `inverse` being the divisor's
// reciprocal: exact, and much cheaper than the processor's integer division, which the rows and
// cells otherwise pay for every edge and every point they place.
inline int64_t Quotient(int64_t n, int64_t divisor, double inverse)
{
    // The product's rounding can leave the quotient one off either way (the values stay far
    // below 2^52): put it right.
    int64_t q = static_cast<int64_t>(static_cast<double>(n) * inverse);
    if (q * divisor > n)
        --q;
    else if ((q + 1) * divisor <= n)
        ++q;
    return q;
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
    polygon.edges.reserve(static_cast<std::size_t>(count));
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
    int64_t top = polygon_->edges.front().y0, bottom = top, heights = 0;
    for (const ClipPoly::Edge& e : polygon_->edges) {
        top = std::min<int64_t>(top, std::min(e.y0, e.y1));
        bottom = std::max<int64_t>(bottom, std::max(e.y0, e.y1));
        heights += std::abs(int64_t{e.y1} - e.y0);
    }
    // About four edges a row, in one list: each row's edges from starts_[row] to starts_[row + 1].
    // Edges taller than a row are in every row they cross: no more rows than keep the list
    // within about eight places an edge.
    const auto count = static_cast<int64_t>(polygon_->edges.size());
    const double byHeights =
        heights == 0 ? 1.0 : 7.0 * static_cast<double>(count) * static_cast<double>(bottom - top) / static_cast<double>(heights);
    const auto rows = std::max<int64_t>(1, std::min<int64_t>(count / 4 + 1, static_cast<int64_t>(std::min(byHeights, 4.0e6))));
    top_ = top;
    rowHeight_ = std::max<int64_t>(1, (bottom - top) / rows + 1);
    rowInverse_ = 1.0 / static_cast<double>(rowHeight_);
    const auto rowOf = [this](int32_t y) {
        return static_cast<std::size_t>(Quotient(y - top_, rowHeight_, rowInverse_));
    };
    starts_.assign(static_cast<std::size_t>((bottom - top) / rowHeight_ + 2), 0);
    // Each edge's first and last rows, worked out once for the count and the filling (in a
    // list each thread keeps: many small polygons are made by rows).
    thread_local std::vector<std::pair<uint32_t, uint32_t>> spanList;
    // Sized once and filled through its data: each reach of a list a thread keeps goes through
    // the thread's storage.
    const std::size_t edgeCount = polygon_->edges.size();
    spanList.resize(edgeCount);
    std::pair<uint32_t, uint32_t>* spans = spanList.data();
    for (std::size_t i = 0; i < edgeCount; ++i) {
        const ClipPoly::Edge& e = polygon_->edges[i];
        const auto first = static_cast<uint32_t>(rowOf(std::min(e.y0, e.y1)));
        const auto last = static_cast<uint32_t>(rowOf(std::max(e.y0, e.y1)));
        spans[i] = {first, last};
        for (uint32_t row = first; row <= last; ++row)
            ++starts_[row + 1];
    }
    for (std::size_t row = 1; row < starts_.size(); ++row)
        starts_[row] += starts_[row - 1];
    edges_.resize(starts_.back());
    // Filled through the rows' starts, each left at its row's end, then put back one place.
    for (std::size_t i = 0; i < edgeCount; ++i)
        for (uint32_t row = spans[i].first; row <= spans[i].second; ++row)
            edges_[starts_[row]++] = static_cast<uint32_t>(i);
    for (std::size_t row = starts_.size() - 1; row > 0; --row)
        starts_[row] = starts_[row - 1];
    starts_[0] = 0;
}

std::span<const uint32_t> ClipPolyRows::Row(int32_t y) const
{
    if (starts_.empty() || y < top_)
        return {};
    const auto row = static_cast<std::size_t>(Quotient(y - top_, rowHeight_, rowInverse_));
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
    // Only the edges through the point's height can cross the ray.
    std::size_t records = 0;
    IPoint point;
    for (const uint32_t i : row)
        records += EdgeCrossing(*polygon_, i, ray, point) ? 1 : 0;
    // The runs of edges along the ray's line count as the whole polygon counts them: each run
    // once, from its first edge, its neighbours (which reach the line) deciding.
    const std::vector<ClipPoly::Edge>& edges = polygon_->edges;
    const std::size_t count = edges.size();
    const auto level = [&](std::size_t i) { return edges[i].y0 == y && edges[i].y1 == y; };
    std::vector<std::size_t> runs;
    std::vector<IPoint> runRecords;
    bool firstRun = true;
    for (const uint32_t i : row) {
        if (!level(i))
            continue;
        // A boundary all along the line: as the whole polygon answers.
        if (firstRun && row.size() == count && std::all_of(row.begin(), row.end(), [&](uint32_t k) { return level(k); }))
            return clipper_.IsPointInside(polygon_, x, y);
        firstRun = false;
        std::size_t first = i;
        while (level((first + count - 1) % count))
            first = (first + count - 1) % count;
        if (std::find(runs.begin(), runs.end(), first) != runs.end())
            continue;
        runs.push_back(first);
        std::size_t length = 0;
        while (level((first + length) % count))
            ++length;
        AddRun(*polygon_, ray, 0, Purpose::Parity, first, length, runRecords);
    }
    records += runRecords.size();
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

namespace {

// Beyond this the products of the edge and segment terms may not be exact in doubles, and a
// crossing could be found with an edge whose box misses the segment's.
constexpr int64_t ExactReach = int64_t{1} << 25;

bool WithinExactReach(int64_t v) { return v >= -ExactReach && v <= ExactReach; }

// An edge over more cells than this is asked by every segment.
constexpr int64_t EdgeCells = 16;

} // namespace

ClipPolyGrid::ClipPolyGrid(const ClipPoly::Polygon* polygon, int mode) : polygon_(polygon), mode_(mode)
{
    if (!polygon_ || polygon_->edges.size() < 16)
        return;
    const std::vector<ClipPoly::Edge>& edges = polygon_->edges;
    int64_t left = edges.front().x0, right = left, top = edges.front().y0, bottom = top, extents = 0;
    bool oneLine = true;
    const IPoint a{edges.front().x0, edges.front().y0};
    const IPoint b{edges.front().x1, edges.front().y1};
    for (const ClipPoly::Edge& e : edges) {
        for (const int64_t v : {int64_t{e.x0}, int64_t{e.x1}, int64_t{e.y0}, int64_t{e.y1}})
            if (!WithinExactReach(v))
                return;
        left = std::min<int64_t>(left, std::min(e.x0, e.x1));
        right = std::max<int64_t>(right, std::max(e.x0, e.x1));
        top = std::min<int64_t>(top, std::min(e.y0, e.y1));
        bottom = std::max<int64_t>(bottom, std::max(e.y0, e.y1));
        extents += std::max(std::abs(int64_t{e.x1} - e.x0), std::abs(int64_t{e.y1} - e.y0));
        for (const IPoint p : {IPoint{e.x0, e.y0}, IPoint{e.x1, e.y1}})
            oneLine = oneLine && (int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) == (int64_t{b.y} - a.y) * (int64_t{p.x} - a.x);
    }
    // A boundary all on one line is asked whole: it crosses nothing along that line.
    if (oneLine)
        return;
    const auto count = static_cast<int64_t>(edges.size());
    // Cells about as wide as an edge is long, no more of them than four an edge.
    int64_t size = std::max<int64_t>(1, extents / count);
    while (((right - left) / size + 1) * ((bottom - top) / size + 1) > 4 * count)
        size *= 2;
    cellSize_ = size;
    cellInverse_ = 1.0 / static_cast<double>(size);
    left_ = left;
    top_ = top;
    across_ = (right - left) / size + 1;
    down_ = (bottom - top) / size + 1;
    const std::size_t cells = static_cast<std::size_t>(across_ * down_);
    // The edges over many cells go in an extra last cell, asked every time.
    starts_.assign(cells + 2, 0);
    // Each edge's cells, worked out once for the count and the filling (in a list each thread
    // keeps: many small polygons are gridded).
    struct CellBox {
        int64_t x0, y0, x1, y1;
    };
    thread_local std::vector<CellBox> boxList;
    // Sized once and filled through its data: each reach of a list a thread keeps goes through
    // the thread's storage.
    const std::size_t edgeCount = edges.size();
    boxList.resize(edgeCount);
    CellBox* boxes = boxList.data();
    for (std::size_t i = 0; i < edgeCount; ++i) {
        const ClipPoly::Edge& e = edges[i];
        boxes[i] = {Cell(std::min(e.x0, e.x1), left_, across_), Cell(std::min(e.y0, e.y1), top_, down_),
                    Cell(std::max(e.x0, e.x1), left_, across_), Cell(std::max(e.y0, e.y1), top_, down_)};
    }
    const auto eachCell = [&](const CellBox& b, auto&& visit) {
        if ((b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) > EdgeCells) {
            visit(cells);
            return;
        }
        for (int64_t y = b.y0; y <= b.y1; ++y)
            for (int64_t x = b.x0; x <= b.x1; ++x)
                visit(static_cast<std::size_t>(y * across_ + x));
    };
    for (std::size_t i = 0; i < edgeCount; ++i)
        eachCell(boxes[i], [&](std::size_t cell) { ++starts_[cell + 1]; });
    for (std::size_t cell = 1; cell < starts_.size(); ++cell)
        starts_[cell] += starts_[cell - 1];
    edges_.resize(starts_.back());
    // Filled through the cells' starts, each left at its cell's end, then put back one place.
    for (std::size_t i = 0; i < edgeCount; ++i)
        eachCell(boxes[i], [&](std::size_t cell) { edges_[starts_[cell]++] = static_cast<uint32_t>(i); });
    for (std::size_t cell = starts_.size() - 1; cell > 0; --cell)
        starts_[cell] = starts_[cell - 1];
    starts_[0] = 0;
    seen_.assign(edges.size(), 0);
    whole_ = false;
}

int64_t ClipPolyGrid::Cell(int64_t v, int64_t origin, int64_t cells) const
{
    // Below the origin the quotient, truncated toward zero, is at most 0.
    if (v <= origin)
        return 0;
    return std::min<int64_t>(Quotient(v - origin, cellSize_, cellInverse_), cells - 1);
}

bool ClipPolyGrid::NearEdges(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    near_.clear();
    const int64_t x0 = Cell(left, left_, across_), x1 = Cell(right, left_, across_);
    const int64_t y0 = Cell(top, top_, down_), y1 = Cell(bottom, top_, down_);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(polygon_->edges.size()))
        return false;
    if (++pass_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        pass_ = 1;
    }
    const auto take = [&](std::size_t cell) {
        for (uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k)
            if (const uint32_t i = edges_[k]; seen_[i] != pass_) {
                seen_[i] = pass_;
                near_.push_back(i);
            }
    };
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x)
            take(static_cast<std::size_t>(y * across_ + x));
    take(static_cast<std::size_t>(across_ * down_));
    std::sort(near_.begin(), near_.end());
    return true;
}

void ClipPolyGrid::ClipSegment(int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd, std::vector<IPoint>& out)
{
    out.clear();
    if ((xStart == xEnd && yStart == yEnd) || polygon_ == nullptr || (polygon_->flags & ClipPoly::InUse) == 0)
        return;
    const Segment segment{static_cast<double>(xStart), static_cast<double>(yStart), static_cast<double>(xEnd),
                          static_cast<double>(yEnd)};
    if (!BoxMeetsSegment(*polygon_, segment))
        return;
    out.push_back({xStart, yStart});
    out.push_back({xEnd, yEnd});
    const bool near = !whole_ && WithinExactReach(xStart) && WithinExactReach(yStart) && WithinExactReach(xEnd) &&
                      WithinExactReach(yEnd) &&
                      NearEdges(std::min(xStart, xEnd), std::min(yStart, yEnd), std::max(xStart, xEnd),
                                std::max(yStart, yEnd));
    if (!near) {
        AddEdgeCrossings(*polygon_, segment, out);
        AddCollinearRuns(*polygon_, segment, mode_, Purpose::Points, out);
    } else {
        // A crossing lies on the edge and on the segment, so within both boxes; a run along the
        // segment's line gives a point only where one of its edges' ends lies on the segment.
        IPoint point;
        for (const uint32_t i : near_)
            if (EdgeCrossing(*polygon_, i, segment, point))
                out.push_back(point);
        const std::vector<ClipPoly::Edge>& edges = polygon_->edges;
        const std::size_t count = edges.size();
        for (const uint32_t i : near_) {
            if (seen_[i] != pass_ || !OnSegmentLine(edges[i], segment))
                continue;
            // The whole run: back to its first edge, on to its last, each edge of it taken.
            std::size_t first = i;
            while (OnSegmentLine(edges[(first + count - 1) % count], segment))
                first = (first + count - 1) % count;
            std::size_t length = 0;
            while (OnSegmentLine(edges[(first + length) % count], segment)) {
                seen_[(first + length) % count] = pass_ - 1;
                ++length;
            }
            AddRun(*polygon_, segment, mode_, Purpose::Points, first, length, out);
        }
    }
    std::sort(out.begin(), out.end(), [](const IPoint& a, const IPoint& b) { return ComparePointsByX(a, b) < 0; });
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
