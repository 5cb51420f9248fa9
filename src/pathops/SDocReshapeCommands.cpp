// The document's path reshaping commands: small segments, simplify, the Bezier conversions,
// conversion to segments and reversal of the selection. Each command opens at most one undo
// level, and none when it touches nothing.

#include "document/SDoc.h"

#include "elements/CommandProgress.h"
#include "elements/DocumentHost.h"
#include "elements/EEllipseShape.h"
#include "elements/EPath.h"
#include "elements/ElementWalk.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "pathops/ReshapeStrings.h"
#include "pathops/SpreadWork.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

bool IsLiveSelected(SElem& element)
{
    return !element.m_deleted && element.IsSelected();
}

EPath* SelectedPath(SElem& element)
{
    if (!IsLiveSelected(element) || !element.IsPath())
        return nullptr;
    return dynamic_cast<EPath*>(&element);
}

// Stamps every selected path in one undo level and changes it in place.
template <typename Change> void ChangeSelectedPaths(SDoc& doc, ViewMapping* view, uint32_t label, Change change)
{
    plat::ui::WaitCursor wait;
    bool first = true;
    int64_t looked = 0;
    const auto listed = static_cast<int64_t>(doc.elements.size());
    for (auto& owned : doc.elements) {
        // A cancelled command stops: every path it changed was recorded first.
        if (CommandProgress::Step(looked++, listed))
            return;
        EPath* path = SelectedPath(*owned);
        if (!path)
            continue;
        doc.SaveUndoState(path, false, label, first);
        first = false;
        change(*path);
        path->InvalidateIn(view);
    }
}

} // namespace

void SDoc::ConvertSelectionToSmallSegments(ViewMapping* view)
{
    ChangeSelectedPaths(*this, view, IDS_UNDO_TO_SEGMENTS,
                        [](EPath& path) { path.ConvertToSmallSegments(); });
}

void SDoc::SimplifySelectedPaths(ViewMapping* view)
{
    plat::ui::WaitCursor wait;
    const IRect area = GetSelectionBounds(false, 0, true);
    SaveUndoSelection(false, IDS_UNDO_SIMPLIFY, true);
    ProgressWindow progress;
    progress.SetRange(0, static_cast<int32_t>(elements.size()) + 1);
    progress.Create(nullptr);
    for (auto& owned : elements) {
        // A cancel keeps what was simplified: the undo level holds every selected path.
        if (progress.CheckCancelButton())
            break;
        if (EPath* path = SelectedPath(*owned))
            path->Simplify(false, true, true);
        progress.StepIt();
    }
    InvalidateArea(view, area);
    progress.DestroyWindow();
}

void SDoc::ConvertSelectionToBeziers(ViewMapping* view)
{
    // The fit of a page of paths takes long: the paths are stamped in page order, a batch at a
    // time, and each batch is fitted on as many threads as the process may use (each fit reads
    // and changes its own path only, with the same result as one after the other).
    plat::ui::WaitCursor wait;
    constexpr std::size_t BatchSize = 256;
    std::vector<EPath*> batch;
    auto fitBatch = [&] {
        pathops::RunSpread(batch.size(), [&batch](std::size_t i, const pathops::StopAsked&) {
            batch[i]->SmoothToBeziers(1);
            return true;
        });
        for (EPath* path : batch)
            path->InvalidateIn(view);
        batch.clear();
    };
    bool first = true;
    int64_t looked = 0;
    const auto listed = static_cast<int64_t>(elements.size());
    for (auto& owned : elements) {
        // A cancelled command stops: the paths of the batch are recorded and still unchanged.
        if (CommandProgress::Step(looked++, listed))
            return;
        EPath* path = SelectedPath(*owned);
        if (!path)
            continue;
        SaveUndoState(path, false, IDS_UNDO_TO_BEZIERS, first);
        first = false;
        batch.push_back(path);
        if (batch.size() == BatchSize)
            fitBatch();
    }
    fitBatch();
}

