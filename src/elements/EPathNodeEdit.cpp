// Edits of a path by whole segments: dropping runs of segments from either end, opening a
// closed path at a segment, erasing the segment under the mouse (splitting the path or closing
// the figure again), and straightening a line to vertical or horizontal.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/ElementOwner.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/EllipsePoints.h"
#include "platform/Checked.h"
#include "elements/ViewMapping.h"

namespace {

// "&Annule   Verticale - Horizontale\tCtrl+Z"
constexpr uint32_t IDS_UNDO_STRAIGHTEN = 2637;
// A click this close (pixels) to a line picks it for straightening.
constexpr int32_t StraightenTolerance = 3;
constexpr int32_t RepaintMargin = 10;

bool IsCurveKind(int32_t kind)
{
    return kind == PathBezier || kind == PathArc;
}

// Ties m_kinds to m_points: point 0 belongs to the move, then a line owns one point and a curve
// three, the third being its end. A segment begins at the point before its own first one, which
// the previous segment owns.
int32_t SegmentPointCount(int32_t kind)
{
    return PointsOfKind(kind);
}

// Union in which an empty rectangle counts for nothing.
IRect UniteAreas(const IRect& a, const IRect& b)
{
    // An empty rectangle is what GetSegmentRect returns for a segment without bounds; merged like
    // a real one it could pull the area towards the origin.
    if (epath::IsEmptyRect(a))
        return b;
    if (epath::IsEmptyRect(b))
        return a;
    return epath::Unite(a, b);
}

// Drops kinds [0, segment) and points [0, firstKept), and makes the new first kind a move.
void DropHead(EPath& path, int32_t segment, int32_t firstKept)
{
    // The point at firstKept is the end of the dropped segment and becomes point 0.
    path.m_points.erase(path.m_points.begin(), path.m_points.begin() + firstKept);
    path.m_kinds.erase(path.m_kinds.begin(), path.m_kinds.begin() + segment);
    // The entry now in front still has the dropped segment's kind, but a single point is left of
    // it, so it has to become the move.
    if (!path.m_kinds.empty())
        path.m_kinds[0] = PathMoveTo;
}

// Keeps kinds [0, segment) and points [0, pointCount).
void KeepHead(EPath& path, int32_t segment, int32_t pointCount)
{
    path.m_kinds.resize(static_cast<std::size_t>(segment));
    path.m_points.resize(static_cast<std::size_t>(pointCount));
}

} // namespace

// Keeps the segments up to and including the given one and leaves the path open, even when nothing
// had to be dropped. Segments go from the back, so each kind popped tells how many points to cut.
void EPath::RemovePointsAfter(int32_t segment)
{
    while (!m_kinds.empty() && segment < static_cast<int32_t>(m_kinds.size()) - 1) {
        // Limits the cut to the points there are, so that the unsigned size cannot wrap below
        // zero.
        const int32_t count = std::min<int32_t>(SegmentPointCount(m_kinds.back()), m_points.size());
        m_points.resize(m_points.size() - count);
        m_kinds.pop_back();
    }
    m_closed = 0;
    m_kinds.shrink_to_fit();
    m_points.shrink_to_fit();
}

// Drops count segments, not points, from the front. The move entry at index 0 stays, and the loop
// ends early when it is the last entry left.
void EPath::RemovePointsBefore(int32_t count)
{
    for (int32_t n = 0; n < count && m_kinds.size() > 1; ++n) {
        const int32_t own = SegmentPointCount(m_kinds[1]);
        // For a curve with points 1, 2 and 3, the first erase removes 1 and 2, the end slides to
        // index 1, is copied over point 0 and then erased. For a line the first erase covers an
        // empty range.
        if (own > 0 && static_cast<int32_t>(m_points.size()) > own) {
            // The segment's end becomes the new start point.
            m_points.erase(m_points.begin() + 1, m_points.begin() + own);
            m_points[0] = m_points[1];
            m_points.erase(m_points.begin() + 1);
        }
        m_kinds.erase(m_kinds.begin() + 1);
    }
    m_kinds.shrink_to_fit();
    m_points.shrink_to_fit();
    m_closed = 0;
}

