// What the point tool asks of the document: every step of a node edit goes to the elements,
// which keep their own node selections.

#include "document/DocCommandStrings.h"
#include "document/SDoc.h"

#include "elements/EPath.h"
#include "geometry/Rects.h"
#include "elements/ViewMapping.h"

namespace {

// Passes each step of a node edit down the element list, walked from its end so that the top of
// the page comes first, and skips deleted elements. Selecting, dragging and clearing reach every
// live element, while refreshing, measuring and deleting deal with paths only. The document stores
// no node selection of its own: each question is answered by asking the elements again, so the
// results follow the latest change to them.
bool HasSelectedNodes(SElem& element)
{
    return !element.m_deleted && element.IsPath() && !static_cast<EPath&>(element).m_selectedNodes.empty();
}

} // namespace

void SDoc::NodeSelectInRect(ViewMapping* view, const IRect& rect, bool extend)
{
    const IRect normal = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!(*it)->m_deleted)
            (*it)->NodeSelectInRect(view, normal, extend);
}

void SDoc::RefreshElementNodes(ViewMapping* view, plat::gdi::DC* dc, bool recompute, const IRect& rect)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->IsPath())
            continue;
        // Without a recompute the nodes are only drawn on the given context; the rectangle plays
        // no part.
        if (!recompute) {
            element->NodeDrawSelection(view, dc);
            continue;
        }
        element->Recalc(0);
        if (!view)
            continue;
        // The union covers the new outline and the caller's rectangle. It is normalized again
        // after the mapping, which may turn an axis round, so that the margin of 5 widens every
        // side.
        const IRect area = view->DocRectToClient(UnionRects(element->GetBoundRect(true), rect));
        const IRect normal = NormalizedRect(area.left, area.top, area.right, area.bottom);
        view->InvalidateArea({normal.left - 5, normal.top - 5, normal.right + 5, normal.bottom + 5}, true);
    }
}

IRect SDoc::NodeSelectionBounds()
{
    IRect bounds;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!(*it)->m_deleted && (*it)->IsPath() && (*it)->NodeHasSelection())
            bounds = UnionRects(bounds, (*it)->GetBoundRect(true));
    return bounds;
}

int32_t SDoc::NodeHitTest(ViewMapping* view, int32_t x, int32_t y)
{
    // The search ends at the first element that reports a hit, so the upper of two overlapping
    // elements wins.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!(*it)->m_deleted && (*it)->NodeHitTest(view, x, y))
            return 1;
    return 0;
}

void SDoc::ApplyNodeEditToElements(ViewMapping* view, int32_t dx, int32_t dy, plat::gdi::DC* dc)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!(*it)->m_deleted)
            (*it)->NodeDrawDragXor(view, dx, dy, dc);
}

void SDoc::EndNodeEditOnElements()
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (!(*it)->m_deleted)
            (*it)->NodeClearSelection();
}

void SDoc::DeleteSelectedNodes(ViewMapping* view)
{
    bool first = true;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (!HasSelectedNodes(*element))
            continue;
        auto* path = static_cast<EPath*>(element);
        // The old bounds are invalidated before the edit because the new ones may be smaller.
        InvalidateArea(view, path->GetBoundRect(false));
        const std::size_t selected = path->m_selectedNodes.size();
        // At least two entries must remain: with 5 entries, 3 selected gives 4 < 5 and the nodes
        // go, while 4 selected gives 5 < 5 and the whole path goes. Adding on the left avoids an
        // unsigned wrap when there are no entries.
        if (selected + 1 < path->m_kinds.size()) {
            SaveUndoState(path, false, IDS_UNDO_ERASE, first);
            path->NodeDeleteSelected(view);
            path->Recalc(0);
            InvalidateArea(view, path->GetBoundRect(false));
        } else {
            // Too few nodes would remain to draw anything: the path goes.
            SaveUndoState(path, true, IDS_UNDO_ERASE, first);
        }
        first = false;
        path->NodeClearSelection();
    }
}

// Callers start with -1 and hand the updated position back until null is returned. Positions are
// list indexes, so the list must keep its order between calls.
EPath* SDoc::NextPathWithSelectedNodes(int32_t& position)
{
    // Moving down the list; -1 starts at the top, and a position below the bottom ends.
    int32_t index = position == -1 ? static_cast<int32_t>(elements.size()) - 1 : position;
    if (index < 0 || index >= static_cast<int32_t>(elements.size())) {
        position = -2;
        return nullptr;
    }
    auto it = std::next(elements.begin(), index);
    for (;; --index) {
        if (HasSelectedNodes(**it)) {
            // After a hit at index 0 the next position would be -1, which means a fresh start, so
            // -2 is stored instead.
            position = index > 0 ? index - 1 : -2;
            return static_cast<EPath*>(it->get());
        }
        if (it == elements.begin())
            break;
        --it;
    }
    position = -2;
    return nullptr;
}
