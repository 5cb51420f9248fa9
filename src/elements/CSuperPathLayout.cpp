// Laying the straight text along the path, and the measures of the guide it is laid on.

#include "elements/CSuperPath.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/Checked.h"
#include "platform/Errors.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

IRect Normalized(const IRect& r)
{
    return NormalizedRect(r.left, r.top, r.right, r.bottom);
}

// Twice the signed area of the polyline taken as closed: positive when it runs
// counter-clockwise (y up).
double SignedArea2(const PointList& points)
{
    double area = 0.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        area += static_cast<double>(points[i].x) * points[i + 1].y -
                static_cast<double>(points[i + 1].x) * points[i].y;
    if (!points.empty())
        area += static_cast<double>(points.back().x) * points.front().y -
                static_cast<double>(points.front().x) * points.back().y;
    return area;
}

double SegmentLength(IPoint a, IPoint b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

// The ring of a closed polyline, without the point that repeats its start.
std::vector<DPoint> Ring(const PointList& points)
{
    std::vector<DPoint> ring;
    for (const IPoint& p : points)
        if (ring.empty() || ring.back().x != p.x || ring.back().y != p.y)
            ring.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        ring.pop_back();
    return ring;
}

} // namespace

// ---- The guide ----------------------------------------------------------------------------------

void CSuperPath::OrientGuide(EPath& guide, int32_t direction)
{
    guide.Flatten(1.0);
    const PointList& points = guide.m_points;
    if (points.size() < 2)
        return;
    if (guide.m_closed != 0) {
        const bool clockwise = SignedArea2(points) < 0.0;
        if (clockwise != (direction == 1))
            guide.Reverse();
        guide.m_clockwise = direction == 1 ? 1 : 0;
    } else {
        const bool leftToRight = points.front().x <= points.back().x;
        if (leftToRight != (direction == 1))
            guide.Reverse();
    }
}

double CSuperPath::GuideLength(const EPath& guide)
{
    double length = 0.0;
    for (std::size_t i = 1; i < guide.m_points.size(); ++i)
        length += SegmentLength(guide.m_points[i - 1], guide.m_points[i]);
    return length;
}

void CSuperPath::GuidePointAtLength(const EPath& guide, double length, double& angle, IPoint& point,
                                    double wrap)
{
    if (length < 0.0)
        length += wrap;
    if (length <= 0.0)
        return;
    double walked = 0.0;
    const PointList& points = guide.m_points;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const IPoint a = points[i - 1], b = points[i];
        const double segment = SegmentLength(a, b);
        if (segment > 0.0 && length <= walked + segment) {
            const double t = (length - walked) / segment;
            point = {TruncateToInt(a.x + t * (static_cast<double>(b.x) - a.x)),
                     TruncateToInt(a.y + t * (static_cast<double>(b.y) - a.y))};
            angle = VectorAngle(a.x, a.y, b.x, b.y);
            return;
        }
        walked += segment;
    }
    throw plat::InvalidArgException("the text runs past the end of its path");
}

double CSuperPath::GuideAnchorLength(const EPath& guide, int32_t placement)
{
    const PointList& points = guide.m_points;
    if (points.size() < 2)
        return 0.0;
    if (guide.m_closed == 0 && (placement == 2 || placement == 3))
        return placement == 3 ? 0.0 : GuideLength(guide);

    IRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const IPoint& p : points)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const bool vertical = placement == 0 || placement == 1;

    // Among the crossings with the line through the centre, the one farthest toward the side.
    bool found = false;
    double best = 0.0, bestLength = 0.0, walked = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const IPoint a = points[i - 1], b = points[i];
        const double segment = SegmentLength(a, b);
        const double ua = vertical ? a.x - cx : a.y - cy, ub = vertical ? b.x - cx : b.y - cy;
        if (ua * ub <= 0.0 && ua != ub) {
            const double t = ua / (ua - ub);
            const double across = vertical ? a.y + t * (static_cast<double>(b.y) - a.y)
                                           : a.x + t * (static_cast<double>(b.x) - a.x);
            const double score = (placement == 0 || placement == 3) ? across : -across;
            if (!found || score > best) {
                found = true;
                best = score;
                bestLength = walked + t * segment;
            }
        }
        walked += segment;
    }
    return found ? bestLength : 0.0;
}

