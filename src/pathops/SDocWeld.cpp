// The weld command of the selection, the level-by-level weld of the view's contours, and the
// outer-contour parity of an element among the selection.

#include "document/SDoc.h"

#include "elements/CSuperPath.h"
#include "elements/CoordinateLimit.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "pathops/GroupedWeld.h"
#include "pathops/SpreadWork.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// "&Annule   Soudure\tCtrl+Z"
constexpr uint32_t WeldUndoLabel = 2556;
// "Outline Erreur chemin vide"
constexpr const char* EmptyOutlineMessage = "Outline Erreur chemin vide";
// "Initialisation"
constexpr uint32_t GatheringCaption = 2527;
constexpr const char* WeldBeyondLimitMessage =
    "Le dessin à souder dépasse les limites des coordonnées du document : rien n'est soudé.";
// Welded outlines smaller than this either way are dropped.
constexpr int32_t SmallestOutline = 11;

// Welded outlines that are closed, of more than one point and at least 11 units each way.
bool IsKeptOutline(EPath& path)
{
    const IRect r = path.GetBoundRect(false);
    return r.bottom - r.top >= SmallestOutline && r.right - r.left >= SmallestOutline &&
           path.m_points.size() > 1 && path.m_closed != 0;
}

// "Soudure : N contour(s) de moins de 11 unités de haut ou de large supprimé(s)."
std::string SmallOutlinesDroppedMessage(int count)
{
    return "Soudure : " + std::to_string(count) + " contour(s) de moins de " + std::to_string(SmallestOutline) +
           " unités de haut ou de large supprimé(s).";
}

// Below this many elements, starting threads for their outlines costs more than it saves.
constexpr std::size_t SpreadFromCandidates = 256;

std::unique_ptr<EPath> CloneOf(EPath& path)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

// One element the weld takes, and the selected element of the page it belongs to.
struct Candidate {
    SElem* element;
    SElem* owner;
};

// The progress window shown while the outlines are gathered; only with a view to show it over.
class GatheringProgress {
public:
    GatheringProgress(ViewMapping* view, int32_t count)
    {
        if (!view)
            return;
        dialog_ = std::make_unique<ProgressWindow>(GatheringCaption);
        dialog_->SetRange(0, count);
        dialog_->Create(nullptr);
        dialog_->SetPos(0);
    }
    ~GatheringProgress()
    {
        if (dialog_)
            dialog_->DestroyWindow();
    }
    GatheringProgress(const GatheringProgress&) = delete;
    GatheringProgress& operator=(const GatheringProgress&) = delete;
    // Steps the bar; true when the user cancelled.
    bool StepCancelled()
    {
        if (!dialog_)
            return false;
        dialog_->StepIt();
        return dialog_->CheckCancelButton();
    }

private:
    std::unique_ptr<ProgressWindow> dialog_;
};

// For each outline, the number of the others it lies wholly inside. Only outlines whose bounds
// meet can hold one another, so the pairs are found by a sweep over the bounds sorted by their
// left side: a line of text holds hundreds of outlines, nearly every pair of which lies apart.
std::vector<int> NestingDepths(PathList& outlines)
{
    std::vector<IRect> bounds;
    bounds.reserve(outlines.size());
    for (const auto& outline : outlines)
        bounds.push_back(outline->GetBoundRect(false));
    std::vector<std::size_t> byLeft(outlines.size());
    for (std::size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](std::size_t a, std::size_t b) { return bounds[a].left < bounds[b].left; });
    std::vector<int> depths(outlines.size(), 0);
    for (std::size_t p = 0; p < byLeft.size(); ++p) {
        const std::size_t i = byLeft[p];
        for (std::size_t q = p + 1; q < byLeft.size() && bounds[byLeft[q]].left <= bounds[i].right; ++q) {
            const std::size_t k = byLeft[q];
            if (bounds[k].top > bounds[i].bottom || bounds[i].top > bounds[k].bottom)
                continue;
            if (outlines[i]->IsInsidePath(*outlines[k]))
                ++depths[i];
            if (outlines[k]->IsInsidePath(*outlines[i]))
                ++depths[k];
        }
    }
    return depths;
}

