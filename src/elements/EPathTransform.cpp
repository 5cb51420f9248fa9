// Moving, scaling, fitting, slanting, mirroring and rotating a path, and its polyline and
// curve copies. Every transform maps the stored points one by one and keeps the kinds; an
// arc's direction item is never mapped as a coordinate.

#include "elements/EPath.h"
#include "elements/SGradient.h"

#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "platform/Errors.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <string>

namespace {

// Flat-glass pieces are cut to a measured size.
const char* const NoRescaleMessage = "You can't rescale the Glazoro logo";

} // namespace

template <typename MapPoint, typename MapDirection>
void EPath::ForEachPoint(MapPoint map, MapDirection direction)
{
    std::size_t needed = 0;
    for (int32_t kind : m_kinds)
        needed += static_cast<std::size_t>(PointsOfKind(kind));
    // Refuse before anything moves, so that a malformed path is never left half transformed.
    if (needed > m_points.size())
        throw plat::InvalidArgException("path points fewer than its segments need");

    std::size_t i = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathMoveTo:
        case PathLineTo:
            map(m_points[i], false);
            break;
        case PathBezier:
            map(m_points[i], false);
            map(m_points[i + 1], false);
            map(m_points[i + 2], false);
            break;
        case PathArc:
            map(m_points[i], true);
            direction(m_points[i + 1]);
            map(m_points[i + 2], true);
            break;
        case PathQuadratic:
            map(m_points[i], false);
            map(m_points[i + 1], false);
            break;
        default:
            break;
        }
        i += static_cast<std::size_t>(PointsOfKind(kind));
    }
}

namespace {
void KeepDirection(IPoint&) {}
void InvertDirection(IPoint& item)
{
    item.x = ReverseArcDirection(item.x);
}
} // namespace

bool EPath::PrepareRescale()
{
    if (m_tracedOutline.size() > 1)
        m_tracedOutline.clear();
    if (m_noRescale == 0)
        return true;
    plat::ui::ShowMessage(NoRescaleMessage, plat::ui::Buttons::Ok);
    return false;
}

void EPath::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    const int32_t dx = toX - fromX, dy = toY - fromY;
    m_traceTransform.SetTranslation(dx, dy);
    SElem::Move(fromX, fromY, toX, toY);
    ForEachPoint(
        [dx, dy](IPoint& p, bool) {
            p.x += dx;
            p.y += dy;
        },
        KeepDirection);
}

void EPath::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen)
{
    if (!PrepareRescale())
        return;
    SElem::ScaleAbout(centreX, centreY, factor, scalePen);
    ForEachPoint(
        [=](IPoint& p, bool arcPoint) {
            const double x = centreX + factor * (static_cast<double>(p.x) - centreX);
            const double y = centreY + factor * (static_cast<double>(p.y) - centreY);
            // Arc centres and ends round, so that an arc keeps its radius as well as it can.
            p.x = arcPoint ? RoundToInt(x) : TruncateToInt(x);
            p.y = arcPoint ? RoundToInt(y) : TruncateToInt(y);
        },
        KeepDirection);
    if (GetScalePenWidth() && scalePen != 0)
        m_pen.width = TruncateToInt(std::fabs(factor) * m_pen.width);
}

void EPath::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                         double factorY, int32_t scalePen)
{
    if (!PrepareRescale())
        return;
    const IRect old = GetBoundRect(false);
    const int32_t anchorX = old.left, anchorY = old.bottom;
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, scalePen);
    auto map = [=](IPoint& p, bool) {
        p.x = TruncateToInt(left + factorX * (static_cast<double>(p.x) - anchorX));
        p.y = TruncateToInt(bottom + factorY * (static_cast<double>(p.y) - anchorY));
    };
    // Only a mirroring map (one negative factor) turns arcs the other way.
    if (factorX * factorY < 0.0)
        ForEachPoint(map, InvertDirection);
    else
        ForEachPoint(map, KeepDirection);
    if (GetScalePenWidth() && scalePen != 0)
        m_pen.width = TruncateToInt((std::fabs(factorX) + std::fabs(factorY)) / 2.0 * m_pen.width);
}

void EPath::Slant(int32_t, int32_t baseY, double angle, int32_t, int32_t)
{
    ForEachPoint([=](IPoint& p, bool) { SlantPoint(baseY, p.x, p.y, angle, p.x, p.y); }, KeepDirection);
    Recalc(1);
}

void EPath::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t shiftX, int32_t shiftY)
{
    ForEachPoint(
        [=](IPoint& p, bool) {
            MirrorPoint(p.x, p.y, x1, y1, x2, y2);
            p.x += shiftX;
            p.y += shiftY;
        },
        InvertDirection);
    if (m_gradient)
        m_gradient->Mirror(shiftX, shiftY);
    Recalc(1);
}

void EPath::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    // The document turns counter-clockwise with y upward; the gradient's angle runs the other way.
    if (m_gradient)
        m_gradient->Rotate(-angle * 180.0 / Pi);
    ForEachPoint([=](IPoint& p, bool) { RotatePoint(centreX, centreY, p.x, p.y, angle, p.x, p.y); },
                 KeepDirection);
    Recalc(1);
}

std::unique_ptr<EPath> EPath::CreatePathCopy(int32_t, int32_t)
{
    // The curves are flattened into a list kept on the thread for the next copy, and the copy
    // takes the points at their count: a contour's arcs give hundreds of points, which a list
    // grown as they come would move from one allocation to the next on the way.
    thread_local PointList points;
    points.clear();
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, points, 1.0);
    auto copy = std::make_unique<EPath>();
    copy->m_points.assign(points.begin(), points.end());
    copy->m_kinds.assign(copy->m_points.size(), PathLineTo);
    if (!copy->m_kinds.empty())
        copy->m_kinds[0] = PathMoveTo;
    copy->m_closed = m_closed;
    copy->SetBoundRect(GetBoundRect(false));
    copy->m_clockwise = m_clockwise;
    return copy;
}

std::unique_ptr<EPath> EPath::CreateFlatPathCopy(int32_t)
{
    auto copy = std::unique_ptr<EPath>(static_cast<EPath*>(Clone().release()));
    copy->SmoothToBeziers(1);
    return copy;
}
