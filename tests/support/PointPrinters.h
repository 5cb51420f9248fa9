#pragma once
// Readable printing of points and rectangles in the messages of failed checks.

#include "platform/Types.h"

#include <ostream>

namespace plat {
inline void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace plat
