/*
 * Turns mouse, keyboard and view commands into edits of one text line. A press finds or creates
 * the line, a drag becomes a range of character indices, and keys or commands hand a range to the
 * line, which changes its own characters. The line pointers are not owned, so LiveLine must check
 * them before most entry points use them. Cell rectangles, drag hits and highlight are computed
 * from the shared boxes, built from the line. The highlight is an inversion, so highlightFirst and
 * highlightLast must match the screen, and erasing it needs the boxes it was drawn from.
 */
#include "tools/SToolTex.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/CTemplate.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/system/Screen.h"
#include "settings/StaticInit.h"
#include "tools/SToolSel.h"
#include "view/SView.h"

#include <algorithm>

namespace {

// "&Annule   Transformation sur le texte\tCtrl+Z"
constexpr uint32_t TextChangeUndoText = 2702;

// The slant of italic typing in a stroke font, as a shear factor.
constexpr double StrokeItalicSlant = 0.2094;

bool IsEmpty(const IRect& r)
{
    // Crossed corners count as empty just like zero width or height, so a rectangle that may be
    // flipped has to be normalised before it is tested here.
    return r.right <= r.left || r.bottom <= r.top;
}

// What is left of `a` once `b` is taken away, when that is one rectangle: `b` must cross `a`
// from side to side; otherwise `a` is left whole.
IRect SubtractRect(IRect a, const IRect& b)
{
    if (IsEmpty(a))
        return {};
    // Edges that merely touch are no overlap: with b.left equal to a.right nothing is taken away.
    if (IsEmpty(b) || b.left >= a.right || b.right <= a.left || b.top >= a.bottom || b.bottom <= a.top)
        return a;
    const bool spansHeight = b.top <= a.top && b.bottom >= a.bottom;
    const bool spansWidth = b.left <= a.left && b.right >= a.right;
    if (spansHeight && spansWidth)
        return {};
    // With a running from 0 to 30 and b from 20 to 40, a keeps 0 to 20. A b that lies strictly
    // inside the width, say 10 to 20, would leave two pieces; neither branch takes it and a comes
    // back whole.
    if (spansHeight) {
        if (b.left <= a.left)
            a.left = b.right;
        else if (b.right >= a.right)
            a.right = b.left;
    } else if (spansWidth) {
        if (b.top <= a.top)
            a.top = b.bottom;
        else if (b.bottom >= a.bottom)
            a.bottom = b.top;
    }
    return a;
}

int64_t Area(const IRect& r)
{
    // The width is widened before the multiplication: 100000 by 30000 gives 3000000000, which does
    // not fit in 32 bits.
    return IsEmpty(r) ? 0 : static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

// The solid black inverting fill of the highlight, with the context's tools put back after.
class HighlightPainter {
public:
    explicit HighlightPainter(plat::gdi::DC& dc) : dc_(dc)
    {
        // Black has all bits 0, so NotXorPen yields the inverse of the pixel underneath, and
        // filling the same rectangle a second time restores it. The null pen keeps an outline from
        // being drawn around the fill.
        brush_ = dc_.SelectBrush({plat::gdi::brush::Solid, 0, 0});
        pen_ = dc_.SelectPen({plat::gdi::pen::Null, 1, 1, 0});
        rop_ = dc_.SetROP2(plat::gdi::rop::NotXorPen);
    }
    ~HighlightPainter()
    {
        dc_.SetROP2(rop_);
        dc_.SelectPen(pen_);
        dc_.SelectBrush(brush_);
    }
    HighlightPainter(const HighlightPainter&) = delete;
    HighlightPainter& operator=(const HighlightPainter&) = delete;

private:
    // Held by reference and used again in the destructor, so the context must outlive the painter.
    plat::gdi::DC& dc_;
    plat::gdi::BrushRecord brush_;
    plat::gdi::PenRecord pen_;
    int rop_ = 0;
};

// The composite whose text is the line, when it is the text of a text on a path.
CSuperPath* CompositeOf(SDoc& doc, const ETextLine* line)
{
    for (auto& element : doc.elements) {
        // Deleted composites are passed over here, whereas HolderOf also reports a holder that is
        // marked deleted but still in the list.
        if (element->m_deleted || !element->IsSuperPath())
            continue;
        auto* composite = static_cast<CSuperPath*>(element.get());
        if (composite->m_shownText.get() == line || composite->m_straightText.get() == line)
            return composite;
    }
    return nullptr;
}

// The element of the document's list that holds the line, or null when the line is gone.
SElem* HolderOf(SDoc& doc, const ETextLine* line)
{
    // The line is compared by address and not dereferenced, so the question can be asked about a
    // pointer whose object may already be gone. LiveLine depends on this.
    for (auto& element : doc.elements) {
        if (element.get() == line)
            return element.get();
        if (element->IsSuperPath()) {
            auto* composite = static_cast<CSuperPath*>(element.get());
            if (composite->m_shownText.get() == line || composite->m_straightText.get() == line)
                return element.get();
        }
    }
    return nullptr;
}

// Slants the typing transform about its own origin.
void SlantTypingTransform(ETextLine& line, double factor)
{
    Matrice toOrigin, slant, back;
    // The shear is applied with the matrix's own origin moved to 0,0, which a shear leaves in
    // place; without the two translations slanted typing would also drift sideways by an amount
    // depending on its position on the page.
    toOrigin.SetTranslation(-line.m_currentMatrix.m02, -line.m_currentMatrix.m12);
    slant.SetSlant(factor);
    back.SetTranslation(line.m_currentMatrix.m02, line.m_currentMatrix.m12);
    line.m_currentMatrix = line.m_currentMatrix.Multiply(toOrigin).Multiply(slant).Multiply(back);
}

// Whether every character first..last has that byte of its font set.
bool EveryCharacterHas(const ETextLine& line, int32_t first, int32_t last,
                       uint8_t plat::gdi::FontRecord::*flag)
{
    const int32_t end = static_cast<int32_t>(line.m_chars.size()) - 1;
    // The range is clipped to the existing characters: with 5 characters, -1..9 is read as 0..4. A
    // range with nothing in it answers true, because no character contradicts the style.
    for (int32_t i = std::max(first, 0); i <= std::min(last, end); ++i)
        if (!(line.m_chars[static_cast<std::size_t>(i)].m_logFont.*flag))
            return false;
    return true;
}

// The check mark of a style button: on without a line; without a chosen range the line's own
// flag for what is typed next; else whether every chosen character has the style.
bool StyleChecked(const ETextLine* line, int32_t first, int32_t last, int32_t lineFlag,
                  uint8_t plat::gdi::FontRecord::*flag)
{
    if (!line)
        return true;
    if (last < 0)
        return lineFlag != 0;
    return EveryCharacterHas(*line, first, last, flag);
}

} // namespace

SToolTex::SToolTex(int32_t id) : STool(id) {}

SToolTex::~SToolTex() = default;

// ---- Line being edited ---------------------------------------------------------------------------

ETextLine* SToolTex::LiveLine()
{
    // The document may have dropped the line behind the tool's back (undo, lines left empty):
    // a pointer to it must not be used again.
    if (currentLine && (!lineDoc || !HolderOf(*lineDoc, currentLine) || currentLine->m_deleted)) {
        // HolderOf is asked before m_deleted is read, since a line may be dereferenced only once
        // it is known to be in the list. The boxes and the range go with the line because their
        // indices refer to its characters.
        currentLine = nullptr;
        ResetSelection();
    }
    if (dragLine && (!lineDoc || !HolderOf(*lineDoc, dragLine)))
        dragLine = nullptr;
    return currentLine;
}

void SToolTex::ForgetDocument(const SDoc* doc)
{
    // The closing of a document other than the one being edited leaves the edit untouched.
    if (doc != lineDoc)
        return;
    ResetSelection();
    currentLine = dragLine = nullptr;
    newLine = 0;
    lineDoc = nullptr;
}

void SToolTex::SetCurrentLine(SView* view, ETextLine* line)
{
    ResetSelection();
    currentLine = dragLine = line;
    // LiveLine drops a current line that has no lineDoc, so without a view the document is taken
    // from the line itself.
    lineDoc = view ? view->GetDocument() : (line ? line->m_doc : nullptr);
    newLine = 0;
    BuildSelectionBoxes();
}

void SToolTex::HideCaret(SView* view, plat::gdi::DC* dc)
{
    if (lineDoc)
        lineDoc->HideTextCaret(view, dc);
}

void SToolTex::ShowCaretAgain(SView* view, plat::gdi::DC* dc, int32_t refresh)
{
    if (!lineDoc)
        return;
    lineDoc->ShowTextCaret(view, dc, refresh, 0);
    lineDoc->DrawCursor(view, dc, false);
}

void SToolTex::RepaintDocRect(SView* view, const IRect& rect, int32_t grow) const
{
    if (!view || IsEmpty(Normalized(rect)))
        return;
    // Normalised once more after the mapping, because the conversion to client pixels may swap the
    // corners; growing a flipped rectangle would shrink it instead.
    const IRect client = Normalized(view->DocRectToClient(Normalized(rect)));
    view->InvalidateArea({client.left - grow, client.top - grow, client.right + grow, client.bottom + grow},
                         true);
}

// ---- Mouse -----------------------------------------------------------------------------------------

void SToolTex::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // A click into a text placeholder types into the placeholder itself, not into a line.
    if (SwitchTemplateTextEdit(view, dc, doc, x, y))
        return;
    STool::OnLButtonDown(view, dc, flags, x, y);
    // Checked before the highlight is touched: if the old line is gone, this also unsets
    // highlightFirst, and the erase below is skipped instead of working from boxes of a vanished
    // line.
    LiveLine();
    doc->HideTextCaret(view, dc);
    if (highlightFirst >= 0)
        EraseSelectionHighlight(view, dc);
    ResetSelection();

