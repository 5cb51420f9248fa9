#pragma once
// Paths built by hand for the tests, in document units, y up: from kinds and points, from a
// first point and its segments, polylines, rectangles and squares.

#include "elements/EPath.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The path after Recalc, which refreshes its bounds and its direction.
std::unique_ptr<EPath> Recalculated(std::unique_ptr<EPath> path, int32_t removeClosePoints = 0);

// A path of the given segment kinds over the points, open unless asked; not recalculated.
std::unique_ptr<EPath> MakePath(std::vector<int32_t> kinds, PointList points, bool closed = false);

// A polyline: one move, then lines; not recalculated.
std::unique_ptr<EPath> MakePolyline(PointList points, bool closed = false);

// A polyline, recalculated, closed when it has more than two points and its last repeats its
// first.
std::unique_ptr<EPath> MakeAutoClosedPolyline(const PointList& points);

// One segment of a path after its first point: its kind and the points it adds.
struct PathSegment {
    int32_t kind;
    PointList points;
};

// A path from its first point and its segments, recalculated.
std::unique_ptr<EPath> MakeSegmentPath(IPoint first, const std::vector<PathSegment>& segments,
                                       bool closed = false);

// A closed rectangle from the path's rectangle form: (left, bottom), (right, bottom), (right, top),
// (left, top), counter-clockwise; not recalculated.
std::unique_ptr<EPath> MakeRect(int32_t left, int32_t bottom, int32_t right, int32_t top);

// The corners of a square counter-clockwise from (left, bottom), back to the first.
PointList SquarePoints(int32_t left, int32_t bottom, int32_t side);

// A closed square of lines, counter-clockwise from (left, bottom), recalculated.
std::unique_ptr<EPath> MakeSquare(int32_t left, int32_t bottom, int32_t side);
