// Grouping and breaking groups, deleting the selection, and the three erasers.

#include "document/AltHitMode.h"
#include "document/DocCommandStrings.h"
#include "document/SDoc.h"

#include "elements/CTemplate.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <vector>

bool AltHitMode = false;

namespace {

IRect ClientBounds(ViewMapping* view, SElem& element)
{
    const IRect client = view->DocRectToClient(element.GetBoundRect(false));
    return NormalizedRect(client.left, client.top, client.right, client.bottom);
}

// What a transparent group cannot hold: it draws its members as one compound outline.
bool RefusedByTransparentGroup(SElem& element)
{
    return element.IsBitmap() || element.IsPicture() || element.IsSuperPath() || element.IsShadow();
}

} // namespace

void SDoc::GroupSelection(bool mask, ViewMapping* view, int32_t kind)
{
    auto group = std::make_unique<EPicture>(kind);
    const bool transparent = kind == EPicture::EvenOdd;
    plat::gdi::Color groupColour = 0;

    for (auto& owned : elements) {
        SElem* element = owned.get();
        if (element->IsTemplate())
            element->Select(false);
        if (!element->IsSelected() || element->m_deleted || element->IsTemplate() || element->IsLignesCotes() ||
            element->IsRegistre())
            continue;
        if (transparent) {
            if (RefusedByTransparentGroup(*element)) {
                plat::ui::ShowMessage(IDS_TRANSPARENT_GROUP_REFUSED, plat::ui::Buttons::Ok,
                                      plat::ui::Icon::Warning);
                return;
            }
            // Open outlines and bare lines cannot bound an area of the compound shape.
            if (element->m_closed == 0)
                continue;
            if (element->IsPath() && static_cast<EPath*>(element)->m_points.size() <= 2)
                continue;
            if (element->GetBrushColor() != 0xFFFFFF)
                groupColour = element->GetBrushColor();
            group->AddChildCopy(*element, view);
        } else {
            group->AddChildCopy(*element, nullptr);
        }
    }

    if (group->GetChildCount() < 2) {
        plat::ui::ShowMessage(IDS_GROUP_NEEDS_TWO, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return;
    }

    SaveUndoSelection(true, IDS_UNDO_GROUP, true);
    if (mask) {
        SElem* bottom = group->GetChild(0);
        if (bottom->IsPath())
            static_cast<EShape*>(bottom)->m_whiteMask = 1;
        else if (bottom->IsPicture())
            static_cast<EPicture*>(bottom)->MarkChildrenAsClip();
    }
    group->Recalc(0);
    group->Select(true);
    group->m_deleted = 0;
    EPicture* added = group.get();
    AddElement(std::move(group), false);
    if (transparent)
        added->SetBrushColor(groupColour, 1);
    SetModified(true);
    if (transparent && view)
        view->InvalidateArea(ClientBounds(view, *added), true);
}

void SDoc::BreakGroup(ViewMapping* view, bool all)
{
    // Collected first: breaking appends the members at the top of the list.
    std::vector<EPicture*> groups;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (!element->m_deleted && element->IsPicture() && element->IsSelected())
            groups.push_back(static_cast<EPicture*>(element));
    }

    for (EPicture* group : groups) {
        // The undo state is taken while the group still holds its members, so that undo
        // brings back the whole group.
        SaveUndoState(group, true, IDS_UNDO_BREAK_GROUP, true);
        ElemList taken;
        if (all)
            group->CloneChildrenFlat(taken, false);
        else
            taken = group->RemoveChildren(false);
        for (auto& member : taken) {
            if (!member)
                continue;
            if (!member->IsPicture() && !member->IsBitmap()) {
                if (auto* shape = dynamic_cast<EShape*>(member.get())) {
                    shape->m_whiteMask = 0;
                    shape->m_useGradientRect = 0;
                }
            }
            member->Select(true);
            member->Recalc(0);
            AddElement(std::move(member), false);
        }
    }
    if (!groups.empty() && view)
        RedrawSelection(view);
}

void SDoc::DeleteSelection(ViewMapping* view)
{
    const IRect bounds = GetSelectionBounds(true, 0, true);
    if (bounds == IRect{})
        return;
    SetModified(true);
    // Template placeholders go with the selection even while they are not being edited.
    ElementRefs selectedTemplates;
    for (auto& element : elements)
        if (!element->m_deleted && element->IsTemplate() && element->IsSelected())
            selectedTemplates.push_back(element.get());
    SaveUndoSelection(true, IDS_UNDO_ERASE, true);
    for (SElem* placeholder : selectedTemplates)
        SaveUndoState(placeholder, true, IDS_UNDO_ERASE, docUndoLevel == 0);
    selectionKinds = 0;
    HideTracker(view);
    InvalidateArea(view, bounds);
}

