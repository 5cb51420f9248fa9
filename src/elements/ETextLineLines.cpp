// Lines: queries, the line step between baselines, line breaks and the respacing of lines when
// a line's height changes.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>

namespace {

double Greater(double a, double b)
{
    return a > b ? a : b;
}

// Where the line through a and b crosses the line through c and d. Lines whose directions
// differ by less than a millionth of a radian do not cross: their crossing would lie far off
// the page, which is no place for the start of a line.
bool CrossLines(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                double& x, double& y)
{
    const double ux = bx - ax, uy = by - ay, vx = dx - cx, vy = dy - cy;
    // The cross product is both lengths times the sine of the angle between the lines, so
    // comparing it with the product of the lengths makes the limit independent of how far apart
    // the points are. Two equal points give 0 <= 0 and are refused as well.
    const double cross = ux * vy - uy * vx;
    if (std::fabs(cross) <= 1e-6 * std::hypot(ux, uy) * std::hypot(vx, vy) || cross == 0.0)
        return false;
    // The position along a to b, where values outside 0 to 1 are allowed since these are lines,
    // not segments. With a (0,0), b (0,10), c (5,4) and d (15,4), cross is -100 and t is -40 /
    // -100 = 0.4, so the crossing is (0,4).
    const double t = ((cx - ax) * vy - (cy - ay) * vx) / cross;
    x = ax + t * ux;
    y = ay + t * uy;
    return true;
}

} // namespace

// Counts the breaks (code 13) before index, so the result is zero-based while the other line
// methods count from 1, which is why callers add 1. A break belongs to the line it ends: in A, 13,
// B the results are 0, 0 and 1. An index past the end gives 0.
int32_t ETextLine::GetLineOfCharacter(int32_t index) const
{
    if (index > static_cast<int32_t>(m_chars.size()) - 1)
        return 0;
    int32_t breaks = 0;
    for (int32_t i = 0; i < index; ++i)
        if (m_chars[static_cast<std::size_t>(i)].m_code == 13)
            ++breaks;
    return breaks;
}

// An empty text counts as one line, since the index -1 passes the range test and finds no break. A
// break that is the last character does not open another line.
int32_t ETextLine::GetLineCount() const
{
    return GetLineOfCharacter(static_cast<int32_t>(m_chars.size()) - 1) + 1;
}

int32_t ETextLine::GetLineStart(int32_t line) const
{
    if (line < 1)
        return -1;
    if (line == 1)
        return 0;
    int32_t breaks = 0;
    const int32_t count = static_cast<int32_t>(m_chars.size());
    for (int32_t i = 0; i < count; ++i) {
        if (m_chars[static_cast<std::size_t>(i)].m_code != 13)
            continue;
        // Line n starts just after break number n - 1.
        if (++breaks == line - 1)
            return i == count - 1 ? -1 : i + 1;
    }
    return -1;
}

// Counts up to the break (13) or the end mark (1), neither of which is included. The line must
// exist and be closed by one of the two, as the loop has no other stop.
int32_t ETextLine::GetLineLength(int32_t line) const
{
    int32_t i = GetLineStart(line);
    int32_t length = 0;
    while (At(i).m_code != 13 && At(i).m_code != 1) {
        ++length;
        ++i;
    }
    return length;
}

// Longest by number of characters, not by width. Of equal lines the first wins, and starting from
// -1 lets an empty first line count.
int32_t ETextLine::GetLongestLine() const
{
    int32_t best = 1, bestLength = -1;
    const int32_t lines = GetLineCount();
    for (int32_t line = 1; line <= lines; ++line) {
        if (GetLineStart(line) < 0)
            break;
        const int32_t length = GetLineLength(line);
        if (length > bestLength) {
            best = line;
            bestLength = length;
        }
    }
    return best;
}

// A break at index itself counts. The result can equal the number of characters when the break is
// the last one, so it is a bound rather than a sure index.
int32_t ETextLine::GetNextLineStart(int32_t index) const
{
    for (int32_t i = std::max(index, 0); i < static_cast<int32_t>(m_chars.size()); ++i)
        if (m_chars[static_cast<std::size_t>(i)].m_code == 13)
            return i + 1;
    return -1;
}

