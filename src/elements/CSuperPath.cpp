/*
 * Passes element operations on to the guide path and the shown text, and keeps the composite's own
 * bounds, selection, pen and brush in step with them. Parts are tested before use, since a newly
 * built element has none and stays that way until a copy or a read fills it. Transforms change the
 * parts first; Recalc then joins their bounds into the stored rectangle that the thumbnail and
 * resize code read. Node and handle edits go to the path and must be followed by Layout, which
 * places the letters again. The straight text is left out of drawing and hit tests, but takes pen
 * and brush changes made to the shown text.
 */
#include "elements/CSuperPath.h"

#include "cutting/elements/CCutInfo.h"
#include "elements/CloneAs.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ElementOwner.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/imaging/Bitmap.h"

PLAT_IMPLEMENT_SERIAL(CSuperPath, 105 | plat::VersionableSchema)

CSuperPath::CSuperPath()
{
    ClearBoundRect();
}

// The path goes first, then the shown text, then the straight text.
CSuperPath::~CSuperPath()
{
    // The header merely forward-declares EPath and ETextLine, and unique_ptr needs complete types
    // to delete them, so this destructor must stay in a source file that includes both. Without
    // the explicit resets the members would go in reverse order of declaration, the straight text
    // first.
    m_path.reset();
    m_shownText.reset();
    m_straightText.reset();
}

bool CSuperPath::IsSuperPath()
{
    return true;
}

// IsSuperPath is not a const method, hence the cast; a null element counts as a different kind.
bool CSuperPath::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsSuperPath();
}

// The composite keeps ownership, and the pointer is null while there is no shown text. Layout
// refills this text's characters from the straight text, so changes made to the characters here
// alone do not outlast the next layout. CopyFrom replaces the object, after which an earlier
// pointer dangles.
ETextLine* CSuperPath::GetTextLine()
{
    return m_shownText.get();
}

// ---- Output -----------------------------------------------------------------------------------

void CSuperPath::CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines,
                               int32_t& circles, int32_t& ellipses, int32_t& seventh)
{
    // Both parts receive the same counters. The straight text is not asked, or the same letters
    // would be counted a second time.
    if (m_path)
        m_path->CountSegments(arcs, beziers, bitmaps, lines, circles, ellipses, seventh);
    if (m_shownText)
        m_shownText->CountSegments(arcs, beziers, bitmaps, lines, circles, ellipses, seventh);
}

void CSuperPath::WritePostScriptPath(PostScriptOutput* prn, int32_t option)
{
    if (m_path)
        m_path->WritePostScriptPath(prn, option);
    if (m_shownText)
        m_shownText->WritePostScriptPath(prn, option);
}

void CSuperPath::WritePostScriptPaint(PostScriptOutput* prn, int32_t option)
{
    if (m_path)
        m_path->WritePostScriptPaint(prn, option);
    if (m_shownText)
        m_shownText->WritePostScriptPaint(prn, option);
}

bool CSuperPath::DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc,
                               const IRect& area, int32_t offsetX, int32_t offsetY, int32_t fit,
                               int32_t smoothing)
{
    if (!RectsOverlap(GetBoundRect(false), Normalized(area)) || !plat::imaging::IsAllocated(bitmap))
        return false;
    // Declared outside the branch so that a context opened here lives until both parts are drawn;
    // dc merely borrows it. A context passed in by the caller is used as it is and not released
    // here.
    std::unique_ptr<plat::imaging::BitmapDC> ownDc;
    if (!dc) {
        ownDc = plat::imaging::BitmapDC::Open(bitmap);
        dc = ownDc.get();
    }
    if (m_shownText)
        m_shownText->DrawThumbnail(step, bitmap, dc, area, offsetX, offsetY, fit, smoothing);
    if (m_path)
        m_path->DrawThumbnail(step, bitmap, dc, area, offsetX, offsetY, fit, smoothing);
    return false;
}

void CSuperPath::DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (m_shownText)
        m_shownText->DrawForExport(view, dc, clip, rasterOp);
    if (m_path)
        m_path->DrawForExport(view, dc, clip, rasterOp);
}

// The path is drawn first and the letters go over it; the thumbnail, export and print methods draw
// the letters first.
void CSuperPath::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (m_path)
        m_path->Draw(view, dc, clip, rasterOp);
    if (m_shownText)
        m_shownText->Draw(view, dc, clip, rasterOp);
}

