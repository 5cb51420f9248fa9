// The view's one input funnel: every mouse, wheel, key and scroll event of the window comes
// here, the view does the little it owns (guide lines, the page corner, the Space toggle,
// scrolling at the window edge) and hands the rest to the current tool.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/CTemplate.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "pathops/view/CSoudureDlg.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <cmath>
#include <tuple>

namespace {

// Width in client pixels of the band along each window edge where a move with the left button held
// scrolls the view. OnMouseMove also clamps the point to the inside of this band.
constexpr int32_t EdgeMargin = 20;
// Distance per mouse move in scroll units, not pixels. ScrollAxis multiplies it by the axis scale,
// so at scale 0.5 the origin shifts by 5.
constexpr int32_t DragScrollStep = 10;
constexpr uint32_t InsertKey = 45;

// A context on the client area, prepared for feedback.
std::unique_ptr<plat::gdi::DC> ToolDC(SView& view)
{
    // The result can be null, and the handlers pass dc.get() straight on, so a tool must be ready
    // for a null context.
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    if (dc)
        view.OnPrepareDC(*dc);
    return dc;
}

// Looking up the tool also records this view in the global CurrentToolView, so call it only when
// an event of this view is about to be handed over. With no tool found, CurrentToolView keeps its
// former value.
ViewTool* CurrentTool(SView& view)
{
    ViewTool* tool = ViewTools::Find(CurrentToolId);
    if (tool)
        CurrentToolView = &view;
    return tool;
}

// Takes guide indexes, where a negative number means no guide on that axis. Indexes 2 and -1 give
// SizeWE, and two valid ones mean a crossing and give SizeAll. The result 0 means no guide at all,
// and OnMouseMove relies on that to fall back to other cursors.
int32_t GuideCursor(int32_t vertical, int32_t horizontal)
{
    if (vertical >= 0 && horizontal >= 0)
        return ToolCursorKind::SizeAll;
    if (vertical >= 0)
        return ToolCursorKind::SizeWE;
    if (horizontal >= 0)
        return ToolCursorKind::SizeNS;
    return 0;
}

} // namespace

// ---- Guide lines ---------------------------------------------------------------------------------

namespace {

// Guides are stored in document coordinates, so the client point is converted first. Both outputs
// are overwritten, with a negative value where nothing was hit.
void FindGuidesAt(SView& view, IPoint client, int32_t& vertical, int32_t& horizontal)
{
    std::tie(vertical, horizontal) = ViewWindowHost::Get().FindBaseLineAt(view, view.ClientToDoc(client));
}

// Erases the dragged guides, moves them to the point and draws them again.
void MoveDraggedGuides(SView& view, IPoint client)
{
    ViewWindowHost& frame = ViewWindowHost::Get();
    if (!frame.HasFrame(view))
        return;
    std::unique_ptr<plat::gdi::DC> dc = ToolDC(view);
    const IPoint doc = view.ClientToDoc(client);
    // The NotXorPen mode makes a second drawing of the same line restore the pixels. This first
    // drawing must therefore come before MoveBaseLine, while the guides are still at their old
    // place. Without a context the guides move all the same, only undrawn.
    if (dc)
        frame.DrawBaseLinePair(view, view.guideDragV, view.guideDragH, *dc, plat::gdi::rop::NotXorPen);
    frame.MoveBaseLine(view, view.guideDragV, view.guideDragH, doc.x, doc.y);
    if (dc)
        frame.DrawBaseLinePair(view, view.guideDragV, view.guideDragH, *dc, plat::gdi::rop::NotXorPen);
}

} // namespace

// ---- Mouse ---------------------------------------------------------------------------------------

void SView::OnLButtonDown(uint32_t flags, IPoint point)
{
    // Only the Selection tool can grab a guide. With other tools both indexes stay at -1, as
    // OnLButtonUp left them.
    if (CurrentToolId == tool::Selection)
        FindGuidesAt(*this, point, guideDragV, guideDragH);
    // A grabbed guide takes the whole gesture: the tool gets no button-down here, and OnMouseMove
    // and OnLButtonUp keep the tool out until the indexes are reset.
    if (guideDragV >= 0 || guideDragH >= 0) {
        viewCursor = GuideCursor(guideDragV, guideDragH);
        guideCursorShown = true;
        return;
    }
    std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
    if (ViewTool* tool = CurrentTool(*this))
        tool->OnLButtonDown(this, dc.get(), flags, point.x, point.y);
}

