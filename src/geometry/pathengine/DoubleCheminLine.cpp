// A straight line across a path: the path in segment form with crossing nodes where the line
// crosses it, and the cut of a closed path along the line into pieces.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"

#include <algorithm>

namespace {

// Cuts a closed path along a line in two steps that share nodes, segmentKinds and
// crossingPositions. LoadWithLineCrossings has to run first: it turns kinds and points into nodes,
// adds a node wherever the line meets a segment, and sorts the crossings by distance from the
// line's first end. CutAtLine then walks that list, leaves the path at a crossing, runs along the
// line to the partner crossing and carries on from there. Visited marks on the nodes show which
// stretches have already gone into a piece.
enum SegmentKind : int32_t { KindMove = 0, KindLine = 1, KindCurve = 2, KindArc = 3 };

CSuperAray SegmentNode(double x, double y, bool crossing = false)
{
    CSuperAray node;
    node.x = x;
    node.y = y;
    node.id = 0;
    node.crossing = crossing ? 1 : 0;
    return node;
}

// Crossings are computed as doubles and come back to whole units here, so CutAtLine tests whether
// a piece has closed on truncated points, not on exact ones.
IPoint Truncated(double x, double y)
{
    return IPoint{TruncateToInt(x), TruncateToInt(y)};
}

} // namespace

bool CompareCrossingDistance(const DoubleChemin::BigPos& first, const DoubleChemin::BigPos& second,
                             DPoint reference)
{
    return PointDistanceD(first.x, first.y, reference.x, reference.y) <
           PointDistanceD(second.x, second.y, reference.x, reference.y);
}

