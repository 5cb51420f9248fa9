// The two services every boolean operation between two paths rests on: the crossings of two
// node lists, inserted into both as marked nodes, and the ray-parity test of a point against a
// polygon of doubles.

#include "elements/EPath.h"
#include "pathops/SharedStretches.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace {

using NodeList = DoubleChemin::NodeList;

// One crossing of edge a of the first list with edge b of the second (edge k runs from node k
// to node k + 1 of the lists as they were before any insertion).
struct Crossing {
    int a = 0;
    int b = 0;
    double x = 0.0;
    double y = 0.0;
};

struct EdgeBox {
    double minX, minY, maxX, maxY;
};

EdgeBox BoxOf(const CSuperAray& p, const CSuperAray& q)
{
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

bool BoxesMeet(const EdgeBox& a, const EdgeBox& b)
{
    return !(a.minX > b.maxX || b.minX > a.maxX || a.minY > b.maxY || b.minY > a.maxY);
}

// A scratch list kept from call to call gives back its storage when a large outline left it
// large.
template <typename T> void ReleaseIfLarge(std::vector<T>& list)
{
    if (list.capacity() > (std::size_t{1} << 16))
        std::vector<T>().swap(list);
}

// The edges of the second list that reach into the area of the first list's edges, binned into
// a grid of cells. Traced outlines hold tens of thousands of nodes and the weld crosses them
// with other outlines over and over, so every edge of the first list is compared only with the
// second list's edges that share a cell with it; an edge beyond the area cannot cross any. The
// crossings found are exactly those of comparing every pair.
class EdgeBins {
public:
    EdgeBins(const NodeList& nodes, const EdgeBox& area)
    {
        const int edgeCount = static_cast<int>(nodes.size()) - 1;
        if (edgeCount < 1)
            return;
        double extentSum = 0.0;
        for (int k = 0; k < edgeCount; ++k) {
            const EdgeBox box = BoxOf(nodes[k], nodes[k + 1]);
            if (!BoxesMeet(box, area))
                continue;
            all_ = boxes_.empty() ? box
                                  : EdgeBox{std::min(all_.minX, box.minX), std::min(all_.minY, box.minY),
                                            std::max(all_.maxX, box.maxX), std::max(all_.maxY, box.maxY)};
            boxes_.push_back(box);
            edges_.push_back(k);
            extentSum += (box.maxX - box.minX) + (box.maxY - box.minY);
        }
        const int kept = static_cast<int>(boxes_.size());
        if (kept <= FewEdges) {
            few_ = true; // few enough to try each one
            return;
        }
        const double width = all_.maxX - all_.minX;
        const double height = all_.maxY - all_.minY;
        if (!std::isfinite(width) || !std::isfinite(height))
            return;
        // Cells about as large as a typical edge, but not many more cells than edges.
        cell_ = std::max(extentSum / (2.0 * kept), std::sqrt(width * height / (2.0 * kept)));
        cell_ = std::max({cell_, width / 4096.0, height / 4096.0, 1e-6});
        columns_ = static_cast<int>(width / cell_) + 1;
        rows_ = static_cast<int>(height / cell_) + 1;
        const std::size_t cellCount = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
        cellStart_.assign(cellCount + 1, 0);
        for (const EdgeBox& box : boxes_)
            ForCells(box, [this](std::size_t c) { ++cellStart_[c + 1]; });
        for (std::size_t c = 1; c <= cellCount; ++c)
            cellStart_[c] += cellStart_[c - 1];
        cellEdges_.resize(cellStart_[cellCount]);
        std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (int k = 0; k < kept; ++k)
            ForCells(boxes_[static_cast<std::size_t>(k)], [&](std::size_t c) { cellEdges_[fill[c]++] = k; });
        seen_.assign(static_cast<std::size_t>(kept), 0);
        usable_ = true;
    }

    // The edges whose boxes may meet the box, each once, in increasing order.
    void Candidates(const EdgeBox& box, std::vector<int>& out)
    {
        out.clear();
        if (boxes_.empty() || !BoxesMeet(box, all_))
            return;
        if (few_) {
            for (std::size_t k = 0; k < boxes_.size(); ++k)
                if (BoxesMeet(boxes_[k], box))
                    out.push_back(edges_[k]);
            return;
        }
        if (!usable_) {
            out = edges_;
            return;
        }
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        ForCells(box, [&](std::size_t c) {
            for (uint32_t p = cellStart_[c]; p < cellStart_[c + 1]; ++p) {
                const int k = cellEdges_[p];
                if (seen_[static_cast<std::size_t>(k)] == stamp_)
                    continue;
                seen_[static_cast<std::size_t>(k)] = stamp_;
                if (BoxesMeet(boxes_[static_cast<std::size_t>(k)], box))
                    out.push_back(k);
            }
        });
        std::sort(out.begin(), out.end());
        for (int& k : out)
            k = edges_[static_cast<std::size_t>(k)];
    }

private:
    // Up to this many edges are compared one by one: the weld unites small outlines thousands
    // of times, and building cells for a handful of edges costs more than comparing them.
    static constexpr int FewEdges = 16;

    template <typename Visit> void ForCells(const EdgeBox& box, Visit visit) const
    {
        const int c0 = Column(box.minX), c1 = Column(box.maxX);
        const int r0 = Row(box.minY), r1 = Row(box.maxY);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                visit(static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(c));
    }
    int Column(double x) const
    {
        return std::clamp(static_cast<int>((x - all_.minX) / cell_), 0, columns_ - 1);
    }
    int Row(double y) const { return std::clamp(static_cast<int>((y - all_.minY) / cell_), 0, rows_ - 1); }

    // The kept edges: their boxes and their places in the list.
    std::vector<EdgeBox> boxes_;
    std::vector<int> edges_;
    EdgeBox all_{};
    double cell_ = 1.0;
    int columns_ = 1, rows_ = 1;
    bool usable_ = false;
    bool few_ = false;
    std::vector<uint32_t> cellStart_;
    std::vector<int> cellEdges_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
};

// Every crossing of an edge of `first` that meets the rectangle with an edge of `second`, in
// increasing (a, b) order.
std::vector<Crossing> FindCrossings(const NodeList& first, const NodeList& second, const IRect& rect)
{
    std::vector<Crossing> crossings;
    if (first.size() < 2 || second.size() < 2)
        return crossings;
    // The edges of the first list that meet the rectangle, and the area they cover.
    // Kept from call to call: the weld crosses small outlines thousands of times in a row.
    thread_local std::vector<int> tested;
    tested.clear();
    EdgeBox area{};
    for (int a = 0; a + 1 < static_cast<int>(first.size()); ++a) {
        const CSuperAray& p = first[static_cast<std::size_t>(a)];
        const CSuperAray& q = first[static_cast<std::size_t>(a) + 1];
        if ((p.x < rect.left && q.x < rect.left) || (p.x > rect.right && q.x > rect.right) ||
            (p.y < rect.top && q.y < rect.top) || (p.y > rect.bottom && q.y > rect.bottom))
            continue;
        const EdgeBox box = BoxOf(p, q);
        area = tested.empty() ? box
                              : EdgeBox{std::min(area.minX, box.minX), std::min(area.minY, box.minY),
                                        std::max(area.maxX, box.maxX), std::max(area.maxY, box.maxY)};
        tested.push_back(a);
    }
    if (tested.empty())
        return crossings;
    EdgeBins bins(second, area);
    thread_local std::vector<int> candidates;
    for (const int a : tested) {
        const CSuperAray& p = first[static_cast<std::size_t>(a)];
        const CSuperAray& q = first[static_cast<std::size_t>(a) + 1];
        bins.Candidates(BoxOf(p, q), candidates);
        for (int b : candidates) {
            const CSuperAray& r = second[static_cast<std::size_t>(b)];
            const CSuperAray& s = second[static_cast<std::size_t>(b) + 1];
            double x = 0.0, y = 0.0;
            if (SegmentIntersectionD(p.x, p.y, q.x, q.y, r.x, r.y, s.x, s.y, x, y) == 1)
                crossings.push_back({a, b, x, y});
        }
    }
    ReleaseIfLarge(tested);
    ReleaseIfLarge(candidates);
    return crossings;
}

// Rebuilds a node list with the crossing nodes of each edge placed after the edge's start,
// ordered by distance from it; of two at the same distance the one found later comes first.
// A crossing node is a copy of the node that ends its edge.
constexpr std::size_t FewCrossings = 32;

void InsertCrossingNodes(NodeList& nodes, const std::vector<Crossing>& crossings, bool byFirstEdge)
{
    // Kept from call to call: the weld inserts a few crossings thousands of times in a row.
    thread_local std::vector<std::size_t> order;
    thread_local std::vector<double> distance;
    order.resize(crossings.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = order.size() - 1 - i;
    auto edgeOf = [&](std::size_t c) { return byFirstEdge ? crossings[c].a : crossings[c].b; };
    auto distanceOf = [&](std::size_t c) {
        const CSuperAray& start = nodes[static_cast<std::size_t>(edgeOf(c))];
        return PointDistanceD(start.x, start.y, crossings[c].x, crossings[c].y);
    };
    distance.resize(crossings.size());
    for (std::size_t c = 0; c < crossings.size(); ++c)
        distance[c] = distanceOf(c);
    auto before = [&](std::size_t l, std::size_t r) {
        if (edgeOf(l) != edgeOf(r))
            return edgeOf(l) < edgeOf(r);
        return distance[l] < distance[r];
    };
    if (order.size() <= FewCrossings) {
        // A stable insertion sort, which needs no buffer: the same order as the stable sort.
        for (std::size_t i = 1; i < order.size(); ++i) {
            const std::size_t moving = order[i];
            std::size_t j = i;
            for (; j > 0 && before(moving, order[j - 1]); --j)
                order[j] = order[j - 1];
            order[j] = moving;
        }
    } else {
        std::stable_sort(order.begin(), order.end(), before);
    }

    // In place, from the end: the nodes after the last crossing move up by the number of
    // crossing nodes before them; those before the first crossing stay where they are.
    const std::size_t loaded = nodes.size();
    nodes.resize(loaded + order.size());
    std::size_t write = nodes.size();
    std::size_t next = order.size();
    std::size_t endOfEdge = write; // where the node that ends the current edge now stands
    for (std::size_t k = loaded; k-- > 0;) {
        while (next > 0 && static_cast<std::size_t>(edgeOf(order[next - 1])) == k) {
            --next;
            CSuperAray node = nodes[endOfEdge];
            node.x = crossings[order[next]].x;
            node.y = crossings[order[next]].y;
            node.crossing = 1;
            node.curveMark = 1;
            nodes[--write] = std::move(node);
        }
        if (next == 0)
            break; // node k and all before it are in place
        nodes[--write] = std::move(nodes[k]);
        endOfEdge = write;
    }
    ReleaseIfLarge(order);
    ReleaseIfLarge(distance);
}

// Distances below this many units count as none: the ends of a shared stretch, and how far a
// point may lie off a line it is on.
constexpr double OnLine = 1e-6;

struct SplitPoint {
    int edge = 0;
    double x = 0.0;
    double y = 0.0;
};

EdgeBox AreaOf(const NodeList& nodes)
{
    EdgeBox area{nodes.front().x, nodes.front().y, nodes.front().x, nodes.front().y};
    for (const CSuperAray& node : nodes)
        area = {std::min(area.minX, node.x), std::min(area.minY, node.y), std::max(area.maxX, node.x),
                std::max(area.maxY, node.y)};
    return {area.minX - OnLine, area.minY - OnLine, area.maxX + OnLine, area.maxY + OnLine};
}

// Distance of (x, y) from the line through p and q, whose length is `length` (not 0).
double OffLine(const CSuperAray& p, const CSuperAray& q, double length, double x, double y)
{
    return std::abs((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)) / length;
}

// Where the edge p-q and the edge r-s lie on one line and overlap over more than a point, the
// ends of the overlap; false otherwise.
bool Overlap(const CSuperAray& p, const CSuperAray& q, const CSuperAray& r, const CSuperAray& s, DPoint& from,
             DPoint& to)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= OnLine)
        return false;
    if (OffLine(p, q, length, r.x, r.y) > OnLine || OffLine(p, q, length, s.x, s.y) > OnLine)
        return false;
    // Positions along p-q, in units; each end of the overlap is an end of one of the edges.
    struct End {
        double t;
        DPoint at;
    };
    auto along = [&](const CSuperAray& n) {
        return End{((n.x - p.x) * dx + (n.y - p.y) * dy) / length, {n.x, n.y}};
    };
    End a0{0.0, {p.x, p.y}}, a1{length, {q.x, q.y}}, b0 = along(r), b1 = along(s);
    if (b0.t > b1.t)
        std::swap(b0, b1);
    const End& low = b0.t > a0.t ? b0 : a0;
    const End& high = b1.t < a1.t ? b1 : a1;
    if (high.t - low.t <= OnLine)
        return false;
    from = low.at;
    to = high.at;
    return true;
}

