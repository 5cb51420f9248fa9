// The lists of element clones that cutting, the production sheet and the cutting panel walk
// instead of the user's elements, the preparation of a cut list, and the drill points.

#include "document/DocCommandStrings.h"
#include "document/HeldElements.h"
#include "document/SDoc.h"

#include "cutting/CPointDrille.h"
#include "cutting/CRegistre.h"
#include "elements/CUndo.h"
#include "elements/CommandProgress.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/ElementWalk.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A white outline would not show on the production sheet or the simulation: it is drawn
// dashed in black and remembered by this mark.
constexpr int32_t WhitePenMark = -9998;
// Paths whose start lies this close to another's end count as drawn twice.
constexpr int32_t IdenticalEndTolerance = 12;
// "Nombre de chemin en double trouver= %d" and "Aucun chemin en double trouver ATTENTION la
// verification ne s'applique pas sur les groupes".
constexpr int IDS_DUPLICATE_PATHS_FOUND = 3;
constexpr int IDS_NO_DUPLICATE_PATHS = 4;

// The message text with its one number put in place of "%d".
std::string WithCount(std::string text, int32_t count)
{
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(count));
    return text;
}

void AppendOwned(SElem::ElemList& clones, SDoc::ElementList& destination)
{
    for (auto& clone : clones)
        if (clone)
            destination.push_back(std::move(clone));
}

// The colour the element is cut in: a shape without outline is cut along its fill.
plat::gdi::Color CutColour(SElem& element)
{
    return element.IsPenNull() ? element.GetBrushColor() : element.GetPenColor();
}

