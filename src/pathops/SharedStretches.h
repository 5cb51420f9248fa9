// Outlines that meet along a stretch of edge without crossing: the services the union uses to
// join them.

#pragma once

#include "geometry/pathengine/DoubleChemin.h"

namespace pathops {

// When an edge of `first` and an edge of `second` lie on one line and overlap over more than a
// point, marks both lists at every end of such a stretch and at every point where their
// outlines meet: an existing node there gets its crossing flag, elsewhere a crossing node is
// inserted. Returns false, and changes nothing, when the outlines share no stretch.
bool MarkSharedStretches(DoubleChemin& first, DoubleChemin& second);

// How the edge from `p` to `q` of one outline lies against the other outline's nodes:
// 0 apart from it, +1 along one of its edges in the same direction, -1 in the opposite one.
int AlongOutline(const DoubleChemin::NodeList& other, double px, double py, double qx, double qy);

} // namespace pathops