// The outline of a closed path, flattened to run clockwise; null for any other element. It reads
// only its own element, so the candidates' outlines can be made side by side.
std::unique_ptr<EPath> ClosedPathOutline(SElem& element)
{
    if (element.IsTextLine() || element.IsEllipse() || element.IsCircle() || !element.IsPath() ||
        element.m_closed == 0)
        return nullptr;
    auto* path = dynamic_cast<EPath*>(&element);
    if (!path)
        return nullptr;
    std::unique_ptr<EPath> copy = CloneOf(*path);
    copy->CreateFlatCopy(1);
    return copy;
}

// The outlines of one candidate: closed paths, ellipses and circles as solids, the characters
// of a text line as solids (clockwise) and holes. Anything else gives none.
bool GatherOutlines(SElem& element, ViewMapping* view, plat::gdi::DC* dc, PathList& solids, PathList& holes)
{
    if (element.IsTextLine()) {
        ETextLine* line = element.GetTextLine();
        if (!line)
            return false;
        PathList outlines;
        line->ConvertToPaths(view, dc, outlines);
        for (auto& outline : outlines)
            outline->Recalc(1);
        // Fonts do not agree on the direction of outer contours and counters, so an outline is
        // taken for a counter when it lies wholly inside an odd number of the line's other
        // outlines, and made to run the way the weld expects.
        const std::vector<int> depths = NestingDepths(outlines);
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            const int depth = depths[i];
            // The path data alone, its bounds read as a copy of the element would take them.
            auto copy = std::make_unique<EPath>();
            copy->CopyPathData(*outlines[i]);
            copy->SetBoundRect(copy->GetBoundRect(false));
            const bool outer = depth % 2 == 0;
            copy->CreateFlatCopy(outer ? 1 : 0);
            (outer ? solids : holes).push_back(std::move(copy));
        }
        return !outlines.empty();
    }
    if (element.IsEllipse() || element.IsCircle()) {
        std::unique_ptr<EPath> copy = element.CreateFlatPathCopy(100);
        if (!copy)
            return false;
        copy->CopyAttributesFrom(element);
        copy->Recalc(1);
        if (copy->m_clockwise == 0)
            copy->Reverse();
        solids.push_back(std::move(copy));
        return true;
    }
    if (std::unique_ptr<EPath> copy = ClosedPathOutline(element)) {
        solids.push_back(std::move(copy));
        return true;
    }
    return false;
}

} // namespace