// The hash of a path's bounds, which puts the paths of the same bounds in one bucket.
struct SameBoundsHash {
    std::size_t operator()(const IRect& r) const
    {
        uint64_t h = static_cast<uint32_t>(r.left);
        for (const int32_t v : {r.top, r.right, r.bottom})
            h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(v);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

EPath* LivePath(SElem& element)
{
    if (element.m_deleted || !element.IsPath())
        return nullptr;
    return dynamic_cast<EPath*>(&element);
}

EPath* LivePathWithPoints(SElem& element)
{
    EPath* path = LivePath(element);
    return path && !path->m_points.empty() ? path : nullptr;
}

// The live paths of a list with their bounds, in list order, and their places ordered by the
// bucket of their bounds (in list order within it), so that the paths of the same bounds are
// found without a container of their own for each bounds; and the paths of the list that share
// their bounds with others, in groups of the same bounds. Only the fields that lead an element
// are read: a path's points, far down the element and elsewhere in memory, are left to the
// comparison of paths whose bounds agree.
class PathsByBounds {
public:
    struct Entry {
        IRect bounds;
        EPath* path;
    };
    // A path whose bounds another path of the list has too, and the group of those paths.
    struct SharedEntry {
        uint32_t place;
        uint32_t group;
    };

    explicit PathsByBounds(const SDoc::ElementList& list)
    {
        listed_.reserve(list.size());
        ForEachElementAhead(list, [this](const auto& owned) {
            if (EPath* path = LivePath(*owned))
                listed_.push_back({path->GetBoundRect(false), path});
        });
        // About two paths a bucket: the arrays stay small beside the paths.
        std::size_t buckets = 1;
        while (2 * buckets < listed_.size())
            buckets <<= 1;
        mask_ = buckets - 1;
        // A counting sort: each bucket's count, then its end, then, filled from the back, its
        // start. Each slot carries its bounds, so that a bucket is read in one place.
        starts_.assign(buckets + 1, 0);
        for (const Entry& entry : listed_)
            ++starts_[Bucket(entry.bounds)];
        for (std::size_t b = 1; b <= buckets; ++b)
            starts_[b] += starts_[b - 1];
        slots_.resize(listed_.size());
        for (std::size_t i = listed_.size(); i-- > 0;)
            slots_[--starts_[Bucket(listed_[i].bounds)]] = {listed_[i].bounds, static_cast<uint32_t>(i)};
        GroupSameBounds();
    }

    // The live paths of the list when it was taken, in its order, those without points too.
    const std::vector<Entry>& Listed() const { return listed_; }

    // The places in `Listed()`, in increasing order, of the paths whose bounds another path of
    // the list has too (only these can be drawn twice), each with its group.
    const std::vector<SharedEntry>& Shared() const { return shared_; }

    // Calls `visit` with the place in `Listed()` of each path of a group, in list order.
    template <typename Visit> void ForGroup(uint32_t group, Visit visit) const
    {
        for (uint32_t i = groupStarts_[group]; i < groupStarts_[group + 1]; ++i)
            visit(members_[i]);
    }

    // Calls `visit` with the place in `Listed()` of each path of the list with these bounds, in
    // list order.
    template <typename Visit> void ForSameBounds(const IRect& bounds, Visit visit) const
    {
        const std::size_t bucket = Bucket(bounds);
        for (uint32_t i = starts_[bucket]; i < starts_[bucket + 1]; ++i)
            if (slots_[i].bounds == bounds)
                visit(slots_[i].place);
    }

private:
    struct Slot {
        IRect bounds;
        uint32_t place;
    };

    std::size_t Bucket(const IRect& bounds) const { return SameBoundsHash{}(bounds) & mask_; }

    // Each group is led by its first path in list order; the groups are numbered in the order of
    // their leaders, and each lists its paths in list order.
    void GroupSameBounds()
    {
        constexpr uint32_t None = UINT32_MAX;
        std::vector<uint32_t> leader(listed_.size(), None);
        std::vector<Slot> sorted;
        for (std::size_t b = 0; b + 1 < starts_.size(); ++b) {
            const uint32_t first = starts_[b], end = starts_[b + 1];
            if (end - first < 2)
                continue;
            // A bucket holds about two paths; one of many (a shape repeated many times over)
            // is sorted by its bounds rather than compared pair by pair. Within a bucket the
            // places increase, so a set's first member met is its leader.
            constexpr uint32_t PairwiseUpTo = 16;
            if (end - first <= PairwiseUpTo) {
                for (uint32_t i = first; i < end; ++i) {
                    if (leader[slots_[i].place] != None)
                        continue;
                    for (uint32_t j = i + 1; j < end; ++j)
                        if (slots_[j].bounds == slots_[i].bounds)
                            leader[slots_[j].place] = leader[slots_[i].place] = slots_[i].place;
                }
                continue;
            }
            sorted.assign(slots_.begin() + first, slots_.begin() + end);
            const auto key = [](const Slot& slot) {
                return std::tuple(slot.bounds.left, slot.bounds.top, slot.bounds.right, slot.bounds.bottom);
            };
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&key](const Slot& x, const Slot& y) { return key(x) < key(y); });
            // Equal bounds keep their places' order: each run of them is led by its first.
            for (std::size_t k = 1, head = 0; k < sorted.size(); ++k) {
                if (key(sorted[k]) != key(sorted[head])) {
                    head = k;
                    continue;
                }
                leader[sorted[head].place] = leader[sorted[k].place] = sorted[head].place;
            }
        }
        // A leader comes before the rest of its group: its number is known when they come.
        std::vector<uint32_t> group(listed_.size(), None);
        for (std::size_t place = 0; place < listed_.size(); ++place) {
            if (leader[place] == None)
                continue;
            if (leader[place] == place) {
                group[place] = static_cast<uint32_t>(groupStarts_.size());
                groupStarts_.push_back(0);
            } else {
                group[place] = group[leader[place]];
            }
            ++groupStarts_[group[place]];
            shared_.push_back({static_cast<uint32_t>(place), group[place]});
        }
        // Each group's count becomes its start, and the last start the end.
        uint32_t total = 0;
        for (uint32_t& start : groupStarts_)
            total += std::exchange(start, total);
        groupStarts_.push_back(total);
        members_.resize(total);
        std::vector<uint32_t> next(groupStarts_.begin(), groupStarts_.end() - 1);
        for (const SharedEntry& entry : shared_)
            members_[next[entry.group]++] = entry.place;
    }

