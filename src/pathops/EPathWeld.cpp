// The weld drivers: many closed outlines become the outlines of their filled union. Each outer
// outline is filled by its own nonzero rule and the fills are united (with holes given, they
// take back what no outline covers): the outlines whose bounds meet, group by group, each in
// one sweep over its edges (pathops::UniteFilled, pathops::FillTogether); outlines that meet
// nothing come back as they are without the sweep.
#include "document/BoundsIndex.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"
#include "pathops/GroupedWeld.h"
#include "pathops/SharedStretches.h"
#include "pathops/SpreadWork.h"
#include "pathops/SweepUnion.h"

#include "geometry/Rects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace {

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

// The points of a closed outline where it turns, without its closing point: what the union
// engine gives back for an outline that nothing met.
PointList Corners(const PointList& ring)
{
    PointList corners;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const IPoint a = corners.empty() ? ring[(k + n - 1) % n] : corners.back(), p = ring[k], b = ring[(k + 1) % n];
        const int64_t cross = (int64_t{p.x} - a.x) * (int64_t{b.y} - p.y) - (int64_t{p.y} - a.y) * (int64_t{b.x} - p.x);
        if (cross != 0)
            corners.push_back(p);
    }
    return corners;
}

bool LowerLeft(IPoint p, IPoint q)
{
    return p.x < q.x || (p.x == q.x && p.y < q.y);
}

// A given outline's corners, sorted: what SameOutline compares an engine's outline with (made
// once for each given outline that some engine outline came from).
PointList SortedCorners(const PointList& given)
{
    PointList corners = Corners(given);
    std::sort(corners.begin(), corners.end(), LowerLeft);
    return corners;
}

// Whether the engine's outline is the given outline itself, in either direction (`given`: its
// SortedCorners).
bool SameOutline(const PointList& made, const PointList& given)
{
    // An outline has no more corners than points.
    if (made.size() < given.size() || given.empty())
        return false;
    PointList corners = Corners(made);
    if (corners.size() != given.size())
        return false;
    std::sort(corners.begin(), corners.end(), LowerLeft);
    return corners == given;
}

// The sign of the turn p → q → r: positive to the left.
int Turn(IPoint p, IPoint q, IPoint r)
{
    const __int128 v = static_cast<__int128>(int64_t{q.x} - p.x) * (int64_t{r.y} - p.y) -
                       static_cast<__int128>(int64_t{q.y} - p.y) * (int64_t{r.x} - p.x);
    return (v > 0) - (v < 0);
}

// Whether r, on the line through p and q, lies on the segment p-q, ends included.
bool OnSegment(IPoint p, IPoint q, IPoint r)
{
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
}

// Whether the segments p-q and r-s have a point in common, ends included.
bool SegmentsMeet(IPoint p, IPoint q, IPoint r, IPoint s)
{
    const int a = Turn(p, q, r), b = Turn(p, q, s), c = Turn(r, s, p), d = Turn(r, s, q);
    if (a * b < 0 && c * d < 0)
        return true;
    return (a == 0 && OnSegment(p, q, r)) || (b == 0 && OnSegment(p, q, s)) || (c == 0 && OnSegment(r, s, p)) ||
           (d == 0 && OnSegment(r, s, q));
}

// An edge of one of several closed outlines: its ends, bounds, outline and place in it.
struct EdgeOf {
    IPoint a, b;
    IRect box;
    uint32_t ring, k;
};

EdgeOf EdgeOfRing(const PointList& ring, uint32_t r, uint32_t k)
{
    const IPoint a = ring[k], b = ring[(k + 1) % ring.size()];
    return {a, b, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, r, k};
}

