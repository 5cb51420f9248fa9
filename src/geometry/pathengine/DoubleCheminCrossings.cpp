// Self-crossings of a closed node list and the loops between them.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/CrossingPairSearch.h"
#include "geometry/pathengine/EdgeGrid.h"
#include "geometry/pathengine/Manhattan.h"
#include "geometry/pathengine/ReusedNodeLists.h"
#include "geometry/pathengine/TwinIndex.h"
#include "geometry/pathengine/WindingLoops.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

using pathengine::Manhattan;

// Number of crossing nodes among the first i nodes, for counting crossings between two places,
// in `prefix`.
void CrossingPrefix(const DoubleChemin::NodeList& nodes, std::vector<int>& prefix)
{
    prefix.assign(nodes.size() + 1, 0);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        prefix[i + 1] = prefix[i] + (nodes[i].crossing ? 1 : 0);
}

// The framework's rectangle intersection on normalised rectangles: empty (all zero) when the
// two do not overlap with a positive area.
bool IntersectBounds(IRect& target, const IRect& other)
{
    const IRect result{std::max(target.left, other.left), std::max(target.top, other.top),
                       std::min(target.right, other.right), std::min(target.bottom, other.bottom)};
    if (result.left >= result.right || result.top >= result.bottom) {
        target = IRect{};
        return false;
    }
    target = result;
    return true;
}

// Pieces of a crossed list no longer than this (working units) altogether make no visible
// difference between two loops.
constexpr double TraceLength = 10.0;

// How far `crossing`, the crossing of the nudged segments a-b and c-d, lies from the crossing of
// the two lines where they were before the nudge. Where the lines (nearly) run together, or
// that crossing lies farther than the nudge could have moved it, the crossing keeps the mean
// of the four nodes' shifts.
DPoint CrossingShift(const CSuperAray& a, const CSuperAray& b, const CSuperAray& c, const CSuperAray& d,
                     DPoint crossing)
{
    const DPoint mean{(static_cast<double>(a.shiftX) + b.shiftX + c.shiftX + d.shiftX) / 4.0,
                      (static_cast<double>(a.shiftY) + b.shiftY + c.shiftY + d.shiftY) / 4.0};
    const double ax = a.x - a.shiftX, ay = a.y - a.shiftY, bx = b.x - b.shiftX, by = b.y - b.shiftY;
    const double cx = c.x - c.shiftX, cy = c.y - c.shiftY, dx = d.x - d.shiftX, dy = d.y - d.shiftY;
    const double ux = bx - ax, uy = by - ay, vx = dx - cx, vy = dy - cy;
    const double cross = ux * vy - uy * vx;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (!(lu > 0.0 && lv > 0.0) || std::fabs(cross) < 1e-3 * lu * lv)
        return mean;
    const double t = ((cx - ax) * vy - (cy - ay) * vx) / cross;
    const DPoint unmoved{ax + t * ux, ay + t * uy};
    const DPoint shift{crossing.x - unmoved.x, crossing.y - unmoved.y};
    const double reach = 4.0 * (std::fabs(mean.x) + std::fabs(mean.y)) + 1.0;
    if (!(std::fabs(shift.x) <= reach && std::fabs(shift.y) <= reach))
        return mean;
    return shift;
}

} // namespace

void DoubleChemin::TakeOffNudge()
{
    // The shift is kept to a float's precision: a node that lands within a ten-thousandth of a
    // whole unit was there (the storing truncates, and a hair below would lose a unit).
    auto unmoved = [](double value, float shift) {
        const double back = value - static_cast<double>(shift);
        // The nearest whole number, by adding and taking off 1.5 * 2^52 (whose units are whole):
        // where back lies within a ten-thousandth of it, std::round gives the same (a half
        // lies too far to be taken either way), its zero's sign kept. From 2^51 on every double
        // is whole or a half, which stays.
        constexpr double WholeShift = 6755399441055744.0;
        if (!(std::fabs(back) < 2251799813685248.0))
            return back;
        const double whole = std::copysign((back + WholeShift) - WholeShift, back);
        return std::fabs(back - whole) < 1e-4 ? whole : back;
    };
    for (CSuperAray& node : nodes) {
        node.x = unmoved(node.x, node.shiftX);
        node.y = unmoved(node.y, node.shiftY);
        node.shiftX = 0.0f;
        node.shiftY = 0.0f;
    }
}

