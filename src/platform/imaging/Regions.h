#pragma once
// The imaging kit's regions made from a picture's own pixels: the pixels of chosen colours
// gathered into the bitmap's region, and the region turned back into a 1-bit mask.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

// Sets the bitmap's region to its pixels of exactly that colour (gdi::rgn::Copy), or combines
// those pixels into the region it has with gdi::rgn::And, Or, Xor or Diff, a bitmap without
// region counting as an empty one. InvalidParameter for another mode.
int SetRegionFromColor(Bitmap& bitmap, gdi::Color color, int combineMode = gdi::rgn::Copy);
// Makes `mask` a 1-bit picture of the bitmap's size (black and white palette), black inside the
// region and white outside it; all white when the bitmap has no region.
int CreateMaskFromRegion(const Bitmap& bitmap, Bitmap& mask);

} // namespace plat::imaging
