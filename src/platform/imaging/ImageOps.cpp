#include "platform/imaging/ImageOps.h"

namespace plat::imaging {

bool SizeAllowed(int64_t width, int64_t height, int32_t)
{
    return width > 0 && height > 0 && width * height <= MaxPixelCount;
}
int FlipPicture(Bitmap&)
{
    return status::Failure;
}
int ReversePicture(Bitmap&)
{
    return status::Failure;
}
int Rotate(Bitmap&, int32_t, gdi::Color)
{
    return status::Failure;
}
int Shear(Bitmap&, int32_t, gdi::Color)
{
    return status::Failure;
}
int Resample(Bitmap&, int32_t, int32_t)
{
    return status::Failure;
}
int CopyRect(Bitmap&, const Bitmap&, const Rect&)
{
    return status::Failure;
}
int ChangeDepth(Bitmap&, int32_t, int32_t, int32_t)
{
    return status::Failure;
}
int Invert(Bitmap&)
{
    return status::Failure;
}
int SeparatePlanes(const Bitmap&, Bitmap[4], int32_t)
{
    return status::Failure;
}
int Print(gdi::DC&, const Bitmap&, const Rect&)
{
    return status::Failure;
}

} // namespace plat::imaging
