// Picking one node or one segment of a path with the node tool, and dragging it with inverted
// feedback: neighbouring arcs are re-fitted so that they keep their other end and their shape.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <cstdlib>

namespace {

// The erase tool hits lines and arcs within this many pixels, whatever the pen.
constexpr int32_t EraseTolerance = 3;
// The repaint area after a drag is grown by this many pixels beyond the segments' bounds.
constexpr int32_t RepaintMargin = 10;
// An arc end dragged this close (pixels) to the arc's start keeps its place.
constexpr int32_t ArcEndKeepDistance = 2;

bool IsCurveKind(int32_t kind)
{
    return kind == PathBezier || kind == PathArc;
}

IPoint Offset(IPoint p, IPoint d)
{
    return {p.x + d.x, p.y + d.y};
}

// The node pick box: half of the node tolerance for large settings, else a fixed 5 pixels.
int32_t NodePickTolerance()
{
    const int32_t setting = CurrentSettings().pointTolerance;
    return setting > 10 ? setting / 2 : 5;
}

} // namespace

// Steps from a segment and its first own point to the following pair. Past the last segment it
// goes to segment 1, point 1, also on an open path; the result then tells whether that step really
// follows the path.
bool EPath::GetNextNode(int32_t& segment, int32_t& start) const
{
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    if (segment >= last) {
        segment = 1;
        start = 1;
        return m_closed != 0;
    }
    // The step is the number of points the current segment owns. From the move at 0, 0 it leads to
    // 1, 1.
    start += IsCurveKind(plat::At(m_kinds, segment)) ? 3 : 1;
    segment += 1;
    return true;
}

// Counterpart of GetNextNode. One step back from a segment's first point is the previous segment's
// end, and a curve then needs two more to reach its first own point.
bool EPath::GetPreviousNode(int32_t& segment, int32_t& start) const
{
    segment -= 1;
    start -= 1;
    if (segment <= 0) {
        segment = static_cast<int32_t>(m_kinds.size()) - 1;
        start = static_cast<int32_t>(m_points.size()) - 1;
        // On an open path the pair is left at the last segment and the last point, without the
        // step back for a curve, so start is not that curve's first point when the result is
        // false.
        if (m_closed == 0)
            return false;
    }
    if (IsCurveKind(plat::At(m_kinds, segment)))
        start -= 2;
    return true;
}

// Finds the node near a client position and makes its segment current. m_currentPoint receives the
// segment's first own point, not the node itself, which is the form the drag methods expect. A
// miss leaves the current segment as it was.
bool EPath::HitTestNode(ViewMapping* view, int32_t x, int32_t y, int32_t)
{
    if (!SElem::HitTest(view, x, y, 0))
        return false;
    const int32_t tolerance = NodePickTolerance();
    // From the end: of two nodes under the mouse the later one wins, and the start of a
    // closed path is found as the end of its last segment.
    int32_t segment = static_cast<int32_t>(m_kinds.size()) - 1;
    int32_t index = static_cast<int32_t>(m_points.size()) - 1;
    // At the top of the loop index is the end point of segment. For a move, a line and a curve it
    // tests point 4, steps to 2 for the curve's start, then goes on with point 1 for the line.
    while (segment >= 0 && index >= 0) {
        const IPoint node = view->DocToClient(plat::At(m_points, index));
        if (IsCurveKind(plat::At(m_kinds, segment)))
            index -= 2;
        if (PointsNear(node.x, node.y, x, y, tolerance)) {
            m_currentSegment = segment;
            m_currentPoint = index;
            return true;
        }
        --segment;
        --index;
    }
    return false;
}