void CSuperPath::Print(plat::gdi::DC* dc, double scale, const IRect& clip)
{
    // The ordered copy serves the overlap tests; the parts are handed the clip as the caller gave
    // it. Each part is tested by its own bounds, so one can be printed while the other is skipped.
    const IRect area = Normalized(clip);
    if (m_shownText && RectsOverlap(m_shownText->GetBoundRect(false), area))
        m_shownText->Print(dc, scale, clip);
    if (m_path && RectsOverlap(m_path->GetBoundRect(false), area))
        m_path->Print(dc, scale, clip);
}

void CSuperPath::AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings)
{
    // Null settings or a colour of -1 let everything through. The comparison uses the composite's
    // own pen colour, not the parts', so a mismatch skips the path and the text together.
    if (settings && settings->colour != -1 && settings->colour != static_cast<int32_t>(GetPenColor()))
        return;
    if (m_path)
        m_path->AppendToCutJob(context1, context2, output, settings);
    if (m_shownText)
        m_shownText->AppendToCutJob(context1, context2, output, settings);
}

// ---- Transforms -------------------------------------------------------------------------------

void CSuperPath::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen)
{
    if (m_shownText)
        m_shownText->ScaleAbout(centreX, centreY, factor, scalePen);
    if (m_path)
        m_path->ScaleAbout(centreX, centreY, factor, scalePen);
}

void CSuperPath::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                              double factorY, int32_t scalePen)
{
    // Read once before anything is resized, because both parts must be measured from the same old
    // corner. A part keeps its scaled distance from that corner: with the whole's left at 100, a
    // part from 150 to 250, a new left of 300 and factorX 2, the part runs from 300 + 50 * 2 = 400
    // to 300 + 150 * 2 = 600. Converting to double before subtracting keeps large coordinates from
    // overflowing.
    const IRect whole = GetBoundRect(false);
    auto resizePart = [&](SElem& part) {
        const IRect p = part.GetBoundRect(false);
        part.ResizeToRect(left + TruncateToInt((static_cast<double>(p.left) - whole.left) * factorX),
                          top + TruncateToInt((static_cast<double>(p.top) - whole.top) * factorY),
                          left + TruncateToInt((static_cast<double>(p.right) - whole.left) * factorX),
                          top + TruncateToInt((static_cast<double>(p.bottom) - whole.top) * factorY), factorX,
                          factorY, scalePen);
    };
    if (m_path)
        resizePart(*m_path);
    if (m_shownText)
        resizePart(*m_shownText);
    // The new right and bottom are used here alone; the parts were placed from left, top and the
    // factors, so the caller must pass factors that agree with the rectangle.
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, scalePen);
}

void CSuperPath::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (m_path)
        m_path->Move(fromX, fromY, toX, toY);
    if (m_shownText)
        m_shownText->Move(fromX, fromY, toX, toY);
    SElem::Move(fromX, fromY, toX, toY);
}

// Turns the parts alone. The composite's stored bounds are not rebuilt here, which is the task of
// Recalc.
void CSuperPath::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    if (m_shownText)
        m_shownText->Rotate(centreX, centreY, angle);
    if (m_path)
        m_path->Rotate(centreX, centreY, angle);
}

// The argument is ignored and the parts are always recalculated with 1. They must come first, as
// their fresh bounds are what is joined below.
void CSuperPath::Recalc(int32_t)
{
    if (m_path)
        m_path->Recalc(1);
    if (m_shownText)
        m_shownText->Recalc(1);
    IRect bounds;
    if (m_shownText)
        bounds = m_shownText->GetBoundRect(false);
    if (m_path)
        bounds = UnionRects(bounds, m_path->GetBoundRect(false));
    SetBoundRect(bounds);
}

// A nonzero flag counts both parts; with zero a part counts when it is selected. If neither
// qualifies, the result is a default rectangle.
IRect CSuperPath::GetExtent(int32_t flag, bool withPen)
{
    IRect extent;
    if (m_path && (m_path->IsSelected() || flag != 0))
        extent = UnionRects(extent, m_path->GetBoundRect(withPen));
    if (m_shownText && (m_shownText->IsSelected() || flag != 0))
        extent = UnionRects(extent, m_shownText->GetBoundRect(withPen));
    return extent;
}

// ---- Hit tests and selection ----------------------------------------------------------------

bool CSuperPath::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t flag)
{
    if (m_path && m_path->HitTest(view, x, y, flag))
        return true;
    // The text is tested through its characters, and the flag plays no role for it.
    return m_shownText && m_shownText->HitTestCharacters(view, x, y);
}

