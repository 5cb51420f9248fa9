#pragma once
// The weld of a page of many outlines, group by group. Outlines whose bounds meet, directly or
// through others, form a group; nothing of one group can unite with, cut or cover anything of
// another, so each run of whole groups is welded on its own (EPath::WeldPathLists) and the
// runs' results follow one another. The runs follow the order of the outer outlines, so the
// outer outlines come out in the order the whole weld gives them; the holes come out run by
// run, each run's in the whole weld's order.

#include "elements/EPath.h"

class ViewMapping;

namespace pathops {

// EPath::WeldPathLists, welded run by run: the same outlines, with the same properties. 0, with
// the lists given back as they came, when both are empty or the user cancels.
int32_t WeldInGroups(ViewMapping* parent, EPath::PathList& outerList, EPath::PathList& holeList,
                     EPath::PathList& outers, EPath::PathList& holes);

// The groups of outlines whose bounds meet (edges included), directly or through others: for
// each rectangle the number of its group, the groups numbered from 0 in the order of their
// first rectangle.
std::vector<int> GroupsOfMeetingBounds(const std::vector<IRect>& bounds);

} // namespace pathops