// Picks a single node in spite of the rectangle: the last one in path order that lies inside
// becomes current and the result is 1, otherwise 0. The rectangle is in client pixels and may be
// given from any corner.
int32_t EPath::SelectNodesInRect(ViewMapping* view, const IRect& rect)
{
    if (!view)
        return 0;
    const IRect area = epath::Normal(rect);
    // Quick rejection by the path's bounds, grown by a margin, before the nodes are converted one
    // by one.
    const IRect bounds = epath::Inflate(epath::Normal(view->DocRectToClient(m_bounds)), RepaintMargin);
    if (!epath::Meets(bounds, area))
        return 0;
    int32_t segment = static_cast<int32_t>(m_kinds.size()) - 1;
    int32_t index = static_cast<int32_t>(m_points.size()) - 1;
    while (segment >= 0 && index >= 0) {
        const IPoint node = view->DocToClient(plat::At(m_points, index));
        if (IsCurveKind(plat::At(m_kinds, segment)))
            index -= 2;
        if (epath::Holds(area, node)) {
            m_currentSegment = segment;
            m_currentPoint = index;
            return 1;
        }
        --segment;
        --index;
    }
    return 0;
}

// Moves the end point of the current segment to a client position and adapts the arcs that meet
// there. It changes points alone and does not call Recalc, so the drag preview can undo it by
// restoring m_points. The view must not be null.
void EPath::MoveCurrentNode(ViewMapping* view, int32_t x, int32_t y)
{
    const IPoint target = view->ClientToDoc({x, y});
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    const int32_t kind = plat::At(m_kinds, segment);
    IPoint oldNode;
    switch (kind) {
    case PathMoveTo:
    case PathLineTo:
        oldNode = plat::At(m_points, start);
        plat::At(m_points, start) = target;
        break;
    case PathBezier:
        oldNode = plat::At(m_points, start + 2);
        plat::At(m_points, start + 2) = target;
        break;
    case PathArc: {
        oldNode = plat::At(m_points, start + 2);
        const IPoint arcStart = plat::At(m_points, start - 1);
        IPoint& centre = plat::At(m_points, start);
        IPoint& direction = plat::At(m_points, start + 1);
        // The old end is passed in, and the centre is changed through its reference; the stored
        // end is replaced only after that.
        RefitArcToNewEnd(arcStart, centre, direction.x, oldNode, target);
        const IPoint clientStart = view->DocToClient(arcStart);
        if (!PointsNear(clientStart.x, clientStart.y, x, y, ArcEndKeepDistance))
            plat::At(m_points, start + 2) = target;
        break;
    }
    default:
        return;
    }

    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    // The last segment of an open path has nothing after it, and GetNextNode would lead to segment
    // 1, which does not touch this node.
    if (m_closed != 0 || segment != last) {
        int32_t next = segment;
        int32_t nextStart = start;
        GetNextNode(next, nextStart);
        if (plat::At(m_kinds, next) == PathArc) {
            IPoint& centre = plat::At(m_points, nextStart);
            IPoint& direction = plat::At(m_points, nextStart + 1);
            // The next arc keeps its own end and gets a new start, so the refit needs both the old
            // and the new position of the shared node.
            RefitArcToNewStart(target, oldNode, centre, direction.x, plat::At(m_points, nextStart + 2));
            plat::At(m_points, nextStart - 1) = target;
        }
        // On a closed path the last point and point 0 are the same node, so point 0 has to follow.
        if (segment == last)
            plat::At(m_points, 0) = m_points.back();
    }
}