// Whether no two of the edges (of the outlines `rings`) have a point in common but the end two
// neighbours share, and no neighbours run back along each other; false also where the sweep's
// work grows beyond a few times the number of edges.
bool EdgesApart(std::vector<EdgeOf>& all, const std::vector<const PointList*>& rings)
{
    std::sort(all.begin(), all.end(), [](const EdgeOf& e, const EdgeOf& f) { return e.box.left < f.box.left; });
    const std::size_t budget = 16 * all.size() + 256;
    std::size_t work = 0;
    std::vector<uint32_t> active;
    for (uint32_t i = 0; i < all.size(); ++i) {
        const EdgeOf& f = all[i];
        std::size_t kept = 0;
        for (const uint32_t id : active) {
            const EdgeOf& e = all[id];
            if (e.box.right < f.box.left)
                continue; // left behind for good
            active[kept++] = id;
            if (++work > budget)
                return false;
            if (e.box.bottom < f.box.top || f.box.bottom < e.box.top)
                continue;
            const std::size_t size = rings[e.ring]->size();
            const bool after = e.ring == f.ring && f.k == (e.k + 1) % size;
            const bool before = e.ring == f.ring && e.k == (f.k + 1) % size;
            if (after || before) {
                // Neighbours share one end; they must not run back along each other (a ring of
                // three edges: every two are neighbours, and the area tells).
                const EdgeOf& first = after ? e : f;
                const EdgeOf& second = after ? f : e;
                const IPoint shared = first.b, p = first.a, q = second.b;
                if (Turn(p, shared, q) == 0 &&
                    (int64_t{p.x} - shared.x) * (int64_t{q.x} - shared.x) + (int64_t{p.y} - shared.y) * (int64_t{q.y} - shared.y) > 0)
                    return false;
                continue;
            }
            if (SegmentsMeet(e.a, e.b, f.a, f.b))
                return false;
        }
        active.resize(kept);
        active.push_back(i);
    }
    return true;
}

// Whether the closed outlines (their closing points not repeated) are known to neither cross
// nor touch themselves or one another, and each to enclose an area: the union engine gives such
// outlines, where none lies inside another, back as they are. A sweep from left to right
// compares each edge with the edges before it that still reach its left end and share its
// height. Where that grows beyond a few times the number of edges (many long edges side by
// side) the answer is false: the engine then finds out itself.
bool RingsApart(const std::vector<const PointList*>& rings)
{
    std::vector<EdgeOf> all;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const PointList& ring = *rings[r];
        const std::size_t n = ring.size();
        if (n < 3)
            return false;
        __int128 twiceArea = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const IPoint a = ring[k], b = ring[(k + 1) % n];
            twiceArea += static_cast<__int128>(a.x) * b.y - static_cast<__int128>(b.x) * a.y;
            all.push_back(EdgeOfRing(ring, static_cast<uint32_t>(r), static_cast<uint32_t>(k)));
        }
        if (twiceArea == 0)
            return false;
    }
    return !all.empty() && EdgesApart(all, rings);
}

// Whether the two outlines are seen to meet where their bounds do: only the edges that reach
// the common part of the bounds are compared. An outline that crosses itself there counts.
bool MeetWhereBoundsMeet(const PointList& first, const IRect& firstBounds, const PointList& second,
                         const IRect& secondBounds)
{
    const IRect common{std::max(firstBounds.left, secondBounds.left), std::max(firstBounds.top, secondBounds.top),
                       std::min(firstBounds.right, secondBounds.right),
                       std::min(firstBounds.bottom, secondBounds.bottom)};
    const std::vector<const PointList*> rings{&first, &second};
    std::vector<EdgeOf> near;
    for (uint32_t r = 0; r < 2; ++r)
        for (uint32_t k = 0; k < rings[r]->size(); ++k) {
            const EdgeOf e = EdgeOfRing(*rings[r], r, k);
            if (e.box.right >= common.left && common.right >= e.box.left && e.box.bottom >= common.top &&
                common.bottom >= e.box.top)
                near.push_back(e);
        }
    return !EdgesApart(near, rings);
}

// Twice the area of the closed outline, positive when it runs anticlockwise (y up).
double TwiceArea(const PointList& ring)
{
    __int128 twice = 0;
    for (std::size_t k = 0, n = ring.size(); k < n; ++k) {
        const IPoint a = ring[k], b = ring[(k + 1) % n];
        twice += static_cast<__int128>(a.x) * b.y - static_cast<__int128>(b.x) * a.y;
    }
    return static_cast<double>(twice);
}