bool CSuperPath::ContainsPoint(ViewMapping* view, int32_t x, int32_t y)
{
    return (m_path && m_path->ContainsPoint(view, x, y)) ||
           (m_shownText && m_shownText->ContainsPoint(view, x, y));
}

bool CSuperPath::HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip)
{
    return (m_path && m_path->HitTestSegment(view, x, y, clip)) ||
           (m_shownText && m_shownText->HitTestSegment(view, x, y, clip));
}

void CSuperPath::Select(bool selected)
{
    SElem::Select(selected);
    if (m_shownText)
        m_shownText->Select(selected);
    if (m_path)
        m_path->Select(selected);
}

bool CSuperPath::SelectIfInRect(ViewMapping* view, const IRect& rect)
{
    // Both results are taken before they are combined. Joining the calls directly with || would
    // skip the text whenever the path is inside, leaving its selection out of date.
    const bool pathIn = m_path && m_path->SelectIfInRect(view, rect);
    const bool textIn = m_shownText && m_shownText->SelectIfInRect(view, rect);
    m_selected = (pathIn || textIn) ? 1 : 0;
    return m_selected != 0;
}

// Adds to the selection and never clears it: with the path already selected, a hit on a letter
// leaves both parts selected. The result tells whether any part is selected afterwards, so it can
// be true for a point that misses both.
bool CSuperPath::SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra)
{
    if (m_path && m_path->HitTest(view, x, y, extra))
        m_path->Select(true);
    if (m_shownText && m_shownText->HitTestCharacters(view, x, y))
        m_shownText->Select(true);
    const bool any = (m_path && m_path->IsSelected()) || (m_shownText && m_shownText->IsSelected());
    m_selected = any ? 1 : 0;
    return any;
}

void CSuperPath::Deselect()
{
    if (m_shownText)
        m_shownText->Deselect();
    if (m_path)
        m_path->Deselect();
    m_selected = 0;
}

// More than a query when a document is given: each call with exactly one part selected adds
// another copy, so call it once per operation. A null document gives the plain answer.
bool CSuperPath::IsSelectedIn(SDoc* doc)
{
    const bool pathSelected = m_path && m_path->IsSelected();
    const bool textSelected = m_shownText && m_shownText->IsSelected();
    if (!pathSelected && !textSelected)
        return false;
    if (pathSelected != textSelected && doc) {
        // The part left out of the selection stays on the page as an element of its own.
        SElem* other =
            pathSelected ? static_cast<SElem*>(m_shownText.get()) : static_cast<SElem*>(m_path.get());
        // The other part can be absent, in which case there is nothing to add. A clone is handed
        // over because the composite goes on owning its part.
        if (other)
            ElementOwner(doc).AddElement(other->Clone(), false);
    }
    return true;
}

// ---- Node and handle editing: the path's ------------------------------------------------------

int32_t CSuperPath::SelectNodesInRect(ViewMapping* view, const IRect& rect)
{
    return m_path ? m_path->SelectNodesInRect(view, rect) : 0;
}

bool CSuperPath::HitTestNode(ViewMapping* view, int32_t x, int32_t y, int32_t extra)
{
    return m_path && m_path->HitTestNode(view, x, y, extra);
}

void CSuperPath::DrawNodeDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    if (m_path)
        m_path->DrawNodeDragXor(view, dc, x, y);
}

void CSuperPath::DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2)
{
    if (m_path)
        m_path->DrawHandleDragXor(view, dc, x1, y1, x2, y2);
}

void CSuperPath::MoveSelectedNodes(ViewMapping* view, int32_t x, int32_t y)
{
    // Layout needs all three parts, so without them the path is not edited either, rather than
    // moving away from its letters.
    if (!HasParts())
        return;
    m_path->MoveSelectedNodes(view, x, y);
    // Must follow the edit, since the letters are placed on the path as it now stands. The 0
    // leaves the shown text's caret index unset by the layout.
    Layout(view, 0);
}

void CSuperPath::MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!HasParts())
        return;
    m_path->MoveHandle(view, x1, y1, x2, y2);
    Layout(view, 0);
}

// ---- Pen and brush --------------------------------------------------------------------------

bool CSuperPath::IsPenNull()
{
    // One part without a pen is enough for true; with no parts the answer is false.
    return (m_path && m_path->IsPenNull()) || (m_shownText && m_shownText->IsPenNull());
}

bool CSuperPath::IsBrushNull()
{
    return (m_path && m_path->IsBrushNull()) || (m_shownText && m_shownText->IsBrushNull());
}