int DoubleChemin::ComputeIntersections(DoubleChemin& destination)
{
    int n = static_cast<int>(nodes.size());
    if (n < 1)
        return 0;
    clockwise = destination.clockwise;
    ++nextNodeId;

    // Small distinct moves keep crossings from falling exactly on nodes.
    double e = (n + 4) * 0.001;
    for (int s = 0; s < n; ++s) {
        nodes[s].x += e;
        nodes[s].y += e;
        nodes[s].shiftX += static_cast<float>(e);
        nodes[s].shiftY += static_cast<float>(e);
        e -= 0.001;
    }
    nodes[n - 1].x = nodes[0].x;
    nodes[n - 1].y = nodes[0].y;
    nodes[n - 1].shiftX = nodes[0].shiftX;
    nodes[n - 1].shiftY = nodes[0].shiftY;

    destination.nodes.clear();

    std::vector<pathengine::CrossingPair> pairs = pathengine::FindCrossingPairs(nodes);
    // Where a round join is crossed, the crossings are sought again with it filled in; the list
    // gets its own nodes back at the end.
    NodeList unfilled;
    const pathengine::ReusedNodes unfilledNodes(unfilled);
    const bool filled = FillRoundJoins(pairs, unfilled);
    if (filled) {
        n = static_cast<int>(nodes.size());
        pairs = pathengine::FindCrossingPairs(nodes);
    }

    // The crossing point of each pair, computed once so that both of its nodes get exactly the
    // same coordinates; and for each segment the pairs it takes part in, in pair order.
    // The working lists are kept on the thread from one list to the next (nothing here
    // computes crossings again).
    thread_local std::vector<DPoint> points;
    thread_local std::vector<DPoint> shifts;
    thread_local std::vector<int> segmentStart;
    thread_local std::vector<int> pairsOfSegment;
    thread_local std::vector<int> fill;
    thread_local std::vector<std::pair<double, CSuperAray>> segmentCrossings;
    points.resize(pairs.size());
    shifts.resize(pairs.size());
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const int c = pairs[p].first;
        const int k = pairs[p].second;
        double x = 0.0;
        double y = 0.0;
        if (SegmentIntersectionD(nodes[k].x, nodes[k].y, nodes[k + 1].x, nodes[k + 1].y, nodes[c].x,
                                 nodes[c].y, nodes[c + 1].x, nodes[c + 1].y, x, y) != 1) {
            // The search found the crossing with the segments the other way round; keep that point.
            SegmentIntersectionD(nodes[c].x, nodes[c].y, nodes[c + 1].x, nodes[c + 1].y, nodes[k].x,
                                 nodes[k].y, nodes[k + 1].x, nodes[k + 1].y, x, y);
        }
        points[p] = DPoint{x, y};
        shifts[p] = CrossingShift(nodes[k], nodes[k + 1], nodes[c], nodes[c + 1], points[p]);
    }
    // Segment s takes the pairs pairsOfSegment[segmentStart[s]] to pairsOfSegment[segmentStart[s + 1]]:
    // filled in pair order, so each segment's own run is in pair order too.
    segmentStart.assign(static_cast<std::size_t>(n) + 1, 0);
    for (const pathengine::CrossingPair& pair : pairs) {
        ++segmentStart[pair.first + 1];
        ++segmentStart[pair.second + 1];
    }
    for (int s = 0; s < n; ++s)
        segmentStart[s + 1] += segmentStart[s];
    pairsOfSegment.resize(2 * pairs.size());
    {
        fill.assign(segmentStart.begin(), segmentStart.end() - 1);
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            pairsOfSegment[fill[pairs[p].first]++] = static_cast<int>(p);
            pairsOfSegment[fill[pairs[p].second]++] = static_cast<int>(p);
        }
    }

    // Every node, then the crossing nodes of its segment in order along it. Two crossing nodes
    // never follow each other: a plain node at their middle separates them.
    const CSuperAray& lastSource = nodes[n - 1];
    NodeList& out = destination.nodes;
    out.reserve(static_cast<std::size_t>(n) + 4 * pairs.size());
    auto append = [&](const CSuperAray& node) {
        if (node.crossing && !out.empty() && out.back().crossing) {
            const CSuperAray& before = out.back();
            CSuperAray middle;
            middle.x = (before.x + node.x) / 2.0;
            middle.y = (before.y + node.y) / 2.0;
            middle.id = before.id;
            middle.curveMark = lastSource.curveMark;
            middle.sourcePoints = lastSource.sourcePoints;
            middle.previousId = lastSource.previousId;
            middle.shiftX = (before.shiftX + node.shiftX) / 2.0f;
            middle.shiftY = (before.shiftY + node.shiftY) / 2.0f;
            out.push_back(middle);
        }
        out.push_back(node);
    };
    for (int s = 0; s < n; ++s) {
        // A plain node never needs a middle node before it: appended as it is, then unmarked.
        // The nodes up to the next one whose segment is crossed are appended in one copy.
        int crossed = s;
        while (crossed < n && segmentStart[crossed] == segmentStart[crossed + 1])
            ++crossed;
        const std::size_t runStart = out.size();
        out.insert(out.end(), nodes.begin() + s, nodes.begin() + std::min(crossed + 1, n));
        for (std::size_t k = runStart; k < out.size(); ++k)
            out[k].crossing = 0;
        if (crossed == n)
            break;
        s = crossed;
        const double plainX = out.back().x;
        const double plainY = out.back().y;
        segmentCrossings.clear();
        for (int at = segmentStart[s]; at < segmentStart[s + 1]; ++at) {
            const int p = pairsOfSegment[at];
            ++nextNodeId; // one id is drawn and left unused for every occurrence
            CSuperAray crossingNode(nodes[s]);
            crossingNode.x = points[p].x;
            crossingNode.y = points[p].y;
            crossingNode.crossing = 1;
            crossingNode.id = nextNodeId++;
            crossingNode.shiftX = static_cast<float>(shifts[p].x);
            crossingNode.shiftY = static_cast<float>(shifts[p].y);
            const double d = PointDistanceD(plainX, plainY, crossingNode.x, crossingNode.y);
            segmentCrossings.emplace_back(d, crossingNode);
        }
        // In order along the segment; equal distances keep their pair order. (Most segments
        // cross nothing or once: no sort, and no sorting buffer to allocate.)
        if (segmentCrossings.size() > 1)
            std::stable_sort(segmentCrossings.begin(), segmentCrossings.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : segmentCrossings)
            append(entry.second);
    }
    if (filled) {
        destination.DropFilledJoinNodes();
        nodes.swap(unfilled);
    }
    // A very long list's room is not kept.
    constexpr std::size_t KeptRoom = std::size_t{1} << 16;
    if (segmentStart.capacity() > KeptRoom || points.capacity() > KeptRoom) {
        std::vector<DPoint>().swap(points);
        std::vector<DPoint>().swap(shifts);
        std::vector<int>().swap(segmentStart);
        std::vector<int>().swap(pairsOfSegment);
        std::vector<int>().swap(fill);
        std::vector<std::pair<double, CSuperAray>>().swap(segmentCrossings);
    }
    return static_cast<int>(pairs.size());
}

