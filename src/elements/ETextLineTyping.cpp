// Typing one character at an index of the text line: backspace, line breaks, inserting or
// overwriting inside the text, appending at its end (also along a circle), with the redraw of
// the caret and the underline bars around it and the area to repaint.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "elements/ViewMapping.h"

#include <cmath>

namespace {

// Moves the character as far as a transform moved from `before` to `after`.
void Follow(CCaractere& c, const Matrice& before, const Matrice& after)
{
    c.m_matrix.m02 += after.m02 - before.m02;
    c.m_matrix.m12 += after.m12 - before.m12;
}

} // namespace

void ETextLine::MoveLineRestBy(double distance, int32_t first)
{
    for (int32_t j = first; j < static_cast<int32_t>(m_chars.size()); ++j) {
        CCaractere c = At(j);
        if (m_circleRadius != 0.0) {
            const double unit = GetBaselineLength(1.0, c);
            if (unit != 0.0)
                PlaceCharacterOnCircle(distance / unit, c);
        } else {
            MoveCharacterAlongBaseline(c, distance);
        }
        ClearCharacterPaths(c);
        StoreCharacter(j, c);
        if (c.m_code == 13 || c.m_code == 1)
            break;
    }
}

void ETextLine::DrawLineUnderlines(ViewMapping* view, plat::gdi::DC* dc, int32_t index)
{
    if (!dc || !view || m_chars.empty())
        return;
    IRect ignored;
    DrawUnderlines(ignored, {0, 0, 0, 0}, dc, view, GetLineStart(GetLineOfCharacter(index) + 1), 1, 0,
                   nullptr);
}

IRect ETextLine::TypeCharacter(IRect& result, int32_t prepare, ViewMapping* view, plat::gdi::DC* dc, int32_t code,
                               int32_t index, int32_t insert, int32_t elementStyle, int32_t draw)
{
    IRect area{0, 0, 0, 0};
    if (draw && index > 0 && code != 13)
        DrawLineUnderlines(view, dc, index);
    m_drawUnderlines = 0;
    if (code == 8) {
        if (m_caretIndex > 0) {
            ShowCaret(view, dc, 0);
            DeleteRange(view, dc, m_caretIndex - 1, m_caretIndex - 1);
            ShowCaret(view, dc, 1);
        }
    } else if (code == 13) {
        if (draw)
            ShowCaret(view, dc, 0);
        // A circle has no next line to break onto.
        if (m_circleRadius == 0.0)
            area = InsertLineBreak(view, dc, At(m_caretIndex));
        if (draw) {
            if (view && !textline::IsEmptyRect(area))
                view->InvalidateArea(textline::Normalized(view->DocRectToClient(area)), true);
            ShowCaret(view, dc, 1);
        }
    } else if (IsRightToLeftFont()) {
        // Typing in the right-to-left fonts places nothing.
    } else {
        area = TypeOrdinaryCharacter(prepare, view, dc, code, index, insert, elementStyle, draw);
    }
    if (draw)
        DrawLineUnderlines(view, dc, m_caretIndex);
    m_drawUnderlines = 1;
    SetInsertionStyle(m_caretIndex);

    area = textline::Normalized(area);
    if (view && area.right - area.left >= 2 && area.bottom - area.top >= 2) {
        const IRect client = textline::Normalized(view->DocRectToClient(area));
        result = {client.left - 15, client.top - 15, client.right + 15, client.bottom + 15};
    } else {
        result = area;
    }
    return result;
}