    std::size_t mask_ = 0;
    std::vector<Entry> listed_;
    std::vector<uint32_t> starts_; // where each bucket's paths start in `slots_`, and the end
    std::vector<Slot> slots_;      // the places in `listed_` by bucket, with their bounds
    std::vector<SharedEntry> shared_;
    std::vector<uint32_t> groupStarts_; // where each group starts in `members_`, and the end
    std::vector<uint32_t> members_;     // the places of each group's paths
};

// The cut preparation of one element that is not a group.
void PrepareLeafPen(SElem& element)
{
    if (element.IsPenNull()) {
        element.SetPenStyle(plat::gdi::pen::Solid, 0);
        element.SetPenColor(element.IsBrushNull() ? 0xFFFFFF : element.GetBrushColor(), 0);
    }
    element.SetPenWidth(1, 0);
}

void ClearFillAndMarkWhite(SElem& element)
{
    element.SetBrushStyle(plat::gdi::brush::Null, 0);
    if (element.GetPenColor() == 0xFFFFFF) {
        element.SetPenStyle(plat::gdi::pen::Dash, 0);
        element.SetPenColor(0, 0);
        element.m_tag2 = WhitePenMark;
    }
}

} // namespace

void SDoc::GetCornerMarkFrame(float& height, float& width)
{
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsRegistre())
            continue;
        if (auto* mark = dynamic_cast<CRegistre*>(element.get());
            mark && mark->m_markType == CRegistre::CornerMark) {
            height = static_cast<float>(mark->m_frameHeight);
            width = static_cast<float>(mark->m_frameWidth);
            return;
        }
    }
}

void SDoc::BuildOutputList(ElementList& source, ElementList& destination, bool selectedOnly)
{
    bool originMarkMet = false;
    IPoint origin;
    for (auto& owned : source) {
        SElem* element = owned.get();
        if (element->m_deleted)
            continue;
        if (element->IsPicture()) {
            ElemList leaves;
            static_cast<EPicture*>(element)->CloneLeavesForOutput(nullptr, leaves, selectedOnly);
            AppendOwned(leaves, destination);
            continue;
        }
        // A corner mark of the print-and-cut frame is not cut: the first one places the
        // output so that its reference point becomes the origin.
        if (auto* mark = dynamic_cast<CRegistre*>(element);
            mark && mark->m_markType == CRegistre::CornerMark) {
            if (!originMarkMet) {
                originMarkMet = true;
                origin = {-mark->m_referencePoint.x, -mark->m_referencePoint.y};
            }
            continue;
        }
        if (element->IsBitmap())
            continue;
        if (selectedOnly && !element->IsSelected())
            continue;
        std::unique_ptr<SElem> clone = element->Clone();
        if (!clone)
            continue;
        if (selectedOnly)
            clone->Select(true);
        clone->m_undoLevel = 0;
        destination.push_back(std::move(clone));
    }
    if (!originMarkMet)
        return;
    // The document's offset takes a list of owned elements: the clones pass through one and
    // come back to their places.
    ElemList moved;
    moved.reserve(destination.size());
    for (auto& element : destination)
        moved.push_back(std::move(element));
    OffsetElements(moved, 0, 0, origin.x, origin.y);
    auto slot = destination.begin();
    for (auto& element : moved)
        *slot++ = std::move(element);
}

