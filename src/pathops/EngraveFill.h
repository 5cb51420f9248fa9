#pragma once
// Pieces of the engraving fill that need no document: the fill styles of the engraving
// dialog, the record of one hatch segment while hatch lines are linked into tool paths, and
// the opening of clearance gaps at the crossings of one scan line.

#include "geometry/GeoTypes.h"

#include <cstdint>

class EPath;

// The fill style of the engraving dialog, as the profile stores it.
enum class EngraveStyle : int32_t { None = 0, SSweep = 1, Line = 2, Island = 3 };

// Which side of the selected shapes is engraved.
enum class EngraveSide : int32_t { Inside = 0, Outside = 1 };

// One hatch segment while linking: its first and second point, and whether a tool path
// already took it.
struct CSegment {
    int32_t fromX = 0;
    int32_t fromY = 0;
    int32_t toX = 0;
    int32_t toY = 0;
    int32_t used = 0;
};

// The points of one scan line (its two ends and its crossings in between) get a gap of the
// clearance on each side of every crossing; two crossings closer than twice the clearance meet
// at their midpoint. The points come back sorted by x, then y. One point is taken twice.
void ExpandScanCrossings(int32_t clearance, PointList& points);

// Whether two outlines meet anywhere (cross or touch).
bool OutlinesMeet(EPath& a, EPath& b);
