#pragma once
// Document units per pixel of a picture that an element draws itself into.

#include "geometry/GeoTypes.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <memory>

// By the picture's resolution, or with `fit` the area stretched over the whole picture. False
// when either comes out 0.
inline bool ThumbnailUnits(const plat::imaging::Bitmap& bitmap, const IRect& area, int32_t fit,
                           double& unitsX, double& unitsY)
{
    unitsX = 10000.0 / (bitmap.xResolution > 0 ? bitmap.xResolution : 96);
    unitsY = 10000.0 / (bitmap.yResolution > 0 ? bitmap.yResolution : 96);
    if (fit != 0 && bitmap.width > 0 && bitmap.height > 0) {
        unitsX = area.Width() / static_cast<double>(bitmap.width);
        unitsY = area.Height() / static_cast<double>(bitmap.height);
    }
    return unitsX != 0.0 && unitsY != 0.0;
}

// The surface to draw into: the caller's, or else one opened on the picture and kept in `own`
// (null when it cannot be opened).
inline plat::gdi::DC* ThumbnailSurface(plat::gdi::DC* given, plat::imaging::Bitmap& bitmap,
                                       std::unique_ptr<plat::imaging::BitmapDC>& own)
{
    if (given)
        return given;
    own = plat::imaging::BitmapDC::Open(bitmap);
    return own.get();
}
