// Whether one closed path lies inside another, and the removal of the loops a path cuts out of
// itself.

#include "elements/EPath.h"

#include "document/BoundsIndex.h"
#include "elements/CommandProgress.h"
#include "elements/PathEngineConversion.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "geometry/pathengine/Manhattan.h"
#include "pathops/PathNesting.h"
#include "pathops/TopTurn.h"

#include <algorithm>
#include <vector>

namespace {

// The nodes of the smallest outline that encloses anything: three corners, the first of them
// repeated at the end.
constexpr std::size_t MinimumRingNodes = 4;

} // namespace

bool EPath::IsInsidePath(EPath& other)
{
    if (!RectsOverlap(GetBoundRect(false), other.GetBoundRect(false)))
        return false;
    // 1 inside, 0 not, -1 when the outlines, loaded keeping nodes `spacing` apart, cross or
    // one of them keeps too few nodes to enclose anything.
    const auto insideAt = [this, &other](int32_t spacing) {
        DoubleChemin mine, theirs;
        mine.nodeSpacing = theirs.nodeSpacing = spacing;
        LoadFromPath(mine, *this, 1.0, 1, false, 0);
        LoadFromPath(theirs, other, 1.0, 1, false, 0);
        if (mine.nodes.size() < MinimumRingNodes || theirs.nodes.size() < MinimumRingNodes)
            return spacing > 0 ? -1 : 0;
        double e = 0.001;
        for (DoubleChemin* list : {&mine, &theirs}) {
            for (CSuperAray& node : list->nodes) {
                node.x += e;
                e += 0.0001;
                node.y += e;
                e += 0.0001;
            }
            list->nodes.front() = list->nodes.back();
        }
        const int32_t margin = TruncateToInt(e + 1.0);
        const IRect r = other.GetBoundRect(false);
        const IRect window = NormalizedRect(r.left - margin, r.top - margin, r.right + margin, r.bottom + margin);
        if (InsertCrossings(mine, theirs, window.left, window.top, window.right, window.bottom) != 0)
            return -1;
        std::vector<double> polygon;
        polygon.reserve(theirs.nodes.size() * 2);
        for (const CSuperAray& node : theirs.nodes) {
            polygon.push_back(node.x);
            polygon.push_back(node.y);
        }
        return other.IsPointInsidePolygon(mine.nodes.front().x, mine.nodes.front().y, polygon) != 0 ? 1 : 0;
    };
    const int inside = insideAt(DoubleChemin{}.nodeSpacing);
    if (inside >= 0)
        return inside != 0;
    // Thinned, the outlines of small letters cut their corners and may cross where the outlines
    // themselves keep apart, or a small counter keeps too few nodes to hold its start: they are
    // tested again on every point.
    return insideAt(0) == 1;
}

