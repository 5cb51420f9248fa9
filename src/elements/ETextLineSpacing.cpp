// Letter and line spacing: changing the gap after each character and the distance between
// baselines, and moving the characters so the layout stays as it was typed without laying the
// text out again. The spacing tool's measurements and record-driven updates live here too.

#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"

#include "elements/ETextLineSupport.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double NormalSpacing = 0.12;

// The length a spacing adds after a character along its own baseline, never negative.
double SpacingLength(const CCaractere& c, double spacing)
{
    return ETextLine::GetLocalDistance(c, 0.0, 0.0, spacing * ETextLine::GlyphUnits, 0.0);
}

// The same, negative for a negative spacing: a narrowing gap.
double SpacingWidth(const CCaractere& c, double spacing)
{
    const double length = SpacingLength(c, spacing);
    return spacing < 0.0 ? -length : length;
}

bool IsLineEnd(const CCaractere& c)
{
    return c.m_code == 13 || c.m_code == 1;
}

IPoint TruncatedOrigin(const CCaractere& c)
{
    return {TruncateToInt(c.m_matrix.m02), TruncateToInt(c.m_matrix.m12)};
}

} // namespace

void ETextLine::SetLetterSpacing(double spacing, int32_t line)
{
    const int32_t firstLine = line == -1 ? 1 : line;
    const int32_t lastLine = line == -1 ? GetLineCount() : line;
    for (int32_t l = firstLine; l <= lastLine; ++l) {
        const int32_t j = GetLineStart(l);
        CCaractere& first = At(j);
        first.m_scaleD = spacing;
        if (first.m_code == 1)
            continue;
        if (first.m_code == 13) {
            // An empty line: the end of text right after it takes the spacing too.
            if (IsValidIndex(j + 1) && At(j + 1).m_code == 1)
                At(j + 1).m_scaleD = spacing;
            continue;
        }
        double shift = 0.0;
        for (int32_t k = j + 1; k < static_cast<int32_t>(m_chars.size()); ++k) {
            CCaractere& c = At(k);
            const double change = SpacingWidth(c, spacing) - SpacingWidth(c, c.m_scaleD);
            c.m_matrix.m02 += shift + change;
            shift += change;
            c.m_scaleD = spacing;
            if (IsLineEnd(c))
                break;
        }
    }
}

double ETextLine::GetSpacingTotal(int32_t line, double extra)
{
    const int32_t firstLine = line == -1 ? 1 : line;
    const int32_t lastLine = line == -1 ? GetLineCount() : line;
    double result = -2147483647.0;
    for (int32_t l = firstLine; l <= lastLine; ++l) {
        const int32_t start = GetLineStart(l);
        At(start);
        double sum = 0.0, last = 0.0;
        for (int32_t i = start; IsValidIndex(i) && !IsLineEnd(At(i)); ++i) {
            const CCaractere& c = At(i);
            double width = SpacingLength(c, extra > 0.0 ? c.m_scaleD + extra : c.m_scaleD);
            if (c.m_scaleD < 0.0)
                width = -width;
            sum += width;
            last = width;
        }
        // The gap after a line's last character holds nothing.
        result = std::max(result, sum - last);
    }
    return result;
}

void ETextLine::ScaleLetterSpacings(double oldTotal, double newTotal, int32_t line)
{
    const int32_t start = line >= 0 ? GetLineStart(line) : 0;
    At(start);
    const double factor = oldTotal != 0.0 ? newTotal / oldTotal
                                          : newTotal * NormalSpacing / GetSpacingTotal(line, NormalSpacing);
    // Nothing to measure the change by (a line of one character has no gap at any spacing):
    // moving the characters by an infinite factor would throw them off the page.
    if (!std::isfinite(factor))
        return;
    // Text on a circle keeps its characters and spacings.
    double shift = 0.0;
    for (int32_t k = start + 1; m_circleRadius == 0.0 && k < static_cast<int32_t>(m_chars.size()); ++k) {
        CCaractere& before = At(k - 1);
        if (before.m_code == 13)
            continue;
        // The gap after the character before grows; it and everything after it move along
        // that character's baseline.
        const double oldSpacing = before.m_scaleD;
        const double change = oldSpacing != 0.0 ? oldSpacing * (factor - 1.0) : factor;
        const double vx = change * GlyphUnits * before.m_matrix.m00;
        const double vy = change * GlyphUnits * before.m_matrix.m10;
        CCaractere& current = At(k);
        current.m_matrix.m02 += shift + vx;
        current.m_matrix.m12 += vy;
        shift += vx;
        before.m_scaleD = oldSpacing == 0.0 ? factor : oldSpacing * factor;
        if (current.m_code == 13) {
            shift = 0.0;
            current.m_scaleD = oldSpacing;
            if (line >= 0)
                break;
        } else if (current.m_code == 1) {
            current.m_scaleD = before.m_scaleD;
        }
    }
    if (m_circleRadius > 0.0)
        Recalc(1);
    CopySpacingToLineStarts();
    SetCurrentCharacter(m_caretIndex);
}

