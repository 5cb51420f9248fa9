// Whole-path helpers: direction, joining, thinning and clipping of polylines, and the
// information lines of a path.

#include "elements/EPath.h"
#include "elements/EPathSupport.h"
#include "elements/ViewMapping.h"

#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/Checked.h"
#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <cstdlib>

namespace {

inline constexpr int IDS_PATH_CLOSED = 60300;        // "Chemin fermé."
inline constexpr int IDS_PATH_OPEN = 60301;          // "Chemin non fermé."
inline constexpr int IDS_PATH_POINT_COUNT = 60302;   // "Nombre de points dans le chemin"
inline constexpr int IDS_PATH_CLOCKWISE = 60303;     // "Direction : Horaire"
inline constexpr int IDS_PATH_ANTICLOCKWISE = 60304; // "Direction : Antihoraire"

bool Collinear(IPoint a, IPoint b, IPoint c)
{
    const int64_t cross =
        static_cast<int64_t>(b.x - a.x) * (c.y - a.y) - static_cast<int64_t>(b.y - a.y) * (c.x - a.x);
    return cross == 0;
}

// The point halfway along the arc from `start` to `end` about `centre`, on the start's radius.
IPoint ArcMiddle(IPoint start, IPoint centre, int direction, IPoint end)
{
    const double a = VectorAngle(centre.x, centre.y, start.x, start.y);
    const double b = VectorAngle(centre.x, centre.y, end.x, end.y);
    double sweep = direction == 1 ? a - b : b - a;
    while (sweep <= 0.0)
        sweep += TwoPi;
    IPoint middle;
    RotatePoint(centre.x, centre.y, start.x, start.y, direction == 1 ? -sweep / 2.0 : sweep / 2.0, middle.x,
                middle.y);
    return middle;
}

// Re-fits the arc through `a`, `m` and `b`; false, arc unchanged, when the three points are on
// one line or have no usable centre.
bool FitArc(IPoint a, IPoint m, IPoint b, IPoint& centre, int32_t& direction)
{
    if (Collinear(a, m, b))
        return false;
    IPoint fitted;
    bool noCentre = false;
    CircleCenterFrom3Points(a, m, b, fitted, noCentre);
    if (noCentre)
        return false;
    centre = fitted;
    direction = IsClockwiseTurn(a.x, a.y, m.x, m.y, b.x, b.y) ? 1 : 0;
    return true;
}

// Re-fits an arc whose end moves from `oldEnd` to `newEnd` while its start stays.
void AdjustArcStartHandle(IPoint start, IPoint& centre, int32_t& direction, IPoint oldEnd, IPoint newEnd)
{
    if (newEnd == start)
        return;
    FitArc(start, ArcMiddle(start, centre, direction, oldEnd), newEnd, centre, direction);
}

// Re-fits an arc whose start moves from `oldStart` to `newStart` while its end stays.
void AdjustArcEndHandle(IPoint newStart, IPoint oldStart, IPoint& centre, int32_t& direction, IPoint end)
{
    if (newStart == end)
        return;
    FitArc(newStart, ArcMiddle(oldStart, centre, direction, end), end, centre, direction);
}

} // namespace

