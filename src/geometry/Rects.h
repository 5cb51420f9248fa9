#pragma once
// Integer rectangles in document units. All tests are inclusive: a point on an edge is inside,
// rectangles that only touch overlap. Normalised means left <= right and top <= bottom.

#include "geometry/GeoTypes.h"

#include <cstdint>

void NormalizeCorners(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
IRect NormalizedRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The rectangle with its corners put in order (left <= right, top <= bottom).
IRect Normalized(const IRect& r);
// The rectangle with each side moved out by `by` (in, for a negative `by`).
IRect Inflated(const IRect& r, int32_t by);
bool IsPointInRectInclusive(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool IsPointInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y);
bool RectsOverlap(const IRect& r1, const IRect& r2);
// True when rectangle 1 lies within rectangle 2.
bool IsRectInsideRect(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2,
                      int32_t top2, int32_t right2, int32_t bottom2);
// A rectangle whose four values are all 0 counts as empty and is ignored.
IRect UnionRects(const IRect& r1, const IRect& r2);
// Appends the closed outline: (left, top), (right, top), (right, bottom), (left, bottom), (left, top).
void RectToPolyline(int32_t left, int32_t top, int32_t right, int32_t bottom, PointList& points);
// Number of sides crossed (0 to 4): first crossing in P1, second in P2, further ones in P1 again.
int IntersectSegmentRect(int32_t xA, int32_t yA, int32_t xB, int32_t yB, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