// Finds the largest character scale on a line and the first character that has it. With skipFlag
// set, the character at skip is passed over, which gives the scale the line would have without it:
// scales 1 and 2 with the second skipped give 1.
double ETextLine::GetLineScale(int32_t line, int32_t& index, int32_t skip, int32_t skipFlag) const
{
    int32_t i = GetLineStart(line);
    index = i;
    // Starting from the first character gives an empty line a scale too, that of the break or end
    // mark standing there.
    double best = GetCharacterScale(At(i));
    // Below the scale of any real character, so the first one that is not skipped replaces it.
    if (skipFlag && i == skip)
        best = -1.0;
    while (At(i).m_code != 13 && At(i).m_code != 1) {
        if (!(skipFlag && i == skip)) {
            const double s = GetCharacterScale(At(i));
            if (s > best) {
                best = s;
                index = i;
            }
        }
        ++i;
    }
    // Nothing but the skipped character was on the line, so the mark that closes the line gives
    // the scale.
    if (best == -1.0)
        return GetCharacterScale(At(i));
    return best;
}

// Looks from the start of the line up to but not including index. Equal scales keep the earlier
// character, and an index at the line start returns that start.
int32_t ETextLine::GetTallestBefore(int32_t index) const
{
    const int32_t start = GetLineStart(GetLineOfCharacter(index) + 1);
    int32_t best = start;
    for (int32_t i = start; i < index; ++i)
        if (GetCharacterScale(At(i)) > GetCharacterScale(At(best)))
            best = i;
    return best;
}

// Takes index as the start of the search and hands back the tallest character's position in it.
// The last character of the text counts only when the search starts on it. Past the end the result
// is 0.0 and index stays unchanged.
double ETextLine::GetTallestFrom(int32_t& index) const
{
    const int32_t count = static_cast<int32_t>(m_chars.size());
    if (index > count - 1)
        return 0.0;
    double best = GetCharacterScale(At(index));
    int32_t bestIndex = index;
    for (int32_t i = index + 1; i < count - 1 && At(i).m_code != 13; ++i) {
        const double s = GetCharacterScale(At(i));
        if (s > best) {
            best = s;
            bestIndex = i;
        }
    }
    index = bestIndex;
    return best;
}

void ETextLine::GetNextLineOffset(const CCaractere& t, int32_t& dx, int32_t& dy) const
{
    const int32_t step = GetVerticalLength(t, m_lineSpacing * 10000.0);
    const IPoint p{TruncateToInt(t.m_matrix.m02), TruncateToInt(t.m_matrix.m12)};
    // A point straight below the character in its own coordinates, so a rotated or slanted text
    // steps along its own upright. The segment is then adjusted by step - length to have the
    // length of the line step.
    IPoint q = CharacterToDocumentPoint(t, 0.0, -10000.0);
    const double length = PointDistance(p.x, p.y, q.x, q.y);
    ExtendSegment(p.x, p.y, q.x, q.y, step - length);
    const double ddx = q.x - t.m_matrix.m02, ddy = q.y - t.m_matrix.m12;
    double x = 0.0, y = 0.0;
    // The reference may stand in the middle of its line. The crossing goes back to where that line
    // starts, and the step down is added from there.
    LineStartCrossing(t, ddy, x, y);
    dx = TruncateToInt(x + ddx - t.m_matrix.m02);
    dy = TruncateToInt(y + ddy - t.m_matrix.m12);
}

// Crosses the upright through the first character of the text with the baseline of the reference,
// which gives the start of the reference's line even when the text is rotated.
void ETextLine::LineStartCrossing(const CCaractere& reference, double down, double& x, double& y) const
{
    // In an empty text the reference serves as its own first character.
    const CCaractere& first = m_chars.empty() ? reference : m_chars.front();
    // Two points on the upright and one more on the baseline. The size of down does not change the
    // crossing, but a zero would make both upright points equal and lead to the fallback below.
    double fx = 0.0, fy = 0.0, gx = 0.0, gy = -down, rx = -10000.0, ry = 0.0;
    TransformPoint(first.m_matrix, fx, fy);
    TransformPoint(first.m_matrix, gx, gy);
    TransformPoint(reference.m_matrix, rx, ry);
    // When the first character's upright runs along the baseline there is no crossing: the
    // new line then starts under the reference character instead of near the page origin.
    if (!CrossLines(fx, fy, gx, gy, reference.m_matrix.m02, reference.m_matrix.m12, rx, ry, x, y)) {
        x = reference.m_matrix.m02;
        y = reference.m_matrix.m12;
    }
}