    // The line left must not be used once the empty lines are gone.
    currentLine = dragLine = nullptr;
    doc->ResetTextEditFlags();
    // Drawn in an inverting mode, so it must run while the selection still exists; once
    // ClearSelection has emptied it there is nothing left to draw from.
    doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
    doc->ClearSelection(view);
    doc->DeleteEmptyTextLines();

    lineDoc = doc;
    ETextLine* found = nullptr;
    SElem* holder = nullptr;
    // Searched from the back of the list, so where lines overlap the one added to the list last is
    // edited.
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend() && !found; ++it) {
        if ((*it)->m_deleted)
            continue;
        if (ETextLine* line = (*it)->GetTextLine(); line && line->HitTestCharacters(view, x, y)) {
            found = line;
            // The line hit need not be the list element itself: a text on a path keeps its line
            // inside the composite. The selection kind is therefore registered for the holder,
            // while editing works on the line.
            holder = it->get();
        }
    }
    if (found) {
        currentLine = found;
        newLine = 0;
        found->m_isNew = 0;
    } else {
        auto line = std::make_unique<ETextLine>();
        // The plain pointer is taken before ownership moves to the document. The insertion is left
        // out of undo here; OnChar records it at the first character, so a click without typing
        // leaves no undo step.
        currentLine = line.get();
        holder = currentLine;
        doc->AddElementNoUndo(std::move(line));
        currentLine->m_isNew = 1;
        newLine = 1;
    }

    currentLine->Select(true);
    doc->AddSelectionKind(holder);
    currentLine->m_textEditFlag = 1;
    currentLine->PlaceCaretAtPoint(static_cast<int32_t>(flags), x, y, dc, view);
    BuildSelectionBoxes();
    // Read after PlaceCaretAtPoint, which works out the clicked character. The anchor indexes the
    // boxes just built, and OnMouseMove starts its rectangle from that cell.
    anchor = currentLine->m_selectionFirst;
    dragLine = currentLine;
}

