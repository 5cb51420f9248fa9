/*
 * Adjusts a picture's colours in place. Gamma, contrast and intensity treat each channel alone, so
 * they reduce to one 256-entry table that RemapAll builds and passes to RemapLevels. Saturation
 * mixes the three channels, so it works on palette entries or pixels directly. Neutral settings
 * return before any pixel or palette entry is touched.
 */
#include "platform/imaging/ColourAdjust.h"

#include "platform/imaging/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace plat::imaging {

namespace {

// Clamps before the cast, which would otherwise wrap: 300 would become 44.
uint8_t ToLevel(double value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Remaps every colour channel through the table that `level` fills.
int RemapAll(Bitmap& bitmap, const std::function<double(int)>& level)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = ToLevel(level(v));
    return RemapLevels(bitmap, table, channel::All);
}

// The grey is taken before any channel is overwritten. With factor 2, (200, 100, 50) has grey
// 124.2 and becomes (255, 76, 0), the ends clamped.
void Saturate(uint8_t& red, uint8_t& green, uint8_t& blue, double factor)
{
    const double grey = 0.299 * red + 0.587 * green + 0.114 * blue;
    red = ToLevel(grey + (red - grey) * factor);
    green = ToLevel(grey + (green - grey) * factor);
    blue = ToLevel(grey + (blue - grey) * factor);
}

} // namespace

int ChangeSaturation(Bitmap& bitmap, int32_t change)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    change = std::clamp(change, -1000, 1000);
    if (change == 0)
        return status::Success;
    // Channels of 5 bits have no byte of their own for the loop below to address.
    if (bitmap.bitsPerPixel == 16)
        return ThroughTwentyFourBits(bitmap, [change](Bitmap& wide) { return ChangeSaturation(wide, change); });
    const double factor = 1.0 + change / 1000.0;
    if (bitmap.bitsPerPixel <= 8) {
        for (PaletteEntry& e : bitmap.palette)
            Saturate(e.red, e.green, e.blue, factor);
        return status::Success;
    }
    const int32_t bytes = bitmap.bitsPerPixel / 8;
    // Bgr and Bgra both keep red at byte 2; the fourth byte of a 32-bit pixel is stepped over
    // unchanged.
    const bool rgb = bitmap.colorOrder == order::Rgb;
    for (int32_t y = 0; y < bitmap.height; ++y) {
        uint8_t* pixel = bitmap.Row(y);
        for (int32_t x = 0; x < bitmap.width; ++x, pixel += bytes)
            Saturate(pixel[rgb ? 0 : 2], pixel[1], pixel[rgb ? 2 : 0], factor);
    }
    return status::Success;
}

int GammaCorrect(Bitmap& bitmap, int32_t gamma)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (gamma < 1)
        return status::InvalidParameter;
    if (gamma == 100)
        return status::Success;
    // Gamma 200 gives exponent 0.5, so level 64 becomes 128, while 0 and 255 stay put.
    const double exponent = 100.0 / gamma;
    return RemapAll(bitmap, [exponent](int v) { return 255.0 * std::pow(v / 255.0, exponent); });
}

int ChangeContrast(Bitmap& bitmap, int32_t change)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    change = std::clamp(change, -1000, 1000);
    if (change == 0)
        return status::Success;
    // Full contrast is a threshold: a factor large enough to send every level to an end.
    const double factor = change < 0       ? 1.0 + change / 1000.0
                          : change == 1000 ? 1e6
                                           : 1000.0 / (1000 - change);
    // No whole level equals 127.5, so at full contrast 127 goes to 0 and 128 to 255.
    return RemapAll(bitmap, [factor](int v) { return 127.5 + (v - 127.5) * factor; });
}

int ChangeIntensity(Bitmap& bitmap, int32_t change)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    change = std::clamp(change, -1000, 1000);
    if (change == 0)
        return status::Success;
    // A change of 100 shifts by 25.5: level 10 becomes 36, and 240 stops at 255.
    const double shift = 255.0 * change / 1000.0;
    return RemapAll(bitmap, [shift](int v) { return v + shift; });
}

} // namespace plat::imaging
