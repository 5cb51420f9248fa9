// The border walks of the bitmap element: the clicked-region walk within a colour tolerance
// and the exact-colour walk of the colour vectorising.

#include "elements/EBitmap.h"

void EBitmap::ClearTracedPoints()
{
    m_tracedPoints.clear();
}

bool EBitmap::TraceClickedRegion(plat::gdi::DC*, int32_t, int32_t, plat::gdi::Color, int32_t)
{
    return false;
}

int32_t EBitmap::NextToleranceStep(plat::gdi::DC*, int32_t, double, double, plat::gdi::Color, int32_t)
{
    return -1;
}

bool EBitmap::IsColorWithinTolerance(plat::gdi::Color, plat::gdi::Color, int32_t)
{
    return false;
}

bool EBitmap::TraceColorRegion(plat::gdi::DC*, int32_t, int32_t, plat::gdi::Color)
{
    return false;
}

int32_t EBitmap::NextColorStep(plat::gdi::DC*, int32_t, double, double, plat::gdi::Color)
{
    return -1;
}
