// The weld of a page of many outlines, run by run of whole groups of outlines whose bounds meet.

#include "pathops/GroupedWeld.h"

#include "document/BoundsIndex.h"
#include "elements/DocumentHost.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using PathList = EPath::PathList;

// Runs hold at least this many outlines: each weld opens a progress window of its own.
constexpr std::size_t SmallestRun = 256;

std::unique_ptr<EPath> CloneOf(EPath& path)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

int Root(std::vector<int>& parents, int k)
{
    while (parents[static_cast<std::size_t>(k)] != k) {
        int& up = parents[static_cast<std::size_t>(k)];
        up = parents[static_cast<std::size_t>(up)];
        k = up;
    }
    return k;
}

// The runs of whole groups: for each group the run it belongs to. A run ends at an outer outline
// after which no outer outline of its groups comes, once it holds two outer outlines (the weld
// of a single outer outline gives its holes back as they came, which the whole weld does only
// when there is one in all) and enough outlines. Groups without an outer outline go to the last
// run. Answers the number of runs.
int RunsOfGroups(const std::vector<int>& outerGroups, const std::vector<int>& holeGroups, int groupCount,
                 std::vector<int>& runOf)
{
    std::vector<int> lastOuter(static_cast<std::size_t>(groupCount), -1);
    std::vector<std::size_t> size(static_cast<std::size_t>(groupCount), 0);
    for (std::size_t i = 0; i < outerGroups.size(); ++i) {
        lastOuter[static_cast<std::size_t>(outerGroups[i])] = static_cast<int>(i);
        ++size[static_cast<std::size_t>(outerGroups[i])];
    }
    for (const int g : holeGroups)
        ++size[static_cast<std::size_t>(g)];
    runOf.assign(static_cast<std::size_t>(groupCount), -1);
    int runs = 0, reach = -1, outersInRun = 0;
    std::size_t outlinesInRun = 0;
    for (std::size_t i = 0; i < outerGroups.size(); ++i) {
        const auto g = static_cast<std::size_t>(outerGroups[i]);
        if (runOf[g] < 0) {
            runOf[g] = runs;
            outlinesInRun += size[g];
            reach = std::max(reach, lastOuter[g]);
        }
        ++outersInRun;
        if (static_cast<int>(i) == reach && outersInRun >= 2 && outlinesInRun >= SmallestRun) {
            ++runs;
            outersInRun = 0;
            outlinesInRun = 0;
        }
    }
    if (outersInRun > 0) {
        // What is left joins the run before when it could not stand on its own.
        if (runs > 0 && outersInRun < 2) {
            for (int& run : runOf)
                if (run == runs)
                    run = runs - 1;
        } else {
            ++runs;
        }
    }
    for (int& run : runOf)
        if (run < 0)
            run = runs - 1;
    return runs;
}

// "Traitement"
constexpr uint32_t ProcessingCaption = 2526;
// A tree's leaves weld up to this many outer outlines one by one.
constexpr std::size_t LeafSize = 16;
// Fewer outer outlines than this, with no hole, are welded one by one.
constexpr std::size_t SmallestTree = 64;

struct Cancelled {};

