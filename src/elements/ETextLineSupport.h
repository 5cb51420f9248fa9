#pragma once
// Small helpers the text line's sources share.

#include "geometry/GeoTypes.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"

#include <algorithm>

namespace textline {

using ::Normalized;

inline bool IsEmptyRect(const IRect& r)
{
    return r.left == r.right || r.top == r.bottom;
}

// The union of two rectangles; an empty one (no width or no height) is left out, and the union
// of two empty ones is (0, 0, 0, 0).
inline IRect Unite(const IRect& a, const IRect& b)
{
    if (IsEmptyRect(a) && IsEmptyRect(b))
        return {0, 0, 0, 0};
    if (IsEmptyRect(a))
        return Normalized(b);
    if (IsEmptyRect(b))
        return Normalized(a);
    const IRect x = Normalized(a), y = Normalized(b);
    return {std::min(x.left, y.left), std::min(x.top, y.top), std::max(x.right, y.right),
            std::max(x.bottom, y.bottom)};
}

// A plain union of normalised rectangles (boxes of 2 x 2 at an origin count).
inline IRect Join(const IRect& a, const IRect& b)
{
    const IRect x = Normalized(a), y = Normalized(b);
    return {std::min(x.left, y.left), std::min(x.top, y.top), std::max(x.right, y.right),
            std::max(x.bottom, y.bottom)};
}

inline IRect Offset(const IRect& r, int32_t dx, int32_t dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

inline Matrice Translation(double dx, double dy)
{
    Matrice m;
    m.SetTranslation(dx, dy);
    return m;
}

// The map that applies `map` about the point (cx, cy).
inline Matrice AboutPoint(double cx, double cy, const Matrice& map)
{
    return Translation(-cx, -cy).Multiply(map).Multiply(Translation(cx, cy));
}

// The transform turned afterwards by `degrees` about the point (x, y).
inline Matrice TurnedAbout(const Matrice& m, double degrees, double x, double y)
{
    Matrice turn;
    turn.SetRotation(degrees);
    return m.Multiply(AboutPoint(x, y, turn));
}

} // namespace textline