void SToolTex::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (LiveLine())
        ShowCaretAgain(view, dc, 0);
    STool::OnLButtonUp(view, dc, flags, x, y);
}

IRect SToolTex::CellRect(ViewMapping* view, int32_t i) const
{
    const CTexteSelection& box = boxes.at(static_cast<std::size_t>(i));
    // A line break has no neighbour on its own line to measure against, and the last box has no
    // successor, so both use their own box. An index outside the boxes throws through at().
    if (box.m_code == 13 || static_cast<std::size_t>(i) + 1 >= boxes.size())
        return Normalized(view->DocRectToClient(box.m_box));
    // A character's cell runs from its origin to the next one's, as tall as the next one's line.
    const CTexteSelection& next = boxes[static_cast<std::size_t>(i) + 1];
    return Normalized(view->DocRectToClient(
        {box.m_originX, box.m_originY, next.m_originX, next.m_originY + next.m_lineHeight}));
}

void SToolTex::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnMouseMove(view, dc, flags, x, y);
    LiveLine();
    // A drag chooses characters only in the line that was pressed and is still the current one. It
    // needs at least one character besides the last entry, and an anchor that is not the last box.
    if (!view || !(flags & MouseFlag::LButton) || !dragLine || dragLine != currentLine ||
        dragLine->m_chars.size() < 2 || anchor < 0 || anchor >= static_cast<int32_t>(boxes.size()) - 1)
        return;
    IRect rect = CellRect(view, anchor);
    // The left edge stays at the anchor's cell and the right edge follows the pointer. With the
    // anchor cell at 100..110, x = 60 gives 60..100 after normalising, so a drag to the left
    // covers the characters before the anchor. Leaving the cell upwards or downwards stretches the
    // rectangle over other lines.
    rect.right = x;
    if (y > rect.bottom)
        rect.bottom = y;
    else if (y < rect.top)
        rect.top = y;
    rect = Normalized(rect);
    lineCount = dragLine->GetLineCount();
    UpdateSelection(view, dc, rect);
}

