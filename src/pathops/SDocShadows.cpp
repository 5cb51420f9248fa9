// Drop shadows rebuilt with the path booleans: the shadow cut away under the source shapes, or
// welded with them into one silhouette.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "pathops/GroupedWeld.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using PathList = SDoc::ShadowList;

std::unique_ptr<EPath> CopyOf(EPath& path)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

// A result of one outline goes to the list as it is; a compound goes in its separate pieces.
// Returns how many paths were appended.
std::size_t Keep(std::unique_ptr<EPath> result, PathList& list)
{
    if (result->m_booleanMark < 2) {
        list.push_back(std::move(result));
        return 1;
    }
    const std::size_t before = list.size();
    result->SplitIntoSubpaths(list);
    return list.size() - before;
}

bool BoundsMeet(EPath& a, EPath& b)
{
    return RectsOverlap(a.GetBoundRect(false), b.GetBoundRect(false));
}

// Q minus X, or an unchanged copy of Q when the core gives nothing.
std::size_t KeepDifference(EPath& path, EPath& cutter, PathList& list)
{
    std::unique_ptr<EPath> rest = path.SubtractPath(cutter);
    if (!rest) {
        list.push_back(CopyOf(path));
        return 1;
    }
    return Keep(std::move(rest), list);
}

// The progress window of one drop shadow: stepped, then asked for a cancel, at the start of
// every outer round.
class ShadowProgress {
public:
    ShadowProgress(ViewMapping* view, int32_t rounds)
    {
        progress_.SetRange(0, rounds);
        if (view)
            progress_.Create(nullptr);
    }
    ~ShadowProgress() { progress_.DestroyWindow(); }
    bool Cancelled()
    {
        progress_.StepIt();
        return progress_.CheckCancelButton();
    }

private:
    ProgressWindow progress_{0};
};

} // namespace

bool SDoc::IsEvenlyEnclosed(ShadowList& list, SElem* element, bool mark)
{
    if (mark)
        for (auto& path : list) {
            path->m_deleted = 0;
            path->Select(true);
        }
    int count = 0;
    for (auto& path : list)
        if (!path->m_deleted && path->IsSelected() && path.get() != element &&
            element->IsStartPointInside(path.get()))
            ++count;
    return count % 2 == 0;
}

int32_t SDoc::BuildDropShadow(ViewMapping* view, ShadowList& solids, ShadowList& holes, ShadowList& shadowSolids,
                              ShadowList& shadowHoles)
{
    PathList incoming; // the shadow solids as they came, for what shows through the holes
    for (auto& path : shadowSolids)
        incoming.push_back(CopyOf(*path));
    ShadowProgress progress(view, static_cast<int32_t>(solids.size() + holes.size() + incoming.size()));
    PathList work;

    // The shadow cut away under every source solid, and its own holes punched out after each.
    for (auto& solid : solids) {
        if (progress.Cancelled())
            return 0;
        for (auto& shadow : shadowSolids)
            KeepDifference(*shadow, *solid, work);
        shadowSolids = std::move(work);
        work.clear();
        for (auto& hole : shadowHoles) {
            for (auto& shadow : shadowSolids) {
                if (!BoundsMeet(*hole, *shadow))
                    work.push_back(CopyOf(*shadow));
                else
                    KeepDifference(*shadow, *hole, work);
            }
            shadowSolids = std::move(work);
            work.clear();
        }
    }

    if (!shadowHoles.empty()) {
        // The parts of the shadow that lie in the source holes; a mark per source hole piece
        // tells whether a shadow hole cut it (only those are seen).
        for (auto& shadow : incoming) {
            if (progress.Cancelled())
                return 0;
            for (auto& hole : holes)
                if (std::unique_ptr<EPath> common = shadow->IntersectWith(*hole))
                    Keep(std::move(common), work);
        }
        std::vector<char> marks;
        if (work.empty()) {
            marks.assign(holes.size(), 0);
        } else {
            holes.clear();
            EPath merger;
            if (merger.UnionPathList(view, work, holes) == 0 || holes.empty())
                holes = std::move(work);
            work.clear();
            marks.assign(holes.size(), 1);
        }

        for (auto& shadowHole : shadowHoles) {
            if (progress.Cancelled())
                return 0;
            std::vector<char> kept;
            for (std::size_t j = 0; j < holes.size(); ++j) {
                EPath& piece = *holes[j];
                std::unique_ptr<EPath> rest =
                    BoundsMeet(piece, *shadowHole) ? piece.SubtractPath(*shadowHole) : nullptr;
                if (!rest) {
                    work.push_back(CopyOf(piece));
                    kept.push_back(marks[j]);
                    continue;
                }
                kept.insert(kept.end(), Keep(std::move(rest), work), 1);
            }
            if (!work.empty()) {
                holes = std::move(work);
                marks = std::move(kept);
                work.clear();
            }
        }
        for (std::size_t j = 0; j < holes.size(); ++j)
            if (marks[j])
                work.push_back(std::move(holes[j]));
        holes.clear();
    }

    // A shadow hole stays where it is not covered by a source solid.
    for (auto& shadowHole : shadowHoles)
        if (IsEvenlyEnclosed(solids, shadowHole.get(), true))
            work.push_back(std::move(shadowHole));
    shadowHoles = std::move(work);
    return 1;
}

int32_t SDoc::BuildDropShadowWithBackground(ViewMapping* view, ShadowList& solids, ShadowList& holes,
                                            ShadowList& shadowSolids, ShadowList& shadowHoles)
{
    PathList outers = std::move(shadowSolids);
    shadowSolids.clear();
    for (auto& path : solids)
        outers.push_back(CopyOf(*path));
    PathList inners = std::move(shadowHoles);
    shadowHoles.clear();
    for (auto& path : holes)
        inners.push_back(CopyOf(*path));
    return pathops::WeldInGroups(view, outers, inners, shadowSolids, shadowHoles) != 0 ? 1 : 0;
}