void SDoc::BuildCutList(ElementList& list, int32_t contourMargin)
{
    if (const int32_t split = plat::Profile::Application().GetInt("Cut", "UseSplitPath", 0); split != 0)
        SplitPathsForCut(split);

    int64_t prepared = 0;
    const auto listed = static_cast<int64_t>(list.size());
    // The elements some places ahead are asked of memory (a rectangle inserted behind an element
    // is stepped over and needs none).
    constexpr int Ahead = 6;
    auto ahead = list.begin();
    for (int k = 0; k < Ahead && ahead != list.end(); ++k, ++ahead)
        PrefetchWalkedFields(**ahead);
    for (auto it = list.begin(); it != list.end(); ++it) {
        // A cancelled command stops here: what it built goes with its panel.
        if (CommandProgress::Step(prepared++, listed))
            return;
        if (ahead != list.end()) {
            PrefetchWalkedFields(**ahead);
            ++ahead;
        }
        SElem* element = it->get();
        if (element->m_deleted)
            continue;
        auto contourPosition = list.end();
        if (contourMargin != 0) {
            const IRect bounds = element->GetBoundRect(false);
            auto contour =
                std::make_unique<EPath>(bounds.left - contourMargin, bounds.top - contourMargin,
                                        bounds.right + contourMargin, bounds.bottom + contourMargin, 1);
            contour->m_tag = WeedFrameMark;
            contour->m_undoLevel = 0;
            contour->SetPenColor(element->GetPenColor(), 0);
            contour->SetBrushStyle(plat::gdi::brush::Null, 0);
            // Inserted after the element and stepped over: the rectangle is cut as it is.
            contourPosition = list.insert(std::next(it), std::move(contour));
        }
        if (element->IsPicture()) {
            static_cast<EPicture*>(element)->PrepareLeavesForCut();
        } else if (ETextLine* line = element->IsTextLine() ? element->GetTextLine() : nullptr) {
            line->PrepareOutlinesForCut();
            line->SetPenWidth(1, 0);
        } else {
            PrepareLeafPen(*element);
        }
        ClearFillAndMarkWhite(*element);
        if (contourPosition != list.end())
            it = contourPosition;
    }

    // Duplicates are only reported here: the user removes them with the path clean-up.
    const int32_t identical = DeleteIdenticalPaths(list, true);
    // A cancelled command tells nothing of a count it did not finish.
    if (CommandProgress::Cancelled())
        return;
    if (identical != 0)
        plat::ui::ShowMessage(IDS_IDENTICAL_PATHS, plat::ui::Buttons::Ok);
}

void SDoc::SplitPathsForCut(int32_t) {}

int32_t SDoc::DeleteIdenticalPaths(ElementList& list, bool countOnly)
{
    // Only paths of the same bounds are compared: the document's paths are sorted by their
    // bounds once, each keeping its place in the document's order.
    const PathsByBounds sameBounds(elements);
    int32_t count = 0;
    int64_t looked = 0;
    const bool ofThePage = &list == &elements;
    const auto candidates = static_cast<int64_t>(ofThePage ? sameBounds.Listed().size() : list.size());
    // The index holds the live paths of the page as the search starts; during the search a path
    // only leaves the page, by this search: its own flag here tells it, so that the paths
    // themselves are read only where two bounds agree.
    std::vector<uint8_t> removed(sameBounds.Listed().size(), 0);
    // `forSame` calls its visit with the place of each path of the path's bounds.
    const auto compare = [&](EPath* path, const auto& forSame) {
        // A path without points is like none; its points are first read here, once another
        // path's bounds agree with its own.
        bool started = false, pointless = false;
        IPoint start;
        forSame([&](uint32_t place) {
            EPath* other = sameBounds.Listed()[place].path;
            if (pointless || other == path || removed[place] || other->m_points.empty())
                return;
            if (!started) {
                started = true;
                pointless = path->m_points.empty();
                if (pointless)
                    return;
                start = path->m_points.front();
            }
            const IPoint end = other->m_points.back();
            if (std::abs(start.x - end.x) > IdenticalEndTolerance ||
                std::abs(start.y - end.y) > IdenticalEndTolerance)
                return;
            // Each removal is stamped, so that undo brings the duplicates back: a path that goes
            // stays in the list unchanged, and a record of its presence brings it back without a
            // copy. The kinds of the selection are counted again once at the end, not after every
            // removal.
            if (!countOnly) {
                if (count == 0) {
                    HeldElements::BeforeFirstChange();
                    OpenUndoLevel(IDS_UNDO_ERASE);
                }
                RecordUndoEntry(*other, CUndo::Departure(), IDS_UNDO_ERASE);
                other->Select(false);
                other->m_deleted = 1;
                removed[place] = 1;
                if (count == 0) {
                    DropRedoStates();
                    TrimUndoLevels();
                }
            }
            ++count;
        });
    };
    if (ofThePage) {
        // Only the paths whose bounds another shares are compared. They are asked of memory a
        // few ahead, in two steps: the fields of the element the comparison and the removal
        // read, then, once those have come, the first and last of its points.
        const std::vector<PathsByBounds::Entry>& listed = sameBounds.Listed();
        const std::vector<PathsByBounds::SharedEntry>& shared = sameBounds.Shared();
        constexpr std::size_t FieldsAhead = 8, PointsAhead = 4;
        for (std::size_t k = 0; k < shared.size(); ++k) {
            if (k + FieldsAhead < shared.size()) {
                const EPath& ahead = *listed[shared[k + FieldsAhead].place].path;
                __builtin_prefetch(&ahead.m_points);
                __builtin_prefetch(&ahead.m_undoList);
            }
            if (k + PointsAhead < shared.size()) {
                const PointList& points = listed[shared[k + PointsAhead].place].path->m_points;
                if (!points.empty()) {
                    __builtin_prefetch(points.data());
                    __builtin_prefetch(&points.back());
                }
            }
            const auto [place, group] = shared[k];
            // A cancelled command says nothing: it puts the page back.
            if (CommandProgress::Step(place, candidates))
                return count;
            // A path found to be a duplicate earlier in this run is no longer compared.
            if (!removed[place])
                compare(listed[place].path, [&](const auto& visit) { sameBounds.ForGroup(group, visit); });
        }
    } else {
        for (auto& candidate : list) {
            if (CommandProgress::Step(looked++, candidates))
                return count;
            if (EPath* path = LivePathWithPoints(*candidate))
                compare(path, [&](const auto& visit) { sameBounds.ForSameBounds(path->GetBoundRect(false), visit); });
        }
    }
    if (countOnly)
        return count;
    if (count != 0)
        RecomputeSelectionKinds(elements);
    if (count == 0)
        plat::ui::ShowMessage(IDS_NO_DUPLICATE_PATHS, plat::ui::Buttons::Ok);
    else
        plat::ui::ShowMessage(WithCount(plat::ui::LoadString(IDS_DUPLICATE_PATHS_FOUND), count),
                              plat::ui::Buttons::Ok);
    return count;
}