void DoubleChemin::WalkOuterLoop(const pathengine::TwinIndex& twins, DoubleChemin& loop, WalkVariant variant,
                                 IndexPairList* loopPairs, std::vector<int>* walked)
{
    const int n = static_cast<int>(nodes.size());
    if (n == 0)
        return;
    // Kept on the thread from one walk to the next (the walk calls nothing that walks again).
    thread_local std::vector<int> prefix;
    CrossingPrefix(nodes, prefix);
    auto crossingsBetween = [&](int a, int b) {
        const int lo = std::min(a, b);
        const int hi = std::max(a, b);
        if (hi - 1 > n - 1 || hi - 1 < lo + 1)
            return 0;
        return prefix[hi] - prefix[lo + 1];
    };
    // Checked as plat::At checks, the check in line: the walk reaches round every crossing.
    auto at = [&](int index) -> CSuperAray& {
        if (index < 0 || index >= n) [[unlikely]]
            return plat::At(nodes, index);
        return nodes[static_cast<std::size_t>(index)];
    };

    // A loop holds at most every node once, and its closing node: no growing on the way.
    loop.nodes.reserve(loop.nodes.size() + static_cast<std::size_t>(n) + 1);
    loop.nodes.push_back(nodes[0]);
    if (walked)
        walked->push_back(0);
    int idx = 1;
    int step = 1;
    int fallbackSense = 1;
    bool reverseSeen = false;

    auto fallback = [&]() {
        if (reverseSeen) {
            step = -fallbackSense;
        } else {
            fallbackSense = -1;
            step = 1;
        }
    };

    while (idx < n) {
        // 0 <= idx < n here: the walk stops as soon as it leaves the list.
        if (step == 1) {
            // The plain nodes ahead after which the walk cannot stop (it stops on reaching the
            // last node, or past a node more than the list holds) are taken in one copy.
            int plainEnd = idx;
            const int last = std::min(n - 2, idx + (n + 1 - static_cast<int>(loop.nodes.size())));
            while (plainEnd < last && !nodes[static_cast<std::size_t>(plainEnd)].crossing)
                ++plainEnd;
            if (plainEnd > idx) {
                loop.nodes.insert(loop.nodes.end(), nodes.begin() + idx, nodes.begin() + plainEnd);
                for (int k = idx; k < plainEnd; ++k) {
                    nodes[static_cast<std::size_t>(k)].visited = 1;
                    if (walked)
                        walked->push_back(k);
                }
                idx = plainEnd;
            }
        }
        CSuperAray& node = nodes[static_cast<std::size_t>(idx)];
        loop.nodes.push_back(node);
        if (walked)
            walked->push_back(idx);
        node.visited = 1;
        if (node.crossing) {
            const int cur = idx;
            const int t = twins.FindTwin(cur);
            const bool beforeVisited = at(t - 1).visited != 0;
            const bool afterVisited = at(t + 1).visited != 0;
            if (beforeVisited && afterVisited) {
                // The walk goes on from the crossing in its direction.
            } else if (beforeVisited || afterVisited) {
                idx = t;
                if (beforeVisited) {
                    step = 1;
                    reverseSeen = true;
                } else {
                    fallback();
                }
            } else {
                // Leave the crossing along the twin's branch that turns the right way: the
                // direction is taken from the farther of the twin's two neighbours.
                const CSuperAray& c = at(cur);
                const CSuperAray& p = at(cur - 1);
                const CSuperAray& nx = at(cur + 1);
                const CSuperAray* tp = &at(t - 1);
                if (t - 2 >= 0 && tp->crossing)
                    tp = &at(t - 2);
                const CSuperAray* tn = &at(t + 1);
                if (t + 2 < n - 1 && tn->crossing)
                    tn = &at(t + 2);
                const double dP = Manhattan(*tp, c);
                const double dN = Manhattan(*tn, c);
                double back = 0.0;
                double fwd = 0.0;
                if (dN < dP) {
                    back = QuadrantAngle(c.x, c.y, tp->x, tp->y);
                    fwd = back + Pi;
                    if (fwd >= TwoPi)
                        fwd -= TwoPi;
                } else {
                    fwd = QuadrantAngle(c.x, c.y, tn->x, tn->y);
                    back = fwd + Pi;
                    if (back >= TwoPi)
                        back -= TwoPi;
                }
                const double through = QuadrantAngle(p.x, p.y, nx.x, nx.y);
                double aB = back - through;
                double aF = fwd - through;
                if (aB < 0)
                    aB += TwoPi;
                if (aF < 0)
                    aF += TwoPi;
                idx = t;
                if (aB > aF) {
                    if (variant == WalkVariant::Loops) {
                        step = 1;
                    } else {
                        step = fallbackSense;
                        reverseSeen = true;
                    }
                } else {
                    fallback();
                }
            }
            if (loopPairs) {
                const int lo = std::min(t, cur);
                const int hi = std::max(t, cur);
                if ((t + step < lo || t + step > hi) && crossingsBetween(t, cur) > 1)
                    loopPairs->emplace_back(t, cur);
            }
        }
        idx += step;
        const bool done = idx + 1 == n || idx < 0 || static_cast<int>(loop.nodes.size()) > n + 1;
        if (done) {
            if (idx > 0 && idx < n) {
                loop.nodes.push_back(nodes[idx]);
                if (walked)
                    walked->push_back(idx);
            }
            break;
        }
    }
}

