// The element owner handle on the document (elements/ElementOwner.h): each member is the
// document's own.

#include "elements/ElementOwner.h"
#include "elements/SElem.h"
#include "elements/ViewMapping.h"

#include "document/SDoc.h"

#include <cassert>
#include <utility>

// Forwards calls to the document behind doc_, adding no logic of its own. The members are const
// because the handle itself does not change, yet the document they reach can be modified through
// them. Each asserts that doc_ is set, so a handle must be bound to a document before use; builds
// with NDEBUG drop that check.
std::list<std::unique_ptr<SElem>>& ElementOwner::Elements() const
{
    assert(doc_);
    return doc_->elements;
}

void ElementOwner::AddElement(std::unique_ptr<SElem> element, bool newLevel) const
{
    assert(doc_);
    // The element is passed by value and moved on, so this handle keeps no ownership of it.
    doc_->AddElement(std::move(element), newLevel);
}

void ElementOwner::InsertElementAfter(int index, std::unique_ptr<SElem> element, bool newLevel) const
{
    assert(doc_);
    doc_->InsertElementAfter(index, std::move(element), newLevel);
}

int ElementOwner::FindElement(const SElem* element) const
{
    assert(doc_);
    return doc_->FindElement(element);
}

void ElementOwner::InvalidateArea(ViewMapping* view, const IRect& documentRect) const
{
    assert(doc_);
    doc_->InvalidateArea(view, documentRect);
}

void ElementOwner::SetModified(bool modified) const
{
    assert(doc_);
    doc_->SetModified(modified);
}

void ElementOwner::SaveUndoState(SElem* element, bool deleteIt, uint32_t label, bool newLevel) const
{
    assert(doc_);
    doc_->SaveUndoState(element, deleteIt, label, newLevel);
}

SElem* ElementOwner::FindSegmentAt(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y, bool makeArc) const
{
    assert(doc_);
    return doc_->FindSegmentAt(view, dc, x, y, makeArc);
}

void ElementOwner::MoveTextCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2) const
{
    assert(doc_);
    doc_->MoveTextCaret(view, dc, x1, y1, x2, y2);
}

bool ElementOwner::RenderSelectionToImage(ViewMapping* view, plat::imaging::Bitmap& bitmap, const IRect& rect,
                                          int32_t marginX, int32_t marginY) const
{
    assert(doc_);
    // The bitmap is passed by reference, so the document works on the caller's own object.
    return doc_->RenderSelectionToImage(view, bitmap, rect, marginX, marginY);
}