int32_t SDoc::EraseAtPoint(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y, int32_t mode)
{
    plat::ui::WaitCursor wait;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted)
            continue;
        if (element->HitTestSegmentAt(view, dc, x, y)) {
            if (element->IsPath()) {
                auto* path = static_cast<EPath*>(element);
                InvalidateArea(view, path->GetBoundRect(true));
                if (path->m_kinds.size() > 2) {
                    SaveUndoState(path, false, IDS_UNDO_ERASE, true);
                    EPath rest;
                    path->EraseSegmentAt(view, x, y, dc, mode != 0, rest);
                    if (!rest.m_kinds.empty()) {
                        AddElement(rest.Clone(), false);
                        SetModified(true);
                    }
                } else {
                    SetModified(true);
                    SaveUndoState(path, true, IDS_UNDO_ERASE, true);
                }
                // A lone move draws nothing and cannot be edited: it leaves the page for good.
                if (path->m_kinds.size() == 1)
                    DeleteElement(path);
            } else {
                // A filled placeholder is only emptied: the frame stays for new content.
                auto* placeholder = element->IsTemplate() ? dynamic_cast<CTemplate*>(element) : nullptr;
                if (placeholder && placeholder->HasContent()) {
                    SaveUndoState(placeholder, false, IDS_UNDO_ERASE, true);
                    placeholder->ClearContent();
                } else {
                    SaveUndoState(element, true, IDS_UNDO_ERASE, true);
                }
                InvalidateArea(view, element->GetBoundRect(true));
                SetModified(true);
            }
            return 1;
        }
        if (element->IsPath() && element->m_closed != 0 && !AltHitMode && element->ContainsPoint(view, x, y)) {
            SaveUndoState(element, true, IDS_UNDO_ERASE, true);
            InvalidateArea(view, element->GetBoundRect(true));
            SetModified(true);
            return 1;
        }
    }
    return 0;
}

int32_t SDoc::EraseInRect(ViewMapping* view, const IRect& clientRect)
{
    if (!view)
        return 0;
    const IRect area = NormalizedRect(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    IRect repaint = area;
    bool erased = false;
    // The first deletion opens the level, every later one and every piece joins it, so that
    // one undo gives the page back as it was.
    auto recordDeletion = [&](SElem* element) {
        SaveUndoState(element, true, IDS_UNDO_ERASE, !erased);
        erased = true;
    };

    // Walked from the top by position: pieces are inserted above the element they replace,
    // where the walk has already been.
    for (Position position = elements.end(); position != elements.begin();) {
        --position;
        SElem* element = position->get();
        if (element->m_deleted)
            continue;
        const IRect bounds = ClientBounds(view, *element);
        if (IsRectInsideRect(bounds.left, bounds.top, bounds.right, bounds.bottom, area.left, area.top, area.right,
                             area.bottom)) {
            recordDeletion(element);
            repaint = UnionRects(repaint, bounds);
            continue;
        }
        if (!RectsOverlap(bounds, area))
            continue;

        // A path loses the segments with an end in the rectangle, an ellipse the arc there;
        // what is left takes its place, selected. Other elements that cross the rectangle stay.
        ElemList pieces;
        const IRect documentRect = view->ClientRectToDoc(area);
        if (element->IsPath()) {
            auto* path = dynamic_cast<EPath*>(element);
            if (!path || !path->EraseSegmentsInRect(pieces, documentRect))
                continue;
            ChainOpenPaths(view, 0, pieces, 0);
        } else if (element->IsEllipse()) {
            auto* ellipse = dynamic_cast<EEllipse*>(element);
            if (!ellipse || !ellipse->EraseInRect(pieces, documentRect))
                continue;
        } else {
            continue;
        }
        repaint = UnionRects(repaint, bounds);
        recordDeletion(element);
        for (auto& piece : pieces) {
            piece->Select(true);
            InsertElementAfter(position, std::move(piece), false);
        }
    }
    if (!erased)
        return 0;
    repaint = NormalizedRect(repaint.left - 10, repaint.top - 10, repaint.right + 10, repaint.bottom + 10);
    view->InvalidateArea(repaint, true);
    SetModified(true);
    return 1;
}

int32_t SDoc::EraseSameStroke(ViewMapping* view, plat::gdi::DC*, int32_t x, int32_t y)
{
    DeselectAllElements();
    SelectAt(view, x, y, 0);
    SElem* clicked = GetTopSelectedElement();
    if (!clicked)
        return 0;
    IRect repaint = clicked->GetBoundRect(true);
    const plat::gdi::Color colour = clicked->GetPenColor();
    const uint32_t style = clicked->GetPenStyle();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || element->GetPenColor() != colour || element->GetPenStyle() != style)
            continue;
        element->Select(true);
        repaint = UnionRects(repaint, element->GetBoundRect(true));
    }
    clicked->Select(true);
    RecomputeSelectionKinds(elements);
    SaveUndoSelection(true, IDS_UNDO_ERASE, true);
    InvalidateArea(view, repaint);
    SetModified(true);
    return 1;
}

void SDoc::DeleteMarked(ViewMapping* view, int32_t mark)
{
    for (auto& element : elements) {
        if (element->m_tag2 != mark)
            continue;
        element->m_deleted = 1;
        if (view)
            element->InvalidateIn(view);
    }
}
