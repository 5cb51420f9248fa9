// Replacing the stretch of a path between two picked nodes by a straight segment or by an arc
// through a third point. A closed path is cut at the two nodes into two pieces, each closed
// again by the new segment or arc; the piece that strays less from it is given first.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "platform/Checked.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <functional>

namespace {

// The end node of a segment is its last point, so the point counts up to and including that
// segment are summed and one is taken off. For a move and a Bezier, segment 1 gives 1 + 3 - 1 = 3.
IPoint NodeOf(const EPath& path, int32_t segment)
{
    int32_t p = 0;
    for (int32_t s = 0; s <= segment; ++s)
        p += PointsOfKind(plat::At(path.m_kinds, s));
    return plat::At(path.m_points, p - 1);
}

double DistanceToArcThrough3Points(IPoint q, IPoint first, IPoint through, IPoint last)
{
    PointList arc;
    ArcThrough3PointsToPoints(first, through, last, arc, 10);
    // The chord counts as well as the arc, so the result is never larger than the distance to the
    // straight segment, and it still stands when the arc yields fewer than two points.
    double best = DistanceToSegment(q, first, last);
    for (std::size_t i = 1; i < arc.size(); ++i)
        best = std::min(best, DistanceToSegment(q, arc[i - 1], arc[i]));
    return best;
}

// Puts the piece that strays less into output and returns the other; the straying of a piece is
// the largest distance of its flattened points under the given measure. An open path returns null
// and leaves output untouched.
std::unique_ptr<EPath> SplitClosed(EPath& path, int32_t n, int32_t a, EPath& output,
                                   const std::function<double(IPoint)>& straying)
{
    if (path.m_closed == 0)
        return nullptr;
    if (n > a)
        std::swap(n, a);
    auto pieceA = epath::ClonePath(path);
    // The tail is cut first, while a and n still count from the uncut path's start.
    pieceA->RemovePointsAfter(a);
    pieceA->RemovePointsBefore(n);
    // The copy is taken before flattening, because the flattened piece serves only for measuring
    // and the caller must get the curves back.
    auto keptA = epath::ClonePath(*pieceA);
    pieceA->Flatten(1.0);
    auto pieceB = epath::ClonePath(path);
    pieceB->MoveStartTo(n + 1);
    pieceB->RemovePointsBefore(a - n);
    auto keptB = epath::ClonePath(*pieceB);
    pieceB->Flatten(1.0);

    double strayA = 0.0;
    for (IPoint q : pieceA->m_points)
        strayA = std::max(strayA, straying(q));
    double strayB = 0.0;
    for (IPoint q : pieceB->m_points) {
        strayB = std::max(strayB, straying(q));
        // Once B strays as far as A the choice is settled, so strayB may be only a lower bound
        // here. It is good for the comparison below, where a tie goes to piece A, and not as a
        // measure.
        if (strayB >= strayA)
            break;
    }
    if (strayA <= strayB) {
        output.CopyFrom(*keptA);
        return epath::ClonePath(*keptB);
    }
    output.CopyFrom(*keptB);
    return epath::ClonePath(*keptA);
}

// Once PickNodes has succeeded, the nodes stand in path order, not click order, and firstSegment
// is less than secondSegment.
struct PickedNodes {
    int32_t firstSegment, firstPoint, secondSegment, secondPoint;
    IPoint first, second;
};

bool PickNodes(EPath& path, ViewMapping* view, IPoint click1, IPoint click2, PickedNodes& nodes)
{
    if (!path.HitTestNode(view, click1.x, click1.y, 0))
        return false;
    // HitTestNode reports through the path's current segment and point, so these must be saved
    // before the second test overwrites them. The path is left with the second hit as its current
    // node.
    nodes.firstSegment = path.m_currentSegment;
    nodes.firstPoint = path.m_currentPoint;
    if (!path.HitTestNode(view, click2.x, click2.y, 0))
        return false;
    nodes.secondSegment = path.m_currentSegment;
    nodes.secondPoint = path.m_currentPoint;
    if (nodes.firstSegment == nodes.secondSegment)
        return false;
    if (nodes.firstSegment > nodes.secondSegment) {
        std::swap(nodes.firstSegment, nodes.secondSegment);
        std::swap(nodes.firstPoint, nodes.secondPoint);
    }
    nodes.first = NodeOf(path, nodes.firstSegment);
    nodes.second = NodeOf(path, nodes.secondSegment);
    return true;
}

// A clone of the open path with the segments after the first node up to the second removed;
// `segment` and `point` come back where the new segment goes.
std::unique_ptr<EPath> WithoutStretch(EPath& path, const PickedNodes& nodes, int32_t& segment, int32_t& point)
{
    auto result = epath::ClonePath(path);
    segment = nodes.firstSegment;
    point = nodes.firstPoint;
    result->GetNextNode(segment, point);
    // s only counts the passes. The erase position stays put, because each removal moves the
    // following segment into it: from segment 2 to 3, two passes both erase at index 2. The point
    // count is read before the kind is erased.
    for (int32_t s = segment; s <= nodes.secondSegment; ++s) {
        const int32_t own = PointsOfKind(plat::At(result->m_kinds, segment));
        result->m_points.erase(result->m_points.begin() + point, result->m_points.begin() + point + own);
        result->m_kinds.erase(result->m_kinds.begin() + segment);
    }
    return result;
}

// Closes the piece from its last point through `through` back to its first by an arc, or by a
// line when the three points have no circle.
void CloseWithArc(EPath& piece, IPoint through)
{
    // The piece must have points. Both ends are copied by value, so they stay valid while the
    // vector grows.
    const IPoint last = piece.m_points.back(), first = piece.m_points.front();
    IPoint centre{};
    bool noCentre = false;
    CircleCenterFrom3Points(last, through, first, centre, noCentre);
    if (noCentre) {
        piece.m_kinds.push_back(PathLineTo);
        piece.m_points.push_back(first);
    } else {
        const int32_t flag = IsClockwiseTurn(last.x, last.y, through.x, through.y, first.x, first.y) ? 1 : 0;
        piece.m_kinds.push_back(PathArc);
        // An arc takes three points: the centre, a pair whose x is 1 for clockwise, and the end.
        // Its start is the point already before it.
        piece.m_points.insert(piece.m_points.end(), {centre, {flag, 0}, first});
    }
    piece.m_closed = 1;
    piece.Recalc(1);
}

} // namespace

