// The weld drivers: many closed outlines become the outlines of their filled union. Outer
// outlines (clockwise) are united one by one; holes (counter-clockwise) are cut by every outer
// outline, and a hole survives only where no outline covers it.

#include "document/BoundsIndex.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "pathops/SharedStretches.h"

#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "geometry/pathengine/TwinIndex.h"
#include "geometry/pathengine/WindingLoops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace {

using PathList = EPath::PathList;
using PathPointer = std::unique_ptr<EPath>;

// "Traitement"
constexpr uint32_t ProcessingCaption = 2526;
constexpr plat::gdi::Color White = 0xFFFFFF;

PathPointer CloneOf(EPath& path)
{
    return PathPointer(static_cast<EPath*>(path.Clone().release()));
}

PathPointer TakeHead(PathList& list)
{
    PathPointer head = std::move(list.front());
    list.erase(list.begin());
    return head;
}

// Rectangles that share more than an edge.
bool BoundsIntersect(EPath& a, EPath& b)
{
    const IRect r = a.GetBoundRect(false);
    const IRect s = b.GetBoundRect(false);
    return std::max(r.left, s.left) < std::min(r.right, s.right) &&
           std::max(r.top, s.top) < std::min(r.bottom, s.bottom);
}

std::vector<IRect> BoundsOf(const PathList& list)
{
    std::vector<IRect> bounds;
    bounds.reserve(list.size());
    for (const auto& path : list)
        bounds.push_back(path->GetBoundRect(false));
    return bounds;
}

// A list of outlines in order, which finds the outlines whose bounds meet an area, in list
// order. Outlines leave it from anywhere and join it at either end.
class IndexedList {
public:
    explicit IndexedList(PathList& list) : index_(BoundsOf(list))
    {
        for (auto& path : list)
            PushBack(std::move(path));
        list.clear();
    }

    bool Empty() const { return count_ == 0; }
    EPath& At(int id) { return *paths_[static_cast<std::size_t>(id)]; }
    PathPointer& Slot(int id) { return paths_[static_cast<std::size_t>(id)]; }

    PathPointer Take(int id)
    {
        index_.Remove(id);
        --count_;
        return std::move(paths_[static_cast<std::size_t>(id)]);
    }

    PathPointer TakeHead()
    {
        while (!index_.Alive(order_.front()))
            order_.pop_front();
        const int id = order_.front();
        order_.pop_front();
        return Take(id);
    }

    void PushBack(PathPointer path) { order_.push_back(Put(std::move(path), nextKey_++)); }
    void PushFront(PathPointer path) { order_.push_front(Put(std::move(path), --firstKey_)); }

    // The outlines whose bounds meet the area, edges included, in list order.
    void Meeting(const IRect& area, std::vector<int>& ids) { index_.Find(area, ids); }
    // Whether the bounds of the outline meet the area, edges included.
    bool MeetsArea(int id, const IRect& area) const { return index_.Meets(id, area); }

    // Offers the outlines whose bounds meet the area, edges included, to `attempt` in list
    // order until it takes one (returns true); false when it took none. `attempt` changes
    // nothing when it returns false. The head of the list is looked at first: an outline grows
    // mostly by the outlines that follow it, and the search of the index gathers and sorts
    // every outline in the area, which on a large area is most of those left.
    template <typename Attempt> bool FirstMeeting(const IRect& area, std::vector<int>& ids, Attempt attempt)
    {
        while (!order_.empty() && !index_.Alive(order_.front()))
            order_.pop_front();
        std::size_t looked = 0;
        for (; looked < order_.size() && looked < HeadLooks; ++looked) {
            const int id = order_[looked];
            if (index_.Alive(id) && index_.Meets(id, area) && attempt(id))
                return true;
        }
        if (looked == order_.size())
            return false; // every outline left was offered
        const int64_t after = index_.Key(order_[looked - 1]);
        index_.Find(area, ids);
        for (const int id : ids)
            if (index_.Key(id) > after && attempt(id))
                return true;
        return false;
    }

private:
    // How many outlines at the head of the list are offered before the index is searched.
    static constexpr std::size_t HeadLooks = 16;

    int Put(PathPointer path, int64_t key)
    {
        const int id = index_.Add(path->GetBoundRect(false), key);
        paths_.push_back(std::move(path));
        ++count_;
        return id;
    }

    BoundsIndex index_;
    std::vector<PathPointer> paths_;
    std::deque<int> order_;
    int64_t firstKey_ = 0;
    int64_t nextKey_ = 0;
    std::size_t count_ = 0;
};

