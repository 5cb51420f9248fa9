// Commands that change the pen, the brush, the lock state and the closing of the selected
// elements.

#include "document/AltHitMode.h"
#include "document/DocCommandStrings.h"
#include "document/SDoc.h"

#include "app/AppSettings.h"
#include "colours/PenBrushSettings.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/Rects.h"
#include "platform/gdi/GdiTypes.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"

#include <cmath>

namespace {

constexpr int32_t SelectionToolId = 1;
// Ends closer than this are one gap to bridge.
constexpr double JoinDistanceLimit = 500.0;

double Distance(IPoint a, IPoint b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

} // namespace

void SDoc::CollectStyleTargets(ElementRefs& targets)
{
    for (auto& element : elements)
        if (!element->m_deleted && !element->IsBitmap() && element->IsSelected())
            targets.push_back(element.get());
}

void SDoc::FillSelection()
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected())
            element->SetBrushStyle(plat::gdi::brush::Solid, 0);
}

void SDoc::UnfillSelection()
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected())
            element->SetBrushStyle(plat::gdi::brush::Null, 0);
}

void SDoc::LockSelection()
{
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        element->Select(false);
        element->SetLocked(true);
    }
    RecomputeSelectionKinds(elements);
}

void SDoc::UnlockAll()
{
    for (auto& element : elements)
        if (!element->m_deleted)
            element->SetLocked(false);
}

bool SDoc::HasLockedElements()
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsLocked())
            return true;
    return false;
}

void SDoc::MarkSelectionAsNumberTemplate()
{
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        element->Select(false);
        element->SetNumberTemplate(true);
    }
    RecomputeSelectionKinds(elements);
}

bool SDoc::HasNumberTemplate()
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsNumberTemplate())
            return true;
    return false;
}

void SDoc::ApplyPenColour(SView* view)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    IRect area;
    bool first = true;
    for (SElem* element : targets) {
        SaveUndoState(element, false, IDS_UNDO_COLOUR, first);
        first = false;
        element->SetPenColor(CurrentPenColour, CurrentToolId == SelectionToolId ? 1 : 0);
        area = UnionRects(area, element->GetBoundRect(true));
    }
    if (area != IRect{})
        InvalidateArea(view, area);
}

void SDoc::ApplyBrushColour(SView* view)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    IRect area;
    bool first = true;
    for (SElem* element : targets) {
        SaveUndoState(element, false, IDS_UNDO_COLOUR, first);
        first = false;
        element->SetBrushColor(CurrentBrushColour, 1);
        area = UnionRects(area, element->GetBoundRect(true));
    }
    if (area == IRect{})
        return;
    if (AltHitMode && view)
        view->InvalidateArea(view->GetClientRect(), true);
    else
        InvalidateArea(view, area);
}

void SDoc::BrushColourToPen(SView* view)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    IRect area;
    bool first = true;
    for (SElem* element : targets) {
        SaveUndoState(element, false, IDS_UNDO_COLOUR, first);
        first = false;
        if (element->IsPicture()) {
            for (auto& child : static_cast<EPicture*>(element)->m_children)
                if (child->GetBrushColor() != pageColour && !child->IsBrushNull()) {
                    child->SetPenStyle(plat::gdi::pen::Solid, 0);
                    child->SetPenColor(child->GetBrushColor(), 0);
                }
        } else if (element->GetBrushColor() != pageColour && !element->IsBrushNull()) {
            element->SetPenStyle(plat::gdi::pen::Solid, 0);
            element->SetPenColor(element->GetBrushColor(), 0);
        }
        area = UnionRects(area, element->GetBoundRect(true));
    }
    if (area != IRect{})
        InvalidateArea(view, area);
}

void SDoc::PenColourToBrush(SView* view)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    IRect area;
    bool first = true;
    for (SElem* element : targets) {
        SaveUndoState(element, false, IDS_UNDO_COLOUR, first);
        first = false;
        if (element->IsPicture()) {
            for (auto& child : static_cast<EPicture*>(element)->m_children)
                if (child->GetPenColor() != pageColour && !child->IsPenNull()) {
                    child->SetBrushStyle(plat::gdi::brush::Solid, 0);
                    child->SetBrushColor(child->GetPenColor(), 1);
                }
        } else if (element->GetPenColor() != pageColour && !element->IsPenNull()) {
            element->SetBrushStyle(plat::gdi::brush::Solid, 0);
            element->SetBrushColor(element->GetPenColor(), 1);
        }
        area = UnionRects(area, element->GetBoundRect(true));
    }
    if (area != IRect{})
        InvalidateArea(view, area);
}

