// Lining the selection up on an edge or a centre of its own bounds or of the page; a lone
// selected text line justifies its lines instead.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/settings/Profile.h"

#include <algorithm>

namespace {

constexpr uint32_t VerticalCentringUndoLabel = 2508; // "&Annule   Justification centrée\tCtrl+Z"
// The repaint reaches a little past the bounds, for the pen.
constexpr int32_t AlignmentRepaintMargin = 5;

// The wrappers below pass these values as integers and AlignSelection casts them back. A code
// outside the list matches no case, so no element moves.
enum class Edge { Left, Right, CentreX, CentreY, Bottom, Top };

// Document rectangle with its y edges in order: low is the lower edge on the page.
struct Reference {
    int32_t left = 0;
    int32_t right = 0;
    int32_t low = 0;
    int32_t high = 0;
};

// Rectangles may carry their edges in either order, so each pair is sorted: top 800 and bottom 200
// give low 200 and high 800. TargetOf can then take low as the bottom and high as the top without
// testing.
Reference ReferenceOf(const IRect& rect)
{
    return {std::min(rect.left, rect.right), std::max(rect.left, rect.right), std::min(rect.top, rect.bottom),
            std::max(rect.top, rect.bottom)};
}

// The page, or with "Preference"/"Justification" set the printable area the view draws.
Reference PageReference(SDoc& doc, ViewMapping* view)
{
    plat::Profile& profile = plat::Profile::Application();
    const int32_t printable = profile.GetInt("Preference", "Justification", 0);
    // Writing back the value just read leaves the setting unchanged, but stores the default 0 when
    // the key was absent.
    profile.WriteInt("Preference", "Justification", printable);
    if (printable != 0)
        return ReferenceOf(view ? view->printableRect : IRect{});
    // The page starts at the document origin and y grows upwards, so low is 0 and high is
    // pageHeight.
    return ReferenceOf({0, 0, doc.pageWidth, doc.pageHeight});
}

int32_t TargetOf(Edge edge, const Reference& r)
{
    switch (edge) {
    case Edge::Left:
        return r.left;
    case Edge::Right:
        return r.right;
    case Edge::CentreX:
        // Integer halving drops the fraction: left 100 and right 201 give 150.
        return (r.left + r.right) / 2;
    case Edge::CentreY:
        return (r.low + r.high) / 2;
    case Edge::Bottom:
        return r.low;
    case Edge::Top:
        return r.high;
    }
    return 0;
}

// Used only when the text element is the whole selection. Unless the page is the reference, the
// target then comes from the element's own bounds, and moving it there as one block would change
// nothing, so its line methods get the target instead.
void AlignTextLine(ETextLine& line, Edge edge, int32_t target)
{
    switch (edge) {
    case Edge::Left:
        line.AlignLinesLeft(target, 0);
        break;
    case Edge::Right:
        line.AlignLinesRight(target, 0);
        break;
    case Edge::CentreX:
        line.CenterLines(target, 0);
        break;
    case Edge::CentreY:
        line.CenterVertically(target);
        break;
    case Edge::Bottom:
        line.AlignLinesBottom(target);
        break;
    case Edge::Top:
        line.AlignLinesTop(target);
        break;
    }
}

// The element's edge, lowest or highest on the page, on the line; element bounds may hold
// their y edges either way round.
void AlignElementEdgeY(SElem& element, bool highest, int32_t target)
{
    const IRect r = element.GetBoundRect(false);
    const int32_t edge = highest ? std::max(r.top, r.bottom) : std::min(r.top, r.bottom);
    // Both points share r.left, so the move is purely vertical. With y edges 300 and 100 and a
    // target of 500, highest picks 300 and the element rises by 200; otherwise 100 is picked and
    // it rises by 400.
    element.Move(r.left, edge, r.left, target);
}

void AlignElement(SElem& element, Edge edge, int32_t target)
{
    switch (edge) {
    case Edge::Left:
        element.AlignLeft(target);
        break;
    case Edge::Right:
        element.AlignRight(target);
        break;
    case Edge::CentreX:
        element.AlignCenterX(target);
        break;
    case Edge::CentreY:
        element.AlignCenterY(target);
        break;
    case Edge::Bottom:
        AlignElementEdgeY(element, false, target);
        break;
    case Edge::Top:
        AlignElementEdgeY(element, true, target);
        break;
    }
}

IRect ClientArea(ViewMapping& view, const IRect& document)
{
    const IRect client = view.DocRectToClient(document);
    // The corners are put in order after the mapping because the caller subtracts its margin from
    // left and top and adds it to right and bottom; on a reversed pair that would shrink the area.
    return NormalizedRect(client.left, client.top, client.right, client.bottom);
}

} // namespace