// The progress window of a driver, shown only when the driver has a parent; without one
// nothing is shown and nothing can cancel.
class Progress {
public:
    Progress(ViewMapping* parent, int32_t upper) : shown_(parent != nullptr)
    {
        if (!shown_)
            return;
        dialog_ = std::make_unique<ProgressWindow>(ProcessingCaption);
        dialog_->SetRange(0, upper);
        dialog_->Create(nullptr);
    }
    ~Progress()
    {
        if (dialog_)
            dialog_->DestroyWindow();
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    bool Cancelled() { return dialog_ && dialog_->CheckCancelButton(); }
    void Step()
    {
        if (dialog_)
            dialog_->StepIt();
    }

private:
    bool shown_ = false;
    std::unique_ptr<ProgressWindow> dialog_;
};

struct Cancelled {};

// Grows the accumulator by union with the first path of the list it meets, again and again
// until none meets it; united paths leave the list. Paths whose bounds lie apart from the
// accumulator's cannot be united with it and are not tried. A result of several outlines is
// split: its first outline goes on as the accumulator and the others wait in the queue. When a
// split leaves no outline the accumulator is gone and the growth ends.
void GrowByUnion(PathPointer& accumulator, IndexedList& list, std::deque<PathPointer>& queue, bool clockwise,
                 Progress& progress, bool stepPerUnion)
{
    std::vector<int> candidates;
    bool grown = true;
    while (accumulator && grown) {
        grown = list.FirstMeeting(accumulator->GetBoundRect(false), candidates, [&](int id) {
            if (progress.Cancelled())
                throw Cancelled{};
            PathPointer united = accumulator->UnionWith(list.At(id));
            if (!united)
                return false;
            if (united->m_booleanMark < 2) {
                if (clockwise && united->m_clockwise == 0)
                    united->Reverse();
                accumulator = std::move(united);
            } else {
                PathList pieces;
                united->SplitIntoSubpaths(pieces);
                accumulator.reset();
                if (!pieces.empty()) {
                    accumulator = std::move(pieces.front());
                    if (clockwise && accumulator->m_clockwise == 0)
                        accumulator->Reverse();
                    for (std::size_t k = 1; k < pieces.size(); ++k)
                        queue.push_back(std::move(pieces[k]));
                }
            }
            list.Take(id);
            if (stepPerUnion)
                progress.Step();
            return true;
        });
    }
}

// A piece with no area worth cutting (pathops::IsSliver): what is left along an edge that two
// outlines share. It is dropped, as the split of a result drops it.
bool IsSliver(EPath& path)
{
    return pathops::IsSliver(path);
}

// Unites the list into `result`: the head of the list grows by union until nothing more meets
// it, then the next outline waiting in the queue, or else the next head of the list, does the
// same. The list is emptied.
void UniteAll(PathList& input, PathList& result, bool clockwise, Progress& progress, bool stepPerUnion)
{
    IndexedList list(input);
    std::deque<PathPointer> queue;
    if (!list.Empty())
        queue.push_back(list.TakeHead());
    while (!queue.empty()) {
        PathPointer accumulator = std::move(queue.front());
        queue.pop_front();
        if (progress.Cancelled())
            throw Cancelled{};
        GrowByUnion(accumulator, list, queue, clockwise, progress, stepPerUnion);
        if (accumulator)
            result.push_back(std::move(accumulator));
        if (queue.empty() && !list.Empty()) {
            queue.push_back(list.TakeHead());
            if (stepPerUnion)
                progress.Step();
        }
    }
}

double AbsoluteArea(EPath& path)
{
    const IRect r = path.GetBoundRect(false);
    return static_cast<double>(r.right - r.left) * static_cast<double>(r.bottom - r.top);
}

// The outlines of a path that may hold several, as separate paths.
PathList OutlinesOf(PathPointer path)
{
    PathList pieces;
    if (!path)
        return pieces;
    if (path->m_booleanMark < 2) {
        pieces.push_back(std::move(path));
        return pieces;
    }
    path->SplitIntoSubpaths(pieces);
    return pieces;
}

// A welded body: its outer outline (clockwise), the holes that the unions left inside it
// (counter-clockwise) and the outlines that lie in those holes without touching them
// (clockwise). Every path united with the body afterwards also fills what it covers of the
// holes, so that the result is the union whatever the order of the paths.
struct Body {
    PathPointer ring;
    PathList holes;
    PathList islands;