IRect SDoc::ApplyBrushStyle(uint32_t style)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    IRect area;
    bool first = true;
    for (SElem* element : targets) {
        SaveUndoState(element, false, IDS_UNDO_BRUSH_STYLE, first);
        first = false;
        element->SetBrushStyle(style, 0);
        area = UnionRects(area, element->GetBoundRect(false));
    }
    return area;
}

IRect SDoc::ApplyPenWidth()
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    IRect area;
    bool first = true;
    for (SElem* element : targets) {
        SaveUndoState(element, false, IDS_UNDO_PEN_WIDTH, first);
        first = false;
        area = UnionRects(area, element->GetBoundRect(true));
        element->SetPenWidth(CurrentPenWidth, 0);
        area = UnionRects(area, element->GetBoundRect(true));
    }
    return NormalizedRect(area.left, area.top, area.right, area.bottom);
}

void SDoc::FillElementAt(SView* view, int32_t x, int32_t y)
{
    SElem* candidate = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->IsBitmap() || element->m_deleted || !element->ContainsPoint(view, x, y))
            continue;
        if (!candidate) {
            candidate = element;
            continue;
        }
        const IRect inner = element->GetBoundRect(false);
        const IRect outer = candidate->GetBoundRect(false);
        if (IsRectInsideRect(inner.left, inner.top, inner.right, inner.bottom, outer.left, outer.top, outer.right,
                             outer.bottom))
            candidate = element;
    }
    if (!candidate)
        return;
    SaveUndoState(candidate, false, IDS_UNDO_FILL, true);
    candidate->SetBrushColor(CurrentBrushColour, 1);
    candidate->SetBrushStyle(CurrentBrushStyle, 0);
    ClearSelection(view);
    candidate->Select(true);
    AddSelectionKind(candidate);
    if (candidate->IsOpenPath()) {
        candidate->ClosePath();
        candidate->m_closed = 1;
    }
    SetModified(true);
    if (view)
        candidate->InvalidateIn(view);
}

void SDoc::CloseSelectedPaths(SView* view)
{
    SaveUndoSelection(false, IDS_UNDO_CLOSE, true);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->IsSelected() || !element->IsOpenPath())
            continue;
        element->ClosePath();
        element->m_closed = 1;
        if (view)
            element->InvalidateIn(view);
        SetModified(true);
    }
}

void SDoc::JoinOpenPaths()
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsPath())
            element->m_tag = 0;

    for (;;) {
        auto current = elements.begin();
        for (; current != elements.end(); ++current) {
            SElem* element = current->get();
            if (!element->m_deleted && element->IsPath() && element->IsOpenPath() && element->m_tag == 0)
                break;
        }
        if (current == elements.end())
            return;
        auto* path = static_cast<EPath*>(current->get());
        if (path->m_points.empty()) {
            path->m_tag = 1;
            continue;
        }

        const IPoint first = path->m_points.front();
        const IPoint last = path->m_points.back();
        double best = Distance(first, last);
        EPath* partner = nullptr;
        bool reverseThis = false;
        bool reverseOther = false;
        for (auto it = std::next(current); it != elements.end(); ++it) {
            SElem* other = it->get();
            if (other->m_deleted || !other->IsOpenPath())
                continue;
            auto* otherPath = static_cast<EPath*>(other);
            if (otherPath->m_points.empty())
                continue;
            const IPoint otherFirst = otherPath->m_points.front();
            const IPoint otherLast = otherPath->m_points.back();
            // Which ends meet decides which paths turn round: the join runs from this path's
            // last point to the partner's first point.
            const struct {
                double distance;
                bool reverseThis;
                bool reverseOther;
            } pairs[] = {{Distance(first, otherFirst), true, false},
                         {Distance(last, otherFirst), false, false},
                         {Distance(first, otherLast), true, true},
                         {Distance(last, otherLast), false, true}};
            for (const auto& pair : pairs)
                if (pair.distance < best) {
                    best = pair.distance;
                    partner = otherPath;
                    reverseThis = pair.reverseThis;
                    reverseOther = pair.reverseOther;
                }
        }

        if (partner && best > 0.0 && best < JoinDistanceLimit) {
            if (reverseThis)
                path->Reverse();
            if (reverseOther)
                partner->Reverse();
            // The partner's first point becomes the end of the bridging line, so none of its
            // outline is lost; the emptied partner leaves the page.
            path->ConcatenatePath(*partner);
            path->Recalc(0);
            DeleteElement(partner);
            SetModified(true);
        } else {
            path->m_tag = 1;
        }
    }
}
