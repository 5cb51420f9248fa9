#pragma once
// The area two closed paths have in common, as the perspective overlap needs it. The path
// operations own the boolean operations; until they offer theirs, they (or a test) install
// the function here. Without one installed, paths are taken to share nothing.

#include <memory>

class EPath;

// A new path holding the area common to both closed paths, owned by the caller, or null when
// they have none.
using PathAreaIntersector = std::unique_ptr<EPath> (*)(EPath& first, EPath& second);

// Installs the intersection (null: none); returns the one it replaces.
PathAreaIntersector SetPathAreaIntersector(PathAreaIntersector intersector);

std::unique_ptr<EPath> IntersectPathAreas(EPath& first, EPath& second);
