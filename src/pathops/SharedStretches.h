// Outlines that meet along a stretch of edge without crossing: the services the union uses to
// join them.

#pragma once

#include "geometry/pathengine/DoubleChemin.h"

#include <memory>
#include <utility>
#include <vector>

class EPath;

namespace pathops {

// When an edge of `first` and an edge of `second` lie on one line and overlap over more than a
// point, marks both lists at every end of such a stretch and at every point where their
// outlines meet: an existing node there gets its crossing flag, elsewhere a crossing node is
// inserted. Returns false, and changes nothing, when the outlines share no stretch.
bool MarkSharedStretches(DoubleChemin& first, DoubleChemin& second);

// How the edge from `p` to `q` of one outline lies against the other outline's nodes:
// 0 apart from it, +1 along one of its edges in the same direction, -1 in the opposite one.
int AlongOutline(const DoubleChemin::NodeList& other, double px, double py, double qx, double qy);

// The crossing insertion of EPath::InsertCrossings, which also tells through `crossedEdges`
// (when given) the pairs of edges that cross: edge a of `first` and edge b of `second`,
// numbered as in the lists before the insertion.
bool InsertCrossingsOf(DoubleChemin& first, DoubleChemin& second, const IRect& window,
                       std::vector<std::pair<int, int>>* crossedEdges);

// Whether an end of the edge p-q lies on the edge r-s or an end of r-s on p-q: edges that
// touch, or lie on one line and overlap, rather than cross.
bool EdgesTouch(DPoint p, DPoint q, DPoint r, DPoint s);

// Whether a piece of a result holds no area worth cutting: 10 units or less across both ways,
// or, thin one way, less than half a unit wide on average (what is left along an edge that two
// outlines share). A straight bar 1 unit wide is kept; a thin piece with curves is not.
bool IsSliver(EPath& path);

} // namespace pathops
