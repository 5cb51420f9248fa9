// Document operations of the cutting preparation commands: the inside-to-outside order and the
// router bit offset, the contour preview, drill points along paths, clipping masks, the removal of
// small paths and of inner loops, pens turned into double lines, and nested paths coloured by what
// holds them.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/CommandProgress.h"
#include "elements/CUndo.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ElementWalk.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "pathops/PathNesting.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

namespace {

EPath* AsPath(SElem& element)
{
    return element.IsPath() ? dynamic_cast<EPath*>(&element) : nullptr;
}

bool IsPathElement(SElem& element)
{
    return AsPath(element) != nullptr;
}

bool IsLiveSelectedPath(SElem& element)
{
    return !element.m_deleted && element.IsSelected() && AsPath(element);
}

std::vector<EPath*> SelectedLivePaths(SDoc::ElementList& elements)
{
    std::vector<EPath*> paths;
    for (auto& element : elements)
        if (IsLiveSelectedPath(*element))
            paths.push_back(static_cast<EPath*>(element.get()));
    return paths;
}

double AreaOf(EPath& path)
{
    double perimeter = 0.0;
    return path.ComputeArea(perimeter);
}

// An element's place in the nesting order: deeper nesting first; at equal depth the smaller left
// edge first.
struct NestingKey {
    int32_t depth;
    int32_t left;
    std::size_t place; // in the list of the chosen elements

    bool operator<(const NestingKey& other) const
    {
        if (depth != other.depth)
            return depth > other.depth;
        return left < other.left;
    }
};

// Whether a path of the nesting `depth` turns to run as its depth asks: an even nesting runs
// clockwise, an odd one counter-clockwise.
bool TurnsForDepth(int32_t depth, bool clockwise)
{
    return (depth % 2 != 0) == clockwise;
}

// The live selection of `list` moved to the front in nesting order; every other element keeps
// its order behind it. The elements themselves move, with their undo states. `turn` is given
// each chosen path, in list order, to turn as its depth asks. Each chosen element is turned and
// selected as the walk down the list reaches it, where its neighbours in memory are at hand.
template <typename Turn>
void SortChosenByNesting(SDoc::ElementList& list, Turn turn)
{
    // The new order is written into the list's entries in place, in list order: moving the
    // entries themselves in nesting order would visit them all over the memory.
    std::vector<SElem*> chosen, others;
    std::vector<NestingKey> keys;
    // The list's entries, so that the second walk writes them without following the list again.
    std::vector<std::unique_ptr<SElem>*> entries;
    entries.reserve(list.size());
    ForEachElementAhead(list, [&](auto& item) {
        entries.push_back(&item);
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected()) {
            others.push_back(&element);
            return;
        }
        keys.push_back({element.m_orderCounter, element.GetBoundRect(false).left, chosen.size()});
        chosen.push_back(&element);
        if (EPath* path = AsPath(element))
            turn(*path);
        element.Select(true);
    });
    std::stable_sort(keys.begin(), keys.end());
    // Every element is held in `chosen` or `others` meanwhile; nothing here can throw.
    constexpr std::size_t Ahead = 8;
    std::size_t entry = 0;
    const auto place = [&entries, &entry](SElem* element) {
        if (entry + Ahead < entries.size())
            __builtin_prefetch(entries[entry + Ahead], 1);
        std::unique_ptr<SElem>& slot = *entries[entry++];
        slot.release();
        slot.reset(element);
    };
    for (const NestingKey& key : keys)
        place(chosen[key.place]);
    for (SElem* element : others)
        place(element);
}

// Pen joins as the double-line builder numbers them: 0 miter, 1 bevel, 2 round.
int32_t DoubleLineJoin(int32_t penJoin)
{
    switch (penJoin) {
    case 0x0000: // round
        return 2;
    case 0x1000: // bevel
        return 1;
    case 0x2000: // miter
        return 0;
    default:
        return penJoin;
    }
}

