// Line alignment and justification: moving lines and runs of characters without changing
// their shapes.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "geometry/GeoMath.h"

// Aligns and justifies text by shifting each character's matrix and box by the same offset. Lines
// are numbered from 1 and end at a character with code 13. To align, a line is measured with
// GetLineBounds, the bounds are turned into one offset, and MoveLine applies it. Justifying
// instead shares the free width among the spaces of a line and calls MoveCharacterRun at each of
// them. Both movers return the area covered before and after the move.
void ETextLine::TranslateCharacter(CCaractere& c, double dx, double dy)
{
    Matrice move;
    move.SetTranslation(dx, dy);
    MultiplyMatrices(c.m_matrix, move, c.m_matrix);
    // The box holds whole numbers, so a shift of 2.7 moves the matrix by 2.7 but the box by 2.
    c.m_box = textline::Offset(c.m_box, TruncateToInt(dx), TruncateToInt(dy));
}

IRect ETextLine::GetLineBounds(int32_t line)
{
    IRect result{0, 0, 0, 0};
    const int32_t start = GetLineStart(line);
    if (start < 0)
        return result;
    // The line break ends the walk unmeasured. Boxes are worked out afresh here, not read from
    // m_box.
    for (int32_t i = start; i < static_cast<int32_t>(m_chars.size()) && At(i).m_code != 13; ++i) {
        CCaractere& c = At(i);
        if (!IsDrawableCharacter(c))
            continue;
        const IRect box = c.m_fontKind != 0 ? GetTrueTypeCharacterBox(c.m_code, c)
                                            : GetCharacterBox(c, c.m_code, nullptr, nullptr);
        result = textline::Unite(result, box);
    }
    return textline::Normalized(result);
}

IRect ETextLine::MoveLine(int32_t line, double dx, double dy)
{
    IRect area{0, 0, 0, 0};
    if (dx == 0.0 && dy == 0.0)
        return area;
    const int32_t start = GetLineStart(line);
    if (start < 0)
        return area;
    for (int32_t i = start; i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere& c = At(i);
        area = textline::Unite(area, c.m_box);
        TranslateCharacter(c, dx, dy);
        area = textline::Unite(area, c.m_box);
        // Tested after the move, so the line break travels with its line.
        if (c.m_code == 13)
            break;
    }
    return area;
}

// Moves characters from start towards the end, or towards the beginning when forward is 0. The
// start character is moved whatever its code; with stopAtLineBreak set, the run ends before the
// next line break, which stays in place, unlike in MoveLine.
IRect ETextLine::MoveCharacterRun(int32_t start, int32_t forward, int32_t stopAtLineBreak, double dx,
                                  double dy)
{
    At(start);
    IRect area{0, 0, 0, 0};
    for (int32_t i = start;;) {
        CCaractere c = At(i);
        area = textline::Unite(area, c.m_box);
        TranslateCharacter(c, dx, dy);
        area = textline::Unite(area, c.m_box);
        StoreCharacter(i, c);
        i += forward ? 1 : -1;
        if (!IsValidIndex(i) || (stopAtLineBreak && At(i).m_code == 13))
            break;
    }
    return area;
}

void ETextLine::OffsetCharacters(double dx, double dy)
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        TranslateCharacter(At(i), dx, dy);
        // The points on the circle go with the circle: typing on goes on from them.
        At(i).m_circlePointX += dx;
        At(i).m_circlePointY += dy;
        // Done after the translation, so the caret segment is taken from the moved character.
        if (i == m_caretIndex)
            SetCaretSegment(At(i));
    }
    m_origin = {m_origin.x + TruncateToInt(dx), m_origin.y + TruncateToInt(dy)};
    m_circleCenterX += dx;
    m_circleCenterY += dy;
}

void ETextLine::OffsetCharacter(double dx, double dy, int32_t index)
{
    if (IsValidIndex(index))
        TranslateCharacter(At(index), dx, dy);
}

namespace {

template <typename Offset> void AlignEachLine(ETextLine& line, int32_t caretLineOnly, Offset offset)
{
    const int32_t count = line.GetLineCount();
    for (int32_t i = 1; i <= count; ++i) {
        // GetLineOfCharacter counts from 0 and this loop from 1, hence the added one.
        if (caretLineOnly && i != line.GetLineOfCharacter(line.m_caretIndex) + 1)
            continue;
        const IRect bounds = line.GetLineBounds(i);
        line.MoveLine(i, offset(bounds), 0.0);
    }
}

} // namespace

void ETextLine::AlignLinesLeft(int32_t x, int32_t caretLineOnly)
{
    AlignEachLine(*this, caretLineOnly, [x](const IRect& b) { return static_cast<double>(x - b.left); });
}

void ETextLine::AlignLinesRight(int32_t x, int32_t caretLineOnly)
{
    AlignEachLine(*this, caretLineOnly, [x](const IRect& b) { return static_cast<double>(x - b.right); });
}

void ETextLine::CenterLines(int32_t x, int32_t caretLineOnly)
{
    // The middle is a whole number: bounds from 100 to 301 give 200, so x = 500 moves the line by
    // 300.
    AlignEachLine(*this, caretLineOnly,
                  [x](const IRect& b) { return static_cast<double>(x - (b.left + b.right) / 2); });
}

void ETextLine::AlignLinesTop(int32_t y)
{
    // Each line gets its own offset from fresh bounds: with y = 500 and a bottom of 480 it moves
    // by 20.
    for (int32_t i = 1; i <= GetLineCount(); ++i)
        MoveLine(i, 0.0, y - GetLineBounds(i).bottom);
}

void ETextLine::AlignLinesBottom(int32_t y)
{
    for (int32_t i = 1; i <= GetLineCount(); ++i)
        MoveLine(i, 0.0, y - GetLineBounds(i).top);
}

void ETextLine::CenterVertically(int32_t y)
{
    // Uses the middle of the whole element's box, not that of single lines.
    const IRect b = GetBoundRect(false);
    Move(0, (b.top + b.bottom) / 2, 0, y);
}

void ETextLine::JustifySpaces()
{
    if (GetLineCount() == 1)
        return;
    const double width = static_cast<double>(m_bounds.right) - m_bounds.left;
    for (int32_t i = 1; i <= GetLineCount(); ++i) {
        const int32_t start = GetLineStart(i);
        const int32_t spaces = CountLineSpaces(start);
        // A line without spaces has nowhere to widen.
        if (spaces == 0)
            continue;
        const IRect line = GetLineRectAt(start);
        const double extra = (width - (static_cast<double>(line.right) - line.left)) / spaces;
        if (extra > 0.001)
            SpreadLineAtSpaces(start, extra);
    }
}

int32_t ETextLine::CountLineSpaces(int32_t start) const
{
    if (start < 0)
        return 0;
    int32_t spaces = 0;
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 1;
    for (int32_t i = start; i <= last; ++i) {
        if (At(i).m_code == 32)
            ++spaces;
        if (At(i).m_code == 13)
            break;
    }
    return spaces;
}

void ETextLine::SpreadLineAtSpaces(int32_t start, double extra)
{
    At(start);
    // Each space pushes itself and the rest of its line, so the shifts add up: in "a b c" with
    // extra 20, a stays, b moves by 20 and c by 40.
    for (int32_t i = start; IsValidIndex(i) && At(i).m_code != 13; ++i)
        if (At(i).m_code == 32)
            MoveCharacterRun(i, 1, 1, extra, 0.0);
}
