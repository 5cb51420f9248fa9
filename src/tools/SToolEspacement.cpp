/*
 * Lets the user change the letter and line spacing of one text by dragging marks, pressing arrow
 * keys or entering panel values. RebuildSpacingRecords turns the characters into records that the
 * drawing, hit tests and previews work on, so they must be renewed whenever the text changes. A
 * marker drag on plain text moves only preview positions until OnLButtonUp applies them, while
 * dragged letters, keys and composites change the text at once. CheckLine drops a line that is no
 * longer in the document, and BeginChange takes one undo state before the first edit of a gesture.
 * Marks are drawn by inversion, so a second identical drawing removes them.
 */
#include "tools/SToolEspacement.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "settings/ModelSettings.h"
#include "tools/CVisualTextSpacing.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t IDS_UNDO_SPACING = 2638; // "&Annule   Ajouter point\tCtrl+Z"
// In client pixels, so the reach of a click does not change with the zoom.
constexpr int32_t HitDistance = 10;

using plat::Point;

// NOT-XOR with the black pen for one drawing; the brush as given.
class MarkPen {
public:
    MarkPen(plat::gdi::DC* dc, const plat::gdi::BrushRecord& brush) : dc_(dc)
    {
        // In this mode a black pen inverts the pixels under it, so the same shape drawn twice
        // leaves the screen as it was. The brush goes through the mode too: black inverts the
        // inside, white leaves it alone.
        rop_ = dc_->SetROP2(plat::gdi::rop::NotXorPen);
        pen_ = dc_->SelectPen(plat::gdi::stock::BlackPen());
        brush_ = dc_->SelectBrush(brush);
    }
    // Puts back the brush, pen and mode that were selected before, so marks drawn one after
    // another do not affect each other or the caller's drawing.
    ~MarkPen()
    {
        dc_->SelectBrush(brush_);
        dc_->SelectPen(pen_);
        dc_->SetROP2(rop_);
    }
    MarkPen(const MarkPen&) = delete;
    MarkPen& operator=(const MarkPen&) = delete;

private:
    plat::gdi::DC* dc_;
    int rop_;
    plat::gdi::PenRecord pen_;
    plat::gdi::BrushRecord brush_;
};

IPoint ClientOf(SView* view, double x, double y)
{
    // The casts cut the fraction towards zero, so 12.9 becomes 12 and -12.9 becomes -12.
    return view->DocToClient({static_cast<int32_t>(x), static_cast<int32_t>(y)});
}

bool InArea(int32_t x, int32_t y, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // The right and bottom edges lie outside the area, so areas that share an edge do not overlap.
    return x >= left && x < right && y >= top && y < bottom;
}

} // namespace

SToolEspacement::SToolEspacement(int32_t id) : STool(id) {}

SToolEspacement::~SToolEspacement() = default;

// ---- Records ---------------------------------------------------------------------------------

void SToolEspacement::SetTextLine(SView* view, plat::gdi::DC*, bool reset, ETextLine* line)
{
    m_view = view;
    m_line = line;
    // Emptying m_lines here also drops the selected lines, since the rebuild below copies the
    // selection from that list. Without reset it is carried over by position in the list.
    if (reset) {
        m_letters.clear();
        m_lines.clear();
    }
    if (!m_line || m_line->m_chars.empty())
        return;
    RebuildSpacingRecords(true);
    // A single line needs no click to be chosen. The panel is filled a second time because
    // GetLineGap returns 0 until exactly one line is selected, and the rebuild showed its values
    // before that.
    if (m_lines.size() == 1) {
        m_lines[0].m_intA = 1;
        // The gap under the one line shows now that its handle is selected.
        if (VisualSpacingPanel) {
            VisualSpacingPanel->ShowValues(GetTextLength() / ETextLine::GlyphUnits, GetLineGap());
            VisualSpacingPanel->EnableGap(true);
        }
    }
}

void SToolEspacement::SetComposite(CSuperPath* composite, bool outlines)
{
    // The setting is saved only on the first call. A second call while it is held would otherwise
    // save the forced true, and Deactivate would then restore the wrong mode.
    if (composite && outlines && !m_wireFrameHeld) {
        m_savedWireFrame = CurrentSettings().WireFrameMode;
        m_wireFrameHeld = true;
        EditSettings().WireFrameMode = true;
    }
    m_composite = composite;
}