void ETextLine::StretchLineToLength(double length, double target, int32_t line)
{
    length *= GlyphUnits;
    target *= GlyphUnits;
    double total = 0.0;
    if (line >= 0) {
        total = GetSpacingTotal(line, 0.0);
        const IRect r = GetLineRectAt(GetLineStart(line));
        length = r.right - r.left;
    } else {
        total = GetSpacingTotal(GetLongestLine(), 0.0);
    }
    ScaleLetterSpacings(total, target - length + total, line);
}

void ETextLine::SetLineSpacing(double distance, int32_t distribute)
{
    const Matrice m = At(0).m_matrix;
    const double current = m.m11 * (m_lineSpacing * GlyphUnits - GlyphUnits);
    const int32_t lines = GetLineCount();
    double step = m.m11 * distance;
    if (distribute == 0) {
        m_lineSpacing -= step / GlyphUnits;
    } else {
        step = lines > 1 ? distance / (lines - 1) : distance;
        // Characters turned by 45 or 225 degrees have no vertical part to take the factor
        // from (the sum is zero but for the last bits of the sine and cosine): the lines still
        // move and the factor stays as it was.
        const double vertical = m.m01 + m.m11;
        if (std::fabs(vertical) > 1e-9 * (std::fabs(m.m01) + std::fabs(m.m11)))
            m_lineSpacing = (current - step) / (vertical * GlyphUnits) + 1.0;
    }
    for (int32_t k = 2; k <= lines; ++k)
        MoveLine(k, 0.0, (k - 1) * step);
}

void ETextLine::CopySpacingToLineStarts()
{
    const int32_t lines = GetLineCount();
    for (int32_t line = 1; line <= lines; ++line) {
        const int32_t s = GetLineStart(line);
        if (s < 0)
            break;
        if (GetLineLength(line) >= 2)
            At(s).m_scaleD = At(s + 1).m_scaleD;
        else if (s > 1)
            At(s).m_scaleD = At(s - 1).m_scaleD;
    }
}

double ETextLine::GetTextExtent()
{
    if (m_chars.size() <= 1)
        return 0.0;
    if (m_circleRadius == 0.0) {
        double low = m_chars[0].m_matrix.m02, high = low;
        for (const CCaractere& c : m_chars) {
            low = std::min(low, c.m_matrix.m02);
            high = std::max(high, c.m_matrix.m02);
        }
        return high - low;
    }
    const IPoint centre{TruncateToInt(m_circleCenterX), TruncateToInt(m_circleCenterY)};
    // Angles past a half turn are folded back, the first one too: text below the centre would
    // otherwise start its sum with the gap between an angle and its own reflection.
    const auto angleOf = [&](const CCaractere& c) {
        const IPoint o = TruncatedOrigin(c);
        const double a = VectorAngle(centre.x, centre.y, o.x, o.y);
        return a > Pi ? TwoPi - a : a;
    };
    double previous = angleOf(m_chars[0]), sum = 0.0;
    for (std::size_t k = 1; k < m_chars.size(); ++k) {
        const double a = angleOf(m_chars[k]);
        sum += std::fabs(a - previous);
        previous = a;
    }
    return sum == 0.0 ? 0.0 : RadiansToDegrees(sum);
}

double ETextLine::GetExtentWithoutSpacing()
{
    const double extent = GetTextExtent();
    const int32_t count = GetLineLength(GetLongestLine());
    if (m_circleRadius == 0.0)
        return extent - count * SpacingLength(m_styleChar, m_letterSpacing);
    return extent - count * (m_letterSpacing * GlyphUnits * 360.0 / (m_circleRadius * TwoPi));
}

