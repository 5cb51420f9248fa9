// The caret side of the text line: where the caret stands and how its mark is drawn, its moves
// between lines and to a clicked character, the current character whose style new characters
// take, and the per-character selection boxes the text tool hit-tests.

#include "elements/ETextLine.h"

#include "settings/StaticInit.h"
#include "elements/ETextLineSupport.h"
#include "elements/ElementOwner.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "elements/ViewMapping.h"
#include "settings/StaticInit.h"

#include <cmath>

namespace {

// A TrueType caret stops at the ascent of its face, a stroke caret at the glyph height.
double CaretHeight(int32_t fontKind)
{
    return fontKind != 0 ? ETextLine::GlyphUnits * 0.8 : ETextLine::GlyphUnits;
}

// How far inside the client area the view keeps the caret, in pixels.
constexpr int32_t CaretMargin = 20;

} // namespace

// With fewer than two characters nothing changes. An index of 0 or less leaves m_caretIndex as it
// was, but the caret segment is still rebuilt from the character that m_caretIndex names.
void ETextLine::SetCaretIndex(ViewMapping*, int32_t index)
{
    if (m_chars.size() < 2)
        return;
    if (index > 0)
        m_caretIndex = index;
    SetCaretSegment(At(m_caretIndex));
}

// Foot and head are the points (0, 0) and (0, caret height) of the character's own space, carried
// into the document by m_currentMatrix, so the caret leans with turned or slanted text. It relies
// on the matrix and font kind that SetCurrentCharacter leaves behind.
void ETextLine::UpdateCaretRect(ViewMapping*)
{
    double x = 0.0, y = 0.0;
    TransformPoint(m_currentMatrix, x, y);
    m_sparePoint1 = {TruncateToInt(x), TruncateToInt(y)};
    // TransformPoint writes its result back into x and y, so x must return to 0 before the head is
    // computed.
    x = 0.0;
    y = CaretHeight(m_currentFontKind);
    TransformPoint(m_currentMatrix, x, y);
    m_sparePoint2 = {TruncateToInt(x), TruncateToInt(y)};
}

IRect ETextLine::UpdateCaretPosition(IRect& result, ViewMapping* view, plat::gdi::DC*)
{
    const CCaractere& c = At(m_caretIndex);
    EditTextSettings().GlobalMatrix = c.m_matrix;
    EditTextSettings().CurrentTextStyle.lineSpacing = m_lineSpacing;
    EditTextSettings().CurrentTextStyle.letterSpacing = c.m_scaleD;
    EditTextSettings().CurrentTextStyle.height = GetCharacterScale(c);
    SetCaretSegment(c);
    // The segment grows by 2 in document units before any mapping to the client area: a foot at
    // (100, 200) and a head at (100, 150) become (98, 202) and (102, 148). Without a view the
    // result stays in document units.
    IPoint foot{m_sparePoint1.x - 2, m_sparePoint1.y + 2};
    IPoint head{m_sparePoint2.x + 2, m_sparePoint2.y - 2};
    if (view) {
        foot = view->DocToClient(foot);
        head = view->DocToClient(head);
    }
    result = textline::Normalized({foot.x, foot.y, head.x, head.y});
    return result;
}

