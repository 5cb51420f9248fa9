#pragma once
// The |dx| + |dy| distance by which the path engine spaces its nodes.

#include "geometry/GeoTypes.h"
#include "geometry/pathengine/CSuperAray.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pathengine {

// In 64 bits: the difference of two 32-bit coordinates may not fit in 32.
inline int64_t Manhattan(IPoint a, IPoint b)
{
    return std::llabs(static_cast<int64_t>(a.x) - b.x) + std::llabs(static_cast<int64_t>(a.y) - b.y);
}

inline double Manhattan(DPoint a, DPoint b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

inline double Manhattan(const CSuperAray& a, const CSuperAray& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

} // namespace pathengine