// A path that holds nothing but its move keeps its points and its closed flag.
void EPath::RemoveLastSegment()
{
    if (m_kinds.size() > 1) {
        const int32_t count = std::min<int32_t>(SegmentPointCount(m_kinds.back()), m_points.size());
        m_points.resize(m_points.size() - count);
        m_kinds.pop_back();
        Recalc(0);
        m_closed = 0;
    }
    m_kinds.shrink_to_fit();
    m_points.shrink_to_fit();
}

void EPath::RemoveFirstSegment()
{
    if (m_kinds.size() > 1) {
        RemovePointsBefore(1);
        Recalc(0);
        m_closed = 0;
    }
    m_kinds.shrink_to_fit();
    m_points.shrink_to_fit();
}

// Takes an inner segment out of a closed path and turns the order round, so that the path starts
// at that segment's end and finishes at its start. m_closed is left set; EraseSegmentAt clears it
// afterwards.
void EPath::OpenAtSegment(int32_t segment)
{
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    if (m_closed == 0 || segment <= 1 || segment >= last)
        return;
    int32_t end = 0;
    // Ends up as the index of the segment's last point, because point 0 belongs to the move and
    // the count begins with segment 1.
    for (int32_t i = 1; i <= segment; ++i)
        end += SegmentPointCount(m_kinds[i]);
    if (end >= static_cast<int32_t>(m_points.size()))
        return;
    // Number of points before the segment's own, point 0 included. In a square P0 to P4 with P4
    // equal to P0, erasing segment 2 gives end 2 and headPoints 2; the result is P2, P3, P4, P1
    // with three lines.
    const int32_t headPoints = end - SegmentPointCount(m_kinds[segment]) + 1;

    std::vector<int32_t> kinds(m_kinds.begin() + segment, m_kinds.end());
    kinds[0] = PathMoveTo;
    kinds.insert(kinds.end(), m_kinds.begin() + 1, m_kinds.begin() + segment);
    // The old last point equals point 0, so the head continues from the tail's end.
    PointList points(m_points.begin() + end, m_points.end());
    points.insert(points.end(), m_points.begin() + 1, m_points.begin() + headPoints);
    m_kinds = std::move(kinds);
    m_points = std::move(points);
}

// Removes the current segment where one path can hold the rest. True means nothing was changed,
// because the segment lies inside an open path and the caller has to split it.
bool EPath::RemoveCurrentSegment()
{
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    if (m_currentSegment == last) {
        RemoveLastSegment();
    } else if (m_currentSegment == 1) {
        RemoveFirstSegment();
    } else if (m_closed != 0) {
        OpenAtSegment(m_currentSegment);
    } else {
        return true;
    }
    return false;
}

