#include "platform/imaging/ImageFile.h"

namespace plat::imaging {

int GetFileInfo(const std::string&, FileInfo&)
{
    return status::Failure;
}
int LoadFile(const std::string&, Bitmap& bitmap, int32_t, int32_t)
{
    FreeBitmap(bitmap);
    return status::Failure;
}
void SetMetafileResolution(int32_t, int32_t) {}

} // namespace plat::imaging
