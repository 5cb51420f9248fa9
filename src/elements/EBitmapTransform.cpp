#include "elements/EBitmap.h"

void EBitmap::FlipHorizontal(int32_t) {}
void EBitmap::FlipVertical(int32_t) {}
void EBitmap::MirrorHorizontalAbout(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void EBitmap::MirrorVerticalAbout(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void EBitmap::FitRectToImage(int32_t) {}
void EBitmap::RotateCornersAbout(int32_t, int32_t, double) {}
void EBitmap::SlantCorners(int32_t, int32_t, double) {}
IPoint EBitmap::DocToPixel(IPoint) const
{
    return {};
}
IPoint EBitmap::PixelToDoc(IPoint) const
{
    return {};
}
IPoint EBitmap::DocToPixelIn(IPoint, const IRect&, int32_t, int32_t) const
{
    return {};
}
IPoint EBitmap::PixelToDocIn(IPoint, const IRect&, int32_t, int32_t) const
{
    return {};
}
bool EBitmap::HitTest(SView*, int32_t, int32_t, int32_t)
{
    return false;
}
void EBitmap::ScaleAbout(int32_t, int32_t, double, int32_t) {}
void EBitmap::ResizeToRect(int32_t, int32_t, int32_t, int32_t, double, double, int32_t) {}
void EBitmap::Move(int32_t, int32_t, int32_t, int32_t) {}
void EBitmap::Slant(int32_t, int32_t, double, int32_t, int32_t) {}
void EBitmap::Mirror(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void EBitmap::Rotate(int32_t, int32_t, double) {}
