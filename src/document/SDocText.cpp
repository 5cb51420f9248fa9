// Text commands of the document: the rotation of text lines through the rotation dialog, and
// the text caret that marks where typing goes.

#include "document/SDoc.h"

#include "document/SCursor.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/ui/WaitCursor.h"

#include <vector>

namespace {

constexpr uint32_t RotationUndoText = 2472;

} // namespace

void SDoc::RotateSelectedText(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!view)
        return;
    const bool typing = DocumentHost::Get().CurrentTool() == tool::Text;
    const std::vector<ETextLine*> candidates = GetTextCommandTargets();

    struct {
        double angle = 0.0, centreX = 0.0, centreY = 0.0;
    } dialog;
    IRect area;
    bool levelOpen = false;
    for (ETextLine* line : candidates) {
        // A line never turned proposes the middle of its bounds as the centre.
        if (line->m_rotation == 0.0) {
            const IRect bounds = line->GetBoundRect(false);
            line->m_circleCenterX = (static_cast<double>(bounds.left) + bounds.right) / 2.0;
            line->m_circleCenterY = (static_cast<double>(bounds.top) + bounds.bottom) / 2.0;
        }
        if (line == candidates.front()) {
            dialog.angle = line->m_rotation;
            dialog.centreX = view->ToDisplayUnits(line->m_circleCenterX);
            dialog.centreY = view->ToDisplayUnits(line->m_circleCenterY);
            if (!DocumentHost::Get().AskRotation(dialog.angle, dialog.centreX, dialog.centreY))
                return;
        }

        area = UnionRects(area, line->GetBoundRect(true));
        plat::ui::WaitCursor wait;
        SaveUndoState(line, false, RotationUndoText, !levelOpen);
        levelOpen = true;
        line->m_circleCenterX = view->FromDisplayUnits(dialog.centreX);
        line->m_circleCenterY = view->FromDisplayUnits(dialog.centreY);
        // The angle in the dialog is the line's whole turn: the line turns by what it lacks.
        line->RotateCharacters(dialog.angle - line->m_rotation, line->m_circleCenterX, line->m_circleCenterY);
        line->Recalc(1);
        // The turned line must be saved like any other change of the page.
        SetModified(true);
        area = UnionRects(area, line->GetBoundRect(true));
        // The line's caret takes its new place and style; the mark itself is moved once, by the
        // document's hide and show below, so that the old one is inverted away exactly once.
        line->ShowCaret(view, nullptr, 1);
    }

    if (area == IRect{})
        return;
    if (typing)
        HideTextCaret(view, dc);
    HideTracker(view);
    RefreshSelection(view);
    const IRect client = view->DocRectToClient(area);
    view->InvalidateArea(NormalizedRect(client.left, client.top, client.right, client.bottom), true);
    if (typing) {
        ShowTextCaret(view, dc, 0, 0);
        DrawCursor(view, dc, false);
    }
}

void SDoc::HideTextCaret(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!textCaret)
        return;
    // The caret is inverted on the page: drawn again, it is gone.
    DrawCursor(view, dc, false);
    textCaret.reset();
}

void SDoc::ShowTextCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t refresh, int32_t draw)
{
    if (textCaret)
        return;
    ETextLine* line = AnyTextLineActive();
    if (!line)
        return;
    // The line keeps its caret segment up to date as it is typed into; `refresh` takes it from
    // the typing transform instead of the caret character.
    if (refresh)
        line->UpdateCaretRect(view);
    else
        line->SetCaretIndex(view, -1);
    textCaret.reset(new SCursor(line->m_sparePoint1.x, line->m_sparePoint1.y, line->m_sparePoint2.x,
                                line->m_sparePoint2.y));
    if (draw)
        DrawCursor(view, dc, true);
}

void SDoc::DeleteTextCaret(ViewMapping*)
{
    textCaret.reset();
}

void SDoc::MoveTextCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!textCaret || !dc)
        return;
    textCaret->Init(x1, y1, x2, y2);
    DrawCursor(view, dc, false);
}