// Drags the body of the current segment from one client position to another. A line is shifted as
// a whole, a bezier has one control point shifted, and an arc is bent while its two ends stay.
void EPath::DragHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const IPoint from = view->ClientToDoc({x1, y1});
    const IPoint to = view->ClientToDoc({x2, y2});
    const IPoint shift{to.x - from.x, to.y - from.y};
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;

    switch (plat::At(m_kinds, segment)) {
    case PathLineTo: {
        int32_t previous = segment;
        int32_t previousStart = start;
        GetPreviousNode(previous, previousStart);
        // The second test rejects the segment that GetPreviousNode wraps to on an open path, which
        // is no neighbour of the first line. The refits come before the line moves because they
        // read the old end points.
        if (plat::At(m_kinds, previous) == PathArc && (m_closed != 0 || segment > 1)) {
            const IPoint end = plat::At(m_points, previousStart + 2);
            RefitArcToNewEnd(plat::At(m_points, previousStart - 1), plat::At(m_points, previousStart),
                             plat::At(m_points, previousStart + 1).x, end, Offset(end, shift));
        }
        int32_t next = segment;
        int32_t nextStart = start;
        GetNextNode(next, nextStart);
        if (plat::At(m_kinds, next) == PathArc && (m_closed != 0 || segment != last)) {
            const IPoint begin = plat::At(m_points, nextStart - 1);
            RefitArcToNewStart(Offset(begin, shift), begin, plat::At(m_points, nextStart),
                               plat::At(m_points, nextStart + 1).x, plat::At(m_points, nextStart + 2));
        }
        plat::At(m_points, start - 1) = Offset(plat::At(m_points, start - 1), shift);
        plat::At(m_points, start) = Offset(plat::At(m_points, start), shift);
        // A shift of the first or last line moves one of the two copies of the closing point, so
        // the other is set from the copy that moved.
        if (m_closed != 0) {
            if (segment == 1)
                m_points.back() = m_points.front();
            if (segment == last)
                m_points.front() = m_points.back();
        }
        break;
    }
    case PathBezier: {
        const IPoint first = plat::At(m_points, start);
        const IPoint second = plat::At(m_points, start + 1);
        const double toFirst = std::hypot(double(from.x) - first.x, double(from.y) - first.y);
        const double toSecond = std::hypot(double(from.x) - second.x, double(from.y) - second.y);
        // The control point nearer to where the drag began is the one that moves. At equal
        // distance it is the first.
        IPoint& moved = toSecond < toFirst ? plat::At(m_points, start + 1) : plat::At(m_points, start);
        moved = Offset(moved, shift);
        break;
    }
    case PathArc:
        // The mouse position itself is used here, not the shift: the arc is laid through its
        // start, that position and its end.
        ArcThroughThreePoints(plat::At(m_points, start), plat::At(m_points, start + 1).x,
                              plat::At(m_points, start - 1), to, plat::At(m_points, start + 2));
        break;
    default:
        break;
    }
}

// A moved node changes the segment that ends there and the one that begins there, so these two are
// drawn, the second only if the path goes on after the node.
void EPath::DrawCurrentSegmentsXor(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp)
{
    DrawSegmentXor(view, dc, m_currentSegment, m_currentPoint, rasterOp, true);
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    if (m_closed != 0 || m_currentSegment != last) {
        int32_t next = m_currentSegment;
        int32_t nextStart = m_currentPoint;
        GetNextNode(next, nextStart);
        DrawSegmentXor(view, dc, next, nextStart, rasterOp, false);
    }
}

void EPath::DrawNodeDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    // The preview works on the path itself and puts the points back: a drag only ever moves
    // points, so they are all that needs keeping.
    const PointList saved = m_points;
    // Since the pen inverts, a second call with the same position takes the preview off the screen
    // again.
    MoveCurrentNode(view, x, y);
    DrawCurrentSegmentsXor(view, dc, plat::gdi::rop::NotXorPen);
    m_points = saved;
}

// Preview of DragHandle, drawn from the changed points, which are then put back. A second call
// with the same positions removes it.
void EPath::DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const PointList saved = m_points;
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    DragHandle(view, x1, y1, x2, y2);
    int32_t previous = segment;
    int32_t previousStart = start;
    GetPreviousNode(previous, previousStart);
    int32_t next = segment;
    int32_t nextStart = start;
    GetNextNode(next, nextStart);
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    const bool isLine = plat::At(m_kinds, segment) == PathLineTo;
    const int rop = plat::gdi::rop::NotXorPen;
    // Neighbours change only when a line is shifted, since the curves keep their ends. On an open
    // path, previous equal to last shows that the step back wrapped, and a next of 1 shows the
    // same for the step forward.
    if (isLine && (previous != last || m_closed != 0))
        DrawSegmentXor(view, dc, previous, previousStart, rop, true);
    DrawSegmentXor(view, dc, segment, start, rop, false);
    if (isLine && (next > 1 || m_closed != 0))
        DrawSegmentXor(view, dc, next, nextStart, rop, true);
    m_points = saved;
}