bool Same(double x, double y, const CSuperAray& node)
{
    return std::abs(node.x - x) <= OnLine && std::abs(node.y - y) <= OnLine;
}

// Marks the nodes at the split points and inserts crossing nodes where none stands.
void ApplySplits(NodeList& nodes, std::vector<SplitPoint>& splits)
{
    thread_local std::vector<Crossing> inserted;
    inserted.clear();
    auto mark = [&](std::size_t k) {
        nodes[k].crossing = 1;
        // The first node of a closed list is a copy of the last.
        if (k == 0 || k + 1 == nodes.size()) {
            nodes.front().crossing = 1;
            nodes.back().crossing = 1;
        }
    };
    std::sort(splits.begin(), splits.end(), [](const SplitPoint& l, const SplitPoint& r) {
        return std::tie(l.edge, l.x, l.y) < std::tie(r.edge, r.x, r.y);
    });
    for (std::size_t i = 0; i < splits.size(); ++i) {
        const SplitPoint& split = splits[i];
        if (i > 0 && splits[i - 1].edge == split.edge && std::abs(splits[i - 1].x - split.x) <= OnLine &&
            std::abs(splits[i - 1].y - split.y) <= OnLine)
            continue;
        const std::size_t k = static_cast<std::size_t>(split.edge);
        if (Same(split.x, split.y, nodes[k]))
            mark(k);
        else if (Same(split.x, split.y, nodes[k + 1]))
            mark(k + 1);
        else
            inserted.push_back({split.edge, split.edge, split.x, split.y});
    }
    if (!inserted.empty())
        InsertCrossingNodes(nodes, inserted, true);
    ReleaseIfLarge(inserted);
}

} // namespace