// Makes one record per character, in the order of m_chars, up to and including the character with
// code 1. Other methods use the same index for m_letters and m_chars, so this order must hold. The
// selection of letters is not carried over; that of lines is, by position. With resetLines false
// the line records stay untouched.
void SToolEspacement::RebuildSpacingRecords(bool resetLines)
{
    m_moved = false;
    if (!m_line)
        return;
    // The selection of the line handles outlives the rebuild.
    std::vector<int32_t> selectedLines;
    for (const CSpacing& record : m_lines)
        selectedLines.push_back(record.m_intA);
    m_letters.clear();
    if (resetLines)
        m_lines.clear();
    m_lineCount = m_line->GetLineCount();
    m_widestCount = m_line->GetLineLength(m_line->GetLongestLine());
    int32_t lineNumber = 1;
    bool lineStart = true;
    for (const CCaractere& c : m_line->m_chars) {
        CSpacing record;
        double x = 0.0, y = 0.0;
        ETextLine::GetCharacterOrigin(c, x, y);
        // m_valueA and m_valueB keep the real origin, while m_valueC and m_valueD hold the
        // position that is drawn and hit. A preview moves only the second pair, so each step can
        // start again from the first.
        record.m_valueA = x;
        record.m_valueB = y;
        record.m_valueC = std::trunc(x);
        record.m_valueD = std::trunc(y);
        record.m_intB = m_line->IsDrawableCharacter(c) ? 1 : 0;
        record.m_intC = lineStart ? 1 : 0;
        record.m_intD = lineNumber;
        if (lineStart && resetLines) {
            const auto n = m_lines.size();
            if (n < selectedLines.size())
                record.m_intA = selectedLines[n];
            m_lines.push_back(record);
            // The copy in m_letters must not inherit the selection of the line, or the first
            // letter of a selected line would count as selected too.
            record.m_intA = 0;
        }
        m_letters.push_back(record);
        if (c.m_code == 1)
            break;
        lineStart = c.m_code == 13;
        if (lineStart)
            ++lineNumber;
    }
    RefreshMarkerPositions();
    if (VisualSpacingPanel) {
        VisualSpacingPanel->SetTool(this);
        VisualSpacingPanel->ShowValues(GetTextLength() / ETextLine::GlyphUnits, GetLineGap());
    }
}

void SToolEspacement::RefreshMarkerPositions()
{
    if (!m_line)
        return;
    const IRect bounds = m_line->GetBoundRect(false);
    // With a composite the letter marker sits at the right of the whole composite, while the line
    // marker stays at the left of the text itself.
    const IRect outer = m_composite ? m_composite->GetBoundRect(false) : bounds;
    // The lower edge on the page is the smaller y.
    m_letterMarker = {outer.right, std::min(outer.top, outer.bottom)};
    m_lineMarker = {bounds.left, std::min(bounds.top, bounds.bottom)};
}

bool SToolEspacement::HasSelectedLetter() const
{
    return std::any_of(m_letters.begin(), m_letters.end(), [](const CSpacing& r) { return r.m_intA != 0; });
}

int32_t SToolEspacement::SelectedLineCount() const
{
    return static_cast<int32_t>(
        std::count_if(m_lines.begin(), m_lines.end(), [](const CSpacing& r) { return r.m_intA != 0; }));
}

// Returns the width of the widest selected line, or of the whole text when no line is selected, in
// document units. Callers divide by GlyphUnits before showing it.
double SToolEspacement::GetTextLength()
{
    if (!m_line)
        return 0.0;
    double widest = 0.0;
    bool any = false;
    for (const CSpacing& record : m_lines) {
        if (record.m_intA == 0)
            continue;
        const IRect r = m_line->GetLineRectAt(m_line->GetLineStart(record.m_intD));
        widest = std::max(widest, static_cast<double>(r.right - r.left));
        any = true;
    }
    if (any)
        return widest;
    const IRect bounds = m_line->GetBoundRect(false);
    return bounds.right - bounds.left;
}

// The gap is the distance between the first origins of the selected line and the next, less the
// taller of the two lines. With origins 1.5 apart and heights of 1.0 and 1.2 it is 0.3. It is 0
// unless exactly one line is selected.
double SToolEspacement::GetLineGap()
{
    if (!m_line || SelectedLineCount() != 1)
        return 0.0;
    // The largest character height of a line, in inches.
    const auto heightOf = [this](int32_t line) {
        double height = 0.0;
        // The loop must go by reference: the index into m_chars comes from the address of the
        // record within m_letters, and a copy would have no such place.
        for (const CSpacing& record : m_letters)
            if (record.m_intD == line)
                height = std::max(height,
                                  ETextLine::GetCharacterScale(
                                      m_line->m_chars[static_cast<std::size_t>(&record - m_letters.data())]));
        return height;
    };
    int32_t selected = 0;
    for (const CSpacing& record : m_lines)
        if (record.m_intA != 0)
            selected = record.m_intD;
    double height = heightOf(selected);
    // The last line has no following line to measure against, so the gap comes from the line
    // spacing factor: a height of 2.0 and a factor of 1.2 give 0.4.
    if (selected >= m_lineCount || selected >= static_cast<int32_t>(m_lines.size()))
        return height * (m_line->m_lineSpacing - 1.0);
    height = std::max(height, heightOf(selected + 1));
    // Line numbers start at 1 and the list at 0, so selected - 1 is the selected line and selected
    // is the one after it.
    const CSpacing& a = m_lines[static_cast<std::size_t>(selected - 1)];
    const CSpacing& b = m_lines[static_cast<std::size_t>(selected)];
    return std::hypot(b.m_valueA - a.m_valueA, b.m_valueB - a.m_valueB) / ETextLine::GlyphUnits - height;
}

