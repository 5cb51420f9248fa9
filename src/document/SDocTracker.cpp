// Showing the selection: the selection tracker with its handles, the cutting panel's tracker
// and the text caret, the repaint of the selection's area, and the live drawing of copies
// before they join the page.

#include "document/SDoc.h"

#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "platform/ui/RectTracker.h"

#include <algorithm>
#include <array>

// ---- The selection tracker ------------------------------------------------------------------------

void SDoc::HideTracker(ViewMapping* view)
{
    if (selTracker)
        EraseTrackerHandles(view);
}

void SDoc::RefreshSelection(ViewMapping* view)
{
    // The frame goes round the shapes themselves: pens left out, templates in. The size line
    // reads them without templates: one walk of the page measures both.
    RefreshSelection(view, MeasureSelection());
}

void SDoc::RefreshSelection(ViewMapping* view, const SelectionMeasure& measured)
{
    HideTracker(view);
    const auto normalized = [](const IRect& r) { return NormalizedRect(r.left, r.top, r.right, r.bottom); };
    const IRect bounds = normalized(measured.withTemplates);
    selectionDepth = measured.depthWithTemplates;
    // The kinds the deferred count would work out when it ends: counted now, they are no longer
    // stale, and a later deletion makes them so again.
    if (selectionKindsDeferred_ > 0 && selectionKindsStale_ && measured.countKinds) {
        selectionKinds = measured.kinds;
        selectionKindsStale_ = false;
    }
    // The size line reads the selection as it now is, not the last tracker's drag.
    const auto showSize = [&] {
        const MeasuredSize size{normalized(measured.withoutTemplates), measured.depthWithoutTemplates};
        measuredSize_ = &size;
        struct Forget {
            const MeasuredSize*& measured;
            ~Forget() { measured = nullptr; }
        } forget{measuredSize_};
        view->UpdateSelectionStatus();
    };
    if (bounds == IRect{} || !view) {
        if (view)
            showSize();
        return;
    }
    const IRect converted = view->DocRectToClient(bounds);
    const IRect client = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);
    selTracker = SelectionRectTracker::Make(client, plat::ui::RectTracker::ResizeOutside);
    selTracker->handleSize = trackerHandleSize;
    selTracker->SetDocumentRect(bounds);
    showSize();
}

int32_t SDoc::EraseTrackerHandles(ViewMapping* view)
{
    if (!selTracker)
        return 0;
    if (view) {
        const IRect converted = view->DocRectToClient(selTracker->GetDocumentRect());
        const IRect client = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);
        const int32_t middleX = (client.left + client.right) / 2;
        const int32_t middleY = (client.top + client.bottom) / 2;
        const std::array<IPoint, 8> handles{{{client.left, client.top},
                                             {client.right, client.top},
                                             {client.right, client.bottom},
                                             {client.left, client.bottom},
                                             {middleX, client.top},
                                             {client.right, middleY},
                                             {middleX, client.bottom},
                                             {client.left, middleY}}};
        // One square of twice the handle size round each handle point, whichever side of the
        // rectangle the handle was drawn on.
        const int32_t s = trackerHandleSize;
        std::array<IPoint, 8 * 4> corners;
        std::array<int32_t, 8> counts;
        for (std::size_t i = 0; i < handles.size(); ++i) {
            const IPoint at = handles[i];
            corners[4 * i + 0] = {at.x - s, at.y - s};
            corners[4 * i + 1] = {at.x + s, at.y - s};
            corners[4 * i + 2] = {at.x + s, at.y + s};
            corners[4 * i + 3] = {at.x - s, at.y + s};
            counts[i] = 4;
        }
        const plat::gdi::Region squares =
            plat::gdi::Region::FromPolyPolygon(corners, counts, plat::gdi::fill::Winding);
        view->InvalidateRegion(squares, true);
    }
    selTracker.reset();
    return 1;
}

