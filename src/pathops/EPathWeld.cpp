// The weld drivers: many closed outlines become the outlines of their filled union. Outer
// outlines (clockwise) are united one by one; holes (counter-clockwise) are cut by every outer
// outline, and a hole survives only where no outline covers it.

#include "elements/EPath.h"

#include "dialogs/CProgressDlg.h"
#include "geometry/Rects.h"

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

// The progress window of a driver, shown only when the driver has a parent; without one
// nothing is shown and nothing can cancel.
class Progress {
public:
    Progress(SView* parent, int32_t upper) : shown_(parent != nullptr)
    {
        if (!shown_)
            return;
        dialog_ = std::make_unique<CProgressDlg>(ProcessingCaption);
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
    std::unique_ptr<CProgressDlg> dialog_;
};

struct Cancelled {};

// Grows the accumulator by union with every path of the list it meets, restarting the scan
// after each union; united paths leave the list. A result of several outlines is split: its
// first outline goes on as the accumulator and the others wait in the queue. When a split
// leaves no outline the accumulator is gone and the scan ends.
void GrowByUnion(PathPointer& accumulator, PathList& list, std::deque<PathPointer>& queue, bool clockwise,
                 Progress& progress, bool stepPerUnion)
{
    std::size_t i = 0;
    while (accumulator && i < list.size()) {
        if (progress.Cancelled())
            throw Cancelled{};
        PathPointer united = accumulator->UnionWith(*list[i]);
        if (!united) {
            ++i;
            continue;
        }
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
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
        if (stepPerUnion)
            progress.Step();
    }
}

// A piece 10 units or less across either way: what is left along an edge that two outlines
// share. It holds no area and is dropped, as the split of a result drops it.
bool IsSliver(EPath& path)
{
    const IRect r = path.GetBoundRect(false);
    return r.right - r.left <= 10 || r.bottom - r.top <= 10;
}

// Unites the list into `result`: the head of the list grows by union until nothing more meets
// it, then the next outline waiting in the queue, or else the next head of the list, does the
// same. The list is emptied.
void UniteAll(PathList& list, PathList& result, bool clockwise, Progress& progress, bool stepPerUnion)
{
    std::deque<PathPointer> queue;
    if (!list.empty())
        queue.push_back(TakeHead(list));
    while (!queue.empty()) {
        PathPointer accumulator = std::move(queue.front());
        queue.pop_front();
        if (progress.Cancelled())
            throw Cancelled{};
        GrowByUnion(accumulator, list, queue, clockwise, progress, stepPerUnion);
        if (accumulator)
            result.push_back(std::move(accumulator));
        if (queue.empty() && !list.empty()) {
            queue.push_back(TakeHead(list));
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
            PathPointer rest = hole->SubtractPath(*cutter);
            if (!rest)
                continue; // the hole lies wholly inside the shape
            for (auto& piece : OutlinesOf(std::move(rest))) {
                if (IsSliver(*piece))
                    continue;
                if (piece->m_clockwise == 0) {
                    kept.push_back(std::move(piece));
                } else {
                    // The shape lies inside the hole without touching it: an outline of its own.
                    island = true;
                }
            }
        }
        holes = std::move(kept);
        if (island)
            islands.push_back(std::move(cutter));
    }

    // Holes closed by an island and a later shape: they lie in a hole of the body that was
    // filled round them.
    PathList enclosedHoles;
};

// Phase 1 of the weld: the outer outlines united. Each body grows by union with every path of
// the list it meets, restarting the scan after each union, until nothing left in the list
// meets it; united paths leave the list. A union that leaves several outlines gives the body
// its outer outline (the largest clockwise one) and its holes. The bodies' outlines go to
// `outers`, their holes to `holes`.
void UniteBodies(PathList& list, PathList& outers, PathList& holes, Progress& progress)
{
    auto largest = [](const PathList& pieces, bool clockwiseOnly) {
        std::size_t best = pieces.size();
        for (std::size_t n = 0; n < pieces.size(); ++n)
            if ((!clockwiseOnly || pieces[n]->m_clockwise != 0) &&
                (best == pieces.size() || AbsoluteArea(*pieces[n]) > AbsoluteArea(*pieces[best])))
                best = n;
        return best;
    };
    while (!list.empty()) {
        if (progress.Cancelled())
            throw Cancelled{};
        Body body;
        body.ring = TakeHead(list);
        if (body.ring->m_clockwise == 0)
            body.ring->Reverse();
        // Outer outlines that a union left beside the body's: outlines that only touch it,
        // which the union cannot make one. Each is tried again once the body has grown.
        PathList apart;
        // Unites the body with `shape`; false, with nothing changed, when they do not meet,
        // or when `onlyWhole` is set and they stay apart.
        auto unite = [&](PathPointer& shape, bool onlyWhole) {
            PathPointer united = body.ring->UnionWith(*shape);
            if (!united)
                return false;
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
            body.Fill(*shape);
            body.ring = std::move(pieces[outer]);
            if (body.ring->m_clockwise == 0)
                body.ring->Reverse();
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
            for (std::size_t i = 0; i < list.size();) {
                if (progress.Cancelled())
                    throw Cancelled{};
                if (unite(list[i], false)) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    i = 0;
                    grown = true;
                } else {
                    ++i;
                }
            }
            // What the body left beside it may meet it now that it has grown.
            for (std::size_t k = 0; k < apart.size();) {
                if (unite(apart[k], true)) {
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
        // What stays beside the body becomes a body of its own next.
        list.insert(list.begin(), std::make_move_iterator(apart.begin()), std::make_move_iterator(apart.end()));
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
bool IsCoveredHole(EPath& hole, int origin, PathList& outers, PathList& holes)
{
    int depth = 0;
    for (auto& outer : outers)
        if (hole.IsInsidePath(*outer))
            ++depth;
    for (int k = 0; k < static_cast<int>(holes.size()); ++k)
        if (k != origin && hole.IsInsidePath(*holes[static_cast<std::size_t>(k)]))
            --depth;
    return depth >= 2;
}

} // namespace

int32_t EPath::WeldPathLists(SView* parent, PathList& outerList, PathList& holeList, PathList& outers,
                             PathList& holes)
{
    if (outerList.empty() && holeList.empty())
        return 0;
    if (outerList.size() == 1) {
        outers.push_back(TakeHead(outerList));
        for (auto& hole : holeList)
            holes.push_back(std::move(hole));
        holeList.clear();
        return 1;
    }

    Progress progress(parent, 4);
    PathList outerBackup, holeBackup;
    for (auto& path : outerList)
        outerBackup.push_back(CloneOf(*path));
    for (auto& path : holeList)
        holeBackup.push_back(CloneOf(*path));
    progress.Step();

    PathList pending;
    std::vector<int> pendingFlags;
    try {
        // Phase 1: the outer outlines united, with the holes their unions leave.
        UniteBodies(outerList, outers, holes, progress);
        progress.Step();

        // Phase 2: every hole cut by the outer outlines as they were given.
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
            for (auto& outer : outerBackup) {
                if (progress.Cancelled())
                    throw Cancelled{};
                if (!work.path || !BoundsIntersect(*work.path, *outer))
                    continue;
                PathPointer rest = work.path->SubtractPath(*outer);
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
                        }
                        // A piece running the other way is an outline lying inside the hole:
                        // it is an outer outline, not a part of the hole.
                    }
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
                             IsCoveredHole(*work.path, work.origin, outerBackup, holeBackup))) {
                    pending.push_back(std::move(work.path));
                    pendingFlags.push_back(0);
                }
            }
            if (holeQueue.empty())
                takeNextHole();
        }
        progress.Step();

        // Phase 3: the common parts of the pending pieces.
        PathList output;
        for (std::size_t pos = 0; pos < pending.size(); ++pos) {
            if (progress.Cancelled())
                throw Cancelled{};
            bool touched = false;
            EPath& current = *pending[pos];
            for (std::size_t n = pos + 1; n < pending.size(); ++n) {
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

int32_t EPath::UnionPathList(SView* parent, PathList& input, PathList& result)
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
