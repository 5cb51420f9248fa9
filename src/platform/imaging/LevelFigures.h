#pragma once
// What the histogram window shows of a picture: the figures of one channel's levels, each
// colour plane tinted in its own colour, and the small copy the figures are taken from.

#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

// The figures of 256 level counts; lowest and highest are -1 when every count is 0.
struct LevelFigures {
    int32_t lowest = -1;
    int32_t highest = -1;
    // The level at which the counts, added from level 0 upward, first reach half the total
    // (integer half); for a total of 0 or 1 the lowest level.
    int32_t median = -1;
    // The lowest level among those with the highest count.
    int32_t peak = -1;
};
LevelFigures FiguresOf(const uint32_t counts[256]);

// Colour components a plane is tinted in.
namespace component {
constexpr int32_t Red = 0;
constexpr int32_t Green = 1;
constexpr int32_t Blue = 2;
} // namespace component
// Makes the plane 24 bits and keeps only that component of each pixel, so that a grey plane
// becomes shades of that colour.
int TintPlane(Bitmap& plane, int32_t component);

// Makes the destination a copy of the source when neither side exceeds `side`, otherwise a
// resampled copy whose larger side is `side`, the other in proportion, rounded down (at least 1).
int ReduceToSide(Bitmap& destination, const Bitmap& source, int32_t side);

} // namespace plat::imaging
