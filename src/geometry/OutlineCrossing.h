#pragma once
// Whether closed outlines cross: a shape filled by the non-zero rule fills the middle of a
// star drawn in one stroke, where the even-odd rule leaves it empty; the two rules fill alike
// an outline that crosses nowhere.

#include "geometry/GeoTypes.h"

#include <vector>

// True when an edge of the outlines crosses another one (each outline closed, its last point
// joined to its first). Touching ends and edges along one another are not crossings. The edges
// are swept from left to right: each is compared only with those beside it.
bool OutlinesCross(const std::vector<PointList>& outlines);
