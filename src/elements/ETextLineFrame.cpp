// The character frame: queries and moves of characters through their transforms.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>

// Converts between a character's own frame and the document, and moves characters by changing
// their matrices. A matrix takes local glyph units to document units, with the character's origin
// in m02 and m12. The moves add a translation and leave scale and rotation alone; some take
// distances in local units, others in document units. They do not update m_box, so callers must
// refresh the boxes afterwards.
void ETextLine::TransformPoint(const Matrice& m, double& x, double& y)
{
    const double px = x, py = y;
    x = m.m00 * px + m.m01 * py + m.m02;
    y = m.m10 * px + m.m11 * py + m.m12;
}

// Applies b first and a second. Callers pass a translation as a and the character's matrix as both
// b and result, which shifts the character in document units.
void ETextLine::MultiplyMatrices(Matrice& result, const Matrice& a, const Matrice& b)
{
    result = b.Multiply(a);
}

void ETextLine::GetCharacterOrigin(const CCaractere& c, double& x, double& y)
{
    x = c.m_matrix.m02;
    y = c.m_matrix.m12;
}

// Measures the transformed vertical axis, so a change of width alone does not count: m01 = 0.3 and
// m11 = 0.4 give 0.5.
double ETextLine::GetCharacterScale(const CCaractere& c)
{
    return std::hypot(c.m_matrix.m01 * GlyphUnits, c.m_matrix.m11 * GlyphUnits) / GlyphUnits;
}

// The result is a length and loses the sign of distance; a caller that moves backwards has to
// apply the minus itself.
double ETextLine::GetBaselineLength(double distance, const CCaractere& c)
{
    return GetLocalDistance(c, 0.0, 0.0, distance, 0.0);
}

int32_t ETextLine::GetVerticalLength(const CCaractere& c, double distance)
{
    return TruncateToInt(GetLocalDistance(c, 0.0, 0.0, 0.0, distance));
}

double ETextLine::GetLocalDistance(const CCaractere& c, double x1, double y1, double x2, double y2)
{
    TransformPoint(c.m_matrix, x1, y1);
    TransformPoint(c.m_matrix, x2, y2);
    return std::hypot(x2 - x1, y2 - y1);
}

IPoint ETextLine::CharacterToDocumentPoint(const CCaractere& c, double x, double y)
{
    TransformPoint(c.m_matrix, x, y);
    return {TruncateToInt(x), TruncateToInt(y)};
}

// A stroke font that cannot be loaded makes the character not drawable. The query loads into the
// shared font instance, so it can change which font is current there. Blank codes are tested again
// after the mapping, since a visible code may map to one.
bool ETextLine::IsDrawableCharacter(const CCaractere& c) const
{
    if (c.m_code == 1 || c.m_code == 13 || c.m_code == 32 || c.m_code == 9)
        return false;
    if (c.m_fontKind != 0)
        return true;
    // The code is tested against the character's own font: a page in several stroke fonts
    // would otherwise take the range of whichever font was read last.
    std::string path = c.m_fontFile;
    strokefont::LoadedFont& font = strokefont::LoadedFont::Instance();
    if (!font.Load(path))
        return false;
    const int32_t mapped = font.MapToFontCode(c.m_code);
    return mapped != 1 && mapped != 13 && mapped != 32 && mapped != 9 && mapped >= font.FirstCode() &&
           mapped <= font.LastCode();
}

bool ETextLine::IsValidIndex(int32_t index) const
{
    return index >= 0 && index <= static_cast<int32_t>(m_chars.size()) - 1;
}

std::string ETextLine::GetPlainText() const
{
    std::string text;
    for (const CCaractere& c : m_chars)
        if (c.m_code != 1)
            text.push_back(static_cast<char>(static_cast<uint8_t>(c.m_code)));
    return text;
}

// Subtracting the transformed origin leaves just the direction and scale: at scale 0.5, a dx of
// 100 moves the character 50 in the document.
void ETextLine::MoveCharacterLocal(CCaractere& c, double dx, double dy)
{
    double ox = 0.0, oy = 0.0;
    TransformPoint(c.m_matrix, ox, oy);
    TransformPoint(c.m_matrix, dx, dy);
    Matrice move;
    move.SetTranslation(dx - ox, dy - oy);
    MultiplyMatrices(c.m_matrix, move, c.m_matrix);
}

void ETextLine::SetCharacterOrigin(CCaractere& c, double x, double y)
{
    Matrice move;
    move.SetTranslation(x - c.m_matrix.m02, y - c.m_matrix.m12);
    MultiplyMatrices(c.m_matrix, move, c.m_matrix);
}