// ---- Marks -----------------------------------------------------------------------------------

void SToolEspacement::DrawHandle(SView* view, plat::gdi::DC* dc, const CSpacing& record, int32_t dx,
                                 int32_t dy, int32_t size)
{
    // Uses the preview position, so a caller can remove a handle, move the record and draw it
    // again. If the position or m_intA changes without the first call, the old square stays on the
    // screen.
    const IPoint c = ClientOf(view, record.m_valueC, record.m_valueD);
    const plat::gdi::BrushRecord brush =
        record.m_intA != 0 ? plat::gdi::stock::BlackBrush()
                           : plat::gdi::BrushRecord{plat::gdi::brush::Solid, dc->GetBkColor(), 0};
    // The square grows to the left and down from the given offset. A line handle with 0, -20 and
    // 10 covers x - 10 to x and y - 20 to y - 10 around the origin of its line.
    MarkPen pen(dc, brush);
    dc->Rectangle(c.x + dx - size, c.y + dy, c.x + dx, c.y + dy + size);
}

void SToolEspacement::DrawCharacterHandles(SView* view, plat::gdi::DC* dc)
{
    for (const CSpacing& record : m_letters)
        if (record.m_intB != 0)
            DrawHandle(view, dc, record, 0, 0, 5);
}

void SToolEspacement::DrawLineHandles(SView* view, plat::gdi::DC* dc)
{
    for (const CSpacing& record : m_lines)
        DrawHandle(view, dc, record, 0, -20, 10);
}

// Uses fixed pixel offsets from the marker point, so the size stays the same at every zoom.
// OnLButtonDown tests the click against an area with its own numbers, which must be adapted when
// this shape changes.
void SToolEspacement::DrawLetterMarker(SView* view, plat::gdi::DC* dc)
{
    const IPoint c = view->DocToClient(m_letterMarker);
    MarkPen pen(dc, plat::gdi::stock::NullBrush());
    dc->Rectangle(c.x, c.y + 16, c.x + 4, c.y + 22);
    for (int32_t x : {c.x + 5, c.x + 7, c.x + 9}) {
        dc->MoveTo(x, c.y + 12);
        dc->LineTo(x, c.y + 26);
    }
    const Point triangle[] = {{c.x + 11, c.y + 14}, {c.x + 16, c.y + 19}, {c.x + 11, c.y + 24}};
    dc->Polygon(triangle);
}

void SToolEspacement::DrawLineMarker(SView* view, plat::gdi::DC* dc)
{
    const IPoint c = view->DocToClient(m_lineMarker);
    MarkPen pen(dc, plat::gdi::stock::NullBrush());
    dc->Rectangle(c.x + 4, c.y + 11, c.x + 10, c.y + 14);
    for (int32_t y : {c.y + 15, c.y + 17, c.y + 19}) {
        dc->MoveTo(c.x - 2, y);
        dc->LineTo(c.x + 16, y);
    }
    const Point triangle[] = {{c.x, c.y + 21}, {c.x + 7, c.y + 26}, {c.x + 14, c.y + 21}};
    dc->Polygon(triangle);
}

// Toggles the whole set of marks: a call shows them when they are absent and removes them when
// they are present. Callers must therefore know the current state.
void SToolEspacement::DrawSpacingMarks(SView* view, plat::gdi::DC* dc)
{
    // Lets OnKeyDown accept the next key. This comes before the tests so that the keys are
    // released even when no marks are drawn.
    m_keyMovePending = false;
    if (!m_marksShown || m_marksHidden || !view || !dc || !CheckLine(view))
        return;
    DrawLetterMarker(view, dc);
    DrawLineMarker(view, dc);
    DrawCharacterHandles(view, dc);
    DrawLineHandles(view, dc);
}

// ---- Mouse -----------------------------------------------------------------------------------