// The undo levels opened after `level` (by the groups broken and the text lines made into paths
// within a command) folded into it: each element keeps the earliest of its records since, so that
// one undo brings back the page as it was before the command, and one redo the command's result.
void FoldLaterUndoLevels(SDoc& doc, int32_t level)
{
    if (doc.docUndoLevel <= level)
        return;
    for (auto& item : doc.elements) {
        SElem& element = *item;
        if (element.m_undoLevel <= level)
            continue;
        SElem::UndoList& records = element.m_undoList;
        const auto first = std::find_if(records.begin(), records.end(),
                                        [level](const auto& record) { return record && record->m_undoLevel >= level; });
        if (first == records.end())
            continue;
        // A member that a group's break took out in this command has, as its first record, its
        // trade with the group; the folded level keeps the group's own copy from the snapshot,
        // members included, so for that level the member simply arrived.
        if ((*first)->IsUndo() && static_cast<const CUndo&>(**first).m_kind == CUndo::Exchange) {
            std::unique_ptr<CUndo> arrival = CUndo::Arrival();
            arrival->m_undoAction = (*first)->m_undoAction;
            *first = std::move(arrival);
        }
        (*first)->m_undoLevel = level;
        records.erase(std::next(first), records.end());
        element.m_undoLevel = level;
        element.m_undoAction = (*first)->m_undoAction;
    }
    doc.docUndoLevel = level;
    doc.undoLabels.resize(static_cast<std::size_t>(level));
}

} // namespace

// ---- Order and router offset ----------------------------------------------------------------