void SDoc::ConvertSelectionToSegments(ViewMapping* view)
{
    plat::ui::WaitCursor wait;
    const SelectionKindsDeferred deferred(*this);
    // The copies of the paths are made a batch at a time on as many threads as the process may
    // use (each reads its own path and makes its own copy); the other elements, text lines among
    // them, make theirs on this thread. Each element is then replaced in page order, as one after
    // the other would. A replaced element stays, hidden, for undo: its record is that of its
    // presence, not a copy of it.
    constexpr std::size_t BatchSize = 1024;
    struct Replaced {
        Position place;
        std::unique_ptr<EPath> copy;
    };
    std::vector<Replaced> batch;
    batch.reserve(BatchSize);
    bool first = true;
    // The kinds of the selection as it ends, counted on the way.
    int32_t kinds = 0;
    const auto replaceBatch = [&] {
        pathops::RunSpread(batch.size(), [&batch](std::size_t i, const pathops::StopAsked&) {
            Replaced& replaced = batch[i];
            if (!replaced.copy && (*replaced.place)->IsPath())
                replaced.copy = (*replaced.place)->CreatePathCopy(0, 100);
            if (replaced.copy)
                replaced.copy->Recalc(1);
            return true;
        });
        for (Replaced& replaced : batch) {
            SElem& element = **replaced.place;
            if (!replaced.copy) {
                if (!element.m_deleted && element.IsSelected())
                    kinds |= SelectionKindOf(element);
                continue;
            }
            replaced.copy->CopyAttributesFrom(element);
            if (element.IsPath())
                SaveUndoPresence(element, true, IDS_UNDO_TO_SEGMENTS, first);
            else
                SaveUndoState(&element, true, IDS_UNDO_TO_SEGMENTS, first);
            first = false;
            replaced.copy->Select(true);
            EPath* added = replaced.copy.get();
            InsertElementAfter(replaced.place, std::move(replaced.copy), false);
            added->InvalidateIn(view);
            kinds |= SelectionKindOf(*added);
            if (!element.m_deleted && element.IsSelected())
                kinds |= SelectionKindOf(element);
        }
        batch.clear();
    };
    int64_t looked = 0;
    const auto listed = static_cast<int64_t>(elements.size());
    auto ahead = elements.begin();
    for (int k = 0; k < 8 && ahead != elements.end(); ++k, ++ahead)
        PrefetchWalkedFields(**ahead);
    // The copies go in after their elements, behind the walk: the next element is known first.
    for (auto it = elements.begin(), next = it; it != elements.end(); it = next) {
        next = std::next(it);
        if (ahead != elements.end()) {
            PrefetchWalkedFields(**ahead);
            ++ahead;
        }
        // A cancelled command stops: the elements of the batch are still in place.
        if (CommandProgress::Step(looked++, listed))
            return;
        SElem& element = **it;
        if (!IsLiveSelected(element))
            continue;
        Replaced replaced{it, nullptr};
        if (!element.IsPath()) {
            replaced.copy = element.CreatePathCopy(0, 100);
            if (!replaced.copy) {
                kinds |= SelectionKindOf(element);
                continue;
            }
        }
        batch.push_back(std::move(replaced));
        if (batch.size() == BatchSize)
            replaceBatch();
    }
    replaceBatch();
    selectionKinds = kinds;
    selectionKindsStale_ = false;
}

void SDoc::ConvertSelectionToBeziersAndSegments(ViewMapping* view)
{
    plat::ui::WaitCursor wait;
    // The selection's kinds are worked out once at the end, not after every replaced path.
    const SelectionKindsDeferred kinds(*this);
    // The copies are fitted a batch at a time on as many threads as the process may use (each
    // fit reads and changes its own copy only); each path is then replaced in page order, as one
    // after the other would.
    constexpr std::size_t BatchSize = 256;
    struct Replaced {
        Position place;
        EPath* path;
        std::unique_ptr<EPath> copy;
    };
    std::vector<Replaced> batch;
    bool first = true;
    auto replaceBatch = [&] {
        pathops::RunSpread(batch.size(), [&batch](std::size_t i, const pathops::StopAsked&) {
            batch[i].copy->SmoothToBeziers(1);
            return true;
        });
        for (Replaced& replaced : batch) {
            SaveUndoState(replaced.path, true, IDS_UNDO_TO_BEZIERS, first);
            first = false;
            replaced.copy->CopyAttributesFrom(*replaced.path);
            replaced.copy->Select(true);
            EPath* added = replaced.copy.get();
            InsertElementBefore(replaced.place, std::move(replaced.copy), false);
            added->InvalidateIn(view);
        }
        batch.clear();
    };
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        SElem& element = **it;
        if (!element.IsSelected() || element.m_deleted || element.IsShadow() || element.IsRegistre())
            continue;
        if (element.IsTextLine()) {
            // Every selected text line becomes its outlines at once, with the conversion's own
            // undo levels; the outlines go under the drawing, behind the walk.
            replaceBatch();
            std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
            ConvertTextToPaths(view, dc.get(), 0);
            first = false;
            continue;
        }
        EPath* path = element.IsPath() ? dynamic_cast<EPath*>(&element) : nullptr;
        if (!path)
            continue;
        auto copy = std::unique_ptr<EPath>(static_cast<EPath*>(path->Clone().release()));
        if (!copy)
            continue;
        batch.push_back({it, path, std::move(copy)});
        if (batch.size() == BatchSize)
            replaceBatch();
    }
    replaceBatch();
}

