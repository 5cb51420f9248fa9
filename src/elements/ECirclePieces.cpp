// Two commands on a circle: breaking it into equal arcs or wedges separated by gaps, and
// fitting it through three points clicked in the view.

#include "elements/ECircle.h"

#include "elements/EEllipseStrings.h"
#include "elements/EPath.h"
#include "elements/ElementOwner.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "elements/ViewMapping.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The path from `start` counter-clockwise about `centre` to `end`; with `closed`, the wedge
// through the centre.
std::unique_ptr<EPath> ArcPiece(IPoint centre, IPoint start, IPoint end, bool closed)
{
    auto piece = std::make_unique<EPath>();
    const IPoint counterClockwise{0, 0};
    if (closed) {
        piece->m_points = {centre, start, centre, counterClockwise, end, centre};
        piece->m_kinds = {PathMoveTo, PathLineTo, PathArc, PathLineTo};
        piece->m_closed = 1;
    } else {
        piece->m_points = {start, centre, counterClockwise, end};
        piece->m_kinds = {PathMoveTo, PathArc};
    }
    return piece;
}

} // namespace

std::vector<std::unique_ptr<EPath>> ECircle::MakePieces(int32_t count, double gap, int32_t closed)
{
    std::vector<std::unique_ptr<EPath>> pieces;
    if (count <= 0)
        return pieces;
    const IRect r = GetBoundRect(false);
    const double circumference = 2.0 * Pi * (r.right - r.left) / 2.0;
    // The gaps on both ends of the row count: n + 1 of them must fit.
    if (circumference <= 0.0 || (count + 1) * gap > circumference)
        return pieces;

    const double gapDegrees = 360.0 * gap / circumference;
    const double pieceAngle = DegreesToRadians((360.0 - count * gapDegrees) / count);
    const double gapAngle = DegreesToRadians(gapDegrees);
    const IPoint centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    IPoint point{r.right, r.top + (r.bottom - r.top) / 2};
    for (int32_t i = 0; i < count; ++i) {
        IPoint end;
        RotatePoint(centre.x, centre.y, point.x, point.y, pieceAngle, end.x, end.y);
        std::unique_ptr<EPath> piece = ArcPiece(centre, point, end, closed != 0);
        piece->CopyAttributesFrom(*this);
        piece->Recalc(1);
        piece->Select(true);
        pieces.push_back(std::move(piece));
        RotatePoint(centre.x, centre.y, end.x, end.y, gapAngle, point.x, point.y);
    }
    return pieces;
}

bool ECircle::BreakIntoPieces(ViewMapping* view, int32_t count, double gap, int32_t closed)
{
    if (!view || count <= 0)
        return false;
    SDoc* doc = m_doc ? m_doc : view->GetDocument();
    if (!doc)
        return false;
    std::vector<std::unique_ptr<EPath>> pieces = MakePieces(count, gap, closed);
    if (pieces.empty())
        return false;
    // The pieces show at once: the circle's area is repainted with them.
    const IRect area = GetBoundRect(true);
    const IRect client = view->DocRectToClient(area);
    view->InvalidateArea(Inflated(NormalizedRect(client.left, client.top, client.right, client.bottom), 1), false);
    // Each piece lands right after the circle, so the pieces end up in reverse order.
    const int position = ElementOwner(doc).FindElement(this);
    for (std::unique_ptr<EPath>& piece : pieces) {
        if (position >= 0)
            ElementOwner(doc).InsertElementAfter(position, std::move(piece), false);
        else
            ElementOwner(doc).AddElement(std::move(piece), false);
    }
    return true;
}

bool ECircle::FitToPoints(ViewMapping* view, IPoint a, IPoint b, IPoint c)
{
    if (!view)
        return false;
    const double d1x = static_cast<double>(b.x) - a.x, d1y = static_cast<double>(b.y) - a.y;
    const double d2x = static_cast<double>(c.x) - b.x, d2y = static_cast<double>(c.y) - b.y;
    const double num = d2x * (static_cast<double>(a.x) - c.x) + d2y * (static_cast<double>(a.y) - c.y);
    const double den = -d1y * (static_cast<double>(a.x) - c.x) + d1x * (static_cast<double>(a.y) - c.y);
    auto refuse = [] {
        plat::ui::ShowMessage(IDS_CIRCLE_POINTS_ALIGNED, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return false;
    };
    // Points on one line (or two equal points) have no circle through them.
    if (den == 0.0)
        return refuse();
    const double t = num / den;

    const double ox = TruncateToInt(-d1y * t), oy = TruncateToInt(d1x * t);
    const double clientX = a.x + (d1x + ox) * 0.5, clientY = a.y + (d1y + oy) * 0.5;
    const IPoint docA = view->ClientToDoc(a), docB = view->ClientToDoc(b);
    const double radius = PointDistance(docA.x, docA.y, docB.x, docB.y) / 2.0 * std::sqrt(t * t + 1.0);

    // Nearly aligned points give a circle too big for the page's coordinates.
    const double scaleX = view->scaleX != 0.0 ? view->scaleX : 1.0;
    const double scaleY = view->scaleY != 0.0 ? view->scaleY : 1.0;
    const double docX = clientX * scaleX + view->originX;
    const double docY = (view->clientBottom - clientY) * scaleY + view->originY;
    constexpr double limit = std::numeric_limits<int32_t>::max();
    if (!std::isfinite(radius) || std::fabs(docX) + 2.0 * radius >= limit ||
        std::fabs(docY) + 2.0 * radius >= limit)
        return refuse();

    const IPoint centre = view->ClientToDoc({TruncateToInt(clientX), TruncateToInt(clientY)});
    const int32_t left = centre.x - TruncateToInt(radius), top = centre.y - TruncateToInt(radius);
    const int32_t side = TruncateToInt(2.0 * radius);
    SetBoundRect({left, top, left + side, top + side});
    m_start = m_end = {m_bounds.right, m_bounds.top + (m_bounds.bottom - m_bounds.top) / 2};
    return true;
}