void SDoc::CollectTextLinePartsForColor(ETextLine& line, ViewMapping* view, ElementList& list, uint32_t colour,
                                        bool all)
{
    // The parts come from a working copy: the user's line is not touched.
    ETextLine working;
    working.CopyFrom(line);
    working.SetCaretIndex(view, 0);
    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;

    // The bars around runs of marked characters, in their own pen colour.
    PathArray boxes;
    working.BuildCharacterBoxPaths(dc.get(), view, 0, static_cast<int32_t>(working.m_chars.size()) - 1, 1,
                                   boxes);
    for (EPath& box : boxes) {
        if (!all && box.GetPenColor() != colour)
            continue;
        std::unique_ptr<SElem> clone = box.Clone();
        if (!clone)
            continue;
        clone->m_undoLevel = 0;
        list.push_back(std::move(clone));
    }

    // Each character alone on a line of its own, followed by the end of the text at its
    // advance, gives its outline paths; those of the colour are kept, a path without pen
    // counting in its fill colour, as it is cut.
    const std::vector<CCaractere> characters = line.m_chars;
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        const CCaractere& character = characters[i];
        if (!line.IsDrawableCharacter(character))
            continue;
        working.m_chars.clear();
        working.m_chars.push_back(character);
        working.m_chars.push_back(character);
        CCaractere& end = working.m_chars.back();
        end.m_code = 1;
        end.m_attachedPaths.clear();
        CCaractere& alone = working.m_chars.front();
        // Its bar is one of the bars above already.
        alone.m_logFont.underline = 0;
        end.m_logFont.underline = 0;
        const double advance = working.GetCharacterAdvance(alone.m_code, dc.get(), alone, 1, 1);
        ETextLine::PlaceCharacterOnBaseline(static_cast<int32_t>(advance), end);
        alone.m_glyphPaths.clear();
        working.Recalc(1);
        working.m_undoLevel = 0;
        std::vector<std::unique_ptr<EPath>> outlines;
        working.ConvertToPaths(view, dc.get(), outlines);
        for (auto& outline : outlines) {
            // Its counters too: they are painted in white, but cut with the letter.
            if (outline->IsPenNull()) {
                outline->SetPenStyle(plat::gdi::pen::Solid, 0);
                outline->SetPenColor(character.m_brushColor, 0);
            }
            if (outline->GetPenColor() != colour)
                continue;
            outline->m_undoLevel = 0;
            list.push_back(std::move(outline));
        }
    }
}

