#pragma once
// Preset envelopes of the distortion tool: the 24 moves of a preset and the border point of
// the control lattice each move applies to. One patch has a 4 x 4 lattice, four patches a
// 7 x 7 one; row 0 lies on the lowest y, column 0 on the lowest x.

#include "geometry/GeoTypes.h"

#include <array>
#include <cstdint>

namespace envelope {

constexpr int PresetCount = 14;
constexpr int PresetPairCount = 24;

// Each move is given as divisors (x, y) of the envelope's width and height (0: no move);
// negative divisors move toward lower x or y.
using PresetPairs = std::array<IPoint, PresetPairCount>;

struct Preset {
    int32_t curved;     // the envelope's edges bend
    int32_t pointCount; // 4: one patch, 8: four patches
    PresetPairs pairs;
};

// The preset of that index (0 to 13), or null.
const Preset* FindPreset(int32_t index);

struct LatticePoint {
    int row;
    int column;
};
// The lattice point that the pair moves; false when the pair moves nothing in that layout.
bool PairPoint(bool fourPatches, int pair, LatticePoint& point);

// The move of one divisor over an envelope's width or height, truncated toward zero; 0 for no
// divisor.
int64_t PairMove(int64_t length, int32_t divisor);

} // namespace envelope
