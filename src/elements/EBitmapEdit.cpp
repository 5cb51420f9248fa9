#include "elements/EBitmap.h"

void EBitmap::FillPolygonOnImage(SView*, PointList&) {}
int EBitmap::FloodFillImage(SView*, int32_t, int32_t, plat::gdi::Color, plat::gdi::Color)
{
    return 0;
}
int EBitmap::ChangeBitsPerPixel(int32_t, int32_t)
{
    return 0;
}
int EBitmap::InvertImage()
{
    return 0;
}
int EBitmap::SeparateColors(int32_t, SView*, int32_t)
{
    return 0;
}