// How many times the closed outline winds round the point, which it does not pass through:
// anticlockwise turns count up, clockwise ones down.
int Winding(IPoint p, const PointList& ring)
{
    int winding = 0;
    for (std::size_t k = 0, n = ring.size(); k < n; ++k) {
        const IPoint a = ring[k], b = ring[(k + 1) % n];
        if ((a.y > p.y) == (b.y > p.y))
            continue;
        // The edge crosses the level of p; p lies left of the crossing when the turn a → b → p
        // goes the way the edge climbs.
        const int turn = Turn(a, b, p);
        if (b.y > a.y ? turn > 0 : turn < 0)
            winding += b.y > a.y ? 1 : -1;
    }
    return winding;
}

// Whether the point lies inside the closed outline, which does not pass through it.
bool Inside(IPoint p, const PointList& ring)
{
    return Winding(p, ring) % 2 != 0;
}

// Whether the point lies in what the outline fills by its own nonzero rule: an outline that
// crosses itself winds twice round the middle of a pentagram, which the count of crossings
// takes for outside.
bool WindsRound(IPoint p, const PointList& ring)
{
    return Winding(p, ring) != 0;
}

bool Encloses(const IRect& outer, const IRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Outlines joined into sets one pair at a time; a set is known by its first outline.
class JoinedSets {
public:
    explicit JoinedSets(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0); }

    int Root(int k)
    {
        while (parent_[static_cast<std::size_t>(k)] != k) {
            int& up = parent_[static_cast<std::size_t>(k)];
            up = parent_[static_cast<std::size_t>(up)];
            k = up;
        }
        return k;
    }

    void Join(int a, int b)
    {
        const int ra = Root(a), rb = Root(b);
        if (ra != rb)
            parent_[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }

    // Gives each outline with a group (groupOf not below 0) the number of its set, the sets
    // numbered in the order of their first outline; answers how many there are.
    int Number(std::vector<int>& groupOf)
    {
        std::vector<int> numberOf(parent_.size(), -1);
        int groups = 0;
        for (std::size_t k = 0; k < groupOf.size(); ++k) {
            if (groupOf[k] < 0)
                continue;
            const auto r = static_cast<std::size_t>(Root(static_cast<int>(k)));
            if (numberOf[r] < 0)
                numberOf[r] = groups++;
            groupOf[k] = numberOf[r];
        }
        return groups;
    }

private:
    std::vector<int> parent_;
};

// So few outlines have their pairs of meeting bounds found without the bounds index: at most
// 32 * 31 / 2 pairs, far below what counts as heaped.
constexpr std::size_t FewOutlines = 32;

// The groups of outlines whose bounds meet, through one another (bounds that touch meet):
// outlines of different groups lie apart and no union joins them. Answers the group of each
// outline (-1 for an outline without bounds), the number of groups and the pairs of outlines
// whose bounds meet (the later first). The bounds index gives each outline those before it
// whose bounds meet its own; where the page heaps outlines so that these grow far beyond the
// outlines' number, everything is answered as one group, no pairs, and `heaped` true.
int GroupsOfMeetingBounds(const std::vector<IRect>& bounds, const std::vector<char>& present, std::vector<int>& groupOf,
                          std::vector<std::pair<int, int>>& meeting, bool& heaped)
{
    const std::size_t n = bounds.size();
    JoinedSets sets(n);
    heaped = false;
    meeting.clear();
    if (n <= FewOutlines) {
        // Every pair compared: fewer steps than filling the index's cells (and no heap), the same
        // pairs in the same order; so few outlines cannot heap.
        for (std::size_t k = 0; k < n; ++k) {
            if (!present[k])
                continue;
            const IRect& area = bounds[k];
            for (std::size_t other = 0; other < k; ++other) {
                const IRect& r = bounds[other];
                if (present[other] && r.right >= area.left && area.right >= r.left && r.bottom >= area.top &&
                    area.bottom >= r.top) {
                    meeting.emplace_back(static_cast<int>(k), static_cast<int>(other));
                    sets.Join(static_cast<int>(other), static_cast<int>(k));
                }
            }
        }
    } else {
        std::vector<IRect> sample;
        for (std::size_t k = 0; k < n; ++k)
            if (present[k])
                sample.push_back(bounds[k]);
        BoundsIndex index(sample);
        std::vector<int> found, outlineOf;
        const std::size_t budget = 32 * n + 1024;
        for (std::size_t k = 0; k < n && !heaped; ++k) {
            if (!present[k])
                continue;
            index.Find(bounds[k], found);
            heaped = meeting.size() + found.size() > budget;
            for (const int id : found) {
                const int other = outlineOf[static_cast<std::size_t>(id)];
                meeting.emplace_back(static_cast<int>(k), other);
                sets.Join(other, static_cast<int>(k));
            }
            index.Add(bounds[k], static_cast<int64_t>(k));
            outlineOf.push_back(static_cast<int>(k));
        }
    }
    if (heaped)
        meeting.clear();
    groupOf.assign(n, -1);
    for (std::size_t k = 0; k < n; ++k)
        if (present[k])
            groupOf[k] = 0;
    if (heaped)
        return std::any_of(present.begin(), present.end(), [](char p) { return p != 0; }) ? 1 : 0;
    return sets.Number(groupOf);
}


// How near two outlines may come and still be united apart: the engine's rounding moves an
// edge only through the unit squares it passes, so outlines farther apart than this never see
// each other in a sweep.
constexpr double ApartBy = 3.0;

double SquaredEdgeDistance(IPoint p, IPoint q, IPoint r, IPoint s)
{
    if (SegmentsMeet(p, q, r, s))
        return 0.0;
    auto toEdge = [](IPoint x, IPoint a, IPoint b) {
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length = dx * dx + dy * dy;
        double t = length > 0.0 ? ((double(x.x) - a.x) * dx + (double(x.y) - a.y) * dy) / length : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = a.x + t * dx - x.x, ey = a.y + t * dy - x.y;
        return ex * ex + ey * ey;
    };
    return std::min({toEdge(p, r, s), toEdge(q, r, s), toEdge(r, p, q), toEdge(s, p, q)});
}

// Whether two outlines of one ring each come within ApartBy of each other: only the edges that
// reach the common part of their bounds (widened by that) are compared.
bool RingsNear(const PointList& first, const IRect& firstBounds, const PointList& second, const IRect& secondBounds)
{
    const int32_t m = static_cast<int32_t>(std::ceil(ApartBy));
    const IRect common{std::max(firstBounds.left, secondBounds.left) - m, std::max(firstBounds.top, secondBounds.top) - m,
                       std::min(firstBounds.right, secondBounds.right) + m,
                       std::min(firstBounds.bottom, secondBounds.bottom) + m};
    thread_local std::vector<EdgeOf> near[2];
    const PointList* rings[2] = {&first, &second};
    for (uint32_t r = 0; r < 2; ++r) {
        near[r].clear();
        for (uint32_t k = 0; k < rings[r]->size(); ++k) {
            const EdgeOf e = EdgeOfRing(*rings[r], r, k);
            if (e.box.right >= common.left && common.right >= e.box.left && e.box.bottom >= common.top &&
                common.bottom >= e.box.top)
                near[r].push_back(e);
        }
    }
    const double reach = ApartBy * ApartBy;
    for (const EdgeOf& e : near[0])
        for (const EdgeOf& f : near[1]) {
            if (e.box.right + m < f.box.left || f.box.right + m < e.box.left || e.box.bottom + m < f.box.top ||
                f.box.bottom + m < e.box.top)
                continue;
            if (SquaredEdgeDistance(e.a, e.b, f.a, f.b) <= reach)
                return true;
        }
    return false;
}

// An outline of more edges than this stays with every outline whose bounds its bounds meet
// (comparing their edges would cost more than the sweep).
constexpr std::size_t LargeRing = 256;

// Below this many points in all the groups to sweep, starting threads costs more than sweeping
// the groups one after the other.
constexpr std::size_t SpreadFromPoints = 20000;

// The groups of GroupsOfMeetingBounds split where small outlines of one ring each only have
// their bounds meet: two such outlines stay in one group when they come within ApartBy of each
// other or one lies in what the other fills; other outlines stay with all whose bounds they meet.
// The groups are numbered in the order of their first outline, as there.
int SplitGroupsApart(const std::vector<pathops::SweepRings>& ringsOf, const std::vector<IRect>& bounds,
                     const std::vector<std::pair<int, int>>& meeting, std::vector<int>& groupOf)
{
    const std::size_t n = groupOf.size();
    JoinedSets sets(n);
    for (const auto& [a, b] : meeting) {
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        if (sets.Root(a) == sets.Root(b))
            continue;
        bool joined = ringsOf[ua].size() != 1 || ringsOf[ub].size() != 1 ||
                      ringsOf[ua].front().size() > LargeRing || ringsOf[ub].front().size() > LargeRing;
        if (!joined)
            joined = (Encloses(bounds[ua], bounds[ub]) && WindsRound(ringsOf[ub].front().front(), ringsOf[ua].front())) ||
                     (Encloses(bounds[ub], bounds[ua]) && WindsRound(ringsOf[ua].front().front(), ringsOf[ub].front())) ||
                     RingsNear(ringsOf[ua].front(), bounds[ua], ringsOf[ub].front(), bounds[ub]);
        if (joined)
            sets.Join(a, b);
    }
    return sets.Number(groupOf);
}

// A given outline that came out of the weld as it went in: itself, curves and all, turned the
// way its part asks. It leaves the list it was given in, which the weld empties.
PathPointer GivenOutline(PathPointer& given, bool outer)
{
    PathPointer path = std::move(given);
    if ((path->m_clockwise != 0) != outer)
        path->Reverse();
    return path;
}

} // namespace

