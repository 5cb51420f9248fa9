#include "platform/imaging/Refinement.h"

#include "platform/gdi/DCQt.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/PixelRules.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace plat::imaging {

namespace {

using pixelrules::PixelAt;

int ChannelOf(uint32_t pixel, int c)
{
    return (pixel >> (16 - 8 * c)) & 0xFF;
}

uint32_t MakePixel(const std::array<int, 3>& channels)
{
    uint32_t pixel = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
        pixel |= static_cast<uint32_t>(std::clamp(channels[c], 0, 255)) << (16 - 8 * c);
    return pixel;
}

const QRegion* AreaOf(const Bitmap& bitmap)
{
    return bitmap.region ? &bitmap.region->impl().region : nullptr;
}

// The level table that spreads a histogram evenly; identity for a single level.
std::array<uint8_t, 256> SpreadTable(const std::array<int64_t, 256>& counts)
{
    std::array<uint8_t, 256> table{};
    int64_t total = 0;
    for (int64_t n : counts)
        total += n;
    int64_t first = 0;
    for (int64_t n : counts)
        if (n != 0) {
            first = n;
            break;
        }
    int64_t below = 0;
    for (int v = 0; v < 256; ++v) {
        below += counts[v];
        table[v] = total == first
                       ? static_cast<uint8_t>(v)
                       : static_cast<uint8_t>(std::lround(255.0 * (below - first) / (total - first)));
        if (below < first)
            table[v] = 0;
    }
    return table;
}

} // namespace

int Sharpen(Bitmap& bitmap, int32_t strength)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (strength < -1000 || strength > 1000)
        return status::InvalidParameter;
    if (strength == 0)
        return status::Success;
    const double k = strength > 0 ? strength / 500.0 : strength / 1000.0;
    return pixelrules::RewriteInArea(bitmap, [&](const QImage& image, int x, int y) {
        const uint32_t centre = PixelAt(image, x, y);
        std::array<int, 3> channels{};
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += ChannelOf(PixelAt(image, x + dx, y + dy), c);
            const int v = ChannelOf(centre, c);
            channels[c] = static_cast<int>(std::lround(v + k * (v - sum / 9.0)));
        }
        return MakePixel(channels);
    });
}

int EqualizeHistogram(Bitmap& bitmap, int32_t kind)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (kind != equalize::Channels && kind != equalize::Intensity)
        return status::InvalidParameter;
    const QImage image = ToQImage(bitmap);
    const QRegion* area = AreaOf(bitmap);
    std::array<std::array<int64_t, 256>, 3> counts{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!area || area->contains(QPoint(x, y)))
                for (int c = 0; c < 3; ++c)
                    ++counts[kind == equalize::Intensity ? 0 : c][ChannelOf(PixelAt(image, x, y), c)];
    std::array<std::array<uint8_t, 256>, 3> tables{};
    for (int c = 0; c < 3; ++c)
        tables[c] = SpreadTable(counts[kind == equalize::Intensity ? 0 : c]);
    return pixelrules::RewriteInArea(bitmap, [&](const QImage& source, int x, int y) {
        const uint32_t pixel = PixelAt(source, x, y);
        std::array<int, 3> channels{};
        for (int c = 0; c < 3; ++c)
            channels[c] = tables[c][ChannelOf(pixel, c)];
        return MakePixel(channels);
    });
}

int ReduceNoise(Bitmap& bitmap, int32_t size)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (size < 1)
        return status::InvalidParameter;
    if (size == 1)
        return status::Success;
    const int before = (size - 1) / 2;
    const int after = size / 2;
    std::vector<int> values;
    return pixelrules::RewriteInArea(bitmap, [&](const QImage& image, int x, int y) {
        const int x0 = std::max(0, x - before);
        const int x1 = std::min(image.width(), x + after + 1);
        const int y0 = std::max(0, y - before);
        const int y1 = std::min(image.height(), y + after + 1);
        std::array<int, 3> channels{};
        for (int c = 0; c < 3; ++c) {
            values.clear();
            for (int yy = y0; yy < y1; ++yy) {
                const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(yy));
                for (int xx = x0; xx < x1; ++xx)
                    values.push_back(ChannelOf(row[xx], c));
            }
            const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
            std::nth_element(values.begin(), middle, values.end());
            channels[c] = *middle;
        }
        return MakePixel(channels);
    });
}

} // namespace plat::imaging