// Appends to nodes and segmentKinds without clearing them, while crossingPositions starts afresh.
// The recorded segment numbers count from 1, so they fit segmentKinds only if both lists are empty
// on entry. Returns the number of crossings, 0 also for empty input.
int DoubleChemin::LoadWithLineCrossings(const std::vector<int32_t>& kinds, const PointList& points,
                                        int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    crossingPositions.clear();
    if (points.empty() || kinds.empty())
        return 0;

    // Straight segments are tested against a slightly moved line, each with its own small
    // move, so that the line never passes exactly through a node.
    const double l1x = x1 + 0.0011, l1y = y1 + 0.0012;
    const double l2x = x2 + 0.0013, l2y = y2 + 0.0014;
    double e = 0.0015;
    // Curves and arcs are tested against the line as given; the moved ends serve straight segments
    // only.
    const IPoint lineStart{x1, y1};
    const IPoint lineEnd{x2, y2};

    nodes.push_back(SegmentNode(points[0].x, points[0].y));
    segmentKinds.push_back(KindMove);
    int pointIndex = 1;
    // Equals segmentKinds.size() at the start of each segment, so it is the index of the next kind
    // added. Each kind pushed needs one step here, or the recorded crossings point at the wrong
    // segment.
    int piece = 1;
    auto nextNodeIndex = [&]() { return static_cast<int32_t>(nodes.size()); };

    for (std::size_t j = 1; j < kinds.size(); ++j) {
        switch (kinds[j]) {
        case KindLine: {
            const IPoint a = plat::At(points, pointIndex - 1);
            const IPoint b = plat::At(points, pointIndex);
            // For a line along y = 5 the moved line runs from 5.0012 to 5.0014. A corner at y = 5
            // ends the first segment at 5.0018 and starts the next at 5.0020, so both segments see
            // it on the same side.
            const double ax = a.x + e, ay = a.y + e + 0.0001;
            const double bx = b.x + e + 0.0002, by = b.y + e + 0.0003;
            e += 0.0004;
            double qx = 0.0, qy = 0.0;
            if (SegmentIntersectionD(ax, ay, bx, by, l1x, l1y, l2x, l2y, qx, qy) == 1) {
                segmentKinds.push_back(KindLine);
                crossingPositions.push_back({nextNodeIndex(), piece, qx, qy});
                nodes.push_back(SegmentNode(qx, qy, true));
                segmentKinds.push_back(KindLine);
                nodes.push_back(SegmentNode(bx, by));
                ++piece;
            } else {
                segmentKinds.push_back(KindLine);
                nodes.push_back(SegmentNode(bx, by));
            }
            ++pointIndex;
            ++piece;
            break;
        }
        case KindCurve: {
            const IPoint control[4] = {plat::At(points, pointIndex - 1), plat::At(points, pointIndex),
                                       plat::At(points, pointIndex + 1), plat::At(points, pointIndex + 2)};
            PointList split;
            SplitBezierAtSegmentCrossings(control, lineStart, lineEnd, split);
            if (split.size() < 2) {
                for (int k = 1; k <= 3; ++k)
                    nodes.push_back(SegmentNode(control[k].x, control[k].y));
                segmentKinds.push_back(KindCurve);
                ++piece;
            } else {
                const int count = static_cast<int>(split.size());
                for (int m = 1; m < count; ++m) {
                    // Every third point ends a cubic, and all of these but the last are crossings.
                    // With 7 points, m = 3 is a crossing (5 < 7) and m = 6 is the curve's own end
                    // (8 < 7 fails).
                    const bool crossing = m % 3 == 0 && m + 2 < count;
                    if (crossing)
                        crossingPositions.push_back({nextNodeIndex(), piece, static_cast<double>(split[m].x),
                                                     static_cast<double>(split[m].y)});
                    nodes.push_back(SegmentNode(split[m].x, split[m].y, crossing));
                    if (m % 3 == 0) {
                        segmentKinds.push_back(KindCurve);
                        ++piece;
                    }
                }
            }
            pointIndex += 3;
            break;
        }
        case KindArc: {
            const IPoint start = plat::At(points, pointIndex - 1);
            const IPoint centre = plat::At(points, pointIndex);
            const int32_t direction = plat::At(points, pointIndex + 1).x;
            const IPoint end = plat::At(points, pointIndex + 2);
            DPoint first, second;
            const int found =
                ArcLineCrossing(start, centre, direction, end, lineStart, lineEnd, first, second);
            // An arc takes three nodes: centre, direction in x, end point. Each part of a split
            // arc repeats the centre and direction, so it stands as an arc of its own.
            auto appendArcItems = [&](double x, double y, bool crossing) {
                nodes.push_back(SegmentNode(centre.x, centre.y));
                nodes.push_back(SegmentNode(direction, centre.y));
                nodes.push_back(SegmentNode(x, y, crossing));
                segmentKinds.push_back(KindArc);
            };
            if (found <= 0) {
                appendArcItems(end.x, end.y, false);
                ++piece;
            } else {
                // The crossing is the third node of its arc, two places after the next free index.
                crossingPositions.push_back({nextNodeIndex() + 2, piece, first.x, first.y});
                appendArcItems(first.x, first.y, true);
                if (found >= 2) {
                    crossingPositions.push_back({nextNodeIndex() + 2, piece + 1, second.x, second.y});
                    appendArcItems(second.x, second.y, true);
                    ++piece;
                }
                appendArcItems(end.x, end.y, false);
                piece += 2;
            }
            pointIndex += 3;
            break;
        }
        default:
            // One subpath: a later move-to (and any other kind) is skipped.
            break;
        }
    }

    if (!crossingPositions.empty()) {
        // In order along the line from its first end; equal distances keep their path order.
        const DPoint reference{static_cast<double>(x1), static_cast<double>(y1)};
        // FindPartnerCrossing pairs neighbours in this order, so the list must not be reordered
        // afterwards.
        std::stable_sort(
            crossingPositions.begin(), crossingPositions.end(),
            [&](const BigPos& a, const BigPos& b) { return CompareCrossingDistance(a, b, reference); });
    }
    return static_cast<int>(crossingPositions.size());
}

// Crossings pair up by sorted position: 0 with 1, 2 with 3. The exact comparison of doubles works
// because node and record were filled from the same values. The result is a valid index only if
// the number of crossings is even.
int DoubleChemin::FindPartnerCrossing(double x, double y) const
{
    const int count = static_cast<int>(crossingPositions.size());
    for (int i = 0; i < count; ++i) {
        if (crossingPositions[i].x == x && crossingPositions[i].y == y)
            return i % 2 == 1 ? i - 1 : i + 1;
    }
    return -1;
}

bool DoubleChemin::FindUnvisitedCrossing(int& nodeIndex, int& segmentIndex) const
{
    for (const BigPos& record : crossingPositions) {
        // The node after a crossing belongs to the stretch that leaves it; once visited, that
        // stretch is already in a piece. The index stays in range because loading adds the
        // segment's remainder after each crossing.
        if (!plat::At(nodes, record.nodeIndex + 1).visited) {
            nodeIndex = record.nodeIndex;
            segmentIndex = record.segmentIndex;
            return true;
        }
    }
    return false;
}

