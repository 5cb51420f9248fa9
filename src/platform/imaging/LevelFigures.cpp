/*
 * Boils 256 level counts down to four figures, blanks two of a plane's three channels, and makes a
 * copy of bounded size. The three functions share no state and do not call one another; the two
 * that work on bitmaps hand back the first failure code they meet.
 */
#include "platform/imaging/LevelFigures.h"

#include "platform/imaging/ImageOps.h"

#include <algorithm>

namespace plat::imaging {

LevelFigures FiguresOf(const uint32_t counts[256])
{
    LevelFigures figures;
    uint64_t total = 0;
    uint32_t most = 0;
    for (int32_t level = 0; level < 256; ++level) {
        const uint32_t count = counts[level];
        total += count;
        if (count == 0)
            continue;
        if (figures.lowest < 0)
            figures.lowest = level;
        figures.highest = level;
        // The strict comparison keeps an earlier level when a later one has an equal count.
        if (count > most) {
            most = count;
            figures.peak = level;
        }
    }
    // A total of 1 halves to 0, which the running sum would meet at level 0 even if the single
    // pixel sat at level 200.
    const uint64_t half = total / 2;
    if (half == 0) {
        figures.median = figures.lowest;
        return figures;
    }
    uint64_t sum = 0;
    for (int32_t level = 0; level < 256; ++level) {
        sum += counts[level];
        if (sum >= half) {
            figures.median = level;
            break;
        }
    }
    return figures;
}

int TintPlane(Bitmap& plane, int32_t component)
{
    if (!plane.allocated)
        return status::NotAllocated;
    if (component < component::Red || component > component::Blue)
        return status::InvalidParameter;
    // The byte chosen below is right only with blue stored first.
    if (const int result = ConvertTo24(plane, order::Bgr); result != status::Success)
        return result;
    // Bytes of a pixel in blue, green, red order: the one kept.
    const int32_t kept = 2 - component;
    // Red is component 0 and keeps byte 2, so a grey pixel 90, 90, 90 becomes 0, 0, 90.
    for (int32_t y = 0; y < plane.height; ++y) {
        uint8_t* pixel = plane.Row(y);
        for (int32_t x = 0; x < plane.width; ++x, pixel += 3)
            for (int32_t byte = 0; byte < 3; ++byte)
                if (byte != kept)
                    pixel[byte] = 0;
    }
    return status::Success;
}

int ReduceToSide(Bitmap& destination, const Bitmap& source, int32_t side)
{
    if (!source.allocated)
        return status::NotAllocated;
    if (side < 1)
        return status::InvalidParameter;
    Bitmap copy;
    if (const int result = CopyBitmap(copy, source); result != status::Success)
        return result;
    if (source.width > side || source.height > side) {
        const int64_t larger = std::max(source.width, source.height);
        // For side 256, 1000 by 400 becomes 256 by 102; 2000 by 3 would get height 0 without the
        // minimum of 1. The 64-bit product cannot overflow.
        const auto width = static_cast<int32_t>(std::max<int64_t>(1, int64_t{source.width} * side / larger));
        const auto height =
            static_cast<int32_t>(std::max<int64_t>(1, int64_t{source.height} * side / larger));
        // The region belongs to the full-size picture.
        FreeRegion(copy);
        if (const int result = Resample(copy, width, height); result != status::Success)
            return result;
    }
    destination = std::move(copy);
    return status::Success;
}

} // namespace plat::imaging