// Erases the segment under the client position x, y. The rectangle returned is the bound from
// before the edit, also when nothing was hit or the path has just one segment, which is not
// erased.
IRect EPath::EraseSegmentAt(ViewMapping* view, int32_t x, int32_t y, plat::gdi::DC* dc, bool closeFigure,
                            EPath& output)
{
    const IRect before = GetBoundRect(false);
    if (!HitTestSegmentAt(view, dc, x, y) || m_kinds.size() <= 2)
        return before;
    // These are copied first because the removal below shifts both arrays.
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    const int32_t firstKept = IsCurveKind(plat::At(m_kinds, segment)) ? start + 2 : start;

    if (!closeFigure) {
        if (RemoveCurrentSegment()) {
            // A segment inside an open path: the part before it becomes a path of its own.
            output.CopyFrom(*this);
            // With a move, a line, a curve and a line, erasing the curve gives start 2 and
            // firstKept 4: output keeps points 0 and 1, and this path goes on with points 4 and 5.
            KeepHead(output, segment, start);
            output.m_closed = 0;
            output.Recalc(0);
            DropHead(*this, segment, firstKept);
        }
        m_closed = 0;
        Recalc(0);
        return before;
    }

    const bool wasClosed = m_closed != 0;
    if (RemoveCurrentSegment()) {
        // The tail is cut from a full copy, which must be made before KeepHead shortens this path.
        std::unique_ptr<EPath> tail = epath::ClonePath(*this);
        KeepHead(*this, segment, start);
        Recalc(0);
        DropHead(*tail, segment, firstKept);
        // Joining drops the tail's first point: the segment after the erased one now starts
        // where the erased one started.
        if (m_kinds.size() > 1)
            Join(*tail);
        m_closed = 0;
        Recalc(0);
        return before;
    }
    m_closed = 0;
    if (wasClosed && !m_points.empty()) {
        // Stretch the new last segment back to the start, which is the erased segment's end.
        const int32_t entries = static_cast<int32_t>(m_kinds.size());
        const int32_t last = static_cast<int32_t>(m_points.size()) - 1;
        switch (m_kinds.back()) {
        case PathLineTo:
            // Four entries are a move and three lines, the fewest that still enclose an area. A
            // triangle that loses a side has three entries and stays open.
            if (entries >= 4) {
                m_kinds.pop_back();
                m_points.pop_back();
                m_kinds.push_back(PathLineTo);
                m_points.push_back(m_points.front());
                m_closed = 1;
            }
            break;
        case PathBezier:
            // With a curve at the end, two segments are enough to form a figure.
            if (entries >= 3) {
                m_points[last] = m_points.front();
                m_closed = 1;
            }
            break;
        case PathArc:
            if (entries >= 3 && last >= 3) {
                // The refit needs the old end, so it comes before the end point is overwritten.
                RefitArcToNewEnd(m_points[last - 3], m_points[last - 2], m_points[last - 1].x, m_points[last],
                                 m_points.front());
                m_points[last] = m_points.front();
                m_closed = 1;
            }
            break;
        default:
            break;
        }
    }
    Recalc(0);
    return before;
}

// The first line in path order that lies near the click is aligned; curves just move r on. The
// click is in client pixels, so the line's ends are converted before the test.
bool EPath::StraightenSegmentAt(ViewMapping* view, plat::gdi::DC*, int32_t x, int32_t y)
{
    if (!view)
        return false;
    const IPoint click{x, y};
    int32_t r = 1;
    for (int32_t segment = 1; segment < static_cast<int32_t>(m_kinds.size()); ++segment) {
        const int32_t kind = m_kinds[segment];
        if (kind == PathLineTo) {
            const IPoint a = view->DocToClient(plat::At(m_points, r - 1));
            const IPoint b = view->DocToClient(plat::At(m_points, r));
            const int answer = IsPointNearSegment(click, a, b, StraightenTolerance);
            if (answer != 0) {
                // The undo state has to be saved while the points are still unchanged. Without a
                // document the edit goes ahead with no undo state.
                if (SDoc* doc = view->GetDocument())
                    ElementOwner(doc).SaveUndoState(this, false, IDS_UNDO_STRAIGHTEN, true);
                m_currentSegment = segment;
                m_currentPoint = r;
                // Answer 1 moves the line's end; any other hit moves its start. Both helpers read
                // the segment from the two members set above.
                if (answer == 1)
                    AlignSegmentEnd(view);
                else
                    AlignSegmentStart(view);
                Recalc(0);
                return true;
            }
        }
        r += SegmentPointCount(kind);
    }
    return false;
}