namespace {

// The extent of the nodes EPath::IsInsidePath makes of a path (all but the first, which it puts
// on the last) and their count.
struct NodeExtent {
    std::size_t count = 0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// The extent of the nodes of a path of one figure of straight segments with a point each, read
// from its points: the loader keeps the first point and each end farther than its line spacing
// (Manhattan) from the node kept before it, and drops none of them after. With `clockwise`, the
// same walk tells the path's direction (EPath::IsClockwise of such a path).
bool ExtentOfLineNodes(const DoubleChemin& scratch, const EPath& path, NodeExtent& extent,
                       char* clockwise = nullptr)
{
    const PointList& points = path.m_points;
    if (points.size() < 2 || points.size() != path.m_kinds.size() || !path.IsPolyline())
        return false;
    const int64_t spacing = scratch.lineNodeSpacing >= 0 ? scratch.lineNodeSpacing : scratch.nodeSpacing;
    IPoint last = points[0];
    pathops::TopTurn turn(points[0]);
    std::size_t count = 1;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const IPoint end = points[k];
        if (clockwise)
            turn.Add(end);
        if (pathengine::Manhattan(last, end) <= spacing)
            continue;
        last = end;
        if (count++ == 1) {
            left = right = end.x;
            top = bottom = end.y;
        } else {
            left = std::min(left, end.x);
            right = std::max(right, end.x);
            top = std::min(top, end.y);
            bottom = std::max(bottom, end.y);
        }
    }
    extent.count = count;
    if (count >= 2) {
        extent.left = left;
        extent.top = top;
        extent.right = right;
        extent.bottom = bottom;
    }
    if (clockwise)
        *clockwise = turn.Clockwise(path.m_closed != 0) ? 1 : 0;
    return true;
}

NodeExtent ExtentOfNodes(DoubleChemin& scratch, EPath& path, char* clockwise = nullptr)
{
    NodeExtent extent;
    if (ExtentOfLineNodes(scratch, path, extent, clockwise))
        return extent;
    if (clockwise)
        *clockwise = path.IsClockwise() ? 1 : 0;
    LoadFromPath(scratch, path, 1.0, 1, false, 0);
    extent.count = scratch.nodes.size();
    if (extent.count < 2)
        return extent;
    const CSuperAray& last = scratch.nodes.back();
    extent.left = extent.right = last.x;
    extent.top = extent.bottom = last.y;
    for (std::size_t k = 1; k < extent.count; ++k) {
        const CSuperAray& node = scratch.nodes[k];
        extent.left = std::min(extent.left, node.x);
        extent.right = std::max(extent.right, node.x);
        extent.top = std::min(extent.top, node.y);
        extent.bottom = std::max(extent.bottom, node.y);
    }
    return extent;
}

// Whether EPath::IsInsidePath of `mine` in `theirs` is sure to be false from their nodes' extents
// alone. The test finds every crossing in the other path's bounds; when all of the other path's
// nodes lie in them, an outline that crosses nothing and starts inside the other stays inside
// it, so its nodes lie within the other's bounds, up to the small shifts the test gives the
// nodes (less than a unit each). The bounds, not the other's nodes' extent: when the thinned
// outlines cross or are too small, the test looks again at every point, which may reach past the
// thinned ones.
bool SurelyNotInside(const NodeExtent& mine, const NodeExtent& theirs, const IRect& theirBounds)
{
    // Outlines thinned to too few nodes are tested again on every point.
    if (mine.count < MinimumRingNodes || theirs.count < MinimumRingNodes)
        return false;
    if (theirBounds.left > theirBounds.right || theirBounds.top > theirBounds.bottom ||
        theirs.left < theirBounds.left || theirs.right > theirBounds.right || theirs.top < theirBounds.top ||
        theirs.bottom > theirBounds.bottom)
        return false;
    const double shift = 0.001 + 0.0002 * static_cast<double>(mine.count + theirs.count) + 2.0;
    return mine.left < theirBounds.left - shift || mine.right > theirBounds.right + shift ||
           mine.top < theirBounds.top - shift || mine.bottom > theirBounds.bottom + shift;
}

// How many paths ahead of the one read its parts are asked of memory: its record first, then,
// once the record has come, its kinds and points.
constexpr std::size_t PrefetchAhead = 8;

// The parts of a path's record that the counts and the settling read: the element's own fields
// (its watcher, bounds, closing, undo records and order counter) and the path's arrays' places.
void PrefetchRecord(const EPath& path)
{
    __builtin_prefetch(&path);
    __builtin_prefetch(&path.m_bounds);
    __builtin_prefetch(&path.m_undoList);
    __builtin_prefetch(&path.m_orderCounter);
    __builtin_prefetch(&path.m_kinds);
    __builtin_prefetch(&path.m_points);
    __builtin_prefetch(&path.m_clockwise);
}

void PrefetchBytes(const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    for (std::size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(bytes + offset);
}

// The first kinds and points of a path (the rest follow in order, as memory streams them).
void PrefetchNodes(const EPath& path)
{
    PrefetchBytes(path.m_kinds.data(), std::min<std::size_t>(path.m_kinds.size() * sizeof(int32_t), 512));
    PrefetchBytes(path.m_points.data(), std::min<std::size_t>(path.m_points.size() * sizeof(IPoint), 1024));
}

} // namespace

std::vector<int32_t> epath::CountPathsHolding(const std::vector<EPath*>& paths, std::vector<char>* clockwise,
                                              const std::function<void(std::size_t place, int32_t count)>& settled)
{
    // Each path's points are read once for all that the counts and the direction ask of them, in
    // list order with the paths ahead asked of memory meanwhile; the counts then read no path's
    // points but those of the pairs the extents cannot tell apart. A path is settled once no path
    // still to be counted will test it. The points are read only as far down the list as the
    // paths met so far reach: a path is settled while its points, read a few rows of the page
    // before, are still at hand, where a whole page of them would no longer be.
    const std::size_t n = paths.size();
    std::vector<IRect> bounds(n);
    std::vector<NodeExtent> extents(n);
    if (clockwise)
        clockwise->assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + PrefetchAhead < n) {
            __builtin_prefetch(paths[i + PrefetchAhead]);
            __builtin_prefetch(&paths[i + PrefetchAhead]->m_bounds);
        }
        bounds[i] = paths[i]->GetBoundRect(false);
    }
    BoundsIndex index(bounds);
    for (std::size_t i = 0; i < n; ++i)
        index.Add(bounds[i], static_cast<int64_t>(i));
    DoubleChemin scratch;
    std::size_t read = 0; // the paths whose extents are known
    const auto readUpTo = [&](std::size_t end) {
        for (; read < end; ++read) {
            if (read + 2 * PrefetchAhead < n)
                PrefetchRecord(*paths[read + 2 * PrefetchAhead]);
            if (read + PrefetchAhead < n)
                PrefetchNodes(*paths[read + PrefetchAhead]);
            extents[read] = ExtentOfNodes(scratch, *paths[read], clockwise ? &(*clockwise)[read] : nullptr);
        }
    };
    std::vector<int32_t> counts(n, 0);
    std::vector<int> meeting;
    for (std::size_t i = 0; i < n; ++i) {
        // A cancelled command takes no more counts: it puts the page back.
        if (CommandProgress::Step(static_cast<int64_t>(i), static_cast<int64_t>(n)))
            break;
        index.Find(bounds[i], meeting);
        // Every path met is read before any is settled: none of them has turned yet.
        std::size_t reach = i + 1;
        for (const int id : meeting)
            reach = std::max(reach, static_cast<std::size_t>(id) + 1);
        readUpTo(reach);
        const NodeExtent& mine = extents[i];
        // Whether a path still to be counted may read this one's points.
        bool readLater = false;
        for (const int id : meeting) {
            const auto other = static_cast<std::size_t>(id);
            if (other == i)
                continue;
            const NodeExtent& theirs = extents[other];
            if (other > i && !readLater)
                readLater = !SurelyNotInside(theirs, mine, bounds[i]);
            if (SurelyNotInside(mine, theirs, bounds[other]))
                continue;
            if (paths[i]->IsInsidePath(*paths[other]))
                ++counts[i];
        }
        if (settled && !readLater)
            settled(i, counts[i]);
    }
    return counts;
}