IRect ETextLine::TypeOrdinaryCharacter(int32_t prepare, ViewMapping* view, plat::gdi::DC* dc, int32_t code,
                                       int32_t index, int32_t insert, int32_t elementStyle, int32_t draw)
{
    IRect area{0, 0, 0, 0};
    if (draw)
        ShowCaret(view, dc, 0);
    const int32_t n = static_cast<int32_t>(m_chars.size());
    CCaractere copy = At(index);
    const int32_t oldCode = copy.m_code;
    copy.m_code = code;
    area = textline::Unite(area, ApplyCurrentStyle(view, dc, elementStyle, copy, index, prepare));
    ComputeTrueTypeMetrics(view, dc, copy, 1);
    copy.m_code = oldCode;
    // The widths kept with the character are those its metrics gave (tenths of design units).
    const CharacterAbc abc = copy.m_abc;
    GetCharacterAdvance(code, dc, copy, 1, 1);

    if (n >= 3 && index == n - 1)
        m_letterSpacing = CurrentTextSettings().CurrentTextStyle.letterSpacing;

    if (index < n - 1) {
        const bool beforeBreak = At(index).m_code == 13;
        if (!beforeBreak)
            area = textline::Unite(area, GetRangeBoxWithPen(view, dc, index, index + 1, 0));
        if (!insert && !beforeBreak) {
            CCaractere old = At(index);
            const double oldAdvance = GetBaselineLength(GetPlainAdvance(old.m_code, dc, view, old), old);
            const Matrice before = At(index).m_matrix;
            AdjustKerning(3, index, code, dc);
            Follow(copy, before, At(index).m_matrix);
            copy.m_code = code;
            ClearCharacterPaths(copy);
            copy.m_abc = abc;
            ComputeTrueTypeMetrics(view, dc, copy, 0);
            StoreCharacter(index, copy);
            RefreshCharacterBox(index);
            area = textline::Unite(area, At(index).m_box);
            CCaractere& stored = At(index);
            const double newAdvance = GetBaselineLength(GetPlainAdvance(code, dc, view, stored), stored);
            // The rest of the line, its break or the end character included, follows the new width.
            MoveLineRestBy(newAdvance - oldAdvance, index + 1);
        } else {
            copy.m_code = code;
            area = textline::Unite(area, ApplyCurrentStyle(view, dc, elementStyle, copy, index, 0));
            // The new character is no copy of the outlines attached to the one it was taken from.
            ClearCharacterPaths(copy);
            m_chars.insert(m_chars.begin() + index, copy);
            StoreCharacter(index, copy);
            AdjustKerning(2, index, code, dc);
            CCaractere& placed = At(index);
            MoveLineRestBy(GetBaselineLength(GetPlainAdvance(code, dc, view, placed), placed), index + 1);
        }
        if (!beforeBreak) {
            ComputeTrueTypeMetrics(view, dc, At(index), 0);
            area = textline::Unite(
                area, GetRangeBoxWithPen(view, dc, index, static_cast<int32_t>(m_chars.size()) - 1, 0));
        } else if (draw) {
            DrawCharacter(code, view, dc, At(index), index);
        } else {
            ComputeTrueTypeMetrics(view, dc, At(index), 0);
        }
        m_caretIndex = index + 1;
    } else {
        if (index > 0 && copy.m_fontFile == At(index - 1).m_fontFile && !elementStyle) {
            const Matrice before = At(index).m_matrix;
            AdjustKerning(1, index, code, dc);
            Follow(copy, before, At(index).m_matrix);
        }
        copy.m_code = code;
        if (elementStyle && index > 0) {
            const int16_t kerning = GetKerning(At(index - 1), copy, dc);
            if (kerning != 0)
                MoveCharacterLocal(copy, -kerning, 0.0);
        }
        const bool onCircle = std::fabs(m_circleRadius) > 1e-6;
        if (onCircle && index > 0) {
            CCaractere& previous = At(index - 1);
            const double width = GetPlainAdvance(code, dc, view, copy);
            const double step =
                GetPlainAdvance(previous.m_code, dc, view, previous) - GetKerning(previous, copy, dc);
            double x = 0.0, y = 0.0, angle = 0.0;
            NextPositionOnCircle(width, step, previous, m_circleDirection, x, y, angle);
            SetCharacterOrigin(copy, x, y);
            copy.m_matrix = textline::TurnedAbout(copy.m_matrix, angle - previous.m_circleAngle, x, y);
            copy.m_circlePointX = x;
            copy.m_circlePointY = y;
            // The turn is kept with the point, so that the next character turns on from it.
            copy.m_circleAngle = angle;
        }
        copy.m_abc = abc;
        if (draw && copy.m_fontKind != 0)
            DrawCharacter(code, view, dc, copy, index);
        ClearCharacterPaths(copy);
        StoreCharacter(index, copy);
        if (draw && copy.m_fontKind == 0 && view && dc)
            DrawStrokeCharacter(view, dc, At(index), 0, 0);
        m_caretIndex = index + 1;

        CCaractere end = At(index);
        const double advance = GetPlainAdvance(code, dc, view, end);
        if (onCircle) {
            double x = 0.0, y = 0.0, angle = 0.0;
            NextPositionOnCircle(0.0, advance, end, m_circleDirection, x, y, angle);
            SetCharacterOrigin(end, x, y);
            end.m_matrix = textline::TurnedAbout(end.m_matrix, angle - end.m_circleAngle, x, y);
            end.m_circlePointX = x;
            end.m_circlePointY = y;
            end.m_circleAngle = angle;
        } else {
            MoveCharacterLocal(end, advance, 0.0);
        }
        end.m_code = 1;
        AppendCharacter(view, end, dc, 1);
        area = textline::Unite(area, GetRangeBoxWithPen(view, dc, index, index + 1, 0));
    }
    if (draw) {
        ShowCaret(view, dc, 1);
        RefreshCharacterBox(index);
    }
    return area;
}
