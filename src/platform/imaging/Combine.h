#pragma once
// The imaging kit's two-picture combine and its gradient fill of a rectangle. The combine sets
// each colour channel of a destination rectangle from that channel of the destination and of a
// source picture under an operation code; the gradient fill paints a rectangle from one colour to
// another in a number of even steps, in one of the kit's gradient styles.

#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

// Combine operation codes; one operation, plus any of the inversion flags.
namespace combine {
constexpr int32_t And = 0;
constexpr int32_t Or = 256;
constexpr int32_t Xor = 512;
constexpr int32_t Add = 768;       // saturated at 255
constexpr int32_t Subtract = 1024; // destination − source, floored at 0
constexpr int32_t Multiply = 1536; // destination × source / 255
constexpr int32_t Divide = 1792;   // destination × 255 / source, saturated at 255
constexpr int32_t Average = 2304;
constexpr int32_t Minimum = 2560;
constexpr int32_t Maximum = 2816;
constexpr int32_t InvertSource = 0x1;       // the source is read inverted
constexpr int32_t InvertDestination = 0x10; // the destination is read inverted
} // namespace combine

// Combines the source rectangle starting at (sourceX, sourceY) into the destination rectangle
// (x, y, width, height), picture pixels y down, both clipped to their pictures. The destination
// keeps its depth (nearest palette colours at 8 bits or less); the source is not changed and may
// be of any depth. InvalidParameter for an unknown code, NotAllocated for a missing picture.
int Combine(Bitmap& destination, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap& source,
            int32_t sourceX, int32_t sourceY, int32_t code);

// Gradient styles: where the first colour lies and where the second.
namespace gradient {
constexpr int32_t LeftToRight = 1000;      // first colour on the left side, second on the right
constexpr int32_t EdgesToMiddleRow = 1008; // first colour on the top and bottom sides, second along
                                           // the middle row
constexpr int32_t EllipseToCentre = 4000;  // first colour on the inscribed ellipse, second at its
                                           // centre; nothing is painted outside the ellipse
} // namespace gradient

// Paints the rectangle (picture pixels, y down; it may reach beyond the picture, which clips
// it) from `first` to `second` in `steps` even bands (at least 1; one band is `first` alone).
// InvalidParameter for an unknown style, fewer than 1 step or an empty rectangle.
int GradientFill(Bitmap& bitmap, const Rect& rect, gdi::Color first, gdi::Color second, int32_t steps,
                 int32_t style);

} // namespace plat::imaging