void EPath::AlignSegmentEnd(ViewMapping* view)
{
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    const IPoint from = plat::At(m_points, start - 1);
    const IPoint to = plat::At(m_points, start);
    // The end moves and the start stays. From (100,100) to (110,300) is steep, so the end becomes
    // (100,300) and the line vertical; with the end at (300,110) it becomes (300,100) and the line
    // horizontal.
    const IPoint target = IsSteeperThanDiagonal(from, to) ? IPoint{from.x, to.y} : IPoint{to.x, from.y};

    int32_t next = segment;
    int32_t nextStart = start;
    const bool hasNext = GetNextNode(next, nextStart);
    IRect area = UniteAreas(GetSegmentRect(segment, start), GetSegmentRect(next, nextStart));
    if (hasNext) {
        // A following arc begins at the moved point and is refitted from the old position to the
        // new one, before that point changes.
        if (plat::At(m_kinds, next) == PathArc)
            RefitArcToNewStart(target, to, plat::At(m_points, nextStart), plat::At(m_points, nextStart + 1).x,
                               plat::At(m_points, nextStart + 2));
        m_points[start] = target;
        // A closed path stores its start twice, as first and last point, and both copies must stay
        // equal.
        if (start == static_cast<int32_t>(m_points.size()) - 1 && m_closed != 0)
            m_points.front() = target;
    } else {
        m_points[start] = target;
    }
    // The area covers both segments before and after the move, so that the old strokes are
    // repainted too.
    area = UniteAreas(area, UniteAreas(GetSegmentRect(segment, start), GetSegmentRect(next, nextStart)));
    if (view)
        view->InvalidateArea(epath::Inflate(epath::Normal(view->DocRectToClient(area)), RepaintMargin), true);
}

void EPath::AlignSegmentStart(ViewMapping* view)
{
    const int32_t segment = m_currentSegment;
    const int32_t start = m_currentPoint;
    const IPoint from = plat::At(m_points, start - 1);
    const IPoint to = plat::At(m_points, start);
    // Mirror of AlignSegmentEnd: here the start takes the end's x or y. From (100,100) to
    // (110,300) the start becomes (110,100).
    const IPoint target = IsSteeperThanDiagonal(from, to) ? IPoint{to.x, from.y} : IPoint{from.x, to.y};

    int32_t previous = segment;
    int32_t previousStart = start;
    const bool hasPrevious = GetPreviousNode(previous, previousStart);
    IRect area = UniteAreas(GetSegmentRect(segment, start), GetSegmentRect(previous, previousStart));
    // The previous segment ends at the moved point, so an arc there is refitted at its end rather
    // than its start.
    if (hasPrevious && plat::At(m_kinds, previous) == PathArc)
        RefitArcToNewEnd(plat::At(m_points, previousStart - 1), plat::At(m_points, previousStart),
                         plat::At(m_points, previousStart + 1).x, from, target);
    m_points[start - 1] = target;
    if (start == 1 && m_closed != 0)
        m_points.back() = target;
    area =
        UniteAreas(area, UniteAreas(GetSegmentRect(segment, start), GetSegmentRect(previous, previousStart)));
    if (view)
        view->InvalidateArea(epath::Inflate(epath::Normal(view->DocRectToClient(area)), RepaintMargin), true);
}

IRect EPath::GetSegmentRect(int32_t segment, int32_t start) const
{
    const int32_t lastPoint = static_cast<int32_t>(m_points.size()) - 1;
    if (segment < 0 || segment >= static_cast<int32_t>(m_kinds.size()) || start < 1)
        return {};
    switch (m_kinds[segment]) {
    case PathLineTo:
        if (start <= lastPoint)
            return epath::Span(m_points[start - 1], m_points[start]);
        break;
    case PathBezier:
        // The bezier is read as four points in a row from start - 1, so start + 2 must still be a
        // valid index.
        if (start + 2 <= lastPoint)
            return epath::Normal(BezierBoundingRect(&m_points[start - 1]));
        break;
    case PathArc:
        if (start + 2 <= lastPoint)
            return epath::Normal(ArcBoundingRect(m_points[start], m_points[start - 1], m_points[start + 2],
                                                 m_points[start + 1].x));
        break;
    default:
        break;
    }
    return {};
}