std::unique_ptr<EPath> CSuperPath::GuideOffset(const EPath& guide, double distance, int32_t side)
{
    const std::vector<DPoint> ring = Ring(guide.m_points);
    const std::size_t n = ring.size();
    if (n < 3)
        return nullptr;
    const double area = SignedArea2(guide.m_points);
    if (area == 0.0)
        return nullptr;
    // The outward normal lies to the right of a counter-clockwise outline.
    const double toRight = (area > 0.0) == (side == 1) ? 1.0 : -1.0;

    struct Edge {
        DPoint a, b;
    };
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < n; ++i) {
        const DPoint a = ring[i], b = ring[(i + 1) % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double nx = toRight * (b.y - a.y) / length, ny = -toRight * (b.x - a.x) / length;
        edges.push_back(
            {{a.x + nx * distance, a.y + ny * distance}, {b.x + nx * distance, b.y + ny * distance}});
    }

    auto path = std::make_unique<EPath>();
    for (std::size_t i = 0; i < n; ++i) {
        const Edge& previous = edges[(i + n - 1) % n];
        const Edge& next = edges[i];
        const double d1x = previous.b.x - previous.a.x, d1y = previous.b.y - previous.a.y;
        const double d2x = next.b.x - next.a.x, d2y = next.b.y - next.a.y;
        const double cross = d1x * d2y - d1y * d2x;
        DPoint corner{(previous.b.x + next.a.x) / 2.0, (previous.b.y + next.a.y) / 2.0};
        if (std::fabs(cross) > 1e-9 * std::hypot(d1x, d1y) * std::hypot(d2x, d2y)) {
            const double s = ((next.a.x - previous.a.x) * d2y - (next.a.y - previous.a.y) * d2x) / cross;
            const DPoint miter{previous.a.x + s * d1x, previous.a.y + s * d1y};
            // Sharp corners are cut rather than drawn out into long spikes.
            if (std::hypot(miter.x - corner.x, miter.y - corner.y) <= 4.0 * std::fabs(distance))
                corner = miter;
        }
        path->m_points.push_back({TruncateToInt(corner.x), TruncateToInt(corner.y)});
    }
    path->m_points.push_back(path->m_points.front());
    // An inward offset wider than the outline turns it inside out: nothing is left.
    const double offsetArea = SignedArea2(path->m_points);
    if (offsetArea == 0.0 || (offsetArea > 0.0) != (area > 0.0))
        return nullptr;
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

// ---- Layout -----------------------------------------------------------------------------------

void CSuperPath::Layout(SView* view, int32_t keepCaret)
{
    if (!HasParts())
        return;
    ETextLine& straight = *m_straightText;
    ETextLine& shown = *m_shownText;
    const IRect straightBounds = straight.GetBoundRect(false);
    const double straightWidth = straightBounds.right - straightBounds.left;
    const double scale = straight.GetCharacterScale(plat::At(straight.m_chars, 0));
    Recalc(1);
    const IRect oldPathArea = m_path->GetBoundRect(true);
    shown.ShowCaret(view, nullptr, 1);

    std::unique_ptr<SElem> copy = m_path->Clone();
    std::unique_ptr<EPath> guide(static_cast<EPath*>(copy.release()));
    OrientGuide(*guide, straight.m_optionM);
    const bool bothClear = straight.m_optionM == 0 && straight.m_optionN == 0;
    const bool bothSet = straight.m_optionM != 0 && straight.m_optionN != 0;
    if (guide->m_closed != 0 && (bothClear || bothSet)) {
        guide = GuideOffset(*guide, scale * 10000.0, bothClear ? 1 : 0);
        if (!guide)
            throw plat::InvalidArgException("no outline is left to lay the text on");
        guide->m_closed = 1;
    }
    const double start = GuideAnchorLength(*guide, straight.m_flagB) - straightWidth / 2.0;
    double wrap = 0.0;

    const IRect oldTextArea = shown.GetBoundRect(true);
    shown.m_chars.clear();
    for (std::size_t i = 0; i < straight.m_chars.size(); ++i) {
        CCaractere character = straight.m_chars[i];
        const auto index = static_cast<int32_t>(i);
        const double offset = straight.MeasureLine(index, nullptr, view);
        const double width = straight.MeasureRange(index, index, nullptr, view);
        const double middle = start + straight.m_valueA + offset + width / 2.0;
        // Characters before the start of a closed guide wrap around to its end.
        if (middle < 0.0)
            wrap = GuideLength(*guide);
        double angle = 0.0;
        IPoint point;
        GuidePointAtLength(*guide, middle, angle, point, wrap);
        const int32_t left = TruncateToInt(point.x - width / 2.0);
        character.SetPosition(left, point.y);
        character.Rotate(angle, TruncateToInt(left + width / 2.0), point.y);
        shown.m_chars.push_back(character);
    }
    if (keepCaret != 0)
        shown.SetCaretIndex(view, straight.m_caretIndex);

    straight.Recalc(1);
    shown.Recalc(1);
    straight.m_fullRedraw = shown.m_fullRedraw = 1;
    straight.m_optionO = shown.m_optionO = 1;
    Recalc(1);

    if (view) {
        const IRect changed =
            Normalized(UnionRects(UnionRects(oldPathArea, shown.GetBoundRect(true)), oldTextArea));
        const IRect client = Normalized(view->DocRectToClient(changed));
        view->InvalidateArea({client.left - 10, client.top - 10, client.right + 10, client.bottom + 10},
                             true);
    }
}

void CSuperPath::CopyGradientToParts()
{
    for (EShape* part : {static_cast<EShape*>(m_path.get()), static_cast<EShape*>(m_shownText.get())}) {
        if (!part || !part->IsSelected())
            continue;
        part->m_gradient = m_gradient ? m_gradient->Clone() : nullptr;
        part->m_gradientFlag = m_gradientFlag;
        part->m_gradientRect = m_gradientRect;
    }
}
