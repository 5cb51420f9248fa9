// The document's side of a text on a path: the layout, then the tracker, the caret and the
// repaint of what changed.

#include "pathops/TextOnPathLayout.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"

void SDoc::LayoutTextOnPath(CSuperPath* composite, plat::gdi::DC* dc, ViewMapping* view, int32_t caretFlag)
{
    if (!composite)
        return;
    const IRect area = LayOutTextOnPath(*composite, dc, view, caretFlag);
    HideTracker(view);
    RefreshSelection(view);
    if (caretFlag != 0) {
        HideTextCaret(view, dc);
        ShowTextCaret(view, dc, 0, 0);
        DrawCursor(view, dc, false);
    }
    if (!view || area == IRect{})
        return;
    const IRect client = Normalized(view->DocRectToClient(area));
    view->InvalidateArea({client.left - 10, client.top - 10, client.right + 10, client.bottom + 10}, true);
}
