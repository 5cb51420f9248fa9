/*
 * Breaks closed outlines into edges, sorts them by left end and sweeps across them, stopping at
 * the first proper crossing. Edges of different outlines are compared as well as edges of the same
 * one.
 */
#include "geometry/OutlineCrossing.h"

#include <algorithm>
#include <cstdint>

namespace {

struct CrossingEdge {
    IPoint from, to;
    int32_t left, right, low, high;
    std::size_t outline, index, count;
};

int Turn(const IPoint& a, const IPoint& b, const IPoint& c)
{
    // Widened before subtracting, since a coordinate difference can exceed 32 bits.
    const int64_t cross = (int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
    return (cross > 0) - (cross < 0);
}

// Edges next to one another along an outline share an end, which is no crossing.
bool Neighbours(const CrossingEdge& a, const CrossingEdge& b)
{
    if (a.outline != b.outline)
        return false;
    const std::size_t d = a.index > b.index ? a.index - b.index : b.index - a.index;
    // The second test joins the last edge to the first: in a square, edges 0 and 3 have d = 3 and
    // count 4.
    return d <= 1 || d + 1 == a.count;
}

bool Cross(const CrossingEdge& a, const CrossingEdge& b)
{
    const int t1 = Turn(a.from, a.to, b.from), t2 = Turn(a.from, a.to, b.to);
    const int t3 = Turn(b.from, b.to, a.from), t4 = Turn(b.from, b.to, a.to);
    // Each edge must have its ends strictly on both sides of the other; a turn of 0, a touch,
    // makes the product 0.
    return t1 * t2 < 0 && t3 * t4 < 0;
}

} // namespace

bool OutlinesCross(const std::vector<PointList>& outlines)
{
    std::vector<CrossingEdge> edges;
    for (std::size_t o = 0; o < outlines.size(); ++o) {
        PointList points = outlines[o];
        // Repeated points would make zero-length edges and put real neighbours more than one index
        // apart.
        points.erase(std::unique(points.begin(), points.end()), points.end());
        while (points.size() > 1 && points.back() == points.front())
            points.pop_back();
        if (points.size() < 3)
            continue;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const IPoint a = points[i], b = points[(i + 1) % points.size()];
            edges.push_back({a, b, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), o, i,
                             points.size()});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const CrossingEdge& a, const CrossingEdge& b) { return a.left < b.left; });
    // The edges that reach the sweep's place, by where they end on the right.
    std::vector<const CrossingEdge*> active;
    for (const CrossingEdge& edge : edges) {
        // The edges come in order of left, so one that ends before this edge can't meet a later
        // one either. The pointers stay valid because the vector no longer grows.
        std::erase_if(active, [&](const CrossingEdge* e) { return e->right < edge.left; });
        for (const CrossingEdge* other : active)
            if (other->high >= edge.low && other->low <= edge.high && !Neighbours(*other, edge) && Cross(*other, edge))
                return true;
        active.push_back(&edge);
    }
    return false;
}