void SDoc::SortOrOffsetPaths(ViewMapping* view, bool selectAll, int32_t offset, bool sort)
{
    plat::ui::WaitCursor wait;
    if (selectAll)
        SelectAll();
    // The snapshot of the selection brings back what the run reorients or replaces. The order
    // records each path itself as it reaches it, most without a copy of its points (see below).
    if (sort)
        SaveUndoSelectionBut(IDS_UNDO_ERASE, &IsPathElement);
    else
        SaveUndoSelection(false, IDS_UNDO_ERASE, true);
    const int32_t level = docUndoLevel;
    IRect area = GetSelectionBounds(false, 0, true);

    // The following steps see the selection only; the others come back afterwards. The groups
    // are broken and the text lines made into paths only where the selection holds any.
    std::vector<SElem*> setAside;
    bool groups = false, texts = false;
    ForEachElementAhead(elements, [&](auto& item) {
        SElem& element = *item;
        if (element.m_deleted)
            return;
        if (!element.IsSelected()) {
            element.m_deleted = 1;
            setAside.push_back(&element);
        } else if (element.IsPicture()) {
            groups = true;
        } else if (element.IsTextLine()) {
            texts = true;
        }
    });
    if (groups)
        BreakGroup(view, false);
    if (texts || groups)
        ConvertTextToPaths(view, nullptr, 0);
    FoldLaterUndoLevels(*this, level);

    std::vector<EPath*> paths;
    ForEachElementAhead(elements, [&paths](auto& item) {
        SElem& element = *item;
        element.m_orderCounter = 0;
        if (IsLiveSelectedPath(element))
            paths.push_back(static_cast<EPath*>(&element));
    });
    const auto beforeTurn = [this, level](EPath& path, bool turns) {
        // The paths the snapshot left, but not those that arrived in this level (from a group
        // or a text). One that keeps its direction gets a record of its presence, which
        // changes nothing but has undo and redo select it again; one that a second turn
        // brings back exactly a record of its turn; any other a copy.
        const bool stamped = path.m_undoLevel >= level && !path.m_undoList.empty() && path.m_undoList.back() &&
                             path.m_undoList.back().Level() >= level;
        if (stamped)
            return;
        UndoEntry record;
        if (!turns)
            record = UndoEntry::Presence(0);
        else if (path.ReversesExactly())
            record = UndoEntry::Reversal();
        else
            record = path.Clone();
        if (!record)
            return;
        RecordUndoEntry(path, std::move(record), IDS_UNDO_ERASE);
    };
    const auto turnPath = [&beforeTurn](EPath& path, bool clockwise) {
        const bool turns = TurnsForDepth(path.m_orderCounter, clockwise);
        beforeTurn(path, turns);
        if (turns)
            path.Reverse();
    };
    // In the order a path turns as soon as its depth is known and no path still to be counted
    // meets it, while its points are at hand; the others turn as the order reaches them.
    // Every path the order reaches is stamped: the index of the stamped elements grows once.
    stamped_.members.Reserve(stamped_.members.size() + paths.size());
    std::vector<char> clockwise;
    std::vector<char> turned;
    std::function<void(std::size_t, int32_t)> settled;
    if (sort) {
        turned.assign(paths.size(), 0);
        settled = [&](std::size_t i, int32_t count) {
            paths[i]->m_orderCounter += count;
            turnPath(*paths[i], clockwise[i] != 0);
            turned[i] = 1;
        };
    }
    const std::vector<int32_t> holding = epath::CountPathsHolding(paths, sort ? &clockwise : nullptr, settled);
    // A cancelled command goes no further: it puts the page back itself.
    if (CommandProgress::Cancelled()) {
        for (SElem* element : setAside)
            element->m_deleted = 0;
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (turned.empty() || turned[i] == 0)
            paths[i]->m_orderCounter += holding[i];

    if (sort) {
        const auto turnRest = [&, next = std::size_t{0}](EPath& path) mutable {
            // The chosen paths come in the order of `paths`.
            while (next < paths.size() && paths[next] != &path)
                ++next;
            if (next == paths.size())
                turnPath(path, path.IsClockwise());
            else if (turned[next] == 0)
                turnPath(path, clockwise[next] != 0);
        };
        SortChosenByNesting(elements, turnRest);
    } else {
        // The visible paths give way to their contours, which arrive selected at the tail.
        const std::size_t drawn = elements.size();
        OffsetPathsForCutting(elements, offset);
        ElementList contours;
        contours.splice(contours.end(), elements,
                        std::next(elements.begin(), static_cast<std::ptrdiff_t>(drawn)), elements.end());
        // Every other selected element gives way to a copy of itself, ahead of the contours;
        // the replaced ones stay for undo.
        ElementList replacement;
        for (auto& element : elements) {
            if (element->m_deleted || !element->IsSelected())
                continue;
            if (std::unique_ptr<SElem> copy = element->Clone()) {
                copy->Select(true);
                replacement.push_back(std::move(copy));
            }
            element->m_deleted = 1;
        }
        for (auto& contour : contours)
            replacement.push_back(std::move(contour));
        for (auto& element : elements)
            if (element->m_deleted && element->IsSelected())
                element->Select(false);
        for (auto& added : replacement) {
            area = UnionRects(area, added->GetBoundRect(false));
            AddElement(std::move(added), false);
        }
        area = Inflated(area, 1000);
    }
    for (SElem* element : setAside)
        element->m_deleted = 0;
    SetModified(true);
    InvalidateArea(view, area);
}

void SDoc::SortByNesting(ViewMapping*, ElementList& list)
{
    SortChosenByNesting(list, [](EPath& path) {
        if (TurnsForDepth(path.m_orderCounter, path.IsClockwise()))
            path.Reverse();
    });
}

void SDoc::OffsetPathsForCutting(ElementList& list, double distance)
{
    // The contours are made from copies: the paths themselves stay, hidden, for undo.
    std::vector<std::unique_ptr<SElem>> copies;
    std::vector<EPath*> paths;
    for (auto& element : list) {
        EPath* path = element->m_deleted ? nullptr : AsPath(*element);
        if (!path)
            continue;
        if (std::unique_ptr<SElem> copy = path->Clone())
            if (auto* copied = dynamic_cast<EPath*>(copy.get())) {
                paths.push_back(copied);
                copies.push_back(std::move(copy));
            }
        element->m_deleted = 1;
    }
    OffsetPathsByDirection(paths, distance, elements);
}

void SDoc::OffsetPathsByDirection(std::vector<EPath*>& paths, double distance, ElementList& output)
{
    std::vector<std::unique_ptr<EPath>> results;
    for (EPath* path : paths) {
        if (distance < 0.001) {
            // No bit to make room for: the contour is the path itself.
            if (std::unique_ptr<SElem> copy = path->Clone())
                if (auto* same = dynamic_cast<EPath*>(copy.get())) {
                    copy.release();
                    results.emplace_back(same);
                }
            continue;
        }
        const bool clockwise = path->IsClockwise();
        BuildOffsetContour(0, distance, clockwise, !clockwise, true, path, results);
    }
    for (auto& result : results) {
        result->Select(true);
        output.push_back(std::move(result));
    }
    paths.clear();
}

void SDoc::PreviewContour(ViewMapping* view, double distance, SElem* source)
{
    if (!source)
        return;
    HideTracker(view);
    std::vector<std::unique_ptr<EPath>> contours;
    const int32_t wasDeleted = source->m_deleted;
    source->m_deleted = 0;
    if (distance != 0.0)
        BuildOffsetContour(0, std::abs(distance), distance > 0.0, distance < 0.0, true, source, contours);
    source->m_deleted = wasDeleted;

    IRect area = source->GetBoundRect(false);
    if (!contours.empty()) {
        std::unique_ptr<EPath>& first = contours.front();
        first->Select(true);
        first->m_deleted = 0;
        area = UnionRects(area, first->GetBoundRect(false));
        AddElement(std::move(first), true);
    }
    InvalidateArea(view, area);
}

void SDoc::HideLastElement()
{
    if (elements.empty())
        return;
    elements.back()->m_deleted = 1;
    elements.back()->Select(false);
}

// ---- Clean-up and conversion ------------------------------------------------------------------

void SDoc::ConvertToEqualDistancePoints(double distance, int32_t passes, double depth)
{
    // The snapshot brings the paths back and the points join its level: one undo reverts all.
    SaveUndoSelection(false, IDS_UNDO_CLOSE, true);
    ElemList points;
    bool converted = false;
    for (EPath* path : SelectedLivePaths(elements)) {
        path->ConvertToDrillPoints(this, distance, passes, depth, points);
        path->m_deleted = 1;
        path->Select(false);
        converted = true;
    }
    if (!converted)
        return;
    AddElements(std::move(points), false);
    SetModified(true);
}

void SDoc::CreateClippingMask(ViewMapping* view)
{
    if (CountSelectedElements() < 2) {
        plat::ui::ShowMessage(IDS_GROUP_NEEDS_TWO, plat::ui::Buttons::Ok);
        return;
    }
    const IRect former = GetSelectionBounds(false, 0, true);
    BringToFront(view);
    GroupSelection(true, view, EPicture::Plain);
    InvalidateArea(view, former);
}

bool SDoc::HasClippingMask()
{
    for (auto& element : elements)
        if (element->IsPicture())
            if (auto* group = dynamic_cast<EPicture*>(element.get()); group && group->HasClipMaskChild())
                return true;
    return false;
}

void SDoc::DeleteSmallerPaths()
{
    EPath reference;
    if (!CopyFirstSelectedPath(reference))
        return;
    // The area sums products of coordinates: an equal shape placed elsewhere may come out a
    // rounding error smaller, and must stay.
    const double area = AreaOf(reference) * (1.0 - 1e-9);
    bool first = true;
    int64_t looked = 0;
    const auto listed = static_cast<int64_t>(elements.size());
    for (auto& element : elements) {
        // A cancelled command stops: every path it deleted was recorded first.
        if (CommandProgress::Step(looked++, listed))
            return;
        EPath* path = AsPath(*element);
        if (!path || path->m_deleted || !(AreaOf(*path) < area))
            continue;
        // Each deleted path is stamped, so that undo brings every one of them back.
        SaveUndoState(path, true, IDS_UNDO_ERASE, first);
        first = false;
    }
    if (!first)
        SetModified(true);
}

void SDoc::DeleteInnerLoops(ViewMapping* view)
{
    SaveUndoSelection(false, IDS_UNDO_ERASE, true);
    IRect area{};
    bool any = false;
    const std::vector<EPath*> paths = SelectedLivePaths(elements);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A cancelled command stops: the selection was recorded first.
        if (CommandProgress::Step(static_cast<int64_t>(i), static_cast<int64_t>(paths.size())))
            return;
        EPath* path = paths[i];
        area = any ? UnionRects(area, path->GetBoundRect(true)) : path->GetBoundRect(true);
        any = true;
        path->RemoveInnerLoops();
        path->Recalc(0);
    }
    if (!any)
        return;
    SetModified(true);
    InvalidateArea(view, area);
}

