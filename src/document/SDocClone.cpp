// Copies of elements for the clipboard, the multiple copies and the cutting panel.

#include "document/SDoc.h"
#include "elements/SElem.h"

namespace {

// Appends to the destination without emptying it. Deleted elements are cloned too, as only null
// entries and failed clones are passed over.
template <typename List, typename Destination>
void CloneEach(const List& source, Destination& destination, bool keepUndo, bool keepSelection)
{
    for (const auto& element : source) {
        if (!element)
            continue;
        std::unique_ptr<SElem> clone = element->Clone();
        if (!clone)
            continue;
        if (keepUndo) {
            // The undo and redo lists hold elements themselves, so the same function copies them,
            // down to entries with histories of their own. Selection is not passed on to these
            // entries.
            CloneEach(element->m_undoList, clone->m_undoList, true, false);
            CloneEach(element->m_redoList, clone->m_redoList, true, false);
            clone->m_undoLevel = element->m_undoLevel;
            clone->m_undoAction = element->m_undoAction;
        } else {
            // Level 0 never counts as already saved: ChangeTargets saves the state of such an
            // element before changing it.
            clone->m_undoLevel = 0;
        }
        if (keepSelection && element->IsSelected())
            clone->Select(true);
        destination.push_back(std::move(clone));
    }
}

} // namespace

void SDoc::CloneSelection(ElemList& destination)
{
    // Freed first, so a second call replaces the earlier copies, where the CloneList functions and
    // CloneMarked add to them.
    FreeList(destination);
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (std::unique_ptr<SElem> clone = element->Clone())
            destination.push_back(std::move(clone));
    }
}

void SDoc::CloneSelectionResetUndo(ElemList& destination)
{
    CloneSelection(destination);
    for (auto& clone : destination)
        clone->m_undoLevel = 0;
}

// Selected elements are cloned like the others, but their selection is not set again on the
// clones.
void SDoc::CloneListDeep(const ElementList& source, ElemList& destination, bool keepUndo)
{
    CloneEach(source, destination, keepUndo, false);
}

void SDoc::CloneListDeep(const ElemList& source, ElemList& destination, bool keepUndo)
{
    CloneEach(source, destination, keepUndo, false);
}

// Takes the whole list, not just the selection: the flag only makes clones of selected elements
// selected as well.
void SDoc::CloneListSelected(const ElementList& source, ElemList& destination, bool keepUndo)
{
    CloneEach(source, destination, keepUndo, true);
}

void SDoc::CloneListSelected(const ElemList& source, ElemList& destination, bool keepUndo)
{
    CloneEach(source, destination, keepUndo, true);
}

// The mark must equal m_tag2 exactly, and selection plays no part. Matching clones keep the order
// of the source.
void SDoc::CloneMarked(const ElementList& source, ElemList& destination, int32_t mark)
{
    for (const auto& element : source) {
        if (element->m_deleted || element->m_tag2 != mark)
            continue;
        if (std::unique_ptr<SElem> clone = element->Clone()) {
            clone->m_undoLevel = 0;
            destination.push_back(std::move(clone));
        }
    }
}