void SDoc::BuildOutputListForColor(ElementList& source, ElementList& destination, uint32_t colour)
{
    for (auto& owned : source) {
        SElem* element = owned.get();
        if (element->m_deleted)
            continue;
        if (element->IsPicture()) {
            ElemList leaves;
            static_cast<EPicture*>(element)->CollectCutElements(leaves, colour);
            AppendOwned(leaves, destination);
            continue;
        }
        if (ETextLine* line = element->IsTextLine() ? element->GetTextLine() : nullptr) {
            CollectTextLinePartsForColor(*line, ActiveViewMapping(), destination, colour, false);
            continue;
        }
        // The user's element is left as it is: a shape without outline is only cut in its
        // fill colour, and its clone keeps the null pen.
        if (CutColour(*element) != colour && !element->IsRegistre())
            continue;
        std::unique_ptr<SElem> clone = element->Clone();
        if (!clone)
            continue;
        clone->m_undoLevel = 0;
        destination.push_back(std::move(clone));
    }
}

void SDoc::BuildOutputListForDepth(ElementList& source, ElementList& destination, double depth)
{
    auto takeIfAtDepth = [&destination, depth](SElem& element) {
        if (element.GetEngraveDepth().depth != depth && !element.IsRegistre())
            return;
        std::unique_ptr<SElem> clone = element.Clone();
        if (!clone)
            return;
        // The user's element keeps its own pen, whatever the clone is cut with.
        clone->m_undoLevel = 0;
        destination.push_back(std::move(clone));
    };
    for (auto& owned : source) {
        SElem* element = owned.get();
        if (element->m_deleted || element->IsBitmap())
            continue;
        if (element->IsPicture()) {
            std::vector<SElem*> leaves;
            static_cast<EPicture*>(element)->ListChildrenFlat(leaves, false);
            for (SElem* leaf : leaves)
                if (!leaf->IsBitmap())
                    takeIfAtDepth(*leaf);
            continue;
        }
        takeIfAtDepth(*element);
    }
}

void SDoc::SimulateCutting(ViewMapping* view, plat::gdi::DC* dc)
{
    ProgressWindow progress;
    progress.SetRange(0, static_cast<int32_t>(elements.size()) + 1);
    // Without a window the simulation still runs; it can then only run to its end.
    progress.Create(nullptr);
    for (auto& owned : elements) {
        progress.StepIt();
        SElem* element = owned.get();
        if (!element->m_deleted && element->IsSelected()) {
            if (ETextLine* line = element->IsTextLine() ? element->GetTextLine() : nullptr) {
                std::vector<std::unique_ptr<EPath>> outlines;
                line->ConvertToPaths(view, dc, outlines);
                for (auto& outline : outlines)
                    outline->SimulateCut(view, dc);
            } else if (element->IsEllipse() || element->IsCircle()) {
                if (std::unique_ptr<EPath> copy = element->CreatePathCopy(1, 10))
                    copy->SimulateCut(view, dc);
            } else if (element->IsPath()) {
                if (auto* path = dynamic_cast<EPath*>(element))
                    path->SimulateCut(view, dc);
            }
        }
        if (progress.CheckCancelButton()) {
            progress.DestroyWindow();
            return;
        }
    }
    progress.DestroyWindow();
}

void SDoc::PrepareProductionSheet()
{
    for (auto& element : elements) {
        if (ETextLine* line = element->IsTextLine() ? element->GetTextLine() : nullptr)
            line->BuildLineRects();
        else
            element->m_productionRect = element->GetBoundRect(false);
    }
}

void SDoc::CollectDrillPoints(std::vector<CPointDrille*>& points)
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsPointDrille())
            if (auto* point = dynamic_cast<CPointDrille*>(element.get()))
                points.push_back(point);
}
