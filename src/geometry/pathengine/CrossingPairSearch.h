#pragma once
// The crossing search of the path engine: which segments of a closed node list cross which.
// Segment c runs from node c to node c + 1. A pair (c, k), c < k, is reported when:
// - k is not a neighbour of c (k >= c + 2), and for c = 0 not the last segment either;
// - k does not lie inside the run of nodes sharing c's arc-group id;
// - the x and y ranges of the two segments meet, and SegmentIntersectionD reports a crossing.
// The pairs come out in increasing (c, k) order.
//
// An offset holds a few thousand segments, a path traced from a picture tens of thousands, so
// only segments whose x ranges meet are compared (a sweep over x), and on the largest lists only
// segments sharing a cell of a grid; the result is exactly that of testing every pair.

#include "geometry/pathengine/CSuperAray.h"

#include <utility>
#include <vector>

namespace pathengine {

using CrossingPair = std::pair<int, int>;

std::vector<CrossingPair> FindCrossingPairs(const std::vector<CSuperAray>& nodes);

// The same search testing every pair of segments; kept to check the sweep and the grid against.
std::vector<CrossingPair> FindCrossingPairsByPairs(const std::vector<CSuperAray>& nodes);

} // namespace pathengine
