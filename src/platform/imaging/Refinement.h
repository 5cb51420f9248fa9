#pragma once
// The imaging kit's clean-up filters: sharpening, histogram equalisation and noise reduction.
// Each works on the picture in place, inside its region when it has one, and keeps its size,
// depth, row order and colour order. Each returns status::Success, NotAllocated or
// InvalidParameter.

#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

// Sharpens (`strength` > 0) or softens (< 0) edges, -1000 to 1000; 0 changes nothing. At 1000
// every pixel moves away from the mean of its 3 x 3 neighbourhood by twice its distance to it;
// at -1000 it becomes that mean.
int Sharpen(Bitmap& bitmap, int32_t strength);

// Equalisation kinds.
namespace equalize {
constexpr int32_t Channels = 0;  // each colour channel spread over its own histogram
constexpr int32_t Intensity = 1; // one table from the levels of all channels, hues kept closer
} // namespace equalize
// Spreads the levels so that each level holds about as many pixels as any other: the darkest
// level used becomes 0 and the brightest 255. A channel of one level only is left as it is.
int EqualizeHistogram(Bitmap& bitmap, int32_t kind);

// Replaces every channel of every pixel with its median over the square neighbourhood of
// `size` pixels (at least 1; 1 changes nothing), which removes isolated specks and keeps
// edges sharp.
int ReduceNoise(Bitmap& bitmap, int32_t size);

} // namespace plat::imaging