int32_t EPath::InsertCrossings(DoubleChemin& first, DoubleChemin& second, int32_t left, int32_t top,
                               int32_t right, int32_t bottom)
{
    return pathops::InsertCrossingsOf(first, second, IRect{left, top, right, bottom}, nullptr) ? 1 : 0;
}

int32_t EPath::IsPointInsidePolygon(double px, double py, const std::vector<double>& polygon)
{
    const IRect r = GetBoundRect(false);
    if (!IsPointInRectInclusive(TruncateToInt(px), TruncateToInt(py), r.left, r.top, r.right, r.bottom))
        return 0;
    const double rayLength = static_cast<double>(r.right) - r.left + 1000.0;
    const int n = static_cast<int>(polygon.size());
    int count = 0;
    int previousEndSide = 1;
    bool onLine = false;
    // An odd count leaves a lone x at the end, which makes no point.
    for (int k = 0; k + 3 < n; k += 2) {
        const double x0 = polygon[static_cast<std::size_t>(k)], y0 = polygon[static_cast<std::size_t>(k) + 1];
        const double x1 = polygon[static_cast<std::size_t>(k) + 2],
                     y1 = polygon[static_cast<std::size_t>(k) + 3];
        if (x0 < px && x1 < px)
            continue;
        const int startSide = onLine ? previousEndSide : (y0 - py >= 0.0 ? 1 : -1);
        const int endSide = y1 - py >= 0.0 ? 1 : -1;
        onLine = y1 == py;
        if (startSide != endSide) {
            double x = 0.0, y = 0.0;
            if (SegmentIntersectionD(x0 - px, y0 - py, x1 - px, y1 - py, 0.0, 0.0, rayLength, 0.0, x, y) == 1)
                ++count;
        }
        previousEndSide = endSide;
    }
    return count % 2 == 1 ? 1 : 0;
}