void EPath::RemoveInnerLoops()
{
    DoubleChemin loaded;
    LoadFromPath(loaded, *this, 1.0, 1, false, 0);
    DoubleChemin crossed;
    if (loaded.ComputeIntersections(crossed) == 0)
        return;
    const std::unique_ptr<DoubleChemin> kept = crossed.Clone();
    kept->nodes.clear();
    // The topmost node lies on the outside of the figure: the walk keeps the stretch that holds
    // it, so that a loop at the path's start is dropped rather than kept alone.
    const int top = crossed.FindTopmostNode();
    // Walking from node 0 in the keep state, the state at the topmost node is that of the
    // parity of the crossings before it: that parity is also the state to start in.
    bool keep = true;
    for (int i = 0; i < top; ++i)
        if (crossed.nodes[static_cast<std::size_t>(i)].crossing != 0)
            keep = !keep;
    for (const CSuperAray& node : crossed.nodes) {
        if (keep)
            kept->nodes.push_back(node);
        if (node.crossing != 0)
            keep = !keep;
    }
    if (kept->nodes.size() < 2)
        return;
    EPath rebuilt;
    StoreToPath(*kept, rebuilt, 0);
    m_kinds = std::move(rebuilt.m_kinds);
    m_points = std::move(rebuilt.m_points);
    Recalc(1);
}