// With the caret on the last character, the break replaces it and a new end mark is appended one
// line lower. Elsewhere a break is inserted at the caret, and the text behind it moves down to
// form the new line.
IRect ETextLine::InsertLineBreak(ViewMapping* view, plat::gdi::DC* dc, CCaractere c)
{
    if (!m_chars.empty())
        StoreTextOrigin();
    const int32_t caret = m_caretIndex;
    const int32_t count = static_cast<int32_t>(m_chars.size());
    if (caret == count - 1) {
        c.m_code = 13;
        GetCharacterOrigin(c, c.m_valueA, c.m_valueB);
        StoreCharacter(caret, c);
        // After a character in script position 1 or 2 the new line goes back to the nearest
        // earlier character in position 0 and takes over its whole format. Only the place is kept,
        // because it was worked out for the break.
        if (c.m_scriptPosition == 1 || c.m_scriptPosition == 2) {
            for (int32_t i = caret; i > 0; --i) {
                if (At(i - 1).m_scriptPosition == 0) {
                    const double x = c.m_matrix.m02, y = c.m_matrix.m12;
                    c = At(i - 1);
                    c.m_matrix.m02 = x;
                    c.m_matrix.m12 = y;
                    break;
                }
            }
        }
        int32_t tallest = 0;
        GetLineScale(GetLineOfCharacter(caret) + 1, tallest);
        const CCaractere& t = At(tallest);
        int32_t dx = 0, dy = 0;
        GetNextLineOffset(t, dx, dy);
        c.m_matrix.m02 = t.m_matrix.m02 + dx;
        c.m_matrix.m12 = t.m_matrix.m12 + dy;
        // Set last, since c may by now be a copy of a letter with that letter's code.
        c.m_code = 1;
        AppendCharacter(view, c, dc, 1);
        m_caretIndex = caret + 1;
        return {0, 0, 0, 0};
    }

    // In the middle of the text the break takes its format from the character at the caret, not
    // from the one passed in.
    c = At(caret);
    const int32_t line = GetLineOfCharacter(caret) + 1;
    int32_t unused = 0;
    // The scales of the line and its neighbours must be read before the insertion, which splits
    // the line and shifts the line numbers.
    const double current = GetLineScale(line, unused);
    const double next = GetLineStart(line + 1) >= 0 ? GetLineScale(line + 1, unused) : 0.0;
    const double previous = line > 1 ? GetLineScale(line - 1, unused) : 0.0;
    c.m_code = 13;
    m_chars.insert(m_chars.begin() + caret, c);
    ++m_caretIndex;
    const int32_t at = m_caretIndex;
    // The tallest character left before the break and the tallest carried behind it decide how the
    // steps around the two halves change.
    const double before = GetCharacterScale(At(GetTallestBefore(at - 1)));
    int32_t from = at;
    const double after = GetTallestFrom(from);
    IRect area{0, 0, 0, 0};
    auto move = [&](int32_t first, int32_t last, double dx, double dy) {
        for (int32_t i = first; i <= last && i < static_cast<int32_t>(m_chars.size()); ++i) {
            // Takes in the box before and after the move, so that the area covers both the old and
            // the new place.
            area = textline::Unite(area, At(i).m_box);
            TranslateCharacter(At(i), dx, dy);
            area = textline::Unite(area, At(i).m_box);
        }
    };
    const int32_t end = static_cast<int32_t>(m_chars.size()) - 1;
    // If the tall characters went to the new line and the line above is small as well, the step
    // above shrinks and everything from this line on moves up. With current 2, before 1, previous
    // 1 and a line spacing of 1, that is 10000.
    if (before < current && line > 1 && previous < current) {
        const double up = (current - Greater(before, previous)) * 10000.0 * m_lineSpacing;
        if (up != 0.0)
            move(GetLineStart(line), end, 0.0, up);
    }
    const double step = current * 10000.0 * m_lineSpacing;
    const CCaractere& r = At(at);
    const IPoint p{TruncateToInt(r.m_matrix.m02), TruncateToInt(r.m_matrix.m12)};
    const IPoint q = CharacterToDocumentPoint(r, 0.0, -step);
    double dX = q.x - p.x, dY = q.y - p.y;
    double x = 0.0, y = 0.0;
    LineStartCrossing(r, dY, x, y);
    // Worked out before the move, because r refers to a character that the move shifts.
    const double offsetX = x + dX - r.m_matrix.m02, offsetY = y + dY - r.m_matrix.m12;
    const int32_t nextBreak = GetNextLineStart(at);
    // nextBreak is the position after the break, so one less is the break itself, which moves with
    // its line.
    const int32_t lastOfLine = nextBreak < 0 ? end : nextBreak - 1;
    move(at, lastOfLine, offsetX, offsetY);
    // dY points down and is negative, so this shortens the move of the later lines. With current
    // 2, next 1, after 1, spacing 1 and an upright text, -20000 becomes -10000: the new line went
    // down by a tall step, but the step below it is now a small one.
    if (next < current)
        dY += (current - Greater(next, after)) * 10000.0 * m_lineSpacing;
    move(lastOfLine + 1, end, dX, dY);
    if (!view)
        return area;
    const IRect client = textline::Normalized(view->DocRectToClient(area));
    return {client.left - 10, client.top - 10, client.right + 10, client.bottom + 10};
}