void SDoc::ReverseSelectedPaths(ViewMapping* view)
{
    // The elements it turns, found first: on a large page they lie far apart in memory and
    // beyond the caches, and the turn of each reads its history, its kinds and its points. Known
    // in advance, each is asked of memory a few turns ahead, its fields first and what they lead
    // to next, where read in turn each would wait for its lines.
    std::vector<SElem*> turned;
    turned.reserve(elements.size());
    ForEachElementAhead(elements, [&turned](auto& owned) {
        SElem& element = *owned;
        if (IsLiveSelected(element) && (element.IsPath() || element.IsCircle() || element.IsEllipse()))
            turned.push_back(&element);
    });
    constexpr std::size_t FieldsAhead = 8;
    constexpr std::size_t PointsAhead = 4;
    const auto askFields = [](SElem& element) {
        if (const auto* path = element.IsPath() ? dynamic_cast<const EPath*>(&element) : nullptr) {
            __builtin_prefetch(&path->m_undoList, 1);
            __builtin_prefetch(&path->m_undoAction, 1);
            __builtin_prefetch(&path->m_kinds);
            __builtin_prefetch(&path->m_points);
            __builtin_prefetch(&path->m_clockwise, 1);
        }
    };
    const auto askPoints = [](SElem& element) {
        if (const auto* path = element.IsPath() ? dynamic_cast<const EPath*>(&element) : nullptr) {
            constexpr std::size_t Line = 64;
            const auto* points = reinterpret_cast<const char*>(path->m_points.data());
            const auto* kinds = reinterpret_cast<const char*>(path->m_kinds.data());
            const std::size_t pointBytes =
                std::min<std::size_t>(path->m_points.size() * sizeof(IPoint), 1024);
            const std::size_t kindBytes = std::min<std::size_t>(path->m_kinds.size() * sizeof(int32_t), 512);
            for (std::size_t offset = 0; offset < pointBytes; offset += Line)
                __builtin_prefetch(points + offset, 1);
            for (std::size_t offset = 0; offset < kindBytes; offset += Line)
                __builtin_prefetch(kinds + offset, 1);
        }
    };
    for (std::size_t k = 0; k < std::min(FieldsAhead, turned.size()); ++k)
        askFields(*turned[k]);
    for (std::size_t k = 0; k < std::min(PointsAhead, turned.size()); ++k)
        askPoints(*turned[k]);

    // Every element turned joins the index of stamped elements: it grows once.
    stamped_.members.Reserve(stamped_.members.size() + turned.size());
    bool first = true;
    const auto count = static_cast<int64_t>(turned.size());
    for (std::size_t k = 0; k < turned.size(); ++k) {
        // A cancelled command stops: every element it turned was recorded first.
        if (CommandProgress::Step(static_cast<int64_t>(k), count))
            return;
        if (k + FieldsAhead < turned.size())
            askFields(*turned[k + FieldsAhead]);
        if (k + PointsAhead < turned.size()) {
            askPoints(*turned[k + PointsAhead]);
            stamped_.members.PrefetchSlot(turned[k + PointsAhead]);
        }
        SElem& element = *turned[k];
        if (EPath* path = SelectedPath(element)) {
            SaveUndoReversal(*path, IDS_UNDO_REVERSE, first);
            path->Reverse();
        } else if (element.IsCircle() || element.IsEllipse()) {
            auto* shape = dynamic_cast<EEllipseShape*>(&element);
            if (!shape)
                continue;
            SaveUndoState(shape, false, IDS_UNDO_REVERSE, first);
            shape->m_direction = shape->m_direction == 0 ? 1 : 0;
        } else {
            continue;
        }
        first = false;
        element.InvalidateIn(view);
    }
}
