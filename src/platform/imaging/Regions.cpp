#include "platform/imaging/Regions.h"

#include "platform/gdi/DCQt.h"
#include "platform/imaging/PixelIndex.h"
#include "platform/imaging/PixelView.h"

#include <QRect>
#include <QRegion>

#include <vector>

namespace plat::imaging {

int SetRegionFromColor(Bitmap& bitmap, gdi::Color color, int combineMode)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (combineMode < gdi::rgn::And || combineMode > gdi::rgn::Copy)
        return status::InvalidParameter;
    const gdi::Color wanted = color & 0xFFFFFF;
    // Runs of the colour along each row.
    const PixelView pixels(bitmap);
    std::vector<QRect> runs;
    for (int32_t y = 0; y < bitmap.height; ++y) {
        int32_t x = 0;
        while (x < bitmap.width) {
            while (x < bitmap.width && pixels.At(x, y) != wanted)
                ++x;
            const int32_t start = x;
            while (x < bitmap.width && pixels.At(x, y) == wanted)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
    }
    gdi::Region found;
    if (!runs.empty())
        found.impl().region.setRects(runs.data(), static_cast<int>(runs.size()));
    if (combineMode != gdi::rgn::Copy) {
        const gdi::Region before = bitmap.region ? *bitmap.region : gdi::Region();
        gdi::Region combined;
        combined.Combine(before, found, combineMode);
        found = std::move(combined);
    }
    bitmap.region = std::make_unique<gdi::Region>(std::move(found));
    return status::Success;
}

int CreateMaskFromRegion(const Bitmap& bitmap, Bitmap& mask)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    Bitmap fresh;
    if (const int result = CreateBitmap(fresh, bitmap.width, bitmap.height, 1); result != status::Success)
        return result;
    FillBitmap(fresh, gdi::MakeColor(255, 255, 255));
    if (bitmap.region)
        for (const QRect& rect : bitmap.region->impl().region) {
            const QRect inside = rect.intersected(QRect(0, 0, bitmap.width, bitmap.height));
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                uint8_t* row = fresh.Row(y);
                for (int x = inside.left(); x <= inside.right(); ++x)
                    PutIndex(row, x, 1, 0);
            }
        }
    SetResolution(fresh, bitmap.xResolution, bitmap.yResolution);
    mask = std::move(fresh);
    return status::Success;
}

} // namespace plat::imaging