// The new scale is the larger of c's and that of the line without the character at index, as c
// takes its place.
IRect ETextLine::RespaceLinesForCharacter(ViewMapping*, plat::gdi::DC*, int32_t index, CCaractere& c)
{
    const int32_t line = GetLineOfCharacter(index) + 1;
    int32_t unused = 0;
    const double current = GetLineScale(line, unused);
    const double scale = Greater(GetLineScale(line, unused, index, 1), GetCharacterScale(c));
    return RespaceLines(line, current, scale, c, true, false);
}

// Expects the character at index to be still in the text: its scale counts in current and is
// skipped in the new value.
IRect ETextLine::RespaceLinesAfterRemoval(ViewMapping*, plat::gdi::DC*, int32_t index, CCaractere& c)
{
    const int32_t line = GetLineOfCharacter(index) + 1;
    if (GetLineStart(line) < 0)
        return {0, 0, 0, 0};
    int32_t unused = 0;
    const double current = GetLineScale(line, unused);
    return RespaceLines(line, current, GetLineScale(line, unused, index, 1), c, false, true);
}

// The step between two lines follows the larger of their scales. So a new scale changes the steps
// above and below by different amounts, d1 and d2: this line moves by the first and the lines
// after it by the sum.
IRect ETextLine::RespaceLines(int32_t line, double current, double scale, CCaractere& c, bool fromSecondLine,
                              bool roundBoxes)
{
    IRect area{0, 0, 0, 0};
    if (current == scale)
        return area;
    int32_t unused = 0;
    const bool hasPrevious = line > 1;
    const bool hasNext = GetLineStart(line + 1) >= 0;
    const double previous = hasPrevious ? GetLineScale(line - 1, unused) : 0.0;
    const double next = hasNext ? GetLineScale(line + 1, unused) : 0.0;
    // How far the line step toward a neighbour changes with the line's new scale.
    auto change = [&](double neighbour) {
        // Growing from 1 to 2 beside a neighbour of 1.5 gives 0.5. Shrinking from 2 to 1 beside
        // the same neighbour gives 1.5 - 2 = -0.5. A neighbour of 3 rules the step in both cases
        // and gives 0.
        if (current < scale && Greater(neighbour, current) < scale)
            return scale - Greater(neighbour, current);
        if (current > scale)
            return Greater(scale, neighbour) - Greater(current, neighbour);
        return 0.0;
    };
    const double d1 = hasPrevious ? change(previous) : 0.0;
    double d2 = hasNext ? change(next) : 0.0;
    if (std::fabs(d1) + std::fabs(d2) <= 0.0)
        return area;
    double q = m_lineSpacing * d1 * 10000.0;
    int32_t startLine = line;
    if (line > 1) {
        // The character goes down with its line.
        Matrice down;
        down.SetTranslation(0.0, -q);
        MultiplyMatrices(m_currentMatrix, down, m_currentMatrix);
        c.m_matrix = m_currentMatrix;
    } else if (fromSecondLine) {
        // The first line never moves: the walk starts at the second.
        if (!hasNext)
            return area;
        // The change below the first line becomes the move of the second line and all after it. d2
        // is then cleared so that it is not added again at the next break.
        startLine = 2;
        q = m_lineSpacing * d2 * 10000.0;
        d2 = 0.0;
    }
    bool passedBreak = false;
    for (int32_t i = GetLineStart(startLine); i >= 0 && i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere moved = At(i);
        area = textline::Unite(area, moved.m_box);
        TranslateCharacter(moved, 0.0, -q);
        // Shifts the stored box by a whole number of units instead of keeping the box that the
        // translation left.
        if (roundBoxes)
            moved.m_box = textline::Offset(At(i).m_box, 0, RoundToInt(-q));
        area = textline::Unite(area, moved.m_box);
        StoreCharacter(i, moved);
        // The break still moves with its own line, and the larger move starts behind it. With d1
        // and d2 both 0.5 and a spacing of 1, this line goes down 5000 and the following ones
        // 10000.
        if (!passedBreak && moved.m_code == 13) {
            passedBreak = true;
            q += m_lineSpacing * d2 * 10000.0;
        }
    }
    return area;
}