int32_t SToolEspacement::NearestRecord(SView* view, const std::vector<CSpacing>& records, int32_t x,
                                       int32_t y, int32_t dx, int32_t dy) const
{
    int32_t best = -1;
    // A record must be strictly nearer than 10 pixels, and at equal distance the earlier one wins.
    // The result is -1 when none is near enough or the list is empty.
    double bestDistance = HitDistance;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const IPoint c = ClientOf(view, records[i].m_valueC, records[i].m_valueD);
        const double d = std::hypot(static_cast<double>(c.x + dx - x), static_cast<double>(c.y + dy - y));
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

// Looks for the held pointer among the text lines of the elements not marked deleted, comparing
// addresses without reading through m_line. When it is not found, or there is no view or document,
// the line, the composite and the records are dropped together, as indices into the records would
// mean nothing without the text.
bool SToolEspacement::CheckLine(SView* view)
{
    if (!m_line)
        return false;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    const bool live =
        doc && std::any_of(doc->elements.begin(), doc->elements.end(), [this](const auto& element) {
            return element->m_deleted == 0 && element->GetTextLine() == m_line;
        });
    if (!live) {
        m_line = nullptr;
        m_composite = nullptr;
        m_letters.clear();
        m_lines.clear();
        m_marksHidden = false;
    }
    return live;
}

// Must run before the first change, since it saves the state to return to. Later calls in the same
// gesture do nothing, so a drag of many steps is undone as one. Each new gesture resets
// m_changeTaken first.
void SToolEspacement::BeginChange()
{
    if (m_changeTaken || !m_line || !m_view || !m_view->GetDocument())
        return;
    m_changeTaken = true;
    SDoc* doc = m_view->GetDocument();
    // The placed text of a composite is no element of its own: the composite is kept.
    doc->SaveUndoState(m_composite ? static_cast<SElem*>(m_composite) : m_line, false, IDS_UNDO_SPACING,
                       true);
    doc->SetModified(true);
}

void RepaintWidened(SView* view, const IRect& documentRect, int32_t widenX, int32_t widenY)
{
    if (!view)
        return;
    const IRect c = view->DocRectToClient(documentRect);
    // The page's y axis runs against that of the screen, so converted edges can come out swapped.
    // They are put in order before widening, which would otherwise shrink the area.
    IRect r = NormalizedRect(c.left, c.top, c.right, c.bottom);
    // Only an area empty in both directions is skipped. One with height but no width is still
    // repainted, as the widening gives it a size.
    if (r.right - r.left <= 0 && r.bottom - r.top <= 0)
        return;
    r.left -= widenX;
    r.right += widenX;
    r.top -= widenY;
    r.bottom += widenY;
    view->InvalidateArea(r, true);
}

void SToolEspacement::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    m_view = view;
    m_changeTaken = false;
    m_lastClient = {x, y};
    if (m_line && !m_line->IsTextLine())
        m_line = nullptr;
    if (!view || !CheckLine(view))
        return;

    const int32_t letter = NearestRecord(view, m_letters, x, y, 0, 0);
    // The offset moves the hit point from the origin of the line up to its handle, which is drawn
    // above and to the left.
    const int32_t line = NearestRecord(view, m_lines, x, y, -10, -15);
    m_letterGrabbed = m_lineGrabbed = m_lettersMoved = m_moved = false;

    if (VisualSpacingPanel)
        VisualSpacingPanel->ShowValues(GetTextLength() / ETextLine::GlyphUnits, GetLineGap());
    // A line handle wins over a letter or marker at the same place: the click only toggles the
    // line and returns before anything is grabbed for dragging.
    if (line >= 0) {
        DrawLineHandles(view, dc);
        CSpacing& record = m_lines[static_cast<std::size_t>(line)];
        record.m_intA = record.m_intA != 0 ? 0 : 1;
        DrawLineHandles(view, dc);
        m_marksShown = true;
        if (VisualSpacingPanel) {
            VisualSpacingPanel->EnableGap(SelectedLineCount() == 1);
            VisualSpacingPanel->ShowValues(GetTextLength() / ETextLine::GlyphUnits, GetLineGap());
        }
        return;
    }
    if (VisualSpacingPanel)
        VisualSpacingPanel->EnableGap(SelectedLineCount() == 1);
    if (letter >= 0) {
        CSpacing& record = m_letters[static_cast<std::size_t>(letter)];
        // Handles are drawn only for drawable characters, so only those are toggled on the screen.
        // The hit test covers all records, and the selection itself changes either way.
        if (record.m_intB != 0)
            DrawHandle(view, dc, record, 0, 0, 5);
        record.m_intA = record.m_intA != 0 ? 0 : 1;
        if (record.m_intB != 0)
            DrawHandle(view, dc, record, 0, 0, 5);
    }
    // The marker is removed at its old place and drawn at the new one. On the first press after
    // Deactivate the flag is still false and only the positions are computed.
    if (m_markerRefresh) {
        DrawLetterMarker(view, dc);
        RefreshMarkerPositions();
        DrawLetterMarker(view, dc);
    } else {
        RefreshMarkerPositions();
    }
    m_markerRefresh = true;
    const IPoint letterMark = view->DocToClient(m_letterMarker);
    const IPoint lineMark = view->DocToClient(m_lineMarker);
    // The letter marker is tested first, so a click where both areas overlap grabs only that one.
    m_letterGrabbed = InArea(x, y, letterMark.x - 3, letterMark.x + 16, letterMark.y + 9, letterMark.y + 26);
    m_lineGrabbed =
        !m_letterGrabbed && InArea(x, y, lineMark.x - 3, lineMark.x + 10, lineMark.y + 9, lineMark.y + 26);
    m_lastClient = m_startClient = {x, y};
    m_startDoc = view->ClientToDoc({x, y});
    m_verticalDrag = 0;
}

