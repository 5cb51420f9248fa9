// The document draws its own elements for the view: in two passes around the selection (the
// tools' previews go between them), as XOR outlines while a tool drags, with the object-order
// numbers, and with the page's reference points.

#include "document/SDoc.h"

#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "elements/ViewMapping.h"

#include <string>

namespace {

// Draws the document's elements and page marks onto a device context supplied by the caller. The
// two list passes share one range routine and split the list at the first selected live element,
// so the selection must stay the same between them. The range routine also refills orderPoints,
// which holds the anchors of its latest run only. The XOR outlines and the reference points work
// independently of the passes, and the last method requests a repaint instead of drawing.
constexpr plat::gdi::Color CurrentReferenceColour = 0x000080; // dark red
// The low byte is red and the high byte blue, so 0x800000 is blue.
constexpr plat::gdi::Color ReferenceColour = 0x800000;        // dark blue
constexpr int32_t ReferenceRadius = 5;
constexpr int32_t ReferenceCrossArm = 7;

} // namespace

template <typename Iterator>
int32_t SDoc::DrawRange(Iterator from, Iterator to, bool stopAtSelected, ViewMapping* view, plat::gdi::DC* dc,
                        const IRect& updateRect, int32_t rasterOp)
{
    // Emptied before the null check, so a call without a view or context still discards the
    // previous run's anchors.
    orderPoints.clear();
    if (!dc || !view)
        return 0;
    const int previousRop = dc->SetROP2(rasterOp);
    const IRect converted = view->ClientRectToDoc(updateRect);
    // The conversion may swap edges, and the overlap test needs them in order.
    const IRect area = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);

    for (auto it = from; it != to; ++it) {
        SElem* element = it->get();
        if (!element || element->m_deleted)
            continue;
        if (stopAtSelected && element->IsSelected())
            break;
        // Anchors are gathered before the overlap test, so an element keeps its number whichever
        // part of the page is repainted.
        if (view->showObjectOrder)
            orderPoints.push_back(element->GetAnchorPoint());
        // Two units of slack: an outline on the edge of the area still shows.
        IRect bounds = element->GetBoundRect(true);
        bounds = {bounds.left - 2, bounds.top - 2, bounds.right + 2, bounds.bottom + 2};
        if (RectsOverlap(bounds, area))
            element->Draw(view, dc, updateRect, rasterOp);
    }

    // Numbers go on after the whole range, so that no element of it covers them.
    if (view->showObjectOrder) {
        for (std::size_t i = 0; i < orderPoints.size(); ++i) {
            const IPoint at = view->DocToClient(orderPoints[i]);
            dc->TextOut(at.x, at.y, std::to_string(i + 1));
        }
    }
    dc->SetROP2(previousRop);
    return static_cast<int32_t>(orderPoints.size());
}

// The template body lives in this source file, so callers elsewhere link only against the iterator
// types instantiated here.
template int32_t SDoc::DrawRange<SDoc::Position>(Position, Position, bool, ViewMapping*, plat::gdi::DC*,
                                                 const IRect&, int32_t);
template int32_t SDoc::DrawRange<SDoc::ElemList::iterator>(ElemList::iterator, ElemList::iterator, bool,
                                                           ViewMapping*, plat::gdi::DC*, const IRect&, int32_t);

int32_t SDoc::DrawListPass(int32_t pass, ViewMapping* view, plat::gdi::DC* dc, const IRect& updateRect)
{
    Position from = elements.begin();
    // Finds the element where pass 1 stopped. With A, B (selected) and C, pass 1 draws A and pass
    // 2 draws B and C, selected or not. Without a selection, pass 1 draws everything and pass 2
    // nothing.
    if (pass == 2) {
        while (from != elements.end() && ((*from)->m_deleted || !(*from)->IsSelected()))
            ++from;
    }
    return DrawRange(from, elements.end(), pass == 1, view, dc, updateRect, plat::gdi::rop::CopyPen);
}

bool SDoc::DrawSelectionXor(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp)
{
    if (!dc)
        return false;
    bool drawn = false;
    for (auto& element : elements) {
        if (element->m_deleted || element->IsLocked() || !element->IsSelected() || element->IsPicture())
            continue;
        element->DrawXorOutline(view, dc, rasterOp);
        // Reports that at least one element qualified; callers get false when nothing was
        // outlined.
        drawn = true;
    }
    return drawn;
}

bool SDoc::DrawAllXor(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp)
{
    if (!dc)
        return false;
    bool drawn = false;
    for (auto& element : elements) {
        // Same filter as for the selection, minus the selection test.
        if (element->m_deleted || element->IsLocked() || element->IsPicture())
            continue;
        element->DrawXorOutline(view, dc, rasterOp);
        drawn = true;
    }
    return drawn;
}

void SDoc::DrawReferencePoints(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp)
{
    if (!dc || !view || referencePoints.empty())
        return;
    const int previousRop = dc->SetROP2(rasterOp);
    const std::size_t count = referencePoints.size();
    // 1-based; 0 (and anything out of range) means the last one.
    const std::size_t current = currentReferencePoint >= 1 && static_cast<std::size_t>(currentReferencePoint) <= count
                                    ? static_cast<std::size_t>(currentReferencePoint) - 1
                                    : count - 1;
    // A null brush leaves the circles hollow, so the drawing shows through.
    const plat::gdi::BrushRecord previousBrush = dc->SelectBrush({plat::gdi::brush::Null, 0, 0});
    for (std::size_t i = 0; i < count; ++i) {
        const IPoint at = view->DocToClient(referencePoints[i]);
        const plat::gdi::Color colour = i == current ? CurrentReferenceColour : ReferenceColour;
        const plat::gdi::PenRecord previousPen = dc->SelectPen({plat::gdi::pen::Solid, 1, 1, colour});
        // Sizes are applied after conversion to client coordinates, so the marks don't scale with
        // the zoom.
        dc->Ellipse(at.x - ReferenceRadius, at.y - ReferenceRadius, at.x + ReferenceRadius, at.y + ReferenceRadius);
        dc->MoveTo(at.x, at.y - ReferenceCrossArm);
        dc->LineTo(at.x, at.y + ReferenceCrossArm);
        dc->MoveTo(at.x - ReferenceCrossArm, at.y);
        dc->LineTo(at.x + ReferenceCrossArm, at.y);
        dc->SelectPen(previousPen);
    }
    dc->SelectBrush(previousBrush);
    dc->SetROP2(previousRop);
}

void SDoc::InvalidateSelection(ViewMapping* view)
{
    const IRect bounds = GetSelectionBounds(true, 0, true);
    // An all-zero rectangle counts as nothing to repaint. Only the selection's present place is
    // covered, so moving it takes a call before and another after.
    if (bounds == IRect{} || !view)
        return;
    const IRect client = view->DocRectToClient(bounds);
    view->InvalidateArea(NormalizedRect(client.left, client.top, client.right, client.bottom), true);
}