// Despite its name, straightTakesFlag governs both texts: when false they receive 0 and the path
// alone receives the flag. With flag 1, SetPenWidth thus passes 1 to the path and 0 to the texts,
// while SetBrushColor passes 1 to all three.
template <typename Setter>
void CSuperPath::SetOnSelectedParts(Setter setter, bool straightTakesFlag, int32_t flag)
{
    if (m_path && m_path->IsSelected())
        setter(static_cast<SElem&>(*m_path), flag);
    if (m_shownText && m_shownText->IsSelected()) {
        setter(static_cast<SElem&>(*m_shownText), straightTakesFlag ? flag : 0);
        // The straight text follows the shown text's selection, not its own. Layout copies its
        // characters into the shown text, so a change to their look made on the shown text alone
        // would be undone by the next layout.
        if (m_straightText)
            setter(static_cast<SElem&>(*m_straightText), straightTakesFlag ? flag : 0);
    }
}

void CSuperPath::SetBrushColor(plat::gdi::Color colour, int32_t flag)
{
    SetOnSelectedParts([colour](SElem& part, int32_t f) { part.SetBrushColor(colour, f); }, true, flag);
    // The composite's own brush is updated whichever parts are selected, even none; the other
    // setters below do likewise.
    EShape::SetBrushColor(colour, flag);
}

void CSuperPath::SetPenColor(plat::gdi::Color colour, int32_t flag)
{
    SetOnSelectedParts([colour](SElem& part, int32_t f) { part.SetPenColor(colour, f); }, false, flag);
    EShape::SetPenColor(colour, flag);
}

void CSuperPath::SetBrushStyle(uint32_t style, int32_t flag)
{
    SetOnSelectedParts([style](SElem& part, int32_t f) { part.SetBrushStyle(style, f); }, false, flag);
    EShape::SetBrushStyle(style, flag);
}

void CSuperPath::SetPenStyle(uint32_t style, int32_t flag)
{
    SetOnSelectedParts([style](SElem& part, int32_t f) { part.SetPenStyle(style, f); }, false, flag);
    EShape::SetPenStyle(style, flag);
}

void CSuperPath::SetBrushHatch(int32_t hatch, int32_t flag)
{
    SetOnSelectedParts([hatch](SElem& part, int32_t f) { part.SetBrushHatch(hatch, f); }, false, flag);
    EShape::SetBrushHatch(hatch, flag);
}

void CSuperPath::SetPenWidth(int32_t width, int32_t flag)
{
    SetOnSelectedParts([width](SElem& part, int32_t f) { part.SetPenWidth(width, f); }, false, flag);
    EShape::SetPenWidth(width, flag);
}

// ---- Copies -------------------------------------------------------------------------------

std::unique_ptr<SElem> CSuperPath::Clone()
{
    auto copy = std::make_unique<CSuperPath>();
    // All three parts are copied or none, so a composite lacking one yields a copy without parts.
    if (HasParts()) {
        copy->m_path = CloneAs<EPath>(*m_path);
        copy->m_shownText = CloneAs<ETextLine>(*m_shownText);
        copy->m_straightText = CloneAs<ETextLine>(*m_straightText);
    }
    copy->SetBoundRect(GetBoundRect(false));
    return copy;
}

void CSuperPath::CopyFrom(const SElem& other)
{
    auto* source = dynamic_cast<CSuperPath*>(const_cast<SElem*>(&other));
    // An element of another kind changes nothing. Copying from itself must stop here, because the
    // parts are released below before the source's are cloned.
    if (!source || source == this)
        return;
    Select(false);
    m_textEditFlag = 0;
    m_undoAction = 0;
    m_undoLevel = 0;
    SetBoundRect(source->GetBoundRect(false));
    m_deleted = source->m_deleted;
    m_closed = source->m_closed;
    m_pen = source->m_pen;
    m_brush = source->m_brush;
    // Released first so that a part the source lacks ends up null here instead of keeping the old
    // one.
    m_path.reset();
    m_shownText.reset();
    m_straightText.reset();
    if (source->m_path)
        m_path = CloneAs<EPath>(*source->m_path);
    // Unlike Clone, this accepts an incomplete source, but the straight text comes along only
    // together with a shown text.
    if (source->m_shownText) {
        m_shownText = CloneAs<ETextLine>(*source->m_shownText);
        if (source->m_straightText)
            m_straightText = CloneAs<ETextLine>(*source->m_straightText);
    }
}