// Moves along the baseline by whole document units. ExtendSegment shifts a rounded copy of the
// origin, and the character takes the opposite of that shift, so the fraction in its matrix
// survives. A collapsed baseline, or a negative distance longer than the baseline, leaves it in
// place.
void ETextLine::PlaceCharacterOnBaseline(int32_t distance, CCaractere& c)
{
    double px = GlyphUnits, py = 0.0, ox = 0.0, oy = 0.0;
    TransformPoint(c.m_matrix, px, py);
    TransformPoint(c.m_matrix, ox, oy);
    const IPoint p{RoundToInt(px), RoundToInt(py)};
    const IPoint o{RoundToInt(ox), RoundToInt(oy)};
    const double length = PointDistance(p.x, p.y, o.x, o.y);
    if (length == 0.0 || length + distance < 0.0)
        return;
    IPoint moved = o;
    if (!ExtendSegment(p.x, p.y, moved.x, moved.y, distance))
        return;
    c.m_matrix.m02 += o.x - moved.x;
    c.m_matrix.m12 += o.y - moved.y;
}

// The distance is in document units: at scale 2, a distance of 10 moves the character 10, where
// MoveCharacterLocal would move it 20.
void ETextLine::MoveCharacterAlongBaseline(CCaractere& c, double distance)
{
    double ox = 0.0, oy = 0.0, ux = 1.0, uy = 0.0;
    TransformPoint(c.m_matrix, ox, oy);
    TransformPoint(c.m_matrix, ux, uy);
    const double length = std::hypot(ux - ox, uy - oy);
    // A character whose baseline has collapsed has no direction to move along.
    if (length == 0.0)
        return;
    Matrice move;
    move.SetTranslation((ux - ox) * distance / length, (uy - oy) * distance / length);
    MultiplyMatrices(c.m_matrix, move, c.m_matrix);
}

// The distance is truncated first, so 0.9 moves nothing. The line's break moves along with it.
void ETextLine::ShiftLineRest(double distance, int32_t first)
{
    const int32_t whole = TruncateToInt(distance);
    if (whole == 0)
        return;
    for (int32_t i = first; i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere& c = At(i);
        PlaceCharacterOnBaseline(whole, c);
        if (c.m_code == 13)
            break;
    }
}

// Returns the union of the boxes as they were before the shift, for repainting the old place.
IRect ETextLine::ShiftLineLocal(double distance, int32_t first)
{
    IRect area{0, 0, 0, 0};
    if (distance == 0.0)
        return area;
    for (int32_t i = first; i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere& c = At(i);
        area = textline::Unite(area, c.m_box);
        MoveCharacterLocal(c, distance, 0.0);
        if (c.m_code == 13)
            break;
    }
    return area;
}

void ETextLine::StoreCharacterOrigins()
{
    for (CCaractere& c : m_chars)
        GetCharacterOrigin(c, c.m_originX, c.m_originY);
}

void ETextLine::StoreTextOrigin()
{
    const CCaractere& first = At(0);
    m_origin = {TruncateToInt(first.m_matrix.m02), TruncateToInt(first.m_matrix.m12)};
}

// Uses the origins saved by StoreCharacterOrigins, which must run first. The last entry is left
// out unless it is the only one.
IRect ETextLine::GetOriginsRect() const
{
    if (m_chars.empty())
        return {0, 0, 0, 0};
    const std::size_t count = m_chars.size() > 1 ? m_chars.size() - 1 : 1;
    double left = m_chars[0].m_originX, right = left, top = m_chars[0].m_originY, bottom = top;
    for (std::size_t i = 0; i < count; ++i) {
        left = std::min(left, m_chars[i].m_originX);
        right = std::max(right, m_chars[i].m_originX);
        top = std::min(top, m_chars[i].m_originY);
        bottom = std::max(bottom, m_chars[i].m_originY);
    }
    return {TruncateToInt(left), TruncateToInt(top), TruncateToInt(right), TruncateToInt(bottom)};
}

// The segment runs up the character's own vertical axis, so it follows rotation and slant.
void ETextLine::SetCaretSegment(const CCaractere& c)
{
    m_sparePoint1 = {TruncateToInt(c.m_matrix.m02), TruncateToInt(c.m_matrix.m12)};
    m_sparePoint2 = CharacterToDocumentPoint(c, 0.0, c.m_fontKind != 0 ? 8000.0 : 10000.0);
}