bool SToolTex::SelectByRect(SView* view, const IRect& rect, int32_t& first, int32_t& chosenLast) const
{
    first = chosenLast = -1;
    // The last box is the end character, which cannot be chosen.
    for (int32_t i = 0; i < static_cast<int32_t>(boxes.size()) - 1; ++i) {
        const IRect cell = CellRect(view, i);
        const int64_t area = Area(cell);
        if (area <= 0)
            continue;
        const IRect common{std::max(cell.left, rect.left), std::max(cell.top, rect.top),
                           std::min(cell.right, rect.right), std::min(cell.bottom, rect.bottom)};
        // More than half must be covered: for a cell of 10 by 20, area 200, a common width of 5
        // gives 2 * 100, which is not above 200, while 6 gives 240 and chooses it. Callers treat
        // first..chosenLast as one run, so characters between them belong to it even when their
        // own cells are not covered.
        if (2 * Area(common) > area) {
            if (first < 0)
                first = i;
            chosenLast = i;
        }
    }
    return first >= 0;
}

void SToolTex::UpdateSelection(SView* view, plat::gdi::DC* dc, const IRect& rect)
{
    if (boxes.empty())
        return;
    int32_t first = -1, chosenLast = -1;
    SelectByRect(view, rect, first, chosenLast);
    // Mouse moves that stay within the same characters end here, which avoids needless drawing.
    if (first == highlightFirst && chosenLast == highlightLast)
        return;
    // Only last is changed; the anchor stays where the press put it, so the two can differ from
    // the range drawn as highlight.
    last = chosenLast;
    if (first >= 0 && dc) {
        HighlightPainter painter(*dc);
        DrawSelection(view, dc, first, chosenLast);
    }
}

// ---- Highlight ---------------------------------------------------------------------------------------

void SToolTex::BuildSelectionBoxes()
{
    boxes.clear();
    if (currentLine)
        currentLine->BuildSelectionBoxes(boxes);
}

void SToolTex::ResetSelection()
{
    boxes.clear();
    anchor = last = highlightFirst = highlightLast = -1;
}

void SToolTex::ClearSelectedFlags()
{
    for (CTexteSelection& box : boxes)
        box.m_reserved = 0;
}

IRect SToolTex::LineRangeRect(ViewMapping* view, int32_t line, int32_t first, int32_t last) const
{
    IRect result{0, 0, 0, 0};
    const int32_t endIndex = static_cast<int32_t>(boxes.size()) - 1;
    // The parameter last hides the member of that name. Reaching the end character makes the whole
    // result empty, not just clipped, so callers must keep last below endIndex.
    if (!view || first < 0 || last >= endIndex)
        return result;
    bool any = false;
    for (int32_t i = first; i <= last; ++i) {
        const CTexteSelection& box = boxes[static_cast<std::size_t>(i)];
        if (box.m_line != line || box.m_code == 13 || box.m_code == 1)
            continue;
        const IRect cell = CellRect(view, i);
        // The first cell is taken as it is; joining it to the zero rectangle would stretch the
        // result to the client origin.
        result = any ? IRect{std::min(result.left, cell.left), std::min(result.top, cell.top),
                             std::max(result.right, cell.right), std::max(result.bottom, cell.bottom)}
                     : cell;
        any = true;
    }
    return result;
}

void SToolTex::DrawSelection(ViewMapping* view, plat::gdi::DC* dc, int32_t first, int32_t last, bool force)
{
    if (!dc || !currentLine || boxes.empty())
        return;
    const bool drawn = highlightFirst >= 0;
    if (drawn && first == highlightFirst && last == highlightLast && !force)
        return;
    const int32_t low = std::min(first, last), high = std::max(first, last);
    const auto inside = [&](int32_t v) { return v >= low && v <= high; };
    // Tests whether an end of the old range lies in the new one. When none does, both ranges are
    // inverted whole, which also holds for a new range strictly inside the old: from 2..8 to 4..6,
    // inverting 4..6 clears it and inverting 2..8 then clears 2, 3, 7 and 8 and marks 4..6 again.
    const bool overlap = !drawn || inside(highlightFirst) || inside(highlightLast);

    // Lines are numbered from 1 and the last box lies on the last line. The caller must already
    // have selected the brush, pen and raster mode, as nothing here sets them.
    const int32_t lines = boxes.back().m_line;
    for (int32_t line = 1; line <= lines; ++line) {
        const IRect old = drawn ? LineRangeRect(view, line, highlightFirst, highlightLast) : IRect{};
        const IRect fresh = LineRangeRect(view, line, first, last);
        if (!overlap) {
            if (!IsEmpty(fresh))
                dc->Rectangle(fresh.left, fresh.top, fresh.right, fresh.bottom);
            if (!IsEmpty(old))
                dc->Rectangle(old.left, old.top, old.right, old.bottom);
            continue;
        }
        // Only the strip by which the line's range changed is inverted. The filled rectangle
        // leaves out its last column and row, so a strip that meets the kept part reaches one
        // pixel into it.
        IRect strip = SubtractRect(fresh, old);
        // Growing from 0..10 to 0..20 leaves the strip 10..20. The old fill ended at pixel 8, so
        // the strip starts at 9 and pixels 9..18 are inverted, exactly what a full fill of 0..20
        // would have added. Without the shift a thin unmarked column would remain at the seam.
        if (!IsEmpty(strip)) {
            if (old.right == strip.left && strip.right > old.right)
                --strip.left;
            else if (old.left == strip.right && strip.right < old.right)
                ++strip.right;
        } else {
            strip = SubtractRect(old, fresh);
            if (IsEmpty(strip))
                continue;
            if (strip.right == old.right && strip.left > old.left)
                --strip.left;
            else if (strip.left == old.left && strip.right < old.right)
                ++strip.right;
        }
        dc->Rectangle(strip.left, strip.top, strip.right, strip.bottom);
    }
    // Stored after the loop, because the loop still reads the old range from these members.
    highlightFirst = first;
    highlightLast = last;
}

