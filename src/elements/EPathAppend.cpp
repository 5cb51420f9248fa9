// The path's side of drawing with the mouse: the segment, arc and freehand tools grow the path
// one event at a time, the shape tools replace it on every move, and the join commands ask
// whether a click reaches one of its ends. Also the node markers drawn over each segment.

#include "elements/EPath.h"

#include "settings/ModelSettings.h"
#include "elements/DocumentHost.h"
#include "elements/EPathSupport.h"
#include "elements/NodeDisplay.h"
#include "generated/ToolIds.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

bool ToolShowsAllNodes()
{
    return DocumentHost::Get().CurrentTool() == tool::Point ||
           DocumentHost::Get().CurrentTool() == tool::TwoSegments ||
           DocumentHost::Get().CurrentTool() == tool::ThreePointArc;
}

namespace {

// Ends closer than this (Manhattan, document units) count as one point.
constexpr int32_t ClosingTolerance = 19;
// Pixels on each axis within which a click reaches an end.
constexpr int32_t EndTolerance = 10;

// A move and a single line: the one path that closing never touches.
bool IsSingleLine(const std::vector<int32_t>& kinds)
{
    return kinds.size() == 2 && kinds[1] == PathLineTo;
}

bool ArcThrough(IPoint start, IPoint through, IPoint end, IPoint& centre, int32_t& direction)
{
    bool noCentre = false;
    CircleCenterFrom3Points(start, through, end, centre, noCentre);
    if (noCentre)
        return false;
    direction = IsClockwiseTurn(start.x, start.y, through.x, through.y, end.x, end.y) ? 1 : 0;
    return true;
}

} // namespace

void EPath::DropLastPoint(int32_t x, int32_t y, bool constrain)
{
    const std::size_t count = m_points.size();
    if (count < 2)
        return;
    const IPoint before = m_points[count - 2];
    if (constrain) {
        if (IsSteeperThanDiagonal(before, {x, y}) != 0)
            x = before.x;
        else
            y = before.y;
    }
    m_points[count - 1] = {x, y};
}

void EPath::AppendPoint(int32_t throughX, int32_t throughY, int32_t endX, int32_t endY)
{
    if (m_kinds.empty())
        return;
    const IPoint last = plat::At(m_points, static_cast<int32_t>(m_points.size()) - 1);
    IPoint centre;
    int32_t direction = 0;
    if (!ArcThrough(last, {throughX, throughY}, {endX, endY}, centre, direction))
        return;
    m_kinds.push_back(PathArc);
    m_points.push_back(centre);
    m_points.push_back({direction, 0});
    m_points.push_back({endX, endY});
}

void EPath::AppendPointByKind(int32_t throughX, int32_t throughY, int32_t endX, int32_t endY)
{
    if (m_kinds.empty())
        return;
    if (m_kinds.back() != PathArc) {
        AppendPoint(throughX, throughY, endX, endY);
        return;
    }
    const int32_t count = static_cast<int32_t>(m_points.size());
    const IPoint start = plat::At(m_points, count - 4);
    IPoint centre;
    int32_t direction = 0;
    if (!ArcThrough(start, {throughX, throughY}, {endX, endY}, centre, direction))
        return;
    m_points[static_cast<std::size_t>(count - 3)] = centre;
    m_points[static_cast<std::size_t>(count - 2)] = {direction, 0};
    m_points[static_cast<std::size_t>(count - 1)] = {endX, endY};
}

void EPath::CloseWithArcThrough(int32_t throughX, int32_t throughY)
{
    if (m_kinds.empty())
        return;
    const IPoint first = plat::At(m_points, 0);
    AppendPoint(throughX, throughY, first.x, first.y);
    m_closed = 1;
}

void EPath::AppendLinePoint(int32_t x, int32_t y)
{
    const IPoint point{x, y};
    if (plat::At(m_points, static_cast<int32_t>(m_points.size()) - 1) == point)
        return;
    m_kinds.push_back(PathLineTo);
    m_points.push_back(point);
}

void EPath::SetPolyData(const std::vector<int32_t>& kinds, const PointList& points)
{
    m_kinds = kinds;
    m_points = points;
}

void EPath::AppendPoints(int32_t kind, const PointList& points)
{
    if (kind == PathLineTo && !points.empty() && !m_points.empty() && points.front() == m_points.back())
        return;
    m_kinds.push_back(kind);
    m_points.insert(m_points.end(), points.begin(), points.end());
}

EPath* EPath::GetSelectedPath()
{
    return IsSelected() ? this : nullptr;
}

