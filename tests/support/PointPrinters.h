#pragma once
// Readable printing of points and rectangles in the messages of failed checks: one printer each,
// seen by every test (the tests' precompiled header includes it through SharedInstances.h) and
// compiled once (PointPrinters.cpp, in the test instances library).

#include "platform/Types.h"

#include <ostream>

namespace plat {
void PrintTo(const Point& p, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);
} // namespace plat
