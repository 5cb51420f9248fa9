/*
 * Aligns the selected elements to the guide lines under a mouse release. While the pointer hovers,
 * TrackGuideSide writes LeftFlag and AboveFlag; the release looks the lines up again and reads
 * those flags to choose the edge of each element that lands on the line. Start has to run before
 * the release, because the release searches with the stored ScaleX and ScaleY, while the hover
 * uses the view's current scales. A release that finds no line changes nothing and leaves the tool
 * current.
 */
#include "tools/SToolJust.h"

#include "document/DocCommandStrings.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "platform/ui/WaitCursor.h"
#include "tools/CurrentTool.h"
#include "tools/ShapeAidStrings.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <optional>

void SToolJust::Start(SView* view)
{
    ScaleX = view->scaleX;
    ScaleY = view->scaleY;
}

int32_t SToolJust::TrackGuideSide(SView* view, IPoint client)
{
    const ToolWindowHost& frame = ToolWindowHost::Get();
    if (!view || !frame.HasFrame(*view))
        return 0;
    const IPoint p = view->ClientToDoc(client);
    const auto [vertical, horizontal] = frame.FindBaseLineAt(*view, p, view->scaleX, view->scaleY);
    // A negative index means no line on that axis, and its flag then keeps the value of the last
    // hover that found one.
    if (vertical >= 0)
        LeftFlag = frame.IsLeftOfVerticalBaseLine(*view, vertical, p.x) ? 1 : 0;
    if (horizontal >= 0)
        AboveFlag = frame.IsAboveHorizontalBaseLine(*view, horizontal, p.y) ? 1 : 0;
    if (vertical >= 0 && horizontal >= 0) {
        if (AboveFlag)
            return LeftFlag ? 3128 : 3130;
        return LeftFlag ? 3131 : 3129;
    }
    if (vertical >= 0)
        return LeftFlag ? 3120 : 3125;
    if (horizontal >= 0)
        return AboveFlag ? 3126 : 3127;
    return 0;
}

void SToolJust::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonUp(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    const ToolWindowHost& frame = ToolWindowHost::Get();
    if (!doc || !frame.HasFrame(*view))
        return;
    const IPoint p = view->ClientToDoc({x, y});
    const auto [vertical, horizontal] = frame.FindBaseLineAt(*view, p, ScaleX, ScaleY);
    if (vertical < 0 && horizontal < 0)
        return;
    plat::ui::WaitCursor wait;
    const auto [gx, gy] = frame.BaseLinePositions(*view, vertical, horizontal);
    bool newLevel = true;
    auto record = [&](SElem* element) {
        // The first saved element opens the undo level and the later ones join it, so one undo
        // brings the whole selection back.
        doc->SaveUndoState(element, false, IDS_UNDO_ALIGNMENT, newLevel);
        newLevel = false;
    };
    for (const auto& owned : doc->elements) {
        SElem* element = owned.get();
        if (element->m_deleted || !element->IsSelected())
            continue;
        // Collects the bounds before and after each move, so that both the old and the new place
        // are repainted.
        std::optional<IRect> area;
        auto addToArea = [&](const IRect& r) { area = area ? UnionRects(*area, r) : r; };
        // One snapshot per element: at a crossing both moves must come back with one undo.
        bool recorded = false;
        auto recordOnce = [&] {
            if (!recorded)
                record(element);
            recorded = true;
        };
        if (vertical >= 0) {
            addToArea(element->GetBoundRect(true));
            recordOnce();
            const IRect b = element->GetBoundRect(false);
            // With gx = 500 and an element from 100 to 160, the left side gives toX = 440, which
            // puts the right edge on 500; the other side puts the left edge there.
            const int32_t toX = LeftFlag ? gx - (b.right - b.left) : gx;
            element->Move(b.left, b.top, toX, b.top);
            element->Recalc(0);
            addToArea(element->GetBoundRect(true));
        }
        if (horizontal >= 0) {
            addToArea(element->GetBoundRect(true));
            recordOnce();
            // Read again because the vertical step may already have moved the element.
            const IRect b = element->GetBoundRect(false);
            // Bottom is the greater y here. Above a line at 200, an element 30 high gets its
            // bottom at 230 and its top on the line.
            const int32_t toY = AboveFlag ? gy + (b.bottom - b.top) : gy;
            element->Move(b.left, b.bottom, b.left, toY);
            element->Recalc(0);
            addToArea(element->GetBoundRect(true));
        }
        if (area) {
            doc->HideTracker(view);
            doc->InvalidateArea(view, *area);
            doc->RefreshSelection(view);
        }
    }
    CurrentToolId = SelectionToolId;
}