namespace pathops {

bool InsertCrossingsOf(DoubleChemin& first, DoubleChemin& second, const IRect& window,
                       std::vector<std::pair<int, int>>* crossedEdges)
{
    const std::vector<Crossing> crossings = FindCrossings(first.nodes, second.nodes, window);
    if (crossings.empty())
        return false;
    if (crossedEdges)
        for (const Crossing& crossing : crossings)
            crossedEdges->emplace_back(crossing.a, crossing.b);
    InsertCrossingNodes(second.nodes, crossings, false);
    InsertCrossingNodes(first.nodes, crossings, true);
    return true;
}

bool EdgesTouch(DPoint p, DPoint q, DPoint r, DPoint s)
{
    // Whether `at` lies on the edge from `from` to `to`.
    auto on = [](DPoint at, DPoint from, DPoint to) {
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length <= OnLine)
            return std::abs(at.x - from.x) <= OnLine && std::abs(at.y - from.y) <= OnLine;
        if (std::abs(dx * (at.y - from.y) - dy * (at.x - from.x)) / length > OnLine)
            return false;
        const double t = ((at.x - from.x) * dx + (at.y - from.y) * dy) / length;
        return t >= -OnLine && t <= length + OnLine;
    };
    return on(p, r, s) || on(q, r, s) || on(r, p, q) || on(s, p, q);
}