void SToolTex::InvertHighlight(SView* view, plat::gdi::DC* dc)
{
    // The rectangles are recomputed from the boxes, so these must still describe the line as it
    // was when the highlight was drawn.
    if (!dc || highlightFirst < 0 || boxes.empty())
        return;
    HighlightPainter painter(*dc);
    for (int32_t line = 1; line <= boxes.back().m_line; ++line) {
        const IRect r = LineRangeRect(view, line, highlightFirst, highlightLast);
        if (!IsEmpty(r))
            dc->Rectangle(r.left, r.top, r.right, r.bottom);
    }
}

void SToolTex::EraseSelectionHighlight(SView* view, plat::gdi::DC* dc)
{
    InvertHighlight(view, dc);
    ResetSelection();
}

void SToolTex::RedrawSelectionHighlight(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!dc || highlightFirst < 0)
        return;
    const int32_t first = highlightFirst, chosenLast = highlightLast;
    // Unset so that DrawSelection takes the highlight as not drawn and fills each line's whole
    // range; comparing with the old range would invert no strip at all. DrawSelection stores the
    // range again at its end.
    highlightFirst = highlightLast = -1;
    BuildSelectionBoxes();
    // Brush and pen are set by hand instead of through HighlightPainter, which would also replace
    // the raster mode that the caller chose.
    const plat::gdi::BrushRecord brush = dc->SelectBrush({plat::gdi::brush::Solid, 0, 0});
    const plat::gdi::PenRecord pen = dc->SelectPen({plat::gdi::pen::Null, 1, 1, 0});
    DrawSelection(view, dc, first, chosenLast, true);
    dc->SelectPen(pen);
    dc->SelectBrush(brush);
}

// ---- Keys ---------------------------------------------------------------------------------------------

void SToolTex::OpenNewLineUndoLevel(SView*)
{
    SDoc* doc = lineDoc;
    if (!doc)
        return;
    doc->EndNodeEditOnElements();
    // The state before the level is "no line": undoing it removes the whole line.
    doc->RecordInsertion(*currentLine);
    currentLine->m_textEditFlag = 1;
    // Cleared so that later characters go into the line without recording its insertion again.
    newLine = 0;
}

void SToolTex::OnChar(SView* view, plat::gdi::DC* dc, uint32_t character, uint32_t repeat, uint32_t keyData)
{
    STool::OnChar(view, dc, character, repeat, keyData);
    if (!LiveLine())
        return;
    if (newLine)
        OpenNewLineUndoLevel(view);
    if (CSuperPath* composite = lineDoc ? CompositeOf(*lineDoc, currentLine) : nullptr;
        composite && composite->HasParts()) {
        // The text of a text on a path is typed into its straight copy and laid out again.
        ETextLine& straight = *composite->m_straightText;
        // The caret position comes from the line on show and is limited to the last character of
        // the straight copy, whose length may differ. The caret of the copy is switched off while
        // the key is typed into it.
        straight.m_caretIndex =
            std::min(currentLine->m_caretIndex, static_cast<int32_t>(straight.m_chars.size()) - 1);
        straight.m_caretEnabled = 0;
        straight.TypeKey(view, dc, static_cast<int32_t>(character));
        straight.m_caretEnabled = 1;
        straight.Recalc(1);
        lineDoc->LayoutTextOnPath(composite, dc, view, 1);
    } else {
        // Characters must be painted plainly even if the context was left in an inverting mode;
        // the previous mode is put back afterwards.
        const int rop = dc ? dc->SetROP2(plat::gdi::rop::CopyPen) : 0;
        currentLine->TypeKey(view, dc, static_cast<int32_t>(character));
        currentLine->Recalc(1);
        if (dc)
            dc->SetROP2(rop);
    }
    // Typed text is a change of the page like any other: closing must offer to save it.
    if (lineDoc)
        lineDoc->SetModified(true);
}