void DoubleChemin::ExtractLoops(int skipReferenceCheck, const EngineSink& storeLoop, int distance,
                                const DoubleChemin& reference, int sideFlag, int withInnerLoops)
{
    DoubleChemin loop;
    const pathengine::ReusedNodes loopNodes(loop.nodes);
    loop.clockwise = clockwise;
    loop.distance = distance;
    loop.CopySegmentRecords(*this);

    IndexPairList loopPairs;
    const pathengine::TwinIndex twins(nodes);
    // The loops of an inner contour are held back and checked against the winding of the list
    // round them before they are stored (see StoreWoundLoops).
    const bool checked =
        sideFlag == 0 && withInnerLoops != 0 &&
        std::any_of(nodes.begin(), nodes.end(), [](const CSuperAray& node) { return node.crossing != 0; });
    std::vector<DoubleChemin> found;
    std::vector<std::vector<int>> foundNodes(1);
    const EngineSink hold = [&found](DoubleChemin& made) { found.push_back(std::move(made)); };
    const EngineSink& store = checked ? hold : storeLoop;

    WalkOuterLoop(twins, loop, WalkVariant::Loops, &loopPairs, checked ? &foundNodes[0] : nullptr);

    loop.loopMark = (skipReferenceCheck == 0 && sideFlag != 0) ? 1 : 0;
    if (skipReferenceCheck == 0) {
        loop.ComputeBounds();
        // A loop that lies apart from the outline it was made from is not trusted: the whole
        // crossing list is stored instead.
        if (!IntersectBounds(loop.bounds, reference.bounds)) {
            loop.nodes = nodes;
            foundNodes[0].clear();
        }
    }
    store(loop);

    if (withInnerLoops && !loopPairs.empty()) {
        const pathengine::EdgeGrid referenceEdges(reference.nodes);
        for (const auto& [t, cur] : loopPairs)
            ExtractInnerLoopsWith(twins, referenceEdges, store, t, cur, distance, reference, sideFlag,
                                  checked ? &foundNodes : nullptr);
    }
    if (checked) {
        StoreWoundLoops(twins, found, foundNodes, reference, storeLoop);
        // The loops held back took the storage of the walk's lists: it serves the next list's
        // loops on this thread.
        for (DoubleChemin& made : found)
            pathengine::GiveBackNodeList(made.nodes);
    }
}

