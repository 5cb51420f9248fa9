// The node selection of a path: nodes picked with a rubber band, drawn as dark red squares by
// inversion, and moved together by mouse or arrow keys with their curves and arcs.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "geometry/EllipsePoints.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps a set of selected path nodes and lets it be drawn, hit and dragged. The selection lives in
// two parallel lists, one of point indices and one of the segments those points end, and the two
// must stay equal in length. A rubber band fills them, the two adjacency tests tell which
// neighbouring segments move along, and the drag changes m_points directly. All drawing inverts
// the screen, so drawing the same shape a second time removes it.
constexpr plat::gdi::Color SelectionSquareColour = 0x000080; // dark red
constexpr int32_t SelectionSquarePenWidth = 2;
// The squares stand this many pixels outside the selected-node hit box.
constexpr int32_t SelectionSquareMargin = 3;

// Both kinds take three points with the end node last, so a curve ending at node n begins its
// points at n - 2 and starts from node n - 3.
bool IsCurveKind(int32_t kind)
{
    return kind == PathBezier || kind == PathArc;
}

// Half side of the selected-node hit box in pixels.
int32_t SelectedNodeHalfBox()
{
    // Settings below 4 give a half side of 2, so the box never shrinks to nothing; a setting of 5
    // also gives 2, and 10 gives 5.
    const int32_t setting = CurrentSettings().pointTolerance;
    return setting < 4 ? 2 : setting / 2;
}

// The outline of a client rectangle; beyond the coordinate limit only the visible parts of
// its sides are drawn, as plain device calls cannot take such coordinates.
void DrawClippedRectOutline(ViewMapping* view, plat::gdi::DC* dc, const IRect& r)
{
    const double limit = view->coordinateLimit;
    // The value becomes a double before abs, because the smallest int32_t has no positive
    // counterpart.
    auto within = [&](int32_t v) { return std::abs(static_cast<double>(v)) <= limit; };
    if (within(r.left) && within(r.top) && within(r.right) && within(r.bottom)) {
        dc->Rectangle(r.left, r.top, r.right, r.bottom);
        return;
    }
    // A side outside the client area is dropped and the others are cut to it. With a client width
    // of 0 to 800, a top side from -50000 to 300 is drawn from 0 to 300.
    const IRect client = view->GetClientRect();
    auto horizontal = [&](int32_t y) {
        if (y < client.top || y > client.bottom)
            return;
        const int32_t from = std::max(r.left, client.left);
        const int32_t to = std::min(r.right, client.right);
        if (from < to) {
            dc->MoveTo(from, y);
            dc->LineTo(to, y);
        }
    };
    auto vertical = [&](int32_t x) {
        if (x < client.left || x > client.right)
            return;
        const int32_t from = std::max(r.top, client.top);
        const int32_t to = std::min(r.bottom, client.bottom);
        if (from < to) {
            dc->MoveTo(x, from);
            dc->LineTo(x, to);
        }
    };
    horizontal(r.top);
    horizontal(r.bottom);
    vertical(r.left);
    vertical(r.right);
}

} // namespace

// Only the end node of a segment can be picked, never a control point or an arc's centre. Without
// extend the old selection is dropped first; with it, new nodes go to the end of the lists, which
// then need not follow the path's order.
void EPath::NodeSelectInRect(ViewMapping* view, const IRect& rect, bool extend)
{
    if (!view)
        return;
    const IRect area = epath::Normal(rect);
    if (!extend)
        NodeClearSelection();
    int32_t consumed = 0;
    for (int32_t segment = 0; segment < static_cast<int32_t>(m_kinds.size()); ++segment) {
        // The first segment counts as one point whatever its kind. A move, a line and a cubic take
        // 1, 1 and 3 points, so their nodes are 0, 1 and 4.
        const int32_t count = segment == 0 ? 1 : PointsOfKind(m_kinds[segment]);
        if (count == 0)
            continue;
        consumed += count;
        const int32_t node = consumed - 1;
        if (node >= static_cast<int32_t>(m_points.size()))
            break;
        if (!epath::Holds(area, view->DocToClient(m_points[node])))
            continue;
        // Only an extended selection can already hold the node. A duplicate entry would invert its
        // square away and shift its point twice in a drag.
        if (extend &&
            std::find(m_selectedNodes.begin(), m_selectedNodes.end(), node) != m_selectedNodes.end())
            continue;
        m_selectedNodes.push_back(node);
        m_selectedNodeSegments.push_back(segment);
    }
}

