#pragma once
// The imaging kit's whole-picture operations: turning the picture itself over (upside down or
// left to right), rotating and shearing it by hundredths of a degree, resampling it, copying a
// rectangle out of it, changing its depth, inverting it, splitting it into colour planes,
// and printing it. Every operation keeps the bitmap's row order and resolution unless it says
// otherwise, and answers status::Success or one of the kit's failure codes.

#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plat::imaging {

// Turns the picture upside down (the stored rows and their order stay what they mean).
int FlipPicture(Bitmap& bitmap);
// Turns the picture left to right.
int ReversePicture(Bitmap& bitmap);
// Rotates the picture clockwise, as it is seen, by `hundredths` of a degree (negative:
// counter-clockwise),
// enlarging it to hold the whole result; uncovered pixels take `fill`. Pictures of 8 bits or
// less come back at 24 bits unless the angle is a multiple of 90 degrees.
int Rotate(Bitmap& bitmap, int32_t hundredths, gdi::Color fill);
// Shears the picture horizontally by `hundredths` of a degree (-4500 to 4500): rows higher up
// move right for a positive angle; the picture widens to hold the result.
int Shear(Bitmap& bitmap, int32_t hundredths, gdi::Color fill);
// Resamples the picture to the new size (smooth resampling).
int Resample(Bitmap& bitmap, int32_t width, int32_t height);
// Makes the destination a new picture of the source's pixels inside the rectangle (picture
// pixels, y down), clipped to the picture; InvalidParameter when nothing is left.
int CopyRect(Bitmap& destination, const Bitmap& source, const Rect& rect);
// Does the work on a 24-bit copy of the picture and brings the result back to the picture's
// depth (for the work that reads channel bytes, at 16 bits); the picture is unchanged when the
// work fails.
int ThroughTwentyFourBits(Bitmap& bitmap, const std::function<int(Bitmap&)>& work);
// The kit's standard palette of 2, 16 or 256 colours (black and white for 2).
std::vector<PaletteEntry> StandardColours(int32_t colours);
// Converts the picture to 1, 4, 8, 16, 24 or 32 bits in place. At 8 bits or less the palette is
// the standard one of that many colours (`colours` 2, 16 or 256), black and white at 1 bit;
// `flags` bit 1 dithers the reduction.
int ChangeDepth(Bitmap& bitmap, int32_t bitsPerPixel, int32_t flags, int32_t colours);
// Inverts every colour.
int Invert(Bitmap& bitmap);
// Splits the picture into 8-bit grey planes: type 0 blue, green, red; 1 cyan, magenta, yellow,
// black; 2 hue, saturation, value; 3 hue, lightness, saturation; 4 cyan, magenta, yellow (ink
// planes hold the amount of ink, 255 for full ink; the hue turns once round the colour circle
// from red at 0 over 256 levels). Planes beyond the type's count are freed.
int SeparatePlanes(const Bitmap& source, Bitmap planes[4], int32_t type);
// Converts the picture to 1, 4, 8, 16, 24 or 32 bits in place with a chosen colour order (24 and 32
// bits) or a chosen palette (8 bits or less; the standard palette of that depth when none is
// given); `dither` spreads the error of a reduction.
int ConvertDepth(Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder,
                 const std::vector<PaletteEntry>* palette, bool dither);
// Turns the picture into grey levels: 8 bits with a grey palette of 256 entries, or kept at
// 24 or 32 bits with equal channels when `bitsPerPixel` is 0.
int ConvertToGrey(Bitmap& bitmap, int32_t bitsPerPixel = 8);
// True when every pixel's red, green and blue are equal.
bool IsGrey(const Bitmap& bitmap);
// Makes the destination a 24-bit picture from the planes of that separation type (0 to 4, as
// SeparatePlanes makes them); the planes must be allocated and of one size.
int MergePlanes(const Bitmap planes[4], int32_t type, Bitmap& destination);
// Channels that look-up remapping and histograms work on.
namespace channel {
constexpr int32_t All = 0; // every colour channel
constexpr int32_t Red = 1;
constexpr int32_t Green = 2;
constexpr int32_t Blue = 3;
} // namespace channel
// Replaces each level v of the chosen channels with table[v].
int RemapLevels(Bitmap& bitmap, const uint8_t table[256], int32_t channels);
// Counts the pixels at each level of one channel; for channel::All the counts of red, green
// and blue are added, so every pixel counts three times.
int Histogram(const Bitmap& bitmap, int32_t channels, uint32_t counts[256]);
// Changes the contrast around the picture's mean level (taken from its histogram of every
// channel) by `change` tenths of a percent, -1000 to 1000: -1000 flattens the picture to the
// mean, 1000 doubles every distance from it.
int HistogramContrast(Bitmap& bitmap, int32_t change);
// Fills the area of `surface` colour that holds the pixel (x right, y down), reached through
// side neighbours, with `fill`. Failure when the pixel lies outside or is not of that colour.
int FloodFill(Bitmap& bitmap, int32_t x, int32_t y, gdi::Color surface, gdi::Color fill);
// Prints the whole picture stretched into the destination rectangle of the device.
int Print(gdi::DC& dc, const Bitmap& bitmap, const Rect& destination);

} // namespace plat::imaging
