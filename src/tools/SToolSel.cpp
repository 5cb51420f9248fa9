/*
 * Selects, moves, resizes and duplicates elements with the mouse, and handles the selection's
 * keys. A press is offered first to a picture's comment icon, then to the tracker around the
 * selection, and last to the page, where it selects an element or starts a band. DragState carries
 * that choice to the move and release handlers: 1 means a band is being drawn, 3 that the press
 * has already selected. Bands and selection marks are drawn in XOR, so they must be removed with
 * the same geometry before that geometry changes.
 */
#include "tools/SToolSel.h"

#include "document/BoundsIndex.h"
#include "document/DocumentStrings.h"
#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/CTemplate.h"
#include "elements/EBitmap.h"
#include "elements/SElem.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"
#include "tools/SSelTracker.h"
#include "tools/STransformDlg.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Beyond this many placeholders a drop searches them through their bounds.
constexpr std::size_t IndexedPlaceholders = 16;

// A click on the comment icon of a picture, on the page or in a placeholder, is the icon's:
// the picture answers it and the tool goes no further.
bool ClickOnCommentIcon(SView* view, SDoc& doc, int32_t x, int32_t y)
{
    // Goes from the last element to the first. For a placeholder its content is tested instead; an
    // empty one gives null, which the cast below turns into no picture.
    for (auto it = doc.elements.rbegin(); it != doc.elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted)
            continue;
        if (auto* placeholder = dynamic_cast<CTemplate*>(element); placeholder && element->IsTemplate())
            element = placeholder->m_content.get();
        auto* picture = dynamic_cast<EBitmap*>(element);
        if (picture && picture->HitTestCommentIcon(view, x, y) == 1)
            return true;
    }
    return false;
}

// The default for ControlKeyDown, so OnKeyDown can call the pointer without a null test; until
// another function is set, arrow keys take the short step.
bool NoControlKey()
{
    return false;
}

void RepaintFontFinder()
{
    ToolWindowHost::Get().RepaintFontFinder();
}

// Shows the text-on-path window with the layout of the composite just selected, or hides it
// when anything else was selected.
void ShowTextOnPathWindow(SElem* selected)
{
    // A null selection casts to null as well, and so hides the window.
    auto* composite = dynamic_cast<CSuperPath*>(selected);
    if (!composite || !composite->IsSelected() || !composite->m_straightText) {
        ToolWindowHost::Get().ShowTextOnCircle(nullptr);
        return;
    }
    ToolWindowHost::Get().ShowTextOnCircle(composite->m_straightText.get());
}

} // namespace

bool (*SToolSel::ControlKeyDown)() = NoControlKey;

void SToolSel::DrawBandTo(SView* view, plat::gdi::DC* dc, IPoint to) const
{
    // Takes `to` in document units and does not test the view, so callers must.
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint b = view->DocToClient(to);
    DrawXorRect(dc, a.x, a.y, b.x, b.y);
}

void SToolSel::DrawBand(SView* view, plat::gdi::DC* dc) const
{
    // Draws only during a band drag with no tracker present.
    if (DragState != 1 || !view || !view->GetDocument() || view->GetDocument()->selTracker)
        return;
    DrawBandTo(view, dc, LastPoint);
}

void SToolSel::Deactivate(SView* view, plat::gdi::DC*)
{
    if (view && view->GetDocument())
        view->GetDocument()->HideTracker(view);
    DragState = 0;
}

void SToolSel::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t, int32_t, int32_t)
{
    if (view && view->GetDocument() && view->GetDocument()->HasSelectedPath())
        SetCurrentTool(view, dc, tool::Point, true);
}

