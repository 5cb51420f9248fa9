// The eraser rectangle on a path: segments with an end inside the rectangle are rubbed out,
// the others are kept whole as paths of their own.

#include "elements/EPath.h"

#include "geometry/Rects.h"

#include <cstddef>

namespace {

// Half-open: the edges at the larger x and the larger y lie outside, so that two rectangles
// laid side by side never both claim a point.
bool IsInside(const IRect& area, IPoint p)
{
    return area.left <= p.x && p.x < area.right && area.top <= p.y && p.y < area.bottom;
}

} // namespace

bool EPath::EraseSegmentsInRect(ElemList& pieces, const IRect& rect)
{
    pieces.clear();
    const IRect area = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    if (m_points.empty() || !RectsOverlap(GetBoundRect(false), area))
        return false;

    int32_t pointsInside = 0;
    IPoint current = m_points.front();
    std::size_t index = 0;
    for (int32_t kind : m_kinds) {
        const std::size_t count = static_cast<std::size_t>(PointsOfKind(kind));
        if (count == 0)
            continue;
        // A damaged path whose kinds ask for more points than it holds ends here.
        if (index + count > m_points.size())
            break;
        const IPoint end = m_points[index + count - 1];
        const bool endInside = IsInside(area, end);
        if (endInside)
            ++pointsInside;
        if (kind != PathMoveTo && !endInside && !IsInside(area, current)) {
            auto piece = std::make_unique<EPath>();
            piece->m_kinds = {PathMoveTo, kind};
            piece->m_points.push_back(current);
            piece->m_points.insert(piece->m_points.end(),
                                   m_points.begin() + static_cast<std::ptrdiff_t>(index),
                                   m_points.begin() + static_cast<std::ptrdiff_t>(index + count));
            piece->CopyAttributesFrom(*this);
            piece->Recalc(1);
            pieces.push_back(std::move(piece));
        }
        current = end;
        index += count;
    }

    if (pointsInside > 0)
        return true;
    pieces.clear();
    return false;
}
