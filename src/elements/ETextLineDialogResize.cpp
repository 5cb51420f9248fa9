// Size changes typed in the text dialog: scaling percentages and a new width.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "geometry/GeoMath.h"

void ETextLine::ScaleCharactersFromSpecification(double sx, double sy)
{
    // The corner is read once: the bounds are not followed while the characters change.
    const IRect bounds = GetBoundRect(false);
    Matrice scale;
    scale.SetScale(sx, sy);
    const Matrice map = textline::AboutPoint(bounds.left, bounds.top, scale);
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere c = At(i);
        c.m_matrix = c.m_matrix.Multiply(map);
        c.m_scaleX *= sx;
        c.m_scaleY *= sy;
        if (i == 0) {
            m_currentScaleX *= sx;
            m_currentScaleY *= sy;
        }
        StoreCharacter(i, c);
    }
    SetCurrentCharacter(m_caretIndex);
}

void ETextLine::SetWidthFromSpecification(double current, double wanted)
{
    if (current <= 0.1)
        return;
    const double ratio = wanted / current;
    const IRect r = GetBoundRect(false);
    ResizeToRect(r.left, r.top, r.left + TruncateToInt((r.right - r.left) * ratio), r.bottom, ratio, 1.0, 0);
}