void SToolSel::ApplyTrackerChange(SView* view)
{
    SDoc* doc = view->GetDocument();
    if (!doc->selTracker)
        return;
    // The tracker's rectangle as the drag left it, turned over where the mouse turned it.
    const IRect clientRect = doc->selTracker->rect;
    // The selection is redrawn before the resize for the place it leaves, and again at the end for
    // the place it reaches. The rectangle was copied above because HideTracker comes before the
    // work is over.
    doc->RedrawSelection(view);
    doc->ResizeSelectionToTracker(view, clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    doc->HideTracker(view);
    doc->RefreshSelection(view);
    doc->RedrawSelection(view);
    if (TransformPanel)
        TransformPanel->RefreshFromSelection();
}

// Puts at most one selected element into a placeholder per call: the first pair that passes all
// the tests is used and the method returns.
void SToolSel::DropOnTemplates(SView* view)
{
    SDoc* doc = view->GetDocument();
    // The placeholders, the last of the page first, found once: most pages hold none, and
    // looking for them again for every selected element made a drag of many elements wait
    // minutes at the release.
    std::vector<CTemplate*> placeholders;
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it)
        if (auto* placeholder = dynamic_cast<CTemplate*>(it->get()); placeholder && !placeholder->m_deleted)
            placeholders.push_back(placeholder);
    if (placeholders.empty())
        return;
    // Many placeholders are searched through their bounds, keyed by their place from the last.
    std::unique_ptr<BoundsIndex> index;
    // With 16 placeholders or fewer each element is compared with all of them; from 17 on the
    // index narrows the search.
    if (placeholders.size() > IndexedPlaceholders) {
        std::vector<IRect> bounds;
        for (CTemplate* placeholder : placeholders)
            bounds.push_back(BoundsIndex::Normalized(placeholder->GetBoundRect(false)));
        index = std::make_unique<BoundsIndex>(bounds);
        // The key is the position in `placeholders`, so an id returned by Find leads straight back
        // to its placeholder. The two vectors must keep the same order.
        for (std::size_t k = 0; k < bounds.size(); ++k)
            index->Add(bounds[k], static_cast<int64_t>(k));
    }
    std::vector<int> meeting;
    std::vector<CTemplate*> near;
    for (auto& owned : doc->elements) {
        SElem& element = *owned;
        // Placeholders are left out, so one is never dropped into another.
        if (element.m_deleted || !element.IsSelected() || element.IsTemplate())
            continue;
        // A negative type means that no placeholder takes this element.
        const int32_t type = CTemplate::TypeFilledBy(element);
        if (type < 0)
            continue;
        const IRect bounds = element.GetBoundRect(false);
        const std::vector<CTemplate*>* searched = &placeholders;
        if (index) {
            index->Find(BoundsIndex::Normalized(bounds), meeting);
            near.clear();
            for (const int id : meeting)
                near.push_back(placeholders[static_cast<std::size_t>(id)]);
            searched = &near;
        }
        for (CTemplate* placeholder : *searched) {
            if (placeholder->m_type != type)
                continue;
            // A locked placeholder that already has content is passed over without a question,
            // unless templates are being edited. An empty one can be filled even when locked.
            if (placeholder->HasContent() && placeholder->m_lock && !CurrentSettings().TemplateEditMode)
                continue;
            // Tested for indexed candidates too, on the real bounds. It comes before the question,
            // so the user is asked only about a placeholder the element overlaps.
            if (!RectsOverlap(bounds, placeholder->GetBoundRect(false)))
                continue;
            if (placeholder->HasContent() &&
                plat::ui::ShowMessage("OZU Évaluation va remplacé l'élément de votre gabarit, acceptez-vous?",
                                      plat::ui::Buttons::YesNo) != plat::ui::Answer::Yes)
                continue;
            // The element goes into the placeholder in an undo level of its own: undo takes it
            // back out where the move left it.
            doc->SaveUndoState(placeholder, false, IDS_UNDO_INSERT, true);
            // The placeholder is saved before its content changes. The element is then saved into
            // the same undo level, so one undo reverts both.
            placeholder->CopyFrom(element);
            doc->SaveUndoState(&element, true, IDS_UNDO_INSERT, false);
            doc->SetModified(true);
            doc->InvalidateArea(view, UnionRects(placeholder->GetBoundRect(true), bounds));
            return;
        }
    }
}