void SToolEspacement::PreviewLetterSpacing(SView* view, int32_t dx)
{
    if (m_line->m_circleRadius != 0.0) {
        m_line->PreviewSpacingOnCircle(m_startDoc, m_startDoc.x + dx, static_cast<double>(dx), m_letters);
        return;
    }
    (void)view;
    // The division drops the remainder: a drag of 100 over a widest line of 8 characters gives a
    // step of 12, and the fourth letter of a line moves by 36. A drag of 7 gives 0 and moves
    // nothing.
    const int32_t step = m_widestCount > 0 ? dx / m_widestCount : 0;
    int32_t k = 0;
    for (CSpacing& record : m_letters) {
        k = record.m_intC != 0 ? 0 : k + 1;
        // Counts from the real origin and not from the last preview, so the steps of a drag do not
        // add up and going back to the start restores the picture.
        record.m_valueC = record.m_valueA + static_cast<double>(k) * step;
        record.m_valueD = record.m_valueB;
    }
}

void SToolEspacement::RespaceComposite(SView* view, plat::gdi::DC* dc, int32_t dx)
{
    ETextLine& straight = *m_composite->m_straightText;
    if (straight.m_chars.empty())
        return;
    // The starting value is read only on the first step. The rebuild below clears m_moved, but
    // OnMouseMove sets it again after each step; without that the drag distance would be added to
    // an already changed spacing.
    if (!m_moved)
        m_startSpacing = straight.m_chars.front().m_scaleD;
    // The spacing is a fraction of the character unit; the drag counts twice.
    const double spacing = m_startSpacing + 2.0 * dx / ETextLine::GlyphUnits;
    // Skips the layout and the undo state when the pointer has not changed the spacing. A pure
    // click on the marker thus leaves the document unmodified.
    if (spacing == straight.m_chars.front().m_scaleD)
        return;
    BeginChange();
    const IRect before = m_line->GetBoundRect(false);
    straight.SetLetterSpacing(spacing, -1);
    straight.Recalc(1);
    view->GetDocument()->FitTextToPath(view, dc, 0, 0, m_composite);
    RepaintWidened(view, UnionRects(before, m_line->GetBoundRect(false)), 10, 10);
    // The text has been placed on its path again, so the old origins no longer fit the characters.
    RebuildSpacingRecords(true);
}

void SToolEspacement::PreviewLineSpacing(int32_t distance)
{
    if (m_lineCount <= 1)
        return;
    const int32_t step = distance / (m_lineCount - 1);
    for (CSpacing& record : m_letters) {
        if (record.m_intD < 2)
            continue;
        record.m_intA = 0;
        record.m_valueD = record.m_valueB + static_cast<double>((record.m_intD - 1) * step);
    }
}