bool SDoc::WeldSelection(ViewMapping* view, plat::gdi::DC* dc)
{
    std::vector<Candidate> candidates;
    for (auto& owned : elements) {
        SElem* element = owned.get();
        if (element->m_deleted || !element->IsSelected() || element->IsBitmap() || element->IsTemplate() ||
            element->IsLignesCotes())
            continue;
        if (element->IsPicture()) {
            std::vector<SElem*> children;
            if (auto* group = dynamic_cast<EPicture*>(element))
                group->ListChildrenFlat(children, false);
            for (SElem* child : children)
                candidates.push_back({child, element});
        } else if (auto* composite = element->IsSuperPath() ? dynamic_cast<CSuperPath*>(element) : nullptr) {
            if (ETextLine* line = composite->GetTextLine())
                candidates.push_back({line, element});
            if (composite->m_path)
                candidates.push_back({composite->m_path.get(), element});
        } else {
            candidates.push_back({element, element});
        }
    }
    if (candidates.empty())
        return false;
    // An element past the document's coordinate limit can be neither drawn nor cut, nor welded
    // whole: the page is left as it is, and the user told.
    for (const Candidate& candidate : candidates)
        if (!InDrawableRange(candidate.element->GetBoundRect(false))) {
            plat::ui::ShowMessage(WeldBeyondLimitMessage, plat::ui::Buttons::Ok);
            return false;
        }

    PathList solids, holes;
    std::set<SElem*> contributors;
    {
        GatheringProgress progress(view, static_cast<int32_t>(candidates.size()));
        // The closed paths, the bulk of a large page, are flattened side by side, each into its
        // own slot; the other candidates, which may need the view, follow on this thread.
        // Every outline is then taken in the candidates' order.
        std::vector<std::unique_ptr<EPath>> pathOutlines(candidates.size());
        pathops::RunSpread(
            candidates.size(),
            [&](std::size_t k, const pathops::StopAsked&) {
                pathOutlines[k] = ClosedPathOutline(*candidates[k].element);
                return true;
            },
            {}, candidates.size() >= SpreadFromCandidates);
        std::vector<PathList> otherSolids(candidates.size()), otherHoles(candidates.size());
        std::size_t solidCount = 0, holeCount = 0;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (progress.StepCancelled())
                return false;
            if (pathOutlines[k]) {
                ++solidCount;
                contributors.insert(candidates[k].owner);
            } else if (GatherOutlines(*candidates[k].element, view, dc, otherSolids[k], otherHoles[k])) {
                solidCount += otherSolids[k].size();
                holeCount += otherHoles[k].size();
                contributors.insert(candidates[k].owner);
            }
        }
        solids.reserve(solidCount);
        holes.reserve(holeCount);
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (pathOutlines[k])
                solids.push_back(std::move(pathOutlines[k]));
            for (auto& outline : otherSolids[k])
                solids.push_back(std::move(outline));
            for (auto& outline : otherHoles[k])
                holes.push_back(std::move(outline));
        }
    }
    // Nothing to weld: the page is left as it is and no undo level is opened.
    if (contributors.empty())
        return false;

    // Only the elements that gave outlines are replaced. The kinds of the selection are counted
    // again once, after the last.
    bool firstRecord = true;
    for (auto& owned : elements) {
        SElem* element = owned.get();
        if (contributors.count(element) == 0 || element->m_deleted)
            continue;
        if (element->IsBitmap()) {
            SaveUndoState(element, true, WeldUndoLabel, firstRecord);
        } else {
            // Nothing else of a welded element changes: its presence is all undo needs.
            SaveUndoPresence(*element, false, WeldUndoLabel, firstRecord);
            element->Select(false);
            element->m_deleted = 1;
        }
        firstRecord = false;
    }
    RecomputeSelectionKinds(elements);
    HideTracker(view);

    PathList weldedSolids, weldedHoles;
    const bool welded = pathops::WeldInGroups(view, solids, holes, weldedSolids, weldedHoles) != 0;
    if (welded) {
        SElem* first = candidates.front().element;
        Position place = FindPosition(first);
        if (place == elements.end())
            place = elements.begin();
        IRect area{};
        int dropped = 0;
        for (PathList* list : {&weldedSolids, &weldedHoles}) {
            for (auto& path : *list) {
                if (!IsKeptOutline(*path)) {
                    if (path->m_closed != 0 && path->m_points.size() > 1)
                        ++dropped;
                    continue;
                }
                path->Select(true);
                area = UnionRects(area, path->GetBoundRect(false));
                InsertElementBefore(place, std::move(path), false);
            }
            list->clear();
        }
        InvalidateArea(view, area);
        if (dropped > 0)
            plat::ui::ShowMessage(SmallOutlinesDroppedMessage(dropped), plat::ui::Buttons::Ok);
    } else {
        RevertLastLevel(view);
    }
    RefreshSelection(view);
    if (dc)
        DrawTrackerXor(dc);
    return welded;
}