bool MarkSharedStretches(DoubleChemin& first, DoubleChemin& second)
{
    NodeList& a = first.nodes;
    NodeList& b = second.nodes;
    if (a.size() < 2 || b.size() < 2)
        return false;
    EdgeBins bins(b, AreaOf(a));
    // Kept from call to call: the weld marks small outlines thousands of times in a row.
    thread_local std::vector<int> candidates;
    thread_local std::vector<SplitPoint> splitsA, splitsB;
    splitsA.clear();
    splitsB.clear();
    auto widened = [](EdgeBox box) {
        return EdgeBox{box.minX - OnLine, box.minY - OnLine, box.maxX + OnLine, box.maxY + OnLine};
    };
    for (int i = 0; i + 1 < static_cast<int>(a.size()); ++i) {
        const CSuperAray& p = a[static_cast<std::size_t>(i)];
        const CSuperAray& q = a[static_cast<std::size_t>(i) + 1];
        bins.Candidates(widened(BoxOf(p, q)), candidates);
        for (int j : candidates) {
            DPoint from, to;
            if (!Overlap(p, q, b[static_cast<std::size_t>(j)], b[static_cast<std::size_t>(j) + 1], from, to))
                continue;
            for (const DPoint& end : {from, to}) {
                splitsA.push_back({i, end.x, end.y});
                splitsB.push_back({j, end.x, end.y});
            }
        }
    }
    if (splitsA.empty())
        return false;
    // The outlines also meet at single points, where one may pass from outside the other to
    // along it: every such point splits both.
    for (int i = 0; i + 1 < static_cast<int>(a.size()); ++i) {
        const CSuperAray& p = a[static_cast<std::size_t>(i)];
        const CSuperAray& q = a[static_cast<std::size_t>(i) + 1];
        bins.Candidates(widened(BoxOf(p, q)), candidates);
        for (int j : candidates) {
            const CSuperAray& r = b[static_cast<std::size_t>(j)];
            const CSuperAray& s = b[static_cast<std::size_t>(j) + 1];
            double x = 0.0, y = 0.0;
            if (SegmentIntersectionD(p.x, p.y, q.x, q.y, r.x, r.y, s.x, s.y, x, y) == 1) {
                // A meeting at an end of an edge is that end itself.
                for (const CSuperAray* end : {&p, &q, &r, &s})
                    if (Same(x, y, *end)) {
                        x = end->x;
                        y = end->y;
                    }
                splitsA.push_back({i, x, y});
                splitsB.push_back({j, x, y});
            }
        }
    }
    ApplySplits(a, splitsA);
    ApplySplits(b, splitsB);
    ReleaseIfLarge(splitsA);
    ReleaseIfLarge(splitsB);
    ReleaseIfLarge(candidates);
    return true;
}

int AlongOutline(const NodeList& other, double px, double py, double qx, double qy)
{
    const double mx = 0.5 * (px + qx), my = 0.5 * (py + qy);
    for (std::size_t k = 0; k + 1 < other.size(); ++k) {
        const CSuperAray& r = other[k];
        const CSuperAray& s = other[k + 1];
        const double dx = s.x - r.x, dy = s.y - r.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length <= OnLine)
            continue;
        if (mx < std::min(r.x, s.x) - OnLine || mx > std::max(r.x, s.x) + OnLine ||
            my < std::min(r.y, s.y) - OnLine || my > std::max(r.y, s.y) + OnLine)
            continue;
        if (OffLine(r, s, length, px, py) > OnLine || OffLine(r, s, length, qx, qy) > OnLine)
            continue;
        return (qx - px) * dx + (qy - py) * dy > 0.0 ? 1 : -1;
    }
    return 0;
}

} // namespace pathops