void DoubleChemin::StoreWoundLoops(const pathengine::TwinIndex& twins, std::vector<DoubleChemin>& found,
                                   const std::vector<std::vector<int>>& foundNodes,
                                   const DoubleChemin& reference, const EngineSink& storeLoop)
{
    // The inside of the list lies on the side the outline's inside lies.
    double twiceArea = 0.0;
    for (std::size_t k = 0; k + 1 < reference.nodes.size(); ++k)
        twiceArea +=
            reference.nodes[k].x * reference.nodes[k + 1].y - reference.nodes[k + 1].x * reference.nodes[k].y;
    const pathengine::ListPieces pieces(nodes);
    std::vector<pathengine::WoundLoop> wound;
    if (!pathengine::WindingLoops(nodes, pieces, twins, twiceArea > 0.0 ? 1 : 0, wound)) {
        for (DoubleChemin& made : found)
            storeLoop(made);
        return;
    }
    // A loop found by the walks is stored when it is one of the loops round the region, at its
    // place among them; the loops round the region that no walk found come after them.
    std::vector<char> used(wound.size(), 0);
    std::vector<int> runs;
    std::vector<int> owner(static_cast<std::size_t>(pieces.Count()), -1);
    for (std::size_t w = 0; w < wound.size(); ++w)
        for (int piece : wound[w].pieces)
            owner[static_cast<std::size_t>(piece)] = static_cast<int>(w);
    for (std::size_t f = 0; f < found.size(); ++f) {
        if (f >= foundNodes.size() || foundNodes[f].empty() || !pieces.PiecesOf(foundNodes[f], runs))
            continue;
        // The loop round the region that holds the walk's longest piece (by its nodes), when
        // the two are the same or differ only by pieces of a trace's length (where several
        // crossings fall nearly together).
        int longest = -1;
        for (int piece : runs)
            if (owner[static_cast<std::size_t>(piece)] >= 0 &&
                (longest < 0 || pieces.NodeCount(piece) > pieces.NodeCount(longest)))
                longest = piece;
        if (longest < 0)
            continue;
        const std::size_t w = static_cast<std::size_t>(owner[static_cast<std::size_t>(longest)]);
        if (!used[w] &&
            (wound[w].pieces == runs || pieces.DifferenceLength(runs, wound[w].pieces) <= TraceLength)) {
            used[w] = 1;
            storeLoop(found[f]);
        }
    }
    for (std::size_t w = 0; w < wound.size(); ++w) {
        if (used[w])
            continue;
        DoubleChemin made;
        made.clockwise = clockwise;
        made.distance = distance;
        made.CopySegmentRecords(*this);
        const std::vector<int> indices = pieces.LoopNodes(wound[w].order);
        made.nodes.reserve(indices.size());
        for (int index : indices)
            made.nodes.push_back(nodes[static_cast<std::size_t>(index)]);
        storeLoop(made);
    }
}

