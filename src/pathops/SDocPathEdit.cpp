// The node tools' edits of path ends and nodes: joining ends (by a pick rectangle, at the end
// being dragged, everywhere), splitting at a node, straightening a segment, and the open path
// ends shown and stepped through.

#include "document/SDoc.h"

#include "PathCommandStrings.h"
#include "document/DocCommandStrings.h"
#include "document/DocumentRestorePoint.h"
#include "document/DocumentStrings.h"
#include "elements/CommandProgress.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "pathops/JoinEnds.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <unordered_set>
#include <vector>

namespace {

// The ends of paths by the cell they lie in: open addressing over the cells' keys, each cell
// holding the head of a chain of its entries in one array, so that adding an end allocates
// nothing of its own. An entry is a number the caller gives (here a path's place and which end).
class EndCells {
public:
    explicit EndCells(std::size_t expected)
    {
        std::size_t slots = 16;
        while (slots < 2 * expected)
            slots <<= 1;
        keys_.assign(slots, 0);
        heads_.assign(slots, -1);
        entries_.reserve(expected);
    }
    void Add(uint64_t key, int32_t value)
    {
        if (2 * (used_ + 1) > heads_.size())
            Grow();
        const std::size_t slot = Slot(key);
        if (heads_[slot] < 0) {
            keys_[slot] = key;
            ++used_;
        }
        entries_.push_back({value, heads_[slot]});
        heads_[slot] = static_cast<int32_t>(entries_.size() - 1);
    }
    // Calls `visit(value)` for every entry added with the key, the latest first.
    template <typename Visit> void ForEach(uint64_t key, Visit visit) const
    {
        const std::size_t slot = Slot(key);
        for (int32_t e = heads_[slot]; e >= 0; e = entries_[static_cast<std::size_t>(e)].next)
            visit(entries_[static_cast<std::size_t>(e)].value);
    }

private:
    struct Entry {
        int32_t value;
        int32_t next;
    };
    // The key's slot, or the empty slot where it would go.
    std::size_t Slot(uint64_t key) const
    {
        const std::size_t mask = heads_.size() - 1;
        uint64_t h = key ^ (key >> 31);
        h *= 0xBF58476D1CE4E5B9ull;
        std::size_t slot = static_cast<std::size_t>(h ^ (h >> 29)) & mask;
        while (heads_[slot] >= 0 && keys_[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    void Grow()
    {
        std::vector<uint64_t> keys(keys_.size() * 2, 0);
        std::vector<int32_t> heads(heads_.size() * 2, -1);
        keys.swap(keys_);
        heads.swap(heads_);
        for (std::size_t slot = 0; slot < heads.size(); ++slot)
            if (heads[slot] >= 0) {
                const std::size_t to = Slot(keys[slot]);
                keys_[to] = keys[slot];
                heads_[to] = heads[slot];
            }
    }
    std::vector<uint64_t> keys_;
    std::vector<int32_t> heads_;
    std::vector<Entry> entries_;
    std::size_t used_ = 0;
};

// The live path element behind an element, or null.
EPath* LivePath(SElem* element)
{
    if (!element || element->m_deleted || !element->IsPath())
        return nullptr;
    return dynamic_cast<EPath*>(element);
}

// A path of a move and one arc is a full circle.
bool IsSingleArc(const EPath& path)
{
    return path.m_kinds.size() == 2 && path.m_kinds[1] == PathArc;
}

bool Near(IPoint a, IPoint b, int32_t tolerance)
{
    return std::llabs(int64_t{a.x} - b.x) <= tolerance && std::llabs(int64_t{a.y} - b.y) <= tolerance;
}

// Sets the last point onto the first and marks the path closed, when its ends are near.
void CloseWhenEndsNear(EPath& path, int32_t tolerance)
{
    if (path.m_points.size() > 1 && Near(path.m_points.back(), path.m_points.front(), tolerance)) {
        path.m_points.back() = path.m_points.front();
        path.m_closed = 1;
    }
}

} // namespace

void SDoc::JoinConfirmed(ViewMapping* view, const IRect& documentArea)
{
    if (view)
        InvalidateArea(view, Normalized(documentArea));
    plat::ui::Beep();
    SetModified(true);
}

int32_t SDoc::JoinEndsInRect(ViewMapping* view, const IRect& pickRect)
{
    const IRect rect = Normalized(pickRect);
    EPath* first = nullptr;
    EPath* second = nullptr;
    int32_t codeFirst = 0, codeSecond = 0;
    for (auto it = elements.rbegin(); it != elements.rend() && !(first && second); ++it) {
        SElem* element = it->get();
        if (element->m_deleted)
            continue;
        auto* path = dynamic_cast<EPath*>(element);
        if (element->IsStartPointInRect(view, rect) && path) {
            if (!first)
                first = path, codeFirst = 1;
            else if (!second)
                second = path, codeSecond = 1;
        }
        if (element->IsEndPointInRect(view, rect) && path) {
            if (!first)
                first = path, codeFirst = 2;
            else if (!second || second == path)
                second = path, codeSecond = 2;
        }
    }
    if (!first || !second)
        return 0;

    SaveUndoState(first, false, IDS_UNDO_JOIN_POINT, true);
    if (second != first)
        SaveUndoState(second, false, IDS_UNDO_JOIN_POINT, false);
    const IRect geometric = first->GetBoundRect(false);
    IRect area = UnionRects(Normalized(first->GetBoundRect(true)), Normalized(second->GetBoundRect(true)));

    const int32_t joined = first->JoinEnds(*second, codeFirst, codeSecond) ? 1 : 0;
    if (second != first) {
        second->Select(false);
        second->m_deleted = 1;
    }
    if (IsSingleArc(*first)) {
        auto circle =
            std::make_unique<ECircle>(geometric.left, geometric.top, geometric.right, geometric.bottom);
        area = UnionRects(area, Normalized(circle->GetBoundRect(true)));
        InsertElementBefore(FindPosition(second), std::move(circle), false);
        first->Select(false);
        first->m_deleted = 1;
    } else {
        first->Recalc(0);
        area = UnionRects(area, Normalized(first->GetBoundRect(true)));
    }
    JoinConfirmed(view, area);
    return joined;
}

int32_t SDoc::JoinPointsAt(ViewMapping* view, const IRect& pickRect, EPath* path)
{
    if (!path)
        return 0;
    const IRect rect = Normalized(pickRect);
    int32_t codePath = 0;
    EPath* partner = nullptr;
    int32_t codePartner = 0;
    if (path->IsStartPointInRect(view, rect)) {
        codePath = 1;
        if (path->m_points.size() > 1 && path->IsEndPointInRect(view, rect))
            partner = path, codePartner = 1;
    } else if (path->IsEndPointInRect(view, rect)) {
        codePath = 2;
    } else {
        return 0;
    }
    if (!partner) {
        for (auto it = elements.rbegin(); it != elements.rend() && !partner; ++it) {
            SElem* element = it->get();
            if (element == path || element->m_deleted)
                continue;
            auto* candidate = dynamic_cast<EPath*>(element);
            if (!candidate)
                continue;
            if (element->IsStartPointInRect(view, rect))
                partner = candidate, codePartner = 1;
            if (element->IsEndPointInRect(view, rect))
                partner = candidate, codePartner = 2;
        }
    }
    if (!partner)
        return 0;

    IRect area = UnionRects(Normalized(partner->GetBoundRect(true)), Normalized(path->GetBoundRect(true)));
    int32_t joined = 0;
    if (partner != path) {
        // A closed path has no free end to join: nothing changes, so nothing is confirmed.
        if (path->m_closed != 0 || partner->m_closed != 0)
            return 0;
        SaveUndoState(path, false, IDS_UNDO_JOIN_POINT, true);
        SaveUndoState(partner, true, IDS_UNDO_JOIN_POINT, false);
        joined = partner->JoinEnds(*path, codePartner, codePath) ? 1 : 0;
        path->m_kinds = partner->m_kinds;
        path->m_points = partner->m_points;
        path->m_closed = partner->m_closed;
        path->Recalc(0);
    } else if (IsSingleArc(*path)) {
        const IRect geometric = path->GetBoundRect(false);
        SaveUndoState(path, true, IDS_UNDO_JOIN_POINT, true);
        auto circle =
            std::make_unique<ECircle>(geometric.left, geometric.top, geometric.right, geometric.bottom);
        area = UnionRects(area, Normalized(circle->GetBoundRect(true)));
        InsertElementBefore(FindPosition(path), std::move(circle), true);
    } else {
        SaveUndoState(path, false, IDS_UNDO_JOIN_POINT, true);
        joined = path->JoinEnds(*path, codePath, codePath) ? 1 : 0;
        path->Recalc(0);
        area = UnionRects(area, Normalized(path->GetBoundRect(true)));
    }
    JoinConfirmed(view, area);
    return joined;
}

void SDoc::JoinAllPoints(ViewMapping* view, int32_t tolerance)
{
    (void)view;
    plat::ui::WaitCursor wait;
    // The open paths in list order.
    std::vector<EPath*> paths;
    for (auto& owner : elements) {
        EPath* path = LivePath(owner.get());
        if (path && path->IsOpenPath() && !path->m_points.empty())
            paths.push_back(path);
    }
    if (paths.empty())
        return;
    pathops::JoinEndsHooks hooks;
    // The joins keep no undo record: on the page (not in a reader's output), the restore point
    // of a command that may be cancelled keeps each path as it was before its first change.
    if (!readerOutput_)
        hooks.beforeChange = [](EPath& changed) { DocumentRestorePoint::KeepAsItWas(changed); };
    // A cancelled command stops; the restore point puts back what was joined.
    hooks.step = [](int64_t looked, int64_t listed) { return CommandProgress::Step(looked, listed); };
    hooks.joined = [this] { SetModified(true); };
    // What a reader is still adding has no undo record: a partner's points go at once (a chain
    // would otherwise keep every stage of itself) and the partner after the last join.
    const std::unordered_set<const SElem*> absorbed = pathops::JoinPathEnds(paths, tolerance, readerOutput_, hooks);
    if (!absorbed.empty())
        elements.remove_if([&](const std::unique_ptr<SElem>& element) { return absorbed.count(element.get()) != 0; });
}

std::unordered_set<const SElem*> pathops::JoinPathEnds(const std::vector<EPath*>& paths, int32_t tolerance,
                                                       bool dropAbsorbed, const JoinEndsHooks& hooks)
{
    // The same joins as starting the whole search again after each, found through an index of
    // the end points.
    std::unordered_set<const SElem*> absorbed;
    if (paths.empty())
        return absorbed;
    const int64_t cell = int64_t{std::max(tolerance, 0)} + 1;
    const auto cellOf = [cell](IPoint p) {
        const int64_t x = p.x >= 0 ? p.x / cell : -((-int64_t{p.x} - 1) / cell) - 1;
        const int64_t y = p.y >= 0 ? p.y / cell : -((-int64_t{p.y} - 1) / cell) - 1;
        return std::pair<int64_t, int64_t>{x, y};
    };
    const auto key = [](int64_t x, int64_t y) { return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y); };
    // Entries are checked when found: a path that changed or went since leaves stale ones. Each
    // entry is a path's place, twice, plus one for its start.
    EndCells cells(2 * paths.size());
    const auto stillOpen = [&](int32_t i) {
        EPath* path = paths[static_cast<std::size_t>(i)];
        return !path->m_deleted && path->IsOpenPath() && !path->m_points.empty();
    };
    const auto index = [&](int32_t i) {
        const EPath& path = *paths[static_cast<std::size_t>(i)];
        const auto [sx, sy] = cellOf(path.m_points.front());
        cells.Add(key(sx, sy), 2 * i + 1);
        const auto [ex, ey] = cellOf(path.m_points.back());
        cells.Add(key(ex, ey), 2 * i);
    };
    // Calls `found(i, isStart)` for every open path with an end near the point (in no set order:
    // the callers take the first in list order or take them all).
    const auto near = [&](IPoint point, auto found) {
        const auto [cx, cy] = cellOf(point);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                cells.ForEach(key(cx + dx, cy + dy), [&](int32_t entry) {
                    const int32_t i = entry / 2;
                    const bool isStart = (entry & 1) != 0;
                    if (!stillOpen(i))
                        return;
                    const EPath& other = *paths[static_cast<std::size_t>(i)];
                    if (Near(point, isStart ? other.m_points.front() : other.m_points.back(), tolerance))
                        found(i, isStart);
                });
    };
    // The paths still to look at, the earliest first, each once.
    std::priority_queue<int32_t, std::vector<int32_t>, std::greater<>> pending;
    std::vector<uint8_t> isPending(paths.size(), 0);
    const auto enqueue = [&](int32_t i) {
        if (isPending[static_cast<std::size_t>(i)] == 0) {
            isPending[static_cast<std::size_t>(i)] = 1;
            pending.push(i);
        }
    };
    for (int32_t i = 0; i < static_cast<int32_t>(paths.size()); ++i) {
        index(i);
        enqueue(i);
    }
    // The first partner of the path from `from` on: its place and 1 for its start, 2 for its end.
    const auto firstPartner = [&](int32_t self, int32_t from) {
        std::pair<int32_t, int32_t> best{-1, 0};
        near(paths[static_cast<std::size_t>(self)]->m_points.back(), [&](int32_t i, bool isStart) {
            if (i == self || i < from)
                return;
            if (best.first < 0 || i < best.first || (i == best.first && isStart))
                best = {i, isStart ? 1 : 2};
        });
        return best;
    };
    // Paths whose end lies near an end of the changed path may find it now.
    const auto wake = [&](int32_t changed) {
        const EPath& path = *paths[static_cast<std::size_t>(changed)];
        for (const IPoint end : {path.m_points.front(), path.m_points.back()})
            near(end, [&](int32_t i, bool isStart) {
                if (!isStart)
                    enqueue(i);
            });
        enqueue(changed);
    };
    const auto keepAsItWas = [&](EPath& changed) {
        if (hooks.beforeChange)
            hooks.beforeChange(changed);
    };
    int64_t looked = 0;
    const auto listed = static_cast<int64_t>(paths.size());
    while (!pending.empty()) {
        if (hooks.step && hooks.step(looked++, listed))
            break;
        const int32_t p = pending.top();
        pending.pop();
        isPending[static_cast<std::size_t>(p)] = 0;
        if (!stillOpen(p))
            continue;
        EPath* path = paths[static_cast<std::size_t>(p)];
        std::pair<int32_t, int32_t> partner = firstPartner(p, 0);
        if (partner.first < 0 || partner.first > p) {
            // Its own start comes before any later partner.
            if (path->m_points.size() > 1 && Near(path->m_points.back(), path->m_points.front(), tolerance)) {
                keepAsItWas(*path);
                path->Join(*path);
                CloseWhenEndsNear(*path, tolerance);
                if (!path->IsOpenPath())
                    continue;
                index(p);
                partner = firstPartner(p, p + 1);
            }
        }
        if (partner.first < 0)
            continue;
        EPath* other = paths[static_cast<std::size_t>(partner.first)];
        keepAsItWas(*path);
        keepAsItWas(*other);
        if (!path->JoinEnds(*other, 2, partner.second))
            continue;
        // The partner only disappears from view: a caller that recorded it for undo gets it
        // back.
        other->Select(false);
        other->m_deleted = 1;
        if (dropAbsorbed) {
            PointList().swap(other->m_points);
            std::vector<int32_t>().swap(other->m_kinds);
            absorbed.insert(other);
        }
        CloseWhenEndsNear(*path, tolerance);
        path->Recalc(0);
        if (hooks.joined)
            hooks.joined();
        if (!stillOpen(p))
            continue;
        index(p);
        wake(p);
    }
    return absorbed;
}

int32_t SDoc::SplitPathAt(ViewMapping* view, const IRect* pickRect, IPoint clientPoint)
{
    EPath* target = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted)
            continue;
        const bool endPicked = pickRect ? element->IsStartPointInRect(view, *pickRect) ||
                                              element->IsEndPointInRect(view, *pickRect)
                                        : element->IsNearStartPoint(view, clientPoint.x, clientPoint.y) ||
                                              element->IsNearEndPoint(view, clientPoint.x, clientPoint.y);
        if (endPicked) {
            // Opening at an end changes the path like any other split: it can be undone.
            if (element->m_closed != 0) {
                SaveUndoState(element, false, IDS_UNDO_DETACH_PATH, true);
                element->m_closed = 0;
            }
            SetModified(true);
            return 1;
        }
        const bool nodePicked = pickRect ? element->SelectNodesInRect(view, *pickRect) != 0
                                         : element->HitTestNode(view, clientPoint.x, clientPoint.y, 0);
        if (nodePicked) {
            // Only a path is ever cut; a node picked through another kind of element ends the
            // search without a change.
            target = dynamic_cast<EPath*>(element);
            if (!target)
                return 0;
            break;
        }
    }
    if (!target)
        return 0;