bool Encloses(const IRect& outer, const IRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Meet(const IRect& a, const IRect& b)
{
    return a.right >= b.left && b.right >= a.left && a.bottom >= b.top && b.bottom >= a.top;
}

IRect Around(const IRect& a, const IRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

IRect BoundsOf(EPath& path)
{
    return BoundsIndex::Normalized(path.GetBoundRect(false));
}

// Whether an outer outline may lie inside one of the holes: its bounds lie within the hole's.
bool AnyInsideAHole(const PathList& outers, const PathList& holes)
{
    if (outers.empty() || holes.empty())
        return false;
    std::vector<IRect> holeBounds;
    holeBounds.reserve(holes.size());
    for (const auto& hole : holes)
        holeBounds.push_back(BoundsOf(*hole));
    BoundsIndex index(holeBounds);
    for (std::size_t k = 0; k < holeBounds.size(); ++k)
        index.Add(holeBounds[k], static_cast<int64_t>(k));
    std::vector<int> found;
    for (const auto& outer : outers) {
        const IRect r = BoundsOf(*outer);
        index.Find(r, found);
        for (const int k : found)
            if (Encloses(holeBounds[static_cast<std::size_t>(k)], r))
                return true;
    }
    return false;
}

// The weld of outer outlines (no holes given) as a tree: outlines near one another welded one by
// one in small sets, then the welded regions of neighbouring sets united two by two, so that no
// union loads a body grown over the whole page. A region is its outer outlines and the holes
// its unions left. Two regions are united by the weld itself: their outer outlines united, and
// those of their holes that the other region's bounds meet cut by its outlines, so that a
// hole stays only where neither region covers it; the holes the other region cannot reach stay
// as they are. A region with an outline inside a hole (an island) is not united this way (the
// weld of two outer outlines would take the island into the outline round the hole): the tree
// then gives up and the caller welds the outlines one by one.
//
// While the tree works, each outline carries in its pen colour the place of the given outline
// whose look it has (the unions pass looks on as they do one by one); at the end every outline
// takes that look back, each hole the look of the body it lies in, and the bodies follow one
// another in the order of the first given outline each holds, as the weld one by one gives them.
class TreeWeld {
public:
    TreeWeld(ViewMapping* parent, PathList& solids) : solids_(solids)
    {
        if (parent) {
            progress_ = std::make_unique<ProgressWindow>(ProcessingCaption);
            progress_->SetRange(0, static_cast<int32_t>(2 * (solids.size() / LeafSize + 1)));
            progress_->Create(nullptr);
        }
    }
    ~TreeWeld()
    {
        if (progress_)
            progress_->DestroyWindow();
    }
    TreeWeld(const TreeWeld&) = delete;
    TreeWeld& operator=(const TreeWeld&) = delete;

    // False when the tree gave up (an island) or the user cancelled (`cancelled` set); the
    // solids are spent either way.
    bool Run(const PathList& looks, PathList& outers, PathList& holes, bool& cancelled)
    {
        cancelled = false;
        std::vector<std::size_t> all(solids_.size());
        std::iota(all.begin(), all.end(), 0);
        for (std::size_t k = 0; k < solids_.size(); ++k)
            solids_[k]->m_pen.color = static_cast<plat::gdi::Color>(k);
        bodyOf_.resize(solids_.size());
        std::iota(bodyOf_.begin(), bodyOf_.end(), 0u);
        firstOf_ = bodyOf_;
        Region whole;
        try {
            if (!Weld(all, whole))
                return false;
        } catch (const Cancelled&) {
            cancelled = true;
            return false;
        }
        // A hole takes the look of the body it ended in.
        for (auto& hole : whole.holes)
            hole->m_pen.color = BodyOf(hole->m_pen.color);
        // The bodies in the order of the outline that began each, as the weld one by one.
        auto byBeginning = [this](PathList& list) {
            std::stable_sort(list.begin(), list.end(), [this](const auto& a, const auto& b) {
                return FirstOf(a->m_pen.color) < FirstOf(b->m_pen.color);
            });
        };
        byBeginning(whole.outers);
        byBeginning(whole.holes);
        for (PathList* list : {&whole.outers, &whole.holes})
            for (auto& path : *list) {
                EPath& look = *looks[std::min<std::size_t>(path->m_pen.color, looks.size() - 1)];
                path->CopyAttributesFrom(look);
                path->m_pen = look.m_pen;
                path->m_brush = look.m_brush;
            }
        for (auto& path : whole.outers)
            outers.push_back(std::move(path));
        for (auto& path : whole.holes)
            holes.push_back(std::move(path));
        return true;
    }

private:
    struct Region {
        PathList outers;
        PathList holes;
        IRect bounds{};
    };

    // The body a beginning ended in: a body whose outline went into another's takes its
    // beginning.
    uint32_t BodyOf(uint32_t tag)
    {
        if (tag >= bodyOf_.size())
            return tag;
        while (bodyOf_[tag] != tag) {
            bodyOf_[tag] = bodyOf_[bodyOf_[tag]];
            tag = bodyOf_[tag];
        }
        return tag;
    }

    // The first outline, in the given order, of the body a look ended in.
    uint32_t FirstOf(uint32_t tag)
    {
        const uint32_t body = BodyOf(tag);
        return body < firstOf_.size() ? firstOf_[body] : body;
    }

    void Step()
    {
        if (!progress_)
            return;
        progress_->StepIt();
        if (progress_->CheckCancelButton())
            throw Cancelled{};
    }

    // The region of the solids at the places given (in increasing order).
    bool Weld(std::vector<std::size_t>& places, Region& region)
    {
        if (places.size() <= LeafSize) {
            PathList outlines, none;
            for (const std::size_t k : places) {
                region.bounds = outlines.empty() ? BoundsOf(*solids_[k]) : Around(region.bounds, BoundsOf(*solids_[k]));
                outlines.push_back(std::move(solids_[k]));
            }
            Step();
            const std::vector<Began> began = BeganOf(outlines);
            if (EPath().WeldPathLists(nullptr, outlines, none, region.outers, region.holes) == 0)
                return false;
            NoteJoinedBodies(began, region.outers);
            return !AnyInsideAHole(region.outers, region.holes);
        }
        // Split across the longer side of the bounds of the outlines' centres, at the middle one.
        IRect span{};
        std::vector<IPoint> centres(places.size());
        for (std::size_t n = 0; n < places.size(); ++n) {
            const IRect r = BoundsOf(*solids_[places[n]]);
            centres[n] = {static_cast<int32_t>((int64_t{r.left} + r.right) / 2),
                          static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2)};
            span = n == 0 ? IRect{centres[n].x, centres[n].y, centres[n].x, centres[n].y}
                          : Around(span, {centres[n].x, centres[n].y, centres[n].x, centres[n].y});
        }
        const bool across = int64_t{span.right} - span.left >= int64_t{span.bottom} - span.top;
        std::vector<std::size_t> order(places.size());
        std::iota(order.begin(), order.end(), 0);
        const std::size_t middle = order.size() / 2;
        std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(middle), order.end(),
                         [&](std::size_t a, std::size_t b) {
                             const int32_t ca = across ? centres[a].x : centres[a].y;
                             const int32_t cb = across ? centres[b].x : centres[b].y;
                             return ca < cb || (ca == cb && a < b);
                         });
        std::vector<std::size_t> first, second;
        for (std::size_t n = 0; n < order.size(); ++n)
            (n < middle ? first : second).push_back(places[order[n]]);
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        places.clear();
        Region a, b;
        if (!Weld(first, a) || !Weld(second, b))
            return false;
        Step();
        return Unite(a, b, region);
    }

    bool Unite(Region& a, Region& b, Region& region)
    {
        region.bounds = Around(a.bounds, b.bounds);
        PathList outerList, holeList;
        // Holes of one region that the other's bounds meet, and the outlines of the other that
        // may lie inside them.
        auto reach = [&](Region& self, Region& other) {
            PathList reached;
            for (auto& hole : self.holes) {
                if (Meet(BoundsOf(*hole), other.bounds))
                    reached.push_back(std::move(hole));
                else
                    region.holes.push_back(std::move(hole));
            }
            self.holes.clear();
            return reached;
        };
        PathList reachedA = reach(a, b), reachedB = reach(b, a);
        if (AnyInsideAHole(b.outers, reachedA) || AnyInsideAHole(a.outers, reachedB))
            return false;
        for (Region* side : {&a, &b})
            for (auto& outer : side->outers)
                outerList.push_back(std::move(outer));
        std::stable_sort(outerList.begin(), outerList.end(),
                         [](const auto& p, const auto& q) { return p->m_pen.color < q->m_pen.color; });
        for (PathList* list : {&reachedA, &reachedB})
            for (auto& hole : *list)
                holeList.push_back(std::move(hole));
        const std::vector<Began> began = BeganOf(outerList);
        PathList madeHoles;
        if (EPath().WeldPathLists(nullptr, outerList, holeList, region.outers, madeHoles) == 0)
            return false;
        NoteJoinedBodies(began, region.outers);
        if (AnyInsideAHole(region.outers, madeHoles))
            return false;
        for (auto& hole : madeHoles)
            region.holes.push_back(std::move(hole));
        return true;
    }

    struct Began {
        uint32_t tag;
        IRect bounds;
    };
    static std::vector<Began> BeganOf(const PathList& outers)
    {
        std::vector<Began> began;
        began.reserve(outers.size());
        for (const auto& outer : outers)
            began.push_back({outer->m_pen.color, BoundsOf(*outer)});
        return began;
    }

    // The bodies that went into others in a weld: the look of each now names the body whose
    // outline holds its outline's bounds.
    void NoteJoinedBodies(const std::vector<Began>& began, const PathList& outers)
    {
        std::vector<uint32_t> kept;
        std::vector<IRect> keptBounds;
        for (const auto& outer : outers) {
            kept.push_back(outer->m_pen.color);
            keptBounds.push_back(BoundsOf(*outer));
        }
        std::vector<uint32_t> sortedKept = kept;
        std::sort(sortedKept.begin(), sortedKept.end());
        BoundsIndex keptIndex(keptBounds);
        for (std::size_t k = 0; k < keptBounds.size(); ++k)
            keptIndex.Add(keptBounds[k], static_cast<int64_t>(k));
        std::vector<int> holders;
        for (const Began& b : began) {
            if (std::binary_search(sortedKept.begin(), sortedKept.end(), b.tag))
                continue;
            keptIndex.Find(b.bounds, holders);
            for (const int k : holders)
                if (Encloses(keptBounds[static_cast<std::size_t>(k)], b.bounds)) {
                    const uint32_t from = BodyOf(b.tag), to = BodyOf(kept[static_cast<std::size_t>(k)]);
                    if (from != to && from < bodyOf_.size() && to < bodyOf_.size()) {
                        bodyOf_[from] = to;
                        firstOf_[to] = std::min(firstOf_[to], firstOf_[from]);
                    }
                    break;
                }
        }
    }

    PathList& solids_;
    // For each look, the look of the body it went into (itself while its body stands), and for
    // each standing body the first outline it holds.
    std::vector<uint32_t> bodyOf_;
    std::vector<uint32_t> firstOf_;
    std::unique_ptr<ProgressWindow> progress_;
};

} // namespace