void SToolSel::SelectUnselectedAt(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y,
                                  bool retry)
{
    SDoc* doc = view->GetDocument();
    // Any value but 1 keeps the move and release handlers from drawing a band or selecting by
    // rectangle after this press.
    DragState = 3;
    // Removes the marks of the old selection, so it must run before the selection changes; the
    // same call at the end draws the marks of the new one.
    doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
    doc->InvalidateTrackedRects(view);
    // Shift keeps what is selected and only hides the tracker, so the hit adds to it; without
    // Shift the selection starts empty.
    if (flags & MouseFlag::Shift)
        doc->HideTracker(view);
    else
        doc->ClearSelection(view);
    if (SelectByColour) {
        doc->SelectSameStrokeAt(view, x, y, true);
    } else {
        // The second try is made only with WireFrameMode off, so setting it back to false restores
        // the user's setting. With `retry` false, a click on the existing selection, there is no
        // second try and the text window is left alone.
        SElem* selected = doc->SelectAt(view, x, y, flags);
        if (!selected && retry && !CurrentSettings().WireFrameMode) {
            // Filled shapes are hit by their inside only in the wire-frame display's test.
            EditSettings().WireFrameMode = true;
            selected = doc->SelectAt(view, x, y, flags);
            EditSettings().WireFrameMode = false;
        }
        if (retry)
            ShowTextOnPathWindow(selected);
    }
    ToolWindowHost::Get().SyncColourPanel(view);
    doc->RefreshSelection(view);
    doc->DrawTrackerXor(dc);
    doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
}

void SToolSel::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        STool::OnLButtonDown(view, dc, flags, x, y);
        return;
    }
    if (ClickOnCommentIcon(view, *doc, x, y))
        return;
    // The tracker is asked before the elements, so a press on it acts on the whole selection.
    if (doc->HitTestTracker({x, y}) >= 0) {
        // Control duplicates before tracking starts, so the duplicate exists by the time the drag
        // moves anything.
        if (flags & MouseFlag::Control) {
            doc->SetModified(true);
            doc->DuplicateSelection(IDS_UNDO_INSERT);
        }
        if (auto* tracker = dynamic_cast<SSelTracker*>(doc->selTracker.get()))
            tracker->SetView(view);
        // True means that the drag changed the rectangle. The change is applied first, because
        // DropOnTemplates compares the elements' bounds at their new place with the placeholders.
        if (doc->TrackSelection(view, {x, y})) {
            ApplyTrackerChange(view);
            if (CurrentSettings().dragEnabled)
                DropOnTemplates(view);
        } else {
            // A click on the selection: the drag loop took the release.
            STool::OnLButtonUp(view, dc, flags, x, y);
            if (doc->IsClickOnUnselected(view, x, y, false))
                SelectUnselectedAt(view, dc, flags, x, y, false);
            else
                DragState = 1;
        }
        RepaintFontFinder();
        return;
    }
    doc->InvalidateTrackedRects(view);
    // Called before the selection code, since a band that starts here is measured from
    // AnchorPoint.
    STool::OnLButtonDown(view, dc, flags, x, y);
    if (doc->IsClickOnUnselected(view, x, y, false)) {
        RepaintFontFinder();
        SelectUnselectedAt(view, dc, flags, x, y, true);
    } else {
        doc->selectionKinds = 0;
        DragState = 1;
    }
    RepaintFontFinder();
}

