// The weld of a page of many outlines.

#include "pathops/GroupedWeld.h"

namespace pathops {

int32_t WeldInGroups(ViewMapping* parent, EPath::PathList& outerList, EPath::PathList& holeList,
                     EPath::PathList& outers, EPath::PathList& holes)
{
    // One sweep over every edge costs n log n whatever the page: outlines whose bounds lie
    // apart never meet in it.
    return EPath().WeldPathLists(parent, outerList, holeList, outers, holes);
}

} // namespace pathops
