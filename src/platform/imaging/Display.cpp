// The kit's paint palette.

#include "platform/imaging/Display.h"

#include "platform/imaging/ImageOps.h"

namespace plat::imaging {

std::optional<std::vector<PaletteEntry>> CreatePaintPalette(const gdi::DC& dc, const Bitmap& bitmap)
{
    const int deviceBits = dc.GetDeviceCaps().bitsPerPixel;
    if (deviceBits > 8 || deviceBits < 1 || !bitmap.allocated)
        return std::nullopt;
    const int32_t colours = deviceBits >= 8 ? 256 : deviceBits >= 4 ? 16 : 2;
    if (bitmap.bitsPerPixel <= 8 && !bitmap.palette.empty() && !(GetDisplayMode() & display::FixedPalette) &&
        bitmap.palette.size() <= static_cast<std::size_t>(colours))
        return bitmap.palette;
    return StandardColours(colours);
}

} // namespace plat::imaging