namespace pathops {

// A path of the engine's outline with the look of `look`: outer outlines run clockwise, holes
// the other way.
std::unique_ptr<EPath> MadeOutline(const SweepRing& ring, EPath& look)
{
    auto made = std::make_unique<EPath>();
    made->CopyAttributesFrom(look);
    made->m_points.reserve(ring.points.size() + 1);
    made->m_points.assign(ring.points.begin(), ring.points.end());
    made->m_points.push_back(ring.points.front());
    made->m_kinds.assign(made->m_points.size(), PathLineTo);
    made->m_kinds[0] = PathMoveTo;
    made->m_closed = 1;
    made->Recalc(0);
    made->CreateFlatCopy(ring.outer ? 1 : 0);
    // The ring already runs the way its part asks, which the turn at the thinned top cannot
    // always tell: a sliver thinner than a unit whose top corner the thinning passes over reads
    // the wrong way round there, and turned so it would lie outside its body.
    if ((TwiceArea(made->m_points) > 0) != (TwiceArea(ring.points) > 0)) {
        made->Reverse();
        made->m_clockwise = ring.outer ? 1 : 0;
    }
    return made;
}

// Whether the path is drawn with straight segments only: its loaded nodes are its points.
static bool IsStraight(const EPath& path)
{
    return path.m_kinds.size() == path.m_points.size() &&
           std::all_of(path.m_kinds.begin(), path.m_kinds.end(),
                       [](int32_t kind) { return kind == PathMoveTo || kind == PathLineTo; });
}

// The closed outlines of a path as the cutter gets them (curves flattened), each without its
// closing point.
SweepRings RingsOf(EPath& path)
{
    std::unique_ptr<EPath> flattened;
    const EPath* straight = &path;
    if (!IsStraight(path)) {
        flattened = path.CreatePathCopy(1, 0);
        if (!flattened)
            return {};
        straight = flattened.get();
    }
    SweepRings rings;
    PointList run;
    auto finish = [&]() {
        if (run.size() > 1 && run.front() == run.back())
            run.pop_back();
        if (run.size() >= 3)
            rings.push_back(std::move(run));
        run.clear();
    };
    const bool kinded = straight->m_kinds.size() == straight->m_points.size();
    for (std::size_t k = 0; k < straight->m_points.size(); ++k) {
        if (kinded && straight->m_kinds[k] == PathMoveTo)
            finish();
        const IPoint p = straight->m_points[k];
        if (run.empty() || run.back() != p)
            run.push_back(p);
    }
    finish();
    return rings;
}

} // namespace pathops