// The piece nearest to the straight line between the two nodes goes to output. The nodes are read
// from the uncut path and captured by value. The pieces come back still open; the caller adds the
// closing segment.
std::unique_ptr<EPath> EPath::SplitClosedAtNodes(int32_t first, int32_t second, EPath& output)
{
    const IPoint n1 = NodeOf(*this, std::min(first, second)), n2 = NodeOf(*this, std::max(first, second));
    return SplitClosed(*this, first, second, output,
                       [n1, n2](IPoint q) { return DistanceToSegment(q, n1, n2); });
}

// The through point must be in document coordinates, like the path's points. The nodes are put in
// path order before the arc is laid through them.
std::unique_ptr<EPath> EPath::SplitClosedAtNodesForArc(int32_t first, int32_t second, IPoint through,
                                                       EPath& output)
{
    const IPoint n1 = NodeOf(*this, std::min(first, second)), n2 = NodeOf(*this, std::max(first, second));
    return SplitClosed(*this, first, second, output, [n1, n2, through](IPoint q) {
        return DistanceToArcThrough3Points(q, n1, through, n2);
    });
}

// For a closed path, output and the result are the two closed pieces. For an open one, output is a
// copy of the path as it was and the result has the stretch replaced. Null means too few points or
// no two distinct nodes hit, with output unchanged.
std::unique_ptr<EPath> EPath::ReplaceStretchWithLine(ViewMapping* view, IPoint first, IPoint second, EPath& output)
{
    if (m_points.size() <= 2)
        return nullptr;
    PickedNodes nodes{};
    if (!PickNodes(*this, view, first, second, nodes))
        return nullptr;
    if (m_closed != 0) {
        auto result = SplitClosedAtNodes(nodes.firstSegment, nodes.secondSegment, output);
        if (!result)
            return nullptr;
        for (EPath* piece : {result.get(), &output}) {
            piece->m_kinds.push_back(PathLineTo);
            piece->m_points.push_back(piece->m_points.front());
            piece->m_closed = 1;
            piece->Recalc(1);
        }
        return result;
    }
    output.CopyFrom(*this);
    int32_t segment = 0, point = 0;
    auto result = WithoutStretch(*this, nodes, segment, point);
    result->m_kinds.insert(result->m_kinds.begin() + segment, PathLineTo);
    // Only the end is inserted, since the line starts at the first node, which is still the point
    // before it.
    result->m_points.insert(result->m_points.begin() + point, nodes.second);
    result->Recalc(1);
    return result;
}

std::unique_ptr<EPath> EPath::ReplaceStretchWithArc(ViewMapping* view, IPoint first, IPoint second, IPoint through,
                                                    EPath& output)
{
    if (m_kinds.size() < 2)
        return nullptr;
    PickedNodes nodes{};
    if (!PickNodes(*this, view, first, second, nodes))
        return nullptr;
    // The clicks go to the hit test as they came, but the through point is compared with path
    // points and so is converted first. The view must not be null here.
    const IPoint t = view->ClientToDoc(through);
    if (m_closed != 0) {
        auto result = SplitClosedAtNodesForArc(nodes.firstSegment, nodes.secondSegment, t, output);
        if (!result)
            return nullptr;
        CloseWithArc(*result, t);
        CloseWithArc(output, t);
        return result;
    }
    output.CopyFrom(*this);
    int32_t segment = 0, point = 0;
    auto result = WithoutStretch(*this, nodes, segment, point);
    IPoint centre{};
    bool noCentre = false;
    CircleCenterFrom3Points(nodes.first, t, nodes.second, centre, noCentre);
    // Three points without a common circle, such as points in one line, get a straight segment
    // instead.
    if (noCentre) {
        result->m_kinds.insert(result->m_kinds.begin() + segment, PathLineTo);
        result->m_points.insert(result->m_points.begin() + point, nodes.second);
    } else {
        const int32_t flag =
            IsClockwiseTurn(nodes.first.x, nodes.first.y, t.x, t.y, nodes.second.x, nodes.second.y) ? 1 : 0;
        result->m_kinds.insert(result->m_kinds.begin() + segment, PathArc);
        const IPoint arc[3] = {centre, {flag, 0}, nodes.second};
        result->m_points.insert(result->m_points.begin() + point, arc, arc + 3);
    }
    result->Recalc(1);
    return result;
}
