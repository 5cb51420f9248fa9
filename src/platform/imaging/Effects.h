#pragma once
// The imaging kit's picture effects: distortions, relief effects, painterly effects and the
// border. Each works on the bitmap in place, inside its region when it has one (the border
// excepted: it grows the whole picture), and keeps the picture's size, depth, row order and
// colour order. Every effect has a neutral setting (amount 0, or a cell of one pixel) that
// leaves the picture exactly as it was. Centres are in picture pixels, y down from the top.
// Each returns status::Success, NotAllocated or InvalidParameter.

#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <vector>

namespace plat::imaging {

// Waves drawn by hand: `profile` holds displacements (-100..100 pixels) spaced evenly over one
// wave of `wavelength` pixels and joined by straight lines; `scale` (percent) multiplies them.
// Vertical waves move the rows up and down along x; otherwise the columns move sideways along y.
int FreeHandWave(Bitmap& bitmap, const std::vector<int32_t>& profile, int32_t scale, int32_t wavelength,
                 bool vertical);
// Streaks of `length` pixels blown from the direction `angle` (degrees, 0 from the left),
// mixed with the picture at `opacity` percent. A length of 0 or 1 changes nothing.
int Wind(Bitmap& bitmap, int32_t length, int32_t angle, int32_t opacity);
// Rectangular to polar coordinates (the picture rolled into a disc), or back.
int Polar(Bitmap& bitmap, bool toRectangular);
// Rings moving towards and away from the centre: `amplitude` pixels, `frequency` rings over
// the largest radius, `phase` in degrees.
int ZoomWave(Bitmap& bitmap, int32_t amplitude, int32_t frequency, int32_t phase, Point centre);
// Rings turning round the centre by `amplitude` pixels, one ring every `wavelength` pixels.
int RadialWave(Bitmap& bitmap, int32_t amplitude, int32_t wavelength, int32_t phase, Point centre);
// A whirl round the centre: `angle` degrees at the centre, fading to 0 at the largest radius.
int Swirl(Bitmap& bitmap, int32_t angle, Point centre);
// Parallel waves of `amplitude` pixels and `wavelength` pixels running in the direction `angle`
// (degrees); the points move across the waves by `horizontal` percent of that sideways and
// `vertical` percent up and down. The wave's shape: 0 sine, 1 square, 2 triangle.
namespace wave {
constexpr int32_t Sine = 0, Square = 1, Triangle = 2;
}
int Wave(Bitmap& bitmap, int32_t amplitude, int32_t wavelength, int32_t angle, int32_t horizontal = 100,
         int32_t vertical = 100, int32_t shape = wave::Sine);
// Rows shifted sideways along one sine wave over the height: `amplitude` percent of a quarter
// of the width, `periods` waves over the height.
int WaveShear(Bitmap& bitmap, int32_t amplitude, int32_t periods);
// Relief lit from `direction` (degrees), mixed with the picture at `depth` percent.
int Emboss(Bitmap& bitmap, int32_t direction, int32_t depth);
// The middle pushed in (`amount` > 0) or pulled out (< 0), -100..100, within `radius` pixels.
int Punch(Bitmap& bitmap, int32_t amount, int32_t radius, Point centre);
// Ripples on water round the centre: `amplitude` pixels, `wavelength` pixels, `phase` degrees,
// fading by `attenuation` percent of the amplitude every wavelength.
int Ripple(Bitmap& bitmap, int32_t amplitude, int32_t wavelength, int32_t phase, int32_t attenuation,
           Point centre);
// The picture bent round a vertical line through the centre, -100..100.
int Bending(Bitmap& bitmap, int32_t amount, Point centre);
// The picture wrapped round a vertical cylinder (`amount` > 0) or a hollow one (< 0), -100..100.
int Cylindrical(Bitmap& bitmap, int32_t amount);
// The picture wrapped round a sphere at the centre (`amount` > 0) or a hollow one, -100..100.
int Spherize(Bitmap& bitmap, int32_t amount, Point centre);
// Dabs of paint: each pixel takes a neighbour drawn at random within a box of that size.
int Impressionist(Bitmap& bitmap, int32_t width, int32_t height);
// Cells of that size take their mean colour, mixed with the picture at `opacity` percent; the
// cells are laid from the centre, which is a corner of four of them.
int Pixelate(Bitmap& bitmap, int32_t cellWidth, int32_t cellHeight, int32_t opacity, Point centre = {0, 0});
// Tiles of that size with their mean colour and a darker joint on their right and lower sides.
int Mosaic(Bitmap& bitmap, int32_t size);
// Cells of that size each showing the whole picture reduced, shaded to the cell's mean colour.
int Picturize(Bitmap& bitmap, int32_t cellWidth, int32_t cellHeight);

// Border kinds.
namespace border {
constexpr int32_t Solid = 1;    // first colour
constexpr int32_t Gradient = 2; // first colour outside to second colour against the picture
} // namespace border
// Grows the picture by a border of those widths in pixels (displayed sides), coloured as the
// kind says. Any region is dropped: the picture has a new size.
int AddBorder(Bitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t kind,
              gdi::Color first, gdi::Color second);

} // namespace plat::imaging
