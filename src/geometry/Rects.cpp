#include "geometry/Rects.h"

#include "geometry/Lines.h"

#include <algorithm>
#include <utility>

void NormalizeCorners(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

IRect NormalizedRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    NormalizeCorners(left, top, right, bottom);
    return IRect{left, top, right, bottom};
}

IRect Normalized(const IRect& r)
{
    return NormalizedRect(r.left, r.top, r.right, r.bottom);
}

IRect Inflated(const IRect& r, int32_t by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool IsPointInRectInclusive(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    NormalizeCorners(left, top, right, bottom);
    return left <= x && x <= right && top <= y && y <= bottom;
}

bool IsPointInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y)
{
    return IsPointInRectInclusive(x, y, x1, y1, x2, y2);
}

bool RectsOverlap(const IRect& r1, const IRect& r2)
{
    const IRect a = NormalizedRect(r1.left, r1.top, r1.right, r1.bottom);
    const IRect b = NormalizedRect(r2.left, r2.top, r2.right, r2.bottom);
    return b.right >= a.left && a.right >= b.left && b.bottom >= a.top && a.bottom >= b.top;
}

bool IsRectInsideRect(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2,
                      int32_t top2, int32_t right2, int32_t bottom2)
{
    NormalizeCorners(left1, top1, right1, bottom1);
    NormalizeCorners(left2, top2, right2, bottom2);
    return left1 >= left2 && right1 <= right2 && top1 >= top2 && bottom1 <= bottom2;
}

IRect UnionRects(const IRect& r1, const IRect& r2)
{
    const IRect empty{};
    const bool firstEmpty = r1 == empty;
    const bool secondEmpty = r2 == empty;
    if (firstEmpty && secondEmpty)
        return empty;
    if (secondEmpty)
        return NormalizedRect(r1.left, r1.top, r1.right, r1.bottom);
    if (firstEmpty)
        return NormalizedRect(r2.left, r2.top, r2.right, r2.bottom);
    const IRect a = NormalizedRect(r1.left, r1.top, r1.right, r1.bottom);
    const IRect b = NormalizedRect(r2.left, r2.top, r2.right, r2.bottom);
    return IRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

void RectToPolyline(int32_t left, int32_t top, int32_t right, int32_t bottom, PointList& points)
{
    points.push_back({left, top});
    points.push_back({right, top});
    points.push_back({right, bottom});
    points.push_back({left, bottom});
    points.push_back({left, top});
}

int IntersectSegmentRect(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    const IPoint sides[4][2] = {
        {{right, top}, {right, bottom}},
        {{right, top}, {left, top}},
        {{left, bottom}, {left, top}},
        {{left, bottom}, {right, bottom}},
    };
    int count = 0;
    for (const auto& side : sides) {
        int32_t x = 0;
        int32_t y = 0;
        if (SegmentIntersection(xA, yA, xB, yB, side[0].x, side[0].y, side[1].x, side[1].y, x, y) != 1)
            continue;
        ++count;
        // Only a segment through a corner, where two sides meet, crosses more than two sides.
        if (count == 2) {
            x2 = x;
            y2 = y;
        } else {
            x1 = x;
            y1 = y;
        }
    }
    return count;
}