// Take a square (0,0), (10,0), (10,10), (0,10), closed, and a line from (-1,5) to (20,5). The
// first piece goes (0,0), (10,0), (10,5), jumps to (0,5) and ends at (0,0). The stretch after
// (10,5) is still unvisited, so a second piece starts there: (10,10), (0,10), (0,5) and back to
// (10,5).
void DoubleChemin::CutAtLine(std::vector<Outline>& pieces, PointList& linePoints)
{
    const int kindCount = static_cast<int>(segmentKinds.size());
    if (kindCount == 0 || nodes.empty())
        return;
    auto startPiece = [&](const CSuperAray& node) {
        Outline piece;
        piece.kinds.push_back(KindMove);
        piece.points.push_back(Truncated(node.x, node.y));
        return piece;
    };

    Outline piece = startPiece(nodes[0]);
    piece.kinds[0] = segmentKinds[0];
    // b is the next node and c the next segment; they must advance together, by one node for a
    // line and three for a curve or arc.
    int b = 1;
    int c = 1;

    // Crosses along the line from the crossing node b to its partner: closes the piece or
    // carries on from the partner.
    auto crossOver = [&]() {
        const CSuperAray& node = plat::At(nodes, b);
        const int m = FindPartnerCrossing(node.x, node.y);
        const BigPos& partner = plat::At(crossingPositions, m);
        const IPoint point = Truncated(partner.x, partner.y);
        linePoints.push_back(point);
        piece.kinds.push_back(KindLine);
        piece.points.push_back(point);
        if (piece.points.back() == piece.points.front()) {
            // Closed: jumping to the last segment triggers the search for another piece at the end
            // of this pass.
            c = kindCount - 1;
        } else {
            // Both indices name the partner itself; the steps at the end of the pass move them to
            // the segment that leaves it.
            c = partner.segmentIndex;
            b = partner.nodeIndex;
        }
    };

    // Every pass takes one piece of the kind list; a damaged list must not keep the cut going
    // for ever.
    const long long passLimit = 4LL * (kindCount + static_cast<long long>(nodes.size())) + 16;
    long long passes = 0;
    while (c < kindCount && passes++ < passLimit) {
        switch (segmentKinds[c]) {
        case KindLine: {
            CSuperAray& node = plat::At(nodes, b);
            // A crossing belongs to the pieces on both sides of the line, so it is written again
            // even when visited.
            if (!node.visited || node.crossing) {
                piece.kinds.push_back(KindLine);
                piece.points.push_back(Truncated(node.x, node.y));
                node.visited = 1;
                if (node.crossing)
                    crossOver();
            }
            ++b;
            break;
        }
        case KindCurve: {
            CSuperAray& node = plat::At(nodes, b);
            if (node.visited && !node.crossing) {
                b += 3;
                break;
            }
            piece.kinds.push_back(KindCurve);
            for (int k = 0; k < 3; ++k) {
                CSuperAray& control = plat::At(nodes, b + k);
                piece.points.push_back(Truncated(control.x, control.y));
                control.visited = 1;
            }
            // Stops on the segment's last node, the only one that can be a crossing and the one
            // crossOver reads.
            b += 2;
            if (plat::At(nodes, b).crossing)
                crossOver();
            ++b;
            break;
        }
        case KindArc: {
            CSuperAray& centre = plat::At(nodes, b);
            // The centre is never a crossing, so its mark alone tells whether this part of the arc
            // has been used.
            if (centre.visited) {
                b += 3;
                break;
            }
            CSuperAray& middle = plat::At(nodes, b + 1);
            CSuperAray& end = plat::At(nodes, b + 2);
            piece.kinds.push_back(KindArc);
            piece.points.push_back(Truncated(centre.x, centre.y));
            piece.points.push_back(Truncated(middle.x, centre.y));
            piece.points.push_back(Truncated(end.x, end.y));
            centre.visited = middle.visited = end.visited = 1;
            b += 2;
            if (plat::At(nodes, b).crossing)
                crossOver();
            ++b;
            break;
        }
        default:
            break;
        }
        int nodeIndex = 0;
        int segmentIndex = 0;
        // True at the natural end of the list as well as after a closed piece. If no stretch is
        // left, c runs past the end and the loop stops.
        if (c + 1 == kindCount && FindUnvisitedCrossing(nodeIndex, segmentIndex)) {
            pieces.push_back(std::move(piece));
            CSuperAray& startNode = plat::At(nodes, nodeIndex);
            startNode.visited = 1;
            piece = startPiece(startNode);
            b = nodeIndex + 1;
            c = segmentIndex;
        }
        ++c;
    }
    // The last piece is still open in the loop and is stored here, also when the pass limit ended
    // the walk.
    pieces.push_back(std::move(piece));
}