// The return value tells whether the view really moved, not whether the mark was drawn: it is 1
// after a scroll that changed scrollPos and 0 otherwise.
int32_t ETextLine::ShowCaret(ViewMapping* view, plat::gdi::DC* dc, int32_t show)
{
    if (!m_caretEnabled || m_chars.empty())
        return 0;
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 1;
    // This is a copy, so the matrix changes below shape the caret without touching the stored
    // character. The index is held to the last character.
    CCaractere c = At(std::min(m_caretIndex, last));
    if (m_caretIndex > 0) {
        const Matrice* linear = nullptr;
        if (!show) {
            linear = &m_currentMatrix;
        } else {
            const CCaractere& before = At(m_caretIndex - 1);
            // The caret normally takes the shape of the character before it. After a line break
            // that neighbour belongs to the line above, and a raised or lowered character has its
            // own size, so there the character's own matrix stays.
            const bool ownShape = (before.m_code == 13 && m_caretIndex < last) || c.m_scriptPosition != 0;
            if (!ownShape)
                linear = &before.m_matrix;
        }
        // Just the four linear parts are replaced. The translation in m02 and m12 remains that of
        // the character, so the caret changes its slant and size but not its place.
        if (linear) {
            c.m_matrix.m00 = linear->m00;
            c.m_matrix.m01 = linear->m01;
            c.m_matrix.m10 = linear->m10;
            c.m_matrix.m11 = linear->m11;
        }
    }
    EditTextSettings().GlobalMatrix = c.m_matrix;
    EditTextSettings().CurrentTextStyle.condenseX = m_currentScaleX;
    EditTextSettings().CurrentTextStyle.condenseY = m_currentScaleY;
    EditTextSettings().CurrentTextStyle.lineSpacing = m_lineSpacing;
    EditTextSettings().CurrentTextStyle.letterSpacing = c.m_scaleD;
    EditTextSettings().CurrentTextStyle.height = GetCharacterScale(c);
    EditTextSettings().CurrentTextStyle.italic = m_currentSlant;
    SetCaretSegment(c);
    SDoc* doc = m_doc ? m_doc : (view ? view->GetDocument() : nullptr);
    // The points are captured by reference, so the mark is drawn at whatever segment is current
    // when this runs; SetCaretSegment has to come first. With no document nothing is drawn, yet
    // scrolling still works.
    const auto drawMark = [&] {
        if (doc)
            ElementOwner(doc).MoveTextCaret(view, dc, m_sparePoint1.x, m_sparePoint1.y, m_sparePoint2.x,
                                            m_sparePoint2.y);
    };
    bool markDrawn = false;
    int32_t scrolled = 0;
    if (show && view) {
        // The view scrolls to keep the caret 20 pixels inside its client area. The mark goes on
        // the page before the first scroll so that it travels with it.
        const auto scroll = [&](bool horizontal, int32_t amount) {
            if (!markDrawn)
                drawMark();
            markDrawn = true;
            // The position is compared before and after, because a request to scroll need not move
            // the view.
            const IPoint before = view->scrollPos;
            if (horizontal)
                view->ScrollHorizontalDuringDrag(amount, true);
            else
                view->ScrollVerticalDuringDrag(amount, true);
            if (view->scrollPos != before)
                scrolled = 1;
            SetCaretSegment(c);
        };
        IPoint head = view->DocToClient(m_sparePoint2);
        // In a client area 800 wide, a head at x = 790 gives 810 > 800 and scrolls by 10; a head
        // at x = 5 scrolls by -15.
        if (view->clientWidth < head.x + CaretMargin)
            scroll(true, head.x - view->clientWidth + CaretMargin);
        else if (head.x - CaretMargin < 0)
            scroll(true, head.x - CaretMargin);
        // Both ends are mapped again because a horizontal scroll may have changed the mapping. The
        // foot is tested against the bottom edge and the head against the top; if both fail, the
        // bottom wins.
        const IPoint foot = view->DocToClient(m_sparePoint1);
        head = view->DocToClient(m_sparePoint2);
        if (view->clientHeight < foot.y + CaretMargin)
            scroll(false, foot.y - view->clientHeight + CaretMargin);
        else if (head.y - CaretMargin < 0)
            scroll(false, head.y - CaretMargin);
    }
    if (!markDrawn)
        drawMark();
    return scrolled;
}

