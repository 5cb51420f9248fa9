#pragma once
// Per-pixel effects of the kit: a rule gives each new pixel from the untouched picture.

#include "platform/gdi/DCQt.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/BitmapQt.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cstdint>

namespace plat::imaging::pixelrules {

// Every pixel inside the picture's region (all of them without one) rewritten by the rule.
template <class Rule> int RewriteInArea(Bitmap& bitmap, const Rule& rule)
{
    const QImage image = ToQImage(bitmap);
    QImage result = image;
    const QRegion* area = bitmap.region ? &bitmap.region->impl().region : nullptr;
    for (int y = 0; y < image.height(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(result.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (!area || area->contains(QPoint(x, y)))
                out[x] = rule(image, x, y);
    }
    StoreQImage(result, bitmap);
    return status::Success;
}

// The pixel at (x, y), the nearest edge pixel outside the picture.
inline uint32_t PixelAt(const QImage& image, int x, int y)
{
    x = std::clamp(x, 0, image.width() - 1);
    y = std::clamp(y, 0, image.height() - 1);
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}

} // namespace plat::imaging::pixelrules
