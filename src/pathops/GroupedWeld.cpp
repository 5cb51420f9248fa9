// The weld of a page of many outlines.

#include "pathops/GroupedWeld.h"

namespace pathops {

int32_t WeldInGroups(ViewMapping* parent, EPath::PathList& outerList, EPath::PathList& holeList,
                     EPath::PathList& outers, EPath::PathList& holes)
{
    // The weld finds the groups of outlines whose bounds meet through a bounds index and
    // sweeps each alone: n log n whatever the page.
    return EPath().WeldPathLists(parent, outerList, holeList, outers, holes);
}

} // namespace pathops
