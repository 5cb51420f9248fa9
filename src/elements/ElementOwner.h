#pragma once
// The members of its document that an element calls: adding elements beside it, the modified
// flag, the undo levels, repaint requests, and the few questions it asks of the page. The
// element holds its document as an `SDoc*` (SElem::m_doc, or the view's); this handle gives
// those members without the document's header. The document must not be null (the calls
// assert it in builds with assertions): test the handle first.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <list>
#include <memory>

class SDoc;
class SElem;
class ViewMapping;
namespace plat::gdi {
class DC;
}
namespace plat::imaging {
struct Bitmap;
}

class ElementOwner {
public:
    explicit ElementOwner(SDoc* doc) : doc_(doc) {}
    explicit operator bool() const { return doc_ != nullptr; }

    // The document's elements, bottom first.
    std::list<std::unique_ptr<SElem>>& Elements() const;
    // Appends the element on top; `newLevel` opens an undo level for it.
    void AddElement(std::unique_ptr<SElem> element, bool newLevel) const;
    // Inserts the element just above the one at `index` (as FindElement counts).
    void InsertElementAfter(int index, std::unique_ptr<SElem> element, bool newLevel) const;
    // The index of the element in the list, -1 when it is not there.
    int FindElement(const SElem* element) const;
    // Asks every view of the document to repaint the document rectangle.
    void InvalidateArea(ViewMapping* view, const IRect& documentRect) const;
    void SetModified(bool modified) const;
    // Keeps the element's state for undo under the label (a string id).
    void SaveUndoState(SElem* element, bool deleteIt, uint32_t label, bool newLevel) const;
    // The element with a segment under the client point, null when none.
    SElem* FindSegmentAt(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y, bool makeArc) const;
    // Moves the text caret to the segment (x1, y1)-(x2, y2) in document units.
    void MoveTextCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // Renders the selection's rectangle into the bitmap (SDoc::RenderSelectionToImage).
    bool RenderSelectionToImage(ViewMapping* view, plat::imaging::Bitmap& bitmap, const IRect& rect,
                                int32_t marginX, int32_t marginY) const;

private:
    SDoc* doc_;
};