int32_t EPath::WeldPathLists(ViewMapping* parent, PathList& outerList, PathList& holeList, PathList& outers,
                             PathList& holes)
{
    if (outerList.empty() && holeList.empty())
        return 0;
    // One outer outline with holes: they are its own, and pass through.
    if (outerList.size() == 1 && !holeList.empty()) {
        outers.push_back(TakeHead(outerList));
        for (auto& hole : holeList)
            holes.push_back(std::move(hole));
        holeList.clear();
        return 1;
    }

    Progress progress(parent, 3);
    progress.Step();
    if (progress.Cancelled())
        return 0;
    const std::function<bool()> cancelled = [&progress]() { return progress.Cancelled(); };

    // Every outline given, numbered: the outer outlines first, then the holes.
    std::vector<EPath*> given;
    for (auto& path : outerList)
        given.push_back(path.get());
    for (auto& path : holeList)
        given.push_back(path.get());
    std::vector<pathops::SweepRings> ringsOf(given.size());
    for (std::size_t k = 0; k < given.size(); ++k)
        ringsOf[k] = pathops::RingsOf(*given[k]);

    // Outlines whose bounds meet no other's are united with nothing: one that neither crosses
    // nor touches itself comes back as given without the sweep. The others are united group by
    // group, each group of outlines whose bounds meet in a sweep of its own.
    std::vector<IRect> bounds(given.size());
    std::vector<char> present(given.size(), 0);
    for (std::size_t k = 0; k < given.size(); ++k)
        for (const PointList& ring : ringsOf[k])
            for (const IPoint p : ring) {
                bounds[k] = present[k] ? IRect{std::min(bounds[k].left, p.x), std::min(bounds[k].top, p.y),
                                               std::max(bounds[k].right, p.x), std::max(bounds[k].bottom, p.y)}
                                       : IRect{p.x, p.y, p.x, p.y};
                present[k] = 1;
            }
    std::vector<int> groupOf;
    std::vector<std::pair<int, int>> meeting;
    bool heaped = false;
    int groupCount = GroupsOfMeetingBounds(bounds, present, groupOf, meeting, heaped);
    if (!heaped)
        groupCount = SplitGroupsApart(ringsOf, bounds, meeting, groupOf);
    std::vector<std::vector<int>> members(static_cast<std::size_t>(groupCount));
    for (std::size_t k = 0; k < given.size(); ++k)
        if (groupOf[k] >= 0)
            members[static_cast<std::size_t>(groupOf[k])].push_back(static_cast<int>(k));
    std::vector<std::vector<std::pair<int, int>>> meetingIn(static_cast<std::size_t>(groupCount));
    for (const auto& pair : meeting)
        if (groupOf[static_cast<std::size_t>(pair.first)] == groupOf[static_cast<std::size_t>(pair.second)])
            meetingIn[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(pair.first)])].push_back(pair);
    // The outlines of a group of outlines of one ring each that neither cross nor touch one
    // another are united without the sweep: the rings are what they fill, and what the engine
    // would make of them is known from which lies inside which. Each outline's own fill
    // united with the others' (no holes given): those inside another go, the others come back.
    // Filled together (holes given): outlines none of which lies inside another come back as
    // they are; one outline holding all the others, which lie inside none of them and run the
    // other way round, comes back with them as its holes (in the engine's order: by their
    // lowest leftmost point). The outlines of a region have the region's owner: its first
    // outline. Answers false, with `out` left empty, where the group goes to the engine (as
    // a heaped page does, whose pairs of outlines were not kept).
    std::vector<const PointList*> groupRings;
    std::vector<std::vector<int>> holders(given.size());
    auto unitedApart = [&](std::size_t g, std::vector<pathops::SweepRing>& out) {
        out.clear();
        const std::vector<int>& group = members[g];
        if (heaped)
            return false;
        groupRings.clear();
        for (const int k : group) {
            if (ringsOf[static_cast<std::size_t>(k)].size() != 1)
                return false;
            groupRings.push_back(&ringsOf[static_cast<std::size_t>(k)].front());
        }
        // Outlines that meet show it first where their bounds meet: a group bound for the engine
        // is seen so before all its edges are sorted (within as much work as that).
        std::size_t edges = 0, looked = 0;
        for (const PointList* ring : groupRings)
            edges += ring->size();
        for (const auto& [a, b] : meetingIn[g]) {
            const PointList& first = ringsOf[static_cast<std::size_t>(a)].front();
            const PointList& second = ringsOf[static_cast<std::size_t>(b)].front();
            looked += first.size() + second.size();
            if (looked > edges)
                break;
            if (MeetWhereBoundsMeet(first, bounds[static_cast<std::size_t>(a)], second, bounds[static_cast<std::size_t>(b)]))
                return false;
        }
        if (!RingsApart(groupRings))
            return false;
        // Outlines apart lie one inside the other only where one's bounds hold the other's.
        for (const int k : group)
            holders[static_cast<std::size_t>(k)].clear();
        for (const auto& [a, b] : meetingIn[g])
            for (const auto& [inner, outer] : {std::pair{a, b}, std::pair{b, a}})
                if (Encloses(bounds[static_cast<std::size_t>(outer)], bounds[static_cast<std::size_t>(inner)]) &&
                    Inside(ringsOf[static_cast<std::size_t>(inner)].front().front(),
                           ringsOf[static_cast<std::size_t>(outer)].front()))
                    holders[static_cast<std::size_t>(inner)].push_back(outer);
        auto ringOf = [&](int k, bool outer, int owner) {
            pathops::SweepRing ring;
            ring.outer = outer;
            ring.owner = ring.region = owner;
            ring.source = k;
            ring.onlySource = true;
            out.push_back(std::move(ring));
        };
        std::vector<int> free;
        for (const int k : group)
            if (holders[static_cast<std::size_t>(k)].empty())
                free.push_back(k);
        if (free.size() == group.size()) {
            for (const int k : group)
                ringOf(k, true, k);
            return true;
        }
        if (holeList.empty()) {
            // A region's owner: the first of the outlines it holds and its own.
            std::vector<int> owner(group.size());
            for (std::size_t e = 0; e < group.size(); ++e)
                owner[e] = group[e];
            for (std::size_t e = 0; e < group.size(); ++e)
                for (const int holder : holders[static_cast<std::size_t>(group[e])]) {
                    const auto at = static_cast<std::size_t>(
                        std::lower_bound(group.begin(), group.end(), holder) - group.begin());
                    owner[at] = std::min(owner[at], group[e]);
                }
            for (std::size_t e = 0; e < group.size(); ++e)
                if (holders[static_cast<std::size_t>(group[e])].empty())
                    ringOf(group[e], true, owner[e]);
            return true;
        }
        if (free.size() != 1)
            return false;
        const int body = free.front();
        const PointList& outline = ringsOf[static_cast<std::size_t>(body)].front();
        const bool turn = TwiceArea(outline) > 0;
        std::vector<std::pair<IPoint, int>> inner;
        for (const int k : group) {
            if (k == body)
                continue;
            const std::vector<int>& in = holders[static_cast<std::size_t>(k)];
            const PointList& hole = ringsOf[static_cast<std::size_t>(k)].front();
            if (in.size() != 1 || in.front() != body || (TwiceArea(hole) > 0) == turn)
                return false;
            inner.emplace_back(*std::min_element(hole.begin(), hole.end(), [](IPoint p, IPoint q) {
                return p.x < q.x || (p.x == q.x && p.y < q.y);
            }), k);
        }
        std::sort(inner.begin(), inner.end(), [](const auto& p, const auto& q) {
            return p.first.x < q.first.x || (p.first.x == q.first.x && p.first.y < q.first.y);
        });
        ringOf(body, true, group.front());
        for (const auto& [lowest, k] : inner)
            ringOf(k, false, group.front());
        return true;
    };

    // The groups the engine unites are swept together, spread over the processors (each reads
    // and writes only its own group's outlines), then every group's rings taken in order.
    std::vector<std::vector<pathops::SweepRing>> madeOf(members.size());
    std::vector<char> apart(members.size(), 0);
    std::vector<std::size_t> swept;
    std::size_t sweptPoints = 0;
    for (std::size_t g = 0; g < members.size(); ++g) {
        apart[g] = unitedApart(g, madeOf[g]) ? 1 : 0;
        if (apart[g])
            continue;
        swept.push_back(g);
        for (const int k : members[g])
            for (const PointList& ring : ringsOf[static_cast<std::size_t>(k)])
                sweptPoints += ring.size();
    }
    const bool sweptAll = pathops::RunSpread(
        swept.size(),
        [&](std::size_t j, const pathops::StopAsked& stop) {
            const std::size_t g = swept[j];
            const std::vector<int>& group = members[g];
            std::vector<pathops::SweepRing>& made = madeOf[g];
            bool done;
            if (holeList.empty()) {
                // Each outline filled by its own nonzero rule, the fills united.
                std::vector<pathops::SweepRings> elements;
                elements.reserve(group.size());
                for (const int k : group)
                    elements.push_back(std::move(ringsOf[static_cast<std::size_t>(k)]));
                done = pathops::UniteFilled(elements, made, stop);
                for (std::size_t e = 0; e < group.size(); ++e)
                    ringsOf[static_cast<std::size_t>(group[e])] = std::move(elements[e]);
            } else {
                // The holes take back what no outline covers: everything filled together.
                pathops::SweepRings all;
                std::vector<int> owners;
                for (std::size_t e = 0; e < group.size(); ++e)
                    for (const PointList& ring : ringsOf[static_cast<std::size_t>(group[e])]) {
                        all.push_back(ring);
                        owners.push_back(static_cast<int>(e));
                    }
                done = pathops::FillTogether(all, owners, made, stop);
            }
            if (!done)
                return false;
            for (pathops::SweepRing& ring : made) {
                ring.owner = group[static_cast<std::size_t>(ring.owner)];
                ring.source = group[static_cast<std::size_t>(ring.source)];
            }
            return true;
        },
        cancelled, sweptPoints >= SpreadFromPoints);
    if (!sweptAll)
        return 0;
    std::vector<pathops::SweepRing> rings;
    // For each ring, whether it is a given outline that nothing met, passed through.
    std::vector<char> passed;
    for (std::size_t g = 0; g < members.size(); ++g) {
        for (pathops::SweepRing& ring : madeOf[g]) {
            rings.push_back(std::move(ring));
            passed.push_back(apart[g]);
        }
        std::vector<pathops::SweepRing>().swap(madeOf[g]);
    }
    if (progress.Cancelled())
        return 0;
    progress.Step();

    // The outer outlines in the order of the first outline each holds; the holes in the order of
    // the body they lie in. An outline that came out as it went in is given back itself.
    std::vector<std::size_t> order(rings.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rings[a].owner < rings[b].owner;
    });
    const std::size_t outerCount = outerList.size();
    std::vector<PointList> sortedCorners(given.size());
    std::vector<char> cornersMade(given.size(), 0);
    auto givenCorners = [&](std::size_t source) -> const PointList& {
        if (!cornersMade[source]) {
            sortedCorners[source] = SortedCorners(ringsOf[source].front());
            cornersMade[source] = 1;
        }
        return sortedCorners[source];
    };
    for (const std::size_t k : order) {
        const pathops::SweepRing& ring = rings[k];
        const auto source = static_cast<std::size_t>(ring.source);
        EPath& body = *given[static_cast<std::size_t>(ring.owner)];
        PathPointer made;
        PathPointer& slot = source < outerCount ? outerList[source] : holeList[source - outerCount];
        if (passed[k] != 0) {
            made = GivenOutline(slot, ring.outer);
            // A hole given that no outline cut.
            if (!ring.outer && source >= outerCount)
                made->SetBrushColor(White, 0);
        } else if (slot && ring.onlySource && ringsOf[source].size() == 1 &&
                   SameOutline(ring.points, givenCorners(source))) {
            made = GivenOutline(slot, ring.outer);
            // A hole given that no outline cut.
            if (!ring.outer && source >= outerCount)
                made->SetBrushColor(White, 0);
        } else {
            // Only an outline with no area goes: a small one is a shape the user drew, however
            // tiny (the engine leaves nothing along an edge that outlines share).
            if (TwiceArea(ring.points) == 0.0)
                continue;
            // A hole keeps the look of the hole it was cut from, else that of its body.
            EPath& look = !ring.outer && source >= outerCount ? *given[source] : body;
            made = pathops::MadeOutline(ring, look);
        }
        (ring.outer ? outers : holes).push_back(std::move(made));
    }
    outerList.clear();
    holeList.clear();
    progress.Step();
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
