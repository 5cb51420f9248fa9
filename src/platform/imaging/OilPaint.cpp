/*
 * Repaints pixels from a count of the brightness levels in the square around each. The bitmap is
 * turned into a QImage that is only read, results go to a second image, and that one is stored
 * back at the end, so painted pixels never feed into later ones.
 */
#include "platform/imaging/OilPaint.h"

#include "platform/gdi/DCQt.h"
#include "platform/imaging/BitmapQt.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <array>

namespace plat::imaging {

namespace {

// Brightness levels counted in a neighbourhood: fewer levels give broader strokes.
constexpr int Levels = 32;

// Scales the channel sum, 0 to 765, to a level from 0 to 31: white gives 765 * 32 / 768 = 31, so
// the result always fits the arrays indexed by it. The top byte is ignored.
int LevelOf(uint32_t pixel)
{
    const int r = (pixel >> 16) & 0xFF;
    const int g = (pixel >> 8) & 0xFF;
    const int b = pixel & 0xFF;
    return (r + g + b) * Levels / (3 * 256);
}

} // namespace

int OilPaint(Bitmap& bitmap, int32_t size)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (size < 1)
        return status::InvalidParameter;
    if (size == 1)
        return status::Success;
    const QImage image = ToQImage(bitmap);
    const int w = image.width();
    const int h = image.height();
    // An even size reaches one pixel further right and down: 4 gives 1 before and 2 after.
    const int before = (size - 1) / 2;
    const int after = size / 2;
    // The two share pixel data until scanLine detaches this one, which leaves the original intact
    // for reading.
    QImage painted = image;
    const QRegion* area = bitmap.region ? &bitmap.region->impl().region : nullptr;
    std::array<int, Levels> count{};
    std::array<std::array<int64_t, 3>, Levels> sum{};
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(painted.scanLine(y));
        const int y0 = std::max(0, y - before);
        const int y1 = std::min(h, y + after + 1);
        for (int x = 0; x < w; ++x) {
            // Pixels outside the region keep their colour but still count as neighbours of those
            // inside.
            if (area && !area->contains(QPoint(x, y)))
                continue;
            const int x0 = std::max(0, x - before);
            const int x1 = std::min(w, x + after + 1);
            count.fill(0);
            for (auto& s : sum)
                s.fill(0);
            for (int yy = y0; yy < y1; ++yy) {
                const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(yy));
                for (int xx = x0; xx < x1; ++xx) {
                    const uint32_t p = row[xx];
                    const int level = LevelOf(p);
                    ++count[level];
                    sum[level][0] += (p >> 16) & 0xFF;
                    sum[level][1] += (p >> 8) & 0xFF;
                    sum[level][2] += p & 0xFF;
                }
            }
            // The most frequent level; the brighter one wins a tie, whatever the scan order.
            int best = 0;
            for (int level = 1; level < Levels; ++level)
                if (count[level] >= count[best])
                    best = level;
            // At least 1, since the square holds the pixel itself. Adding half of it rounds the
            // mean to nearest: a sum of 302 over 3 pixels gives 101.
            const int64_t n = count[best];
            const auto channel = [&](int c) { return static_cast<uint32_t>((sum[best][c] + n / 2) / n); };
            out[x] = 0xFF000000u | (channel(0) << 16) | (channel(1) << 8) | channel(2);
        }
    }
    StoreQImage(painted, bitmap);
    return status::Success;
}

} // namespace plat::imaging