void SToolEspacement::DragSelectedLetters(SView* view, double dx, bool selectedOnly)
{
    IRect moved{0, 0, 0, 0};
    const auto count = static_cast<int32_t>(m_letters.size());
    // Collects the letters to move before moving any. If the third and fifth letters of a line are
    // selected, both reach to its end, yet the fifth must move only once per step.
    std::vector<bool> shift(m_letters.size(), false);
    for (int32_t i = 0; i < count; ++i) {
        // The first letter of a line holds the line's position and is not dragged, even when
        // selected.
        if (m_letters[static_cast<std::size_t>(i)].m_intA == 0 ||
            m_letters[static_cast<std::size_t>(i)].m_intC != 0)
            continue;
        for (int32_t j = i; j < count; ++j) {
            if (j > i && m_letters[static_cast<std::size_t>(j)].m_intC != 0)
                break;
            shift[static_cast<std::size_t>(j)] = true;
            if (selectedOnly)
                break;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!shift[static_cast<std::size_t>(i)])
            continue;
        BeginChange();
        moved = UnionRects(moved, m_line->m_chars[static_cast<std::size_t>(i)].GetBox(false));
        m_line->OffsetCharacter(dx, 0.0, i);
        moved = UnionRects(moved, m_line->m_chars[static_cast<std::size_t>(i)].GetBox(false));
        CSpacing& record = m_letters[static_cast<std::size_t>(i)];
        double x = 0.0, y = 0.0;
        ETextLine::GetCharacterOrigin(m_line->m_chars[static_cast<std::size_t>(i)], x, y);
        // The text has really moved, so the real and the preview position are set alike. A
        // difference would look like a pending marker preview to OnLButtonUp.
        record.m_valueA = record.m_valueC = x;
        record.m_valueB = record.m_valueD = y;
        m_lettersMoved = true;
    }
    if (!m_lettersMoved)
        return;
    m_line->Recalc(1);
    RefreshMarkerPositions();
    RepaintWidened(view, moved, 15, 15);
}

void SToolEspacement::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!view || !(flags & MouseFlag::LButton) || !CheckLine(view))
        return;
    // With Shift or Control held a grabbed marker is ignored, and the move is treated as a drag of
    // the selected letters.
    const bool markerDrag = (flags & (MouseFlag::Shift | MouseFlag::Control)) == 0;
    const IPoint pointer = view->ClientToDoc({x, y});
    if (m_letterGrabbed && markerDrag) {
        DrawLetterMarker(view, dc);
        m_letterMarker.x = view->ClientToDocX(m_lastClient.x);
        DrawLetterMarker(view, dc);
        if (m_composite) {
            if (!m_moved)
                DrawCharacterHandles(view, dc);
            RespaceComposite(view, dc, pointer.x - m_startDoc.x);
        } else {
            // The handles are drawn once at the old preview positions to remove them and again
            // after the preview has moved the records. The order of these three calls must stay.
            DrawCharacterHandles(view, dc);
            PreviewLetterSpacing(view, pointer.x - m_startDoc.x);
            DrawCharacterHandles(view, dc);
        }
        m_lastClient = {x, y};
        m_moved = true;
        return;
    }
    if (m_lineGrabbed && markerDrag) {
        DrawLineMarker(view, dc);
        m_lineMarker.y = view->ClientToDocY(m_lastClient.y);
        DrawLineMarker(view, dc);
        m_verticalDrag = m_startClient.y - y;
        m_moved = true;
        DrawCharacterHandles(view, dc);
        // Positive when the pointer is above the start.
        const int32_t length = std::abs(view->ClientToDocY(0) - view->ClientToDocY(std::abs(m_verticalDrag)));
        m_lineDistance = m_verticalDrag >= 0 ? length : -length;
        PreviewLineSpacing(m_lineDistance);
        DrawCharacterHandles(view, dc);
        m_lastClient = {x, y};
        return;
    }
    // Letters move only while the pointer is near one. Since m_lastClient is not updated on this
    // return, the next step that is near enough covers the whole distance since the last one.
    if (NearestRecord(view, m_letters, x, y, 0, 0) < 0)
        return;
    const double dx = pointer.x - view->ClientToDocX(m_lastClient.x);
    m_lastClient = {x, y};
    // Takes the marks off once and leaves them off while letters are dragged. OnLButtonUp brings
    // them back.
    if (!m_marksHidden) {
        DrawLetterMarker(view, dc);
        DrawLineMarker(view, dc);
        DrawCharacterHandles(view, dc);
        DrawLineHandles(view, dc);
        m_marksHidden = true;
    }
    if (dx != 0.0)
        DragSelectedLetters(view, dx, (flags & MouseFlag::Shift) != 0);
}

// Measures from the leftmost to the rightmost preview origin over all lines, so the width of the
// last letter itself is not included.
double SToolEspacement::MeasurePreviewLength() const
{
    if (m_letters.empty())
        return 0.0;
    double low = m_letters.front().m_valueC, high = low;
    for (const CSpacing& record : m_letters) {
        low = std::min(low, record.m_valueC);
        high = std::max(high, record.m_valueC);
    }
    return high - low;
}