void SDoc::InvalidateTrackedRects(ViewMapping* view)
{
    auto* previews = view ? view->PreviewPaths() : nullptr;
    if (previews && !previews->empty()) {
        IRect united;
        for (const auto& preview : *previews)
            if (preview.path)
                united = UnionRects(united, preview.path->GetBoundRect(true));
        if (united == IRect{})
            return;
        // The preview paths are page elements: their bounds are document units and must be
        // converted before they name pixels of the view.
        const IRect converted = view->DocRectToClient(united);
        view->InvalidateArea(NormalizedRect(converted.left, converted.top, converted.right, converted.bottom),
                             true);
        return;
    }
    if (selTracker)
        EraseTrackerHandles(view);
}

void SDoc::DrawTrackerXor(plat::gdi::DC* dc)
{
    if (!selTracker || !dc)
        return;
    const int previousRop = dc->SetROP2(plat::gdi::rop::NotXorPen);
    selTracker->Draw(*dc);
    dc->SetROP2(previousRop);
}

int32_t SDoc::TrackSelection(ViewMapping* view, IPoint point)
{
    if (!selTracker || !view)
        return 0;
    plat::ui::TrackEventSource* source = view->GetTrackSource();
    if (!source)
        return 0;
    // The resize that follows the drag works from the handle it started on.
    trackerHandle = selTracker->HitTest(point);
    const bool moved = selTracker->Track(*source, point, true);
    // The outline is drawn no more: what its drawings kept and its paths prepared goes.
    ForgetSelectionOutlines();
    ForgetSelectionPreview();
    return moved ? 1 : 0;
}

int32_t SDoc::HitTestTracker(IPoint point)
{
    if (!selTracker)
        return plat::ui::RectTracker::HitNothing;
    return selTracker->HitTest(point);
}

namespace {

int32_t ShowTrackerCursor(const plat::ui::RectTracker* tracker, ViewMapping* view, int32_t hit)
{
    if (!tracker)
        return 0;
    const int shape = tracker->SetCursor(hit);
    if (shape == plat::ui::CursorUnchanged)
        return 0;
    if (view)
        view->SetCursorShape(shape);
    return 1;
}

} // namespace

int32_t SDoc::SetTrackerCursor(ViewMapping* view, int32_t hit)
{
    return ShowTrackerCursor(selTracker.get(), view, hit);
}

int32_t SDoc::SetCutTrackerCursor(ViewMapping* view, int32_t hit)
{
    return ShowTrackerCursor(cutTracker, view, hit);
}

int32_t SDoc::SelectionTrackerRect(ViewMapping* view, IRect& clientRect)
{
    if (!selTracker || !view) {
        clientRect = IRect{};
        return 0;
    }
    clientRect = view->DocRectToClient(selTracker->GetDocumentRect());
    return 1;
}

void SDoc::DrawCursor(ViewMapping* view, plat::gdi::DC* dc, bool black)
{
    if (textCaret && dc)
        textCaret->DrawMark(view, dc, black);
}

// ---- Repaints ------------------------------------------------------------------------------------

void SDoc::RedrawSelection(ViewMapping* view)
{
    if (!view)
        return;
    const IRect bounds = GetSelectionBounds(true, 0, true);
    if (bounds == IRect{})
        return;
    // The cutting panel draws its own marks over the whole page: a part would leave them torn.
    if (view->cutPanelOpen) {
        view->InvalidateArea(view->GetClientRect(), true);
        return;
    }
    InvalidateArea(view, NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom));
}

// ---- Copies' preview -----------------------------------------------------------------------------

int32_t SDoc::DrawCopiesPreview(SElem* first, SElem* end, ViewMapping* view, plat::gdi::DC* dc,
                                const IRect& updateRect, ElemList& list, int32_t rasterOp)
{
    auto holds = [](SElem* wanted) {
        return [wanted](const std::unique_ptr<SElem>& element) { return element.get() == wanted; };
    };
    auto from = list.begin();
    if (first) {
        from = std::find_if(list.begin(), list.end(), holds(first));
        if (from == list.end())
            from = list.begin();
    }
    auto to = list.end();
    if (end) {
        to = std::find_if(list.begin(), list.end(), holds(end));
        // An end below the start leaves nothing to draw.
        if (to < from)
            to = from;
    }
    return DrawRange(from, to, false, view, dc, updateRect, rasterOp);
}