// Makes a character current and picks whose style new typing takes. An index outside the text
// changes nothing.
ETextLine* ETextLine::SetCurrentCharacter(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_chars.size()))
        return this;
    const CCaractere& at = At(index);
    m_currentMatrix = at.m_matrix;
    m_currentIndex = index;
    SyncTerminators();
    const bool afterBreak = index > 0 && At(index - 1).m_code == 13;
    // At index 5 the style comes from character 4, so typing continues what stands before the
    // caret. It comes from character 5 itself when 4 is a line break or 5 has script position 1.
    // Index 0 has no predecessor and uses itself.
    const CCaractere& source = (afterBreak || at.m_scriptPosition == 1) ? at : At(index > 0 ? index - 1 : 0);
    m_currentFontKind = source.m_fontKind;
    m_currentLogFont = source.m_logFont;
    m_currentFontFile = source.m_fontFile;
    m_currentPenColor = source.m_penColor;
    m_currentBrushColor = source.m_brushColor;
    m_currentBrushStyle = source.m_brushStyle;
    m_currentHatch = source.m_hatch;
    m_currentPenStyle = source.m_penStyle;
    m_currentPenWidth = source.m_penWidth;
    // The translation, the script position and the italic and underline flags always belong to
    // the character at the index: a style taken from the one before would move the caret back.
    m_currentMatrix = source.m_matrix;
    m_currentMatrix.m02 = at.m_matrix.m02;
    m_currentMatrix.m12 = at.m_matrix.m12;
    m_currentScriptPosition = at.m_scriptPosition;
    m_currentItalic = at.m_logFont.italic ? 1 : 0;
    m_currentUnderline = at.m_logFont.underline;
    return this;
}

// Walks from one index in steps of +1 or -1 to the end of that line and returns the character
// whose origin lies nearest to the given point, or -1 when the start is outside the text.
int32_t ETextLine::NearestOnLine(int32_t from, int32_t step, double x0, double y0) const
{
    const int32_t count = static_cast<int32_t>(m_chars.size());
    int32_t best = -1;
    int32_t bestDistance = 0;
    for (int32_t i = from; i >= 0 && i < count; i += step) {
        const CCaractere& c = At(i);
        const bool lineEnd = c.m_code == 13 || c.m_code == 1;
        // Walking back, the line break in front of the line belongs to the line before it.
        if (step < 0 && c.m_code == 13 && i != from && i != 0)
            break;
        const int32_t d = TruncateToInt(PointDistance(
            TruncateToInt(x0), TruncateToInt(y0), TruncateToInt(c.m_originX), TruncateToInt(c.m_originY)));
        // Distances are cut to whole units and compared strictly, so 10.2 and 10.9 count as equal
        // and the character met first is kept.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
        // The test follows the measuring, so the line's closing character is itself a possible
        // caret place.
        if (step > 0 && lineEnd)
            break;
    }
    return best;
}

// Finds the break that ends the line above and searches back from it. In A, B, break, C, D with
// the caret at 4, the walk stops at 2 and the candidates are 2, 1 and 0. On the first line it
// stops at 0, the one candidate left. The caret is written just when 1 is returned.
int32_t ETextLine::MoveCaretUp(const IPoint&, int32_t& caret)
{
    // The origins must be refreshed first, since the distances are measured between them.
    StoreCharacterOrigins();
    const CCaractere& at = At(caret);
    int32_t i = caret - 1;
    while (i > 0 && At(i).m_code != 13)
        --i;
    int32_t best = caret;
    if (i >= 0) {
        const int32_t found = NearestOnLine(i, -1, at.m_originX, at.m_originY);
        if (found >= 0)
            best = found;
    }
    if (best == caret)
        return 0;
    caret = best;
    return 1;
}

int32_t ETextLine::MoveCaretDown(const IPoint&, int32_t& caret)
{
    StoreCharacterOrigins();
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 1;
    const CCaractere& at = At(caret);
    int32_t i = caret;
    while (i < last && At(i).m_code != 13)
        ++i;
    // The index now stands on the break or on the last character; one step further is the start of
    // the next line. Past the end there is no line below and the caret stays.
    ++i;
    if (i > last)
        return 0;
    const int32_t best = NearestOnLine(i, 1, at.m_originX, at.m_originY);
    if (best < 0 || best == caret)
        return 0;
    caret = best;
    return 1;
}