void SToolTex::OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData)
{
    STool::OnKeyDown(view, dc, key, repeat, keyData);
    if (!LiveLine())
        return;
    const int32_t code = static_cast<int32_t>(key);
    if (SToolSel::ControlKeyDown()) {
        // With Control held the chosen range and its highlight stay as they are, so that a
        // shortcut can still act on them.
        currentLine->HandleEditKey(view, dc, code, true);
        return;
    }
    // The key takes the highlighted range; the highlight itself is inverted away first so that
    // no trace of it stays where the text does not repaint.
    const int32_t first = highlightFirst, chosenLast = highlightLast;
    InvertHighlight(view, dc);
    boxes.clear();
    // HandleEditKey finds the range to act on in the line's own fields, so the highlighted range
    // is copied there first, and the tool's unset values are written back once the key is done.
    currentLine->m_selectionFirst = first;
    currentLine->m_selectionLast = chosenLast;
    anchor = last = highlightFirst = highlightLast = -1;
    // The document is marked changed by comparing the number of characters, so a key that merely
    // moves the caret does not mark it.
    const std::size_t before = currentLine->m_chars.size();
    currentLine->HandleEditKey(view, dc, code, false);
    currentLine->m_selectionFirst = anchor;
    currentLine->m_selectionLast = last;
    if (lineDoc && currentLine->m_chars.size() != before)
        lineDoc->SetModified(true);
}

void SToolTex::ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC*, int32_t distance)
{
    if (!view || !LiveLine() || distance <= 0)
        return;
    const plat::system::ScreenMetrics screen = plat::system::GetScreenMetrics();
    // The right edge may lie beyond the window, so the excess is subtracted again on the left.
    // With a screen of 1920, a client width of 1000 and a distance of 50, left is 1920 - 50 - 920
    // = 950, the start of the uncovered strip.
    IRect area{0, 0, std::max(screen.width, view->clientWidth), std::max(screen.height, view->clientHeight)};
    // The strip uncovered by the scroll, where the caret and the text must be drawn again.
    area.left = area.right - distance - std::max(0, area.right - view->clientWidth);
    view->InvalidateArea({area.left - 12, area.top - 12, area.right + 12, area.bottom + 12}, true);
}

void SToolTex::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t, int32_t x, int32_t y)
{
    if (!view || !LiveLine())
        return;
    HideCaret(view, dc);
    // The line loses its rotation, circle and slants: Undo must bring them back.
    if (SElem* holder = lineDoc && !newLine ? HolderOf(*lineDoc, currentLine) : nullptr) {
        // Saved before the transformation is reset, as the state must still hold the old shape. A
        // line that is still untyped is skipped, because its insertion has not been recorded yet.
        lineDoc->SaveUndoState(holder, false, TextChangeUndoText, true);
        lineDoc->SetModified(true);
    }
    currentLine->ResetTransformation(dc, view);
    currentLine->ShowCaret(view, dc, 0);
    // The caret takes the text transform from its character: the clicked point comes after.
    const IPoint at = view->ClientToDoc({x, y});
    EditTextSettings().GlobalMatrix.m02 = at.x;
    EditTextSettings().GlobalMatrix.m12 = at.y;
}

bool SToolTex::SwitchTemplateTextEdit(SView* view, plat::gdi::DC* dc, SDoc* doc, int32_t x, int32_t y,
                                      bool startAtPoint)
{
    std::vector<CTemplate*> placeholders;
    CTemplate* hit = nullptr;
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
        if (!(*it)->IsTemplate())
            continue;
        auto* placeholder = static_cast<CTemplate*>(it->get());
        // Deleted placeholders are gathered as well, so their edit is ended too; the hit test
        // below accepts only live ones of the text type.
        placeholders.push_back(placeholder);
        if (startAtPoint && !hit && !placeholder->m_deleted && placeholder->m_type == CTemplate::Text &&
            view && placeholder->HitTest(view, x, y, 0))
            hit = placeholder;
    }
    if (hit) {
        // Only lines go with the empty ones, so the placeholders gathered stay valid.
        doc->HideTextCaret(view, dc);
        doc->DeleteEmptyTextLines();
        currentLine = dragLine = nullptr;
    }
    // Runs also when nothing was hit, so a click elsewhere on the page ends an edit that was going
    // on in a placeholder.
    for (CTemplate* placeholder : placeholders) {
        if (placeholder == hit)
            placeholder->BeginTextEdit(view);
        else
            placeholder->EndTextEdit(view);
    }
    return hit != nullptr;
}

