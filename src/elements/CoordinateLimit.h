#pragma once
// What a reader of elements accepts as a coordinate. ReadLength and the readers of the raw
// clipboard stream hold every coordinate and pen width they take to this range.

#include <cstdint>

namespace plat {
struct Rect;
} // namespace plat

// The farthest a coordinate or a pen width read from a file or the clipboard may lie from
// zero, in document units: about 680 metres, far beyond any sheet or roll the program draws
// and cuts, and small enough that the widths, centres and distances of accepted coordinates,
// a pen width added, stay inside 32 bits. A reader takes anything beyond it for a damaged file.
constexpr int32_t CoordinateLimit = 1 << 28;

// The value when it lies within CoordinateLimit of zero; throws plat::ArchiveException
// (Damaged) otherwise.
int32_t CheckCoordinate(int64_t units);

// Whether every edge of the bounds lies within CoordinateLimit of zero.
bool InDrawableRange(const plat::Rect& bounds);

// Throws plat::ArchiveException (Damaged) when an edge of the bounds lies beyond
// CoordinateLimit: the extent of what was read, not only the numbers read, must be drawable
// (an arc reaches as far from its centre as its start, well past the points that define it).
void CheckBounds(const plat::Rect& bounds);

// The nearest value within CoordinateLimit of zero (0 for NaN), for readers that scale what
// they read and keep the drawing's shape where it stays in range.
int32_t ClampCoordinate(double units);
