// The element base's answers to the operations that hand paths back: elements without an
// outline of their own (bitmaps, groups) make no path.

#include "elements/EPath.h"
#include "elements/SElem.h"

bool SElem::CutAlongSegment(int32_t, int32_t, int32_t, int32_t, std::vector<std::unique_ptr<EPath>>&,
                            PointList&)
{
    return false;
}

std::unique_ptr<EPath> SElem::CreatePathCopy(int32_t, int32_t)
{
    return nullptr;
}

std::unique_ptr<EPath> SElem::CreateFlatPathCopy(int32_t)
{
    return nullptr;
}