// Moves the current node for good and repaints. The bounds are taken before and after, so that the
// old outline disappears as well. Segment and start stay valid throughout because the move adds
// and removes no points.
void EPath::MoveSelectedNodes(ViewMapping* view, int32_t x, int32_t y)
{
    if (m_kinds.size() <= 1 || !view)
        return;
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    int32_t next = segment;
    int32_t nextStart = start;
    GetNextNode(next, nextStart);
    IRect area =
        epath::Unite(GetSegmentBounds(segment, start, true), GetSegmentBounds(next, nextStart, true));
    MoveCurrentNode(view, x, y);
    Recalc(0);
    area = epath::Unite(area, GetSegmentBounds(segment, start, true));
    area = epath::Unite(area, GetSegmentBounds(next, nextStart, true));
    view->InvalidateArea(epath::Inflate(epath::Normal(view->DocRectToClient(area)), RepaintMargin), true);
}

void EPath::MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    int32_t previous = segment;
    int32_t previousStart = start;
    const bool hasPrevious = GetPreviousNode(previous, previousStart);
    int32_t next = segment;
    int32_t nextStart = start;
    const bool hasNext = GetNextNode(next, nextStart);
    const bool isLine = plat::At(m_kinds, segment) == PathLineTo;

    // Run once before and once after the drag, with the same indices. Neighbours count only for a
    // line, and only where the path really continues.
    auto affected = [&]() {
        IRect area = GetSegmentBounds(segment, start, true);
        if (isLine) {
            if (hasPrevious)
                area = epath::Unite(area, GetSegmentBounds(previous, previousStart, true));
            if (hasNext)
                area = epath::Unite(area, GetSegmentBounds(next, nextStart, true));
        }
        return area;
    };
    const IRect before = affected();
    DragHandle(view, x1, y1, x2, y2);
    Recalc(0);
    const IRect area = epath::Unite(before, affected());
    view->InvalidateArea(epath::Inflate(epath::Normal(view->DocRectToClient(area)), RepaintMargin), true);
}

// Gives bounds in document units, on request grown by the pen width. A move or an index out of
// range yields a unit square at the origin, where GetSegmentRect gives an empty rectangle.
IRect EPath::GetSegmentBounds(int32_t segment, int32_t start, bool inflate)
{
    IRect bounds{0, 0, 1, 1};
    const int32_t lastPoint = static_cast<int32_t>(m_points.size()) - 1;
    if (m_kinds.size() > 1 && segment >= 0 && segment < static_cast<int32_t>(m_kinds.size())) {
        switch (m_kinds[segment]) {
        case PathLineTo:
            if (start > 0 && start <= lastPoint)
                bounds = epath::Span(m_points[start - 1], m_points[start]);
            break;
        case PathBezier:
            if (start > 0 && start + 2 <= lastPoint)
                bounds = BezierBoundingRect(&m_points[start - 1]);
            break;
        case PathArc:
            if (start > 0 && start + 2 <= lastPoint)
                bounds = ArcBoundingRect(m_points[start], m_points[start - 1], m_points[start + 2],
                                         m_points[start + 1].x);
            break;
        default:
            break;
        }
    }
    if (inflate)
        bounds = epath::Inflate(bounds, GetPenWidth());
    return bounds;
}

// Makes the segment near the client position current, so that the erase methods can work on it; a
// miss changes neither member. The test of the whole element comes first and spares the search
// through the segments.
bool EPath::HitTestSegmentAt(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    if (!view || !HitTest(view, x, y, 0))
        return false;
    const std::optional<epath::SegmentHit> hit =
        epath::FindSegmentNear(*this, *view, {x, y}, EraseTolerance, SegmentTolerance(view), IRect{});
    if (!hit)
        return false;
    m_currentSegment = hit->segment;
    m_currentPoint = hit->firstPoint;
    // The hit segment is drawn inverted as feedback; a caller that wants the test alone passes no
    // device.
    if (dc)
        DrawSegmentXor(view, dc, hit->segment, hit->firstPoint, plat::gdi::rop::NotXorPen, true);
    return true;
}
