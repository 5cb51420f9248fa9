#pragma once
// The stored outlines of a letter in a font signature library, as the library writer
// (fonts/FontSignatureWriter.h) stores them and the font matching (MatchingPolygone) compares
// them.

#include <array>
#include <cstdint>
#include <vector>

// One stored outline of a letter: polyline points in the font's design units, y up.
struct SignaturePath {
    uint8_t kind = 1; // 1 outer contour, 0 hole
    int32_t area = 0; // square inches x 10000 at a perimeter of 30 inches; -10000 when too short
    std::array<int16_t, 4> box{};
    std::vector<std::array<int16_t, 2>> points;
};
using SignatureLetter = std::vector<SignaturePath>;