void SToolSel::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton))
        return;
    if (DragState == 1 && view) {
        // The old band ends at LastPoint, which the base handler must not have moved yet. The
        // mouse position goes through document units, so drawing and removing a band round to the
        // same pixels.
        DrawBandTo(view, dc, LastPoint);
        DrawBandTo(view, dc, view->ClientToDoc({x, y}));
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolSel::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (DragState == 1 && doc) {
        // The band is removed first, before the selection marks change. A press that selected an
        // element has DragState 3 and goes straight to the base handler.
        DrawBandTo(view, dc, LastPoint);
        const bool hadTracker = doc->selTracker != nullptr;
        doc->InvalidateTrackedRects(view);
        // The old marks are removed while the old selection still exists; after ClearSelection
        // they could no longer be drawn over.
        if (hadTracker) {
            doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
            doc->ClearSelection(view);
        }
        const IPoint a = view->DocToClient(AnchorPoint);
        const IPoint b = view->DocToClient(LastPoint);
        const bool lastSelected = doc->SelectInRect(view, NormalizedRect(a.x, a.y, b.x, b.y), flags);
        ToolWindowHost::Get().SyncColourPanel(view);
        doc->RefreshSelection(view);
        doc->DrawTrackerXor(dc);
        // New marks are drawn only when SelectInRect reports a selection.
        if (lastSelected)
            doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolSel::OpenTransformPanel(SView* view, uint32_t key)
{
    // X and Y open the same kind, 1, and differ only in focusX: 1 for X, 0 for Y. The other
    // letters pass -1, so 'R' gives kind 6 with focusX -1. Keys not listed open nothing.
    int32_t kind = 0;
    int focusX = -1;
    switch (key) {
    case 'X':
        kind = 1;
        focusX = 1;
        break;
    case 'Y':
        kind = 1;
        focusX = 0;
        break;
    case 'L':
        kind = 2;
        break;
    case 'H':
        kind = 3;
        break;
    case 'C':
        kind = 4;
        break;
    case 'I':
        kind = 5;
        break;
    case 'R':
        kind = 6;
        break;
    case 'M':
        kind = 7;
        break;
    case 'Z':
        kind = 8;
        break;
    default:
        return;
    }
    STransformDlg::OpenFor(view, kind, focusX);
}

void SToolSel::OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData)
{
    STool::OnKeyDown(view, dc, key, repeat, keyData);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    switch (key) {
    case ToolKey::Tab:
        // ShiftHeld comes from the key events handled below, whereas the arrow step asks
        // ControlKeyDown and not CtrlHeld.
        if (ShiftHeld)
            doc->SelectNext(view);
        else
            doc->SelectPrevious(view);
        return;
    case ToolKey::Shift:
        ShiftHeld = 1;
        return;
    case ToolKey::Control:
        CtrlHeld = 1;
        return;
    case ToolKey::Left:
    case ToolKey::Up:
    case ToolKey::Right:
    case ToolKey::Down: {
        // The step is in pixels, so its length on the page depends on the zoom: at 2 units per
        // pixel an arrow moves 2 units, or 30 with Control.
        const int32_t step = ControlKeyDown() ? 15 : 1;
        // One step's length in document units, as the view maps pixels (to the nearest unit):
        // a pixel at 0.6 units moves the selection 1 unit, not 0.
        const IPoint origin = view->ClientToDoc({0, 0});
        // Subtracting the origin cancels the scroll position, and abs drops the sign of the axis;
        // the direction comes from the key alone. Up adds to y, as document y grows upwards.
        const int32_t lengthX = std::abs(view->ClientToDoc({step, 0}).x - origin.x);
        const int32_t lengthY = std::abs(view->ClientToDoc({0, step}).y - origin.y);
        int32_t dx = 0, dy = 0;
        if (key == ToolKey::Left)
            dx = -lengthX;
        else if (key == ToolKey::Right)
            dx = lengthX;
        else if (key == ToolKey::Up)
            dy = lengthY;
        else
            dy = -lengthY;
        const IRect bounds = doc->GetSelectionBounds(false, 0, false);
        // Empty bounds mean there is nothing to move.
        if (bounds == IRect{})
            return;
        // Takes the new position, not the offset: with left at 400 and a step of 30, Right passes
        // 430.
        doc->ChangeSelectionPosition(view, bounds.left + dx, bounds.top + dy, true);
        return;
    }
    case ToolKey::Delete:
        doc->DeleteSelection(view);
        return;
    default:
        // Every key not handled above comes here, and OpenTransformPanel ignores those it does not
        // know.
        OpenTransformPanel(view, key);
        return;
    }
}