void EPath::Reverse()
{
    m_clockwise = m_clockwise == 0 ? 1 : 0;
    if (m_points.empty())
        return;
    // Straight segments with a point each turn where they lie: the points in the other order,
    // the kinds after the first in the other order.
    if (m_points.size() == m_kinds.size() && IsPolyline()) {
        std::reverse(m_points.begin(), m_points.end());
        std::reverse(m_kinds.begin() + 1, m_kinds.end());
        m_kinds.front() = PathMoveTo;
        return;
    }

    std::vector<int32_t> kinds;
    kinds.reserve(m_kinds.size());
    kinds.push_back(PathMoveTo);
    PointList points;
    points.reserve(m_points.size());
    points.push_back(m_points.back());
    int32_t i = static_cast<int32_t>(m_points.size()) - 1;
    for (std::size_t k = m_kinds.size(); k-- > 1;) {
        const int32_t kind = m_kinds[k];
        switch (kind) {
        case PathMoveTo:
        case PathLineTo:
            points.push_back(plat::At(m_points, i - 1));
            i -= 1;
            break;
        case PathBezier:
            points.push_back(plat::At(m_points, i - 1));
            points.push_back(plat::At(m_points, i - 2));
            points.push_back(plat::At(m_points, i - 3));
            i -= 3;
            break;
        case PathArc:
            points.push_back(plat::At(m_points, i - 2));
            points.push_back({plat::At(m_points, i - 1).x == 0 ? 1 : 0, 0});
            points.push_back(plat::At(m_points, i - 3));
            i -= 3;
            break;
        case PathQuadratic:
            points.push_back(plat::At(m_points, i - 1));
            points.push_back(plat::At(m_points, i - 2));
            i -= 2;
            break;
        default:
            continue;
        }
        kinds.push_back(kind);
    }
    m_kinds = std::move(kinds);
    m_points = std::move(points);
}

bool EPath::ReversesExactly() const
{
    return !m_kinds.empty() && m_kinds.front() == PathMoveTo && m_points.size() == m_kinds.size() && IsPolyline();
}

bool EPath::Join(EPath& other)
{
    if (other.m_kinds.size() < 2 || other.m_points.empty())
        return false;

    const IRect mine = m_bounds, theirs = other.m_bounds;
    if (&other == this) {
        const int32_t last = static_cast<int32_t>(m_points.size()) - 1;
        if (m_kinds.back() == PathArc) {
            IPoint& centre = plat::At(m_points, last - 2);
            IPoint& direction = plat::At(m_points, last - 1);
            AdjustArcStartHandle(plat::At(m_points, last - 3), centre, direction.x, m_points[last],
                                 m_points[0]);
        }
        m_points[last] = m_points[0];
        m_closed = 1;
    } else {
        if (other.m_kinds[1] == PathArc) {
            IPoint& centre = plat::At(other.m_points, 1);
            IPoint& direction = plat::At(other.m_points, 2);
            AdjustArcEndHandle(plat::At(m_points, static_cast<int32_t>(m_points.size()) - 1),
                               other.m_points[0], centre, direction.x, plat::At(other.m_points, 3));
        }
        other.m_kinds.erase(other.m_kinds.begin());
        other.m_points.erase(other.m_points.begin());
        m_kinds.insert(m_kinds.end(), other.m_kinds.begin(), other.m_kinds.end());
        m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
        if (!m_points.empty() && m_points.back() == m_points.front())
            m_closed = 1;
    }
    const IRect a = NormalizedRect(mine.left, mine.top, mine.right, mine.bottom);
    const IRect b = NormalizedRect(theirs.left, theirs.top, theirs.right, theirs.bottom);
    SetBoundRect({std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)});
    return true;
}

bool EPath::JoinEnds(EPath& other, int32_t endOfThis, int32_t endOfOther)
{
    if (&other == this)
        return Join(*this);
    if (endOfThis <= 0 || endOfOther <= 0)
        return false;
    // A join that cannot happen must not leave either path reversed.
    if (other.m_kinds.size() < 2 || other.m_points.empty())
        return false;
    if (endOfThis == 1 && endOfOther == 1) {
        Reverse();
    } else if (endOfThis == 1 && endOfOther == 2) {
        Reverse();
        other.Reverse();
    } else if (endOfThis == 2 && endOfOther == 2) {
        other.Reverse();
    }
    return Join(other);
}

void EPath::ConcatenatePath(EPath& other)
{
    if (other.m_kinds.empty() || &other == this)
        return;
    other.m_kinds[0] = PathLineTo;
    m_kinds.insert(m_kinds.end(), other.m_kinds.begin(), other.m_kinds.end());
    m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
    other.m_kinds.clear();
    other.m_points.clear();
}

void EPath::SimplifyPolyline(int32_t tolerance)
{
    if (!IsPolyline() || m_points.empty())
        return;
    // One pass, keeping in place: erasing point by point is quadratic on traced outlines. Too
    // small to keep: a visible stub is left for undo, but the path is dropped from the page.
    if (epath::ThinPoints(m_points, tolerance))
        m_deleted = 1;
    m_kinds.assign(m_points.size(), PathLineTo);
    m_kinds[0] = PathMoveTo;
}

