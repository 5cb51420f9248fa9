#pragma once
// How the kit paints pictures on a device: the display mode, a set of flags that the program
// sets around its painting (DisplayMode.h), and the palette a device of few colours shows a
// picture with.

#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/DisplayMode.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plat::imaging {

// The palette with which a device of 8 bits a pixel or fewer shows the picture: the picture's
// own at 8 bits or less, else the standard palette of the device's colours (that one always
// with display::FixedPalette). None on a device of more bits, which shows every colour as it is.
std::optional<std::vector<PaletteEntry>> CreatePaintPalette(const gdi::DC& dc, const Bitmap& bitmap);

} // namespace plat::imaging