// Calling this again with the same selection and view erases the squares, so it has to run before
// the selection, the points or the view change as well as after.
void EPath::NodeDrawSelection(ViewMapping* view, plat::gdi::DC* dc)
{
    if (IsLocked() || !view || !dc)
        return;
    if (m_selectedNodes.size() > m_points.size() || m_selectedNodeSegments.size() > m_kinds.size() ||
        m_selectedNodes.size() != m_selectedNodeSegments.size()) {
        // Another edit reshaped the path since the nodes were chosen.
        NodeClearSelection();
        return;
    }
    const int saved = dc->SaveDC();
    dc->SetROP2(plat::gdi::rop::NotXorPen);
    dc->SelectBrush(plat::gdi::stock::NullBrush());
    const plat::gdi::PenRecord previousPen =
        dc->SelectPen({plat::gdi::pen::Solid, SelectionSquarePenWidth, 0, SelectionSquareColour});
    const int32_t half = SelectedNodeHalfBox() + SelectionSquareMargin;
    const int32_t lastPoint = static_cast<int32_t>(m_points.size()) - 1;
    int32_t startNodes = 0;
    for (int32_t node : m_selectedNodes) {
        // The size test above can pass although single indices are out of date, so each node is
        // checked too.
        if (node < 0 || node > lastPoint)
            continue;
        // The start of a closed path may be selected as its first and as its last point: one
        // square only, since a second one would invert the first away.
        if (m_closed != 0 && (node == 0 || node == lastPoint)) {
            if (++startNodes >= 2) {
                startNodes = 0;
                continue;
            }
        }
        const IPoint c = view->DocToClient(m_points[node]);
        DrawClippedRectOutline(view, dc, {c.x - half, c.y - half, c.x + half, c.y + half});
    }
    dc->SelectPen(previousPen);
    dc->RestoreDC(saved);
}

// The box is laid around the mouse position instead of around each node, which gives the same
// answer with one box. It is smaller than the drawn square by SelectionSquareMargin on each side.
bool EPath::NodeHitTest(ViewMapping* view, int32_t x, int32_t y)
{
    if (IsLocked() || !view)
        return false;
    const int32_t half = SelectedNodeHalfBox();
    const IRect box{x - half, y - half, x + half, y + half};
    for (int32_t node : m_selectedNodes)
        if (node >= 0 && node < static_cast<int32_t>(m_points.size()) &&
            epath::Holds(box, view->DocToClient(m_points[node])))
            return true;
    return false;
}

void EPath::NodeClearSelection()
{
    m_selectedNodes.clear();
    m_selectedNodeSegments.clear();
}

bool EPath::NodeHasSelection()
{
    return !IsLocked() && !m_selectedNodes.empty();
}

// Tells whether the segment before this entry's is selected too, which means that the start of
// this entry's segment moves with its end. Only the neighbouring list entry is looked at, so the
// answer depends on the order of the lists.
bool EPath::IsPrevSelectedNodeAdjacent(int32_t entry) const
{
    const int32_t count = static_cast<int32_t>(m_selectedNodeSegments.size());
    if (entry < 0 || entry > count - 1)
        return false;
    // The first entry is compared with the last one, so that on a closed path segment 0 counts as
    // following the final segment.
    const int32_t before = entry == 0 ? count - 1 : entry - 1;
    const int32_t segment = m_selectedNodeSegments[entry];
    const int32_t previous = m_selectedNodeSegments[before];
    const int32_t last = static_cast<int32_t>(m_kinds.size()) - 1;
    return segment == previous + 1 || (m_closed != 0 && segment == 0 && previous == last);
}

// Tells whether the next entry is the end node of the directly following segment. Unlike the test
// for the previous node it does not wrap, so the last entry gives false.
bool EPath::IsNextSelectedNodeAdjacent(int32_t entry) const
{
    const int32_t count = static_cast<int32_t>(m_selectedNodes.size());
    if (entry < 0 || entry >= count - 1 || m_selectedNodeSegments.size() != m_selectedNodes.size())
        return false;
    const int32_t b = m_selectedNodes[entry];
    const int32_t c = m_selectedNodes[entry + 1];
    const int32_t kind = plat::At(m_kinds, m_selectedNodeSegments[entry]);
    const int32_t nextKind = plat::At(m_kinds, m_selectedNodeSegments[entry + 1]);
    if (b != 0 && kind == PathArc && nextKind == PathMoveTo)
        return false;
    // From node 4, a following curve ends at node 7 and a following line or move at node 5.
    return (c == b + 3 && IsCurveKind(nextKind)) ||
           (c == b + 1 && (nextKind == PathLineTo || nextKind == PathMoveTo));
}