void SToolTex::Deactivate(SView* view, plat::gdi::DC* dc)
{
    SDoc* doc = view ? view->GetDocument() : lineDoc;
    if (doc)
        SwitchTemplateTextEdit(view, dc, doc, 0, 0, false);
    ResetSelection();
    // Dropped before the empty lines are deleted below, since the line being edited may be one of
    // them.
    currentLine = dragLine = nullptr;
    newLine = 0;
    if (!doc)
        return;
    doc->HideTextCaret(view, dc);
    doc->DeleteEmptyTextLines();
}

// ---- Commands -----------------------------------------------------------------------------------------

void SToolTex::CopySelection(std::vector<std::unique_ptr<SElem>>& list)
{
    if (!LiveLine() || highlightFirst < 0)
        return;
    // Cloning the whole line keeps its settings; only the characters are then replaced by the
    // highlighted ones.
    std::unique_ptr<SElem> clone = currentLine->Clone();
    auto* copy = dynamic_cast<ETextLine*>(clone.get());
    if (!copy)
        return;
    copy->m_chars.clear();
    const int32_t end = static_cast<int32_t>(currentLine->m_chars.size()) - 1;
    // Stops one short of the last entry, so the end character is not copied with the text.
    for (int32_t i = highlightFirst; i <= std::min(highlightLast, end - 1); ++i)
        copy->m_chars.push_back(currentLine->m_chars[static_cast<std::size_t>(i)]);
    copy->Recalc(1);
    copy->m_caretIndex = 0;
    list.push_back(std::move(clone));
}

void SToolTex::DeleteSelection(SView* view, plat::gdi::DC* dc)
{
    if (!LiveLine())
        return;
    // A range counts only when last is not before the anchor; otherwise the text stays unchanged
    // and just the indices are unset.
    if (anchor >= 0 && last >= anchor) {
        currentLine->DeleteRange(view, dc, anchor, last);
        RedrawSelectionHighlight(view, dc);
        if (lineDoc)
            lineDoc->SetModified(true);
    }
    anchor = last = highlightFirst = highlightLast = -1;
}

void SToolTex::PasteText(SView* view, plat::gdi::DC* dc, const std::string& text)
{
    if (!LiveLine())
        return;
    // Without a selection the caret serves as the start. last is then -1, below the anchor, so the
    // deletion further down is skipped.
    if (anchor < 0)
        anchor = currentLine->m_caretIndex;
    if (anchor < 0)
        return;
    const int32_t endIndex = static_cast<int32_t>(currentLine->m_chars.size()) - 1;
    anchor = std::min(anchor, endIndex);
    currentLine->ShowCaret(view, dc, 0);
    const int32_t insert = CurrentTextSettings().TextInsertToggle ? 1 : 0;
    if (last >= anchor) {
        // Limited to endIndex - 1 so that the end character survives the deletion.
        currentLine->DeleteRange(view, dc, anchor, std::min(last, endIndex - 1));
        last = -1;
    }
    const int32_t start = anchor;
    anchor = -1;
    IRect area;
    int32_t index = start;
    for (const char byte : text) {
        IRect typed;
        // The cast keeps bytes above 127 positive: 0xE9 arrives as 233, not -23 where char is
        // signed. The index advances with each byte, so three bytes pasted at 4 go to 4, 5 and 6,
        // and the caret is then put back to 4.
        currentLine->TypeCharacter(typed, 1, view, dc, static_cast<uint8_t>(byte), index++, insert, 1, 0);
        area = UnionRects(area, Normalized(typed));
    }
    ClearSelectedFlags();
    currentLine->Recalc(1);
    currentLine->m_caretIndex = start;
    currentLine->SetCaretIndex(view, start);
    currentLine->ShowCaret(view, dc, 1);
    if (view && !IsEmpty(area))
        view->InvalidateArea(area, true);
    if (lineDoc)
        lineDoc->SetModified(true);
}

