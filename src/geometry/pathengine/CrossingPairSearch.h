#pragma once
// The crossing search of the path engine: which segments of a closed node list cross which.
// Segment c runs from node c to node c + 1. A pair (c, k), c < k, is reported when:
// - k is not a neighbour of c (k >= c + 2), and for c = 0 not the last segment either;
// - k does not lie inside the run of nodes sharing c's arc-group id;
// - the x and y ranges of the two segments meet, and SegmentIntersectionD reports a crossing.
// The pairs come out in increasing (c, k) order.
//
// Paths traced from pictures hold tens of thousands of nodes, so the segments are binned into a
// grid of cells and only segments sharing a cell are compared; the result is exactly that of
// testing every pair.

#include "geometry/pathengine/CSuperAray.h"

#include <utility>
#include <vector>

namespace pathengine {

using CrossingPair = std::pair<int, int>;

std::vector<CrossingPair> FindCrossingPairs(const std::vector<CSuperAray>& nodes);

// The same search testing every pair of segments; kept to check the grid against.
std::vector<CrossingPair> FindCrossingPairsByPairs(const std::vector<CSuperAray>& nodes);

} // namespace pathengine
