// The stacking order of the page and moving the selection to a neighbouring element. The
// order is the element list itself; the commands move list entries, never copies, and record
// no undo level.

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "elements/ViewMapping.h"

namespace {

bool IsLiveSelected(const std::unique_ptr<SElem>& element)
{
    return !element->m_deleted && element->IsSelected();
}

// Moves each run of live selected elements one step towards the front of the list (the bottom
// of the page): past the deleted elements just in front of it, and in front of the first live
// one there.
void MoveSelectionTowardsFront(SDoc::ElementList& elements)
{
    SDoc::ElementList result;
    while (!elements.empty()) {
        const auto it = elements.begin();
        if (!IsLiveSelected(*it) || result.empty() || IsLiveSelected(result.back())) {
            // A run of selected elements moves together.
            result.splice(result.end(), elements, it);
            continue;
        }
        auto target = result.end();
        while (target != result.begin() && (*std::prev(target))->m_deleted)
            --target;
        target = target == result.begin() ? result.begin() : std::prev(target);
        result.splice(target, elements, it);
    }
    elements = std::move(result);
}

// Walking the list from `first` to `last`: the nearest live element met before the first
// selected one. When the walk meets none, because the selection is where it starts, it goes
// round: the live element nearest `last`.
template <typename Iterator> SElem* NeighbourOfSelection(Iterator first, Iterator last)
{
    SElem* candidate = nullptr;
    SElem* previous = nullptr;
    for (auto it = first; it != last; ++it) {
        if (previous && !previous->m_deleted)
            candidate = previous;
        previous = it->get();
        if (IsLiveSelected(*it))
            break;
    }
    if (candidate)
        return candidate;
    for (auto it = std::make_reverse_iterator(last); it != std::make_reverse_iterator(first); ++it)
        if (!(*it)->m_deleted)
            return it->get();
    return nullptr;
}

} // namespace

SDoc::ElementList SDoc::TakeSelectedTopFirst()
{
    ElementList taken;
    auto it = elements.end();
    while (it != elements.begin()) {
        const auto current = std::prev(it);
        if (IsLiveSelected(*current)) {
            taken.splice(taken.end(), elements, current);
            SetModified(true);
        } else {
            it = current;
        }
    }
    return taken;
}

void SDoc::SendToBack(ViewMapping* view)
{
    // The top-most selected element is taken first, so it ends lowest in the moved block.
    ElementList taken = TakeSelectedTopFirst();
    if (taken.empty())
        return;
    elements.splice(elements.begin(), taken);
    RedrawSelection(view);
}

void SDoc::BringToFront(ViewMapping* view)
{
    ElementList taken = TakeSelectedTopFirst();
    if (taken.empty())
        return;
    elements.splice(elements.end(), taken);
    RedrawSelection(view);
}

void SDoc::SendBackward(ViewMapping* view)
{
    if (elements.empty())
        return;
    MoveSelectionTowardsFront(elements);
    RedrawSelection(view);
}

void SDoc::BringForward(ViewMapping* view)
{
    if (elements.empty())
        return;
    // Bringing forward is sending backward in the list read from the top. Turning the list
    // round relinks its entries, so every position in it stays valid.
    elements.reverse();
    MoveSelectionTowardsFront(elements);
    elements.reverse();
    RedrawSelection(view);
}

void SDoc::ReplaceSelectionBy(ViewMapping* view, SElem* element)
{
    InvalidateTrackedRects(view);
    ClearSelection(view);
    element->Select(true);
    AddSelectionKind(element);
    RefreshSelection(view);
    RedrawSelection(view);
}

void SDoc::SelectNext(ViewMapping* view)
{
    // From the top of the stack down: the element above the selection, round to the bottom.
    if (SElem* candidate = NeighbourOfSelection(elements.rbegin(), elements.rend()))
        ReplaceSelectionBy(view, candidate);
}

void SDoc::SelectPrevious(ViewMapping* view)
{
    // From the bottom up: the element below the selection, round to the top.
    if (SElem* candidate = NeighbourOfSelection(elements.begin(), elements.end()))
        ReplaceSelectionBy(view, candidate);
}