IRect ETextLine::RespaceLinesAfterJoin(ViewMapping*, plat::gdi::DC*, int32_t index)
{
    const int32_t line = GetLineOfCharacter(index) + 1;
    int32_t unused = 0;
    const double current = GetLineScale(line, unused);
    const double next = GetLineStart(line + 1) >= 0 ? GetLineScale(line + 1, unused) : 0.0;
    const double previous = line > 1 ? GetLineScale(line - 1, unused) : 0.0;
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 1;
    if (GetLineLength(line) > 0) {
        // The first line has no step above it that could change.
        if (line < 2)
            return {0, 0, 0, 0};
        const double pm = GetLineScale(line - 1, unused);
        const double tm = GetLineScale(line, unused);
        const double e = Greater(pm, tm);
        if (pm < e)
            return MoveCharacterRun(GetLineStart(line - 1), 1, 0, 0.0, -(e - pm) * m_lineSpacing * 10000.0);
        return {0, 0, 0, 0};
    }
    double v = Greater(previous, current);
    if (v >= next)
        v = 2 * v - next;
    const int32_t start = GetLineStart(line);
    if (start < 0 || start > last)
        return {0, 0, 0, 0};
    return MoveCharacterRun(start, 1, 0, 0.0, v * m_lineSpacing * 10000.0);
}

// Gives breaks and end marks the format of the character before them, so that an otherwise empty
// line measures like the text it follows. Going from front to back passes the font on through
// several breaks in a row.
void ETextLine::SyncTerminators()
{
    for (std::size_t i = 1; i < m_chars.size(); ++i) {
        CCaractere& c = m_chars[i];
        if (c.m_code != 13 && c.m_code != 1)
            continue;
        const CCaractere& previous = m_chars[i - 1];
        // Only the scale and rotation are copied, since the translation is the mark's own place. A
        // mark that follows a break keeps its matrix.
        if (previous.m_code != 13) {
            c.m_matrix.m00 = previous.m_matrix.m00;
            c.m_matrix.m01 = previous.m_matrix.m01;
            c.m_matrix.m10 = previous.m_matrix.m10;
            c.m_matrix.m11 = previous.m_matrix.m11;
        }
        c.m_logFont = previous.m_logFont;
    }
}

void ETextLine::BuildLineRects()
{
    m_lineRects.clear();
    const int32_t lines = GetLineCount();
    for (int32_t line = 1; line <= lines; ++line) {
        if (GetLineStart(line) < 0)
            break;
        m_lineRects.push_back(GetLineBounds(line));
    }
}

IRect ETextLine::GetLineRectAt(int32_t index) const
{
    IRect result{0, 0, 0, 0};
    // Tells the empty start from a real box, as joining the zero rectangle would stretch the
    // result to the page origin.
    bool any = false;
    auto join = [&](const IRect& box) {
        result = any ? textline::Join(result, box) : textline::Normalized(box);
        any = true;
    };
    const int32_t count = static_cast<int32_t>(m_chars.size());
    // To the right of index, spaces and characters that are not drawable add nothing, while to the
    // left every box up to the break counts. An index on a break or end mark therefore measures
    // only what stands before it.
    for (int32_t i = index; i < count && At(i).m_code != 13 && At(i).m_code != 1; ++i)
        if (IsDrawableCharacter(At(i)) && At(i).m_code != 32)
            join(At(i).m_box);
    for (int32_t i = index - 1; i >= 0 && At(i).m_code != 13; --i)
        join(At(i).m_box);
    return textline::Normalized(result);
}

// Sums the first count characters of the whole text, not of one line, and leaves kerning out.
double ETextLine::MeasureLine(int32_t count, plat::gdi::DC* dc, ViewMapping* view)
{
    double length = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        CCaractere& c = At(i);
        length += GetBaselineLength(GetPlainAdvance(c.m_code, dc, view, c), c);
    }
    return length;
}

// The last character adds only its glyph width, without letter spacing, and the others their
// advance less the kerning to the next. Advances of 500 and 500 with kernings of 20 and 0 and a
// last width of 400 give 1380.
double ETextLine::MeasureRange(int32_t first, int32_t last, plat::gdi::DC* dc, ViewMapping*)
{
    if (first == last)
        return GetBaselineLength(GetGlyphWidth(At(first), dc), At(first));
    double length = 0.0;
    for (int32_t k = first; k <= last; ++k) {
        CCaractere& c = At(k);
        if (k < last)
            length += GetCharacterAdvance(c.m_code, dc, c, 1, 1) - GetBaselineLength(GetKerningAt(k, dc), c);
        else
            length += GetBaselineLength(GetGlyphWidth(c, dc), c);
    }
    return length;
}