void DoubleChemin::ExtractInnerLoops(const EngineSink& storeLoop, int a, int b, int distance,
                                     const DoubleChemin& reference, int sideFlag)
{
    const pathengine::TwinIndex twins(nodes);
    const pathengine::EdgeGrid referenceEdges(reference.nodes);
    ExtractInnerLoopsWith(twins, referenceEdges, storeLoop, a, b, distance, reference, sideFlag);
}

void DoubleChemin::ExtractInnerLoop(const EngineSink& storeLoop, int a, int b, int distance,
                                    const DoubleChemin& reference, int sideFlag)
{
    const pathengine::TwinIndex twins(nodes);
    const pathengine::EdgeGrid referenceEdges(reference.nodes);
    ExtractInnerLoopWith(twins, referenceEdges, storeLoop, a, b, distance, reference, sideFlag);
}

void DoubleChemin::CollectCrossingPairs(int a, int b, IndexPairList& out) const
{
    const pathengine::TwinIndex twins(nodes);
    CollectCrossingPairsWith(twins, a, b, out);
}

void DoubleChemin::ExtractInnerLoopsWith(const pathengine::TwinIndex& twins,
                                         const pathengine::EdgeGrid& referenceEdges,
                                         const EngineSink& storeLoop, int a, int b, int distance,
                                         const DoubleChemin& reference, int sideFlag,
                                         std::vector<std::vector<int>>* storedNodes)
{
    const int lo = std::min(a, b) + 1;
    const int hi = std::max(a, b) - 1;
    IndexPairList pairs;
    CollectCrossingPairsWith(twins, lo, hi, pairs);
    for (const auto& [i, t] : pairs)
        ExtractInnerLoopWith(twins, referenceEdges, storeLoop, i, t, distance, reference, sideFlag,
                             storedNodes);
}

void DoubleChemin::CollectCrossingPairsWith(const pathengine::TwinIndex& twins, int a, int b,
                                            IndexPairList& out) const
{
    for (int i = a + 1; i <= b - 1; ++i) {
        if (!plat::At(nodes, i).crossing)
            continue;
        const int t = twins.FindTwin(i);
        if (i < t)
            out.emplace_back(i, t);
    }
}