// Moves the selected nodes and updates the inverted outline. Without a dc the points still move,
// but nothing is drawn.
void EPath::NodeDrawDragXor(ViewMapping* view, int32_t dx, int32_t dy, plat::gdi::DC* dc)
{
    if (m_selectedNodes.empty() || !view || m_selectedNodes.size() != m_selectedNodeSegments.size())
        return;
    const int rop = plat::gdi::rop::NotXorPen;
    int saved = 0;
    if (dc) {
        saved = dc->SaveDC();
        dc->SetROP2(rop);
    }
    // Subtracting two converted positions cancels the view's origin and leaves a pure length. The
    // order of the operands makes the points move by the document length of -dx and -dy.
    const IPoint shift{view->ClientToDocX(0) - view->ClientToDocX(dx),
                       view->ClientToDocY(0) - view->ClientToDocY(dy)};
    const int32_t entries = static_cast<int32_t>(m_selectedNodes.size());
    const int32_t lastPoint = static_cast<int32_t>(m_points.size()) - 1;
    const int32_t lastSegment = static_cast<int32_t>(m_kinds.size()) - 1;
    auto valid = [&](int32_t k) {
        const int32_t node = m_selectedNodes[k];
        const int32_t segment = m_selectedNodeSegments[k];
        if (node < 0 || node > lastPoint || segment < 0 || segment > lastSegment)
            return false;
        // A curve needs its start node at node - 3, so a smaller index would read before the list.
        return !IsCurveKind(m_kinds[segment]) || node >= 3;
    };

    // Runs once before and once after the move: the first pass inverts the old outline, the second
    // the new one. Which segments it draws depends on the lists and kinds, not on positions, so
    // both passes cover the same ones.
    auto feedback = [&]() {
        if (!dc)
            return;
        for (int32_t k = 0; k < entries; ++k) {
            if (!valid(k))
                continue;
            const int32_t node = m_selectedNodes[k];
            const int32_t segment = m_selectedNodeSegments[k];
            if (node == 0)
                DrawSegmentNodeMarker(view, dc, 0, 0);
            if (IsCurveKind(m_kinds[segment])) {
                DrawSegmentXor(view, dc, segment, node - 2, rop, true);
                if (node == lastPoint)
                    DrawSegmentNodeMarker(view, dc, segment, node - 2);
            } else {
                DrawSegmentXor(view, dc, segment, node, rop, true);
            }
            // The following segment changes shape as its start moves. If its own end is selected,
            // that entry draws it, and drawing it here too would cancel it out.
            if (!IsNextSelectedNodeAdjacent(k) && segment + 1 <= lastSegment && node + 1 <= lastPoint)
                DrawSegmentXor(view, dc, segment + 1, node + 1, rop, false);
        }
    };

    feedback();
    for (int32_t k = 0; k < entries; ++k) {
        if (!valid(k))
            continue;
        const int32_t node = m_selectedNodes[k];
        const int32_t segment = m_selectedNodeSegments[k];
        IPoint& point = m_points[node];
        const IPoint moved{point.x + shift.x, point.y + shift.y};
        int32_t start = node;
        switch (m_kinds[segment]) {
        case PathBezier:
            start = node - 2;
            // With its start moving as well, the cubic is shifted whole, control points included;
            // otherwise only its end moves.
            if (IsPrevSelectedNodeAdjacent(k)) {
                for (int32_t i = node - 2; i <= node; ++i)
                    m_points[i] = {m_points[i].x + shift.x, m_points[i].y + shift.y};
            } else {
                point = moved;
            }
            break;
        case PathArc:
            start = node - 2;
            if (IsPrevSelectedNodeAdjacent(k)) {
                point = moved;
                // The centre moves with both ends and keeps the arc's shape. The point at node - 1
                // stays, since its x holds the direction and is no position.
                m_points[node - 2] = {m_points[node - 2].x + shift.x, m_points[node - 2].y + shift.y};
            } else {
                // The start stays fixed here, so the arc must be refitted to the new end before
                // the end itself is stored.
                RefitArcToNewEnd(m_points[node - 3], m_points[node - 2], m_points[node - 1].x, moved, moved);
                point = moved;
            }
            break;
        default:
            point = moved;
            break;
        }
        if (!IsNextSelectedNodeAdjacent(k)) {
            int32_t next = segment;
            int32_t nextStart = start;
            // An arc after the moved node has a new start but an unmoved end, so it is refitted to
            // the end it already has. This waits until the node's new position is stored, as that
            // is the arc's start.
            if (GetNextNode(next, nextStart) && plat::At(m_kinds, next) == PathArc) {
                const IPoint end = plat::At(m_points, nextStart + 2);
                RefitArcToNewEnd(plat::At(m_points, nextStart - 1), plat::At(m_points, nextStart),
                                 plat::At(m_points, nextStart + 1).x, end, end);
            }
        }
        // A closed path stores its start twice, so the first point takes the place of the moved
        // last one.
        if (segment == lastSegment && m_closed != 0)
            m_points.front() = m_points.back();
    }
    feedback();

    Recalc(0);
    if (dc)
        dc->RestoreDC(saved);
}
