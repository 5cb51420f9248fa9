// Transformations of single characters of a text line: mirroring, slanting and italic.

#include "elements/ETextLine.h"
#include "elements/ETextLineSupport.h"

#include "geometry/GeoMath.h"

#include <algorithm>

namespace {

constexpr double ItalicDegrees = 12.0;
constexpr int32_t NullPen = 5;

// The map that applies `map` about the point (cx, cy).
Matrice AboutPoint(double cx, double cy, const Matrice& map)
{
    return textline::Translation(-cx, -cy).Multiply(map).Multiply(textline::Translation(cx, cy));
}

} // namespace

void ETextLine::MirrorCharacters()
{
    Recalc(1);
    const IRect bounds = GetBoundRect(false);
    Matrice mirror;
    mirror.SetMirrorX();
    const Matrice map =
        AboutPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, mirror);
    for (CCaractere& c : m_chars)
        c.m_matrix = c.m_matrix.Multiply(map);
    Recalc(1);
}

void ETextLine::SlantCharacters(int32_t px, int32_t py, double factor, int32_t first, int32_t last,
                                int32_t recalcFirst)
{
    const int32_t count = static_cast<int32_t>(m_chars.size());
    if (first == -1 || last == -1) {
        first = 0;
        last = count - 1;
    }
    if (recalcFirst)
        Recalc(1);
    Matrice shear;
    shear.SetSlant(factor);
    const Matrice map = AboutPoint(px, py, shear);
    for (int32_t i = std::max(first, 0); i <= last && i < count; ++i) {
        CCaractere& c = m_chars[static_cast<std::size_t>(i)];
        c.m_matrix = c.m_matrix.Multiply(map);
        c.m_slant = RadiansToDegrees(factor);
    }
    Recalc(1);
}

IRect ETextLine::SlantRange(IRect& out, SView* view, int32_t first, int32_t last, int32_t italic)
{
    out = {0, 0, 0, 0};
    const int32_t count = static_cast<int32_t>(m_chars.size());
    // The end character follows the last typed one.
    if (last == count - 2)
        last = count - 1;
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    for (int32_t k = first; k <= last; ++k) {
        CCaractere& c = m_chars[static_cast<std::size_t>(k)];
        if (c.m_fontKind != 0 && c.m_penStyle == NullPen)
            continue;
        const auto slantBy = [&](double degrees, int32_t recalcFirst, bool strokeBox) {
            // Recalc keeps the bounds current; the pivot is their lower-right corner.
            const IRect bounds = GetBoundRect(false);
            out = textline::Unite(out, m_chars[static_cast<std::size_t>(k)].m_box);
            SlantCharacters(bounds.right, bounds.top, degrees * Pi / 180.0, k, k, recalcFirst);
            CCaractere& slanted = m_chars[static_cast<std::size_t>(k)];
            if (strokeBox)
                UpdateStrokeCharacterBox(view, slanted);
            slanted.m_slant = 0.0;
            out = textline::Unite(out, slanted.m_box);
        };
        if (italic == 0) {
            const double angle = (c.m_logFont.italic ? -ItalicDegrees : 0.0) - c.m_slant;
            slantBy(angle, k == first ? 1 : 0, false);
            m_chars[static_cast<std::size_t>(k)].m_logFont.italic = 0;
        } else if (c.m_logFont.italic) {
            if (c.m_slant != 0.0)
                slantBy(-c.m_slant, 0, true);
        } else {
            slantBy(ItalicDegrees - c.m_slant, 0, true);
            m_chars[static_cast<std::size_t>(k)].m_logFont.italic = 1;
        }
        CCaractere& done = m_chars[static_cast<std::size_t>(k)];
        out = textline::Unite(out, done.m_box);
        done.m_logFont.italic = italic ? 1 : 0;
        done.m_slant = 0.0;
    }
    Recalc(1);
    return out;
}
