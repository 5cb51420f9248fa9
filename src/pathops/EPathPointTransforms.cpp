// Small single-purpose operations on one path: the affine transform of its points, the
// diamond of the diamond grid, and the line end furthest left for the bridge builder.

#include "elements/EPath.h"

#include "geometry/GeoMath.h"
#include "platform/Checked.h"

// With allPoints set, every stored point is mapped. Otherwise points are walked kind by kind:
// kinds above PathArc are stepped over unmapped, and an arc's second point is left alone because
// it holds the direction flag, not a position.
void EPath::ApplyMatrix(const Matrice& matrix, int32_t allPoints)
{
    auto map = [&matrix](IPoint& p) {
        // Both old coordinates are copied first, since the second row still needs x after p.x is
        // overwritten.
        const double x = p.x, y = p.y;
        p.x = TruncateToInt(matrix.m00 * x + matrix.m01 * y + matrix.m02);
        p.y = TruncateToInt(matrix.m10 * x + matrix.m11 * y + matrix.m12);
    };
    if (allPoints != 0) {
        for (IPoint& p : m_points)
            map(p);
    } else {
        std::size_t i = 0;
        for (int32_t kind : m_kinds) {
            const std::size_t count = static_cast<std::size_t>(PointsOfKind(kind));
            if (kind > PathArc) {
                i += count;
                continue;
            }
            if (i + count > m_points.size())
                break;
            for (std::size_t n = 0; n < count; ++n)
                if (!(kind == PathArc && n == 1))
                    map(m_points[i + n]);
            i += count;
        }
    }
    IPoint corner1{m_bounds.left, m_bounds.top}, corner2{m_bounds.right, m_bounds.bottom};
    map(corner1);
    map(corner2);
    SetBoundRect({corner1.x, corner1.y, corner2.x, corner2.y});
    Recalc(1);
}

void EPath::SetDiamond(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight)
{
    // x, y is a corner, not the centre: 100, 100, 20, 30 gives (100,100), (120,70), (100,40),
    // (80,70) and (100,100) again.
    m_points = {{x, y},
                {x + halfWidth, y - halfHeight},
                {x, y - 2 * halfHeight},
                {x - halfWidth, y - halfHeight},
                {x, y}};
    m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
    m_closed = 1;
}

// Returns a segment index, or 0 when no line ends left of its contour's start. The strict
// comparison keeps the first of equal ends: a move to x 50 and lines to 40, 30, 30 give 2.
int32_t EPath::FindLeftmostLineEnd() const
{
    int32_t found = 0;
    int32_t minimum = 0;
    int32_t p = 0;
    for (int32_t s = 0; s < static_cast<int32_t>(m_kinds.size()); ++s) {
        const int32_t kind = m_kinds[static_cast<std::size_t>(s)];
        if (kind == PathMoveTo) {
            minimum = plat::At(m_points, p).x;
        } else if (kind == PathLineTo) {
            const int32_t x = plat::At(m_points, p).x;
            if (x < minimum) {
                minimum = x;
                found = s;
            }
        }
        p += PointsOfKind(kind);
    }
    return found;
}