// The limit is exclusive and also serves as the first best distance. When nothing lies closer,
// index is left untouched and false is returned; among equal distances the first character wins.
bool ETextLine::FindNearestCharacter(const IPoint& point, int32_t limit, int32_t& index)
{
    StoreCharacterOrigins();
    int32_t best = limit;
    bool found = false;
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        const CCaractere& c = At(i);
        const int32_t d = TruncateToInt(
            PointDistance(point.x, point.y, TruncateToInt(c.m_originX), TruncateToInt(c.m_originY)));
        if (d < best) {
            best = d;
            index = i;
            found = true;
        }
    }
    return found;
}

void ETextLine::PlaceCaretAtPoint(int32_t, int32_t x, int32_t y, plat::gdi::DC* dc, ViewMapping* view)
{
    if (view)
        view->TakeFocus();
    if (m_isNew) {
        m_logFont = CurrentTextSettings().CurrentTextFont.record;
        // The new line's start takes the client point to the page itself.
        ClearText(view, dc, x, y);
    }
    // This call has to run while m_caretIndex still names the old place, because the segment is
    // derived from it.
    ShowCaret(view, dc, 0);
    const IPoint point = view ? view->ClientToDoc({x, y}) : IPoint{x, y};
    int32_t found = -1;
    if (!FindNearestCharacter(point, 30000, found))
        found = -1;
    // A line holding a single character keeps its caret index, though the selection below still
    // records what was found.
    if (found >= 0 && m_chars.size() > 1) {
        m_caretIndex = found;
        MakeCaretStyleCurrent();
        ShowCaret(view, dc, 1);
    }
    // Both ends name the same character, so a click leaves a selection of one place, or -1 at both
    // ends when no character was near enough.
    m_selectionFirst = found;
    m_selectionLast = found;
    SetCurrentCharacter(m_caretIndex);
}

void ETextLine::OnTextToolButtonUp(ViewMapping*, plat::gdi::DC*, uint32_t, const IPoint&) {}

void ETextLine::OnTextToolRightButtonDown(ViewMapping*, plat::gdi::DC*, uint32_t, const IPoint&) {}

// Produces one box per character in the same order, so a box index is also a character index.
// Lines are numbered from 1, and a break counts to the line it ends.
void ETextLine::BuildSelectionBoxes(std::vector<CTexteSelection>& boxes) const
{
    boxes.clear();
    int32_t line = 1;
    std::size_t lineStart = 0;
    int32_t tallest = 0;
    // The height of a line is known after its last character, so the boxes are filled in
    // afterwards: heights 10, 14 and 12 on one line give all three boxes 14.
    const auto closeLine = [&](std::size_t end) {
        for (std::size_t k = lineStart; k < end; ++k)
            boxes[k].m_lineHeight = tallest;
        lineStart = end;
        tallest = 0;
    };
    for (const CCaractere& c : m_chars) {
        CTexteSelection box;
        box.m_box = c.m_box;
        box.m_line = line;
        box.m_code = c.m_code;
        box.m_reserved = 0;
        box.m_originX = TruncateToInt(c.m_matrix.m02);
        box.m_originY = TruncateToInt(c.m_matrix.m12);
        boxes.push_back(box);
        tallest = std::max(tallest, std::abs(c.m_box.top - c.m_box.bottom));
        if (c.m_code == 13) {
            closeLine(boxes.size());
            ++line;
        }
    }
    // The last line need not end in a break, so it is closed here. After a final break the range
    // is empty and nothing changes.
    closeLine(boxes.size());
}

int32_t ETextLine::GetRightmostLine()
{
    int32_t best = 1;
    int32_t right = 0;
    const int32_t lines = GetLineCount();
    for (int32_t line = 1; line <= lines; ++line) {
        const IRect bounds = GetLineBounds(line);
        if (bounds.right > right) {
            right = bounds.right;
            best = line;
        }
    }
    return best;
}