void ETextLine::PreviewSpacingOnCircle(const IPoint& reference, int32_t dragEndX, double direction,
                                       std::vector<CSpacing>& records)
{
    const double distance = static_cast<double>(dragEndX) - reference.x;
    // A straight text has no angle to turn its characters by.
    if (distance == 0.0 || m_circleRadius == 0.0)
        return;
    double step = DegreesToRadians(distance * 360.0 / (m_circleRadius * TwoPi));
    if (direction > 0.0)
        step = -step;
    const IPoint centre{TruncateToInt(m_circleCenterX), TruncateToInt(m_circleCenterY)};
    double angle = 0.0;
    for (int32_t k = 1; k < static_cast<int32_t>(records.size()); ++k) {
        angle += step;
        const IPoint o = TruncatedOrigin(At(k));
        int32_t x = 0, y = 0;
        RotatePoint(centre.x, centre.y, o.x, o.y, angle, x, y);
        records[static_cast<std::size_t>(k)].m_valueC = x;
        records[static_cast<std::size_t>(k)].m_valueD = y;
    }
}

void ETextLine::ApplyVisualSpacing(ViewMapping* view, plat::gdi::DC*, std::vector<CSpacing>& records, double target)
{
    if (m_circleRadius == 0.0) {
        int32_t placed = 1;
        bool lineStart = true;
        for (int32_t k = 0; k < static_cast<int32_t>(m_chars.size()); ++k) {
            CCaractere& c = At(k);
            if (!lineStart) {
                const CSpacing& record = plat::At(records, k);
                const double width = SpacingLength(c, c.m_scaleD);
                // The character's move is shared by the gaps before it on its line.
                const double change = (record.m_valueC - record.m_valueA) / placed;
                if (change != 0.0) {
                    double spacing = c.m_scaleD;
                    if (width != 0.0) {
                        spacing = c.m_scaleD * (width + change) / width;
                    } else if (const double normal = SpacingLength(c, NormalSpacing); normal != 0.0) {
                        spacing = NormalSpacing * (width + change) / normal;
                    }
                    c.m_scaleD = spacing;
                    if (k == 1)
                        At(0).m_scaleD = spacing;
                }
                c.m_matrix.m02 = record.m_valueC;
                c.m_matrix.m12 = record.m_valueD;
                ++placed;
            }
            lineStart = c.m_code == 13;
            if (lineStart)
                placed = 1;
        }
        CopySpacingToLineStarts();
        Recalc(1);
        SetCaretIndex(view, -1);
        return;
    }
    const double change = target - GetExtentWithoutSpacing();
    int32_t count = GetLineLength(GetLongestLine());
    if (count == 0)
        count = 1;
    const double perCharacter = change / count;
    double unit = GetLocalDistance(At(0), 0.0, 0.0, GlyphUnits, 0.0);
    if (unit == 0.0)
        unit = 1.0;
    const double spacing = std::fabs(m_circleRadius) * TwoPi * perCharacter / 360.0 / unit;
    const IPoint centre{TruncateToInt(m_circleCenterX), TruncateToInt(m_circleCenterY)};
    for (int32_t k = 1; k < static_cast<int32_t>(records.size()); ++k) {
        CCaractere& c = At(k);
        const CSpacing& record = records[static_cast<std::size_t>(k)];
        const IPoint o = TruncatedOrigin(c);
        const double from = VectorAngle(centre.x, centre.y, o.x, o.y);
        const double to =
            VectorAngle(centre.x, centre.y, TruncateToInt(record.m_valueC), TruncateToInt(record.m_valueD));
        const double turn = RadiansToDegrees(to - from);
        c.m_scaleD = spacing;
        c.m_rotationCenterX = m_circleCenterX;
        c.m_rotationCenterY = m_circleCenterY;
        c.m_angle = turn;
        Matrice rotation;
        rotation.SetRotation(turn);
        c.m_matrix = c.m_matrix.Multiply(textline::AboutPoint(m_circleCenterX, m_circleCenterY, rotation));
    }
    m_letterSpacing = spacing;
    Recalc(1);
    SetCaretIndex(view, -1);
}
