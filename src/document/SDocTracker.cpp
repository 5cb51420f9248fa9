// Showing the selection: the selection tracker and the repaint of the selection's area, and
// the live drawing of copies before they join the page.
//
// The tracker is the selection tool's rectangle with handles; until that tool exists there is
// no tracker to hide or rebuild, and those steps do nothing.

#include "document/SDoc.h"

#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "view/SView.h"

#include <algorithm>

void SDoc::HideTracker(SView*) {}

void SDoc::RefreshSelection(SView*) {}

void SDoc::InvalidateTrackedRects(SView*) {}

void SDoc::RedrawSelection(SView* view)
{
    const IRect bounds = GetSelectionBounds(true, 0, true);
    if (bounds == IRect{})
        return;
    InvalidateArea(view, bounds);
}

int32_t SDoc::DrawCopiesPreview(SElem* first, SElem* end, SView* view, plat::gdi::DC* dc,
                                const IRect& updateRect, ElemList& list, int32_t rasterOp)
{
    if (!dc || !view)
        return 0;
    auto holds = [](SElem* wanted) {
        return [wanted](const std::unique_ptr<SElem>& element) { return element.get() == wanted; };
    };
    auto from = first ? std::find_if(list.begin(), list.end(), holds(first)) : list.begin();
    if (from == list.end())
        from = list.begin();
    auto to = end ? std::find_if(list.begin(), list.end(), holds(end)) : list.end();

    const IRect converted = view->ClientRectToDoc(updateRect);
    const IRect area = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);
    const int previousRop = dc->SetROP2(rasterOp);
    int32_t drawn = 0;
    for (auto it = from; it != to && it != list.end(); ++it) {
        SElem* element = it->get();
        if (!element || element->m_deleted)
            continue;
        // Two units of slack: an outline on the edge of the area still shows.
        IRect bounds = element->GetBoundRect(true);
        bounds = {bounds.left - 2, bounds.top - 2, bounds.right + 2, bounds.bottom + 2};
        if (!RectsOverlap(bounds, area))
            continue;
        element->Draw(view, dc, updateRect, rasterOp);
        ++drawn;
    }
    dc->SetROP2(previousRop);
    return drawn;
}