void SToolTex::ApplyItalic(SView* view, plat::gdi::DC* dc, bool on)
{
    if (!LiveLine())
        return;
    HideCaret(view, dc);
    // The chosen characters are slanted first; the block after it deals with the caret's character
    // and the typing transform, and runs with or without a selection.
    if (anchor >= 0 && last >= 0) {
        IRect area;
        currentLine->SlantRange(area, view, anchor, last, on ? 1 : 0);
        RepaintDocRect(view, area, 5);
        currentLine->m_currentItalic = on ? 1 : 0;
    }
    const int32_t endIndex = static_cast<int32_t>(currentLine->m_chars.size()) - 1;
    if (endIndex >= 0) {
        CCaractere& caret =
            currentLine
                ->m_chars[static_cast<std::size_t>(std::clamp(currentLine->m_caretIndex, 0, endIndex))];
        const bool stroke = currentLine->m_fontKind == 0;
        // The shear is added only when the caret's character is not yet italic; a repeated call
        // would otherwise slant the typing transform twice. Switching off applies the negative
        // factor under the opposite condition, which cancels the shear.
        if (on && caret.m_logFont.italic == 0) {
            caret.m_logFont.italic = 1;
            if (stroke) {
                SlantTypingTransform(*currentLine, StrokeItalicSlant);
                currentLine->m_currentItalic = 1;
                EditTextSettings().GlobalMatrix = currentLine->m_currentMatrix;
            }
        } else if (!on && caret.m_logFont.italic == 1) {
            caret.m_logFont.italic = 0;
            if (stroke)
                SlantTypingTransform(*currentLine, -StrokeItalicSlant);
            currentLine->m_currentItalic = 0;
            EditTextSettings().GlobalMatrix = currentLine->m_currentMatrix;
        }
    }
    EditTextSettings().CurrentTextFont.record.italic = on ? 1 : 0;
    // Changing only the style for further typing does not mark the document as changed here; a
    // chosen range does.
    if (lineDoc && anchor >= 0 && last >= 0)
        lineDoc->SetModified(true);
    ShowCaretAgain(view, dc, 1);
}

void SToolTex::ApplyUnderline(SView* view, plat::gdi::DC* dc, bool on)
{
    if (!LiveLine())
        return;
    HideCaret(view, dc);
    const int32_t endIndex = static_cast<int32_t>(currentLine->m_chars.size()) - 1;
    // SetUnderline returns the area it affected in document coordinates, and this is repainted
    // with a margin of 5 pixels. A range reaching past the last character is ignored.
    if (anchor >= 0 && last >= 0 && last <= endIndex) {
        RepaintDocRect(view, currentLine->SetUnderline(anchor, last, on ? 1 : 0), 5);
        if (lineDoc)
            lineDoc->SetModified(true);
    }
    // The style for further typing is kept in the line's font record, in its flag read by
    // IsUnderline, and in the shared text settings; the three have to change together.
    currentLine->m_currentLogFont.underline = on ? 1 : 0;
    currentLine->m_currentUnderline = on ? 1 : 0;
    EditTextSettings().CurrentTextFont.record.underline = on ? 1 : 0;
    ShowCaretAgain(view, dc, 1);
}

bool SToolTex::IsItalic() const
{
    return StyleChecked(currentLine, anchor, last, currentLine ? currentLine->m_currentItalic : 0,
                        &plat::gdi::FontRecord::italic);
}

bool SToolTex::IsUnderline() const
{
    return StyleChecked(currentLine, anchor, last, currentLine ? currentLine->m_currentUnderline : 0,
                        &plat::gdi::FontRecord::underline);
}

bool SToolTex::IsExponentMode() const
{
    // A chosen range always answers false here, unlike italic and underline, which then look at
    // the characters themselves.
    return currentLine && last < 0 && currentLine->m_currentScriptPosition == 1;
}

bool SToolTex::IsSubscriptMode() const
{
    return currentLine && last < 0 && currentLine->m_currentScriptPosition == 2;
}

void SToolTex::ApplyFontToSelection(SView* view, plat::gdi::DC* dc)
{
    if (!LiveLine() || last < 0 || anchor < 0)
        return;
    const int32_t end = static_cast<int32_t>(currentLine->m_chars.size()) - 1;
    for (int32_t i = anchor; i <= std::min(last, end - 1); ++i) {
        CCaractere& c = currentLine->m_chars[static_cast<std::size_t>(i)];
        if (c.m_code != 13) {
            IRect area;
            // The character is typed over itself with insertion off, so it takes the current style
            // and the count stays the same; the indices of the loop remain valid.
            currentLine->TypeCharacter(area, 1, view, dc, c.m_code, i, 0, 1, 0);
        } else if (i > anchor) {
            // A break inside the range copies the font of the character before it, which this loop
            // has already handled. For the range 3..7 with a break at 5, the break takes the font
            // of 4 and the insertion style is set for index 6. A break at the anchor has no such
            // predecessor in the range and takes the typing style directly.
            currentLine->SyncTerminators();
            c.m_logFont = currentLine->m_chars[static_cast<std::size_t>(i) - 1].m_logFont;
            currentLine->m_caretIndex = i + 1;
            currentLine->SetInsertionStyle(currentLine->m_caretIndex);
        } else {
            // Only the shape of the typing transform: the break keeps its place.
            c.m_logFont = currentLine->m_currentLogFont;
            c.m_matrix.CopyLinearPart(currentLine->m_currentMatrix);
        }
    }
    currentLine->SyncTerminators();
    currentLine->Recalc(1);
    if (lineDoc)
        lineDoc->SetModified(true);
}