void SDoc::BuildDoubleLine(EPath& path, ViewMapping* view, double distance, double miterLimit, int32_t join)
{
    auto* contours = ContourListOf(view);
    if (!contours)
        return;
    // The contour of the path on both sides, as the contour effect makes it, lands in the
    // view's contour list; the two lines of an open path are taken back to be closed.
    const std::size_t before = contours->size();
    IRect bounds = path.GetBoundRect(false);
    ContourElement(0, bounds, false, view, distance, miterLimit, true, true, false, join, &path, 0,
                   static_cast<int32_t>(path.GetPenColor()));
    std::vector<std::unique_ptr<EPath>> lines;
    for (std::size_t i = before; i < contours->size(); ++i)
        lines.push_back(std::move((*contours)[i]));
    contours->resize(before);
    if (path.m_closed == 0 && lines.size() == 2) {
        // The two sides of an open line close into the band the pen covered.
        const EPath& first = *lines[0];
        const EPath& second = *lines[1];
        if (first.m_points.empty() || second.m_points.empty())
            return;
        auto squared = [](IPoint a, IPoint b) {
            const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
            return dx * dx + dy * dy;
        };
        const bool sameWay = squared(first.m_points.back(), second.m_points.back()) <
                             squared(first.m_points.back(), second.m_points.front());
        PointList points = first.m_points;
        if (sameWay)
            points.insert(points.end(), second.m_points.rbegin(), second.m_points.rend());
        else
            points.insert(points.end(), second.m_points.begin(), second.m_points.end());
        points.push_back(points.front());
        auto band = std::make_unique<EPath>();
        band->CopyFrom(first);
        band->m_points = std::move(points);
        band->m_kinds.assign(band->m_points.size(), PathLineTo);
        band->m_kinds.front() = PathMoveTo;
        band->m_closed = 1;
        band->Recalc(0);
        if (!band->IsClockwise())
            band->Reverse();
        band->m_clockwise = 1;
        lines.clear();
        lines.push_back(std::move(band));
    }
    for (auto& line : lines)
        contours->push_back(std::move(line));
}