void SView::OnMouseMove(uint32_t flags, IPoint point)
{
    // The event's flags clear a modifier whose key-up never reached this window. This only clears:
    // a modifier that is down does not set the global here.
    if (!(flags & MouseFlag::Control))
        CtrlHeld = 0;
    if (!(flags & MouseFlag::Shift))
        ShiftHeld = 0;
    if (flags & MouseFlag::LButton) {
        // A client area 800 wide gives 20 to 780 as the inner range, so x = 790 scrolls right and
        // x = 10 scrolls left.
        const IRect inner{EdgeMargin, EdgeMargin, clientWidth - EdgeMargin, clientHeight - EdgeMargin};
        if (!cutPanelOpen) {
            if (point.x > inner.right)
                ScrollHorizontalDuringDrag(DragScrollStep, true);
            else if (point.x < inner.left)
                ScrollHorizontalDuringDrag(-DragScrollStep, true);
            if (point.y > inner.bottom)
                ScrollVerticalDuringDrag(DragScrollStep, true);
            else if (point.y < inner.top)
                ScrollVerticalDuringDrag(-DragScrollStep, true);
        }
        // std::clamp requires its lower bound not to exceed the upper one. A window 30 pixels wide
        // gives left 20 and right 10, so the clamp is skipped there. It comes after the scroll
        // tests because they need the raw position; everything below works with the clamped point.
        if (inner.right >= inner.left && inner.bottom >= inner.top) {
            point.x = std::clamp(point.x, inner.left, inner.right);
            point.y = std::clamp(point.y, inner.top, inner.bottom);
        }
    }
    ViewWindowHost::Get().TrackRulerMarks(*this, point);
    if (CurrentToolId != tool::VisualTransform)
        UpdateSelectionStatus();
    ShowCursorCoordinates(point.x, point.y);

    // During a guide drag the method ends here, so neither the tool nor the cursor choice below
    // sees the move.
    if (guideDragV >= 0 || guideDragH >= 0) {
        viewCursor = GuideCursor(guideDragV, guideDragH);
        MoveDraggedGuides(*this, point);
        return;
    }
    // Created after any edge scrolling, so OnPrepareDC works from the scrolled state of the view.
    std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
    if (dc)
        ViewWindowHost::Get().SampleColourAt(*dc, point);
    if (ViewTool* tool = CurrentTool(*this))
        tool->OnMouseMove(this, dc.get(), flags, point.x, point.y);
    // Hovering uses local indexes. Writing to guideDragV and guideDragH here would start a drag
    // without a click.
    if (CurrentToolId == tool::Selection) {
        int32_t vertical = -1, horizontal = -1;
        FindGuidesAt(*this, point, vertical, horizontal);
        const int32_t cursor = GuideCursor(vertical, horizontal);
        if (cursor != 0) {
            guideCursorShown = true;
            viewCursor = cursor;
            return;
        }
        guideCursorShown = false;
    }
    // The Justify tool may choose its own cursor; 0 means it has none for this point, and CursorAt
    // decides.
    if (ViewTool* justify = CurrentToolId == tool::Justify ? CurrentTool(*this) : nullptr) {
        if (const int32_t cursor = justify->TrackCursor(this, point)) {
            viewCursor = cursor;
            return;
        }
    }
    viewCursor = CursorAt(point);
}

// Ends either a tool gesture or a guide drag, never both, then clears the guide indexes in both
// cases so that the next press starts fresh.
void SView::OnLButtonUp(uint32_t flags, IPoint point)
{
    if (guideDragV < 0 && guideDragH < 0) {
        std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
        if (ViewTool* tool = CurrentTool(*this))
            tool->OnLButtonUp(this, dc.get(), flags, point.x, point.y);
        ToolService::Get().RefreshPanels();
        if (BooleanPanel)
            BooleanPanel->PickPathAt(point.x, point.y);
    } else {
        guideCursorShown = false;
        viewCursor = CursorAt(point);
        // The release point is not clamped as in OnMouseMove, so a guide can be dropped inside the
        // edge band.
        MoveDraggedGuides(*this, point);
    }
    guideDragV = guideDragH = -1;
}

// The view's own handlers come first, and the frame is asked only when Handle returns false. The
// result tells the caller whether anyone took the command, which the double click on a guide uses
// to decide whether to go on.
bool SView::RunCommand(int id)
{
    return Handle(id) || ViewWindowHost::Get().RunFrameCommand(*this, id);
}

