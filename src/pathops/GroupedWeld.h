#pragma once
// The weld of a page of many outlines (EPath::WeldPathLists): the groups of outlines whose
// bounds meet each in a sweep of its own, outlines that meet nothing passed through.

#include "elements/EPath.h"
#include "pathops/SweepUnion.h"

#include <memory>

class ViewMapping;

namespace pathops {

// EPath::WeldPathLists: 0, with the lists given back as they came, when both are empty or the
// user cancels.
int32_t WeldInGroups(ViewMapping* parent, EPath::PathList& outerList, EPath::PathList& holeList,
                     EPath::PathList& outers, EPath::PathList& holes);

// The closed outlines of a path as the union engine gets them (curves flattened), each without
// its closing point; none when a curve cannot be flattened.
SweepRings RingsOf(EPath& path);

// A path of one of the engine's outlines with the look of `look`: outer outlines run clockwise,
// holes the other way.
std::unique_ptr<EPath> MadeOutline(const SweepRing& ring, EPath& look);

} // namespace pathops