    const int32_t node = target->m_currentSegment;
    SaveUndoState(target, false, IDS_UNDO_DETACH_PATH, true);
    if (target->m_closed != 0) {
        EPath tail;
        tail.CopyPathData(*target);
        tail.RemovePointsBefore(node);
        target->RemovePointsAfter(node);
        target->JoinEnds(tail, 1, 2);
        target->m_closed = 0;
        target->Recalc(0);
    } else {
        std::unique_ptr<SElem> copy = target->Clone();
        auto* tail = static_cast<EPath*>(copy.get());
        tail->m_undoList.clear();
        tail->m_redoList.clear();
        tail->RemovePointsBefore(node);
        target->RemovePointsAfter(node);
        tail->Recalc(0);
        target->Recalc(0);
        InsertElementAfter(FindPosition(target), std::move(copy), false);
    }
    plat::ui::Beep();
    SetModified(true);
    return 1;
}

int32_t SDoc::SplitPathInRect(ViewMapping* view, const IRect& pickRect)
{
    const IRect rect = Normalized(pickRect);
    return SplitPathAt(view, &rect, {});
}

int32_t SDoc::SplitPathAtPoint(ViewMapping* view, IPoint clientPoint)
{
    return SplitPathAt(view, nullptr, clientPoint);
}