bool SView::EditTemplateAt(IPoint point)
{
    if (!m_doc)
        return false;
    // Walks from the end of the list, so where templates overlap the later element wins. Deleted
    // elements remain in the list and have to be skipped.
    for (auto it = m_doc->elements.rbegin(); it != m_doc->elements.rend(); ++it) {
        auto* placeholder = dynamic_cast<CTemplate*>(it->get());
        if (!placeholder || placeholder->m_deleted || !placeholder->HitTest(this, point.x, point.y, 0))
            continue;
        placeholder->EditContent(this);
        // The lock is read after the editing, so a template locked at that point loses its tracker
        // and its selection.
        if (placeholder->m_lock) {
            m_doc->HideTracker(this);
            placeholder->Select(false);
        }
        return true;
    }
    return false;
}

// Tries the targets in a fixed order: guide, template, page corner, then the tool. The first three
// end the handling once they take the click; a guide whose command nobody runs lets it pass on.
void SView::OnLButtonDblClk(uint32_t flags, IPoint point)
{
    if (cutPanelOpen)
        return;
    if (CurrentToolId == tool::Selection) {
        int32_t vertical = -1, horizontal = -1;
        FindGuidesAt(*this, point, vertical, horizontal);
        if ((vertical >= 0 || horizontal >= 0) && RunCommand(cmd::BaseLines))
            return;
        if (EditTemplateAt(point))
            return;
    }
    if (showPage && m_doc) {
        const IRect page = DocRectToClient({0, 0, m_doc->pageWidth, m_doc->pageHeight});
        // The conversion to client coordinates can swap the edges, since the document's vertical
        // axis runs against the screen's. Normalizing makes right and bottom the lower right
        // corner on screen.
        const IRect normal = NormalizedRect(page.left, page.top, page.right, page.bottom);
        // The hot spot is a 20 pixel square with exclusive outer edges: for right = 600, x from
        // 580 to 599 counts.
        if (point.x >= normal.right - 20 && point.x < normal.right && point.y >= normal.bottom - 20 &&
            point.y < normal.bottom) {
            EditPageFormat();
            return;
        }
    }
    {
        // The inner block releases the context before QuickWrite can run below.
        std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
        if (ViewTool* tool = CurrentTool(*this))
            tool->OnLButtonDblClk(this, dc.get(), flags, point.x, point.y);
    }
    // Asked after the tool has handled the click, so a text line selected by that very click
    // counts too.
    if ((CurrentToolId == tool::Selection || CurrentToolId == tool::Text) && m_doc &&
        m_doc->GetSelectedTextLine())
        RunCommand(cmd::QuickWrite);
}

void SView::OnRButtonDown(uint32_t flags, IPoint point)
{
    std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
    if (ViewTool* tool = CurrentTool(*this))
        tool->OnRButtonDown(this, dc.get(), flags, point.x, point.y);
}

void SView::OnRButtonUp(uint32_t flags, IPoint point)
{
    {
        // The context is released at the end of this block, before the context menu is requested.
        std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
        if (ViewTool* tool = CurrentTool(*this))
            tool->OnRButtonUp(this, dc.get(), flags, point.x, point.y);
    }
    OnContextMenu(point);
}

void SView::OnContextMenu(IPoint)
{
    // The window shows the menu; the view alone has no screen.
}

// Returns true only if the view really scrolled. A step that would pass the limit is refused
// whole, not shortened, and leaves position and origin untouched.
bool SView::OnMouseWheel(uint32_t, int32_t delta, IPoint)
{
    const int32_t step = scrollLine.y;
    if (delta > 0) {
        if (scrollPos.y - 3 * step < 0)
            return false;
        scrollPos.y -= 3 * step;
        // The origin moves against the scroll position, as with the sign -1 that HandleVScroll
        // passes.
        originY += static_cast<int32_t>(step * scaleY * 3);
    } else if (delta < 0) {
        if (scrollPos.y + step > scrollTotal.y)
            return false;
        scrollPos.y += step;
        originY -= static_cast<int32_t>(step * scaleY);
    } else {
        return false;
    }
    if (m_doc && (CurrentToolId == tool::Selection || cutPanelOpen)) {
        m_doc->HideTracker(this);
        m_doc->RefreshSelection(this);
    }
    if (m_doc && CurrentToolId == tool::Text && m_doc->textCaret) {
        std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
        m_doc->HideTextCaret(this, dc.get());
        m_doc->ShowTextCaret(this, dc.get(), 0, 0);
        m_doc->DrawCursor(this, dc.get(), false);
    }
    ViewWindowHost::Get().AttachRulers(*this);
    InvalidateAll(true);
    return true;
}