double SToolEspacement::MeasurePreviewArc() const
{
    const double cx = m_line->m_circleCenterX, cy = m_line->m_circleCenterY;
    const auto angleOf = [&](const CSpacing& r) { return std::atan2(r.m_valueD - cy, r.m_valueC - cx); };
    double sum = 0.0;
    for (std::size_t k = 1; k < m_letters.size(); ++k) {
        // Takes the shorter way round where the angle jumps: from 170 to -170 degrees the
        // difference is 340, which becomes 20. The sum is returned in degrees.
        double a = std::fabs(angleOf(m_letters[k]) - angleOf(m_letters[k - 1]));
        if (a > Pi)
            a = 2.0 * Pi - a;
        sum += a;
    }
    return sum * 180.0 / Pi;
}

void SToolEspacement::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view && !CheckLine(view))
        m_moved = m_lettersMoved = false;
    if (m_marksHidden && view) {
        // Must be cleared first, as DrawSpacingMarks draws nothing while the marks count as
        // hidden.
        m_marksHidden = false;
        DrawSpacingMarks(view, dc);
    }
    if (m_line && view && (m_lettersMoved || m_moved)) {
        const IRect before = m_line->GetBoundRect(false);
        bool changed = m_lettersMoved;
        if (m_letterGrabbed && m_composite) {
            // The drag steps already laid the text out with its new spacing.
            changed = m_changeTaken;
        } else if (m_letterGrabbed) {
            // Compares the preview with the real origins. For x it was set to the truncated value
            // by the rebuild and to a multiple of the step by the drag, so equal pairs mean
            // nothing to apply.
            const bool moves = std::any_of(m_letters.begin(), m_letters.end(), [](const CSpacing& r) {
                return r.m_valueC != r.m_valueA || r.m_valueD != r.m_valueB;
            });
            // A drag shorter than a step per letter leaves the text as it was.
            if (moves && m_line->m_circleRadius == 0.0) {
                BeginChange();
                m_line->ApplyVisualSpacing(view, dc, m_letters, MeasurePreviewLength());
                changed = true;
            } else if (moves) {
                BeginChange();
                m_line->ApplyVisualSpacing(view, dc, m_letters, MeasurePreviewArc());
                changed = true;
            }
        } else if (m_lineGrabbed && m_lineDistance != 0 && m_lineCount > 1) {
            BeginChange();
            m_line->SetLineSpacing(m_lineDistance, 1);
            m_line->Recalc(1);
            changed = true;
        }
        // Removes the marks while the records still hold the positions at which they were drawn.
        // After the rebuild they could not be found again. An unchanged text gets them back at
        // once, a changed one is repainted.
        DrawSpacingMarks(view, dc);
        RebuildSpacingRecords(m_lines.size() > 1);
        if (changed) {
            m_line->SetCurrentCharacter(m_line->m_caretIndex);
            // A line drag can leave handles far from the text, so the repainted area grows by the
            // dragged pixels as well.
            const int32_t widenY = m_lineGrabbed ? std::abs(m_verticalDrag) : 0;
            RepaintWidened(view, UnionRects(before, m_line->GetBoundRect(false)), 30, 30 + widenY);
        } else {
            DrawSpacingMarks(view, dc);
        }
    }
    m_moved = m_lettersMoved = m_letterGrabbed = false;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// ---- Keys ------------------------------------------------------------------------------------

void SToolEspacement::MoveSelectedLetters(SView* view, double dx, double dy)
{
    // Unlike a mouse drag this moves exactly the selected letters, first letters of lines
    // included, and the rest of the line does not follow.
    IRect area{0, 0, 0, 0};
    for (std::size_t i = 0; i < m_letters.size(); ++i) {
        if (m_letters[i].m_intA == 0)
            continue;
        BeginChange();
        area = UnionRects(area, m_line->m_chars[i].GetBox(false));
        m_line->OffsetCharacter(dx, dy, static_cast<int32_t>(i));
        area = UnionRects(area, m_line->m_chars[i].GetBox(false));
        double x = 0.0, y = 0.0;
        ETextLine::GetCharacterOrigin(m_line->m_chars[i], x, y);
        m_letters[i].m_valueA = m_letters[i].m_valueC = x;
        m_letters[i].m_valueB = m_letters[i].m_valueD = y;
    }
    m_line->Recalc(1);
    RefreshMarkerPositions();
    RepaintWidened(view, area, 15, 15);
}