void SDoc::ConvertPenToDoubleLine(ViewMapping* view)
{
    auto* contours = ContourListOf(view);
    if (!contours)
        return;
    bool first = true;
    for (EPath* path : SelectedLivePaths(elements)) {
        const int32_t width = path->GetPenWidth();
        const double half = width / 2.0;
        if (!(half > 20.0))
            continue;
        // Stamped before the pen changes, so that undo gives the wide pen back.
        SaveUndoState(path, false, IDS_UNDO_ERASE, first);
        first = false;
        path->SetPenWidth(1, 0);
        const std::size_t before = contours->size();
        BuildDoubleLine(*path, view, half, view->FromDisplayUnits(path->GetMiterLimit()),
                        DoubleLineJoin(static_cast<int32_t>(path->GetLineJoin())));
        if (contours->size() == before) {
            // Nothing to replace it with: the path keeps its pen rather than vanish.
            path->SetPenWidth(width, 0);
            continue;
        }
        path->m_deleted = 1;
        path->Select(false);
    }
    if (first)
        return;
    BuildOutline(view);
    WeldTextOutlines(view, nullptr);
    WeldPaths(view, 1);
    contours->clear();
    SetModified(true);
}

void SDoc::ColorNestedPaths()
{
    int32_t position = 0;
    for (auto& element : elements) {
        if (IsLiveSelectedPath(*element))
            TakeContainerColor(position, static_cast<EPath&>(*element));
        ++position;
    }
}

void SDoc::TakeContainerColor(int32_t position, EPath& path)
{
    if (path.m_points.empty())
        return;
    const IRect bounds = path.GetBoundRect(false);
    const IPoint start = path.m_points.front();
    EPath* best = nullptr;
    bool sameFill = false;
    int32_t index = 0;
    for (auto& element : elements) {
        const int32_t at = index++;
        if (at == position || !IsLiveSelectedPath(*element))
            continue;
        auto& other = static_cast<EPath&>(*element);
        const IRect r = other.GetBoundRect(false);
        if (!IsRectInsideRect(bounds.left, bounds.top, bounds.right, bounds.bottom, r.left, r.top, r.right,
                              r.bottom) ||
            !other.ContainsPoint(start.x, start.y))
            continue;
        if (!best) {
            best = &other;
            sameFill = other.GetBrushColor() == path.GetBrushColor();
        } else if (r.Height() < best->GetBoundRect(false).Height() &&
                   r.Width() < best->GetBoundRect(false).Width()) {
            best = &other;
        }
    }
    if (!best || !sameFill)
        return;
    path.SetPenColor(best->GetBrushColor(), 0);
    path.SetPenStyle(0, 0);
}