void DoubleChemin::ExtractInnerLoopWith(const pathengine::TwinIndex& twins,
                                        const pathengine::EdgeGrid& referenceEdges,
                                        const EngineSink& storeLoop, int a, int b, int distance,
                                        const DoubleChemin& reference, int sideFlag,
                                        std::vector<std::vector<int>>* storedNodes)
{
    // Nested loops are handled in the order of a recursive walk (a loop, then each loop it
    // encloses with its own enclosed loops), with an explicit stack: traced paths can nest
    // deeper than the call stack allows.
    std::vector<std::pair<int, int>> pending{{a, b}};
    const int last = static_cast<int>(nodes.size()) - 1;
    const int tolerance = sideFlag ? TruncateToInt(distance * 0.98) : TruncateToInt(distance * 0.84);
    // The places of the nodes the loop takes; the loop itself is only built when it is kept.
    std::vector<int> taken;
    IndexPairList recorded;
    // Checked as plat::At checks, the check in line: where crossings interleave, the walks pass
    // over the same long runs of nodes again and again.
    const int count = static_cast<int>(nodes.size());
    auto at = [&](int index) -> CSuperAray& {
        if (index < 0 || index >= count) [[unlikely]]
            return plat::At(nodes, index);
        return nodes[static_cast<std::size_t>(index)];
    };
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();

        bool rejected = false;
        taken.clear();
        recorded.clear();

        (void)plat::At(nodes, from);
        taken.push_back(from);
        int i = from + 1;
        while (i < to) {
            CSuperAray& node = at(i);
            // A rejected loop is never stored: its nodes need not be noted any more.
            if (!rejected)
                taken.push_back(i);
            if (node.visited && !node.crossing)
                rejected = true;
            node.visited = 1;
            if (!rejected) {
                const int32_t vx = TruncateToInt(node.x);
                const int32_t vy = TruncateToInt(node.y);
                double d = 0.0;
                const IRect& r = reference.bounds;
                if (vx < r.left || vx >= r.right || vy < r.top || vy >= r.bottom) {
                    rejected = true;
                    d = 0.0;
                } else {
                    d = referenceEdges.OutlineClearance(vx, vy, distance);
                }
                if (sideFlag == 0 && i == from + 1 && std::fabs(distance - d) < tolerance &&
                    !referenceEdges.ContainsPoint(vx, vy))
                    d = 0.0;
                if (std::fabs(distance - d) > tolerance) {
                    rejected = true;
                    if (node.crossing)
                        i = twins.FindTwinAfter(i) + 1;
                }
            }
            if (i > from && i < to && at(i).crossing) {
                const int t = twins.FindTwinAfter(i);
                if (i < t && t < to) {
                    nodes[i].visited = 1;
                    nodes[t].visited = 1;
                    recorded.emplace_back(i, t);
                    i = t;
                }
            }
            ++i;
        }
        if (!rejected) {
            if (to != last)
                (void)plat::At(nodes, to);
            taken.push_back(to);
            DoubleChemin loop;
            const pathengine::ReusedNodes loopNodes(loop.nodes);
            loop.clockwise = clockwise;
            loop.distance = distance;
            loop.nodes.reserve(taken.size());
            for (int index : taken)
                loop.nodes.push_back(nodes[index]);
            if (storedNodes)
                storedNodes->push_back(taken);
            storeLoop(loop);
        }
        for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
            pending.push_back(*it);
    }
}

int DoubleChemin::SplitAtSelfCrossings(const EngineSink& storeLoop)
{
    nextNodeId = idsAfterLoad;
    DoubleChemin crossed;
    if (ComputeIntersections(crossed) <= 0)
        return 0;
    crossed.WalkOuterLoopToSink(storeLoop);
    return 1;
}

int DoubleChemin::SplitAtSelfCrossingsToEngines(std::vector<DoubleChemin>& engines)
{
    nextNodeId = idsAfterLoad;
    DoubleChemin crossed;
    if (ComputeIntersections(crossed) <= 0)
        return 0;
    crossed.WalkOuterLoopToEngine(engines);
    return 1;
}

void DoubleChemin::WalkOuterLoopToSink(const EngineSink& storeLoop)
{
    DoubleChemin loop;
    WalkOuterLoop(pathengine::TwinIndex(nodes), loop, WalkVariant::ToPath, nullptr);
    storeLoop(loop);
}

void DoubleChemin::WalkOuterLoopToEngine(std::vector<DoubleChemin>& engines)
{
    DoubleChemin loop;
    WalkOuterLoop(pathengine::TwinIndex(nodes), loop, WalkVariant::ToEngine, nullptr);
    engines.push_back(loop);
}