namespace pathops {

std::vector<int> GroupsOfMeetingBounds(const std::vector<IRect>& bounds)
{
    std::vector<int> parents(bounds.size());
    std::iota(parents.begin(), parents.end(), 0);
    BoundsIndex index(bounds);
    for (std::size_t k = 0; k < bounds.size(); ++k)
        index.Add(bounds[k], static_cast<int64_t>(k));
    std::vector<int> meeting;
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        index.Find(bounds[k], meeting);
        for (const int other : meeting) {
            const int a = Root(parents, static_cast<int>(k)), b = Root(parents, other);
            if (a != b)
                parents[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    std::vector<int> groups(bounds.size(), -1), numberOfRoot(bounds.size(), -1);
    int count = 0;
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        const auto root = static_cast<std::size_t>(Root(parents, static_cast<int>(k)));
        if (numberOfRoot[root] < 0)
            numberOfRoot[root] = count++;
        groups[k] = numberOfRoot[root];
    }
    return groups;
}

int32_t WeldInGroups(ViewMapping* parent, PathList& outerList, PathList& holeList, PathList& outers,
                     PathList& holes)
{
    if (outerList.size() < 2)
        return EPath().WeldPathLists(parent, outerList, holeList, outers, holes);

    std::vector<int> runOf, outerGroups(outerList.size(), 0), holeGroups(holeList.size(), 0);
    int runs = 1;
    if (outerList.size() + holeList.size() >= 2 * SmallestRun) {
        std::vector<IRect> bounds;
        bounds.reserve(outerList.size() + holeList.size());
        for (PathList* list : {&outerList, &holeList})
            for (const auto& path : *list)
                bounds.push_back(BoundsOf(*path));
        const std::vector<int> groups = GroupsOfMeetingBounds(bounds);
        const auto split = groups.begin() + static_cast<std::ptrdiff_t>(outerList.size());
        outerGroups.assign(groups.begin(), split);
        holeGroups.assign(split, groups.end());
        runs = RunsOfGroups(outerGroups, holeGroups, *std::max_element(groups.begin(), groups.end()) + 1, runOf);
    } else {
        runOf.assign(1, 0);
    }
    if (runs < 2 && (!holeList.empty() || outerList.size() <= SmallestTree))
        return EPath().WeldPathLists(parent, outerList, holeList, outers, holes);

    // What a cancel gives back: only a weld with a window can be cancelled.
    PathList outerBackup, holeBackup;
    if (parent != nullptr) {
        for (auto& path : outerList)
            outerBackup.push_back(CloneOf(*path));
        for (auto& path : holeList)
            holeBackup.push_back(CloneOf(*path));
    }
    std::vector<PathList> runOuters(static_cast<std::size_t>(runs)), runHoles(static_cast<std::size_t>(runs));
    for (std::size_t i = 0; i < outerList.size(); ++i)
        runOuters[static_cast<std::size_t>(runOf[static_cast<std::size_t>(outerGroups[i])])].push_back(
            std::move(outerList[i]));
    for (std::size_t i = 0; i < holeList.size(); ++i)
        runHoles[static_cast<std::size_t>(runOf[static_cast<std::size_t>(holeGroups[i])])].push_back(
            std::move(holeList[i]));
    outerList.clear();
    holeList.clear();
    auto cancel = [&]() {
        outerList = std::move(outerBackup);
        holeList = std::move(holeBackup);
        outers.clear();
        holes.clear();
        return 0;
    };
    for (std::size_t run = 0; run < runOuters.size(); ++run) {
        PathList& solids = runOuters[run];
        if (runHoles[run].empty() && solids.size() > SmallestTree) {
            PathList looks;
            looks.reserve(solids.size());
            for (auto& path : solids)
                looks.push_back(CloneOf(*path));
            bool cancelled = false;
            if (TreeWeld(parent, solids).Run(looks, outers, holes, cancelled))
                continue;
            if (cancelled)
                return cancel();
            solids = std::move(looks);
        }
        if (EPath().WeldPathLists(parent, solids, runHoles[run], outers, holes) == 0)
            return cancel();
    }
    return 1;
}

} // namespace pathops
