// Spreading the spaces of multi-line texts so that every line reaches the width of the text.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"

namespace {

// Justifies the selected text lines: each is left-aligned, has its bounds recomputed and then gets
// its spaces spread. Its box before, between and after these steps joins one repaint area. The
// undo state is saved first, so it holds the untouched texts.
IRect Unite(const IRect& area, const IRect& bounds)
{
    const IRect normal = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    // A default rectangle means nothing is gathered yet, so the first box is taken alone.
    return area == IRect{} ? normal : UnionRects(area, normal);
}

} // namespace

void SDoc::JustifyTextSpaces(ViewMapping* view)
{
    SaveUndoSelection(false, IDS_UNDO_ALIGNMENT, true);
    IRect area;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.IsSelected() || !element.IsTextLine())
            continue;
        ETextLine* line = element.GetTextLine();
        if (!line)
            continue;
        area = Unite(area, line->GetBoundRect(true));
        // Spreading starts from left-aligned lines, whatever alignment they had before.
        line->AlignLinesLeft(line->GetBoundRect(false).left, 0);
        line->Recalc(1);
        area = Unite(area, line->GetBoundRect(true));
        line->JustifySpaces();
        line->Recalc(1);
        area = Unite(area, line->GetBoundRect(true));
    }
    HideTracker(view);
    RefreshSelection(view);
    if (view && area != IRect{})
        InvalidateArea(view, area);
    SetModified(true);
}
