// The weld drivers: many closed outlines become the outlines of their filled union. Each outer
// outline is filled by its own nonzero rule and the fills are united (with holes given, they
// take back what no outline covers), all in one sweep over every edge (pathops::UniteFilled).
#include "document/BoundsIndex.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"
#include "pathops/SharedStretches.h"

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

// Whether the path is drawn with straight segments only: its loaded nodes are its points.
bool IsStraight(const EPath& path)
{
    return path.m_kinds.size() == path.m_points.size() &&
           std::all_of(path.m_kinds.begin(), path.m_kinds.end(),
                       [](int32_t kind) { return kind == PathMoveTo || kind == PathLineTo; });
}

// The closed outlines of a path as the cutter gets them (curves flattened), each without its
// closing point.
pathops::SweepRings RingsOf(EPath& path)
{
    std::unique_ptr<EPath> flattened;
    const EPath* straight = &path;
    if (!IsStraight(path)) {
        flattened = path.CreatePathCopy(1, 0);
        if (!flattened)
            return {};
        straight = flattened.get();
    }
    pathops::SweepRings rings;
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

// Whether the engine's outline is the given outline itself, in either direction.
bool SameOutline(const PointList& made, const PointList& given)
{
    const PointList a = Corners(made), b = Corners(given);
    if (a.size() != b.size() || a.empty())
        return false;
    PointList sa = a, sb = b;
    auto less = [](IPoint p, IPoint q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
    std::sort(sa.begin(), sa.end(), less);
    std::sort(sb.begin(), sb.end(), less);
    return sa == sb;
}

// A path of the engine's outline with the look of `look`: outer outlines run clockwise, holes
// the other way.
PathPointer MadeOutline(const pathops::SweepRing& ring, EPath& look)
{
    auto made = std::make_unique<EPath>();
    made->CopyAttributesFrom(look);
    made->m_points = ring.points;
    made->m_points.push_back(ring.points.front());
    made->m_kinds.assign(made->m_points.size(), PathLineTo);
    made->m_kinds[0] = PathMoveTo;
    made->m_closed = 1;
    made->Recalc(0);
    made->CreateFlatCopy(ring.outer ? 1 : 0);
    return made;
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
        ringsOf[k] = RingsOf(*given[k]);

    std::vector<pathops::SweepRing> rings;
    bool done;
    if (holeList.empty()) {
        // Each outline filled by its own nonzero rule, the fills united.
        done = pathops::UniteFilled(ringsOf, rings, cancelled);
    } else {
        // The holes take back what no outline covers: everything filled together.
        pathops::SweepRings all;
        std::vector<int> owners;
        for (std::size_t k = 0; k < given.size(); ++k)
            for (PointList& ring : ringsOf[k]) {
                all.push_back(ring);
                owners.push_back(static_cast<int>(k));
            }
        done = pathops::FillTogether(all, owners, rings, cancelled);
    }
    if (!done || progress.Cancelled())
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
    for (const std::size_t k : order) {
        const pathops::SweepRing& ring = rings[k];
        const auto source = static_cast<std::size_t>(ring.source);
        EPath& body = *given[static_cast<std::size_t>(ring.owner)];
        PathPointer made;
        PathPointer& slot = source < outerCount ? outerList[source] : holeList[source - outerCount];
        if (slot && ring.onlySource && ringsOf[source].size() == 1 &&
            SameOutline(ring.points, ringsOf[source].front())) {
            made = GivenOutline(slot, ring.outer);
            // A hole given that no outline cut.
            if (!ring.outer && source >= outerCount)
                made->SetBrushColor(White, 0);
        } else {
            // A hole keeps the look of the hole it was cut from, else that of its body.
            EPath& look = !ring.outer && source >= outerCount ? *given[source] : body;
            made = MadeOutline(ring, look);
            if (IsSliver(*made))
                continue;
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
