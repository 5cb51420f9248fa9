#include "geometry/pathengine/PathAreaIntersection.h"

#include "elements/EPath.h"

namespace {

PathAreaIntersector currentIntersector = nullptr;

} // namespace

PathAreaIntersector SetPathAreaIntersector(PathAreaIntersector intersector)
{
    const PathAreaIntersector previous = currentIntersector;
    currentIntersector = intersector;
    return previous;
}

std::unique_ptr<EPath> IntersectPathAreas(EPath& first, EPath& second)
{
    if (!currentIntersector)
        return nullptr;
    return currentIntersector(first, second);
}