void EPath::ClipPolylineToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, ElemList& pieces)
{
    if (!IsPolyline())
        return;
    const IPoint corners[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    const IRect area = NormalizedRect(left, top, right, bottom);
    auto inside = [&](IPoint p) { return IsPointInRect(left, top, right, bottom, p.x, p.y); };
    // The crossings of the segment a-b with the rectangle's edges, in order from a; a corner is
    // on two edges but is one crossing.
    auto crossingsAlong = [&](IPoint a, IPoint b) {
        PointList crossings;
        for (int e = 0; e < 4; ++e) {
            IPoint c;
            if (SegmentIntersection(a.x, a.y, b.x, b.y, corners[e].x, corners[e].y, corners[e + 1].x,
                                    corners[e + 1].y, c.x, c.y) == 1)
                crossings.push_back(c);
        }
        auto fromA = [a](IPoint c) {
            const int64_t dx = int64_t{c.x} - a.x, dy = int64_t{c.y} - a.y;
            return dx * dx + dy * dy;
        };
        std::stable_sort(crossings.begin(), crossings.end(),
                         [&](IPoint c, IPoint d) { return fromA(c) < fromA(d); });
        crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());
        return crossings;
    };
    // Where the segment a-b enters the rectangle (its first crossing) or leaves it (its last),
    // or b when it crosses no edge.
    auto entering = [&](IPoint a, IPoint b) {
        const PointList crossings = crossingsAlong(a, b);
        return crossings.empty() ? b : crossings.front();
    };
    auto leaving = [&](IPoint a, IPoint b) {
        const PointList crossings = crossingsAlong(a, b);
        return crossings.empty() ? b : crossings.back();
    };
    auto keep = [&pieces](EPath& piece) {
        piece.Recalc(1);
        pieces.push_back(piece.Clone());
    };

    std::unique_ptr<EPath> piece;
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        const IPoint p = m_points[k];
        if (inside(p)) {
            if (!piece) {
                piece = std::make_unique<EPath>();
                piece->m_kinds.push_back(PathMoveTo);
                if (k == 0) {
                    piece->m_points.push_back(p);
                } else {
                    piece->m_points.push_back(entering(m_points[k - 1], p));
                    piece->m_kinds.push_back(PathLineTo);
                    piece->m_points.push_back(p);
                }
            } else {
                piece->m_kinds.push_back(PathLineTo);
                piece->m_points.push_back(p);
            }
        } else if (piece) {
            piece->m_kinds.push_back(PathLineTo);
            piece->m_points.push_back(leaving(m_points[k - 1], p));
            keep(*piece);
            piece.reset();
        } else if (k > 0) {
            // Both ends outside: the segment may still pass through the rectangle.
            const IPoint a = m_points[k - 1];
            // A horizontal or vertical pass has a box without area; it still counts.
            const IRect box = NormalizedRect(a.x, a.y, p.x, p.y);
            if (!RectsOverlap(box, area))
                continue;
            EPath through;
            for (IPoint c : crossingsAlong(a, p)) {
                through.m_kinds.push_back(through.m_points.empty() ? PathMoveTo : PathLineTo);
                through.m_points.push_back(c);
            }
            if (through.m_points.size() >= 2)
                keep(through);
        }
    }
    if (piece && piece->m_points.size() > 1)
        keep(*piece);
}

void EPath::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    lines.push_back(plat::ui::LoadString(m_closed != 0 ? IDS_PATH_CLOSED : IDS_PATH_OPEN));
    EShape::GetDescription(view, lines);
    lines.push_back(plat::text::Format("%s : %d", plat::ui::LoadString(IDS_PATH_POINT_COUNT).c_str(),
                                       static_cast<int>(m_kinds.size())));
    lines.push_back(plat::ui::LoadString(IsClockwise() ? IDS_PATH_CLOCKWISE : IDS_PATH_ANTICLOCKWISE));
}
