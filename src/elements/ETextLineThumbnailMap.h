#pragma once
// Document units to the pixels of a thumbnail picture, for the text line's glyphs and its
// attached outlines alike. The bitmap device context addresses rows from the top of the picture
// whatever the row order the picture is stored in, so document y (growing upward) is mirrored.

#include "geometry/GeoTypes.h"
#include "platform/gdi/Graphics.h"
#include "platform/imaging/Bitmap.h"

#include <cmath>
#include <memory>
#include <optional>

namespace textline {

// `sx` and `sy` document units per pixel from the source's upper-left corner, moved by the
// offsets, rows from the top of a picture `height` pixels high.
struct ThumbnailMap {
    double sx = 0.0, sy = 0.0;
    IRect source;
    int32_t offsetX = 0, offsetY = 0, height = 0;

    IPoint operator()(double x, double y) const
    {
        return {static_cast<int32_t>(std::floor((x - source.left) / sx + offsetX)),
                static_cast<int32_t>(std::floor(height - offsetY - (y - source.top) / sy))};
    }
    plat::gdi::Matrix Transform() const
    {
        return plat::gdi::Matrix(static_cast<float>(1.0 / sx), 0.0f, 0.0f, static_cast<float>(-1.0 / sy),
                                 static_cast<float>(offsetX - source.left / sx),
                                 static_cast<float>(source.top / sy + height - offsetY));
    }
};

// The mapping of a picture at its resolution, or with `fit` the normalised source stretched over
// it; none for a picture without resolution or size, or a fitted source without size.
inline std::optional<ThumbnailMap> MapForThumbnail(const plat::imaging::Bitmap& bitmap, const IRect& source,
                                                   int32_t fit, int32_t offsetX, int32_t offsetY)
{
    if (bitmap.xResolution == 0 || bitmap.yResolution == 0 || bitmap.width == 0 || bitmap.height == 0)
        return std::nullopt;
    ThumbnailMap map{
        10000.0 / bitmap.xResolution, 10000.0 / bitmap.yResolution, source, offsetX, offsetY, bitmap.height};
    if (fit != 0) {
        map.sx = (source.right - source.left) / static_cast<double>(bitmap.width);
        map.sy = (source.bottom - source.top) / static_cast<double>(bitmap.height);
    }
    if (map.sx == 0.0 || map.sy == 0.0)
        return std::nullopt;
    return map;
}

// The given device context, or one made on the bitmap and kept in `own`; null when none can be made.
inline plat::gdi::DC* ContextFor(plat::imaging::Bitmap& bitmap, plat::gdi::DC* given,
                                 std::unique_ptr<plat::imaging::BitmapDC>& own)
{
    if (given)
        return given;
    own = plat::imaging::BitmapDC::Open(bitmap);
    return own.get();
}

} // namespace textline