void SDoc::WeldTextOutlines(ViewMapping* view, plat::gdi::DC* dc)
{
    for (auto& owned : elements) {
        SElem* element = owned.get();
        if (element->m_deleted || !element->IsSelected() || element->IsBitmap() || element->IsTemplate() ||
            element->IsLignesCotes() || !element->IsTextLine())
            continue;
        ETextLine* line = element->GetTextLine();
        if (!line)
            continue;
        PathArray results;
        if (!line->m_chars.empty()) {
            // The results are kept in the first character's units, so they are mapped back
            // through that character's own placement whichever character gave the first outline.
            const Matrice firstMap = line->AttachedOutlineMatrix(line->m_chars.front());
            for (int32_t level = line->GetTopOutlineLevel(); level != -1;
                 level = line->GetNextOutlineLevel(level)) {
                PathList levelPaths;
                for (const CCaractere& c : line->m_chars) {
                    const Matrice map = line->AttachedOutlineMatrix(c);
                    for (const EPath& outline : c.m_attachedPaths) {
                        if (outline.m_level != level)
                            continue;
                        if (outline.m_points.size() < 2) {
                            plat::ui::ShowMessage(EmptyOutlineMessage, plat::ui::Buttons::Ok);
                            continue;
                        }
                        auto placed = std::make_unique<EPath>();
                        placed->CopyFrom(outline);
                        placed->ApplyMatrix(map, 1);
                        placed->Recalc(1);
                        // The outer flag is the character's own, whatever way the placement turns.
                        placed->m_clockwise = outline.m_clockwise;
                        levelPaths.push_back(std::move(placed));
                    }
                }
                WeldTextOutlineLevel(firstMap, results, level, *line, view, dc, levelPaths);
                // The walk ends on level 0: it would otherwise lead to itself.
                if (level <= 0)
                    break;
            }
        }
        line->ClearAllCharacterPaths();
        if (!line->m_chars.empty())
            for (const EPath& path : results)
                line->m_chars.front().m_attachedPaths.push_back(path);
        line->Recalc(1);
    }
}

void SDoc::WeldTextOutlineLevel(Matrice matrix, PathArray& results, int32_t level, ETextLine&, ViewMapping* view,
                                plat::gdi::DC*, PathList& levelPaths)
{
    if (levelPaths.empty())
        return;
    const Matrice toCharacter = matrix.Inverse();
    // Back into the first character's units, at the level, with the given outer flag.
    auto store = [&](const EPath& path, int32_t outer) {
        EPath stored;
        stored.CopyFrom(path);
        stored.ApplyMatrix(toCharacter, 1);
        stored.m_level = level;
        stored.Recalc(1);
        stored.m_clockwise = outer;
        results.push_back(stored);
    };
    // A level the weld cannot finish keeps its outlines as they came, and the page and the undo
    // levels are left alone: nothing has been changed that would need taking back.
    auto keepLevel = [&]() {
        for (const auto& path : levelPaths)
            store(*path, path->m_clockwise);
        levelPaths.clear();
    };

    PathList solids, passThrough;
    bool cancelled = false;
    {
        GatheringProgress progress(view, static_cast<int32_t>(levelPaths.size()));
        for (auto& path : levelPaths) {
            if (progress.StepCancelled()) {
                cancelled = true;
                break;
            }
            if (!path->IsPath() || path->m_closed == 0 || path->m_points.size() < 2)
                continue;
            (path->m_clockwise != 0 ? solids : passThrough).push_back(CloneOf(*path));
        }
    }
    if (cancelled) {
        keepLevel();
        return;
    }

    PathList noHoles, weldedSolids, weldedHoles;
    if (pathops::WeldInGroups(view, solids, noHoles, weldedSolids, weldedHoles) == 0) {
        keepLevel();
        return;
    }
    IRect area{};
    auto take = [&](PathList& list, int32_t outer) {
        for (auto& path : list) {
            if (!IsKeptOutline(*path))
                continue;
            area = UnionRects(area, path->GetBoundRect(false));
            store(*path, outer < 0 ? path->m_clockwise : outer);
        }
        list.clear();
    };
    take(weldedSolids, 1);
    take(weldedHoles, 0);
    take(passThrough, -1);
    InvalidateArea(view, area);
    levelPaths.clear();
}

