#pragma once
// The imaging kit's oil-paint effect: every pixel takes the mean colour of the most frequent
// brightness level around it, which flattens the picture into strokes of even colour.

#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

// Paints the picture over with a square neighbourhood of that size in pixels (at least 1;
// 1 leaves it as it is); inside the region only when the bitmap has one. Returns
// status::Success, NotAllocated or InvalidParameter.
int OilPaint(Bitmap& bitmap, int32_t size);

} // namespace plat::imaging