// ---- Keys ------------------------------------------------------------------------------------------

void SView::OnChar(uint32_t character, uint32_t repeat, uint32_t keyData)
{
    {
        std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
        if (ViewTool* tool = CurrentTool(*this))
            tool->OnChar(this, dc.get(), character, repeat, keyData);
    }
    // The tool has already received the character. Space must not switch tools in the Text tool,
    // where it is typed text, nor while the cut panel is open.
    if (character != ToolKey::Space || cutPanelOpen || CurrentToolId == tool::Text)
        return;
    // Space works as a toggle: from Selection it stores Selection in spaceToolId and goes to
    // Point, and the next Space brings Selection back.
    if (CurrentToolId == tool::Point) {
        ViewTools::Select(this, nullptr, spaceToolId, true);
    } else {
        spaceToolId = CurrentToolId;
        ViewTools::Select(this, nullptr, tool::Point, true);
    }
}

void SView::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t keyData)
{
    // The Insert key's toggle is kept here for the whole program, as the keyboard keeps it on
    // other systems: typing reads it to insert or overwrite.
    if (key == InsertKey)
        EditTextSettings().TextInsertToggle = !CurrentTextSettings().TextInsertToggle;
    // Remembers that the tracker was hidden before the tool acted, so that RefreshSelection runs
    // afterwards whatever the key was.
    bool trackerRemoved = false;
    if (CurrentToolId == tool::Selection && m_doc && m_doc->selTracker && (keyData & 1)) {
        m_doc->HideTracker(this);
        trackerRemoved = true;
    }
    {
        std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
        if (ViewTool* tool = CurrentTool(*this))
            tool->OnKeyDown(this, dc.get(), key, repeat, keyData);
    }
    if (key == ToolKey::ScrollLock)
        EditSettings().TemplateEditMode = CurrentSettings().TemplateEditMode ? 0 : 1;
    // The range test relies on the four arrow key codes being consecutive. Arrow keys refresh the
    // selection even when no tracker was hidden.
    if (m_doc && (trackerRemoved || (key >= ToolKey::Left && key <= ToolKey::Down)))
        m_doc->RefreshSelection(this);
}

void SView::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t keyData)
{
    {
        std::unique_ptr<plat::gdi::DC> dc = ToolDC(*this);
        if (ViewTool* tool = CurrentTool(*this))
            tool->OnKeyUp(this, dc.get(), key, repeat, keyData);
    }
    // Cleared after the tool's OnKeyUp, so the tool still finds ShiftHeld as it was during the
    // press.
    if (key == ToolKey::Shift)
        ShiftHeld = 0;
}

// A tracker hit takes precedence over the tool's cursor, unless Ctrl is held. If nothing is hit or
// SetTrackerCursor declines, the tool's cursor is used.
int32_t SView::CursorAt(IPoint point)
{
    if (m_doc && m_doc->selTracker && !CtrlHeld) {
        const int32_t hit = m_doc->HitTestTracker(point);
        if (hit >= 0 && m_doc->SetTrackerCursor(this, hit))
            return ToolCursorKind::Tracker;
    }
    return ToolService::Get().Cursor(CurrentToolId);
}

// ---- Scrolling -----------------------------------------------------------------------------------

namespace {

// One axis of the scroll bookkeeping. `sign` is +1 when a step forward increases the origin.
bool ScrollAxis(int code, int32_t thumb, int32_t& position, int32_t limit, int32_t step, double scale,
                int32_t& origin, int32_t sign)
{
    // The result says whether the code is known, not whether anything moved: a step blocked at the
    // limit still returns true, and the callers then repaint.
    switch (code) {
    case SView::LineUp:
    case SView::PageUp:
        // Page steps are as long as line steps. At position 5 with step 10 nothing moves, because
        // 5 - 10 is below zero.
        if (position - step >= 0) {
            position -= step;
            origin -= sign * static_cast<int32_t>(step * scale);
        }
        return true;
    case SView::LineDown:
    case SView::PageDown:
        if (position + step <= limit) {
            position += step;
            origin += sign * static_cast<int32_t>(step * scale);
        }
        return true;
    // ThumbTrack has already applied the movement by the time these arrive, so there is nothing
    // left to do.
    case SView::ThumbPosition:
    case SView::EndScroll:
        return true;
    case SView::ThumbTrack:
        // The origin needs the old position for the difference, so it is updated first. From 100
        // to 110 at scale 2 with sign -1 it drops by 20. The thumb is not checked against the
        // limit.
        origin += sign * static_cast<int32_t>(scale * (thumb - position));
        position = thumb;
        return true;
    default:
        return false;
    }
}

} // namespace

