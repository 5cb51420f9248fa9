// The kit's display mode and paint palette.

#include "platform/imaging/Display.h"

#include "platform/imaging/ImageOps.h"

#include <atomic>

namespace plat::imaging {

namespace {

std::atomic<uint32_t> Mode{0};

} // namespace

uint32_t SetDisplayMode(uint32_t mask, uint32_t values)
{
    uint32_t before = Mode.load();
    while (!Mode.compare_exchange_weak(before, (before & ~mask) | (values & mask))) {
    }
    return before;
}

uint32_t GetDisplayMode()
{
    return Mode.load();
}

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