    // The holes less the region of `shape`; an island that `shape` meets joins it first.
    void Fill(EPath& shape)
    {
        if (islands.empty() && holes.empty())
            return;
        PathPointer cutter = CloneOf(shape);
        for (std::size_t k = 0; k < islands.size();) {
            if (!BoundsIntersect(*islands[k], *cutter)) {
                ++k;
                continue;
            }
            PathPointer united = cutter->UnionWith(*islands[k]);
            if (!united) {
                ++k;
                continue;
            }
            PathList pieces = OutlinesOf(std::move(united));
            if (pieces.empty()) {
                ++k;
                continue;
            }
            // The outer outline goes on; a hole that the island and the shape close lies in
            // a hole of the body, which is filled around it, and is kept as a hole again.
            std::size_t outer = 0;
            for (std::size_t n = 1; n < pieces.size(); ++n)
                if (AbsoluteArea(*pieces[n]) > AbsoluteArea(*pieces[outer]))
                    outer = n;
            for (std::size_t n = 0; n < pieces.size(); ++n)
                if (n != outer && !IsSliver(*pieces[n]))
                    enclosedHoles.push_back(std::move(pieces[n]));
            cutter = std::move(pieces[outer]);
            if (cutter->m_clockwise == 0)
                cutter->Reverse();
            islands.erase(islands.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;
        }
        PathList kept;
        bool island = false;
        for (auto& hole : holes) {
            if (!BoundsIntersect(*hole, *cutter)) {
                kept.push_back(std::move(hole));
                continue;
            }
            const IRect holeBounds = hole->GetBoundRect(false);
            PathPointer rest = pathops::SubtractJoiningStretches(*hole, *cutter);
            if (!rest)
                continue; // the hole lies wholly inside the shape
            // A piece running clockwise stands for a shape inside the hole that does not cut it:
            // the hole then comes back whole, and the shape is an outline of its own. Where the
            // hole came back cut, or not at all, the shape met its edge and fills what it
            // covers; a piece running clockwise is then what is left along the edges they share.
            bool inner = false, whole = false;
            for (auto& piece : OutlinesOf(std::move(rest))) {
                if (IsSliver(*piece))
                    continue;
                if (piece->m_clockwise == 0) {
                    whole = whole || piece->GetBoundRect(false) == holeBounds;
                    kept.push_back(std::move(piece));
                } else {
                    inner = true;
                }
            }
            if (inner && whole)
                island = true;
        }
        holes = std::move(kept);
        if (island)
            islands.push_back(std::move(cutter));
    }

    // Holes closed by an island and a later shape: they lie in a hole of the body that was
    // filled round them.
    PathList enclosedHoles;
};

// Whether the path is drawn with straight segments only: its loaded nodes are its points.
bool IsStraight(const EPath& path)
{
    return path.m_kinds.size() == path.m_points.size() &&
           std::all_of(path.m_kinds.begin(), path.m_kinds.end(),
                       [](int32_t kind) { return kind == PathMoveTo || kind == PathLineTo; });
}

// Twice the signed area of a closed run of points (the last may repeat the first).
double TwiceSignedArea(const PointList& points)
{
    double twice = 0.0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const IPoint a = points[k], b = points[(k + 1) % points.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice;
}

// An outline that crosses itself (a figure-eight, a pentagram, a scribble) fills, by the
// nonzero rule, the places it winds round once or more either way: its outlines are the loops
// that bound the places of winding 1 or more and those of winding -1 or less. They go to
// `outers` (clockwise) and `holes` (counter-clockwise); false, with nothing added, for an
// outline that does not cross itself or whose windings cannot be told (branches running along
// one another), which is welded as it is. A curved outline is looked at flattened, as it is
// cut; when it crosses itself its loops are made of that flattening.
bool ResolveSelfCrossings(EPath& path, PathList& outers, PathList& holes)
{
    if (path.m_closed == 0)
        return false;
    std::unique_ptr<EPath> flattened;
    const PointList* points = &path.m_points;
    if (!IsStraight(path)) {
        if (std::count(path.m_kinds.begin(), path.m_kinds.end(), PathMoveTo) != 1)
            return false;
        flattened = path.CreatePathCopy(1, 0);
        points = &flattened->m_points;
    }
    if (points->size() < 5)
        return false;
    DoubleChemin list;
    list.nodes.reserve(points->size() + 1);
    for (const IPoint p : *points) {
        if (!list.nodes.empty() && list.nodes.back().x == p.x && list.nodes.back().y == p.y)
            continue;
        CSuperAray node;
        node.x = p.x;
        node.y = p.y;
        node.id = static_cast<int32_t>(list.nodes.size());
        list.nodes.push_back(node);
    }
    if (list.nodes.size() < 4)
        return false;
    if (list.nodes.back().x != list.nodes.front().x || list.nodes.back().y != list.nodes.front().y)
        list.nodes.push_back(list.nodes.front());
    list.nextNodeId = static_cast<int32_t>(list.nodes.size());
    DoubleChemin crossed;
    if (list.ComputeIntersections(crossed) <= 0)
        return false;
    const pathengine::ListPieces pieces(crossed.nodes);
    const pathengine::TwinIndex twins(crossed.nodes);
    struct Loop {
        PointList points;
        std::vector<char> crossing;
        bool outer = false;
    };
    std::vector<Loop> loops;
    for (const int insideOnLeft : {1, 0}) {
        std::vector<pathengine::WoundLoop> wound;
        if (!pathengine::WindingLoops(crossed.nodes, pieces, twins, insideOnLeft, wound))
            return false;
        for (const pathengine::WoundLoop& wound : wound) {
            Loop loop;
            for (const int index : pieces.LoopNodes(wound.order)) {
                const CSuperAray& node = crossed.nodes[static_cast<std::size_t>(index)];
                const IPoint p{static_cast<int32_t>(std::lround(node.x - node.shiftX)),
                               static_cast<int32_t>(std::lround(node.y - node.shiftY))};
                if (!loop.points.empty() && loop.points.back() == p) {
                    loop.crossing.back() = static_cast<char>(loop.crossing.back() || node.crossing != 0);
                    continue;
                }
                loop.points.push_back(p);
                loop.crossing.push_back(static_cast<char>(node.crossing != 0));
            }
            if (loop.points.size() > 1 && loop.points.back() == loop.points.front()) {
                loop.crossing.front() = static_cast<char>(loop.crossing.front() || loop.crossing.back());
                loop.points.pop_back();
                loop.crossing.pop_back();
            }
            if (loop.points.size() < 3)
                continue;
            const double twiceArea = TwiceSignedArea(loop.points);
            // A loop of no width (where the outline runs back along itself) holds nothing.
            if (std::fabs(twiceArea) < 2.0)
                continue;
            loop.outer = (twiceArea > 0.0) == (insideOnLeft == 1);
            loops.push_back(std::move(loop));
        }
    }
    // Where two loops meet at a crossing (the waist of a figure-eight), each cuts its corner
    // there a unit from its tip: outlines that only touch at a point are welded apart.
    std::vector<IPoint> crossings;
    for (const Loop& loop : loops)
        for (std::size_t k = 0; k < loop.points.size(); ++k)
            if (loop.crossing[k])
                crossings.push_back(loop.points[k]);
    auto before = [](IPoint a, IPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    std::sort(crossings.begin(), crossings.end(), before);
    auto shared = [&](IPoint p) {
        const auto range = std::equal_range(crossings.begin(), crossings.end(), p, before);
        return range.second - range.first > 1;
    };
    PathList madeOuters, madeHoles;
    for (Loop& loop : loops) {
        const PointList& points = loop.points;
        const std::size_t n = points.size();
        PointList moved;
        moved.reserve(n + 8);
        for (std::size_t k = 0; k < n; ++k) {
            const IPoint p = points[k];
            if (!loop.crossing[k] || !shared(p)) {
                moved.push_back(p);
                continue;
            }
            // The points a unit from the tip along the edges before and after it.
            for (const IPoint q : {points[(k + n - 1) % n], points[(k + 1) % n]}) {
                const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
                const double t = length > 2.0 ? 1.0 / length : 0.5;
                const IPoint cut{p.x + static_cast<int32_t>(std::lround(t * dx)),
                                 p.y + static_cast<int32_t>(std::lround(t * dy))};
                if (cut != p && (moved.empty() || moved.back() != cut))
                    moved.push_back(cut);
            }
        }
        if (moved.size() < 3)
            continue;
        moved.push_back(moved.front());
        auto made = std::make_unique<EPath>();
        made->CopyAttributesFrom(path);
        made->m_points = std::move(moved);
        made->m_kinds.assign(made->m_points.size(), PathLineTo);
        made->m_kinds[0] = PathMoveTo;
        made->m_closed = 1;
        made->Recalc(1);
        made->CreateFlatCopy(loop.outer ? 1 : 0);
        (loop.outer ? madeOuters : madeHoles).push_back(std::move(made));
    }
    if (madeOuters.empty())
        return false;
    for (auto& made : madeOuters)
        outers.push_back(std::move(made));
    for (auto& made : madeHoles)
        holes.push_back(std::move(made));
    return true;
}

// Every outer outline of the list that crosses itself is replaced by the outlines of
// what it fills (ResolveSelfCrossings): its outer ones at its place, its holes at the end of
// the hole list.
void ResolveSelfCrossingOutlines(PathList& outerList, PathList& holeList)
{
    PathList resolved;
    resolved.reserve(outerList.size());
    for (auto& path : outerList) {
        if (!ResolveSelfCrossings(*path, resolved, holeList))
            resolved.push_back(std::move(path));
    }
    outerList.swap(resolved);
}

// Whether the segment p-q passes through the rectangle (edges included).
bool SegmentMeets(double px, double py, double qx, double qy, double left, double top, double right,
                  double bottom)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = qx - px, dy = qy - py;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {px - left, right - px, py - top, bottom - py};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Whether no edge of the straight path comes within `margin` of the rectangle.
bool ClearOf(const EPath& path, const IRect& r, double margin)
{
    const double left = r.left - margin, top = r.top - margin, right = r.right + margin,
                 bottom = r.bottom + margin;
    std::size_t start = 0;
    for (std::size_t k = 0; k < path.m_points.size(); ++k) {
        const bool opens = k < path.m_kinds.size() && path.m_kinds[k] == PathMoveTo;
        if (opens)
            start = k;
        const auto& a = path.m_points[k];
        const bool last = k + 1 == path.m_points.size() ||
                          (k + 1 < path.m_kinds.size() && path.m_kinds[k + 1] == PathMoveTo);
        const auto& b = last ? path.m_points[start] : path.m_points[k + 1];
        if (SegmentMeets(a.x, a.y, b.x, b.y, left, top, right, bottom))
            return false;
    }
    return true;
}

// Phase 1 of the weld: the outer outlines united. Each body grows by union with every path of
// the list it meets, restarting the scan after each union, until nothing left in the list
// meets it; united paths leave the list. A union that leaves several outlines gives the body
// its outer outline (the largest clockwise one) and its holes. The bodies' outlines go to
// `outers`, their holes to `holes`.
void UniteBodies(PathList& input, PathList& outers, PathList& holes, Progress& progress)
{
    IndexedList list(input);
    std::vector<int> candidates, nearby;
    struct Rejection {
        uint32_t stamp = 0;
        double margin = 0.0;
    };
    std::vector<Rejection> rejections;
    uint32_t rejectStamp = 0;
    auto largest = [](const PathList& pieces, bool clockwiseOnly) {
        std::size_t best = pieces.size();
        for (std::size_t n = 0; n < pieces.size(); ++n)
            if ((!clockwiseOnly || pieces[n]->m_clockwise != 0) &&
                (best == pieces.size() || AbsoluteArea(*pieces[n]) > AbsoluteArea(*pieces[best])))
                best = n;
        return best;
    };
    while (!list.Empty()) {
        if (progress.Cancelled())
            throw Cancelled{};
        Body body;
        body.ring = list.TakeHead();
        if (body.ring->m_clockwise == 0)
            body.ring->Reverse();
        // Outer outlines that a union left beside the body's: outlines that only touch it,
        // which the union cannot make one. Each is tried again once the body has grown.
        PathList apart;
        // The paths of the list that lay apart from the body, with no edge of it near their
        // bounds: they stay apart until the body grows near them or closes a hole (which may
        // hold them), and are not tried again until then. In a shuffled order most of the paths
        // within the body's bounds lie apart from it, and each try loads the whole body.
        ++rejectStamp;
        bool ringStraight = IsStraight(*body.ring);
        double widestMargin = 0.0;
        // The margin that keeps the nudge and the chaining of a union of the body and `shape`
        // clear of ties, and the one kept around a path set aside.
        auto neededMargin = [&](const EPath& shape) {
            return 16.0 + 0.001 * static_cast<double>(body.ring->m_points.size() + shape.m_points.size());
        };
        // Unites the body with `shape`; false, with nothing changed, when they do not meet,
        // or when `onlyWhole` is set and they stay apart.
        auto unite = [&](PathPointer& shape, bool onlyWhole, int id) {
            if (id >= 0 && static_cast<std::size_t>(id) < rejections.size()) {
                const Rejection& r = rejections[static_cast<std::size_t>(id)];
                if (r.stamp == rejectStamp && ringStraight && neededMargin(*shape) <= r.margin)
                    return false;
            }
            PathPointer united = body.ring->UnionWith(*shape);
            if (!united) {
                if (id >= 0 && ringStraight && IsStraight(*shape)) {
                    const double margin = 2.0 * neededMargin(*shape) + 16.0;
                    if (ClearOf(*body.ring, shape->GetBoundRect(false), margin)) {
                        if (rejections.size() <= static_cast<std::size_t>(id))
                            rejections.resize(static_cast<std::size_t>(id) + 1);
                        rejections[static_cast<std::size_t>(id)] = {rejectStamp, margin};
                        widestMargin = std::max(widestMargin, margin);
                    }
                }
                return false;
            }
            PathList pieces = OutlinesOf(std::move(united));
            std::size_t outer = largest(pieces, true);
            if (outer == pieces.size())
                outer = largest(pieces, false); // none runs clockwise: the largest is the outer one
            if (outer == pieces.size())
                return false;
            std::size_t others = 0;
            for (std::size_t n = 0; n < pieces.size(); ++n)
                if (n != outer && pieces[n]->m_clockwise != 0 && !IsSliver(*pieces[n]))
                    ++others;
            if (onlyWhole && others > 0)
                return false;
            bool closesHole = false;
            for (std::size_t n = 0; n < pieces.size(); ++n)
                if (n != outer && pieces[n]->m_clockwise == 0)
                    closesHole = true;
            if (closesHole) {
                ++rejectStamp;
                widestMargin = 0.0;
            } else if (widestMargin > 0.0) {
                // The paths set aside near the shape may meet the body now.
                const IRect s = shape->GetBoundRect(false);
                const auto w = static_cast<int32_t>(std::ceil(widestMargin)) + 1;
                list.Meeting({s.left - w, s.top - w, s.right + w, s.bottom + w}, nearby);
                for (const int k : nearby) {
                    if (static_cast<std::size_t>(k) >= rejections.size())
                        continue;
                    Rejection& r = rejections[static_cast<std::size_t>(k)];
                    const auto m = static_cast<int32_t>(std::ceil(r.margin)) + 1;
                    if (r.stamp == rejectStamp &&
                        list.MeetsArea(k, {s.left - m, s.top - m, s.right + m, s.bottom + m}))
                        r.stamp = 0;
                }
            }
            body.Fill(*shape);
            body.ring = std::move(pieces[outer]);
            if (body.ring->m_clockwise == 0)
                body.ring->Reverse();
            ringStraight = IsStraight(*body.ring);
            for (std::size_t n = 0; n < pieces.size(); ++n) {
                if (n == outer || IsSliver(*pieces[n]))
                    continue;
                if (pieces[n]->m_clockwise == 0)
                    body.holes.push_back(std::move(pieces[n]));
                else
                    apart.push_back(std::move(pieces[n]));
            }
            shape.reset();
            return true;
        };
        bool grown = true;
        while (grown) {
            grown = false;
            // The first path of the list that unites with the body, again and again until none
            // does; paths whose bounds lie apart from the body's cannot, and are not tried.
            while (list.FirstMeeting(body.ring->GetBoundRect(false), candidates, [&](int id) {
                if (progress.Cancelled())
                    throw Cancelled{};
                if (!unite(list.Slot(id), false, id))
                    return false;
                list.Take(id);
                return true;
            }))
                grown = true;
            // What the body left beside it may meet it now that it has grown.
            for (std::size_t k = 0; k < apart.size();) {
                if (unite(apart[k], true, -1)) {
                    apart.erase(apart.begin() + static_cast<std::ptrdiff_t>(k));
                    grown = true;
                    break;
                }
                ++k;
            }
        }
        outers.push_back(std::move(body.ring));
        for (auto& island : body.islands)
            outers.push_back(std::move(island));
        for (auto& hole : body.holes)
            holes.push_back(std::move(hole));
        for (auto& hole : body.enclosedHoles)
            holes.push_back(std::move(hole));
        // What stays beside the body becomes a body of its own next, in the order it was left.
        for (std::size_t k = apart.size(); k-- > 0;)
            list.PushFront(std::move(apart[k]));
    }
}

// Every outline of a path that may hold several.
void AppendOutlines(PathPointer path, PathList& out)
{
    if (!path || IsSliver(*path))
        return;
    if (path->m_booleanMark < 2) {
        out.push_back(std::move(path));
        return;
    }
    path->SplitIntoSubpaths(out);
}

// Whether every outline of the path is a sliver (or there is none).
bool HoldsOnlySlivers(EPath& path)
{
    if (path.m_booleanMark < 2)
        return IsSliver(path);
    PathList pieces;
    CloneOf(path)->SplitIntoSubpaths(pieces);
    return std::all_of(pieces.begin(), pieces.end(), [](const PathPointer& piece) { return IsSliver(*piece); });
}

// A hole waiting to be cut: the path, the number of outlines that cut it so far, and the index
// of the hole it was taken from (-1 for a piece of a cut hole).
struct HoleWork {
    PathPointer path;
    int cut = 0;
    int origin = -1;
};

// A whole hole that no outline crosses is covered when, besides the outline it belongs to,
// another outline holds it and no other hole of that outline gives the place back: the
// outlines holding it outnumber the other holes holding it by two or more.
// Only the outlines and holes whose bounds meet the hole's can hold it.
bool IsCoveredHole(EPath& hole, int origin, PathList& outers, BoundsIndex& outerIndex, PathList& holes,
                   BoundsIndex& holeIndex)
{
    std::vector<int> candidates;
    const IRect bounds = hole.GetBoundRect(false);
    int depth = 0;
    outerIndex.Find(bounds, candidates);
    for (const int k : candidates)
        if (hole.IsInsidePath(*outers[static_cast<std::size_t>(k)]))
            ++depth;
    holeIndex.Find(bounds, candidates);
    for (const int k : candidates)
        if (k != origin && hole.IsInsidePath(*holes[static_cast<std::size_t>(k)]))
            --depth;
    return depth >= 2;
}

// An index of the paths of a list that stays as it is; the id of a path is its place.
BoundsIndex IndexOf(const PathList& list)
{
    const std::vector<IRect> bounds = BoundsOf(list);
    BoundsIndex index(bounds);
    for (std::size_t k = 0; k < bounds.size(); ++k)
        index.Add(bounds[k], static_cast<int64_t>(k));
    return index;
}

bool Encloses(const IRect& outer, const IRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

int32_t EPath::WeldPathLists(ViewMapping* parent, PathList& outerList, PathList& holeList, PathList& outers,
                             PathList& holes)
{
    if (outerList.empty() && holeList.empty())
        return 0;
    // One outline without holes: the outlines of what it fills, when it crosses itself, lie
    // apart and need no union.
    const bool alone = outerList.size() == 1 && holeList.empty();
    ResolveSelfCrossingOutlines(outerList, holeList);
    if (alone) {
        for (auto& path : outerList)
            outers.push_back(std::move(path));
        for (auto& hole : holeList)
            holes.push_back(std::move(hole));
        outerList.clear();
        holeList.clear();
        return 1;
    }
    if (outerList.size() == 1) {
        outers.push_back(TakeHead(outerList));
        for (auto& hole : holeList)
            holes.push_back(std::move(hole));
        holeList.clear();
        return 1;
    }

    Progress progress(parent, 4);
    // The copies serve the cut of the holes and what a cancel puts back: with no hole and
    // nothing that can cancel, none is made.
    PathList outerBackup, holeBackup;
    if (parent != nullptr || !holeList.empty()) {
        for (auto& path : outerList)
            outerBackup.push_back(CloneOf(*path));
        for (auto& path : holeList)
            holeBackup.push_back(CloneOf(*path));
    }
    progress.Step();

    PathList pending;
    std::vector<int> pendingFlags;
    try {
        // Phase 1: the outer outlines united, with the holes their unions leave.
        UniteBodies(outerList, outers, holes, progress);
        progress.Step();

        // Phase 2: every hole cut by the outer outlines as they were given, in their order; only
        // the outlines whose bounds meet the hole's can cut it.
        BoundsIndex outerIndex = IndexOf(outerBackup);
        BoundsIndex holeIndex = IndexOf(holeBackup);
        std::vector<int> cutters, later;
        std::vector<char> islandKept(outerBackup.size(), 0);
        std::deque<HoleWork> holeQueue;
        int nextHole = 0;
        auto takeNextHole = [&]() {
            if (!holeList.empty()) {
                holeQueue.push_back({TakeHead(holeList), 0, nextHole});
                ++nextHole;
            }
        };
        takeNextHole();
        while (!holeQueue.empty()) {
            HoleWork work = std::move(holeQueue.front());
            holeQueue.pop_front();
            if (progress.Cancelled())
                throw Cancelled{};
            IRect searched{};
            cutters.clear();
            if (work.path) {
                searched = work.path->GetBoundRect(false);
                outerIndex.Find(searched, cutters);
            }
            for (std::size_t c = 0; c < cutters.size(); ++c) {
                if (progress.Cancelled())
                    throw Cancelled{};
                const int cutter = cutters[c];
                EPath* outer = outerBackup[static_cast<std::size_t>(cutter)].get();
                if (!work.path || !BoundsIntersect(*work.path, *outer))
                    continue;
                PathPointer rest = work.path->SubtractPath(*outer);
                // A hole that touches the outline from inside, at a point or along an edge,
                // leaves only slivers outside it: it lies inside it as well.
                if (rest && HoldsOnlySlivers(*rest))
                    rest.reset();
                if (!rest)
                    continue; // the hole lies inside this outline: decided below
                PathPointer common = work.path->IntersectWith(*outer);
                if (!common)
                    continue; // nothing in common: the hole is as it was
                ++work.cut;
                if (rest->m_booleanMark < 2) {
                    if (IsSliver(*rest))
                        rest.reset();
                    work.path = std::move(rest);
                } else {
                    PathList pieces;
                    rest->SplitIntoSubpaths(pieces);
                    work.path.reset();
                    for (auto& piece : pieces) {
                        if (!work.path) {
                            work.path = std::move(piece);
                        } else if ((piece->m_clockwise != 0) == (work.path->m_clockwise != 0)) {
                            holeQueue.push_back({std::move(piece), work.cut, -1});
                        } else if (piece->GetBoundRect(false) == outer->GetBoundRect(false) &&
                                   islandKept[static_cast<std::size_t>(cutter)] == 0) {
                            // A piece running the other way is an outline lying inside the
                            // hole: it is an outer outline, not a part of the hole. The union of
                            // the outer outlines took it in with the outline round the hole
                            // (a loop that an outline crossing itself leaves inside one of its
                            // holes), so that it is given back here, once.
                            islandKept[static_cast<std::size_t>(cutter)] = 1;
                            PathPointer island = CloneOf(*outer);
                            if (island->m_clockwise == 0)
                                island->Reverse();
                            outers.push_back(std::move(island));
                        }
                    }
                }
                // A cut that leaves the hole reaching beyond the area searched looks again for
                // the outlines after this one.
                if (work.path && !Encloses(searched, work.path->GetBoundRect(false))) {
                    searched = work.path->GetBoundRect(false);
                    outerIndex.Find(searched, later);
                    cutters.resize(c + 1);
                    for (const int k : later)
                        if (k > cutter)
                            cutters.push_back(k);
                }
                PathList commonPieces;
                AppendOutlines(std::move(common), commonPieces);
                for (auto& piece : commonPieces) {
                    pending.push_back(std::move(piece));
                    pendingFlags.push_back(1);
                }
            }
            if (work.path) {
                if (work.cut > 0) {
                    holes.push_back(std::move(work.path));
                } else if (!(work.origin >= 0 &&
                             IsCoveredHole(*work.path, work.origin, outerBackup, outerIndex, holeBackup,
                                           holeIndex))) {
                    pending.push_back(std::move(work.path));
                    pendingFlags.push_back(0);
                }
            }
            if (holeQueue.empty())
                takeNextHole();
        }
        progress.Step();

        // Phase 3: the common parts of the pending pieces; only pieces whose bounds meet can
        // have one.
        PathList output;
        BoundsIndex pendingIndex = IndexOf(pending);
        std::vector<int> neighbours;
        for (std::size_t pos = 0; pos < pending.size(); ++pos) {
            if (progress.Cancelled())
                throw Cancelled{};
            bool touched = false;
            EPath& current = *pending[pos];
            pendingIndex.Find(current.GetBoundRect(false), neighbours);
            for (const int other : neighbours) {
                const auto n = static_cast<std::size_t>(other);
                if (n <= pos)
                    continue;
                if (progress.Cancelled())
                    throw Cancelled{};
                if (!BoundsIntersect(current, *pending[n]))
                    continue;
                PathPointer common = current.IntersectWith(*pending[n]);
                if (!common)
                    continue;
                pendingFlags[n] = 1;
                touched = true;
                AppendOutlines(std::move(common), output);
            }
            if (pendingFlags[pos] == 0 && !touched) {
                current.SetBrushColor(White, 0);
                output.push_back(std::move(pending[pos]));
            }
        }
        pending.clear();
        for (auto& piece : output)
            holes.push_back(std::move(piece));
        progress.Step();
    } catch (const Cancelled&) {
        outerList = std::move(outerBackup);
        holeList = std::move(holeBackup);
        outers.clear();
        holes.clear();
        return 0;
    }
    return 1;
}

int32_t EPath::UnionPathList(ViewMapping* parent, PathList& input, PathList& result)
{
    if (input.empty())
        return 0;
    if (input.size() == 1) {
        result.push_back(TakeHead(input));
        return 1;
    }
    Progress progress(parent, static_cast<int32_t>(input.size()));
    PathList backup;
    for (auto& path : input)
        backup.push_back(CloneOf(*path));
    try {
        UniteAll(input, result, false, progress, true);
    } catch (const Cancelled&) {
        input = std::move(backup);
        result.clear();
        return 0;
    }
    return 1;
}