int32_t SDoc::LowestContourLevel(ViewMapping* view)
{
    auto* contours = ContourListOf(view);
    if (!contours || contours->empty())
        return -1;
    int32_t lowest = contours->front()->m_level;
    for (const auto& contour : *contours)
        lowest = std::min(lowest, contour->m_level);
    return std::min(lowest, static_cast<int32_t>(contours->size()) - 1);
}

int32_t SDoc::NextContourLevel(ViewMapping* view, int32_t level)
{
    auto* contours = ContourListOf(view);
    if (!contours)
        return -1;
    int32_t next = -1;
    for (const auto& contour : *contours) {
        if (contour->m_level == level + 1)
            return level + 1;
        if (contour->m_level > level)
            next = contour->m_level;
    }
    return next;
}

void SDoc::CollectContoursOfLevel(ViewMapping* view, int32_t level, PathList& solids, PathList& holes)
{
    auto* contours = ContourListOf(view);
    if (!contours)
        return;
    for (const auto& contour : *contours)
        if (contour->m_level == level)
            (contour->m_clockwise == 1 ? solids : holes).push_back(CloneOf(*contour));
}

void SDoc::WeldPaths(ViewMapping* view, int32_t penWidthOne)
{
    for (int32_t level = LowestContourLevel(view); level >= 0; level = NextContourLevel(view, level)) {
        PathList solids, holes, noHoles, weldedSolids;
        CollectContoursOfLevel(view, level, solids, holes);
        const Position bottom = elements.begin();
        // The holes of the level pass through unwelded, together with the hole results. A level
        // the weld cannot finish (only holes, or a cancel) keeps its contours as they are.
        if (pathops::WeldInGroups(view, solids, noHoles, weldedSolids, holes) == 0)
            weldedSolids = std::move(solids);
        auto add = [&](EPath& path, bool atBottom) {
            if (penWidthOne != 0)
                path.SetPenWidth(1, 0);
            if (!IsKeptOutline(path))
                return;
            std::unique_ptr<EPath> copy = CloneOf(path);
            copy->Select(true);
            if (atBottom)
                InsertElementBefore(bottom, std::move(copy), false);
            else
                AddElement(std::move(copy), false);
        };
        for (auto& path : weldedSolids)
            add(*path, true);
        for (auto& path : holes)
            add(*path, false);
    }
}

void SDoc::BuildOutline(ViewMapping* view)
{
    auto* contours = ContourListOf(view);
    if (!contours)
        return;
    std::set<int32_t> levels;
    for (const auto& contour : *contours)
        levels.insert(contour->m_level);
    for (const int32_t level : levels) {
        PathList solids, holes, others;
        for (auto& contour : *contours) {
            if (contour->m_level != level)
                others.push_back(std::move(contour));
            else
                (contour->m_clockwise == 1 ? solids : holes).push_back(std::move(contour));
        }
        PathList outers, keptHoles;
        // Without a solid there is nothing to unite, and a cancelled weld hands its inputs back.
        if (solids.empty() || pathops::WeldInGroups(view, solids, holes, outers, keptHoles) == 0) {
            outers = std::move(solids);
            keptHoles = std::move(holes);
        }
        *contours = std::move(others);
        for (PathList* list : {&outers, &keptHoles})
            for (auto& path : *list) {
                path->m_level = level;
                contours->push_back(std::move(path));
            }
    }
}

int32_t SDoc::IsOuterContourInList(ElementList& list, SElem* element, int32_t reselect)
{
    int count = 0;
    for (auto& owned : list) {
        SElem* other = owned.get();
        if (reselect == 1) {
            other->m_deleted = 0;
            other->Select(true);
        }
        if (other->m_deleted || !other->IsSelected() || other == element)
            continue;
        if (element && element->IsStartPointInside(other))
            ++count;
    }
    return count % 2 == 0 ? 1 : 0;
}

int32_t SDoc::IsOuterContour(ViewMapping*, SElem* element)
{
    return IsOuterContourInList(elements, element, 0);
}
