/*
 * GoogleTest finds these printers by argument-dependent lookup, so they must stay in namespace
 * plat.
 */
#include "support/PointPrinters.h"

namespace plat {
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace plat