// Moves and invalidates only. Tracker, tool feedback and rulers are left to OnHScroll and
// ScrollDuringDrag, which wrap this call.
bool SView::HandleHScroll(int code, int32_t thumb)
{
    if (!ScrollAxis(code, thumb, scrollPos.x, scrollTotal.x, scrollLine.x, scaleX, originX, 1))
        return false;
    InvalidateAll(true);
    return true;
}

bool SView::HandleVScroll(int code, int32_t thumb)
{
    // Down the screen is down the document.
    if (!ScrollAxis(code, thumb, scrollPos.y, scrollTotal.y, scrollLine.y, scaleY, originY, -1))
        return false;
    InvalidateAll(true);
    return true;
}

void SView::OnHScroll(int code, int32_t thumb)
{
    // Kept in a variable because the state it tests may differ once the tracker is hidden, and the
    // refresh after the scroll must match the removal before it.
    const bool removed = m_doc && ((CurrentToolId == tool::Selection && m_doc->selTracker) || cutPanelOpen);
    if (removed)
        m_doc->HideTracker(this);
    HandleHScroll(code, thumb);
    if (removed)
        m_doc->RefreshSelection(this);
    ViewWindowHost::Get().AttachRulers(*this);
}

void SView::OnVScroll(int code, int32_t thumb)
{
    const bool removed = m_doc && ((CurrentToolId == tool::Selection && m_doc->selTracker) || cutPanelOpen);
    if (removed)
        m_doc->HideTracker(this);
    HandleVScroll(code, thumb);
    if (removed)
        m_doc->RefreshSelection(this);
    ViewWindowHost::Get().AttachRulers(*this);
}

namespace {

// Scrolls one axis while a button is held. Whatever was drawn over the view is removed at the old
// origin, the view scrolls, and the same things are drawn at the new one, so the order of the two
// halves must stay mirrored.
void ScrollDuringDrag(SView& view, bool horizontal, int32_t amount, bool tracker)
{
    if (view.cutPanelOpen)
        return;
    SDoc* doc = view.GetDocument();
    const bool selection = CurrentToolId == tool::Selection && tracker;
    if (selection && doc && doc->selTracker)
        doc->HideTracker(&view);
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    if (dc)
        dc->SetROP2(plat::gdi::rop::NotXorPen);
    // Erases the guides by drawing them again in NotXorPen mode; the matching call after the
    // scroll puts them back.
    if (dc)
        ViewWindowHost::Get().DrawBaseLines(view, *dc);
    ViewTool* tool = CurrentTool(view);
    if (horizontal) {
        if (tool)
            tool->HideFeedbackBeforeHScroll(&view, dc.get());
        // ThumbTrack takes an absolute position, which allows a step of any size and, having no
        // limit check, lets a drag go beyond the normal range.
        view.HandleHScroll(SView::ThumbTrack, view.scrollPos.x + amount);
        if (tool)
            tool->ShowFeedbackAfterHScroll(&view, dc.get(), amount);
    } else {
        if (tool)
            tool->HideFeedbackBeforeVScroll(&view, dc.get());
        view.HandleVScroll(SView::ThumbTrack, view.scrollPos.y + amount);
        if (tool)
            tool->ShowFeedbackAfterVScroll(&view, dc.get());
    }
    if (dc)
        ViewWindowHost::Get().DrawBaseLines(view, *dc);
    if (selection && doc)
        doc->RefreshSelection(&view);
    ViewWindowHost::Get().AttachRulers(view);
    ++view.dragScrollCount;
}

} // namespace

// A positive dx scrolls to the right, a negative one to the left. With tracker false the selection
// tracker is neither hidden nor refreshed.
void SView::ScrollHorizontalDuringDrag(int32_t dx, bool tracker)
{
    ScrollDuringDrag(*this, true, dx, tracker);
}

void SView::ScrollVerticalDuringDrag(int32_t dy, bool tracker)
{
    ScrollDuringDrag(*this, false, dy, tracker);
}

// A view can exist without a window, and the call then does nothing.
void SView::TakeFocus()
{
    if (m_window)
        m_window->TakeFocus();
}