int32_t SDoc::CountSelectedElements()
{
    return static_cast<int32_t>(std::count_if(elements.begin(), elements.end(), [](const auto& element) {
        return element->m_deleted == 0 && element->IsSelected();
    }));
}

// Works out one target for the whole selection, saves the undo state, moves each selected element
// to that target, then restores the caret and repaints. With nothing selected, no undo state is
// saved.
void SDoc::AlignSelection(ViewMapping* view, plat::gdi::DC* dc, int32_t edgeCode, bool page)
{
    const auto edge = static_cast<Edge>(edgeCode);
    const bool horizontal = edge == Edge::Left || edge == Edge::Right || edge == Edge::CentreX;
    // Top and bottom alignment leave the caret of the text being typed where it is.
    const bool touchesCaret = horizontal || edge == Edge::CentreY;
    const bool typing = DocumentHost::Get().CurrentTool() == tool::Text;

    // Taken before any element moves: these bounds serve both as the reference and as the old
    // place to repaint.
    const IRect selectionBounds = GetSelectionBounds(false, 0, false);
    // Top and bottom alignment stay on the selection's bounds even when the page is asked for.
    const bool withPage = page && (horizontal || edge == Edge::CentreY);
    const Reference reference = withPage ? PageReference(*this, view) : ReferenceOf(selectionBounds);
    const IRect referenceRect{reference.left, reference.low, reference.right, reference.high};
    if (touchesCaret) {
        if (typing)
            HideTextCaret(view, dc);
        else
            textCaret.reset();
    }

    const int32_t count = CountSelectedElements();
    IRect moved;
    if (count > 0) {
        // Must come before the first move, so that the undo state holds the old positions.
        SaveUndoSelection(false, edge == Edge::CentreY ? VerticalCentringUndoLabel : IDS_UNDO_ALIGNMENT,
                          true);
        const int32_t target = TargetOf(edge, reference);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            SElem& element = **it;
            if (element.m_deleted || !element.IsSelected())
                continue;
            // A text line selected along with others is aligned as a plain element, and so is one
            // whose GetTextLine gives null.
            ETextLine* line = count == 1 && element.IsTextLine() ? element.GetTextLine() : nullptr;
            if (line)
                AlignTextLine(*line, edge, target);
            else
                AlignElement(element, edge, target);
            // Brings the element up to date before its bounds join the moved area.
            element.Recalc(0);
            moved = UnionRects(moved, element.GetBoundRect(true));
        }
    }

    // The caret hidden above is shown again only after the text has moved. Outside the text tool
    // it was dropped instead, and nothing is restored.
    if (touchesCaret && typing) {
        ShowTextCaret(view, dc, 0, 0);
        DrawCursor(view, dc, false);
    }
    HideTracker(view);
    RefreshSelection(view);
    if (view) {
        // Old and new places both: a page reference need not hold where the elements were.
        const IRect area = UnionRects(referenceRect, UnionRects(selectionBounds, moved));
        const IRect client = ClientArea(*view, area);
        view->InvalidateArea({client.left - AlignmentRepaintMargin, client.top - AlignmentRepaintMargin,
                              client.right + AlignmentRepaintMargin, client.bottom + AlignmentRepaintMargin},
                             true);
    }
    SetModified(true);
}

void SDoc::AlignTextLeft(ViewMapping* view, plat::gdi::DC* dc, int32_t page)
{
    AlignSelection(view, dc, static_cast<int32_t>(Edge::Left), page != 0);
}

void SDoc::AlignTextRight(ViewMapping* view, plat::gdi::DC* dc, int32_t page)
{
    AlignSelection(view, dc, static_cast<int32_t>(Edge::Right), page != 0);
}

void SDoc::CenterTextHorizontally(ViewMapping* view, int32_t page, plat::gdi::DC* dc)
{
    AlignSelection(view, dc, static_cast<int32_t>(Edge::CentreX), page != 0);
}

void SDoc::CenterTextVertically(ViewMapping* view, int32_t page, plat::gdi::DC* dc)
{
    AlignSelection(view, dc, static_cast<int32_t>(Edge::CentreY), page != 0);
}

void SDoc::AlignTextBottom(ViewMapping* view, plat::gdi::DC* dc, int32_t)
{
    AlignSelection(view, dc, static_cast<int32_t>(Edge::Bottom), false);
}

void SDoc::AlignTextTop(ViewMapping* view, plat::gdi::DC* dc, int32_t)
{
    AlignSelection(view, dc, static_cast<int32_t>(Edge::Top), false);
}