void SToolEspacement::OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t)
{
    if (key == ToolKey::Shift) {
        ShiftHeld = 1;
        return;
    }
    // After an arrow move further keys are ignored until DrawSpacingMarks has run, so a held key
    // does not run ahead of the drawing.
    if (m_keyMovePending || !view || !CheckLine(view) || !HasSelectedLetter())
        return;
    (void)dc;
    m_view = view;
    m_changeTaken = false;
    const bool shift = ShiftHeld != 0;
    if (shift) {
        if (key != ToolKey::Left && key != ToolKey::Right)
            return;
        const double angle = key == ToolKey::Left ? -2.0 : 2.0;
        IRect area{0, 0, 0, 0};
        for (std::size_t i = 0; i < m_letters.size(); ++i) {
            if (m_letters[i].m_intA == 0)
                continue;
            BeginChange();
            // The centre is taken from the box before the turn, so each letter rotates in place
            // around its own middle.
            const IRect box = m_line->m_chars[i].GetBox(false);
            area = UnionRects(area, box);
            m_line->RotateCharacter(static_cast<int32_t>(i), angle, (box.left + box.right) / 2.0,
                                    (box.top + box.bottom) / 2.0);
            area = UnionRects(area, m_line->m_chars[i].GetBox(false));
        }
        m_line->Recalc(1);
        RebuildSpacingRecords(false);
        RepaintWidened(view, area, 15, 15);
        return;
    }
    // A repeat count of 3 moves by 3 pixels in one step, and a count of 0 is taken as 1.
    const auto pixels = static_cast<int32_t>(std::max<uint32_t>(repeat, 1));
    const double step = std::abs(view->ClientToDocX(pixels) - view->ClientToDocX(0));
    double dx = 0.0, dy = 0.0;
    switch (key) {
    case ToolKey::Left:
        dx = -step;
        break;
    case ToolKey::Right:
        dx = step;
        break;
    case ToolKey::Up:
        // On the page y grows upwards, so the up key adds to it.
        dy = step;
        break;
    case ToolKey::Down:
        dy = -step;
        break;
    default:
        return;
    }
    MoveSelectedLetters(view, dx, dy);
    m_keyMovePending = true;
}

// ---- Panel values ----------------------------------------------------------------------------

IRect SToolEspacement::ApplyTextLength(SView* view, double oldLength, double newLength)
{
    // The check comes first because it empties the line records when the text is gone, and the
    // count would otherwise be taken from old ones. The returned area covers the text before and
    // after and is all zero when nothing was done.
    if (!CheckLine(view) || SelectedLineCount() == 0)
        return {0, 0, 0, 0};
    m_view = view;
    m_changeTaken = false;
    BeginChange();
    const IRect before = m_line->GetBoundRect(false);
    for (const CSpacing& record : m_lines)
        if (record.m_intA != 0) {
            m_line->StretchLineToLength(oldLength, newLength, record.m_intD);
            m_line->Recalc(1);
        }
    RebuildSpacingRecords(true);
    return UnionRects(before, m_line->GetBoundRect(false));
}

IRect SToolEspacement::ApplyLineGap(SView* view, double oldGap, double newGap)
{
    int32_t selected = 0;
    // With several lines selected the lowest one counts, so only the lines below it move.
    for (const CSpacing& record : m_lines)
        if (record.m_intA != 0)
            selected = std::max(selected, record.m_intD);
    if (selected == 0 || newGap == oldGap || !CheckLine(view))
        return {0, 0, 0, 0};
    m_view = view;
    m_changeTaken = false;
    BeginChange();
    // A wider gap takes the following lines further down the page, where y is smaller.
    const double dy = -(newGap - oldGap) * ETextLine::GlyphUnits;
    IRect area{0, 0, 0, 0};
    for (int32_t line = selected + 1; line <= m_lineCount; ++line)
        area = UnionRects(area, m_line->MoveLine(line, 0.0, dy));
    m_line->Recalc(1);
    RebuildSpacingRecords(true);
    return area;
}

// ---- Leaving ---------------------------------------------------------------------------------

void SToolEspacement::Deactivate(SView* view, plat::gdi::DC* dc)
{
    if (view && CheckLine(view)) {
        // The marks are removed while the records still exist, as the drawing needs their
        // positions. If they are already hidden, another drawing would make them appear.
        if (dc && m_marksShown && !m_marksHidden)
            DrawSpacingMarks(view, dc);
        if (m_letters.size() >= 2) {
            m_letters.clear();
            m_lines.clear();
            m_line = nullptr;
        }
    }
    m_marksHidden = false;
    m_markerRefresh = false;
    // The other methods test the panel before each use, so they go on working after it is gone.
    VisualSpacingPanel.reset();
    if (m_wireFrameHeld) {
        // The saved mode must be back before the view is invalidated below, so that the repaint
        // shows the composite in the user's own setting.
        EditSettings().WireFrameMode = m_savedWireFrame;
        m_wireFrameHeld = false;
    }
    if (m_composite && view)
        view->InvalidateAll();
    m_composite = nullptr;
    STool::Deactivate(view, dc);
}

void SToolEspacement::ForgetDocument(const SDoc& doc)
{
    ForgetHeld(doc, m_line);
}