int32_t SDoc::StraightenSegmentAt(ViewMapping* view, plat::gdi::DC* dc, IPoint clientPoint)
{
    if (!dc)
        return 0;
    plat::ui::WaitCursor wait;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        EPath* path = LivePath(it->get());
        if (path && path->StraightenSegmentAt(view, dc, clientPoint.x, clientPoint.y)) {
            plat::ui::Beep();
            SetModified(true);
            return 1;
        }
    }
    return 0;
}

void SDoc::DrawOpenPathEnds(ViewMapping* view, plat::gdi::DC* dc)
{
    for (auto& owner : elements) {
        EPath* path = LivePath(owner.get());
        if (path && path->IsSelected() && path->IsOpenPath())
            path->DrawOpenEnds(view, dc);
    }
}

int32_t SDoc::FindNextOpenPath(ViewMapping* view, IPoint& answer, IPoint& lastShown, int32_t& restart,
                               int32_t& index)
{
    (void)view;
    ElementList output;
    BuildOutputList(elements, output, false);
    int32_t count = 0;
    bool found = false;
    std::optional<IPoint> lastStart;
    for (auto& owner : output) {
        EPath* path = LivePath(owner.get());
        if (!path || !path->IsOpenPath() || path->m_points.empty())
            continue;
        const IPoint start = path->m_points.front();
        lastStart = start;
        if (count++ < index)
            continue;
        DeselectAllElements();
        answer = start;
        found = true;
        if (restart != 0 || start != lastShown) {
            lastShown = start;
            ++index;
            break;
        }
    }
    FreeList(output);
    if (found)
        return 1;
    if (!lastStart)
        return 0;
    answer = *lastStart;
    index = 0;
    return 1;
}