bool EPath::IsOpenPath()
{
    return m_closed == 0;
}

void EPath::ClosePath()
{
    if (m_closed != 0 || m_kinds.size() < 2 || IsSingleLine(m_kinds))
        return;
    const IPoint first = plat::At(m_points, 0);
    if (m_points.back() != first) {
        m_kinds.push_back(PathLineTo);
        m_points.push_back(first);
    }
    m_closed = 1;
}

void EPath::CloseIfNearlyClosed()
{
    if (m_kinds.size() < 2 || IsSingleLine(m_kinds))
        return;
    const IPoint first = plat::At(m_points, 0);
    const IPoint last = m_points.back();
    if (epath::Manhattan(first, last) > ClosingTolerance)
        return;
    m_points.front() = last;
    m_closed = 1;
}

int32_t EPath::TestClosed()
{
    if (m_kinds.size() < 2 || IsSingleLine(m_kinds))
        return 0;
    CloseIfNearlyClosed();
    return plat::At(m_points, 0) == m_points.back() ? 1 : 0;
}

namespace {

bool NearInClient(ViewMapping* view, IPoint node, int32_t x, int32_t y)
{
    if (!view)
        return false;
    const IPoint a = view->DocToClient(node);
    const IPoint b = view->DocToClient({x, y});
    return PointsNear(a.x, a.y, b.x, b.y, EndTolerance);
}

bool InClientRect(ViewMapping* view, IPoint node, const IRect& rect)
{
    return view && epath::Holds(epath::Normal(rect), view->DocToClient(node));
}

} // namespace

bool EPath::IsNearStartPoint(ViewMapping* view, int32_t x, int32_t y)
{
    return NearInClient(view, plat::At(m_points, 0), x, y);
}

bool EPath::IsStartPointInRect(ViewMapping* view, const IRect& rect)
{
    return InClientRect(view, plat::At(m_points, 0), rect);
}

bool EPath::IsNearEndPoint(ViewMapping* view, int32_t x, int32_t y)
{
    return NearInClient(view, plat::At(m_points, static_cast<int32_t>(m_points.size()) - 1), x, y);
}

bool EPath::IsEndPointInRect(ViewMapping* view, const IRect& rect)
{
    return InClientRect(view, plat::At(m_points, static_cast<int32_t>(m_points.size()) - 1), rect);
}

void EPath::DrawXorOutline(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp)
{
    if (!dc)
        return;
    const int previous = dc->SetROP2(rasterOp);
    // Every path of the page passes here at each paint: one that shows no marker is done.
    if (!view || !view->showConstruction || (!IsSelected() && !ToolShowsAllNodes())) {
        dc->SetROP2(previous);
        return;
    }
    // The end of a closed path's last segment is its start, which segment 0 marks already.
    const std::size_t count = m_kinds.size() - (m_closed != 0 && !m_kinds.empty() ? 1 : 0);
    int32_t pointIndex = 0;
    for (std::size_t i = 0; i < count; ++i) {
        DrawSegmentNodeMarker(view, dc, static_cast<int32_t>(i), pointIndex);
        const int32_t kind = m_kinds[i];
        pointIndex += (kind == PathBezier || kind == PathArc) ? 3 : 1;
    }
    dc->SetROP2(previous);
}

void EPath::DrawSegmentNodeMarker(ViewMapping* view, plat::gdi::DC* dc, int32_t segment, int32_t pointIndex)
{
    if (!dc || !view)
        return;
    // The cheap tests first: every path of the page passes here at each paint.
    if (!IsSelected() && !ToolShowsAllNodes())
        return;
    if (!view->showConstruction)
        return;
    IRect clipBox;
    dc->GetClipBox(clipBox);
    clipBox = epath::Normal(clipBox);
    if (epath::IsEmptyRect(clipBox) && segment != 0)
        return;
    const int32_t kind = plat::At(m_kinds, segment);
    int32_t nodeIndex;
    if (kind == PathMoveTo || kind == PathLineTo)
        nodeIndex = pointIndex;
    else if (kind == PathBezier || kind == PathArc)
        nodeIndex = pointIndex + 2;
    else
        return;
    const IPoint node = plat::At(m_points, nodeIndex);
    // The start of the path is marked wherever it lies, so that it can always be found.
    const bool isStart = segment == 0 && kind == PathMoveTo;
    if (!isStart && !epath::Holds(clipBox, view->DocToClient(node)))
        return;
    DrawNodeMarker(view, dc, node);
}
